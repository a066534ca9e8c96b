// The report viewer in the dynamic-rating editions: the event's occurrence
// texts, the compare button and the comparison of two approaches' results.
#include <QApplication>
#include <QButtonGroup>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <optional>
#include <stdexcept>

#include "velcor/core/editions.h"
#include "velcor/network/analysis_status_tables.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/result_comparison.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_report_view.h"
#include "velcor/network/section_status.h"
#include "velcor/network/ui/standard_ss_report_form.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/study_defaults_tables.h"

namespace velcor::network {

namespace {

// The compare code treats kind 1 apart from the rest: it has its own status table, report file and
// merge layout. Any other kind takes the second branch.
constexpr int kReverseAmpacityKind = 1;
// Status of a kind other than 1 is read and written in the record under 15. With load type 0 the
// viewer's own kind is 16, yet the record is still addressed with 15, while the file lookup and
// the section keep 16.
constexpr int kOptionSixKind = 15;
constexpr int kStmOrder = 1;

// Counts the parents above the node, so a top-level node gives 0. A null node also gives 0 and
// therefore passes the "<= 3" tests below.
int CompareNodeLevel(const QTreeWidgetItem* node) {
  int level = 0;
  for (const QTreeWidgetItem* up = node ? node->parent() : nullptr; up; up = up->parent()) ++level;
  return level;
}

// Gives 0 when there is no engine or no defaults table, so the result file lookup still gets a
// defined value.
int ComparedDefaultsTimeStamp(const TRankingSource& source) {
  return source.Engine && source.Engine->StudyHedDefault
             ? static_cast<int>(source.Engine->StudyHedDefault->GetDefaultsTimeStamp())
             : 0;
}

// A record's status of one kind, kept across the comparison.
struct ComparedKeptStatus {
  int Time = 0;
  QString Status;
  QString ErrorCode;
};

// Reads the three values that the comparison overwrites for one kind. GiveComparedStatus takes the
// result back under the same kind.
ComparedKeptStatus KeepComparedStatus(const TParvoStatusSectionInfo& record, int kind) {
  ComparedKeptStatus kept;
  kept.Time = record.GetReportState(kind);
  record.GetStatus(kind, kept.Status);
  record.GetErrorCode(kind, kept.ErrorCode);
  return kept;
}

void GiveComparedStatus(TParvoStatusSectionInfo& record, int kind, const ComparedKeptStatus& status) {
  record.SetReportState(kind, status.Time);
  record.SetStatus(kind, status.Status);
  record.SetErrorCode(kind, status.ErrorCode);
}

// The section's status text and report file of the kind for an event.
void SetSectionEventFiles(TParvoSectionInfo& section, const TParvoStatusSectionInfo& record,
                          const TReportFolders& folders, int kind, int eventId, bool loadCurves, QString& text) {
  // The text comes from the status the record holds now, so a caller must set the record's state,
  // status and error code before calling this.
  record.GetStatusText(kind == kReverseAmpacityKind ? kReverseAmpacityKind : kOptionSixKind, text);
  QString name;
  if (kind == kReverseAmpacityKind) {
    section.SetSteadyStateStatus(text);
    record.DesignRunFileName(folders, eventId, name);
    section.SetDesignRunReportFile(name);
  } else {
    section.SetTransientStatus(text);
    record.Option6FileName(folders, eventId, loadCurves, name);
    section.SetOption6ReportFile(name);
  }
}

}  // namespace

// The handler supplies the source, then the viewer's own method, parent and event id replace those
// in it. During a comparison the texts therefore follow the chosen event as soon as these three
// fields change. Without a handler, or when it returns nothing, callers get no source and fall
// back to empty text or false.
std::optional<TEventDescriptionSource> TStandardSSReportForm::EventSource() const {
  if (!DynamicRatingEventOf) return std::nullopt;
  std::optional<TEventDescriptionSource> source = DynamicRatingEventOf();
  if (!source) return source;
  source->Event.Method = simulationMethod_;
  source->Event.ParentEventId = parentEventId_;
  source->EventId = caseId_;
  return source;
}

QString TStandardSSReportForm::GetEventOccurrenceText(const TParvoSectionInfo& section, bool shortForm) const {
  const std::optional<TEventDescriptionSource> source = EventSource();
  return source ? EventOccurrenceText(*source, section, caseId_, shortForm) : QString();
}

// Differs from GetEventOccurrenceText in describing the parent event, and always in the long form.
QString TStandardSSReportForm::GetFirstEventOccurrenceText(const TParvoSectionInfo& section) const {
  const std::optional<TEventDescriptionSource> source = EventSource();
  return source ? EventOccurrenceText(*source, section, parentEventId_, false) : QString();
}

bool TStandardSSReportForm::CompareAllowed() const {
  const std::optional<TEventDescriptionSource> source = EventSource();
  return source && (source->Event.Prototype || source->PostMortem == 1);
}

// A ranking view has no current section, so there the checked order button decides; elsewhere a
// section must be current. Both cases also need CompareAllowed. ShowReport calls this after it has
// set current_, because an earlier call would judge the previous section.
void TStandardSSReportForm::RefreshCompareButton() {
  if (!IsDynamicRating()) return;
  const QTreeWidgetItem* node = ReportSectionTreeView->currentItem();
  bool enabled = CompareAllowed();
  if (IsRankingReport() && (InListMode() || CompareNodeLevel(node) <= 3))
    enabled = enabled && orderButtons_->checkedId() == kStmOrder;
  else
    enabled = enabled && current_ != nullptr;
  TavoroCompareResultsBtn->setEnabled(enabled);
}

void TStandardSSReportForm::TavoroCompareResultsBtnClick() {
  // For kind 1 the comparison works on one part of the report, so the memo must be showing that
  // part before its text is taken as the old side.
  if (analysisKind_ == kReverseAmpacityKind && SelectedPart() != kAmpacityPart) {
    InformUser(QStringLiteral(
        "Cannot compare! Select AMPACITY & AMP in particular report to compare both methods please."));
    return;
  }
  if (!NavigatorEventOf || !SetNavigatorEvent || !ChooseCompareEvent)
    throw std::logic_error("the report viewer's comparison is not wired");
  // Taken before ShowReport runs, since that replaces the memo's text with the chosen event's
  // report.
  const QStringList old = Memo->toPlainText().split(u'\n');
  const TNavigatorEvent kept = NavigatorEventOf();
  // The last index goes in and the new one is kept, so the next comparison can start from the same
  // choice. Cancelling returns before any event field has changed.
  const std::optional<TCompareChoice> choice = ChooseCompareEvent(kept.Method, eventIndex_);
  if (!choice) return;
  eventIndex_ = choice->Index;
  const int keptCase = caseId_;
  const int keptMethod = simulationMethod_;
  const int keptParent = parentEventId_;
  // The event lives in two places, the navigator and this form's three fields, and EventSource
  // prefers the form's. Both must change together, and restore must put both back on each way out.
  const auto takeChoice = [&] {
    SetNavigatorEvent({choice->EventId, choice->Method, choice->ParentEventId});
    caseId_ = choice->EventId;
    simulationMethod_ = choice->Method;
    parentEventId_ = choice->ParentEventId;
  };
  const auto restore = [&] {
    SetNavigatorEvent(kept);
    caseId_ = keptCase;
    simulationMethod_ = keptMethod;
    parentEventId_ = keptParent;
  };
  takeChoice();
  const QTreeWidgetItem* node = ReportSectionTreeView->currentItem();
  if (IsRankingReport() && (InListMode() || CompareNodeLevel(node) <= 3)) {
    // Computed rankings belong to one event. They are dropped before ShowReport so that it ranks
    // the chosen event instead of showing the old figures.
    const auto forgetRanking = [this] {
      boroughRanking_.Clear();
      networkRanking_.Clear();
      systemRanking_.FreeAll();
      rankingComputed_ = false;
    };
    forgetRanking();
    ShowReport();
    const QStringList merged =
        MergeComparedReports(old, Memo->toPlainText().split(u'\n'), ComparisonLayout::Ranking, kept.Method,
                             choice->Method);
    Memo->setPlainText(merged.join(u'\n'));
    // The memo now holds merged text. Leaving the button off keeps that text from being taken as
    // the old side of another comparison until a new view refreshes the button.
    TavoroCompareResultsBtn->setEnabled(false);
    restore();
    // The next view ranks the request's event again.
    forgetRanking();
    return;
  }
  if (!CompareStandardReport(old, *choice, kept.Method, keptCase)) {
    restore();
    InformUser(QStringLiteral(
        "Warning! Cannot compare results here because the section of interest has not been solved with the other "
        "approach. Please solve sections with both approach if you want to compare results..."),
               true);
    return;
  }
  restore();
  TavoroCompareResultsBtn->setEnabled(false);
}

// The current section's report of the chosen event merged into the shown
// one. False when the section was not solved for that event: nothing changed.
// The section's status and files are the chosen event's only while its
// report is built.
bool TStandardSSReportForm::CompareStandardReport(const QStringList& old, const TCompareChoice& choice,
                                                  int oldMethod, int requestEvent) {
  // A local copy is needed because ShowReport below clears current_ and looks the section up
  // again.
  TParvoSectionInfo* section = current_;
  const TRankingSource source = Source();
  TParvoStatusSectionInfo* record = section ? FirstStatusRecordOf(source, *section) : nullptr;
  if (!record) return false;
  const int kind = analysisKind_;
  const bool reverseAmpacity = kind == kReverseAmpacityKind;
  const int statusKind = reverseAmpacity ? kReverseAmpacityKind : kOptionSixKind;
  const bool loadCurves = loadType_ == 1;
  const int defaults = ComparedDefaultsTimeStamp(source);
  // The request event's result state is worked out while the record still holds that event's
  // status. It is handed back to the section at the end.
  const int oldState = record->SectionResultFileName(source.Folders, kind, loadCurves, requestEvent, defaults);
  // Makes ShowReport drop the section's cached lines, which would otherwise be shown as the chosen
  // event's report.
  reloadCache_ = true;
  TDBBaseTableAnalysisStatus* table = nullptr;
  if (source.Engine && reverseAmpacity)
    table = source.Engine->SSReportStatusDRun;
  else if (source.Engine)
    table = source.Engine->TrReportStatus;
  // The conditions run in order: the locate call positions the table on the chosen event's row,
  // and only after it succeeds is the end-of-table test meaningful.
  if (!table || !source.LocateStatusRows ||
      !source.LocateStatusRows(statusKind, choice.EventId, loadType_, section->GetIdStudy(), kBaseCaseTag,
                               section->GetExecuNo()) ||
      table->Eof())
    return false;
  const ComparedKeptStatus kept = KeepComparedStatus(*record, statusKind);
  // From here until the values are given back there must be no early return, or the section would
  // keep the chosen event's status.
  record->SetReportState(statusKind, table->GetTimeStamp());
  record->SetStatus(statusKind, table->GetStatusFlag());
  record->SetErrorCode(statusKind, table->GetErrCode());
  QString text;
  SetSectionEventFiles(*section, *record, source.Folders, kind, choice.EventId, loadCurves, text);
  section->SetKindState(source.Folders, kind, text,
                        record->SectionResultFileName(source.Folders, kind, loadCurves, choice.EventId, defaults));
  ShowReport();
  const QStringList merged =
      MergeComparedReports(old, Memo->toPlainText().split(u'\n'),
                           reverseAmpacity ? ComparisonLayout::ReverseAmpacity : ComparisonLayout::OptionSix,
                           oldMethod, choice.Method);
  Memo->setPlainText(merged.join(u'\n'));
  // The record goes first, because SetSectionEventFiles derives the section's status text from it.
  GiveComparedStatus(*record, statusKind, kept);
  SetSectionEventFiles(*section, *record, source.Folders, kind, requestEvent, loadCurves, text);
  section->SetKindState(source.Folders, kind, text, oldState);
  // The cache now holds the chosen event's lines, so the next view has to read the request event's
  // file again. The memo keeps the merged text until then.
  reloadCache_ = true;
  return true;
}

}  // namespace velcor::network
