// The engineer's main road in the running program on a real X display, a
// screenshot of the whole screen at each step: first start with the conversion's
// results, a new study, a second one (the template question), a new execution,
// general data out of range (the range message), three library cables in
// trefoil, solve, report, spreadsheet report, save, closing a changed
// execution (the question), a shipped cable and a shipped duct bank opened
// from the navigator, a third study in the shipped 3 x 3 duct bank with two
// shipped three-core cables and their specific data, the help of each window on the way (F1), exit. Every box is the program's own QMessageBox, answered through its
// button; a box that does not show fails the run.
// Run by scripts/road-test-screens, which starts the X server and the window
// manager; the screenshots go to VELCOR_SCREENSHOTS.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "platform/ui/printing.h"
#include "platform/ui/string_table.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/cable_library_form.h"
#include "velcor/dialogs/design_installation_data_form.h"
#include "velcor/dialogs/ductbank_lib_selector_form.h"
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
#include "velcor/loads/transient_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_ductbank_steps.h"
#include "velcor/tests/road_steps.h"

namespace velcor {
namespace {

using road::ActiveExecutionWindow;
using road::Pick;
using road::PickContaining;
using road::PlaceTwoCircuitsInTheShippedBank;

using dialogs::testing::MessageButton;
using dialogs::testing::WhenModalShows;
using platform::ui::IdNo;
using platform::ui::IdOk;

int gStep = 0;

// The whole screen as the person sees it, once the windows have painted.
void Shot(const QString& name) {
  QTest::qWait(400);
  const QString folder = qEnvironmentVariable("VELCOR_SCREENSHOTS", QDir::tempPath());
  const QString file = QStringLiteral("%1/%2-%3.png").arg(folder).arg(++gStep, 2, 10, QChar('0')).arg(name);
  EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(file)) << file.toStdString();
}

// The next box: its text must contain `expected`; a screenshot, then the button of `result`.
void WhenBoxShows(const QString& name, const QString& expected, int result, std::function<void()> next = {},
                  int patienceMs = 10000) {
  WhenModalShows<QMessageBox>(
      [=](QMessageBox& box) {
        EXPECT_TRUE(box.text().contains(expected)) << name.toStdString() << ": " << box.text().toStdString();
        Shot(name);
        QAbstractButton* button = MessageButton(box, result);
        if (!button) {
          ADD_FAILURE() << name.toStdString() << ": no button " << result;
          box.reject();
          return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        if (next) next();
      },
      patienceMs);
}

execwindow::TExecutionForm* OpenedExecutionWindow() {
  execwindow::TExecutionForm* window = ActiveExecutionWindow();
  if (window) EXPECT_TRUE(QTest::qWaitFor([window] { return !window->NotYetOpened; }, 5000));
  return window;
}

void Type(QLineEdit* edit, const char* text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// The new-study dialog filled in and accepted, with the solution options as they come.
void NewStudyDialog(const char* id, const char* title, const char* execution) {
  WhenModalShows<dialogs::TNewStudyExecForm>([=](dialogs::TNewStudyExecForm& dialog) {
    QTest::keyClicks(dialog.IDStudyEdit, id);
    QTest::keyClicks(dialog.StudyTitleEdit, title);
    QTest::keyClicks(dialog.ExecTitleEdit, execution);
    Shot(QStringLiteral("new-study-%1").arg(id));
    WhenModalShows<dialogs::TSolutionOptionForm>(
        [](dialogs::TSolutionOptionForm& options) { QTest::mouseClick(options.OkButton, Qt::LeftButton); });
    QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
  });
}

void ShowNavigator() {
  core::VelcorForm->ShowNavigator();
  Shot(QStringLiteral("navigator"));
}

// F1 in the window, a screenshot of its help page, the help closed again.
void ShotOfHelp(QWidget& window, const QString& name) {
  velcor::testing::PressF1In(window);
  platform::ui::HelpWindow* help = velcor::testing::ShownHelpWindow();
  EXPECT_NE(help, nullptr) << name.toStdString();
  Shot(name);
  if (help) help->close();
}

// The library item whose text begins with `start`, opened by its page's Edit
// button; its window is shot with its help, then closed.
template <class Window>
void OpenShippedItem(navigator::TNavigatorForm& navigator, int page, const QString& start, const QString& name) {
  QTreeWidget* tree = navigator.Libraries[page].tree;
  const QList<QTreeWidgetItem*> found = tree->findItems(start, Qt::MatchStartsWith);
  ASSERT_FALSE(found.isEmpty()) << start.toStdString();
  tree->setCurrentItem(found.front());
  Shot(QStringLiteral("navigator-") + name);
  bool shown = false;
  WhenModalShows<Window>([&shown, name](Window& window) {
    shown = true;
    Shot(name);
    ShotOfHelp(window, QStringLiteral("help-") + name);
    window.close();
  });
  QTest::mouseClick(navigator.Libraries[page].editButton, Qt::LeftButton);
  EXPECT_TRUE(shown) << name.toStdString();
}

TEST(RoadScreens, TheMainRoadAsAPersonSeesIt) {
  velcor::testing::ProgramFolders folders;
  bool reachedTheEnd = false;
  const int status = velcor::testing::RunRoad([&] {
    Shot(QStringLiteral("first-start"));
    auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);

    // A new study.
    NewStudyDialog("ROAD1", "Road study", "Trefoil 240 Al");
    QTest::mouseClick(navigator->NewStudyButton, Qt::LeftButton);
    execwindow::TExecutionForm* window = OpenedExecutionWindow();
    ASSERT_NE(window, nullptr);
    Shot(QStringLiteral("execution-window"));

    // General data out of range: the range message, then a value in range.
    WhenModalShows<dialogs::TGendataForm>([](dialogs::TGendataForm& dialog) {
      Type(dialog.AmbientEdit, "999");
      Shot(QStringLiteral("general-data-999"));
      // The value in range once the refused OK has returned.
      WhenBoxShows(QStringLiteral("range-message"), QStringLiteral("out of range"), IdOk, [&dialog] {
        QTimer::singleShot(200, &dialog, [&dialog] {
          Type(dialog.AmbientEdit, "20");
          Type(dialog.NativeSoilEdit, "1.0");
          WhenModalShows<dialogs::TSetUpInstallationForm>([](dialogs::TSetUpInstallationForm& setUp) {
            Type(setUp.TrefoilEdit, "1");
            Shot(QStringLiteral("installation-setup"));
            QTest::mouseClick(setUp.OkButton, Qt::LeftButton);
          });
          QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        });
      });
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(window->DirectlyBuriedSpeedButton, Qt::LeftButton);

    // Three library cables in trefoil.
    window->EditInstallationdata->trigger();
    auto* data = velcor::testing::TopLevel<dialogs::TInstallationDataForm>();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->ListBox->count(), 1);
    data->ListBox->setCurrentRow(0);
    WhenModalShows<dialogs::TCableLibraryForm>([](dialogs::TCableLibraryForm& placement) {
      const auto found = placement.CableListBox->findItems(QStringLiteral("(MV240AL)"), Qt::MatchStartsWith);
      ASSERT_EQ(found.size(), 1);
      placement.CableListBox->setCurrentItem(found.front());
      Type(placement.XEdit, "0");
      Type(placement.YEdit, "1.0");
      Shot(QStringLiteral("cable-library"));
      QTest::mouseClick(placement.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(data->EditButton, Qt::LeftButton);
    Shot(QStringLiteral("installation-data"));

    // Save: the specific data first, then "Save as is".
    const auto saveAsIs = [] {
      WhenModalShows<dialogs::TSaveExecForm>(
          [](dialogs::TSaveExecForm& choice) { QTest::mouseClick(choice.OkButton, Qt::LeftButton); });
    };
    const auto clickSave = [] {
      ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->SaveExecutionSpeedButton->isEnabled(); }, 5000));
      QTest::mouseClick(core::VelcorForm->SaveExecutionSpeedButton, Qt::LeftButton);
    };
    WhenBoxShows(QStringLiteral("specific-data-first"), platform::ui::StringTable::Text(1109), IdOk);
    WhenModalShows<dialogs::TSpecDataForm>([](dialogs::TSpecDataForm& specific) {
      Pick(*specific.SheathBondingCB, QStringLiteral("1-CON, sheaths bonded ends, triangular configuration"));
      Shot(QStringLiteral("specific-data"));
      QTest::mouseClick(specific.OkButton, Qt::LeftButton);
    });
    saveAsIs();
    clickSave();
    saveAsIs();
    clickSave();
    ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Modified; }, 5000)) << "saved";

    // Solve with the real engine, then the report.
    WhenModalShows<execution::TErrorReportForm>(
        [](execution::TErrorReportForm& report) {
          Shot(QStringLiteral("solve-log"));
          QTest::mouseClick(report.MemoCloseButton, Qt::LeftButton);
        },
        60000);
    QTest::mouseClick(window->ResultSpeedButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->ShowResults; }, 60000));
    Shot(QStringLiteral("results"));
    ShotOfHelp(*window, QStringLiteral("help-execution-window"));
    window->ViewSteadyStateReport->trigger();
    Shot(QStringLiteral("steady-state-report"));
    if (auto* report = velcor::testing::TopLevel<loads::TTransientForm>(); report && report->isVisible())
      ShotOfHelp(*report, QStringLiteral("help-report-window"));
    else
      ADD_FAILURE() << "no report window";
    // Print Installation to a PDF in the screenshot folder (the print dialog answered as OK).
    platform::ui::SetPrintDialogAnswerer([](platform::ui::PrintDialogKind, QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(qEnvironmentVariable("VELCOR_SCREENSHOTS", QDir::tempPath()) +
                                QStringLiteral("/installation-print.pdf"));
      return true;
    });
    window->FilePrintClick();
    platform::ui::SetPrintDialogAnswerer({});
    // The spreadsheet report: the box says which folder the workbook goes to.
    WhenBoxShows(QStringLiteral("excel-report"), QStringLiteral("Velcor Reports/"), IdOk);
    QTest::mouseClick(window->ExcelReportButton, Qt::LeftButton);

