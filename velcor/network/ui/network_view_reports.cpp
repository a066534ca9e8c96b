#include "velcor/network/ui/network_view_reports.h"

#include <QStringList>
#include <QTreeWidget>
#include <stdexcept>
#include <utility>
#include <vector>

#include "velcor/core/ui/velcor_form.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_nodes.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_solve.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/network_prepare_reports.h"
#include "velcor/network/ui/network_section_commands.h"
#include "velcor/network/ui/standard_ss_report_form.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {

namespace {

constexpr int kAllLoadedScope = 3;

void WireViewer(TStandardSSReportForm& viewer, TNetworkPage& page) {
  viewer.NetworkRecordOf = [&page](const QString& name) { return page.State().NetworkRecord(name); };
  viewer.BoroughNameOf = [&page](const TParvoSectionInfo& section) {
    return section.GetBoroughName(page.Server().Lists);
  };
  viewer.EditSection = [&page](TParvoSectionInfo& section, int kind, const QString& tag, const QString& network) {
    auto* commands = page.findChild<TNetworkSectionCommands*>();
    if (!commands) throw std::logic_error("the network page opens no sections");
    TNetworkPageServer server = page.Server();
    TSectionToOpen open;
    open.Section = &section;
    open.Node = page.NetworkTreeView->currentItem();
    open.Solved = true;
    open.Kind = kind;
    open.ContingencyTag = tag;
    open.NetworkId = section.GetIdStudy();
    open.ExecuNo = section.GetExecuNo();
    open.ContingencyId = server.Engine.ParvoContingency->LookupContingencyId(open.NetworkId, tag);
    open.NetworkName = network.isEmpty() ? server.Lists.GetNetworkName(open.NetworkId).trimmed() : network;
    if (!commands->EditSection(open) && StandardSSReportForm) {
      // Refused: the viewer comes back at once.
      StandardSSReportForm->show();
    }
  };
  viewer.PrepareReport = [&page](TParvoSectionInfo& section, int kind, const QString& tag) {
    auto* reports = page.findChild<TNetworkPrepareReports*>();
    if (!reports) throw std::logic_error("the network page prepares no reports");
    reports->PrepareSectionReport(section, kind, false, tag);
  };
  viewer.Closed = [&page](bool prepared) {
    page.RefreshSectionStatus(prepared);
    page.NetworkTreeViewChange();
    if (core::VelcorForm) core::VelcorForm->ShowNavigator();
  };
}

}  // namespace

bool ViewReportsOfSections(TNetworkPage& page, int scope) {
  TStandardSSReportForm* viewer = StandardSSReportForm;
  if (!viewer) throw std::logic_error("the report viewer is not created");
  TNetworkPageState& state = page.State();
  const int kind = state.AnalysisReportViewOption;
  std::vector<TParvoSectionInfo*> candidates;
  if (scope == kAllLoadedScope) {
    for (int i = 0; i < state.Sections.Count(); ++i) candidates.push_back(state.Sections.GetItem(i));
  } else {
    if (scope <= 1) page.StoreListSelectionInTags();
    std::vector<std::pair<QString, int>> lines;
    for (int line = 0; line < state.Sections.LinkCount(); ++line)
      lines.emplace_back(state.Sections.GetListLink(line)->GetIdStudy(), state.Sections.GetListLink(line)->GetExecuNo());
    candidates = SectionsOfGroup(scope, state.Sections, state.SectionTags, lines);
  }
  viewer->ResetViewer();
  WireViewer(*viewer, page);
  viewer->SetCaseId(state.GetCaseId());
  viewer->SetLoadType(kind <= 2 ? 2 : state.ModeOfAnalysis);
  viewer->SetAnalysisKind(kind);
  for (TParvoSectionInfo* section : candidates) {
    if (!(kind <= 4 ? section->IsSteadyStateSolved() : section->IsTransientSolved())) continue;
    QStringList networks;
    state.NetworkNodes.ListNetworksWithSection(section->GetTitle(), networks);
    if (networks.isEmpty()) networks << QString();
    for (const QString& network : networks) viewer->AddSection(section, page.NetworkTreeView, network);
  }
  if (viewer->SectionCount() == 0) return false;
  const TNetworkPageServer server = page.Server();
  for (const auto& [name, record] : state.NetworkRecords)
    viewer->AddNetworkContingency(name, server.Lists.GetSelectedContingencyName(record.NetworkId));
  if (core::VelcorForm) core::VelcorForm->HideNavigator();
  viewer->show();
  return true;
}

}  // namespace velcor::network
