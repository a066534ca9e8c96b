/*
 * Runs a solve from the page's button or from the tree menu along one path: the dynamic-rating
 * branch gets the first chance to take the command, otherwise the Solve dialog is shown and its
 * choices go into the navigator's desktop settings and the page state. The networks or sections
 * are then gathered, and a solve object built for that one run works through them. The solve
 * reaches the page, the progress bar and the meter window only through the callbacks handed to it.
 * Choices are read back from the desktop settings, so the dialog has to be accepted before the
 * solve is built.
 */
#include "velcor/network/ui/network_solve_commands.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <stdexcept>

#include "velcor/core/folders.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_nodes.h"
#include "velcor/network/ui/design_run_form.h"
#include "velcor/network/ui/job_meters.h"
#include "velcor/network/ui/network_event_commands.h"
#include "velcor/network/ui/network_node_info.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/network_view_reports.h"
#include "velcor/network/ui/program_job_meters.h"
#include "velcor/network/ui/solve_sections_form.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/oracle/analysis_status_services.h"
#include "velcor/tables/network_configuration_tables.h"

namespace velcor::network {

namespace {

// Blocks in the meter's modal loop until the job ends; only a modal result of 1 counts as success.
// The meter has to exist already, because a null one throws instead of being created here.
bool WaitOnProgramMeter(const TJobWait& wait) {
  TSolveSectionMeterForm* meter = SolveSectionMeterForm;
  if (!meter) throw std::logic_error("the solve meter is not created");
  meter->SetCommandId(wait.CommandId);
  meter->SetSectionCaption(wait.Caption);
  if (wait.KeepMinimized)
    meter->KeepApplicationMinimized();
  else
    meter->RestoreApplicationAtEnd();
  meter->SelectAnalysisCommand();
  // From the second run on (RunIndex above 0) the meter keeps the state the user left it in:
  // minimized during run 0 means run 1 starts minimized too.
  if (wait.RunIndex > 0) meter->SetMinimizeOnStart(meter->isMinimized());
  return meter->ShowModal() == 1;
}

}  // namespace

TNetworkSolveCommands::TNetworkSolveCommands(TNetworkPage& page, navigator::TNavigatorForm& navigator)
    : QObject(&page), page_(page), navigator_(navigator) {
  // Host() copies this callback for each solve, so a replacement set later takes effect from the
  // next solve.
  WaitForJob = WaitOnProgramMeter;
  connect(page_.SolveAllButton, &QPushButton::clicked, this, &TNetworkSolveCommands::SolveAllButtonClick);
  connect(page_.NetworkSolveMenuItem, &QAction::triggered, this, &TNetworkSolveCommands::NetworkSolveMenuItemClick);
  connect(page_.NetworkSolveTaggedMenuItem, &QAction::triggered, this,
          &TNetworkSolveCommands::NetworkSolveTaggedMenuItemClick);
  // After the page's own popup step, which disables the items.
  connect(page_.NetworkTreeViewPopupMenu, &QMenu::aboutToShow, this, &TNetworkSolveCommands::EnableTreeItems);
}

// Solving one network needs the current node to be a network. Solving tagged ones works from any
// level except a feeder, but only while tag mode is on.
void TNetworkSolveCommands::EnableTreeItems() {
  QTreeWidgetItem* node = page_.NetworkTreeView->currentItem();
  // With the root alone or in assign mode the page's popup step left both off.
  if (page_.IsAssignMode() || !node || page_.TreeNodeCount() < 2) return;
  const int level = NodeLevel(node);
  page_.NetworkSolveMenuItem->setEnabled(level == kNetworkNodeLevel);
  page_.NetworkSolveTaggedMenuItem->setEnabled(navigator_.TagCheckMode->isChecked() && level != kFeederNodeLevel);
}

TSolveChoices TNetworkSolveCommands::Choices() const {
  const navigator::TNavigatorDesktopSettings& desktop = navigator_.Desktop;
  TSolveChoices choices;
  choices.DesignRun = desktop.DesignRun;
  choices.TemperatureRun = desktop.TemperatureRun;
  choices.TransientAnalysis = desktop.TransientRun;
  choices.ContingencyScope = desktop.ContingencyOption;
  choices.CurrentContingency = page_.NetworkContingencyCB->currentText();
  choices.CurrentContingencyIndex = page_.NetworkContingencyCB->currentIndex();
  // The design-run dialog's list is the one in force; the desktop keeps it at the end.
  choices.DesignRunTemperatures = DesignRunForm ? DesignRunForm->Temperatures() : desktop.DesignRunTemperatures;
  return choices;
}

// Presets the dialog, shows it and writes the choices back. A false result stops the caller before
// anything is minimized or solved; it can also come from the load-curve check at the end, in which
// case the choices have already been kept.
bool TNetworkSolveCommands::RunDialog(TSolveSectionsForm& dialog, bool fromButton) {
  TNetworkPageState& state = page_.State();
  navigator::TNavigatorDesktopSettings& desktop = navigator_.Desktop;
  dialog.SStateCurrentCheckBox->setChecked(desktop.DesignRun);
  dialog.SStateTempCheckBox->setChecked(desktop.TemperatureRun);
  dialog.NetworkTransientAnalysisCheckBox->setChecked(desktop.TransientRun);
  dialog.SetModeOfAnalysis(state.ModeOfAnalysis);
  dialog.SetContingencyListEnabled(page_.NetworkContingencyCB->isEnabled());
  // Temperatures edited in this nested dialog are not copied here; Choices() reads them from the
  // same form when the solve is built.
  dialog.SetDesignRunDataHandler([] {
    if (DesignRunForm) DesignRunForm->exec();
  });
  // The button offers the section group and contingency scope remembered from last time, while the
  // tree menus take their networks from the tree and switch the dialog to its menu layout.
  if (fromButton) {
    dialog.SolveSectionsRG.SetItemIndex(page_.State().SectionGroupOption);
    dialog.NetworkContingencyRG.SetItemIndex(desktop.ContingencyOption);
    dialog.PrepareViewReportsCB->setVisible(true);
  } else {
    dialog.UseForNetworkMenus();
  }
  const int result = RunSolveDialog ? RunSolveDialog(dialog) : dialog.exec();
  if (result != 1) return false;
  const int mode = dialog.GetUseLoadCurves() ? 1 : 0;
  // A changed mode is taken over only together with transient analysis. With that box cleared the
  // page keeps its old mode, whatever the dialog shows.
  if (mode != state.ModeOfAnalysis && dialog.NetworkTransientAnalysisCheckBox->isChecked()) {
    state.ModeOfAnalysis = mode;
    // Options above 2 come in pairs that differ only by mode, so the view moves to its partner:
    // going to mode 0 turns 15 into 16, and going to mode 1 turns 16 back into 15. Options up to 2
    // have no partner and stay.
    if (state.AnalysisReportViewOption > 2) {
      // The other kind of the pair: odd load curves, even step curves.
      state.AnalysisReportViewOption += mode == 0 ? 1 : -1;
      state.TransientViewOption = state.AnalysisReportViewOption;
    }
    // The listed statuses belong to the previous mode, so they are reset before being read again,
    // and a filled list is then rebuilt to show the new ones.
    if (state.Sections.Count() > 0) {
      oracle::ResetStatusLists(state.Sections, state.SectionStatuses);
      page_.RefreshSectionStatus(true);
      if (page_.NetworkListBox->count() > 0) page_.NetworkTreeViewChange();
    }
    page_.UpdateNetworkPage();
    page_.UpdateStatusGrid();
  }
  desktop.DesignRun = dialog.SStateCurrentCheckBox->isChecked();
  desktop.TemperatureRun = dialog.SStateTempCheckBox->isChecked();
  desktop.TransientRun = dialog.NetworkTransientAnalysisCheckBox->isChecked();
  // The tree menus leave the remembered scope alone; SolveFromTreeMenu passes the dialog's scope
  // straight to the solve.
  if (fromButton) desktop.ContingencyOption = dialog.GetContingencyScope();
  // A transient load-curve solve needs a curve for every network.
  const TTransientDataForLumera& transient = state.TransientData;
  // CheckLoadCurvesAssigned returning true means the solve must not go on. It is called last, so
  // it runs only for a transient solve in mode 1 with option 1 or 6 checked.
  if (desktop.TransientRun && state.ModeOfAnalysis == 1 &&
      (transient.GetOption1Checked() || transient.GetOption6Checked()) && page_.CheckLoadCurvesAssigned())
    return false;
  return true;
}

TSectionSolveHost TNetworkSolveCommands::Host() {
  TSectionSolveHost host;
  host.WaitForJob = WaitForJob;
  const TNetworkPageServer server = page_.Server();
  const TNetworkLists* lists = &server.Lists;
  host.SelectedContingency = [lists](const QString& networkId) { return lists->GetSelectedContingencyName(networkId); };
  // The progress panel takes the place of the section list, so each ShowProgress needs a
  // HideProgress to bring the list back. The label's tooltip holds its initial text, which clears
  // whatever an earlier solve left there.
  host.ShowProgress = [this](int maximum) {
    page_.NetworkListBox->hide();
    page_.NetworkSolveProgressBarPanel->show();
    page_.NetworkProgressBarLabel->setText(page_.NetworkProgressBarLabel->toolTip());
    page_.NetworkSolveProgressBar->setRange(0, maximum);
    page_.NetworkSolveProgressBar->setValue(0);
  };
  host.StepProgress = [this] {
    QProgressBar* bar = page_.NetworkSolveProgressBar;
    // Clamped at the maximum: with a range of 3, a fourth step leaves the bar at 3.
    bar->setValue(std::min(bar->maximum(), bar->value() + 1));
  };
  host.HideProgress = [this] {
    page_.NetworkSolveProgressBarPanel->hide();
    page_.NetworkListBox->show();
    page_.NetworkListBox->raise();
  };
  host.RefreshSectionStatus = [this] {
    page_.RefreshSectionStatus(true);
    page_.NetworkTreeViewChange();
  };
  host.ShowErrorLog = [this] { page_.ShowAnalysisErrorLog(); };
  host.ResetOverallTime = [] {
    if (SolveSectionMeterForm) SolveSectionMeterForm->ResetOverallTime();
  };
  host.OverallTimeText = [] { return SolveSectionMeterForm ? SolveSectionMeterForm->OverallTimeText() : QString(); };
  // Clears the meter's start-minimized flag first, so that later runs open normally, and brings
  // the main window back only if it is really minimized.
  host.RestoreApplication = [this] {
    if (SolveSectionMeterForm) SolveSectionMeterForm->SetMinimizeOnStart(false);
    if (core::VelcorForm && core::VelcorForm->isMinimized()) {
      if (SolveSectionMeterForm) SolveSectionMeterForm->showNormal();
      core::VelcorForm->ShowNavigator();
      core::VelcorForm->showMaximized();
    }
  };
  return host;
}

// The jobs, the solve state and the solve are locals that end with this call, so `run` has to
// finish its work before returning and must not keep the reference.
void TNetworkSolveCommands::SolveWith(const std::function<void(TSectionSolve&)>& run) {
  TNetworkPageServer server = page_.Server();
  tables::TDBBaseEngine& engine = server.Engine;
  TAnalysisJobTables tables{*engine.ParvoCommandAnalysis, *engine.ParvoAnalysisSection,
                            *engine.ParvoAnalysisNetwork, *engine.ParvoAnalysisErrorLog,
                            *engine.ParvoNetworkCase,     *engine.ParvoContingency};
  TNetworkPageState& state = page_.State();
  TAnalysisJobs::Context context;
  context.UserId = server.CurrentUserId;
  const TNetworkLists* lists = &server.Lists;
  context.NetworkName = [lists](const QString& id) { return lists->GetNetworkName(id); };
  TAnalysisJobs jobs(tables, context);
  TSectionSolveState solveState{state.Sections, state.SectionStatuses, state.TransientData, *engine.TrInputParam,
                                state.GetCaseId(), state.ModeOfAnalysis, server.Folders,
                                core::AddTrailingBackslash(core::ProgramFolder()), state.SolvedNetworkList,
                                state.MessageList};
  // Choices and callbacks are taken at this moment, after the dialog has stored its values; later
  // changes to the desktop settings do not reach a running solve.
  TSectionSolve solve(jobs, solveState, Choices(), Host());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  run(solve);
  QApplication::restoreOverrideCursor();
}

// With both flags false the result is the current node alone, or empty when that is not a network.
// Otherwise the whole tree is walked, and `loaded` wins over `tagged` if both are set.
std::vector<TSolveNetwork> TNetworkSolveCommands::TreeNetworks(bool tagged, bool loaded) const {
  std::vector<TSolveNetwork> networks;
  TNetworkPageState& state = page_.State();
  const auto add = [&](QTreeWidgetItem* node) {
    TSolveNetwork network;
    // The name without its parenthesised tail is the key for both lookups below. A network found
    // in neither is still added, with its id and tags left at their defaults.
    network.NetworkName = core::ExtractTextBeforeParenthesis(node->text(0));
    if (node->parent()) network.BoroughName = core::ExtractTextBeforeParenthesis(node->parent()->text(0));
    if (const TParvoNetworkRec* record = state.NetworkRecord(network.NetworkName)) {
      network.NetworkId = record->NetworkId;
      network.ContingencyTags = record->ContingencyTags;
      network.Checked = record->Checked;
    }
    const TParvoNetworkNodeInfo* info = state.NetworkNodes.FindByName(network.NetworkName);
    network.Loaded = info && info->GetImageIndex() == kNodeLoadedImage;
    networks.push_back(network);
  };
  if (!tagged && !loaded) {
    QTreeWidgetItem* node = page_.NetworkTreeView->currentItem();
    if (node && NodeLevel(node) == kNetworkNodeLevel) add(node);
    return networks;
  }
  for (QTreeWidgetItemIterator it(page_.NetworkTreeView); *it; ++it) {
    if (NodeLevel(*it) != kNetworkNodeLevel) continue;
    if (loaded ? core::NodeImage(*it) == kNodeLoadedImage
               : navigator::TNavigatorForm::StateIndex(*it) == navigator::kTaggedImage)
      add(*it);
  }
  return networks;
}

void TNetworkSolveCommands::MinimizeApplication() {
  if (core::VelcorForm) core::VelcorForm->showMinimized();
  navigator_.hide();
}

// MinimizeApplication hides the navigator, so a visible one means there is nothing to restore:
// either nothing was minimized or the windows are already back.
void TNetworkSolveCommands::RestoreAfterSolve() {
  if (navigator_.isVisible()) return;
  if (core::VelcorForm) {
    core::VelcorForm->showMaximized();
    core::VelcorForm->ShowNavigator();
  } else {
    navigator_.show();
  }
}

// The dynamic-rating editions solve the loaded event on the chosen networks.
bool TNetworkSolveCommands::SolveLoadedEvent(const std::function<std::vector<TSolveNetwork>()>& networks) {
  TNetworkEventCommands* events = EventCommandsOf(page_);
  if (!events) return false;
  // A refusal here still returns true. The command counts as handled, and the caller must not fall
  // through to the ordinary Solve dialog.
  if (!events->RequireLoadedEvent() || !events->EditTavoroSolveSettings()) return true;
  if (page_.State().ModeOfAnalysis == 1 && page_.CheckLoadCurvesAssigned()) return true;
  // The networks are collected only now, so a cancelled or refused event solve never walks the
  // tree.
  events->SolveEventNetworks(networks(), WaitForJob);
  return true;
}

void TNetworkSolveCommands::SolveAllButtonClick() {
  if (SolveLoadedEvent([this] { return TreeNetworks(false, true); })) return;
  TSolveSectionsForm dialog(page_.State().TransientData,
                            [this] { return page_.Server().Engine.LumeraConfig->IsMaintenanceInProgress(); },
                            &navigator_);
  if (!RunDialog(dialog, true)) return;
  const int group = dialog.GetSectionsScope();
  if (dialog.GetMinimizeApplication()) MinimizeApplication();
  TNetworkPageState& state = page_.State();
  if (group == kLoadedGroup) {
    const std::vector<TSolveNetwork> loaded = TreeNetworks(false, true);
    SolveWith([&](TSectionSolve& solve) { solve.SolveLoadedNetworks(loaded); });
  } else {
    // The id of the current network goes along with the sections; it stays empty when the current
    // node is at another level or has no record.
    QTreeWidgetItem* node = page_.NetworkTreeView->currentItem();
    QString tracked;
    if (node && NodeLevel(node) == kNetworkNodeLevel)
      if (const TParvoNetworkRec* record = state.NetworkRecord(core::ExtractTextBeforeParenthesis(node->text(0))))
        tracked = record->NetworkId;
    // Must come before SectionsOfGroup, which reads the tags: without it the group would be chosen
    // from an outdated list selection.
    page_.StoreListSelectionInTags();
    std::vector<std::pair<QString, int>> lines;
    // List rows and section links are paired by index, so the shorter count bounds the loop: 10
    // rows with 8 links give 8 lines.
    const int count = std::min(page_.NetworkListBox->count(), state.Sections.LinkCount());
    for (int line = 0; line < count; ++line)
      lines.emplace_back(state.Sections.GetListLink(line)->GetIdStudy(), state.Sections.GetListLink(line)->GetExecuNo());
    const auto sections = SectionsOfGroup(group, state.Sections, state.SectionTags, lines);
    SolveWith([&](TSectionSolve& solve) { solve.SolveSections(group, sections, tracked); });
  }
  // Remembered for the next time the button opens the dialog. The windows come back before any
  // reports are opened over them.
  page_.State().SectionGroupOption = group;
  RestoreAfterSolve();
  if (dialog.PrepareViewReportsCB->isChecked()) ViewReportsOfSections(page_, group);
}

void TNetworkSolveCommands::NetworkSolveMenuItemClick() { SolveFromTreeMenu(false); }

void TNetworkSolveCommands::NetworkSolveTaggedMenuItemClick() { SolveFromTreeMenu(true); }

// The networks are read from the tree after the dialog closes, and the scope comes from the dialog
// itself rather than from the desktop settings.
void TNetworkSolveCommands::SolveFromTreeMenu(bool tagged) {
  if (SolveLoadedEvent([this, tagged] { return TreeNetworks(tagged, false); })) return;
  TSolveSectionsForm dialog(page_.State().TransientData,
                            [this] { return page_.Server().Engine.LumeraConfig->IsMaintenanceInProgress(); },
                            &navigator_);
  if (!RunDialog(dialog, false)) return;
  if (dialog.GetMinimizeApplication()) MinimizeApplication();
  const std::vector<TSolveNetwork> networks = TreeNetworks(tagged, false);
  const int scope = dialog.GetContingencyScope();
  SolveWith([&](TSectionSolve& solve) { solve.SolveNetworkSections(scope, networks, tagged, false); });
  RestoreAfterSolve();
}

}  // namespace velcor::network
