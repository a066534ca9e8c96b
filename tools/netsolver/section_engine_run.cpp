#include "section_engine_run.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <chrono>

#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "velcor/core/folders.h"
#include "velcor/execution/engine_console_output.h"
#include "velcor/execution/historical_run_folder.h"

namespace netsolver {
namespace {

// A section that has not ended by then is taken as hung, so that one bad
// deck does not hold the job, and the solver, for ever.
constexpr std::chrono::minutes kLongestRun{10};

// A network study's run ends its console with its end time and elapsed
// time after the progress line; nothing else may follow.
bool EndsAsNetworkStudy(const QStringList& reported) {
  return reported.size() == 3 &&
         reported.at(0).trimmed() == QLatin1String(velcor::execution::kCalculationInProgressLine) &&
         reported.at(1).trimmed().startsWith(QLatin1String("Ending calculation at:")) &&
         reported.at(2).startsWith(QLatin1String("Elapsed Time:"));
}

}  // namespace

SectionWorkFolder::SectionWorkFolder(const QString& root, const QString& studyId, int executionNumber) {
  const QString path = velcor::core::AddTrailingBackslash(root) +
                       velcor::execution::RunFolderNamePart(studyId) + QStringLiteral(" ") +
                       QString::number(executionNumber) + QLatin1Char('/');
  QDir folder(path);
  if (folder.exists()) folder.removeRecursively();
  if (QDir().mkpath(path)) path_ = path;
}

SectionWorkFolder::~SectionWorkFolder() {
  if (!path_.isEmpty()) QDir(path_).removeRecursively();
}

EngineOutcome RunSteadyStateEngine(const QString& programFolder, const QString& folder) {
  EngineOutcome outcome;
  outcome.statusCode = kNoStatus;
  platform::os::ProcessStart start;
  start.program = (velcor::core::AddTrailingBackslash(programFolder) + QStringLiteral("kestw.bat")).toStdString();
  start.workingFolder = folder.toStdString();
  platform::os::Process engine;
  if (!engine.Start(start)) {
    outcome.consoleLines << QStringLiteral("kestw.bat could not be started in ") + folder;
    return outcome;
  }
  if (!engine.Wait(kLongestRun)) {
    engine.Stop();
    outcome.consoleLines << QStringLiteral("kestw did not end within %1 minutes").arg(kLongestRun.count());
    return outcome;
  }
  const velcor::execution::ConsoleOutputCheck console =
      velcor::execution::CheckConsoleOutput(folder + QLatin1String(velcor::execution::kSteadyStateConsoleFile));
  // Anything else on its console means the run broke off, whatever status it left.
  if (!console.succeeded && !EndsAsNetworkStudy(console.reportedLines)) {
    outcome.consoleLines = console.reportedLines;
    if (outcome.consoleLines.isEmpty()) outcome.consoleLines << QStringLiteral("kestw left no console output");
    return outcome;
  }
  // The engine names its files in capitals whatever the batch file asks.
  QFile status(QString::fromStdString(platform::os::NativePath((folder + QStringLiteral("SState.wrn")).toStdString())));
  if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return outcome;
  bool number = false;
  const int code = QTextStream(&status).readLine().trimmed().toInt(&number);
  if (number) outcome.statusCode = code;
  return outcome;
}

}  // namespace netsolver
