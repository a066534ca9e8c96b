#pragma once
// The transient report files of a network section (option 1: kinds 5 and 6;
// option 6: kinds 15 and 16), written from the solver's result tables in the
// fixed layout the report viewer cuts at its marker lines.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::network {

class TParvoSectionInfo;
class TParvoStatusSectionInfo;

struct TSectionReportRequest {
  const TParvoSectionInfo& Section;
  const TParvoStatusSectionInfo& Record;
  int Kind = 0;
  QString ContingencyTag;
  QString FileName;
  int CaseId = 0;
  int ModeOfAnalysis = 0;  // 1 load curves, 0 step curves; also the rows' load type
};

// The report's lines; empty for a kind without a transient report.
QStringList SectionReportTextLines(tables::TDBBaseEngine& engine, const TSectionReportRequest& request);

// Writes the lines over the file with CR LF; false for a kind without a
// transient report. Throws core::FileIoError when the file cannot be written.
bool WriteSectionReportText(tables::TDBBaseEngine& engine, const TSectionReportRequest& request);

}  // namespace velcor::network
