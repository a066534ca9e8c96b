// Two users of one shared xBase data folder: ANN runs the wired program and
// logs on through the logon window; BOB's program, a forked copy of the test,
// is logged on and holds the lock of the folder's only execution.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "libs/dormikal/admin/admin_commands.h"
#include "platform/os/held_files.h"
#include "platform/os/registry.h"
#include "platform/ui/string_table.h"
#include "platform/xbase/table.h"
#include "testing/queued_events.h"
#include "velcor/core/data/tests/forked_process.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/ui/convert_dbf_to_mdb_form.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tables/data_folder_tables.h"
#include "velcor/dialogs/general_data_form.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_steps.h"

namespace velcor {
namespace {

namespace fs = std::filesystem;
using dialogs::testing::SeenMessageBox;
using dialogs::testing::WhenMessageBoxShows;
using platform::os::HeldFile;
using platform::os::HoldMode;

// The shared folder: the program folder's empty tables, one study with one
// execution, the logon's user tables with ANN and BOB.
void MakeSharedFolder(const velcor::testing::ProgramFolders& folders) {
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
void LogOnAsAnn() {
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
std::unique_ptr<core::testing::ForkedProcess> BobAtWork(const fs::path& data) {
  auto bob = std::make_unique<core::testing::ForkedProcess>([data] {
    static HeldFile presence = HeldFile::Hold((data / "BOB.USR").string(), HoldMode::CreateEmpty);
    static HeldFile lock = HeldFile::Hold((data / "STUDYHED_RECNO_1.BOB").string(), HoldMode::CreateEmpty);
    return std::string(presence && lock ? "held" : "not held");
  });
  EXPECT_EQ(bob->Answer(), "held");
  return bob;
}

// ANN logs on; the conversion offered at start is tried and refused while BOB works.
void LogOnAsAnnWhileBobWorks(int& offers, SeenMessageBox& refusal) {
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

// The shared folder with BOB at work in it, ANN's logon answered.
class SharedFolderProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeSharedFolder(folders);
    bob = BobAtWork(folders.data.Path());
    ASSERT_FALSE(HasFailure());
    LogOnAsAnnWhileBobWorks(offers, refusal);
  }

  velcor::testing::ProgramFolders folders;
  std::unique_ptr<core::testing::ForkedProcess> bob;
  int offers = 0;
  SeenMessageBox refusal;
};

TEST_F(SharedFolderProgram, AnotherUsersWorkKeepsTheFolderUnconvertedAndItsLockedExecution) {
  const fs::path data = folders.data.Path();
  SeenMessageBox deletion;
  const auto watchdog = velcor::testing::StartWatchdog(90);
  const auto road = [&] {
    const velcor::testing::NoConversionOffer noMoreOffers;
    EXPECT_EQ(core::VelcorData->CurrentEngine->GetKind(), tables::XBaseKind);
    EXPECT_TRUE(core::SharedDatabaseMode);
    auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    navigator->PageControl1->setCurrentIndex(navigator::kStudyPage);
    ASSERT_TRUE(QTest::qWaitFor([navigator] { return navigator->StudyTreeView->topLevelItemCount() == 1; }, 5000));
    navigator->StudyTreeView->setCurrentItem(navigator->StudyTreeView->topLevelItem(0));
    WhenMessageBoxShows({}, platform::ui::IdOk, &deletion);
    QTest::mouseClick(navigator->DeleteStudyButton, Qt::LeftButton);
    EXPECT_EQ(navigator->StudyTreeView->topLevelItemCount(), 1);
    // F4 reopens the tables: no offer again.
    core::VelcorForm->ReopenStudyTables();
    ASSERT_TRUE(velcor::testing::DeliverPostedEvents());
  };
  WiredProgramHooks hooks;
  hooks.Started = [&road] {
    road();
    if (core::VelcorForm) core::VelcorForm->close();
  };
  EXPECT_EQ(RunWiredProgram(hooks), 0);

  EXPECT_EQ(offers, 1);
  EXPECT_EQ(refusal.text.toStdString(),
            "The data folder cannot be converted while other users work in it.\n\nConnected now: BOB.\n\n"
            "Start the conversion again once they have closed the program.");
  EXPECT_FALSE(fs::exists(data / "ConversionMDB.Done"));
  EXPECT_TRUE(fs::exists(data / "STUDYHED.DBF"));
  EXPECT_EQ(deletion.text.toStdString(),
            platform::ui::StringTable::Text(1276).toStdString() + "\n\nBase case (locked by BOB)");
  platform::xbase::Table study;
  study.Open((data / "STUDYHED.DBF").string(), platform::xbase::OpenMode::Shared, true);
  EXPECT_EQ(study.RecCount(), 1u);
}

// ANN's execution saved, closed, opened again with Edit and saved with a
// changed ambient: the caption and the stored title keep the execution's title.
TEST_F(SharedFolderProgram, AnExecutionOpenedWithEditKeepsItsTitleThroughASave) {
  const fs::path data = folders.data.Path();
  const auto watchdog = velcor::testing::StartWatchdog(100);
  QString savedCaption, openedCaption;
  WiredProgramHooks hooks;
  hooks.Started = [&] {
    [&] {
      auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
      ASSERT_NE(navigator, nullptr);
      ASSERT_TRUE(core::SharedDatabaseMode);
      navigator->PageControl1->setCurrentIndex(navigator::kStudyPage);
      // The folder's study is no template of the new one.
      dialogs::testing::MessageBoxesAnswered answers({{QStringLiteral("Do you want to use the current study selected"), platform::ui::IdNo}});
      execwindow::TExecutionForm* window = nullptr;
      road::PlaceANewTrefoil(*navigator, window);
      ASSERT_NE(window, nullptr);
      road::SaveTheTrefoil(*window);
      if (::testing::Test::HasFatalFailure()) return;
      savedCaption = window->windowTitle();
      const QPointer<execwindow::TExecutionForm> closing = window;
      road::Click(*window->CloseButton);
      ASSERT_TRUE(QTest::qWaitFor([&closing] { return closing.isNull(); }, 5000)) << "the window stays";

      core::VelcorForm->ShowNavigator();
      const auto studies = navigator->StudyTreeView->findItems("(ROAD1) Road study", Qt::MatchExactly);
      ASSERT_EQ(studies.size(), 1);
      QTreeWidgetItem* execution = studies.first()->child(0);
      ASSERT_NE(execution, nullptr);
      studies.first()->setExpanded(true);
      road::ClickItem(*navigator->StudyTreeView, navigator->StudyTreeView->indexFromItem(execution));
      ASSERT_EQ(navigator->StudyTreeView->currentItem(), execution);
      ASSERT_TRUE(navigator->EditStudyButton->isEnabled());
      road::Click(*navigator->EditStudyButton);
      window = road::ActiveExecutionWindow();
      ASSERT_NE(window, nullptr) << execution->text(0).toStdString();
      ASSERT_TRUE(QTest::qWaitFor([window] { return !window->NotYetOpened; }, 5000));
      openedCaption = window->windowTitle();

      dialogs::testing::WhenModalShows<dialogs::TGendataForm>(
          [](dialogs::TGendataForm& general) {
            EXPECT_TRUE(road::TypeInto(*general.AmbientEdit, "21"));
            road::Click(*general.OkButton);
          },
          road::kDialogPatienceMs);
      road::Click(*window->DirectlyBuriedSpeedButton);
      ASSERT_TRUE(QTest::qWaitFor([window] { return window->Modified; }, 5000)) << "the ambient was not changed";
      road::SaveAsIs();
      road::ClickSave();
      ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Modified; }, 5000)) << "the save stores it";
      EXPECT_EQ(window->windowTitle(), openedCaption);
    }();
    if (core::VelcorForm) core::VelcorForm->close();
  };
  EXPECT_EQ(RunWiredProgram(hooks), 0);

