/*
 * Turns a scope of sections into a filled report viewer. The public functions build a request,
 * with or without a dialog, and pass it to BuildRequest, which resets and wires the shared viewer,
 * collects the sections that are solved for the page's analysis kind, adds them and shows the
 * window. Scopes 0 and 1 first copy the list's selection into the page's section tags, because the
 * collecting step reads the tags. The viewer reaches the page only through callbacks, which read
 * the page's state at the time they are called.
 */
#include "velcor/network/ui/network_view_reports.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/ui/message_service.h"
#include "velcor/core/editions.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/number_format.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_event_description.h"
#include "velcor/network/dynamic_rating_report_event.h"
#include "velcor/network/dynamic_rating_settings.h"
#include "velcor/network/engine_parameters_table.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_nodes.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_solve.h"
#include "velcor/network/section_tables.h"
#include "velcor/network/solver_input_tables.h"
#include "velcor/network/transient_option1_table.h"
#include "velcor/network/ui/network_event_commands.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/network_prepare_reports.h"
#include "velcor/network/ui/network_section_commands.h"
#include "velcor/network/ui/report_dialogs.h"
#include "velcor/network/ui/standard_ss_report_form.h"
#include "velcor/network/ui/tavoro_events_form.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_study.h"

namespace velcor::network {

// While this is empty, the dialog's own exec() runs; a function set here replaces it and its
// result is taken as the dialog's.
std::function<int(TPrepareReportForm&)> RunReportRequestDialog;

namespace {

// The order of these numbers matters: a scope up to kViewSelectedScope depends on the list's
// selection, and the code tests for that with <=.
constexpr int kViewSelectedInWindowScope = 0;
constexpr int kViewSelectedScope = 1;
constexpr int kViewInWindowScope = 2;
constexpr int kAllLoadedScope = 3;

void InformViewReports(const QString& text) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok, text);
}

int RunRequestDialog(TPrepareReportForm& dialog) {
  return RunReportRequestDialog ? RunReportRequestDialog(dialog) : dialog.exec();
}

// The loaded event and the comparison of the dynamic-rating editions; the
// viewer has neither in the others.
void WireViewerEvent(TStandardSSReportForm& viewer, TNetworkPage& page) {
  // The viewer is one shared object, so callbacks from an earlier wiring are cleared explicitly
  // here.
  if (!core::IsDynamicRatingEdition()) {
    viewer.DynamicRatingEventOf = nullptr;
    viewer.NavigatorEventOf = nullptr;
    viewer.SetNavigatorEvent = nullptr;
    viewer.ChooseCompareEvent = nullptr;
    return;
  }
  // An empty result means that no event is loaded. With an event but no prototype data, the factor
  // and the post-mortem flag keep the defaults of the source structure.
  viewer.DynamicRatingEventOf = [&page] {
    const TNetworkPageState& state = page.State();
    std::optional<TEventDescriptionSource> source;
    const std::optional<TDynamicRatingReportEvent> event = LoadedReportEvent(state);
    if (!event) return source;
    source.emplace();
    source->Engine = &page.Server().Engine;
    source->Event = *event;
    if (const TTavoroPrototypeData* settings = state.PrototypeData.get()) {
      source->PnfFactor = settings->GetPnfFactor();
      source->PostMortem = settings->GetPostMortem();
    }
    return source;
  };
  viewer.NavigatorEventOf = [&page] {
    const TNetworkPageState& state = page.State();
    return TStandardSSReportForm::TNavigatorEvent{state.GetCaseId(), state.GetTavoroSimulationMethod(),
                                                  state.GetParentEventId()};
  };
  // Writes back the same three values that NavigatorEventOf reads: event, method and parent event.
  // They have to move together, or the page would pair one event with another's method or parent.
  viewer.SetNavigatorEvent = [&page](const TStandardSSReportForm::TNavigatorEvent& event) {
    TNetworkPageState& state = page.State();
    state.CaseId() = event.EventId;
    state.TavoroSimulationMethod = event.Method;
    state.ParentEventId = event.ParentEventId;
  };
  // Lets the user pick the event to compare with, starting from the method and index passed in.
  // Any result other than OK gives nullopt, so the viewer can tell a cancelled choice from a real
  // one.
  viewer.ChooseCompareEvent = [&page](int method, int index) -> std::optional<TStandardSSReportForm::TCompareChoice> {
    TNetworkPageServer server = page.Server();
    // The lookup passed to the events window keeps this pointer, so the server variable must live
    // as long as that window; both are locals of this call.
    const TNetworkLists* lists = &server.Lists;
    TTavoroEventsForm events(*server.Engine.ParvoTavoroEvent,
                             [lists](const QString& id) { return lists->GetNetworkName(id); }, StandardSSReportForm);
    events.SetCompareType(method);
    events.SetInitialIndex(index);
    TNetworkEventCommands* commands = EventCommandsOf(page);
    const int result = commands && commands->RunEventsWindow ? commands->RunEventsWindow(events) : events.exec();
    if (result != TTavoroEventsForm::kOkResult) return std::nullopt;
    return TStandardSSReportForm::TCompareChoice{events.GetSelectedEventId(), events.GetSelectedParentEventId(),
                                                 events.GetCompareMethod(), events.GetSelectedIndex()};
  };
}

