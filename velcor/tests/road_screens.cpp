// The engineer's main road in the running program on a real X display with a
// window manager, driven by the display's real pointer and keyboard
// (velcor/tests/road_hand.h), a screenshot of the whole screen at each step:
// first start (no conversion offered on a new program folder), a new study, general data out of
// range (the range message), a library trefoil, save, solve, report (F1 shows
// its page), print, spreadsheet report, closing a changed execution (the
// question), a shipped cable and a shipped duct bank opened from the
// navigator, a second study (the template question), a new execution, a third
// study in the shipped 3 x 3 duct bank with two shipped three-core cables and
// their specific data, Close All Executions over the three open executions
// (the program goes on), exit. Then, each in a session of its own with the
// same hand, the duct-bank steps of the road test
// (velcor/tests/road_ductbank_steps.h): the optimiser's first placement applied
// and solved within its limit; the optimiser on a study the engine refuses, its
// message naming the refused value and the engine's code; a new execution copied from a buried trefoil
// changed into a library duct bank and solved; a finite-element case solved
// and its workbook written (its picture kept as study-picture.png); two library
// banks placed through the layer window and saved through the repair of the one
// left without duct construction; the transient data pages of a directly
// buried trefoil. Every dialog and box must be on top of every other window
// and wholly on the screen; a click that lands on another window fails the
// run, and so does a box that does not show.
// Run by scripts/road-test-screens, which starts the X server and the window
// manager; the screenshots go to VELCOR_SCREENSHOTS.
#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "platform/ui/printing.h"
#include "platform/ui/string_table.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/cable_library_form.h"
#include "velcor/dialogs/general_data_form.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/dialogs/save_execution_dialog.h"
#include "velcor/dialogs/set_up_installation_dialog.h"
#include "velcor/dialogs/solution_option_dialog.h"
#include "velcor/execution/ui/error_report_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/libraries/cable_form.h"
#include "velcor/libraries/ductbank_form.h"
#include "velcor/loads/transient_data_form.h"
#include "velcor/loads/transient_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_boxes.h"
#include "velcor/tests/road_hand.h"
#include "velcor/tests/road_screen_steps.h"
#include "velcor/tests/road_ductbank_steps.h"
#include "velcor/tests/road_optimizer_steps.h"
#include "velcor/tests/road_layer_repair_steps.h"
#include "velcor/tests/road_copy_tagged_steps.h"
#include "velcor/tests/road_save_as_steps.h"
#include "velcor/tests/road_steps.h"
#include "velcor/tests/shared_folder_steps.h"

namespace velcor {
namespace {

using namespace velcor::road;
using dialogs::testing::WhenModalShows;
using platform::ui::IdNo;
using platform::ui::IdOk;
using platform::ui::StringTable;

// The next box: a screenshot named `name` once it is in full view, then the button of `result`.
void WhenBoxShowsShot(const QString& name, const QString& expected, int result, std::function<void()> next = {}) {
  WhenBoxShows(expected, result, std::move(next), 10000, [name] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ShotOf(*box, name);
    }
  });
}

execwindow::TExecutionForm* OpenedExecutionWindow() {
  execwindow::TExecutionForm* window = ActiveExecutionWindow();
  if (window) {
    EXPECT_TRUE(QTest::qWaitFor([window] { return !window->NotYetOpened; }, 5000));
  }
  return window;
}

// The new-study dialog filled in and accepted, with the solution options as they come.
void NewStudyDialog(const QString& id, const QString& title, const QString& execution) {
  WhenModalShows<dialogs::TNewStudyExecForm>([=](dialogs::TNewStudyExecForm& dialog) {
    EXPECT_TRUE(TypeInto(*dialog.IDStudyEdit, id));
    EXPECT_TRUE(TypeInto(*dialog.StudyTitleEdit, title));
    EXPECT_TRUE(TypeInto(*dialog.ExecTitleEdit, execution));
    ShotOf(dialog, QStringLiteral("new-study-%1").arg(id));
    WhenModalShows<dialogs::TSolutionOptionForm>([id](dialogs::TSolutionOptionForm& options) {
      ShotOf(options, QStringLiteral("solution-options-%1").arg(id));
      Click(*options.OkButton);
    });
    Click(*dialog.OkButton);
  }, kDialogPatienceMs);
}

