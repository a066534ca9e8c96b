/*
 * Prepares the due reports of a chosen group of sections, either through the dialog or straight
 * from the page's current options. The request runs in a fixed order: check the report
 * configuration, read the kinds and the group, load the states of kinds the page does not show,
 * count what is due, prepare it, then bring back the shown states. A report is due by the state
 * held in its section, so loading must come before counting. The flag otherKindsLoaded_ links the
 * loading to the restoring.
 */
#include "velcor/network/ui/network_prepare_reports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <optional>
#include <utility>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/execution/deck_folder.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_report_event.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_report_preparation.h"
#include "velcor/network/section_solve.h"
#include "velcor/network/ui/network_page.h"
#include "velcor/network/ui/network_report_commands.h"
#include "velcor/network/ui/report_dialogs.h"

namespace velcor::network {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

constexpr int kAllSectionsLoadedGroup = 3;
constexpr int kPrepareReportsDialogHeight = 197;

void InformNothingToPrepare(const QString& text) { platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok, text); }

// The dialog's box of the page's analysis kind.
QCheckBox* BoxOfKind(TPrepareReportForm& dialog, int kind) {
  // Kinds 3 and 4 share a box, as do 15 and 16: the box stands for the analysis, and the page's
  // mode later picks the member of the pair.
  switch (kind) {
    case 1: return dialog.SSAnalysisDesignRunCB;
    case 2: return dialog.SSAnalysisTempRunCB;
    case 3:
    case 4: return dialog.SSAnalysisTempInitialRunCB;
    case 15:
    case 16: return dialog.TrAnalysisOpt6CB;
    default: return dialog.TrAnalysisOpt1CB;
  }
}

}  // namespace

// With all four boxes ticked, mode 1 gives 1, 2, 3, 15 and any other mode gives 1, 2, 4, 16. No
// box ticked gives an empty list, hence nothing due.
std::vector<int> AskedReportKinds(const QVariantList& kinds, int modeOfAnalysis) {
  const bool loadCurves = modeOfAnalysis == 1;
  std::vector<int> asked;
  if (ListHasDesignRun(kinds)) asked.push_back(1);
  if (ListHasTemperatureRun(kinds)) asked.push_back(2);
  if (ListHasInitiationRun(kinds)) asked.push_back(loadCurves ? 3 : 4);
  if (ListHasOption6(kinds)) asked.push_back(loadCurves ? 15 : 16);
  return asked;
}

std::vector<TDueReport> DueReports(const TParvoSectionInfo& section, const QVariantList& kinds, int modeOfAnalysis,
                                   const QString& contingencyTag) {
  std::vector<TDueReport> due;
  for (const int kind : AskedReportKinds(kinds, modeOfAnalysis))
    if (section.GetReportStateOfKind(kind) == 1) due.push_back({kind, kind == 1 ? kBaseCaseTag : contingencyTag});
  return due;
}

TNetworkPrepareReports::TNetworkPrepareReports(TNetworkPage& page, TReportClientSolver& solver)
    : QObject(&page), page_(page), solver_(solver) {
  RunDialog = [](TPrepareReportForm& dialog) { return dialog.exec() == QDialog::Accepted; };
  connect(page_.NetworkPrepareReportButton, &QPushButton::clicked, this, [this] { PrepareSectionReports(true); });
}