void WireViewer(TStandardSSReportForm& viewer, TNetworkPage& page) {
  viewer.NetworkRecordOf = [&page](const QString& name) { return page.State().NetworkRecord(name); };
  viewer.BoroughNameOf = [&page](const TParvoSectionInfo& section) {
    return section.GetBoroughName(page.Server().Lists);
  };
  // The commands object is looked up among the page's children on each request, not at wiring
  // time. It need not exist when the viewer is wired, but opening a section without it throws.
  viewer.EditSection = [&page](TParvoSectionInfo& section, int kind, const QString& tag, const QString& network) {
    auto* commands = page.findChild<TNetworkSectionCommands*>();
    if (!commands) throw std::logic_error("the network page opens no sections");
    const TSectionToOpen open = SolvedSectionToOpen(page, section, kind, tag, network);
    if (!commands->EditSection(open) && StandardSSReportForm) {
      // Refused: the viewer comes back at once.
      StandardSSReportForm->show();
    }
  };
  viewer.PrepareReport = [&page](TParvoSectionInfo& section, int kind, const QString& tag) {
    auto* reports = page.findChild<TNetworkPrepareReports*>();
    if (!reports) throw std::logic_error("the network page prepares no reports");
    // The report step fills this text when it has a failure to tell; if it writes nothing, the
    // viewer gets an empty string back.
    QString failure;
    reports->PrepareSectionReport(section, kind, false, tag, &failure);
    return failure;
  };
  // Undoes the HideNavigator call of BuildRequest, after the section statuses and the tree's view
  // have been refreshed, so the navigator comes back with current contents.
  viewer.Closed = [&page](bool prepared) {
    page.RefreshSectionStatus(prepared);
    page.NetworkTreeViewChange();
    if (core::VelcorForm) core::VelcorForm->ShowNavigator();
  };
  viewer.RankingSourceOf = [&page] {
    TNetworkPageServer server = page.Server();
    TRankingSource source;
    source.Engine = &server.Engine;
    source.LocateStatusRows = server.LocateStatusRows;
    source.Statuses = &page.State().SectionStatuses;
    // The two flags come from different edition tests: DynamicRatingEdition is set from the Tavoro
    // test and AnyDynamicRating from the general dynamic-rating test. Don't take one for the other
    // when changing the rankings.
    source.DynamicRatingEdition = core::IsTavoroEdition();
    source.AnyDynamicRating = core::IsDynamicRatingEdition();
    source.Folders = server.Folders;
    return source;
  };
  viewer.FeedersOf = [&page](const TParvoSectionInfo& section) {
    QStringList feeders;
    if (auto* location = page.Server().Engine.SectionLocation)
      location->GetExecutionFeeder(section.GetIdStudy(), section.GetExecuNo(), feeders);
    return feeders;
  };
  // A network known to the page's state answers from its record; only other names cost a lookup in
  // the network lists.
  viewer.NetworkIdOf = [&page](const QString& name) {
    if (const TParvoNetworkRec* record = page.State().NetworkRecord(name)) return record->NetworkId;
    return page.Server().Lists.GetNetworkId(name);
  };
  viewer.NetworkNameOf = [&page](const QString& id) { return page.Server().Lists.GetNetworkName(id).trimmed(); };
  viewer.LoadSectionStatus = [&page](int a, int b, const QString& contingency, int d) {
    page.LoadSectionStatus(a, b, contingency, QString(), true, d);
  };
  WireViewerEvent(viewer, page);
}