  EXPECT_EQ(savedCaption, "Trefoil 240 Al (locked by ANN)");
  EXPECT_EQ(openedCaption, "Trefoil 240 Al (locked by ANN)");
  platform::xbase::Table study;
  study.Open((data / "STUDYHED.DBF").string(), platform::xbase::OpenMode::Shared, true);
  bool found = false;
  for (std::uint32_t r = 1; r <= study.RecCount(); ++r) {
    study.GoTo(r);
    if (study.GetFieldAsString("IDSTUDY") != "ROAD1") continue;
    found = true;
    EXPECT_EQ(study.GetFieldAsString("EXECUTITLE"), "Trefoil 240 Al");
    EXPECT_DOUBLE_EQ(study.GetFieldAsFloat("AMBIENT"), 21.0);
  }
  EXPECT_TRUE(found);
}

// ANN opens the folder's execution while BOB holds it: the window is in view
// mode. She sets it up as a trefoil and applies a load to its cable through the
// chooser: the first change tells her, once, that what she changes there is not
// saved; Save and Save All are never offered for it and closing asks nothing.
TEST_F(SharedFolderProgram, ChangesInAnExecutionViewedWhileLockedAreToldUnsaved) {
  const auto watchdog = velcor::testing::StartWatchdog(100);
  QStringList boxTexts;
  QString appliedLoad;
  bool viewed = false, saveOffered = true, saveAllOffered = true, closed = false;
  WiredProgramHooks hooks;
  hooks.Started = [&] {
    [&] {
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
      viewed = window->ViewMode;

      dialogs::testing::MessageBoxesAnswered boxes;
      road::SetUpABuriedTrefoil(*window);
      road::ChooseMenuItem(*window->EditInstallationdata);
      auto* data = velcor::testing::TopLevel<dialogs::TInstallationDataForm>();
      ASSERT_NE(data, nullptr);
      ASSERT_EQ(data->ListBox->count(), 1);
      road::ClickListRow(*data->ListBox, 0);
      road::PlaceLibraryCable(*data, "(MV240AL)", "0", "1.0");

      // "Assign load to cable..." and the chooser's Apply.
      road::ClickListRow(*data->ListBox, 0);
      road::Click(*data->InstallationToggleButton);
      dialogs::testing::WhenModalShows<navigator::TNavigatorForm>(
          [](navigator::TNavigatorForm& chooser) {
            QTreeWidget& loads = *chooser.Libraries[navigator::kLoadPage].tree;
            const auto found = loads.findItems(QStringLiteral("(3) "), Qt::MatchStartsWith);
            ASSERT_EQ(found.size(), 1);
            loads.setCurrentItem(found.first());
            road::Click(*chooser.ApplyButton);
          },
          road::kDialogPatienceMs);
      ASSERT_TRUE(data->AssignLoadToCableButton->isEnabled());
      road::Click(*data->AssignLoadToCableButton);
      const QVariantList cables = execution::CableTableOf(window->GeneralData);
      appliedLoad = cables.value(cable::LoadAssignment.index).toList().value(load::LoadId.index).toString().trimmed();

      // The main window's buttons as its timer sets them after the changes.
      QSignalSpy ticks(core::VelcorForm->Timer, &QTimer::timeout);
      ASSERT_TRUE(QTest::qWaitFor([&ticks] { return ticks.count() >= 2; }, 5000));
      saveOffered = core::VelcorForm->SaveExecutionSpeedButton->isEnabled();
      saveAllOffered = core::VelcorForm->SaveAllSpeedButton->isEnabled();

      const QPointer<execwindow::TExecutionForm> closing = window;
      road::Click(*window->CloseButton);
      closed = QTest::qWaitFor([&closing] { return closing.isNull(); }, 5000);
      boxTexts = boxes.Texts();
    }();
    if (core::VelcorForm) core::VelcorForm->close();
  };
  EXPECT_EQ(RunWiredProgram(hooks), 0);

  EXPECT_TRUE(viewed);
  EXPECT_EQ(appliedLoad.toStdString(), "3") << "the window takes the load";
  EXPECT_FALSE(saveOffered);
  EXPECT_FALSE(saveAllOffered);
  EXPECT_TRUE(closed) << "the window stays";
  EXPECT_EQ(boxTexts.join(" | ").toStdString(),
            "Execution no. 1 - Base case is open in view mode: the changes made in this window are shown and solved "
            "here, but they are not saved.");
}

}  // namespace
}  // namespace velcor
