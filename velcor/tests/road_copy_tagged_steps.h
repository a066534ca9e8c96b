#pragma once
// "Copy tagged to" of the navigator's Utilities page in the running program,
// shared by the program test and the road on screen: with nothing tagged the
// command says so and leaves no database in the target; a study row clicked
// in tag mode is copied with its execution. `shot` is told each step's name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/navigator/ui/copy_tagged_form.h"
#include "velcor/tests/road_ductbank_steps.h"

namespace velcor::road {

// The study ids of the target's Access database, read as another program would.
inline QStringList StudiesIn(const QString& folder) {
  QStringList ids;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy-target"));
    db.setDatabaseName(folder + QStringLiteral("VelcorData.mdb"));
    if (db.open()) {
      QSqlQuery rows(QStringLiteral("SELECT IDSTUDY FROM STUDYHED"), db);
      while (rows.next()) ids << rows.value(0).toString().trimmed();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("copy-target"));
  return ids;
}

// "Apply" of the copy group for `folder`, the "Copy Tag" dialog answered Ok
// when it shows: the texts of the boxes that showed.
inline QStringList ApplyCopyTagged(navigator::TNavigatorForm& navigator, const QString& folder, const StepShot& shot,
                                   const QString& step) {
  DialogAnswers answers(shot, step + QStringLiteral("-box"));
  answers.On<navigator::TCopyTagfrm>(step + QStringLiteral("-dialog"),
                                     [](navigator::TCopyTagfrm& dialog) { Click(*dialog.BitBtn3); });
  answers.Start();
  navigator.EditCopyTag->setText(folder);  // as the folder browser leaves it
  navigator.CopyTagApplyButton->setEnabled(true);
  Click(*navigator.CopyTagApplyButton);
  EXPECT_TRUE(QTest::qWaitFor([&answers] { return !answers.boxes.isEmpty() && !QApplication::activeModalWidget(); },
                              kDialogPatienceMs))
      << "the command said nothing";
  return answers.boxes;
}

inline void CopyTaggedFromTheUtilitiesPage(const QString& targets, const StepShot& shot) {
  auto* navigator = TopLevel<navigator::TNavigatorForm>();
  ASSERT_NE(navigator, nullptr);
  execwindow::TExecutionForm* window = nullptr;
  ASavedTrefoil(window);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const QPointer<execwindow::TExecutionForm> closing(window);
  ChooseMenuItem(*window->FileCloseExec);
  ASSERT_TRUE(QTest::qWaitFor([&closing] { return closing.isNull(); }, 5000));
  core::VelcorForm->ShowNavigator();
  ASSERT_TRUE(QTest::qWaitFor([navigator] { return navigator->isVisible(); }, 3000));

  // Tag mode on, nothing tagged.
  ClickTab(*navigator->PageControl1->tabBar(), QStringLiteral("Utilities"));
  Click(*navigator->TagCheckMode);
  ASSERT_TRUE(navigator->TagCheckMode->isChecked());
  const QString empty = targets + QStringLiteral("empty/");
  QDir().mkpath(empty);
  const QStringList said = ApplyCopyTagged(*navigator, empty, shot, QStringLiteral("copy-nothing-tagged"));
  EXPECT_FALSE(said.contains(QStringLiteral("Copy tag command has been done successfully!")))
      << said.join('|').toStdString();
  EXPECT_FALSE(QFileInfo::exists(empty + QStringLiteral("VelcorData.mdb"))) << "a database left in the target";

  // The study row clicked on the Study page tags its execution, which is copied.
  ClickTab(*navigator->PageControl1->tabBar(), QStringLiteral("Study"));
  QTreeWidget& tree = *navigator->StudyTreeView;
  ASSERT_GT(tree.topLevelItemCount(), 0);
  ClickAt(*tree.viewport(), tree.visualItemRect(tree.topLevelItem(0)).center());
  ASSERT_GT(tree.topLevelItemCount(), 0);
  QTreeWidgetItem* study = tree.topLevelItem(0);
  EXPECT_EQ(navigator::TNavigatorForm::StateIndex(study), navigator::kTaggedImage);
  for (int e = 0; e < study->childCount(); ++e)
    EXPECT_EQ(navigator::TNavigatorForm::StateIndex(study->child(e)), navigator::kTaggedImage) << e;
  shot(QStringLiteral("copy-study-tagged"));
  ClickTab(*navigator->PageControl1->tabBar(), QStringLiteral("Utilities"));
  const QString target = targets + QStringLiteral("copy/");
  QDir().mkpath(target);
  const QStringList done = ApplyCopyTagged(*navigator, target, shot, QStringLiteral("copy-study"));
  EXPECT_TRUE(done.contains(QStringLiteral("Copy tag command has been done successfully!"))) << done.join('|').toStdString();
  EXPECT_EQ(StudiesIn(target), QStringList{QStringLiteral("ROAD1")});
}

}  // namespace velcor::road
