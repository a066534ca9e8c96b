// The main menu of the execution window: its tree, the four rules that set
// the items each time a top-level menu opens (so no other code has to keep
// them up to date), the File forwarders and the View toggles.

#include <algorithm>

#include <QFileInfo>

#include "platform/ui/printing.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {

using core::ItemAsInteger;

namespace {

// Builds the menu bar and wires each command, then leaves the state of the items to the Click
// method tied to each top-level menu. Those methods read the speed buttons, GeneralData, the
// companion windows and the engine kind, and write the result straight into the actions. The check
// marks are themselves state: the View toggles flip them and pass the new value to the painter.
// CreateMainMenu has to run before OrderEditMenu, which places further items relative to the ones
// made here. Commands that belong to the main window go through core::VelcorForm and do nothing
// while that pointer is null.
bool OnServerBackend() { return core::CurrentEngineKind() == core::EngineKind::Oracle; }

// The new action is stored through the reference, which is how the form's members get their
// values; the menu owns the action. An empty shortcut or hint is skipped, so the action keeps Qt's
// defaults.
QAction* AddItem(QMenu* menu, QAction*& action, const char* name, const QString& caption,
                 const QKeySequence& shortcut = {}, const QString& hint = {}) {
  action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  if (!hint.isEmpty()) action->setStatusTip(hint);
  return action;
}

// The starting check is set while the item is being built, before CreateMainMenu connects any
// command to it, so no handler runs for it.
QAction* AddCheckItem(QMenu* menu, QAction*& action, const char* name, const QString& caption, bool checked,
                      const QKeySequence& shortcut = {}, const QString& hint = {}) {
  AddItem(menu, action, name, caption, shortcut, hint);
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

// A submenu whose menu action carries the item's name.
QMenu* AddSubmenu(QMenu* menu, QAction*& action, const char* name, const QString& caption) {
  QMenu* sub = menu->addMenu(caption);
  // The menu and its action need different object names, because the plain name belongs to the
  // action: "Units" gives an action named Units and a menu named UnitsMenu.
  sub->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
  action = sub->menuAction();
  action->setObjectName(QString::fromLatin1(name));
  return sub;
}

void SetEnabled(std::initializer_list<QAction*> items, bool enabled) {
  for (QAction* item : items) item->setEnabled(enabled);
}

void SetVisible(std::initializer_list<QAction*> items, bool visible) {
  for (QAction* item : items) item->setVisible(visible);
}

// Called first by each of the four menu-opening rules, so the status tips of the items can be
// displayed while the menu is open.
void EnableHints() {
  if (core::VelcorForm) core::VelcorForm->EnableHintDisplay();
}

}  // namespace

void TExecutionForm::CreateMainMenu() {
  MainMenu = new QMenuBar(this);
  MainMenu->setObjectName(QStringLiteral("MainMenu1"));

  File1 = MainMenu->addMenu(QStringLiteral("&File"));
  File1->setObjectName(QStringLiteral("File1"));
  AddItem(File1, NewStudy, "NewStudy", QStringLiteral("&New Study..."), {}, QStringLiteral("Create a new study."));
  // F3 belongs to the main window's own Open Navigator, the same command in the
  // same window: a second action on the key would make it ambiguous and do nothing.
  AddItem(File1, Open, "Open", QStringLiteral("&Open Navigator...\tF3"), {}, QStringLiteral("Open the navigator."));
  File1->addSeparator();
  AddItem(File1, SaveExecutionItem, "SaveExecution", QStringLiteral("&Save Execution"), QKeySequence(Qt::CTRL | Qt::Key_S),
          QStringLiteral("Saves the current execution."));
  AddItem(File1, SaveAsExecution, "SaveAsExecution", QStringLiteral("Save Execution &As..."), {},
          QStringLiteral("Saves the current execution as a new one."));
  AddItem(File1, SaveAllExecution, "SaveAllExecution", QStringLiteral("Sa&ve All Executions"), {},
          QStringLiteral("Save all opened executions."));
  File1->addSeparator();
  AddItem(File1, FileCloseExec, "FileCloseExec", QStringLiteral("&Close Execution"), {},
          QStringLiteral("Closes the current execution."));
  AddItem(File1, FileCloseAll, "FileCloseAll", QStringLiteral("C&lose All Executions "), {},
          QStringLiteral("Close all opened executions."));
  FileCloseAll->setProperty("Tag", 1);
  File1->addSeparator();
  AddItem(File1, FilePrint, "FilePrint", QStringLiteral("&Print Installation..."), {},
          QStringLiteral("Print the installation drawing for the current execution."));
  AddItem(File1, FilePrintSetup, "FilePrintSetup", QStringLiteral("P&rinter Setup..."), {},
          QStringLiteral("Changes the printer setup configuration."));
  File1->addSeparator();
  AddItem(File1, Exit1, "Exit1", QStringLiteral("&Exit"), {}, QStringLiteral("Exit application."));
  connect(NewStudy, &QAction::triggered, this, &TExecutionForm::NewStudyClick);
  connect(Open, &QAction::triggered, this, &TExecutionForm::OpenClick);
  connect(SaveExecutionItem, &QAction::triggered, this, &TExecutionForm::SaveExecutionClick);
  connect(SaveAsExecution, &QAction::triggered, this, &TExecutionForm::SaveAsExecutionClick);
  // The main window is looked up when the item is chosen, not when the menu is built, so the menu
  // can be created before core::VelcorForm is set.
  connect(SaveAllExecution, &QAction::triggered, this, [] {
    if (core::VelcorForm) core::VelcorForm->SaveAllSpeedButtonClick();
  });
  connect(FileCloseExec, &QAction::triggered, this, &TExecutionForm::CloseButtonClick);
  connect(FileCloseAll, &QAction::triggered, this, &TExecutionForm::FileCloseAllClick);
  connect(FilePrint, &QAction::triggered, this, &TExecutionForm::FilePrintClick);
  connect(FilePrintSetup, &QAction::triggered, this, &TExecutionForm::FilePrintSetupClick);
  connect(Exit1, &QAction::triggered, this, &TExecutionForm::Exit1Click);

  Edit1 = MainMenu->addMenu(QStringLiteral("&Edit"));
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // Which side window was placed last: 0 installation data, 1 layers.
  Edit1->setProperty("Tag", 0);
  AddItem(Edit1, EditUndelete, "EditUndelete", QStringLiteral("&Undelete Cables"), QKeySequence(Qt::CTRL | Qt::Key_Z),
          QStringLiteral("Undelete cables that have just been deleted."));
  AddItem(Edit1, EditUndeleteLayers, "EditUndeleteLayers", QStringLiteral("&Undelete Layers"),
          QKeySequence(Qt::CTRL | Qt::Key_Z), QStringLiteral("Undelete layers that have just been deleted."));
  // A hidden QAction is disabled as well, so this item's Ctrl+Z does not compete with the same key
  // on the cable item. The two delete items share Ctrl+Delete under the same rule: at most one of
  // a pair may be visible.
  EditUndeleteLayers->setVisible(false);
  AddItem(Edit1, EditDelete, "EditDelete", QStringLiteral("&Delete Cables"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
          QStringLiteral("Delete all selected cables."));
  AddItem(Edit1, EditDeleteLayers, "EditDeleteLayers", QStringLiteral("&Delete Layers"),
          QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Delete all selected layers."));
  EditDeleteLayers->setVisible(false);
  AddItem(Edit1, EditExecutionTitle, "EditExecutionTitle", QStringLiteral("Study\\E&xecution Title's..."), {},
          QStringLiteral("Edits study/execution titles."));
  QMenu* solution = AddSubmenu(Edit1, EditSolutionOption, "EditSolutionOption", QStringLiteral("&Solution Option"));
  // AddSubmenu needs somewhere to store the menu action. Nothing sets the state of this one later,
  // so a local takes it in place of a form member.
  QAction* steadyStateItem = nullptr;
  QMenu* steadyState = AddSubmenu(solution, steadyStateItem, "SteadyStateAnalysis", QStringLiteral("&Steady-State Analysis"));
  AddCheckItem(steadyState, Equallyloaded, "Equallyloaded", QStringLiteral("&Equally loaded"), false);
  AddCheckItem(steadyState, Unequallyloaded, "Unequallyloaded", QStringLiteral("&Unequally loaded"), false);
  AddCheckItem(steadyState, Temperature, "Temperature", QStringLiteral("&Temperature"), false);
  // This check is more than a mark: Edit1Click reads it to decide whether the transient data can
  // be edited, and clears it when the transient analysis is not supported.
  AddCheckItem(solution, TransientAnalysis, "TransientAnalysis", QStringLiteral("&Transient Analysis"), false);
  AddItem(solution, DuctbankOptimizer, "DuctbankOptimizer", QStringLiteral("&Ductbank Optimizer Calculations..."));
  QMenu* general = AddSubmenu(Edit1, EditGeneralData, "EditGeneralData", QStringLiteral("&General data"));
  AddCheckItem(general, MultipleDuctbanksItem, "MultipleDuctbanksItem", QStringLiteral("&Multiple Ductbanks/Backfills"),
               false);
  AddCheckItem(general, Ductbank, "Ductbank", QStringLiteral("Duct&bank"), false, {},
               QStringLiteral("Reverts to ductbank installation mode."));
  AddCheckItem(general, Backfill, "Backfill", QStringLiteral("Back&fill"), false, {},
               QStringLiteral("Reverts to backfill installation mode."));
  AddCheckItem(general, DirectlyBuried, "DirectlyBuried", QStringLiteral("&Directly Buried"), false, {},
               QStringLiteral("Reverts to directly buried installation mode."));
  AddCheckItem(general, BuriedDucts, "BuriedDucts", QStringLiteral("Buried D&ucts"), false, {},
               QStringLiteral("Reverts to buried ducts installation mode."));
  AddCheckItem(general, BuriedPipes, "BuriedPipes", QStringLiteral("Buried &Pipes"), false, {},
               QStringLiteral("Reverts to buried pipes installation mode."));
  AddCheckItem(general, Cablesinair, "Cablesinair", QStringLiteral("Cables in &Air"), false, {},
               QStringLiteral("Reverts to cables in air installation mode."));
  general->addSeparator();
  AddCheckItem(general, HeatSource, "HeatSource", QStringLiteral("&Heat Source..."), false, {},
               QStringLiteral("Introduces heat source/sink data."));
  Edit1->addSeparator();
  AddItem(Edit1, EditMultipleDuctbankBackfillInstallationdata, "EditMultipleDuctbankBackfillInstallationdata",
          QStringLiteral("&Multiple Ductbanks/Backfills Installation data..."), Qt::Key_F4,
          QStringLiteral("Edit multiple ducbanks/backfills installation data."));
  AddItem(Edit1, EditInstallationdata, "EditInstallationdata", QStringLiteral("&Installation data..."), Qt::Key_F5,
          QStringLiteral("Edit installation data."));
  AddItem(Edit1, EditSpecificInstallationdata, "EditSpecificInstallationdata",
          QStringLiteral("Speci&fic Installation data..."), Qt::Key_F6,
          QStringLiteral("Edit specific installation data."));
  AddItem(Edit1, EditSensitivitydata, "EditSensitivitydata", QStringLiteral("Sensiti&vity data..."), Qt::Key_F7);
  AddItem(Edit1, EditTransientdata, "EditTransientdata", QStringLiteral("&Transient data..."), Qt::Key_F8,
          QStringLiteral("Edit transient data."));
  AddItem(Edit1, EditCableDesigndata, "EditCableDesigndata", QStringLiteral("&Cable Design data..."), Qt::Key_F9,
          QStringLiteral("Edit cable design data for the installed cables."));
  // The handler takes the item that started it as an argument. A direct connection could not
  // supply that, as triggered carries just a bool, hence the lambda.
  connect(EditSpecificInstallationdata, &QAction::triggered, this,
          [this] { SpecificSpeedButtonClick(EditSpecificInstallationdata); });
  connect(EditCableDesigndata, &QAction::triggered, this, &TExecutionForm::EditCableDesigndataClick);
  connect(EditInstallationdata, &QAction::triggered, this,
          [this] { ExecutionWindowCompanionsService()->ShowCompanion(*this, CompanionWindow::InstallationData); });
  connect(EditMultipleDuctbankBackfillInstallationdata, &QAction::triggered, this, [this] {
    ExecutionWindowCompanionsService()->ShowCompanion(*this, CompanionWindow::MultipleInstallation);
  });
  connect(EditTransientdata, &QAction::triggered, this, &TExecutionForm::TransientSpeedButtonClick);
  connect(EditSensitivitydata, &QAction::triggered, this, &TExecutionForm::SensitivitySpeedButtonClick);

  View1 = MainMenu->addMenu(QStringLiteral("&View"));
  View1->setObjectName(QStringLiteral("View1"));
  AddCheckItem(View1, XCentreItem, "XCentreItem", QStringLiteral("&X Axis of symmetry"), true, {},
               QStringLiteral("Displays/hides X axis of symmetry."));
  AddCheckItem(View1, AxisItem, "AxisItem", QStringLiteral("X, Y &Axis"), true, {},
               QStringLiteral("Displays/hides X and Y axis."));
  AddCheckItem(View1, ViewUndergroundeffect, "ViewUndergroundeffect", QStringLiteral("&Underground effect"), false, {},
               QStringLiteral("Displays/hides the underground effect."));
  AddCheckItem(View1, ViewCableMonitor, "ViewCableMonitor", QStringLiteral("Cable &Monitor"), true, {},
               QStringLiteral("Displays/hides the cable monitor."));
  AddCheckItem(View1, ViewDimensionsItem, "ViewDimensionsItem", QStringLiteral("&Dimensions"), true, {},
               QStringLiteral("Displays/hides ductbank/backfill dimensions"));
  AddCheckItem(View1, ViewLabelGridItem, "ViewLabelGridItem", QStringLiteral("Label &Grid"), false,
               QKeySequence(Qt::CTRL | Qt::Key_G), QStringLiteral("Displays/hides the label grid"));
  View1->addSeparator();
  AddCheckItem(View1, ViewNoLabelsMenuItem, "ViewNoLabelsMenuItem", QStringLiteral("&No Labels"), false,
               QKeySequence(Qt::CTRL | Qt::Key_N), QStringLiteral("Hide all labels associated with cables"));
  // Of the three label choices only this one starts checked. ChooseLabels keeps the group that way
  // for menu clicks, so the starting state has to have exactly one of them on.
  AddCheckItem(View1, ViewAllLabelMenuItem, "ViewAllLabelMenuItem", QStringLiteral("All &Labels"), true,
               QKeySequence(Qt::CTRL | Qt::Key_L), QStringLiteral("Displays all labels associated with cables"));
  AddCheckItem(View1, ViewOnlyLabelsMenuItem, "ViewOnlyLabelsMenuItem",
               QStringLiteral("&Only label(s) of cable(s) selected"), false, QKeySequence(Qt::CTRL | Qt::Key_O),
               QStringLiteral("Displays only label(s) associated with cable(s) selected"));
  View1->addSeparator();
  AddCheckItem(View1, ViewSpeedbar, "ViewSpeedbar", QStringLiteral("&Speedbar"), true, {},
               QStringLiteral("Displays/hides the speedbar."));
  AddCheckItem(View1, ViewToolbar, "ViewToolbar", QStringLiteral("&Toolbar"), false, {},
               QStringLiteral("Displays/hides the toolbar."));
  AddCheckItem(View1, ViewExecutionNumber, "ViewExecutionNumber", QStringLiteral("&Execution Number"), false, {},
               QStringLiteral("Displays/hides the execution number in the caption window."));
  View1->addSeparator();
  AddItem(View1, ViewSteadyStateReport, "ViewSteadyStateReport", QStringLiteral("Stea&dy-State Report"), {},
          QStringLiteral("Displays the Steady-State report."));
  AddItem(View1, ViewTransientreport, "ViewTransientreport", QStringLiteral("T&ransient Report"), {},
          QStringLiteral("Displays the Transient report."));
  // These handlers work out the new state as the opposite of the current check, so they have to
  // see the check as it was before the click. Qt flips a checkable action before it emits
  // triggered; with a plain connect the handler would flip it back and the item would seem dead. A
  // new toggle written in this style must be connected the same way.
  ConnectCheckedCommand(ViewExecutionNumber, [this] { ViewExecutionNumberClick(); });
  ConnectCheckedCommand(AxisItem, [this] { AxisItemClick(); });
  ConnectCheckedCommand(ViewUndergroundeffect, [this] { ViewUndergroundeffectClick(); });
  ConnectCheckedCommand(XCentreItem, [this] { XCentreItemClick(); });
  ConnectCheckedCommand(ViewCableMonitor, [this] { ViewCableMonitorClick(); });
  ConnectCheckedCommand(ViewDimensionsItem, [this] { ViewDimensionsItemClick(); });
  ConnectCheckedCommand(ViewLabelGridItem, [this] { ViewLabelGridItemClick(); });
  ConnectCheckedCommand(ViewNoLabelsMenuItem, [this] { ViewNoLabelsMenuItemClick(); });
  ConnectCheckedCommand(ViewAllLabelMenuItem, [this] { ViewAllLabelMenuItemClick(); });
  ConnectCheckedCommand(ViewOnlyLabelsMenuItem, [this] { ViewOnlyLabelsMenuItemClick(); });
  // The report items run the same handlers as their buttons, and View1Click copies the enabled
  // state of SB_Kest and SB_Lorn to them, so menu and button agree on when a report can be opened.
  connect(ViewSteadyStateReport, &QAction::triggered, this, &TExecutionForm::SB_KestClick);
  connect(ViewTransientreport, &QAction::triggered, this, &TExecutionForm::SB_LornClick);

  Options1 = MainMenu->addMenu(QStringLiteral("&Options"));
  Options1->setObjectName(QStringLiteral("Options1"));
  QMenu* preferences = AddSubmenu(Options1, Preferences, "Preferences", QStringLiteral("&Preferences"));
  // Left and right are alternatives, so one starts checked and the other does not; a change to one
  // default calls for the opposite change to the other.
  AddCheckItem(preferences, InstallationdataonLeft, "InstallationdataonLeft", QStringLiteral("Installation data on &Left"),
               true);
  AddCheckItem(preferences, InstallationdataonRight, "InstallationdataonRight",
               QStringLiteral("Installation data on &Right"), false);
  preferences->addSeparator();
  QMenu* units = AddSubmenu(preferences, Units, "Units", QStringLiteral("&Units"));
  AddCheckItem(units, UnitsMetric, "UnitsMetric", QStringLiteral("&Metric"), false, {},
               QStringLiteral("Selects the Metric system unit."));
  AddCheckItem(units, UnitsImperial, "UnitsImperial", QStringLiteral("&Imperial"), false, {},
               QStringLiteral("Selects the Imperial system unit."));
  AddItem(preferences, Frequency, "Frequency", QStringLiteral("&Frequency..."), {},
          QStringLiteral("Selects the simulation frequency."));
  AddItem(preferences, Percentageofductfill, "Percentageofductfill", QStringLiteral("&Percentage of Duct Fill..."), {},
          QStringLiteral("Enter the percentage of duct fill to filtered the cables that fit in the ducts."));
  // Kept hidden: the short-circuit time is changed from the main window.
  AddItem(preferences, ShortCircuitTimeMenuItem, "ShortCircuitTimeMenuItem",
          QStringLiteral("&Global Short Circuit Time..."), {}, QStringLiteral("Enter the global short circuit time."));
  ShortCircuitTimeMenuItem->setVisible(false);
  QMenu* simulation = AddSubmenu(preferences, SimulationReportControl, "SimulationReportControl",
                                 QStringLiteral("&Simulation/Report Control"));
  AddItem(simulation, SimulationReportControlSteadyStateAnalysis, "SimulationReportControlSteadyStateAnalysis",
          QStringLiteral("&Steady State Analysis..."), {},
          QStringLiteral("Enter simulation/report control data for Steady State Analysis."));
  AddItem(simulation, SimulationReportControlTransientAnalysis, "SimulationReportControlTransientAnalysis",
          QStringLiteral("Transient Analysis..."), {},
          QStringLiteral("Enter simulation/report control data for Transient Analysis."));
  ConnectCheckedCommand(InstallationdataonLeft, [this] { InstallationdataonLeftClick(); });
  ConnectCheckedCommand(InstallationdataonRight, [this] { InstallationdataonRightClick(); });
  // The units submenu has its own opening rule. Options1Click does not touch the two unit checks,
  // so they are brought up to date when this submenu opens rather than when the Options menu does.
  connect(units, &QMenu::aboutToShow, this, &TExecutionForm::UnitsClick);
  ConnectCheckedCommand(UnitsMetric, [this] { UnitsMetricClick(); });
  ConnectCheckedCommand(UnitsImperial, [this] { UnitsImperialClick(); });
  connect(Frequency, &QAction::triggered, this, &TExecutionForm::FrequencyClick);
  connect(Percentageofductfill, &QAction::triggered, this, [this] { EditPercentageOfDuctFill(); });
  connect(ShortCircuitTimeMenuItem, &QAction::triggered, this, [this] { EditGlobalShortCircuitTime(); });
  connect(SimulationReportControlSteadyStateAnalysis, &QAction::triggered, this,
          &TExecutionForm::SimulationReportControlSteadyStateAnalysisClick);
  connect(SimulationReportControlTransientAnalysis, &QAction::triggered, this,
          &TExecutionForm::SimulationReportControlTransientAnalysisClick);

  // The aboutToShow signal is emitted before the menu appears, so what these methods enable, hide
  // or check already holds for the opening that triggered them. A further top-level menu needs its
  // own connection here, or its items keep the state they were built with.
  connect(File1, &QMenu::aboutToShow, this, &TExecutionForm::File1Click);
  connect(Edit1, &QMenu::aboutToShow, this, &TExecutionForm::Edit1Click);
  connect(View1, &QMenu::aboutToShow, this, &TExecutionForm::View1Click);
  connect(Options1, &QMenu::aboutToShow, this, &TExecutionForm::Options1Click);
}

// Needs both the menu from CreateMainMenu and the four actions placed here to exist. The anchors
// are actions rather than positions, so items added elsewhere in the menu do not upset the order.
void TExecutionForm::OrderEditMenu() {
  // The selection, clipboard and permute items are made with their commands;
  // here they take their places in the menu.
  Edit1->insertAction(EditDeleteLayers, EditSelectAll);
  // Two inserts before the same anchor keep the order of the calls: the layer selection comes
  // first, then the clipboard copy, then the title item. With the insert above, the run reads
  // Delete Cables, Select All Cables, Delete Layers, Select All Layers, Copy, Title.
  Edit1->insertAction(EditExecutionTitle, EditSelectAllLayers);
  Edit1->insertAction(EditExecutionTitle, EditCopytoclipboard);
  Edit1->addAction(EditCablesPosition);
  EditSelectAll->setText(QStringLiteral("Se&lect All Cables"));
  EditSelectAll->setStatusTip(QStringLiteral("Select all installed cables."));
  EditSelectAllLayers->setText(QStringLiteral("Se&lect All Layers"));
  EditSelectAllLayers->setStatusTip(QStringLiteral("Select all installed layers."));
  // Hidden like the other layer items until Edit1Click finds that multiple ductbanks are chosen.
  EditSelectAllLayers->setVisible(false);
  EditCopytoclipboard->setText(QStringLiteral("C&opy Installation to clipboard"));
  EditCopytoclipboard->setStatusTip(QStringLiteral("Copy the Installation drawing to clipboard."));
  EditCablesPosition->setStatusTip(QStringLiteral("Permutes the cable position with the drag and drop facility."));
}

// True while the window cannot take edit or view commands. The parent is asked too, because
// isMinimized tells only of the widget's own state and would miss a minimised frame around the
// form.
bool TExecutionForm::IsBusy() const {
  const bool minimised = isMinimized() || (parentWidget() && parentWidget()->isMinimized());
  return IsPermuteMode() || minimised || ExecutionWindowCompanionsService()->IsBackfillSelectorVisible();
}

// One pressed button is enough. Without any, there is no installation to edit or show, and the
// Edit and View rules fall back to the few items that still make sense.
bool TExecutionForm::IsAnyTypeChosen() const {
  if (MultipleDuctbanksSpeedButton->isChecked()) return true;
  for (const QToolButton* button : InstallationTypeButtons())
    if (button->isChecked()) return true;
  return false;
}

// Does not use IsBusy: a minimised window can still be saved or closed, so only permute mode and
// the backfill selector lock the items. The two print items are left out of the list and keep
// their state in either case.
void TExecutionForm::File1Click() {
  EnableHints();
  const QList<QAction*> items{SaveAsExecution, SaveExecutionItem, SaveAllExecution, Open,
                              NewStudy,        FileCloseExec,     FileCloseAll,     Exit1};
  if (IsPermuteMode() || ExecutionWindowCompanionsService()->IsBackfillSelectorVisible()) {
    for (QAction* item : items) item->setEnabled(false);
  } else {
    SaveExecutionItem->setEnabled(HasChangesToSave());
    // All three conditions must hold. A stored execution whose SectionId is 4, for example, cannot
    // be saved under a new name, and neither can one that was never stored.
    SaveAsExecution->setEnabled(!IsNew && SectionId == 0 && !IsRankedViewOnly());
    // Follows the main window's own button instead of repeating its rule; without a main window
    // the item is off.
    SaveAllExecution->setEnabled(core::VelcorForm && core::VelcorForm->SaveAllSpeedButton->isEnabled());
    SetEnabled({Open, NewStudy, FileCloseExec, FileCloseAll, Exit1}, true);
  }
  // Comes last so that it overrides both branches above. On the server backend Save Execution
  // still follows the unsaved changes, and opening and closing stay available.
  if (OnServerBackend()) SetEnabled({SaveAsExecution, SaveAllExecution, NewStudy}, false);
}

// Works by narrowing: first the common items are all enabled, then later lines switch off what the
// installation type, the selection or the backend rules out. A later line wins over an earlier
// one, so a new rule belongs after the general enabling, and a backend rule at the end.
void TExecutionForm::Edit1Click() {
  EnableHints();
  const bool busy = IsBusy();
  const bool oracle = OnServerBackend();
  if (busy || !IsAnyTypeChosen()) {
    SetEnabled({EditUndelete, EditSelectAll, EditDelete, EditCopytoclipboard, EditExecutionTitle, EditSolutionOption,
                EditInstallationdata, EditMultipleDuctbankBackfillInstallationdata, EditSpecificInstallationdata,
                EditTransientdata, EditSensitivitydata, EditCableDesigndata, EditCablesPosition},
               false);
    SetVisible({EditUndeleteLayers, EditDeleteLayers, EditSelectAllLayers}, false);
    // With no type chosen this submenu has to stay open to the user, since the installation types
    // are picked in it; disabling it would leave no way forward in this menu. A busy window
    // disables it with the rest.
    EditGeneralData->setEnabled(!busy);
    return;
  }
  SetEnabled({EditSelectAll, EditUndelete, EditDelete, EditCopytoclipboard, EditExecutionTitle, EditSolutionOption,
              EditGeneralData, EditInstallationdata, EditSpecificInstallationdata, EditCableDesigndata,
              EditCablesPosition},
             true);
  const bool multiple = MultipleDuctbanksSpeedButton->isChecked();
  EditMultipleDuctbankBackfillInstallationdata->setEnabled(multiple);
  // The single installation types are off while multiple ductbanks are chosen.
  // MultipleDuctbanksItem is not in the list, so its own state is not touched here.
  SetEnabled({Ductbank, Backfill, DirectlyBuried, BuriedDucts, BuriedPipes, Cablesinair}, !multiple);

  TransientAnalysis->setEnabled(IsTransientSupported());
  // These three lines depend on their order: support decides the item, a lost support clears the
  // check, and the check decides the data item. If the check was on and the installation no longer
  // supports the analysis, the mark goes off and the transient data are disabled in the same
  // opening. Reading the check first would leave them enabled.
  if (!TransientAnalysis->isEnabled()) TransientAnalysis->setChecked(false);
  EditTransientdata->setEnabled(TransientAnalysis->isChecked());
  EditSensitivitydata->setEnabled(ItemAsInteger(GeneralData.value(general::ModeCalc)) == kTemperatureMode && !oracle);

  // Replaces the general enabling above: undelete is offered only while the form says there is
  // something to bring back.
  EditUndelete->setEnabled(UndeleteAvailable);
  const QVariantList table = execution::CableTableOf(GeneralData);
  // Each entry is the offset of one cable in the flat table, and a field is read relative to it.
  // With three cables whose Selected values are 0, 1 and 0, both delete and select all are on;
  // with 0, 0 and 0 only select all is; with no cables both are off.
  const QList<int> cables = execution::CableOffsets(table);
  const bool anySelected = std::any_of(cables.begin(), cables.end(), [&table](int offset) {
    return ItemAsInteger(execution::CableFieldAt(table, offset, cable::Selected)) == 1;
  });
  EditDelete->setEnabled(!cables.isEmpty() && anySelected);
  EditSelectAll->setEnabled(!cables.isEmpty());

  if (DuctbankSpeedButton->isChecked()) {
    // The optimizer needs a ductbank, and a standard one; for other types the branch below turns
    // it off.
    DuctbankOptimizer->setEnabled(IsStandardDuctbank());
  } else {
    DuctbankOptimizer->setEnabled(false);
    const int configuration = GetInAirConfiguration();
    // Configurations 1, 3, 10 and those from 81 up keep delete and undelete as decided above.
    // Numbers such as 2 or 80 lose both, even with a cable selected. The result counts only while
    // the in-air button is pressed; for other types the number is read but has no effect.
    const bool singleCableLayout = configuration == 1 || configuration == 3 || configuration == 10 || configuration >= 81;
    if (CabInAirSpeedButton->isChecked() && !singleCableLayout) SetEnabled({EditUndelete, EditDelete}, false);
  }

  // All layer items are hidden first and shown again just for multiple ductbanks, so none stays
  // behind after a return to a single installation.
  SetVisible({EditUndeleteLayers, EditDeleteLayers, EditSelectAllLayers}, false);
  if (multiple) {
    // Equal loading is not offered for multiple ductbanks. The else branch has to enable it again,
    // because the general enabling above does not include it.
    Equallyloaded->setEnabled(false);
    // Both conditions are needed, as Tag only remembers which side window was placed last. If it
    // is 1 but the multiple installation window has been closed, the menu goes back to the cable
    // items.
    const bool layersActive = Edit1->property("Tag").toInt() == 1 &&
                              ExecutionWindowCompanionsService()->IsCompanionShown(
                                  const_cast<TExecutionForm&>(*this), CompanionWindow::MultipleInstallation);
    // The cable and layer versions change places here. Delete Cables and Delete Layers share a
    // shortcut, so the two calls must stay exact opposites: both visible would make Ctrl+Delete
    // ambiguous.
    SetVisible({EditSelectAll, EditUndelete, EditDelete}, !layersActive);
    EditDeleteLayers->setVisible(layersActive);
    EditDeleteLayers->setEnabled(ExecutionWindowCompanionsService()->CanDeleteLayers(const_cast<TExecutionForm&>(*this)));
    // Unlike deleting, selecting all layers is offered for multiple ductbanks whichever side
    // window was placed last.
    EditSelectAllLayers->setVisible(true);
    EditSelectAllLayers->setEnabled(true);
  } else {
    Equallyloaded->setEnabled(true);
    SetVisible({EditSelectAll, EditUndelete, EditDelete}, true);
  }
  // Has to follow the general enabling, which switches the title item on; placed earlier, it would
  // be undone.
  if (oracle) SetEnabled({EditSensitivitydata, EditExecutionTitle}, false);
}

// Two outcomes: a usable window with a type chosen gets item states from its buttons and returns
// early; otherwise nearly everything is disabled below. Apart from the underground effect, the
// check marks are not changed, so a toggle keeps its value while it is disabled.
void TExecutionForm::View1Click() {
  EnableHints();
  const bool busy = IsBusy();
  if (!busy && IsAnyTypeChosen()) {
    const bool single = !MultipleDuctbanksSpeedButton->isChecked();
    // The axes and the axis of symmetry can be switched for a single installation only, not for
    // multiple ductbanks.
    SetEnabled({AxisItem, XCentreItem}, single);
    SetEnabled({ViewDimensionsItem, ViewSpeedbar, ViewCableMonitor, ViewToolbar, ViewExecutionNumber}, true);
    // The check is cleared before the item is disabled, so it cannot stay ticked while out of
    // reach. Changing from cables in air to another type enables the item again, but this method
    // does not restore the tick.
    if (CabInAirSpeedButton->isChecked()) ViewUndergroundeffect->setChecked(false);
    ViewUndergroundeffect->setEnabled(!CabInAirSpeedButton->isChecked());
    // The label choices and the label grid share the condition of the steady-state report: all of
    // them follow the enabled state of SB_Kest.
    SetEnabled({ViewLabelGridItem, ViewNoLabelsMenuItem, ViewAllLabelMenuItem, ViewOnlyLabelsMenuItem,
                ViewSteadyStateReport},
               SB_Kest->isEnabled());
    ViewTransientreport->setEnabled(SB_Lorn->isEnabled());
    return;
  }
  SetEnabled({AxisItem, XCentreItem, ViewDimensionsItem, ViewUndergroundeffect, ViewExecutionNumber, ViewCableMonitor,
              ViewSteadyStateReport, ViewTransientreport, ViewLabelGridItem, ViewNoLabelsMenuItem, ViewAllLabelMenuItem,
              ViewOnlyLabelsMenuItem},
             false);
  // The two bars belong to the window rather than to an installation, so they can be switched
  // before a type is chosen. Only a busy window disables them.
  SetEnabled({ViewSpeedbar, ViewToolbar}, !busy);
}

// Only a minimised window blocks the preferences; permute mode and the backfill selector do not.
// The presence of the engine's file is tested at each opening, so a change on disk shows the next
// time the menu opens.
void TExecutionForm::Options1Click() {
  EnableHints();
  const bool minimised = isMinimized() || (parentWidget() && parentWidget()->isMinimized());
  Preferences->setEnabled(!minimised);
  // With Preferences disabled its submenus cannot be reached, so the item below may keep its last
  // visibility.
  if (minimised) return;
  // The transient engine's parameters are offered only where "GA.OK" is installed.
  SimulationReportControlTransientAnalysis->setVisible(QFileInfo::exists(core::ProgramFolder() + QStringLiteral("GA.OK")));
}

// Like the two forwarders after it, this leaves the work to the main window, so the menu and the
// main window's own command behave alike.
void TExecutionForm::NewStudyClick() {
  if (core::VelcorForm) core::VelcorForm->NewStudySpeedButtonClick();
}

void TExecutionForm::OpenClick() {
  if (core::VelcorForm) core::VelcorForm->OpenClick();
}

void TExecutionForm::FilePrintClick() {
  if (core::VelcorForm) core::VelcorForm->PrintSpeedButtonClick();
}

// Needs no main window: the dialog is opened by this form and gets it as its parent.
void TExecutionForm::FilePrintSetupClick() {
  platform::ui::RunPrintDialog(this);
}

// Closing every execution window, or the program, frees this window, whose
// menu command is still running: the main window does it once the command has
// returned.
void TExecutionForm::FileCloseAllClick() {
  // The main window is also the receiver of the queued call, so Qt drops the call if that window
  // is destroyed before the event loop delivers it.
  if (core::VelcorForm)
    QMetaObject::invokeMethod(core::VelcorForm, &core::TVelcorForm::CloseAllExecutionWindows, Qt::QueuedConnection);
}

void TExecutionForm::Exit1Click() {
  if (core::VelcorForm) QMetaObject::invokeMethod(core::VelcorForm, &core::TVelcorForm::Exit1Click, Qt::QueuedConnection);
}

// ---- View toggles ----

void TExecutionForm::ViewExecutionNumberClick() {
  ViewExecutionNumber->setChecked(!ViewExecutionNumber->isChecked());
  // Reads the check after the flip, so the main window receives the new state. Swapping the two
  // lines would send the old one.
  if (core::VelcorForm) core::VelcorForm->ShowExecutionNumbers(ViewExecutionNumber->isChecked());
}

// The state lives in three places that have to agree: the painter, the check mark and the Kind of
// both axis records in GeneralData. That third place is why this toggle does not use
// TogglePainterOption.
void TExecutionForm::AxisItemClick() {
  const bool shown = !AxisItem->isChecked();
  if (Painter) Painter->SetShowAxes(shown);
  AxisItem->setChecked(shown);
  for (const ArrayItem item : {general::AxisX, general::AxisY}) {
    QVariantList axis = Read(GeneralData, item);
    // A missing axis record is passed over and not created. For an existing one, Kind becomes 1
    // when shown and 0 when hidden, and the local copy is then written back.
    if (axis.isEmpty()) continue;
    Write(axis, axis::Kind, shown ? 1 : 0);
    Write(GeneralData, item, axis);
  }
  FormResize();
}

// The shared body of the toggles that differ only in the painter setter they call, which is passed
// as a member pointer. The drawing area is invalidated at the end, so the change appears with the
// next paint.
void TExecutionForm::TogglePainterOption(QAction* item, void (drawing::TGraphicInstallation::*option)(bool)) {
  // The painter follows the new state before the check changes.
  const bool shown = !item->isChecked();
  // Standard smart pointers have no operator for member pointers, so the raw pointer is taken
  // first. Without a painter the check still flips.
  if (Painter) (Painter.get()->*option)(shown);
  item->setChecked(shown);
  DrawingArea->Invalidate();
}

void TExecutionForm::ViewUndergroundeffectClick() {
  TogglePainterOption(ViewUndergroundeffect, &drawing::TGraphicInstallation::SetShowUndergroundEffect);
}

void TExecutionForm::XCentreItemClick() {
  TogglePainterOption(XCentreItem, &drawing::TGraphicInstallation::SetShowSymmetryAxis);
}

void TExecutionForm::ViewCableMonitorClick() {
  // The check alone switches the cable tip.
  ViewCableMonitor->setChecked(!ViewCableMonitor->isChecked());
}

void TExecutionForm::ViewDimensionsItemClick() {
  TogglePainterOption(ViewDimensionsItem, &drawing::TGraphicInstallation::SetShowDimensions);
}

void TExecutionForm::ViewLabelGridItemClick() {
  TogglePainterOption(ViewLabelGridItem, &drawing::TGraphicInstallation::SetShowLabelGrid);
}

// Serves two kinds of caller. From the menu the three items act as a radio group; otherwise the
// call just toggles one item and its painter option. With All Labels on, choosing No Labels sends
// true to SetNoLabels, then false to SetAllLabels and SetSelectedLabelsOnly, and repaints.
void TExecutionForm::ChooseLabels(QAction* item, bool fromMenu) {
  // Without this, clicking the current choice would switch it off and leave the group with nothing
  // on.
  if (fromMenu && item->isChecked()) return;
  const bool checked = !item->isChecked();
  // Maps an item to its painter setter. Any item other than the first two lands on
  // SetSelectedLabelsOnly, so a fourth choice would need its own branch here and a place in the
  // list below.
  const auto setOption = [this](QAction* which, bool on) {
    if (!Painter) return;
    if (which == ViewNoLabelsMenuItem) Painter->SetNoLabels(on);
    else if (which == ViewAllLabelMenuItem) Painter->SetAllLabels(on);
    else Painter->SetSelectedLabelsOnly(on);
  };
  setOption(item, checked);
  item->setChecked(checked);
  // A caller that passes false gets neither the clearing of the other two items nor a repaint, and
  // has to see to both where they are needed.
  if (!fromMenu) return;
  // The three are one radio group: the others go off.
  for (QAction* other : {ViewNoLabelsMenuItem, ViewAllLabelMenuItem, ViewOnlyLabelsMenuItem}) {
    if (other == item) continue;
    // The checks and the painter options are cleared in pairs; clearing the mark alone would leave
    // the painter with two label options on at once.
    other->setChecked(false);
    setOption(other, false);
  }
  DrawingArea->Invalidate();
}

// The three wrappers tie each menu item to ChooseLabels and pass fromMenu on unchanged, so code
// outside the menu can toggle a single option.
void TExecutionForm::ViewNoLabelsMenuItemClick(bool fromMenu) { ChooseLabels(ViewNoLabelsMenuItem, fromMenu); }
void TExecutionForm::ViewAllLabelMenuItemClick(bool fromMenu) { ChooseLabels(ViewAllLabelMenuItem, fromMenu); }
void TExecutionForm::ViewOnlyLabelsMenuItemClick(bool fromMenu) { ChooseLabels(ViewOnlyLabelsMenuItem, fromMenu); }

}  // namespace velcor::execwindow
