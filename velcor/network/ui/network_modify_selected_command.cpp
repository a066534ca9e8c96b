/*
 * Runs the dialog that changes many sections at once, then brings the page up to date. A click
 * first copies the list selection into the section tags, then gathers preview lines twice, from
 * the selected lines and from the tags, and hands both sets to the dialog. Once the dialog is
 * accepted it applies the changes itself while the page's progress panel stands in place of the
 * list. The dialog reaches the page's server through callbacks that ask for it again at each call.
 * Afterwards the statuses are reread before the list is refilled, since the refill works from
 * them.
 */
#include "velcor/network/ui/network_modify_selected_command.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QStringList>

#include "platform/ui/cursors.h"
#include "platform/ui/string_table.h"
#include "velcor/core/data/study_defaults.h"
#include "velcor/dialogs/design_custom_data_form.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/section_records.h"
#include "velcor/network/ui/modify_selected_form.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/oracle/analysis_status_services.h"
#include "velcor/oracle/network_page_status.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {
namespace {

// Both loads of the study defaults pass this value, so the dialog and the page state get defaults
// of the same kind.
constexpr int kNetworkInstallationType = 1;

QString PreviewLine(const TParvoSectionInfo& section, const TNetworkLists& lists) {
  return QStringLiteral("Section: ") + section.GetTitle() + QStringLiteral(" (") + section.GetNetworkName(lists) +
         QStringLiteral(", ") + section.GetBoroughName(lists) + u')';
}

}  // namespace

// The command is a child of the page and goes with it, so it can keep a plain reference. The page
// must have built its menus before this runs.
TNetworkModifySelectedCommand::TNetworkModifySelectedCommand(TNetworkPage& page) : QObject(&page), page_(page) {
  connect(page_.ModifySelectedItem, &QAction::triggered, this,
          &TNetworkModifySelectedCommand::NetworkGlobalchangesClick);
  // After the page's own popup step, which disables the item.
  connect(page_.NetworkSectionListPopupMenu, &QMenu::aboutToShow, this, [this] {
    // The popup step has just stored the list selection in the tags, so the count includes what
    // the user selected a moment ago.
    page_.ModifySelectedItem->setEnabled(page_.ListOffersSections() && page_.State().SectionTags.CountTagged() > 0);
  });
}

// The callbacks capture the page and not the command, so they may be used for as long as the page
// lives.
TModifySelectedServices TNetworkModifySelectedCommand::Services() {
  TModifySelectedServices services;
  TNetworkPage* page = &page_;
  services.LoadDefaults = [page](int caseId, QVariantList& defaults) {
    tables::TDBBaseEngine& engine = page->Server().Engine;
    if (engine.StudyHedDefault && engine.SpecDataDefault)
      core::LoadStudyDefaults(*engine.StudyHedDefault, *engine.SpecDataDefault, caseId, kNetworkInstallationType,
                              defaults);
  };
  // Both arguments go in as the form's starting values and come back changed only on acceptance; a
  // cancel returns false and leaves them as they were.
  services.AskUserSuppliedRhd = [page](int& code, double& rhd) {
    dialogs::TSpecificCustomDataForm form(page->NetworkListBox->window());
    form.UseGivenDuctData(code, rhd);
    form.ShowDuctConstructionPage();
    form.SetCaption(platform::ui::StringTable::Text(1049));
    if (form.exec() != QDialog::Accepted) return false;
    code = form.GetDuctConstructionCode();
    rhd = form.GetRHD();
    return true;
  };
  services.Engine = [page] { return &page->Server().Engine; };
  services.CurrentUserId = [page] { return page->Server().CurrentUserId; };
  services.ResetSectionStatus = [page](TParvoSectionInfo& section) {
    TNetworkPageServer server = page->Server();
    oracle::TStatusTables tables = oracle::EngineStatusTables(server.Engine);
    oracle::ResetSectionStatus(tables, section, page->State().SectionStatuses, server.Folders, nullptr);
  };
  return services;
}

void TNetworkModifySelectedCommand::NetworkGlobalchangesClick() {
  TNetworkPageState& state = page_.State();
  TNetworkPageServer server = page_.Server();
  if (server.Engine.StudyHedDefault && server.Engine.SpecDataDefault)
    core::LoadStudyDefaults(*server.Engine.StudyHedDefault, *server.Engine.SpecDataDefault, state.CaseId(),
                            kNetworkInstallationType, state.NetworkDefaults());
  page_.StoreListSelectionInTags();
  QStringList selectedLines;
  QListWidget& list = *page_.NetworkListBox;
  // Line n of the list belongs to link n, so the walk stops at the shorter of the two.
  for (int line = 0; line < list.count() && line < state.Sections.LinkCount(); ++line) {
    if (!list.item(line)->isSelected()) continue;
    const TParvoSectionDataLinkToTable* link = state.Sections.GetListLink(line);
    if (const TParvoSectionInfo* section = state.Sections.Find(link->GetIdStudy(), link->GetExecuNo()))
      selectedLines << PreviewLine(*section, server.Lists);
  }
  QStringList taggedLines;
  // This walk covers tags whose sections are not in the list at present, so it can give more lines
  // than the selection.
  for (int index = 0; index < state.SectionTags.Count(); ++index) {
    const TParvoSectionTag* tag = state.SectionTags.GetItem(index);
    if (!tag->GetTagged()) continue;
    if (const TParvoSectionInfo* section = state.Sections.Find(tag->GetIdStudy(), tag->GetExecuNo()))
      taggedLines << PreviewLine(*section, server.Lists);
  }

  TModifySelectedForm dialog(Services(), list.window());
  dialog.SetCaseId(state.CaseId());
  // Counts the preview lines: with five lines selected and one section not in memory, the dialog
  // is told 4.
  dialog.SetSelectedLineCount(static_cast<int>(selectedLines.size()));
  dialog.SetSectionLists(selectedLines, taggedLines);
  if (dialog.exec() != QDialog::Accepted) return;

  {
    platform::ui::HourglassCursor wait;
    list.hide();
    page_.NetworkSolveProgressBar->setRange(0, 1);
    page_.NetworkSolveProgressBar->setValue(0);
    page_.NetworkSolveProgressBarPanel->show();
    page_.NetworkSolveProgressBarPanel->raise();
    // The work below keeps the event loop from running, so a queued paint would come too late.
    page_.NetworkSolveProgressBarPanel->repaint();
    if (dialog.ModifySelectedInWindowCB->isChecked())
      dialog.ApplyToListedTaggedSections(list, state.SectionTags, *page_.NetworkProgressBarLabel,
                                         *page_.NetworkSolveProgressBar, state.Sections);
    else
      dialog.ApplyToTaggedSections(state.SectionTags, state.Sections, *page_.NetworkProgressBarLabel,
                                   *page_.NetworkSolveProgressBar);
  }
  page_.NetworkSolveProgressBarPanel->hide();
  page_.NetworkProgressBarLabel->setText(page_.NetworkProgressBarLabel->toolTip());
  list.raise();
  list.show();
  page_.RefreshSectionStatus(false);
  page_.NetworkTreeViewChange();
}

}  // namespace velcor::network
