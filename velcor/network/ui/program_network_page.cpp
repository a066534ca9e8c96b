#include "velcor/network/ui/program_network_page.h"

#include <QAction>

#include "velcor/core/editions.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/network/result_files.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/network_delete_commands.h"
#include "velcor/network/ui/network_modify_selected_command.h"
#include "velcor/network/ui/network_event_commands.h"
#include "velcor/network/ui/network_status_report_commands.h"
#include "velcor/network/ui/network_page_defaults_state.h"
#include "velcor/network/ui/network_report_commands.h"
#include "velcor/network/ui/network_section_commands.h"
#include "velcor/network/ui/network_solve_commands.h"
#include "velcor/network/ui/network_synchronize_commands.h"
#include "velcor/network/ui/network_xbase_export_commands.h"
#include "velcor/network/ui/program_network_section_neighbours.h"
// Import page and export items.
#include "velcor/network/ui/network_export_commands.h"
#include "velcor/network/ui/network_import_page.h"
#include "velcor/network/ui/network_prepare_reports.h"
#include "velcor/network/ui/program_report_client_solver.h"
// Quality-assurance commands.
#include "velcor/network/ui/network_qa_commands.h"

namespace velcor::network {

WiredNetworkPage::WiredNetworkPage(navigator::TNavigatorForm& navigator) : navigator_(navigator) {
  if (navigator.NetworkPageState()) {
    page_ = std::make_unique<TNetworkPage>(navigator);
    sections_ = std::make_unique<ProgramNetworkSectionNeighbours>(*page_);
    execwindow::NetworkSectionNeighboursService().Wire(sections_.get());
    TNetworkPage* page = page_.get();
    defaults_ = std::make_unique<NetworkPageDefaultsState>(
        *navigator.NetworkPageState(), [] { return ProgramNetworkPageServer().Folders; },
        [page] { page->SetPendingRefresh(2); });
    navigator.SetDefaultsState(defaults_.get());
    // The solve commands: owned by the page.
    new TNetworkSolveCommands(*page_, navigator);
    // Opening sections from the page: owned by the page.
    new TNetworkSectionCommands(*page_, navigator);
    new TNetworkReportCommands(*page_);
    // The delete commands: owned by the page.
    new TNetworkDeleteCommands(*page_);
    // Modify Selected: owned by the page.
    new TNetworkModifySelectedCommand(*page_);
    // Report preparation: the client solve in a hidden execution window.
    reportSolver_ = std::make_unique<TProgramReportClientSolver>(navigator, *page_->NetworkTreeView);
    new TNetworkPrepareReports(*page_, *reportSolver_);
    // Synchronisation with a master database: owned by the page.
    new TNetworkSynchronizeCommands(*page_, navigator);
    new TNetworkStatusReportCommands(*page_);
    // The dynamic-rating editions' events: owned by the page.
    if (core::IsDynamicRatingEdition()) new TNetworkEventCommands(*page_, navigator);
    // The export of sections to a standalone xBase installation: owned by the page.
    new TNetworkXBaseExportCommands(*page_, navigator);
    // The section search window.
    QObject::connect(page_->SearchUtilityItem, &QAction::triggered, page_.get(),
                     [&navigator] { navigator.NetworkSearchBySectionNameMenuItemClick(); });
    // The export items and the Import page: owned by the page.
    new TNetworkExportCommands(*page_, navigator);
    auto* import = new TNetworkImportPage(navigator, page_.get());
    import->NetworksChanged = [page] { page->SetPendingRefresh(1); };
    // The quality-assurance commands (shown with "lumeraqa.ok"): owned by the page.
    new TNetworkQaCommands(*page_, navigator);
  }
  // Outside the network edition there is no page to refresh.
  core::NetworkPageUnitsService().Wire(this);
}

WiredNetworkPage::~WiredNetworkPage() {
  if (sections_) execwindow::NetworkSectionNeighboursService().Wire(nullptr);
  if (defaults_) navigator_.SetDefaultsState(nullptr);
  core::NetworkPageUnitsService().Wire(nullptr);
}

void WiredNetworkPage::RefreshUnits() {
  if (!page_) return;
  if (page_->IsShown()) {
    page_->RefreshSectionStatus(false);
    page_->NetworkTreeViewChange();
  } else {
    page_->SetPendingRefresh(1);
  }
}

}  // namespace velcor::network
