#pragma once
// The transient report files of a network section (option 1: kinds 5 and 6;
// option 6: kinds 15 and 16), written from the solver's result tables in the
// fixed layout the report viewer cuts at its marker lines.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::network {

class TParvoSectionInfo;
class TParvoStatusSectionInfo;

// The event values an option-6 report of the dynamic-rating editions shows,
// filled by the caller from its event state.
struct TDynamicRatingReportEvent {
  int Method = 999;          // the simulation method, 999 to 1003
  bool Prototype = false;    // the prototype edition, else the dynamic-rating one
  int ParentEventId = 0;     // the first event of a cascade (methods 1000, 1002)
  double ExtendedRangeTimeFrom = 0.0;  // the event settings' extended-time range (hours)
  double ExtendedRangeTimeTo = 0.0;
  QDate Today;               // the month and year of the event lines; none: the current date
};

struct TSectionReportRequest {
  const TParvoSectionInfo& Section;
  const TParvoStatusSectionInfo& Record;
  int Kind = 0;
  QString ContingencyTag;
  QString FileName;
  int CaseId = 0;
  int ModeOfAnalysis = 0;  // 1 load curves, 0 step curves; also the rows' load type
  std::optional<TDynamicRatingReportEvent> DynamicRating;  // none outside the dynamic-rating editions
};

// The report's lines; empty for a kind without a transient report.
QStringList SectionReportTextLines(tables::TDBBaseEngine& engine, const TSectionReportRequest& request);

// Writes the lines over the file with CR LF; false for a kind without a
// transient report. Throws core::FileIoError when the file cannot be written.
bool WriteSectionReportText(tables::TDBBaseEngine& engine, const TSectionReportRequest& request);

}  // namespace velcor::network
