#pragma once
// Two users of one shared xBase data folder: ANN runs the wired program and
// logs on through the logon window; BOB's program, a forked copy of the test,
// is logged on and holds the lock of the folder's only execution. Shared by
// the program test and the road on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "libs/dormikal/admin/admin_commands.h"
#include "platform/os/held_files.h"
#include "platform/os/registry.h"
#include "platform/xbase/table.h"
#include "velcor/core/data/tests/forked_process.h"
#include "velcor/core/ui/convert_dbf_to_mdb_form.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/loads/transient_data_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tables/data_folder_tables.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_steps.h"

namespace velcor::shared_folder {

namespace fs = std::filesystem;
using dialogs::testing::SeenMessageBox;
using dialogs::testing::WhenMessageBoxShows;
using platform::os::HeldFile;
using platform::os::HoldMode;

// The shared folder: the program folder's empty tables, one study with one
// execution, the logon's user tables with ANN and BOB.
inline void MakeSharedFolder(const velcor::testing::ProgramFolders& folders) {
  const fs::path data = folders.data.Path();
  for (const tables::DataFolderTable& table : tables::DataFolderTables()) {
    const fs::path file = folders.program / table.file;
    if (fs::exists(file)) fs::copy_file(file, data / table.file);
    fs::path memo = file;
    if (fs::exists(memo.replace_extension(".DBT"))) fs::copy_file(memo, data / memo.filename());
  }
  platform::xbase::Table study;
  study.Open((data / "STUDYHED.DBF").string(), platform::xbase::OpenMode::Exclusive);
  study.AppendBlank();
  study.SetFieldAsString("IDSTUDY", "S1");
  study.SetFieldAsInteger("EXECUNO", 1);
  study.SetFieldAsString("STUDYTITLE", "Feeder");
  study.SetFieldAsString("EXECUTITLE", "Base case");
  study.Post();
  study.Close();
  std::ofstream(data / "LOGON.SRV");
  const QString folder = QString::fromStdString(data.string()) + "/";
  dormikal::admin::CreateServer(folder, "Administrator");
  for (const char* user : {"ANN", "BOB"}) {
    dormikal::admin::AddUser(folder, user, user);
    for (const char* table : {"STUDYHED", "CABLES", "LOADWIN", "SHAPEWIN", "DUCTBANK", "HEATLIB"})
      dormikal::admin::GrantRight(folder, 1, user, table, "1");
    dormikal::admin::SetPassword(folder, user, "secret");
  }
  platform::os::Registry registry;
  registry.WriteString("Software\\Quom\\UserID", "", "ANN");
  registry.WriteString("Software\\Quom\\ServerLocationPath", "", folder.toStdString());
}

// ANN's password typed into the logon window, then Ok.
inline void LogOnAsAnn() {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer] {
    QWidget* logon = QApplication::activeModalWidget();
    if (!logon || QByteArray(logon->metaObject()->className()) != "dormikal::TLogonForm") return;
    timer->deleteLater();
    timer->stop();
    for (QLineEdit* edit : logon->findChildren<QLineEdit*>())
      if (edit->echoMode() == QLineEdit::Password) QTest::keyClicks(edit, "secret");
    for (QPushButton* button : logon->findChildren<QPushButton*>())
      if (button->text() == "&Ok") QTest::mouseClick(button, Qt::LeftButton);
  });
  timer->start(10);
}

// BOB's program, forked: his logon and his open execution window of the
// folder's execution 1 hold their files while the test runs.
inline std::unique_ptr<core::testing::ForkedProcess> BobAtWork(const fs::path& data) {
  auto bob = std::make_unique<core::testing::ForkedProcess>([data] {
    static HeldFile presence = HeldFile::Hold((data / "BOB.USR").string(), HoldMode::CreateEmpty);
    static HeldFile lock = HeldFile::Hold((data / "STUDYHED_RECNO_1.BOB").string(), HoldMode::CreateEmpty);
    return std::string(presence && lock ? "held" : "not held");
  });
  EXPECT_EQ(bob->Answer(), "held");
  return bob;
}

// ANN logs on; the conversion offered at start is tried and refused while BOB works.
inline void LogOnAsAnnWhileBobWorks(int& offers, SeenMessageBox& refusal) {
  LogOnAsAnn();
  dialogs::testing::WhenModalShows<core::TConvertDBFToMDBForm>(
      [&](core::TConvertDBFToMDBForm& conversion) {
        ++offers;
        EXPECT_TRUE(conversion.CloseButton->isDefault());
        WhenMessageBoxShows({}, platform::ui::IdOk, &refusal, [&conversion] {
          WhenMessageBoxShows({}, platform::ui::IdOk);  // the declined conversion's warning
          QTest::mouseClick(conversion.CloseButton, Qt::LeftButton);
        });
        QTest::mouseClick(conversion.StartButton, Qt::LeftButton);
      },
      20000);
}

// What ANN met in ChangeAnExecutionViewedWhileLocked.
struct ViewedChangesSeen {
  bool viewed = false;
  QString notice;          // the box the first change showed
  QString appliedLoad;     // the load the window's cable took
  bool saveOffered = true, saveAllOffered = true, closed = false;
  QStringList boxesAtClose;
};

