#include "debug_extract.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "platform/os/paths.h"
#include "velcor/core/text_files.h"
#include "velcor/core/quality_extracts.h"

namespace netsolver {
namespace {

QString DebugNativePath(const QString& path) { return QString::fromStdString(platform::os::NativePath(path.toStdString())); }

}  // namespace

QString WriteDebugExtract(const QString& runFolder, const QString& target) {
  // The extract waits for a source that is late: a missing one is no result.
  if (!QFileInfo::exists(DebugNativePath(runFolder + QStringLiteral("sstate.tab"))))
    return QStringLiteral("the run left no steady-state report");
  try {
    velcor::core::ExtractSteadyStateResultTable(runFolder + QStringLiteral("sstate.tab"),
                                                runFolder + QStringLiteral("sstatepr.dat"));
  } catch (const velcor::core::FileIoError& error) {
    return QString::fromUtf8(error.what());
  }
  QFile::remove(DebugNativePath(target));
  const velcor::core::ReportBatchResult batch = velcor::core::RunReportBatch(target, runFolder, true, false, 0);
  if (batch == velcor::core::ReportBatchResult::Done && velcor::core::HoldsQaSections(target)) return {};
  QFile::remove(DebugNativePath(target));
  switch (batch) {
    case velcor::core::ReportBatchResult::NotStarted: return QStringLiteral("the report batch could not be started");
    case velcor::core::ReportBatchResult::TimedOut: return QStringLiteral("the report batch did not end in time");
    case velcor::core::ReportBatchResult::NoOutput: return QStringLiteral("the report batch wrote no file");
    default: return QStringLiteral("the report batch wrote no results");
  }
}

}  // namespace netsolver
