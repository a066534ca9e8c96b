// The engineer's road through the running program: a fresh data folder, a new
// study and execution from the navigator, general data, three cables placed
// from the shipped library, save, solve with the real engine, close, reopen, and
// the bad steps: a refused fourth cable, a refused change of data folder and a
// Solve All stopped half-way; the installation data window opens the navigator
// as its load chooser.
// Every step goes through a window, a menu or a key, as a user's would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/held_files.h"
#include "platform/os/paths.h"
#include "platform/os/registry.h"
#include "platform/ui/string_table.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/core/ui/convert_dbf_to_mdb_form.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/cable_library_form.h"
#include "velcor/dialogs/design_installation_data_form.h"
#include "velcor/dialogs/ductbank_lib_selector_form.h"
#include "velcor/dialogs/general_data_form.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/dialogs/multiple_ductbank_setup_form.h"
#include "velcor/dialogs/multiple_installation_data_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/dialogs/save_execution_dialog.h"
#include "velcor/dialogs/set_up_installation_dialog.h"
#include "velcor/dialogs/solution_option_dialog.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/execution/ui/calculation_form.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/tests/window_solve.h"
#include "velcor/execwindow/ductbank_optimizer_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/toolbar_form.h"
#include "velcor/loads/load_manager.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_ductbank_steps.h"
#include "velcor/tests/road_optimizer_steps.h"
#include "velcor/tests/road_steps.h"
#include "velcor/wired_program.h"

namespace velcor {
namespace {

using namespace road;
using dialogs::testing::MessageBoxesAnswered;
using dialogs::testing::SeenMessageBox;
using dialogs::testing::WhenMessageBoxShows;
using dialogs::testing::WhenModalShows;

namespace fs = std::filesystem;

using velcor::testing::StartWatchdog;

// The program folder's engine made slow: it waits before it starts the real
// one, so that a run can be cancelled while it is under way.
class SlowEngine {
 public:
  explicit SlowEngine(const fs::path& programFolder)
      : engine_(programFolder / "kestw"), real_(programFolder / "kestw.real"), started_(programFolder / "kestw.started") {
    fs::rename(engine_, real_);
    std::ofstream script(engine_);
    script << "#!/bin/sh\n: > \"$(dirname \"$0\")/kestw.started\"\nsleep 30\nexec \"$(dirname \"$0\")/kestw.real\" \"$@\"\n";
    script.close();
    fs::permissions(engine_, fs::perms::owner_all);
  }
  ~SlowEngine() {
    fs::remove(engine_);
    fs::remove(started_);
    fs::rename(real_, engine_);
  }
  // Once the engine runs, its console output file is open: a stop then finds it.
  bool WaitStarted() const {
    return QTest::qWaitFor([this] { return fs::exists(started_); }, 10000);
  }

 private:
  fs::path engine_, real_, started_;
};


// The engine's own figures: ampacity and conductor temperature of each record of Report1.dat.
std::vector<std::pair<std::string, std::string>> EngineFigures(const QString& workFolder) {
  std::ifstream file(platform::os::NativePath((workFolder + "Report1.dat").toStdString()));
  std::vector<std::pair<std::string, std::string>> figures;
  std::string line;
  while (std::getline(file, line)) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, ',');) {
      field.erase(0, field.find_first_not_of(" \r"));
      field.erase(field.find_last_not_of(" \r") + 1);
      fields.push_back(field);
    }
    if (fields.size() > 2) figures.emplace_back(fields.at(1), fields.at(2));
  }
  return figures;
}