// The box's contingency while it is enabled, else the base case.
QString ChosenViewContingency(const TNetworkPage& page) {
  return page.NetworkContingencyCB->isEnabled() ? page.NetworkContingencyCB->currentText().trimmed() : kBaseCaseTag;
}

// The select call is an argument, so it has finished before Eof() is read here. A select that
// reports failure counts as having no rows, and Eof() is then not asked.
bool HasQueryRows(tables::TDBBaseTable& table, bool found) { return found && !table.Eof(); }

// The sections of the scope that pass the kind's and the filters' tests.
struct ReportCandidates {
  // All keeps every section of the scope, Passing those left after the tests. BuildRequest needs
  // both to tell "nothing selected" from "selected, but nothing to view".
  std::vector<TParvoSectionInfo*> All;
  std::vector<TParvoSectionInfo*> Passing;
};

// Gathers the scope's sections first, then drops those that are unsolved for the page's analysis
// kind or fail the request's filters. The queries run once per section, with the study, the
// execution number and the contingency as keys.
ReportCandidates CollectReportCandidates(TNetworkPage& page, const TReportRequest& request, const QString& contingency) {
  TNetworkPageState& state = page.State();
  ReportCandidates result;
  if (request.Scope == kAllLoadedScope) {
    for (int i = 0; i < state.Sections.Count(); ++i) result.All.push_back(state.Sections.GetItem(i));
  } else {
    std::vector<std::pair<QString, int>> lines;
    // The smaller count keeps the index valid on both sides: 5 rows with 3 links give 3 lines.
    const int count = std::min(page.NetworkListBox->count(), state.Sections.LinkCount());
    for (int line = 0; line < count; ++line)
      lines.emplace_back(state.Sections.GetListLink(line)->GetIdStudy(), state.Sections.GetListLink(line)->GetExecuNo());
    result.All = SectionsOfGroup(request.Scope, state.Sections, state.SectionTags, lines);
  }
  const int kind = state.AnalysisReportViewOption;
  tables::TDBBaseEngine& engine = page.Server().Engine;
  for (TParvoSectionInfo* section : result.All) {
    // Kinds up to 4 need a steady-state solution, higher ones a transient solution; so kind 4 asks
    // for the first, and kinds 5 and 15 for the second.
    if (!(kind <= 4 ? section->IsSteadyStateSolved() : section->IsTransientSolved())) continue;
    // A highlighted request keeps only sections that have error message rows for this contingency.
    // Without the report table the filter is skipped and sections pass.
    if (request.Highlighted && engine.TrReportOpt1 &&
        !HasQueryRows(*engine.TrReportOpt1,
                 engine.TrReportOpt1->SelectErrorMessages(state.GetCaseId(), state.ModeOfAnalysis, section->GetIdStudy(),
                                                          section->GetExecuNo(), contingency)))
      continue;
    // The filter counts from 1 and the stored index from 0: a section with stored index 2 passes
    // filter 3 and is dropped by filter 1. Filter values of 0 or below switch the test off, and a
    // section without input rows passes too.
    if ((kind == 5 || kind == 6) && request.ParameterFilter > 0 && engine.TrInputParam &&
        HasQueryRows(*engine.TrInputParam,
                engine.TrInputParam->SelectInputParam(state.GetCaseId(), state.ModeOfAnalysis, contingency,
                                                      section->GetIdStudy(), section->GetExecuNo(), 1)) &&
        engine.TrInputParam->GetEngineParamIndex() + 1 != request.ParameterFilter)
      continue;
    result.Passing.push_back(section);
  }
  return result;
}

