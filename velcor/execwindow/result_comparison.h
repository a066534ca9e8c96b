#pragma once
// The comparison of a run's result files with those of a reference combined
// file, written as a "Report of differences". Widget-free; the execution
// window holds one and reads its counts.

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::execwindow {

// What the report names the execution by, and its transient option.
struct ComparedExecution {
  QString studyTitle;
  QString studyId;
  QString executionTitle;
  int executionNumber = 0;
  int transientOption = 0;  // general data item 69
};

class QaResultComparison {
 public:
  // Splits both combined files into `folder` (the reference with ".CMP"),
  // writes the report (appended to an existing one with `append`) and
  // returns the number of differences. The deck is compared only when the
  // result tables differ. Throws core::FileIoError when a compared file is
  // missing or a file cannot be written; what was written stays.
  int CompareQaResults(const ComparedExecution& execution, const QString& folder, const QString& currentFile,
                       bool append, const QString& reportFile, const QString& referenceFile);
  int CompareResultTables(const ComparedExecution& execution, const QString& folder, const QString& currentFile,
                          const QString& referenceFile);
  int CompareInputDeck(const QString& folder, const QString& currentFile, const QString& referenceFile);
  // One pair: `folder` + `newFile` (blanks at its end ignored) against
  // `folder` + `referenceCopy`; the differences of this pair.
  int CompareResultFiles(const QString& folder, const QString& tag, const QString& newFile, int linesPerRecord,
                         const QString& referenceFileName, const QString& currentFileName,
                         const QString& referenceCopy);

  // Where the differences go; CompareResultFiles needs it open.
  QFile DifferenceReport;
  QStringList DifferenceLines;  // from "Study:" on, for display
  int DifferenceCount = 0;
  int SteadyStateDifferences = 0;
  int TransientDifferences = 0;
  int ArmourDataFlag = 0;  // first field of line 7 of the current D3 record

 private:
  void WriteLine(const QString& line, bool show = true);
};

}  // namespace velcor::execwindow
