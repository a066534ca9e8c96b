// Options > Preferences on a real window: units, the global short-circuit
// time in the settings table, and the simulation and report parameters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMap>
#include <QMdiSubWindow>
#include <QScreen>
#include <QMenuBar>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/message_answerer.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/data/tests/start_folders.h"
#include "velcor/core/ui/short_circuit_time_dialog.h"
#include "velcor/core/ui/tests/access_data_database.h"
#include "velcor/core/ui/tests/main_window_run.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/fake_execution_tables.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/execution_window_commands.h"
#include "velcor/execwindow/report_window_placement.h"
#include "velcor/execwindow/tests/execution_window_dialogs_fake.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/settings_table.h"

namespace velcor::execwindow {
namespace {

using dialogs::testing::WhenModalShows;

class SettingsCommands : public ::testing::Test {
 protected:
  void TearDown() override {
    core::SetCurrentEngineKind(core::EngineKind::XBase);
    core::SetMetricUnits(true);
  }
  void Start(bool access) {
    core::SetMetricUnits(true);
    // Only Access keeps the short-circuit time: xBase settings have no column for it.
    if (access) {
      core::CreateAccessDataDatabase(folders);
      folders.data.Write("ConversionMDB.Done", "");
      folders.StoreDataFolder(folders.DataFolderText());
    }
    run = std::make_unique<core::MainWindowRun>(
        [this](core::TVelcorDataServices&, core::TVelcorFormServices& f) { f.WindowCommands.Wire(&commands); });
    form = testing::OpenNewExecution();
  }
  // The window as a child of a shown main window; the frame owns it.
  // The main window wholly on the (offscreen) screen, as a person's is: a
  // window placed past the screen's edge is brought back onto it.
  QMdiSubWindow* ShowInMainWindow() {
    core::VelcorForm->setMinimumSize(1, 1);
    core::VelcorForm->setGeometry(core::VelcorForm->screen()->availableGeometry().adjusted(0, 0, -8, -8));
    core::VelcorForm->show();
    QApplication::processEvents();
    return core::VelcorForm->MDIClient->addSubWindow(form.release());
  }
  tables::TDBBaseTableSettings& Settings() {
    tables::TDBBaseTableSettings* settings = core::VelcorData->CurrentEngine->Settings;
    settings->First();
    return *settings;
  }
  void StoreSettings(double shortCircuitTime) {
    tables::TDBBaseTableSettings& settings = Settings();
    settings.Edit();
    settings.SetUnits(QStringLiteral("M"));
    settings.SetF(60);
    settings.SetCableResis(2);
    settings.SetDuctFill(40);
    settings.SetShortCircuitDuration(shortCircuitTime);
    settings.Post();
    settings.Reopen();
  }