QString NothingToViewMessage(int scope) {
  switch (scope) {
    case kViewSelectedScope:
      return QStringLiteral("Operation ignore. There's no report to view for the group of sections selected!!!");
    case kViewSelectedInWindowScope:
      return QStringLiteral(
          "Operation ignore. There's no report to view for the group of sections selected in the window!!!");
    case kAllLoadedScope:
      return QStringLiteral("Operation ignore. There's no report to view!!!");
    default:
      return QStringLiteral("Operation ignore. There's no report to view in the window!!!");
  }
}

// Fills the shared viewer for one request and shows it. False means that a message was shown
// instead and the viewer was reset; a request over networks goes on even without sections.
bool BuildRequest(TNetworkPage& page, const TReportRequest& request) {
  TStandardSSReportForm* viewer = StandardSSReportForm;
  if (!viewer) throw std::logic_error("the report viewer is not created");
  TNetworkPageState& state = page.State();
  const int kind = state.AnalysisReportViewOption;
  // The reset has to precede the wiring and the setters, since it clears what an earlier request
  // left and would otherwise act on the new settings.
  viewer->ResetViewer();
  WireViewer(*viewer, page);
  // Types 1 and 3 rank contingencies; 2 and those from 4 upwards rank sections. The 3 has to be
  // caught in the first test, as it would also satisfy the second. Type 0 sets neither mode.
  if (request.RankingType == 1 || request.RankingType == 3)
    viewer->SetContingencyRankingMode();
  else if (request.RankingType >= 2)
    viewer->SetSectionRankingMode();
  viewer->SetRankingLimit(request.RankingLimit);
  viewer->SetRankingType(request.RankingType);
  viewer->SetCaseId(state.GetCaseId());
  viewer->SetSimulationMethod(state.TavoroSimulationMethod);
  viewer->SetParentEventId(state.ParentEventId);
  // Kinds 1 and 2 always pass load type 2, whatever the page's mode of analysis; from kind 3 on
  // the page's mode is passed.
  viewer->SetLoadType(kind <= 2 ? 2 : state.ModeOfAnalysis);
  viewer->SetAnalysisKind(kind);
  // Qt stacks override cursors, so each return below needs its own restore, and the one set again
  // after the message is matched by the restore before show().
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString contingency = ChosenViewContingency(page);
  const ReportCandidates candidates = CollectReportCandidates(page, request, contingency);
  // A section is added once for each network that contains it, so one in two networks gives two
  // entries. The empty name makes sure that a section found in no network is still added once.
  for (TParvoSectionInfo* section : candidates.Passing) {
    QStringList networks;
    state.NetworkNodes.ListNetworksWithSection(section->GetTitle(), networks);
    if (networks.isEmpty()) networks << QString();
    for (const QString& network : networks) viewer->AddSection(section, page.NetworkTreeView, network);
  }
  const bool global = request.AllNetworks || request.LoadedNetworks;
  // Only the two selection scopes can fail for want of a selection. A request over all or over
  // loaded networks does not depend on selected sections and skips this exit.
  if (request.Scope <= kViewSelectedScope && candidates.All.empty() && !global) {
    QApplication::restoreOverrideCursor();
    InformViewReports(request.Scope == kViewSelectedScope ? QStringLiteral("Operation ignore. No section selected!!!")
                                           : QStringLiteral("Operation ignore. No section selected in the window!!!"));
    viewer->ResetViewer();
    return false;
  }
  // The message is shown for global requests as well, but those continue with a viewer that holds
  // no sections. The wait cursor comes down while the message is open.
  if (candidates.Passing.empty()) {
    QApplication::restoreOverrideCursor();
    InformViewReports(NothingToViewMessage(request.Scope));
    if (!global) {
      viewer->ResetViewer();
      return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  // The navigator is hidden only after the early returns, because it is the viewer's Closed
  // callback that shows it again.
  if (core::VelcorForm) core::VelcorForm->HideNavigator();
  const TNetworkPageServer server = page.Server();
  QStringList loadedIds;
  // A network counts as loaded by its node's image, and its name is the node text before the
  // parenthesis. A change to either in the tree also changes which networks are reported.
  for (QTreeWidgetItemIterator it(page.NetworkTreeView); *it; ++it) {
    if (core::NodeImage(*it) != kNodeLoadedImage) continue;
    const QString name = core::ExtractTextBeforeParenthesis((*it)->text(0)).trimmed();
    const TParvoNetworkRec* record = state.NetworkRecord(name);
    const QString id = record ? record->NetworkId : server.Lists.GetNetworkId(name);
    if (!candidates.Passing.empty()) viewer->AddNetworkContingency(name, server.Lists.GetSelectedContingencyName(id));
    // Ids are quoted one by one and joined later: 12 and 15 become '12','15'. With no loaded
    // network the joined text is empty.
    loadedIds << u'\'' + id + u'\'';
  }
  if (request.LoadedNetworks) viewer->SetLoadedNetworkIds(loadedIds.join(u','));
  // The same two network flags of the request mean different reports: highlighted contingencies
  // when Highlighted is set, otherwise contingencies without a solution.
  if (!request.Highlighted) {
    viewer->SetNoSolutionLoadedNetworks(request.LoadedNetworks);
    viewer->SetNoSolutionAllNetworks(request.AllNetworks);
    viewer->SetHighlightedAllNetworks(false);
  } else {
    viewer->SetHighlightedLoadedNetworks(request.LoadedNetworks);
    viewer->SetHighlightedAllNetworks(request.AllNetworks);
    viewer->SetNoSolutionAllNetworks(false);
  }
  QApplication::restoreOverrideCursor();
  viewer->show();
  return true;
}

// The option-1 filter's items: one per engine parameter set, in number order.
QStringList ParameterSetTexts(tables::TDBBaseEngine& engine) {
  QStringList texts;
  TDBBaseTableParvoEngineParameters* sets = engine.ParvoEngineParameters;
  // A missing table or a failed select gives an empty list, which leaves the filter without
  // parameter sets to offer.
  if (!sets || !sets->SelectAllParameterSets()) return texts;
  for (; !sets->Eof(); sets->MoveBy(1))
    texts << QStringLiteral("Temp. step(deg. C)=") + QString::number(sets->GetTempSteps()) +
                 QStringLiteral("   Tolerance(deg. C)=") + core::FormatNumber(sets->GetTolerance(), 2) +
                 QStringLiteral("   Max. iterations=") + QString::number(sets->GetNbIter());
  return texts;
}

}  // namespace

bool ViewReportsOfSelectedSections(TNetworkPage& page, const TReportRequest& request) {
  // Without this step, scopes 0 and 1 would be resolved from the tags of an earlier selection.
  page.StoreListSelectionInTags();
  return BuildRequest(page, request);
}

bool ViewReportsOfListedSections(TNetworkPage& page, const TReportRequest& request) {
  return BuildRequest(page, request);
}

// The request's other fields keep their defaults, which stand for plain viewing without ranking,
// filter or network reports.
bool ViewReportsOfSections(TNetworkPage& page, int scope) {
  TReportRequest request;
  request.Scope = scope;
  return scope <= kViewSelectedScope ? ViewReportsOfSelectedSections(page, request)
                                 : ViewReportsOfListedSections(page, request);
}

// Without the dialog, the scope last stored in the page's state is used and no filter applies.
// With it, the filters are read only after the user has accepted.
bool ViewReports(TNetworkPage& page, bool showDialog) {
  TNetworkPageState& state = page.State();
  TPrepareReportForm dialog(page.NetworkListBox->window());
  dialog.PrepareSectionsRG.SetItemIndex(state.SectionGroupOption);
  TReportRequest request;
  request.Scope = state.SectionGroupOption;
  if (showDialog) {
    dialog.setWindowTitle(QStringLiteral("View reports"));
    dialog.PrepareSectionsRG.Box->setTitle(QStringLiteral("View reports for"));
    const int kind = state.AnalysisReportViewOption;
    const bool optionOne = kind == 5 || kind == 6;
    // These boxes choose which runs to prepare; viewing takes the kind from the page, so they are
    // hidden.
    for (QCheckBox* box : {dialog.SSAnalysisDesignRunCB, dialog.SSAnalysisTempRunCB,
                           dialog.SSAnalysisTempInitialRunCB, dialog.TrAnalysisOpt1CB, dialog.TrAnalysisOpt6CB,
                           dialog.AllAnalysisCB})
      box->hide();
    dialog.Opt1SimulationParametersFilterLabel->setVisible(optionOne);
    dialog.Opt1SimulationParametersFilterCB->setVisible(optionOne);
    dialog.TrOpt1FilterGroupBox->setVisible(optionOne);
    if (optionOne) dialog.FillParameterFilter(ParameterSetTexts(page.Server().Engine));
    dialog.adjustSize();
    const int result = RunRequestDialog(dialog);
    // The scope is stored before the result is tested, so it is remembered even when the dialog is
    // cancelled. ShowRankingReport differs: it stores the scope only after acceptance.
    state.SectionGroupOption = dialog.GetSectionScope();
    if (result != QDialog::Accepted) return false;
    request.Scope = state.SectionGroupOption;
    request.ParameterFilter = dialog.GetParameterFilterIndex();
    request.Highlighted = dialog.IsHighlightedContingenciesChecked();
    request.LoadedNetworks = dialog.IsLoadedNetworksReportChecked();
    request.AllNetworks = dialog.IsAllNetworksReportChecked();
  }
  return request.Scope <= kViewSelectedScope ? ViewReportsOfSelectedSections(page, request)
                                         : ViewReportsOfListedSections(page, request);
}

// Asks for scope and limit, then builds a request with the given ranking type. A cancelled dialog
// leaves the page's stored options as they were.
bool ShowRankingReport(TNetworkPage& page, const QString& caption, const QString& scopeCaption, int rankingType) {
  TNetworkPageState& state = page.State();
  TPrepareReportForm dialog(page.NetworkListBox->window());
  dialog.PrepareSectionsRG.SetItemIndex(state.SectionGroupOption);
  dialog.setWindowTitle(caption);
  dialog.PrepareSectionsRG.Box->setTitle(scopeCaption);
  for (QCheckBox* box : {dialog.SSAnalysisDesignRunCB, dialog.SSAnalysisTempRunCB, dialog.SSAnalysisTempInitialRunCB,
                         dialog.TrAnalysisOpt1CB, dialog.TrAnalysisOpt6CB, dialog.AllAnalysisCB})
    box->hide();
  if (!core::IsDynamicRatingEdition()) {
    // The label's caption is held in its tooltip and copied into the text when the label is
    // needed.
    dialog.MaximumContingenciesToReportLabel->setText(dialog.MaximumContingenciesToReportLabel->toolTip());
    dialog.MaximumContingenciesToReportLabel->show();
    dialog.MaxWorstContingenciesCB->show();
    dialog.MaxWorstContingenciesCB->setCurrentIndex(state.RankingLimitIndex);
  }
  dialog.adjustSize();
  if (RunRequestDialog(dialog) != QDialog::Accepted) return false;
  state.SectionGroupOption = dialog.GetSectionScope();
  // The combo's index is kept to preselect the same entry next time, while the request below takes
  // the limit itself from the dialog.
  state.RankingLimitIndex = dialog.MaxWorstContingenciesCB->currentIndex();
  TReportRequest request;
  request.Scope = state.SectionGroupOption;
  request.RankingType = rankingType;
  request.RankingLimit = dialog.GetMaxWorstContingencies();
  return request.Scope <= kViewSelectedScope ? ViewReportsOfSelectedSections(page, request)
                                         : ViewReportsOfListedSections(page, request);
}

}  // namespace velcor::network