// The navigator through the main window's Open Navigator button.
void ShowNavigator(navigator::TNavigatorForm& navigator) {
  Click(*core::VelcorForm->OpenExecutionSpeedButton);
  ASSERT_TRUE(QTest::qWaitFor([&navigator] { return navigator.isVisible(); }, 3000));
  ShotOf(navigator, QStringLiteral("navigator"));
}

// The library item whose text begins with `start`, opened by its page's Edit
// button; its window is shot with its help (`topic`), then closed.
template <class Window>
void OpenShippedItem(navigator::TNavigatorForm& navigator, int page, const QString& start, const QString& name,
                     const QString& topic) {
  QTreeWidget* tree = navigator.Libraries[page].tree;
  const QList<QTreeWidgetItem*> found = tree->findItems(start, Qt::MatchStartsWith);
  ASSERT_FALSE(found.isEmpty()) << start.toStdString();
  ClickItem(*tree, tree->indexFromItem(found.front()));
  Shot(QStringLiteral("navigator-") + name);
  bool shown = false;
  WhenModalShows<Window>([&shown, name, topic](Window& window) {
    shown = true;
    ShotOf(window, name);
    ShotOfHelp(window, QStringLiteral("help-") + name, topic);
    CloseWindow(window);
  }, kDialogPatienceMs);
  Click(*navigator.Libraries[page].editButton);
  EXPECT_TRUE(shown) << name.toStdString();
}

// The steady-state report under the execution window, in full view, F1 at
// once its own help page; closed, it gives the execution window its height
// and its speed bar back.
void ShowTheSteadyStateReport(execwindow::TExecutionForm& window) {
  QWidget& frame = *window.parentWidget();
  const QRect before = frame.geometry();
  Click(*window.SB_Kest);
  auto* report = velcor::testing::TopLevel<loads::TTransientForm>();
  ASSERT_TRUE(report && QTest::qWaitFor([report] { return report->isVisible(); }, 3000)) << "no report window";
  ShotOf(*report, QStringLiteral("steady-state-report"));
  EXPECT_EQ(frame.geometry().topLeft(), before.topLeft()) << "the execution window moved";
  EXPECT_EQ(frame.width(), before.width()) << "the execution window changed its width";
  ShotOfHelp(*report, QStringLiteral("help-report-window"), QStringLiteral("report_window.htm"));
  CloseWindow(*report);
  EXPECT_TRUE(QTest::qWaitFor([&window] { return window.ExcelReportButton->isVisible(); }, 3000))
      << "the speed bar stays off";
  EXPECT_EQ(frame.geometry(), before) << "the execution window did not get its place back";
  Shot(QStringLiteral("steady-state-report-closed"));
}