bool TNetworkPrepareReports::PrepareSectionReports(bool showDialog) {
  if (!IsReportConfigurationValid(page_.Server().Folders)) {
    platform::ui::ShowMessageText(
        MessageKind::Error, MessageButtons::Ok,
        QStringLiteral("Error! Invalid or imcomplete report configuration data detected. Please correct or complete..."));
    if (auto* commands = page_.findChild<TNetworkReportCommands*>()) commands->ReportConfigurationClick();
    // The configuration command may leave the data as invalid as before, so the check is repeated
    // before anything is prepared.
    if (!IsReportConfigurationValid(page_.Server().Folders)) return false;
  }
  TNetworkPageState& state = page_.State();
  TPrepareReportForm dialog(page_.NetworkListBox->window());
  BoxOfKind(dialog, state.AnalysisReportViewOption)->setChecked(true);
  dialog.resize(dialog.width(), kPrepareReportsDialogHeight);
  dialog.PrepareSectionsRG.SetItemIndex(state.SectionGroupOption);
  // Without the dialog the form still serves: its preselected box and group, set above, are read
  // below as if the user had confirmed them.
  if (showDialog) {
    const bool accepted = RunDialog(dialog);
    // The group is remembered even when the dialog is cancelled, so the next opening starts from
    // it.
    state.SectionGroupOption = dialog.GetSectionScope();
    if (!accepted) return false;
  }
  const QVariantList kinds = dialog.GetAnalysisKinds();
  const int group = dialog.GetSectionScope();
  LoadStatusOfKindsNotShown(kinds);
  const bool prepared =
      group <= 1 ? PrepareReportsForTaggedSections(group, kinds) : PrepareReportsForListedSections(group, kinds);
  // Needed when nothing was due: the preparation then returned before restoring the shown states.
  // After a full preparation the flag is already cleared and this call does nothing.
  ShowStatusOfShownKind();
  return prepared;
}

void TNetworkPrepareReports::LoadStatusOfKindsNotShown(const QVariantList& kinds) {
  TNetworkPageState& state = page_.State();
  const int shown = state.AnalysisReportViewOption;
  for (const int kind : AskedReportKinds(kinds, state.ModeOfAnalysis)) {
    if (kind == shown) continue;
    // Kinds up to 4 replace the steady-state option and higher ones the transient option, while
    // the other option stays as the page has it. Kind 2 passes 2 and 2 with the page's transient
    // option; kind 15 passes 15, the page's steady-state option and 15.
    page_.LoadSectionStatus(kind, kind <= 4 ? kind : state.SteadyStateViewOption, ChosenContingency(), QString(), true,
                            kind > 4 ? kind : state.TransientViewOption);
    otherKindsLoaded_ = true;
  }
}

void TNetworkPrepareReports::ShowStatusOfShownKind() {
  // Reads and clears the flag in one step, so the states are restored once per loading however
  // often this is called.
  if (!std::exchange(otherKindsLoaded_, false)) return;
  page_.RefreshSectionStatus(false);
  page_.NetworkTreeViewChange();
}

std::vector<TParvoSectionInfo*> TNetworkPrepareReports::SectionsOfGroup(int group) const {
  TNetworkPageState& state = page_.State();
  if (group == kAllSectionsLoadedGroup) {
    std::vector<TParvoSectionInfo*> all;
    for (int i = 0; i < state.Sections.Count(); ++i) all.push_back(state.Sections.GetItem(i));
    return all;
  }
  std::vector<std::pair<QString, int>> lines;
  for (int line = 0; line < state.Sections.LinkCount(); ++line)
    lines.emplace_back(state.Sections.GetListLink(line)->GetIdStudy(), state.Sections.GetListLink(line)->GetExecuNo());
  // The qualification picks the free function; the bare name would find this member instead.
  return network::SectionsOfGroup(group, state.Sections, state.SectionTags, lines);
}

int TNetworkPrepareReports::CountDueReports(const std::vector<TParvoSectionInfo*>& sections,
                                            const QVariantList& kinds) const {
  // The tag does not decide whether a report is due, so counting with the base case gives the same
  // number as the real tags.
  int count = 0;
  for (const TParvoSectionInfo* section : sections)
    count += static_cast<int>(DueReports(*section, kinds, page_.State().ModeOfAnalysis, kBaseCaseTag).size());
  return count;
}

