#pragma once
// Quality-assurance extracts: the engines' text reports reduced to small
// comma-separated result files, read back as result arrays and compared
// between the network module and a single study.
//
// Result arrays are lists of lists of doubles, one entry per result row:
// steady state [field 2, field 1], transient option 1 [field 2, 3, 4],
// option 6 [field 2, 3] (fields counted from 0).

#include <chrono>

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace velcor::core {

enum class ReportBatchResult {
  Done,            // the batch ended and its output file opens
  NothingToRun,    // neither a steady-state nor a transient run
  NotStarted,      // the batch file could not be started
  TimedOut,        // the batch did not end in time and was stopped
  NoOutput,        // the batch ended without writing its output file
};

// Runs the report batch file of the run ("kestout.bat" steady state,
// "lornout.bat" transient option below 4, "lornout2.bat" above) from the
// program folder in `folder` (when it exists) with the program folder and
// `output` as its arguments, waits for its end and then for `output`.
ReportBatchResult RunReportBatch(const QString& output, const QString& folder, bool steady, bool transient,
                                 int transientOption,
                                 std::chrono::milliseconds timeout = std::chrono::minutes(10));

// True when the file is a combined result file that holds results: its
// first line is a section header "*[name]". An empty or missing file is
// the mark of an extract that failed.
bool HoldsQaSections(const QString& path);

// The result lines of the steady-state report: "converged" lines and the
// block after an "AC/DC" heading (without the heading and its four lines).
// Throws FileIoError when the source cannot be read or the target written.
void ExtractSteadyStateResultTable(const QString& source, const QString& target);
// Option 1: per "Desired temperatures." block k its k-th result as
// "k,k,scaling,amps,temperature"; option 6: the table after "OCCURRENCE"
// with blanks turned into ",". Throws FileIoError as above.
void ExtractTransientResultTable(const QString& source, const QString& target, int option);
// The integer as the only line of the file. Throws FileIoError.
void WriteNumberFile(const QString& file, int number);

// "Report1.dat" of the folder; false when it cannot be read.
bool ReadSteadyStateResults(const QString& folder, QVariantList& results);
// "transpr.dat" of the folder; false when it cannot be read.
bool ReadTransientResults(const QString& folder, int option, QVariantList& results);

// True when the results agree; otherwise the report lines are added to
// `lines`. Type 0 steady state, 1 or 6 the transient option.
bool CompareNetworkAndStudyResults(const QVariantList& study, const QVariantList& network, QStringList& lines,
                                   int type);

}  // namespace velcor::core