TEST(RoadScreens, TheMainRoadAsAPersonSeesIt) {
  UseTheRealPointer();
  velcor::testing::ProgramFolders folders;
  bool reachedTheEnd = false;
  const int status = velcor::testing::RunRoad([&] {
    Shot(QStringLiteral("first-start"));
    auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);

    // A new study.
    NewStudyDialog(QStringLiteral("ROAD1"), QStringLiteral("Road study"), QStringLiteral("Trefoil 240 Al"));
    Click(*navigator->NewStudyButton);
    execwindow::TExecutionForm* window = OpenedExecutionWindow();
    ASSERT_NE(window, nullptr);
    Shot(QStringLiteral("execution-window"));

    // General data out of range: the range message, then a value in range.
    WhenModalShows<dialogs::TGendataForm>([](dialogs::TGendataForm& dialog) {
      EXPECT_TRUE(TypeInto(*dialog.AmbientEdit, QStringLiteral("999")));
      ShotOf(dialog, QStringLiteral("general-data-999"));
      WhenBoxShowsShot(QStringLiteral("range-message"), QStringLiteral("out of range"), IdOk);
      Click(*dialog.OkButton);
      ASSERT_TRUE(dialog.isVisible()) << "a value out of range closed the dialog";
      EXPECT_TRUE(TypeInto(*dialog.AmbientEdit, QStringLiteral("20")));
      EXPECT_TRUE(TypeInto(*dialog.NativeSoilEdit, QStringLiteral("1.0")));
      WhenModalShows<dialogs::TSetUpInstallationForm>([](dialogs::TSetUpInstallationForm& setUp) {
        EXPECT_TRUE(TypeInto(*setUp.TrefoilEdit, QStringLiteral("1")));
        ShotOf(setUp, QStringLiteral("installation-setup"));
        Click(*setUp.OkButton);
      });
      Click(*dialog.OkButton);
    }, kDialogPatienceMs);
    Click(*window->DirectlyBuriedSpeedButton);

    // The library trefoil through the installation data window (F5).
    PressKey(*window, QKeySequence(Qt::Key_F5));
    auto* data = velcor::testing::TopLevel<dialogs::TInstallationDataForm>();
    ASSERT_TRUE(data && QTest::qWaitFor([data] { return data->isVisible(); }, 3000));
    ASSERT_EQ(data->ListBox->count(), 1);
    ClickListRow(*data->ListBox, 0);
    WhenModalShows<dialogs::TCableLibraryForm>([](dialogs::TCableLibraryForm& placement) {
      ClickListItem(*placement.CableListBox, QStringLiteral("(MV240AL)"));
      EXPECT_TRUE(TypeInto(*placement.XEdit, QStringLiteral("0")));
      EXPECT_TRUE(TypeInto(*placement.YEdit, QStringLiteral("1.0")));
      ShotOf(placement, QStringLiteral("cable-library"));
      Click(*placement.OkButton);
    }, kDialogPatienceMs);
    Click(*data->EditButton);
    ShotOf(*data, QStringLiteral("installation-data"));

    // Save: the specific data first, then "Save as is".
    WhenBoxShowsShot(QStringLiteral("specific-data-first"), StringTable::Text(1109), IdOk);
    WhenModalShows<dialogs::TSpecDataForm>([](dialogs::TSpecDataForm& specific) {
      Pick(*specific.SheathBondingCB, QStringLiteral("1-CON, sheaths bonded ends, triangular configuration"));
      ShotOf(specific, QStringLiteral("specific-data"));
      Click(*specific.OkButton);
    }, kDialogPatienceMs);
    SaveAsIs();
    ClickSave();
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Modified; }, 5000)) << "saved";

    // Solve with the real engine, then the report.
    WhenModalShows<execution::TErrorReportForm>(
        [](execution::TErrorReportForm& report) {
          ShotOf(report, QStringLiteral("solve-log"));
          Click(*report.MemoCloseButton);
        },
        60000);
    Click(*window->ResultSpeedButton);
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->ShowResults; }, 60000));
    Shot(QStringLiteral("results"));
    ShotOfHelp(*window, QStringLiteral("help-execution-window"), QStringLiteral("execution_window.htm"));
    ShowTheSteadyStateReport(*window);
    // Print Installation to a PDF in the screenshot folder (the print dialog answered as OK).
    platform::ui::SetPrintDialogAnswerer([](platform::ui::PrintDialogKind, QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(qEnvironmentVariable("VELCOR_SCREENSHOTS", QDir::tempPath()) +
                                QStringLiteral("/installation-print.pdf"));
      return true;
    });
    ChooseMenuItem(*window->FilePrint);
    platform::ui::SetPrintDialogAnswerer({});
    // The spreadsheet report: the box says which folder the workbook goes to.
    WhenBoxShowsShot(QStringLiteral("excel-report"), QStringLiteral("Velcor Reports/"), IdOk);
    Click(*window->ExcelReportButton);

    // A changed execution closed through its own File menu: the question, answered No.
    WhenModalShows<dialogs::TGendataForm>([](dialogs::TGendataForm& dialog) {
      EXPECT_TRUE(TypeInto(*dialog.AmbientEdit, QStringLiteral("25")));
      Click(*dialog.OkButton);
    }, kDialogPatienceMs);
    Click(*window->DirectlyBuriedSpeedButton);
    ASSERT_TRUE(window->Modified);
    WhenBoxShowsShot(QStringLiteral("close-changed-execution"), QStringLiteral("Saving changes"), IdNo);
    ChooseMenuItem(*window->FileCloseExec);
    ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->MDIClient->subWindowList().isEmpty(); }, 5000));

    // The navigator's libraries: a shipped cable and a shipped duct bank, each in its window with its help.
    ShowNavigator(*navigator);
    QTabBar& tabs = *navigator->PageControl1->tabBar();
    ClickTab(tabs, QStringLiteral("Cable"));
    Shot(QStringLiteral("navigator-cables"));
    ShotOfHelp(*navigator, QStringLiteral("help-navigator"), QStringLiteral("navigator.htm"));
    OpenShippedItem<libraries::TCableForm>(*navigator, navigator::kCablePage, QStringLiteral("(MV20CU240)"),
                                           QStringLiteral("cable-design-window"), QStringLiteral("cable_design_window.htm"));
    ClickTab(tabs, QStringLiteral("Ductbank"));
    OpenShippedItem<libraries::TDuctbankForm>(*navigator, navigator::kDuctbankPage, QStringLiteral("(3) 3x3"),
                                              QStringLiteral("ductbank-window"), QStringLiteral("ductbank_window.htm"));

    // A second new study: the template question, answered No.
    ClickTab(tabs, QStringLiteral("Study"));
    ASSERT_TRUE(QTest::qWaitFor([navigator] { return navigator->StudyTreeView->topLevelItemCount() > 0; }, 3000));
    ClickItem(*navigator->StudyTreeView, navigator->StudyTreeView->model()->index(0, 0));
    WhenBoxShowsShot(QStringLiteral("template-question"), StringTable::Text(1356), IdNo);
    NewStudyDialog(QStringLiteral("ROAD2"), QStringLiteral("Second study"), QStringLiteral("First execution"));
    Click(*navigator->NewStudyButton);
    ASSERT_NE(OpenedExecutionWindow(), nullptr);
    Shot(QStringLiteral("second-study"));

    // A new execution of the first study.
    ShowNavigator(*navigator);
    QTreeWidgetItem* first = navigator->StudyTreeView->topLevelItem(0);
    ASSERT_GT(first->childCount(), 0);
    ExpandItem(*navigator->StudyTreeView, navigator->StudyTreeView->indexFromItem(first));
    ClickItem(*navigator->StudyTreeView, navigator->StudyTreeView->indexFromItem(first->child(0)));
    WhenModalShows<dialogs::TNewStudyExecForm>([](dialogs::TNewStudyExecForm& dialog) {
      EXPECT_TRUE(TypeInto(*dialog.ExecTitleEdit, QStringLiteral("Trefoil 240 Al, second")));
      ShotOf(dialog, QStringLiteral("new-execution"));
      Click(*dialog.OkButton);
    }, kDialogPatienceMs);
    Click(*navigator->NewStudyButton);
    ASSERT_NE(OpenedExecutionWindow(), nullptr);
    Shot(QStringLiteral("new-execution-window"));

    // A third study, in the shipped 3 x 3 duct bank: a standard bank from the library.
    ShowNavigator(*navigator);
    ClickItem(*navigator->StudyTreeView, navigator->StudyTreeView->model()->index(0, 0));
    WhenBoxShowsShot(QStringLiteral("template-question-3"), StringTable::Text(1356), IdNo);
    NewStudyDialog(QStringLiteral("ROAD3"), QStringLiteral("Duct bank study"), QStringLiteral("Two circuits in a 3x3 bank"));
    Click(*navigator->NewStudyButton);
    execwindow::TExecutionForm* banked = OpenedExecutionWindow();
    ASSERT_NE(banked, nullptr);
    WhenBoxShowsShot(QStringLiteral("ductbank-kind"), StringTable::Text(1033), IdNo);
    // Both circuits given the shipped three-core cable, each in its duct.
    PlaceTwoCircuitsInTheShippedBank(*banked, ShotOfStep);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Shot(QStringLiteral("ductbank-installation"));
    // Their specific data: a one-conductor bonding is locked, the armour bonding completes them.
    WhenModalShows<dialogs::TSpecDataForm>([](dialogs::TSpecDataForm& specific) {
      ShotOf(specific, QStringLiteral("ductbank-specific-data"));
      WhenBoxShowsShot(QStringLiteral("ductbank-bonding-locked"), StringTable::Text(1046), IdOk);
      Pick(*specific.SheathBondingCB, QStringLiteral("1-CON, sheaths bonded ends, flat configuration"));
      Pick(*specific.SheathBondingCB, QStringLiteral("3-CON, steel tape armour"));
      Shot(QStringLiteral("ductbank-specific-data-complete"));
      EXPECT_TRUE(specific.OkButton->isEnabled());
      Click(*specific.OkButton);
    }, kDialogPatienceMs);
    Click(*banked->SpecificSpeedButton);

    // Close All Executions from the execution window's own File menu: every
    // changed one asks, answered No; the program goes on with the navigator.
    const auto answerNo = std::make_shared<std::function<void()>>();
    *answerNo = [answerNo] {
      WhenModalShows<QMessageBox>(*core::VelcorForm, [answerNo](QMessageBox& box) {
        ShotOf(box, QStringLiteral("close-all-question"));
        if (QAbstractButton* no = dialogs::testing::MessageButton(box, IdNo)) Click(*no);
        (*answerNo)();
      });
    };
    (*answerNo)();
    ChooseMenuItem(*banked->FileCloseAll);
    ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->MDIClient->subWindowList().isEmpty(); }, 5000))
        << "executions stay open";
    ASSERT_TRUE(QTest::qWaitFor([navigator] { return navigator->isVisible(); }, 3000));
    ShotOf(*navigator, QStringLiteral("all-executions-closed"));

    // Exit through the main window's File menu.
    ChooseMenuItem(*core::VelcorForm->Exit1);
    reachedTheEnd = true;
  }, velcor::testing::RoadBackend::Access, Shot);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

