/*
 * Turns the files a steady-state run left in its folder into one quality-assurance extract. The
 * steps form a chain: the report is cut down to a table file, the batch works over the folder, and
 * the target is kept only when it holds results. A failure comes back as a text for the job, an
 * empty string means success.
 */
#include "debug_extract.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "velcor/core/text_files.h"
#include "velcor/core/quality_extracts.h"
#include "velcor/execwindow/qa_result_files.h"

namespace netsolver {
QString WriteDebugExtract(const QString& runFolder, const QString& target) {
  // The extract waits for a source that is late: a missing one is no result.
  if (!QFileInfo::exists(velcor::execwindow::NativeFileName(runFolder + QStringLiteral("sstate.tab"))))
    return QStringLiteral("the run left no steady-state report");
  try {
    velcor::core::ExtractSteadyStateResultTable(runFolder + QStringLiteral("sstate.tab"),
                                                runFolder + QStringLiteral("sstatepr.dat"));
  } catch (const velcor::core::FileIoError& error) {
    return QString::fromUtf8(error.what());
  }
  // An extract of an earlier run goes first, so that the check after the batch can't take it for
  // this run's output.
  QFile::remove(velcor::execwindow::NativeFileName(target));
  const velcor::core::ReportBatchResult batch = velcor::core::RunReportBatch(target, runFolder, true, false, 0);
  if (batch == velcor::core::ReportBatchResult::Done && velcor::core::HoldsQaSections(target)) return {};
  QFile::remove(velcor::execwindow::NativeFileName(target));
  switch (batch) {
    case velcor::core::ReportBatchResult::NotStarted: return QStringLiteral("the report batch could not be started");
    case velcor::core::ReportBatchResult::TimedOut: return QStringLiteral("the report batch did not end in time");
    case velcor::core::ReportBatchResult::NoOutput: return QStringLiteral("the report batch wrote no file");
    default: return QStringLiteral("the report batch wrote no results");
  }
}

}  // namespace netsolver