// Another copy of the program holds a data folder (its study table, as an
// exclusive user's program does): a change to it is refused with 1326 and the
// program goes on in its own folder with its own engine, whichever backend
// the other folder would have needed.
void RefuseAFolderHeldByAnotherCopy(navigator::TNavigatorForm& navigator) {
  const QString before = core::VelcorData->DataFolder;
  const int kind = core::VelcorData->CurrentEngine->GetKind();
  velcor::testing::TempFolder held{"road-held"};
  for (const auto& entry : fs::directory_iterator(before.toStdString())) {
    const QString name = QString::fromStdString(entry.path().filename().string());
    if (name.endsWith(".DBF", Qt::CaseInsensitive) || name.endsWith(".DBT", Qt::CaseInsensitive) ||
        name == "VelcorData.mdb")
      fs::copy_file(entry.path(), held / name.toStdString());
  }
  const std::string study = (held / "STUDYHED.DBF").string();
  QProcess otherCopy;
  otherCopy.start("flock", {"-x", QString::fromStdString(study), "sleep", "300"});
  ASSERT_TRUE(otherCopy.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor([&study] { return platform::os::IsFileHeld(study); }, 5000));

  navigator.PageControl1->setCurrentIndex(navigator::kUtilitiesPage);
  SeenMessageBox refusal;
  WhenMessageBoxShows(platform::ui::StringTable::Text(1326), platform::ui::IdOk, &refusal);
  // The old folder's tables reopen as at start, without the conversion offered again.
  const velcor::testing::NoConversionOffer noOffer;
  navigator.PathComboBox->setEditText(QString::fromStdString(held.Path().string()) + "/");
  QTest::mouseClick(navigator.ChangeCurrentDirectoryApplyButton, Qt::LeftButton);
  EXPECT_EQ(refusal.text, platform::ui::StringTable::Text(1326));
  EXPECT_EQ(core::VelcorData->DataFolder, before);
  EXPECT_EQ(core::VelcorData->CurrentEngine->GetKind(), kind);
  EXPECT_FALSE(core::VelcorData->StartFailed);
  EXPECT_EQ(navigator.PathLabel->text(), before);
  otherCopy.kill();
  otherCopy.waitForFinished();
  navigator.PageControl1->setCurrentIndex(navigator::kStudyPage);
}

using velcor::testing::SolveAndCloseTheLog;

// Hand rating of the road's trefoil, IEC 60287 at 50 Hz (shipped settings), 90 °C, 20 °C
// ambient, soil 1.0 K.m/W, trefoil centre 1.0 m deep, cables touching (De 38.4 mm):
//   R' = 0.125e-3 (1 + 0.00403 x 70) = 1.6026e-4 ohm/m; xs^4 = 0.6148, ys = 0.00319;
//   yp (s = De, dc/s = 0.469) = 0.00308; R = 1.6127e-4 ohm/m.
//   Screen 40 x 0.9 mm Cu wires (25.4 mm2) on a 31.5 mm mean diameter, at about 80 °C:
//   Rs = 8.37e-4 ohm/m, X = 2w 1e-7 ln(2s/d) = 5.60e-5 ohm/m, lambda1 = (Rs/R)/(1 + (Rs/X)^2) = 0.023.
//   T1 = 3.5/2pi ln(1 + 2 x 6.3/18) = 0.2956; T3 = 3.5/2pi ln(1 + 2 x 2.5/33.4) = 0.0777 K.m/W.
//   T4 of the hottest (lower) cable by its images, depths 1.0111 and 0.9778 m:
//   1/2pi [ln(u + sqrt(u^2 - 1)), u = 52.66: 4.6569; + ln(2.0226/0.0384) 3.9641; + ln(1.9890/0.0384) 3.9474]
//   = 2.0003 K.m/W.
//   I = sqrt(70 / (R [T1 + (1 + lambda1)(T3 + T4)])) = sqrt(70 / 3.9053e-4) = 423.4 A.
// (The touching-trefoil formula T4 = 1.5/pi rho [ln 2u - 0.630] = 1.9175 gives 431 A instead.)
constexpr double kHandRatingAmperes = 423.4;

// A new user's road on an empty data folder: a study and its execution from the
// navigator, a directly buried touching trefoil of the shipped 8.7/15 kV 240 mm²
// aluminium design at 1.0 m, saved, then solved by the real engine. The folder
// stays xBase, or is converted into the Access database at start.
class Road : public ::testing::TestWithParam<RoadBackend> {};