// The duct-bank steps at the end of the road, each in a session of its own,
// with the same real pointer and keyboard and a screenshot at each step.

// The spreadsheet report of a solved window: the box names the folder, where the
// workbook (a ZIP package) and the drawing alone (not the whole window) appear.
void TheWorkbookWritten(execwindow::TExecutionForm& window) {
  QString folder;
  WhenModalShows<QMessageBox>([&folder](QMessageBox& box) {
    folder = box.text().section(QStringLiteral(" into "), 1).trimmed();
    ShotOf(box, QStringLiteral("workbook-box"));
    if (QAbstractButton* ok = dialogs::testing::MessageButton(box, IdOk)) Click(*ok);
    else box.reject();
  }, kDialogPatienceMs);
  Click(*window.ExcelReportButton);
  ASSERT_FALSE(folder.isEmpty());
  const QString workbook = QDir(folder).filePath(QStringLiteral("StudyReport.xlsx"));
  ASSERT_TRUE(QTest::qWaitFor([&workbook] { return QFileInfo(workbook).size() > 0; }, 30000)) << workbook.toStdString();
  QFile file(workbook);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(2), QByteArray("PK"));
  const QImage drawing(QDir(folder).filePath(QStringLiteral("Study.jpg")));
  EXPECT_FALSE(drawing.isNull());
  EXPECT_LT(drawing.height(), window.height()) << "the drawing alone, without the window's toolbar";
  // The picture itself, beside the screenshots, to be looked at.
  drawing.save(qEnvironmentVariable("VELCOR_SCREENSHOTS", QDir::tempPath()) + QStringLiteral("/study-picture.png"));
  Shot(QStringLiteral("workbook-written"));
}

