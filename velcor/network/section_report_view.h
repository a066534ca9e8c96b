#pragma once
// What the network report viewer shows of a prepared report file: the
// title of a kind, the text of a missing report, the steady-state header
// and parts, and the option-1 summary, from the file's cached lines.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::network {

// The steady-state parts of the viewer's part selector ("All" is 0).
enum SteadyStatePart { kAllParts, kAmpacityPart, kLossesPart, kAcResistancePart, kCalculatedTempPart, kVoltagesPart };

// "STEADY-STATE ANALYSIS (DESIGN RUN)" ... "TRANSIENT ANALYSIS (OPTION 6)".
QString ReportViewTitle(int kind, bool dynamicRating);

// A report whose file is missing: the title and its underline after the
// kind's blanks, empty lines, then "Section not solved...".
QStringList MissingReportText(int kind, bool dynamicRating);
// A report whose preparation failed: the same title block, then why, in the
// engine's words.
QStringList FailedReportText(int kind, bool dynamicRating, const QString& failure);

// The header of a steady-state report: the title block, the creation time
// and file name, the dynamic-rating event block when there is one; for a
// part also the second and third cached lines.
QStringList SteadyStateReportHeader(const QString& title, const QString& created, const QString& fileName,
                                    bool part, const QStringList& cache, const QStringList& eventBlock = {});

// The lines holding "PERCENTAGE OF": one per load case.
QStringList ReportCaseTitles(const QStringList& cache);

// The blocks of one part (not "All"), each after its case title when the
// report has several cases; nothing when the part's heading is missing.
QStringList SteadyStateReportPart(const QStringList& cache, int part, const QStringList& caseTitles);

// The option-1 report without its runs: the head lines, then the summary.
QStringList TransientOptionOneSummary(const QStringList& cache);

}  // namespace velcor::network