TEST_P(Road, FromAnEmptyDataFolderToARatedTrefoil) {
  RoadFolders folders;
  bool reachedTheEnd = false;
  const RoadBackend backend = GetParam();
  const int status = RunRoad([&] {
    const bool converted = fs::exists((core::VelcorData->DataFolder + "ConversionMDB.Done").toStdString());
    if (backend == RoadBackend::Access) {
      ASSERT_EQ(core::VelcorData->CurrentEngine->GetKind(), tables::AccessKind);
      EXPECT_TRUE(converted);
    } else {
      ASSERT_EQ(core::VelcorData->CurrentEngine->GetKind(), tables::XBaseKind);
      EXPECT_FALSE(converted);
    }
    auto* navigator = TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);

    // 1. to 3.: a new study, its trefoil and the trefoil's library design.
    execwindow::TExecutionForm* window = nullptr;
    PlaceANewTrefoil(*navigator, window);
    if (::testing::Test::HasFatalFailure()) return;
    auto* data = TopLevel<dialogs::TInstallationDataForm>();
    ASSERT_NE(data, nullptr);

    // The load page's assign button opens the navigator as the cables' load chooser.
    QTest::mouseClick(data->InstallationToggleButton, Qt::LeftButton);
    bool chooserShown = false;
    WhenModalShows<navigator::TNavigatorForm>([&chooserShown](navigator::TNavigatorForm& chooser) {
      chooserShown = true;
      EXPECT_TRUE(chooser.LoadChooser);
      EXPECT_EQ(chooser.PageControl1->currentIndex(), navigator::kLoadPage);
      QTest::mouseClick(chooser.CloseButton, Qt::LeftButton);
    });
    ASSERT_TRUE(data->AssignLoadToCableButton->isEnabled());
    QTest::mouseClick(data->AssignLoadToCableButton, Qt::LeftButton);
    EXPECT_TRUE(chooserShown);
    EXPECT_FALSE(navigator->LoadChooser);
    QTest::mouseClick(data->InstallationToggleButton, Qt::LeftButton);

    // 4. Save: the data check asks for the design's specific installation data first.
    SaveTheTrefoil(*window);
    if (::testing::Test::HasFatalFailure()) return;

    // 5. Solve with the real engine; the run's log says so and the user closes it.
    std::string log = SolveAndCloseTheLog(*window);
    ASSERT_TRUE(window->ShowResults);
    EXPECT_NE(log.find("Steady-State Analysis calculation successful"), std::string::npos) << log;

    // The window's figures are the engine's, digit for digit.
    // The engine rates each cable of the trefoil; the window shows the group's current
    // and its hottest cable, as the engine printed them.
    const auto engine = EngineFigures(window->WorkFolder());
    ASSERT_GE(engine.size(), 3u);
    const QVariantList table = execution::CableTableOf(window->GeneralData);
    const QList<int> offsets = execution::CableOffsets(table);
    ASSERT_EQ(offsets.size(), 1);
    const QVariantList results = table.value(offsets.front() + cable::Results.index).toList();
    double hottest = 0.0;
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(std::stod(engine.at(c).first), results.value(0).toDouble()) << engine.at(c).first;
      hottest = std::max(hottest, std::stod(engine.at(c).second));
    }
    EXPECT_EQ(results.value(1).toDouble(), hottest);

    // The drawing shows the cables' result labels.
    EXPECT_TRUE(QTest::qWaitFor(
        [window] {
          window->DrawingArea->repaint();
          return window->Painter && window->Painter->GetLabelRect(0).left >= 0;
        },
        5000))
        << "no result label drawn";

    // The hand rating below; the engine must agree within 1 %.
    const double ampacity = results.value(0).toDouble();
    EXPECT_NEAR(ampacity, kHandRatingAmperes, kHandRatingAmperes * 0.01);
    // In the XML report, to compare runs under other locales.
    RecordProperty("ampacity", QString::number(ampacity, 'f', 3).toStdString());
    EXPECT_DOUBLE_EQ(results.value(1).toDouble(), 90.0);

    // 6. Close the execution, open it again from the navigator's tree.
    EXPECT_FALSE(window->Modified) << "a run changes no data";
    // The floating tool bar the user pulled out goes with its window.
    window->ViewToolbar->trigger();
    ASSERT_NE(execwindow::ExistingToolbarForm(), nullptr);
    EXPECT_TRUE(execwindow::ExistingToolbarForm()->isVisible());
    QMdiSubWindow* frame = core::VelcorForm->MDIClient->activeSubWindow();
    ASSERT_NE(frame, nullptr);
    frame->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->MDIClient->subWindowList().isEmpty(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([] { return !execwindow::ExistingToolbarForm()->isVisible(); }, 2000))
        << "the tool bar stayed after its window closed";
    ASSERT_TRUE(navigator->isVisible());
    // A refused change of data folder: the rest of the road runs on as before.
    RefuseAFolderHeldByAnotherCopy(*navigator);
    ASSERT_TRUE(QTest::qWaitFor([navigator] { return navigator->StudyTreeView->topLevelItemCount() > 0; }, 3000));
    QTreeWidgetItem* study = navigator->StudyTreeView->topLevelItemCount() ? navigator->StudyTreeView->topLevelItem(0) : nullptr;
    ASSERT_NE(study, nullptr);
    ASSERT_EQ(study->childCount(), 1) << study->text(0).toStdString();
    // The saved execution's node shows it closed once its window is gone.
    ASSERT_TRUE(QTest::qWaitFor(
        [study] { return navigator::TNavigatorForm::ImageIndex(study->child(0)) == navigator::kExecutionClosedImage; },
        5000));
    navigator->StudyTreeView->setCurrentItem(study->child(0));
    QTest::mouseClick(navigator->EditStudyButton, Qt::LeftButton);
    execwindow::TExecutionForm* reopened = ActiveExecutionWindow();
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([reopened] { return !reopened->NotYetOpened; }, 5000));
    EXPECT_EQ(study->child(0)->text(0).toStdString(), "Trefoil 240 Al");
    EXPECT_FALSE(reopened->Modified);
    EXPECT_DOUBLE_EQ(reopened->GeneralData.value(general::Ambient.index).toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(reopened->GeneralData.value(general::Rhos.index).toDouble(), 1.0);
    EXPECT_TRUE(reopened->DirectlyBuriedSpeedButton->isChecked());
    reopened->EditInstallationdata->trigger();
    dialogs::TInstallationDataForm* reopenedData = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* form = qobject_cast<dialogs::TInstallationDataForm*>(widget); form && form->isVisible()) reopenedData = form;
    ASSERT_NE(reopenedData, nullptr);
    ASSERT_EQ(reopenedData->ListBox->count(), 1);
    EXPECT_EQ(reopenedData->ListBox->item(0)->text().simplified().toStdString(), "MV240AL 1 A 0.000 1.000 90.00");

    // A run's results are not stored with the execution: the reopened window offers the
    // solver again, and solving again gives the same figures.
    EXPECT_FALSE(reopened->ShowResults);
    log = SolveAndCloseTheLog(*reopened);
    ASSERT_TRUE(reopened->ShowResults);
    const QVariantList again = execution::CableTableOf(reopened->GeneralData);
    const QVariantList resultsAgain =
        again.value(execution::CableOffsets(again).value(0) + cable::Results.index).toList();
    EXPECT_EQ(resultsAgain.value(0), results.value(0));
    EXPECT_EQ(resultsAgain.value(1), results.value(1));

    // 8. A bad step: a fourth, single cable of the trefoil's design put on the trefoil's
    // place. The solver refuses it with the program's message, Save stores nothing; closing without
    // saving keeps the stored execution as it was.
    WhenModalShows<dialogs::TSetUpInstallationForm>([](dialogs::TSetUpInstallationForm& setUp) {
      setUp.SingleOneEdit->selectAll();
      QTest::keyClicks(setUp.SingleOneEdit, "1");
      QTest::mouseClick(setUp.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(reopenedData->AddButton, Qt::LeftButton);
    ASSERT_EQ(reopenedData->ListBox->count(), 2) << ListLines(*reopenedData->ListBox);
    reopenedData->ListBox->setCurrentRow(1);
    PlaceLibraryCable(*reopenedData, "(MV240AL)", "0", "1.0");
    EXPECT_TRUE(reopened->Modified);
    const std::string refusal =
        "Correct the installation before going further... (Only one cable layout per cable type allowed)";
    // Its boxes answered through their buttons: "Saving changes for execution ...": No.
    MessageBoxesAnswered boxes({{QStringLiteral("Saving changes"), platform::ui::IdNo}});
    WhenModalShows<execution::TErrorReportForm>([](execution::TErrorReportForm& report) {
      QTest::mouseClick(report.MemoCloseButton, Qt::LeftButton);
    });
    QTest::mouseClick(reopened->ResultSpeedButton, Qt::LeftButton);
    ASSERT_FALSE(boxes.Texts().isEmpty());
    EXPECT_EQ(boxes.Texts().first().toStdString(), refusal);
    EXPECT_FALSE(reopened->ShowResults) << "no run for a refused installation";
    SaveAsIs();
    ClickSave();
    EXPECT_TRUE(reopened->Modified) << "Save stores no refused installation";

    core::VelcorForm->MDIClient->activeSubWindow()->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->MDIClient->subWindowList().isEmpty(); }, 5000));
    QTest::qWait(500);
    navigator->StudyTreeView->setCurrentItem(navigator->StudyTreeView->topLevelItem(0)->child(0));
    QTest::mouseClick(navigator->EditStudyButton, Qt::LeftButton);
    execwindow::TExecutionForm* stored = ActiveExecutionWindow();
    ASSERT_NE(stored, nullptr) << navigator->StudyTreeView->topLevelItemCount();
    ASSERT_TRUE(QTest::qWaitFor([stored] { return !stored->NotYetOpened; }, 5000));
    EXPECT_EQ(execution::CableOffsets(execution::CableTableOf(stored->GeneralData)).size(), 1);

    // 9. A solve cancelled half-way. Stop in the run's window serves Solve All, so a
    // second execution is made from the stored one and both are solved together, by
    // an engine that takes its time; the user presses Stop during the first run.
    // Both executions stay as they were, with no results.
    QPointer<execwindow::TExecutionForm> closing(stored);
    core::VelcorForm->MDIClient->activeSubWindow()->close();
    ASSERT_TRUE(QTest::qWaitFor([&closing] { return closing.isNull(); }, 5000));  // the tree marks it closed then
    QTreeWidgetItem* storedNode = navigator->StudyTreeView->topLevelItem(0)->child(0);
    navigator->StudyTreeView->setCurrentItem(storedNode);
    WhenModalShows<dialogs::TNewStudyExecForm>([](dialogs::TNewStudyExecForm& dialog) {
      // The navigator's new execution is titled as Save As titles it.
      EXPECT_EQ(dialog.windowTitle(), "New execution...");
      dialog.ExecTitleEdit->selectAll();
      QTest::keyClicks(dialog.ExecTitleEdit, "Trefoil 240 Al, copy");
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(navigator->NewStudyButton, Qt::LeftButton);
    execwindow::TExecutionForm* copy = ActiveExecutionWindow();
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([copy] { return !copy->NotYetOpened; }, 5000));
    navigator->StudyTreeView->setCurrentItem(storedNode);
    QTest::mouseClick(navigator->EditStudyButton, Qt::LeftButton);
    execwindow::TExecutionForm* original = ActiveExecutionWindow();
    ASSERT_NE(original, copy);
    ASSERT_TRUE(QTest::qWaitFor([original] { return original && !original->NotYetOpened; }, 5000));
    ASSERT_EQ(core::VelcorForm->MDIClient->subWindowList().size(), 2);
    {
      SlowEngine slow(folders.program.Path());
      bool stopped = false;
      WhenModalShows<execution::TCalculationForm>(
          [&stopped, &slow](execution::TCalculationForm& run) {
            ASSERT_TRUE(QTest::qWaitFor([&run] { return run.IsRunning(); }, 5000));
            ASSERT_TRUE(run.CancelButton->isEnabled());
            ASSERT_TRUE(slow.WaitStarted());
            QTest::mouseClick(run.CancelButton, Qt::LeftButton);
            stopped = true;
          },
          5000);
      std::string stoppedLog;
      WhenModalShows<execution::TErrorReportForm>(
          [&stoppedLog](execution::TErrorReportForm& report) {
            stoppedLog = report.Memo->toPlainText().toStdString();
            QTest::mouseClick(report.MemoCloseButton, Qt::LeftButton);
          },
          10000);
      // The main window's timer offers Solve All once both windows can be solved.
      ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->ResultAllSpeedButton->isEnabled(); }, 5000));
      QTest::mouseClick(core::VelcorForm->ResultAllSpeedButton, Qt::LeftButton);
      ASSERT_TRUE(QTest::qWaitFor([&stoppedLog] { return !stoppedLog.empty(); }, 10000));
      EXPECT_TRUE(stopped);
      // The stopped run left no complete console output, which the log reports; the
      // second execution was never started.
      EXPECT_NE(stoppedLog.find("Execution 'Trefoil 240 Al, copy'"), std::string::npos) << stoppedLog;
      EXPECT_NE(stoppedLog.find("Data entry error! Revise your data, please."), std::string::npos) << stoppedLog;
      EXPECT_EQ(stoppedLog.find("Execution 'Trefoil 240 Al'"), std::string::npos) << stoppedLog;
      EXPECT_FALSE(original->ShowResults);
      EXPECT_FALSE(copy->ShowResults);
      EXPECT_FALSE(original->Modified);
    }
    for (QMdiSubWindow* frame : core::VelcorForm->MDIClient->subWindowList()) frame->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->MDIClient->subWindowList().isEmpty(); }, 5000));
    reachedTheEnd = true;
  }, backend);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}