// A road in a session of its own with the real pointer; every execution is
// closed at the end.
void InASessionOfItsOwn(const std::function<void()>& steps) {
  UseTheRealPointer();
  velcor::testing::ProgramFolders folders;
  bool reachedTheEnd = false;
  const int status = velcor::testing::RunRoad([&] {
    steps();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    road::CloseEveryExecution();
    reachedTheEnd = true;
  }, velcor::testing::RoadBackend::Access, Shot);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

TEST(RoadScreens, TheOptimizersFirstPlacementStaysWithinItsLimit) {
  InASessionOfItsOwn([] {
    execwindow::TExecutionForm* banked = nullptr;
    road::NewStudyInTheShippedBankSaved(banked, ShotOfStep);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    road::OptimizersFirstPlacementAppliedAndSolved(*banked, ShotOfStep);
  });
}

// The 3 x 3 bank's placements, then the bank changed into the 4 x 4: the
// optimiser says so and offers none of them.
TEST(RoadScreens, TheOptimizersPlacementsGoWithTheBankTheyWereRatedOn) {
  InASessionOfItsOwn([] {
    execwindow::TExecutionForm* banked = nullptr;
    road::NewStudyInTheShippedBankSaved(banked, ShotOfStep);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    road::OptimizerPlacementsOfAnEarlierBankAreCleared(*banked, ShotOfStep);
  });
}

TEST(RoadScreens, TheOptimizerSaysWhyTheEngineRefusedTheStudy) {
  InASessionOfItsOwn([] {
    execwindow::TExecutionForm* banked = nullptr;
    road::NewStudyInTheShippedBankSaved(banked, ShotOfStep);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    road::OptimizerSaysWhyTheEngineRefusedTheStudy(*banked, ShotOfStep);
  });
}

TEST(RoadScreens, ACopiedBuriedTrefoilChangedIntoADuctBankAndSolved) {
  InASessionOfItsOwn([] {
    execwindow::TExecutionForm* copied = nullptr;
    road::ACopiedBuriedTrefoilChangedIntoADuctBankAndSolved(copied, ShotOfStep);
  });
}

TEST(RoadScreens, AFiniteElementCaseSolvedAndItsWorkbookWritten) {
  InASessionOfItsOwn([] {
    execwindow::TExecutionForm* window = nullptr;
    road::AMultipleDuctbankInstallationSolved(window, ShotOfStep);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    TheWorkbookWritten(*window);
  });
}

TEST(RoadScreens, CopyTaggedSaysWhenNothingIsTaggedAndCopiesAClickedStudy) {
  const QString targets = QDir::tempPath() + QStringLiteral("/velcor-road-copy-tagged/");
  QDir(targets).removeRecursively();
  InASessionOfItsOwn([&targets] { road::CopyTaggedFromTheUtilitiesPage(targets, ShotOfStep); });
  QDir(targets).removeRecursively();
}

TEST(RoadScreens, TwoLibraryBanksWithACircuitEachRefuseTheLockedBondingAndSolve) {
  InASessionOfItsOwn([] {
    execwindow::TExecutionForm* window = nullptr;
    road::TwoDuctbanksSolvedThroughTheFiniteElementModel(window, ShotOfStep);
  });
}

TEST(RoadScreens, AnExecutionSavedAsShowsClosedAfterCloseAll) {
  InASessionOfItsOwn([] {
    road::SavedAsThenClosedAll([](execwindow::TExecutionForm&, QAction* item) { ChooseMenuItem(*item); }, ShotOfStep);
  });
}

TEST(RoadScreens, TwoLibraryBanksSavedThroughTheRepairOfTheOneWithoutDucts) {
  InASessionOfItsOwn([] { road::TwoBanksSavedThroughTheRepair(ShotOfStep); });
}

// The transient data window of a saved trefoil: the option page, then the pages
// of options 1 and 6, each saying what it computes.
TEST(RoadScreens, TheTransientOptionPagesSayWhatTheyCompute) {
  InASessionOfItsOwn([] {
    execwindow::TExecutionForm* window = nullptr;
    ASavedTrefoil(window);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ChooseMenuItem(*window->TransientAnalysis);
    ASSERT_TRUE(window->EditTransientdata->isEnabled());
    bool shown = false;
    WhenModalShows<loads::TTransientDataForm>([&shown](loads::TTransientDataForm& dialog) {
      ShotOf(dialog, QStringLiteral("transient-options"));
      for (const int option : {1, 6}) {
        Click(*dialog.TransientOptionRG->findChildren<QRadioButton*>().at(option - 1));
        Click(*dialog.OkButton);
        ShotOf(dialog, QStringLiteral("transient-option-%1").arg(option));
        Click(*dialog.TransientOptionsButton);
      }
      shown = true;
      Click(*dialog.CancelButton);
    }, kDialogPatienceMs);
    ChooseMenuItem(*window->EditTransientdata);
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return shown; }, kDialogPatienceMs));
    if (window->Modified) WhenBoxShows(QString(), IdNo);  // the changed execution is not kept
  });
}