// ANN opens the folder's execution while BOB holds it (view mode), sets it up
// as a transient (option 6) trefoil and applies a load to its cable through
// "Assign load to cable..." and the chooser's Apply, then closes it. `shot` is told each step's name.
inline void ChangeAnExecutionViewedWhileLocked(ViewedChangesSeen& seen, const std::function<void(const QString&)>& shot) {
  auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
  ASSERT_NE(navigator, nullptr);
  navigator->PageControl1->setCurrentIndex(navigator::kStudyPage);
  ASSERT_TRUE(QTest::qWaitFor([navigator] { return navigator->StudyTreeView->topLevelItemCount() == 1; }, 5000));
  QTreeWidgetItem* study = navigator->StudyTreeView->topLevelItem(0);
  study->setExpanded(true);
  ASSERT_NE(study->child(0), nullptr);
  road::ClickItem(*navigator->StudyTreeView, navigator->StudyTreeView->indexFromItem(study->child(0)));
  road::Click(*navigator->EditStudyButton);
  execwindow::TExecutionForm* window = road::ActiveExecutionWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([window] { return !window->NotYetOpened; }, 5000));
  seen.viewed = window->ViewMode;

  // The first change's box, once the set-up it came with has closed; answered OK.
  dialogs::testing::WhenModalShows<QMessageBox>(
      [&seen, shot](QMessageBox& box) {
        seen.notice = box.text();
        shot(QStringLiteral("view-mode-change-told"));
        if (QAbstractButton* ok = dialogs::testing::MessageButton(box, platform::ui::IdOk)) road::Click(*ok);
      },
      20000);
  road::SetUpABuriedTrefoil(*window);
  ASSERT_TRUE(QTest::qWaitFor([&seen] { return !seen.notice.isEmpty(); }, 5000)) << "the change was not told";
  road::ChooseMenuItem(*window->EditInstallationdata);
  auto* data = velcor::testing::TopLevel<dialogs::TInstallationDataForm>();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->ListBox->count(), 1);
  road::ClickListRow(*data->ListBox, 0);
  road::PlaceLibraryCable(*data, "(MV240AL)", "0", "1.0");

  // A transient run of option 6, whose loads the cables take.
  road::ChooseMenuItem(*window->TransientAnalysis);
  dialogs::testing::WhenModalShows<loads::TTransientDataForm>(
      [](loads::TTransientDataForm& dialog) {
        road::Click(*dialog.TransientOptionRG->findChildren<QRadioButton*>().at(5));
        road::Click(*dialog.OkButton);
        EXPECT_TRUE(road::TypeInto(*dialog.TempTimeRangt2Edit, QStringLiteral("24")));
        EXPECT_TRUE(road::TypeInto(*dialog.TempTimeRest1Edit, QStringLiteral("1")));
        road::Click(*dialog.OkButton);
      },
      road::kDialogPatienceMs);
  road::ChooseMenuItem(*window->EditTransientdata);

  // "Assign load to cable..." and the chooser's Apply.
  road::ClickListRow(*data->ListBox, 0);
  road::Click(*data->InstallationToggleButton);
  dialogs::testing::WhenModalShows<navigator::TNavigatorForm>(
      [shot](navigator::TNavigatorForm& chooser) {
        QTreeWidget& loads = *chooser.Libraries[navigator::kLoadPage].tree;
        const auto found = loads.findItems(QStringLiteral("(3) "), Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1);
        road::ClickItem(loads, loads.indexFromItem(found.first()));
        shot(QStringLiteral("view-mode-load-chosen"));
        road::Click(*chooser.ApplyButton);
      },
      road::kDialogPatienceMs);
  ASSERT_TRUE(data->AssignLoadToCableButton->isEnabled());
  road::Click(*data->AssignLoadToCableButton);
  const QVariantList cables = execution::CableTableOf(window->GeneralData);
  seen.appliedLoad = cables.value(cable::LoadAssignment.index).toList().value(load::LoadId.index).toString().trimmed();

  // The main window's buttons as its timer sets them after the changes.
  QSignalSpy ticks(core::VelcorForm->Timer, &QTimer::timeout);
  ASSERT_TRUE(QTest::qWaitFor([&ticks] { return ticks.count() >= 2; }, 5000));
  seen.saveOffered = core::VelcorForm->SaveExecutionSpeedButton->isEnabled();
  seen.saveAllOffered = core::VelcorForm->SaveAllSpeedButton->isEnabled();
  shot(QStringLiteral("view-mode-load-applied"));

  dialogs::testing::MessageBoxesAnswered atClose;
  const QPointer<execwindow::TExecutionForm> closing = window;
  road::ChooseMenuItem(*window->FileCloseExec);
  seen.closed = QTest::qWaitFor([&closing] { return closing.isNull(); }, 5000);
  seen.boxesAtClose = atClose.Texts();
}

// The shared folder with BOB at work in it and ANN's logon answered as the
// program starts; `bob` keeps BOB's program.
inline void StartWithBobAtWork(const velcor::testing::ProgramFolders& folders,
                               std::unique_ptr<core::testing::ForkedProcess>& bob, int& offers,
                               SeenMessageBox& refusal) {
  MakeSharedFolder(folders);
  bob = BobAtWork(folders.data.Path());
  LogOnAsAnnWhileBobWorks(offers, refusal);
}

}  // namespace velcor::shared_folder