    // A changed execution closed: the question, answered No.
    WhenModalShows<dialogs::TGendataForm>([](dialogs::TGendataForm& dialog) {
      Type(dialog.AmbientEdit, "25");
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(window->DirectlyBuriedSpeedButton, Qt::LeftButton);
    ASSERT_TRUE(window->Modified);
    WhenBoxShows(QStringLiteral("close-changed-execution"), QStringLiteral("Saving changes"), IdNo);
    core::VelcorForm->MDIClient->activeSubWindow()->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->MDIClient->subWindowList().isEmpty(); }, 5000));

    // A second new study: the template question, answered No.
    ShowNavigator();
    // The cable library with its preview, through its tab.
    QTabBar* tabs = navigator->PageControl1->tabBar();
    const auto tab = [tabs](const char* text) {
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String(text)) return tabs->tabRect(i).center();
      return QPoint();
    };
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tab("Cable"));
    Shot(QStringLiteral("navigator-cables"));
    ShotOfHelp(*navigator, QStringLiteral("help-navigator"));
    // A shipped cable and a shipped duct bank, each in its window with its help.
    OpenShippedItem<libraries::TCableForm>(*navigator, navigator::kCablePage, QStringLiteral("(MV20CU240)"),
                                           QStringLiteral("cable-design-window"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tab("Ductbank"));
    OpenShippedItem<libraries::TDuctbankForm>(*navigator, navigator::kDuctbankPage, QStringLiteral("(3) 3x3"),
                                              QStringLiteral("ductbank-window"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tab("Study"));
    ASSERT_TRUE(QTest::qWaitFor([navigator] { return navigator->StudyTreeView->topLevelItemCount() > 0; }, 3000));
    navigator->StudyTreeView->setCurrentItem(navigator->StudyTreeView->topLevelItem(0));
    WhenBoxShows(QStringLiteral("template-question"), platform::ui::StringTable::Text(1356), IdNo);
    NewStudyDialog("ROAD2", "Second study", "First execution");
    QTest::mouseClick(navigator->NewStudyButton, Qt::LeftButton);
    ASSERT_NE(OpenedExecutionWindow(), nullptr);
    Shot(QStringLiteral("second-study"));

    // A new execution of the first study.
    ShowNavigator();
    QTreeWidgetItem* first = navigator->StudyTreeView->topLevelItem(0);
    ASSERT_GT(first->childCount(), 0);
    navigator->StudyTreeView->setCurrentItem(first->child(0));
    WhenModalShows<dialogs::TNewStudyExecForm>([](dialogs::TNewStudyExecForm& dialog) {
      Type(dialog.ExecTitleEdit, "Trefoil 240 Al, second");
      Shot(QStringLiteral("new-execution"));
      QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(navigator->NewStudyButton, Qt::LeftButton);
    ASSERT_NE(OpenedExecutionWindow(), nullptr);
    Shot(QStringLiteral("new-execution-window"));

    // A third study, in the shipped 3 x 3 duct bank: a standard bank from the library.
    ShowNavigator();
    navigator->StudyTreeView->setCurrentItem(navigator->StudyTreeView->topLevelItem(0));
    WhenBoxShows(QStringLiteral("template-question-3"), platform::ui::StringTable::Text(1356), IdNo);
    NewStudyDialog("ROAD3", "Duct bank study", "Two circuits in a 3x3 bank");
    QTest::mouseClick(navigator->NewStudyButton, Qt::LeftButton);
    execwindow::TExecutionForm* banked = OpenedExecutionWindow();
    ASSERT_NE(banked, nullptr);
    WhenBoxShows(QStringLiteral("ductbank-kind"), platform::ui::StringTable::Text(1033), IdNo);
    // Both circuits given the shipped three-core cable, each in its duct.
    PlaceTwoCircuitsInTheShippedBank(*banked, Shot);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Shot(QStringLiteral("ductbank-installation"));
    // Their specific data: a one-conductor bonding is locked, the armour bonding completes them.
    WhenModalShows<dialogs::TSpecDataForm>([](dialogs::TSpecDataForm& specific) {
      Shot(QStringLiteral("ductbank-specific-data"));
      WhenBoxShows(QStringLiteral("ductbank-bonding-locked"), platform::ui::StringTable::Text(1046), IdOk);
      Pick(*specific.SheathBondingCB, QStringLiteral("1-CON, sheaths bonded ends, flat configuration"));
      Pick(*specific.SheathBondingCB, QStringLiteral("3-CON, steel tape armour"));
      Shot(QStringLiteral("ductbank-specific-data-complete"));
      EXPECT_TRUE(specific.OkButton->isEnabled());
      QTest::mouseClick(specific.OkButton, Qt::LeftButton);
    });
    QTest::mouseClick(banked->SpecificSpeedButton, Qt::LeftButton);

    // Exit: whatever the program asks about the open executions is shown and answered No.
    auto* exitAnswers = new QTimer;
    QObject::connect(exitAnswers, &QTimer::timeout, [exitAnswers] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      exitAnswers->stop();
      Shot(QStringLiteral("exit-question"));
      exitAnswers->start(50);
      if (QAbstractButton* no = MessageButton(*box, IdNo)) QTest::mouseClick(no, Qt::LeftButton);
      else box->reject();
    });
    exitAnswers->start(50);
    core::VelcorForm->close();
    exitAnswers->deleteLater();
    reachedTheEnd = true;
  }, velcor::testing::RoadBackend::Access, Shot);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

// The duct-bank steps at the end of the road, each in a session of its own.

// The spreadsheet report of a solved window: the box names the folder, where the
// workbook (a ZIP package) and the drawing alone (not the whole window) appear.
void TheWorkbookWritten(execwindow::TExecutionForm& window) {
  QString folder;
  WhenModalShows<QMessageBox>([&folder](QMessageBox& box) {
    folder = box.text().section(QStringLiteral(" into "), 1).trimmed();
    Shot(QStringLiteral("workbook-box"));
    if (QAbstractButton* ok = MessageButton(box, IdOk)) QTest::mouseClick(ok, Qt::LeftButton);
    else box.reject();
  });
  QTest::mouseClick(window.ExcelReportButton, Qt::LeftButton);
  ASSERT_FALSE(folder.isEmpty());
  const QString workbook = QDir(folder).filePath(QStringLiteral("StudyReport.xlsx"));
  ASSERT_TRUE(QTest::qWaitFor([&workbook] { return QFileInfo(workbook).size() > 0; }, 30000)) << workbook.toStdString();
  QFile file(workbook);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(2), QByteArray("PK"));
  const QImage drawing(QDir(folder).filePath(QStringLiteral("Study.jpg")));
  EXPECT_FALSE(drawing.isNull());
  EXPECT_LT(drawing.height(), window.height()) << "the drawing alone, without the window's toolbar";
  Shot(QStringLiteral("workbook-written"));
}

TEST(RoadScreens, TheOptimizersFirstPlacementStaysWithinItsLimit) {
  velcor::testing::ProgramFolders folders;
  bool reachedTheEnd = false;
  const int status = velcor::testing::RunRoad([&] {
    execwindow::TExecutionForm* banked = nullptr;
    road::NewStudyInTheShippedBankSaved(banked, Shot);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    road::OptimizersFirstPlacementAppliedAndSolved(*banked, Shot);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    road::CloseEveryExecution();
    reachedTheEnd = true;
  }, velcor::testing::RoadBackend::Access, Shot);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

TEST(RoadScreens, AFiniteElementCaseSolvedAndItsWorkbookWritten) {
  velcor::testing::ProgramFolders folders;
  bool reachedTheEnd = false;
  const int status = velcor::testing::RunRoad([&] {
    execwindow::TExecutionForm* window = nullptr;
    road::AMultipleDuctbankInstallationSolved(window, Shot);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    TheWorkbookWritten(*window);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    road::CloseEveryExecution();
    reachedTheEnd = true;
  }, velcor::testing::RoadBackend::Access, Shot);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(reachedTheEnd);
}

}  // namespace
}  // namespace velcor