  core::StartFolders folders;
  ProgramExecutionWindowCommands commands;
  std::unique_ptr<core::MainWindowRun> run;
  testing::TestNeighbours neighbours;
  testing::RecordingFeatures features;
  testing::FakeExecutionWindowDialogs dialogs;
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<TExecutionForm> form;
};

TEST_F(SettingsCommands, TheUnitItemsFollowTheUnitsAndTheCheckedOneDoesNothing) {
  Start(false);
  emit form->Units->menu()->aboutToShow();
  EXPECT_TRUE(form->UnitsMetric->isChecked());
  EXPECT_FALSE(form->UnitsImperial->isChecked());
  form->UnitsMetric->trigger();
  EXPECT_TRUE(core::IsMetricUnits());
  EXPECT_TRUE(form->UnitsMetric->isChecked());
  form->UnitsImperial->trigger();
  EXPECT_FALSE(core::IsMetricUnits());
  EXPECT_TRUE(form->UnitsImperial->isChecked());
  EXPECT_FALSE(form->UnitsMetric->isChecked());
}

TEST_F(SettingsCommands, LabelsKeepTheirPlaceThroughAUnitSwitchAndBack) {
  Start(false);
  QVariantList row = execution::testing::CableRow(1, "ABC", "X3", 0.5, 1.0, 100.0, -1.0, 1.0, "3");
  QVariantList label = DefaultCableLabel();
  label[0] = 1.25;  // X and Y, display units
  label[1] = 0.75;
  label[2] = kLabelLengthNotSet;
  label[3] = 0.5;
  row[cable::Label] = label;
  form->GeneralData[general::CableTable] = testing::CableTableOfRows({row});
  const auto stored = [this](int item) {
    return form->GeneralData[general::CableTable].toList().at(cable::Label.index).toList().at(item).toDouble();
  };
  form->UnitsImperial->trigger();
  EXPECT_NEAR(stored(0), 1.25 * 3.2808398950131235, 1e-9);
  EXPECT_NEAR(stored(1), 0.75 * 3.2808398950131235, 1e-9);
  EXPECT_EQ(stored(2), kLabelLengthNotSet);
  form->UnitsMetric->trigger();
  EXPECT_NEAR(stored(0), 1.25, 1e-9);
  EXPECT_NEAR(stored(1), 0.75, 1e-9);
  EXPECT_NEAR(stored(3), 0.5, 1e-9);
}

TEST_F(SettingsCommands, AStoredShortCircuitTimeOfZeroIsOfferedAsATenthAndConfirmingItChangesNothing) {
  Start(true);
  ASSERT_EQ(core::CurrentEngineKind(), core::EngineKind::Access);
  StoreSettings(0);
  form->SB_Kest->setEnabled(true);
  WhenModalShows<core::TGlobalShortCircuitTimeForm>([](core::TGlobalShortCircuitTimeForm& shown) {
    EXPECT_EQ(shown.SCTEdit->text(), "0.10");
    shown.OkButtonClick();
  });
  EXPECT_FALSE(form->EditGlobalShortCircuitTime());
  EXPECT_DOUBLE_EQ(Settings().GetShortCircuitDuration(), 0.1);
  EXPECT_TRUE(form->SB_Kest->isEnabled());

  WhenModalShows<core::TGlobalShortCircuitTimeForm>([](core::TGlobalShortCircuitTimeForm& shown) {
    shown.SCTEdit->setText(QStringLiteral("0.5"));
    shown.OkButton->click();
  });
  EXPECT_TRUE(form->EditGlobalShortCircuitTime());
  tables::TDBBaseTableSettings& stored = Settings();
  EXPECT_DOUBLE_EQ(stored.GetShortCircuitDuration(), 0.5);
  EXPECT_EQ(stored.GetF(), 60);
  EXPECT_EQ(stored.GetCableResis(), 2);
  EXPECT_EQ(stored.GetDuctFill(), 40);
  EXPECT_EQ(stored.GetUnits(), "M");
}

// The side window's frame, title bar included, fills the height of the main
// window's work area under its tool bar (a window placed at the top of the
// main window would cover its menu bar).
TEST_F(SettingsCommands, TheInstallationDataWindowStandsAtTheChosenEdgeBesideTheExecutionWindow) {
  Start(false);
  TExecutionForm* window = form.get();
  QMdiSubWindow* frame = ShowInMainWindow();
  QWidget side(nullptr, Qt::Tool);
  side.resize(358, 100);
  side.show();  // its frame known
  QApplication::processEvents();
  const int outer = side.frameGeometry().width();
  const QRect area = core::VelcorForm->WorkAreaOnScreen();
  EXPECT_GT(area.top(), core::VelcorForm->menuBar()->mapToGlobal(QPoint(0, 0)).y());

  window->PlaceSideWindow(side, CompanionWindow::InstallationData);
  EXPECT_EQ(side.frameGeometry(), QRect(area.left(), area.top(), outer, area.height()));
  EXPECT_EQ(frame->geometry(), QRect(outer - 1, 0, area.width() - (outer - 1) - 20, area.height()));
  EXPECT_EQ(window->Edit1->property("Tag").toInt(), 0);

  window->InstallationdataonRight->trigger();
  EXPECT_TRUE(commands.IsInstallationDataOnLeft(window) == false);
  window->PlaceSideWindow(side, CompanionWindow::MultipleInstallation);
  EXPECT_EQ(side.frameGeometry(), QRect(area.left() + area.width() - outer - 1, area.top(), outer, area.height()));
  EXPECT_EQ(frame->geometry(), QRect(0, 0, area.width() - outer - 2, area.height()));
  EXPECT_EQ(window->Edit1->property("Tag").toInt(), 1);
  delete frame;
}

// A side window grows to what its layout needs when it shows: the edge rule
// takes that width, so at the right edge it stays on the screen, and the
// execution window beside it is not covered.
TEST_F(SettingsCommands, ASideWindowWiderThanItsSizeByItsLayoutStaysWhollyBesideTheExecutionWindow) {
  Start(false);
  TExecutionForm* window = form.get();
  QMdiSubWindow* frame = ShowInMainWindow();
  QWidget side(nullptr, Qt::Tool);
  auto* content = new QWidget(&side);
  content->setMinimumWidth(500);
  (new QHBoxLayout(&side))->addWidget(content);
  side.resize(358, 100);
  const QRect area = core::VelcorForm->WorkAreaOnScreen();
  window->InstallationdataonRight->trigger();
  window->PlaceSideWindow(side, CompanionWindow::InstallationData);
  side.show();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_GE(side.width(), 500);
  EXPECT_TRUE(area.contains(side.frameGeometry())) << side.frameGeometry().x() << '+' << side.frameGeometry().width();
  EXPECT_LT(area.left() + frame->geometry().right(), side.frameGeometry().left());
  delete frame;
}

// The layer window placed after a wider installation data window takes its
// width, so the execution window fitted beside it is covered by neither (its
// menu bar stayed under the wider window).
TEST_F(SettingsCommands, TwoSideWindowsOfOneEdgeShareTheWiderWidthBesideTheExecutionWindow) {
  Start(false);
  TExecutionForm* window = form.get();
  QMdiSubWindow* frame = ShowInMainWindow();
  QWidget data(nullptr, Qt::Tool);
  QWidget layers(nullptr, Qt::Tool);
  data.resize(590, 100);
  layers.resize(524, 100);
  data.show();  // their frames known
  layers.show();
  QApplication::processEvents();
  const QRect area = core::VelcorForm->WorkAreaOnScreen();
  window->PlaceSideWindow(data, CompanionWindow::InstallationData);
  neighbours.companions.shown = {CompanionWindow::InstallationData};
  window->PlaceSideWindow(layers, CompanionWindow::MultipleInstallation);
  EXPECT_EQ(layers.frameGeometry().width(), data.frameGeometry().width());
  EXPECT_GT(area.left() + frame->geometry().left(), data.frameGeometry().right() - 1);

  // Alone, a side window keeps its own width.
  neighbours.companions.shown = {};
  window->PlaceSideWindow(data, CompanionWindow::InstallationData);
  EXPECT_EQ(frame->geometry().left(), data.frameGeometry().width() - 1);
  delete frame;
}

TEST_F(SettingsCommands, TheReportWindowSharesTheSideWindowsHeightOrTheClientWidthWithTheExecutionWindow) {
  Start(false);
  TExecutionForm* window = form.get();
  QMdiSubWindow* frame = ShowInMainWindow();
  QWidget side(nullptr, Qt::Tool);
  side.resize(358, 100);
  QWidget report(nullptr, Qt::Tool);
  side.show();  // their frames known
  report.show();
  QApplication::processEvents();
  const QRect area = core::VelcorForm->WorkAreaOnScreen();
  window->PlaceSideWindow(side, CompanionWindow::InstallationData);
  const int executionLeft = side.frameGeometry().width() - 1;
  const int executionWidth = area.width() - executionLeft - 20;

  // Beside the installation data window: one above the other, the ribbon given up.
  neighbours.companions.shown = {CompanionWindow::InstallationData};
  ASSERT_TRUE(window->ViewSpeedbar->isChecked());
  window->PlaceReportWindow(report);
  EXPECT_EQ(frame->geometry(), QRect(executionLeft, 0, executionWidth, area.height() / 2));
  EXPECT_EQ(report.frameGeometry(),
            QRect(area.left() + executionLeft, area.top() + area.height() / 2, executionWidth, area.height() / 2));
  EXPECT_FALSE(window->ViewSpeedbar->isChecked());
  // Closed, the report gives back the height and the ribbon.
  RestoreAfterReportWindow(*window);
  EXPECT_EQ(frame->geometry(), QRect(executionLeft, 0, executionWidth, area.height()));
  EXPECT_TRUE(window->ViewSpeedbar->isChecked());
  window->PlaceReportWindow(report);

  // Alone: the left half for the drawing, the right half for the report, the ribbon back.
  neighbours.companions.shown.clear();
  window->PlaceReportWindow(report);
  EXPECT_EQ(frame->geometry(), QRect(0, 0, area.width() / 2, area.height()));
  EXPECT_EQ(report.frameGeometry(), QRect(area.left() + area.width() / 2, area.top(), area.width() / 2, area.height()));
  EXPECT_TRUE(window->ViewSpeedbar->isChecked());
  // Closed, the report gives back the whole client area.
  RestoreAfterReportWindow(*window);
  EXPECT_TRUE(frame->isMaximized());
  delete frame;
}

// An execution window shown maximised at first, then placed beside the
// installation data window and active, keeps its place and width when the
// report takes the lower half: it never goes back to the size it had before
// it was first maximised.
TEST_F(SettingsCommands, AWindowOnceMaximisedKeepsItsPlaceWhenTheReportTakesTheLowerHalf) {
  Start(false);
  execution::testing::FakeExecutionTables tables(1);
  neighbours.memoryTables = &tables;  // shown, the window opens its execution
  TExecutionForm* window = form.get();
  QMdiSubWindow* frame = ShowInMainWindow();
  frame->resize(280, 200);
  frame->showMaximized();
  QWidget side(nullptr, Qt::Tool);
  side.resize(358, 100);
  QWidget report(nullptr, Qt::Tool);
  side.show();  // their frames known
  report.show();
  QApplication::processEvents();
  window->PlaceSideWindow(side, CompanionWindow::InstallationData);
  frame->overrideWindowState(frame->windowState() | Qt::WindowActive);  // the person's current window
  const QRect placed = frame->geometry();

  neighbours.companions.shown = {CompanionWindow::InstallationData};
  window->PlaceReportWindow(report);
  EXPECT_EQ(frame->geometry(), QRect(placed.topLeft(), QSize(placed.width(), core::VelcorForm->WorkAreaOnScreen().height() / 2)));
  delete frame;
}

// With an execution window open in the main window, each key of the menus
// belongs to one item a key can run (shown and enabled): Qt does nothing for a
// key two such items claim.
TEST_F(SettingsCommands, EveryMenuKeyOpensOneItemWithAnExecutionWindowOpen) {
  Start(false);
  QMdiSubWindow* frame = ShowInMainWindow();
  QMap<QKeySequence, QStringList> claimed;
  for (QAction* item : core::VelcorForm->findChildren<QAction*>())
    if (item->isVisible() && item->isEnabled())
      for (const QKeySequence& key : item->shortcuts()) claimed[key] << item->text();
  for (auto key = claimed.cbegin(); key != claimed.cend(); ++key)
    EXPECT_EQ(key.value().size(), 1) << key.key().toString().toStdString() << ": " << key.value().join(", ").toStdString();
  EXPECT_TRUE(claimed.contains(QKeySequence(Qt::Key_F3)));
  delete frame;
}

TEST_F(SettingsCommands, ATransientReportOfOptionsFourToSixWithoutResultsIsNotShown) {
  Start(false);
  struct Case {
    int option;
    bool steadyState;
    int results;
    bool shown;
  };
  for (const Case c : {Case{3, false, 0, true}, Case{4, false, 0, false}, Case{6, false, 1, false},
                       Case{5, false, 2, true}, Case{6, true, 0, true}}) {
    SCOPED_TRACE(c.option);
    neighbours.companions.shown.clear();
    form->GeneralData[general::TransientOption] = c.option;
    form->ReportModes = {};
    form->ReportModes.SteadyStateReportMode = c.steadyState;
    form->TransientResults = QVariantList(c.results, QVariant(0));
    form->ShowTransientResultsWindow();
    EXPECT_EQ(neighbours.companions.shown.contains(CompanionWindow::TransientResults), c.shown);
    EXPECT_EQ(form->ReportModes.TransientWindowShown, c.shown);
  }
}

TEST_F(SettingsCommands, TheShortCircuitTimeIsNotOfferedOnTheServer) {
  Start(false);
  core::SetCurrentEngineKind(core::EngineKind::Oracle);
  EXPECT_FALSE(form->EditGlobalShortCircuitTime());
}

}  // namespace
}  // namespace velcor::execwindow