// Solve before any save: the data check asks for the design's specific
// installation data and opens their dialog. Cancelled, the run's log names the
// design still incomplete; completed, the same Solve goes on and rates the trefoil.
TEST(RoadSolve, TheSolveThatAskedForSpecificDataGoesOnOnceTheyAreComplete) {
  RoadFolders folders;
  bool reachedTheEnd = false;
  const int status = RunRoad([&] {
    auto* navigator = TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    execwindow::TExecutionForm* window = nullptr;
    PlaceANewTrefoil(*navigator, window);
    if (::testing::Test::HasFatalFailure()) return;
    for (const bool complete : {false, true}) {
      WhenMessageBoxShows(platform::ui::StringTable::Text(1109), platform::ui::IdOk);
      WhenModalShows<dialogs::TSpecDataForm>(
          [complete](dialogs::TSpecDataForm& specific) {
            if (!complete) {
              Click(*specific.CancelButton);
              return;
            }
            Pick(*specific.SheathBondingCB, "1-CON, sheaths bonded ends, triangular configuration");
            Click(*specific.OkButton);
          },
          kDialogPatienceMs);
      std::string log;
      WhenModalShows<execution::TErrorReportForm>(
          [&log](execution::TErrorReportForm& report) {
            log = report.Memo->toPlainText().toStdString();
            Click(*report.MemoCloseButton);
          },
          60000);
      Click(*window->ResultSpeedButton);
      ASSERT_TRUE(QTest::qWaitFor([&log] { return !log.empty(); }, 60000)) << "no run log";
      if (!complete) {
        EXPECT_NE(log.find("Specific installation data incomplete for cable MV240AL: Edit > Specific Installation data... (F6)"), std::string::npos) << log;
        EXPECT_NE(log.find("Data preparation aborted due to incomplete data."), std::string::npos) << log;
        EXPECT_FALSE(window->ShowResults);
        continue;
      }
      EXPECT_EQ(log.find("incomplete data"), std::string::npos) << log;
      EXPECT_NE(log.find("Steady-State Analysis calculation successful"), std::string::npos) << log;
      EXPECT_TRUE(QTest::qWaitFor([window] { return window->ShowResults; }, 10000)) << "no results shown";
    }
    WhenBoxShows(QStringLiteral("Saving changes"), platform::ui::IdNo);
    ChooseMenuItem(*window->FileCloseExec);
    ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->MDIClient->subWindowList().isEmpty(); }, 5000));
    reachedTheEnd = true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