bool TNetworkPrepareReports::PrepareReportsForTaggedSections(int group, const QVariantList& kinds) {
  // The hourglass sits in an optional so that it can be taken away before a message box waits for
  // the user.
  std::optional<platform::ui::HourglassCursor> busy(std::in_place);
  // The groups are built from the stored tags, so the current list selection must be written to
  // them first.
  page_.StoreListSelectionInTags();
  const std::vector<TParvoSectionInfo*> sections = SectionsOfGroup(group);
  const bool inWindow = group == 0;
  if (sections.empty()) {
    busy.reset();
    InformNothingToPrepare(inWindow ? QStringLiteral("Operation ignore. No section selected in the window!!!")
                    : QStringLiteral("Operation ignore. No section selected!!!"));
    return false;
  }
  if (CountDueReports(sections, kinds) == 0) {
    busy.reset();
    InformNothingToPrepare(inWindow ? QStringLiteral("Operation ignore. There's no report to prepare for analysis you asking for in "
                                     "the group of sections selected in the window!!!")
                    : QStringLiteral("Operation ignore. There's no report to prepare for analysis you asking for in "
                                     "the group of sections selected!!!"));
    return false;
  }
  PrepareDueReports(sections, kinds);
  return true;
}

bool TNetworkPrepareReports::PrepareReportsForListedSections(int group, const QVariantList& kinds) {
  std::optional<platform::ui::HourglassCursor> busy(std::in_place);
  const std::vector<TParvoSectionInfo*> sections = SectionsOfGroup(group);
  // An empty group counts zero as well and gets the same message.
  if (CountDueReports(sections, kinds) == 0) {
    busy.reset();
    InformNothingToPrepare(QStringLiteral("Operation ignore. There's no report to prepare for analysis you asking for!!!"));
    return false;
  }
  PrepareDueReports(sections, kinds);
  return true;
}

void TNetworkPrepareReports::PrepareDueReports(const std::vector<TParvoSectionInfo*>& sections,
                                               const QVariantList& kinds) {
  bool failed = false;
  std::vector<TReportFailure> runFailures;
  for (TParvoSectionInfo* section : sections) {
    for (const TDueReport& report :
         DueReports(*section, kinds, page_.State().ModeOfAnalysis, ChosenContingencyOf(*section))) {
      QString failure;
      // False stops the whole batch, remaining sections included. A true result with a failure
      // text is noted for the closing message, and the next report is still tried.
      if (!PrepareSectionReport(*section, report.Kind, false, report.ContingencyTag, &failure)) {
        failed = true;
        break;
      }
      if (!failure.isEmpty()) runFailures.push_back({section->GetTitle(), report.ContingencyTag, failure});
    }
    if (failed) break;
  }
  // Reached after a stop as well, so the page also shows what was prepared before it. Restoring
  // the shown kind refreshes the tree itself, which is why just one branch runs.
  if (otherKindsLoaded_)
    ShowStatusOfShownKind();
  else
    page_.NetworkTreeViewChange();
  if (!runFailures.empty())
    platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok, ReportFailuresText(runFailures));
}

bool TNetworkPrepareReports::PrepareSectionReport(TParvoSectionInfo& section, int kind, bool ranking,
                                                  const QString& contingencyTag, QString* failure) {
  TNetworkPageServer server = page_.Server();
  TReportPreparation preparation{server, page_.State(), solver_, execution::DeckFolder(server.CurrentUserId),
                                 LoadedReportEvent(page_.State())};
  const bool done = network::PrepareSectionReport(preparation, section, kind, ranking, contingencyTag);
  // Overwritten on each call, so an empty text clears an earlier failure.
  if (failure) *failure = preparation.Failure;
  return done;
}

QString TNetworkPrepareReports::ChosenContingency() const {
  const QComboBox& box = *page_.NetworkContingencyCB;
  return box.isEnabled() ? box.currentText().trimmed() : QString();
}

QString TNetworkPrepareReports::ChosenContingencyOf(const TParvoSectionInfo& section) const {
  const QString shown = ChosenContingency();
  // One run can thus use different contingencies: with the box disabled each section gets the one
  // chosen for its own network.
  return shown.isEmpty() ? page_.State().ChosenContingency(page_.Server().Lists, section.GetIdStudy()) : shown;
}

}  // namespace velcor::network