// A copy made with Save Execution As, retitled and closed: its close question
// names the new execution's number.
TEST(RoadScreens, ASavedAsExecutionsCloseQuestionNamesItsNewNumber) {
  InASessionOfItsOwn([] {
    road::SavedAsSeen seen;
    road::SaveAsRetitleCloseAndMakeANewExecution(seen, ShotOfStep);
    EXPECT_EQ(seen.closeQuestion.text.toStdString(), "Saving changes for execution no. 2 - Renamed.");
  });
}

// The 3 x 3 bank of a saved study changed into the 4 x 4: the installation data
// list shows the cables where the drawing shows them.
TEST(RoadScreens, AChangedBankIsListedAtItsNewPlaces) {
  InASessionOfItsOwn([] {
    QStringList before, drawn, listed;
    road::BankChangedThroughTheInstallationWindow(before, drawn, listed, ShotOfStep);
    EXPECT_EQ(listed.join(" | ").toStdString(), drawn.join(" | ").toStdString());
  });
}

// Option 6 with a resolution of 0: the refusal names the field.
TEST(RoadScreens, TheOptionSixRangeRefusalNamesItsField) {
  InASessionOfItsOwn([] {
    execwindow::TExecutionForm* window = nullptr;
    ASavedTrefoil(window);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ChooseMenuItem(*window->TransientAnalysis);
    bool refused = false;
    WhenModalShows<loads::TTransientDataForm>([&refused](loads::TTransientDataForm& dialog) {
      Click(*dialog.TransientOptionRG->findChildren<QRadioButton*>().at(5));
      Click(*dialog.OkButton);
      EXPECT_TRUE(TypeInto(*dialog.TempTimeRangt2Edit, QStringLiteral("24")));
      EXPECT_TRUE(TypeInto(*dialog.TempTimeRest1Edit, QStringLiteral("0")));
      WhenBoxShowsShot(QStringLiteral("option-6-resolution-refused"),
                       QStringLiteral("Resolution (Hrs): 0.0000 is out of range"), IdOk, [&refused] { refused = true; });
      Click(*dialog.OkButton);
      EXPECT_TRUE(QTest::qWaitFor([&refused] { return refused; }, kDialogPatienceMs));
      Click(*dialog.CancelButton);
    }, kDialogPatienceMs);
    ChooseMenuItem(*window->EditTransientdata);
    EXPECT_TRUE(QTest::qWaitFor([&refused] { return refused; }, kDialogPatienceMs));
    if (window->Modified) WhenBoxShows(QString(), IdNo);  // the changed execution is not kept
  });
}