// A new study in the shipped bank, saved, then `rest` on its window; every
// execution closed at the end.
void OnANewStudyInTheShippedBank(const std::function<void(execwindow::TExecutionForm&)>& rest) {
  RoadFolders folders;
  bool reachedTheEnd = false;
  const int status = RunRoad([&] {
    execwindow::TExecutionForm* banked = nullptr;
    NewStudyInTheShippedBankSaved(banked, [](const QString&) {});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    rest(*banked);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CloseEveryExecution();
    reachedTheEnd = true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

TEST(RoadInADuctBank, ThreeCoreCablesCompleteTheirSpecificDataSaveAndSolve) {
  OnANewStudyInTheShippedBank([](execwindow::TExecutionForm& banked) {
    const std::string log = SolveAndCloseTheLog(banked);
    ASSERT_TRUE(banked.ShowResults);
    EXPECT_NE(log.find("Steady-State Analysis calculation successful"), std::string::npos) << log;
    const QVariantList table = execution::CableTableOf(banked.GeneralData);
    for (const int offset : execution::CableOffsets(table))
      EXPECT_GT(table.value(offset + cable::Results.index).toList().value(0).toDouble(), 0.0);
  });
}

// The optimiser's first placement, applied and solved, stays within its limit.
TEST(RoadInADuctBank, TheOptimizersFirstPlacementAppliedAndSolvedStaysWithinItsLimit) {
  OnANewStudyInTheShippedBank(
      [](execwindow::TExecutionForm& banked) { OptimizersFirstPlacementAppliedAndSolved(banked, [](const QString&) {}); });
}

// The optimiser's placements of the 3 x 3 bank are neither offered nor applied on the 4 x 4 put in its place.
TEST(RoadInADuctBank, TheOptimizersPlacementsGoWithTheBankTheyWereRatedOn) {
  OnANewStudyInTheShippedBank(
      [](execwindow::TExecutionForm& banked) { OptimizerPlacementsOfAnEarlierBankAreCleared(banked, [](const QString&) {}); });
}

// A road on a fresh data folder; every execution is closed at the end.
void OnAFreshRoad(const std::function<void()>& steps) {
  RoadFolders folders;
  bool reachedTheEnd = false;
  const int status = RunRoad([&] {
    steps();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    CloseEveryExecution();
    reachedTheEnd = true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

// Two library banks with a circuit each, made through the program's dialogs and
// solved through the finite-element model: every cable lies on the floor of
// its duct, where the drawing put it, the concrete blocks are the layers', and
// no cable ends above the limit its circuit is rated at.
TEST(RoadInADuctBank, TwoDuctbanksSolveWithEveryCableInItsDuctAndNoneAboveItsLimit) {
  OnAFreshRoad([] {
    execwindow::TExecutionForm* window = nullptr;
    TwoDuctbanksSolvedThroughTheFiniteElementModel(window, [](const QString&) {});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const QMap<QString, QStringList> model = FiniteElementEntries();
    const QVariantList table = execution::CableTableOf(window->GeneralData);
    const QList<int> offsets = execution::CableOffsets(table);
    ASSERT_EQ(offsets.size(), 6);
    double overall = 0;
    for (const QVariant& design : window->CableDesigns) overall = Read(design.toList(), design::OverDiam);
    ASSERT_GT(overall, 0.0);
    double hottest = 0;
    for (int n = 1; n <= offsets.size(); ++n) {
      // One core resting on the bottom of duct d: "0.0,0.0,d.1".
      const QStringList c = model.value(QStringLiteral("Cable%1").arg(n));
      ASSERT_EQ(c.size(), 3) << "cable " << n << ": " << c.join(',').toStdString();
      ASSERT_TRUE(c[2].endsWith(QLatin1String(".1"))) << "cable " << n << " is not in a duct: " << c.join(',').toStdString();
      const QStringList d = model.value(QStringLiteral("Duct%1").arg(c[2].section('.', 0, 0)));
      ASSERT_EQ(d.size(), 5) << "cable " << n;
      const double inside = d[2].toDouble();
      EXPECT_GT(inside, overall) << "cable " << n << "'s duct: " << d.join(',').toStdString();
      // The drawing's cable rests on the floor of the same duct.
      const int offset = offsets[n - 1];
      EXPECT_NEAR(table.value(offset + cable::XL.index).toDouble(), d[0].toDouble(), 1e-3) << "cable " << n;
      EXPECT_NEAR(table.value(offset + cable::YL.index).toDouble() - d[1].toDouble(), inside / 2 - overall / 2, 1e-3)
          << "cable " << n << " off its duct's floor";
      const QVariantList results = table.value(offset + cable::Results.index).toList();
      const double temperature = results.value(results::ConductorTemperature.index).toDouble();
      EXPECT_LE(temperature, 90.1) << "cable " << n;
      hottest = std::max(hottest, temperature);
    }
    EXPECT_NEAR(hottest, 90.0, 0.1);
    const QVariantList layers = execution::LayerTableOf(window->GeneralData);
    for (int n = 1; n <= 2; ++n) {
      const QVariantList layer = layers.value(n - 1).toList();
      const double x = Read(layer, layer::XCentre), y = Read(layer, layer::YCentre);
      const double w = Read(layer, layer::Width), h = Read(layer, layer::Height);
      const QStringList b = model.value(QStringLiteral("Backfill%1").arg(n));
      ASSERT_EQ(b.size(), 5) << "concrete " << n;
      const double expected[] = {x - w / 2, x + w / 2, y - h / 2, y + h / 2};
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(b[k].toDouble(), expected[k], 1e-3) << "concrete " << n << " edge " << k;
    }
  });
}

// A multiple duct-bank installation of one library 2 x 2 bank, made through the
// program's own dialogs, saved and solved through the finite-element model.
TEST(RoadInADuctBank, AMultipleDuctbankInstallationSolvesThroughTheFiniteElementModel) {
  OnAFreshRoad([] {
    execwindow::TExecutionForm* window = nullptr;
    AMultipleDuctbankInstallationSolved(window, [](const QString&) {});
  });
}

// A new execution copied from a saved, directly buried trefoil, changed into a
// standard duct bank and solved (velcor/tests/road_ductbank_steps.h).
TEST(RoadInADuctBank, ACopiedBuriedTrefoilBecomesALibraryDuctBankAndSolves) {
  OnAFreshRoad([] {
    execwindow::TExecutionForm* copied = nullptr;
    ACopiedBuriedTrefoilChangedIntoADuctBankAndSolved(copied, [](const QString&) {});
  });
}

INSTANTIATE_TEST_SUITE_P(Backends, Road, ::testing::Values(RoadBackend::XBase, RoadBackend::Access),
                         [](const ::testing::TestParamInfo<RoadBackend>& info) {
                           return std::string(info.param == RoadBackend::XBase ? "XBase" : "Access");
                         });

}  // namespace
}  // namespace velcor
