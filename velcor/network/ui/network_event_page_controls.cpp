// The Network page's controls in the dynamic-rating editions: the loaded
// event's method in place of the contingency choice, the grid's analysis
// choice and the popup items these editions turn off or add.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>
#include <optional>

#include "platform/ui/cursors.h"
#include "velcor/core/editions.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_page_rules.h"
#include "velcor/network/dynamic_rating_settings.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/section_records.h"
#include "velcor/network/ui/analysis_status_flag_form.h"
#include "velcor/network/ui/network_event_commands.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/network_view_reports.h"
#include "velcor/oracle/analysis_status_services.h"

namespace velcor::network {
namespace {

// The prototype edition chooses the method on the grid's dialog; the
// event-driven edition takes it from the loaded event.
bool ChoosesMethodOnGrid() { return core::IsTavoroPrototypeEdition() && !core::IsTavoroEdition(); }

int LoadedEventPostMortem(const TNetworkPageState& state) {
  return state.PrototypeData ? state.PrototypeData->GetPostMortem() : 0;
}

}  // namespace

void TNetworkEventCommands::CreatePageControls(QWidget* sheet) {
  TavoroSelectedApproachLabel = new QLabel(sheet);
  TavoroSelectedApproachLabel->setObjectName(QStringLiteral("TavoroSelectedApproachLabel"));
  TavoroSelectedApproachLabel->resize(240, 18);
  TavoroSelectedApproachLabel->hide();
  // After the sections-ranking items, which it completes.
  NetworkRankingSectionsFromTavoroServerReportMenuItem =
      new QAction(QStringLiteral("Sections ranking report created by Tavoro Server Report..."), &page_);
  NetworkRankingSectionsFromTavoroServerReportMenuItem->setObjectName(
      QStringLiteral("NetworkRankingSectionsFromTavoroServerReportMenuItem"));
  QAction* before = page_.RankingItems.value(4, nullptr);
  page_.NetworkSectionListPopupMenu->insertAction(before, NetworkRankingSectionsFromTavoroServerReportMenuItem);
  NetworkRankingSectionsFromTavoroServerReportMenuItem->setVisible(false);
  connect(NetworkRankingSectionsFromTavoroServerReportMenuItem, &QAction::triggered, this, [this] {
    ShowRankingReport(page_, QStringLiteral("View sections ranking reports"),
                      QStringLiteral("View sections ranking reports for"), 7);
  });
  // After the other commands' popup steps, which enable their items.
  connect(page_.NetworkTreeViewPopupMenu, &QMenu::aboutToShow, this, &TNetworkEventCommands::EnableEventTreeItems);
  connect(page_.NetworkSectionListPopupMenu, &QMenu::aboutToShow, this, &TNetworkEventCommands::EnableEventListItems);
}

void TNetworkEventCommands::UpdateEventControls() {
  if (!TavoroSelectedApproachLabel) return;  // still being made
  const TNetworkPageState& state = page_.State();
  // Assign-load-curves mode shows the load library where the labels stand.
  const bool shown = state.NetworkSectionFilter != kLastChangesFilter && !page_.IsAssignMode();
  TavoroSelectedApproachLabel->move(page_.NetworkContingencyLabel->pos());
  TavoroSelectedApproachLabel->setText(SimulationMethodText(state.TavoroSimulationMethod));
  TavoroSelectedApproachLabel->setVisible(shown);
  NetworkTavoroEventIdLabel->setVisible(shown);
  NetworkTavoroEventIdLabel2->setVisible(shown);
  if (!shown) return;
  ShowEventId();
  // An event is solved for the base case only.
  {
    const QSignalBlocker quiet(page_.NetworkContingencyCB);
    page_.NetworkContingencyCB->clear();
    page_.NetworkContingencyCB->addItem(kBaseCaseTag);
    page_.NetworkContingencyCB->setCurrentIndex(0);
  }
  if (!core::IsTavoroEdition()) return;
  // Only a solved section has results of the event to open.
  const int line = page_.NetworkListBox->currentRow();
  if (line < 0 || line >= state.Sections.LinkCount()) return;
  const TParvoSectionDataLinkToTable* link = state.Sections.GetListLink(line);
  const TParvoSectionInfo* section = state.Sections.Find(link->GetIdStudy(), link->GetExecuNo());
  page_.NetworkEditButton->setEnabled(
      section && section->GetCurrentStatus().compare(QLatin1String("Solved"), Qt::CaseInsensitive) == 0);
}

void TNetworkEventCommands::ChooseDynamicRatingAnalysis() {
  TNetworkPageState& state = page_.State();
  TAnalysisStatusFlagForm dialog(&navigator_);
  const int mode = state.ModeOfAnalysis;
  dialog.SetTavoroAnalysisKind(state.AnalysisReportViewOption);
  if (state.TavoroSimulationMethod >= 999 && state.TavoroSimulationMethod <= 1003)
    dialog.SetSimulationMethod(state.TavoroSimulationMethod);
  dialog.TavoroPrototypeSimulationMethodRGClick();
  dialog.SetCurrentSimulationMethod(state.TavoroSimulationMethod);
  // The event-driven edition re-reads only a post-mortem event's results.
  if (core::IsTavoroEdition()) dialog.TavoroPrototypeAnalysisRG.Box->setEnabled(LoadedEventPostMortem(state) == 1);
  if (!(page_.RunAnalysisDialog ? page_.RunAnalysisDialog(dialog) : dialog.exec() == 1)) return;
  platform::ui::HourglassCursor wait;
  const std::optional<int> method =
      ChoosesMethodOnGrid() ? std::optional<int>(dialog.GetSimulationMethod()) : std::nullopt;
  ApplyDynamicRatingAnalysis(state, dialog.GetTavoroAnalysisKind(), method);
  // The label names the case the page shows and solves.
  ShowEventId();
  page_.FillContingencyList(page_.NetworkTreeView->currentItem());
  if (page_.NetworkListBox->count() > 0) {
    if (state.ModeOfAnalysis != mode || method) oracle::ResetStatusLists(state.Sections, state.SectionStatuses);
    page_.RefreshSectionStatus(true);
    page_.NetworkTreeViewChange();
  }
  page_.UpdateNetworkPage();
  page_.UpdateStatusGrid();
}

void TNetworkEventCommands::EnableEventTreeItems() {
  // Assign mode turns every item off; the events item comes back after it.
  NetworkTreeViewEventsMenuItem->setEnabled(!page_.IsAssignMode());
  // A dynamic-rating solve is the Solve button's, for the loaded event.
  page_.NetworkSolveMenuItem->setEnabled(false);
  page_.NetworkSolveTaggedMenuItem->setEnabled(false);
}

void TNetworkEventCommands::EnableEventListItems() {
  const TNetworkPageState& state = page_.State();
  const bool lines = page_.ListOffersSections();
  const TDynamicRatingRankingItems items =
      DynamicRatingRankingItems(state.AnalysisReportViewOption, core::IsTavoroEdition(), LoadedEventPostMortem(state),
                                NetworkTavoroEventIdLabel2->text() != QLatin1String("0"));
  QAction* server = NetworkRankingSectionsFromTavoroServerReportMenuItem;
  server->setVisible(items.ServerReportVisible);
  server->setEnabled(lines && items.ServerReportEnabled);
  const QList<QAction*>& ranking = page_.RankingItems;
  for (int i = 0; i < ranking.size(); ++i) {
    constexpr int kFirstSectionsItem = 2;
    constexpr int kFirstExposureItem = 4;
    const bool enabled = i >= kFirstExposureItem  ? items.ExposureRanking
                         : i >= kFirstSectionsItem ? items.SectionsRanking
                                                   : false;
    ranking.at(i)->setEnabled(lines && enabled);
  }
  page_.ReportContingenciesLeftItem->setEnabled(false);
}

}  // namespace velcor::network