// ANN's window of an execution BOB holds in a shared folder (view mode): her
// first change, a trefoil set up, is told not to be saved; a load applied
// through the chooser shows; Save and Save All stay off and closing asks nothing.
TEST(RoadScreens, ChangesInAViewedExecutionAreToldUnsaved) {
  UseTheRealPointer();
  velcor::testing::ProgramFolders folders;
  std::unique_ptr<core::testing::ForkedProcess> bob;
  int offers = 0;
  dialogs::testing::SeenMessageBox refusal;
  shared_folder::StartWithBobAtWork(folders, bob, offers, refusal);
  const auto watchdog = velcor::testing::StartWatchdog(150);
  shared_folder::ViewedChangesSeen seen;
  WiredProgramHooks hooks;
  hooks.Started = [&seen] {
    shared_folder::ChangeAnExecutionViewedWhileLocked(seen, ShotOfStep);
    if (core::VelcorForm) core::VelcorForm->close();
  };
  EXPECT_EQ(RunWiredProgram(hooks), 0);
  EXPECT_TRUE(seen.viewed);
  EXPECT_TRUE(seen.notice.contains(QStringLiteral("is open in view mode"))) << seen.notice.toStdString();
  EXPECT_EQ(seen.appliedLoad.toStdString(), "3");
  EXPECT_FALSE(seen.saveOffered);
  EXPECT_FALSE(seen.saveAllOffered);
  EXPECT_TRUE(seen.closed);
  EXPECT_TRUE(seen.boxesAtClose.isEmpty()) << seen.boxesAtClose.join(" | ").toStdString();
}

}  // namespace
}  // namespace velcor
