#include "section_engine_run.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <cerrno>
#include <chrono>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "run_error_line.h"
#include "steady_state_server.h"
#include "velcor/core/folders.h"
#include "velcor/execution/engine_console_output.h"
#include "velcor/execution/historical_run_folder.h"
#include "velcor/execwindow/engine_status.h"
#include "velcor/execwindow/qa_result_files.h"

namespace netsolver {
namespace {

// A section that has not ended by then is taken as hung, so that one bad
// deck does not hold the job, and the solver, for ever.
constexpr std::chrono::minutes kLongestRun{10};

}  // namespace

SectionWorkFolder::SectionWorkFolder(const QString& root, const QString& studyId, int executionNumber, bool keep)
    : keep_(keep) {
  const QString path = velcor::core::AddTrailingBackslash(root) +
                       velcor::execution::RunFolderNamePart(studyId) + QStringLiteral(" ") +
                       QString::number(executionNumber) + QLatin1Char('/');
  QDir folder(path);
  if (folder.exists()) folder.removeRecursively();
  if (QDir().mkpath(path)) path_ = path;
}

SectionWorkFolder::~SectionWorkFolder() {
  if (!path_.isEmpty() && !keep_) QDir(path_).removeRecursively();
}

bool NoSpaceLeftIn(const QString& folder) {
  // Written, not asked of the file system: what it reports free may be reserved.
  const QByteArray probe = QFile::encodeName(velcor::core::AddTrailingBackslash(folder) + QStringLiteral(".space-probe"));
  const int file = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (file < 0) return errno == ENOSPC;
  static const std::vector<char> blocks(64 * 1024, 0);
  const ssize_t written = ::write(file, blocks.data(), blocks.size());
  const bool full = written < static_cast<ssize_t>(blocks.size()) && (written >= 0 || errno == ENOSPC);
  ::close(file);
  ::unlink(probe.constData());
  return full;
}

QString NoSpaceLeftText(const QString& folder) {
  return QStringLiteral("no space left on the device in ") + QDir::toNativeSeparators(QDir::cleanPath(folder));
}

namespace {

// The progress line and the closing lines a run prints whatever its end: no
// word of why it failed.
bool ProgressLine(const QString& line) {
  return line == QLatin1String(velcor::execution::kCalculationInProgressLine) ||
         line.startsWith(QLatin1String(" Ending calculation at: ")) || line.startsWith(QLatin1String("Elapsed Time:"));
}

// False, with what the engine said of its failure, when its console shows
// more than a network study's progress and closing lines.
bool ConsoleEndedWell(const QString& path, QStringList& lines, const char* engine) {
  const velcor::execution::ConsoleOutputCheck console = velcor::execution::CheckConsoleOutput(path);
  if (console.succeeded || console.succeededAsNetworkStudy) return true;
  lines.clear();
  if (!console.opened) {
    lines << QStringLiteral("%1 left no console output").arg(QLatin1String(engine));
    return false;
  }
  for (const QString& line : console.reportedLines)
    if (!line.trimmed().isEmpty() && !ProgressLine(line)) lines << line;
  if (lines.isEmpty()) lines << QStringLiteral("%1 ended without finishing its run").arg(QLatin1String(engine));
  return false;
}

// The first line of a status file as a code; kNoStatus without one.
int StatusCodeOf(const QString& path) {
  // The engines name their files in capitals whatever the batch file asks.
  QFile status(velcor::execwindow::NativeFileName(path));
  if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return kNoStatus;
  bool number = false;
  const int code = QTextStream(&status).readLine().trimmed().toInt(&number);
  return number ? code : kNoStatus;
}

// lornw's code of an input it could not read on (a record missing or
// unreadable, its run-time error); below a network study the unit number
// follows it on a line of its own, which is no code.
constexpr int kTransientInputUnreadable = 20008;
// From this code on lornw's codes are a case's or a cable's, not a stop of the run.
constexpr int kFirstTransientWarning = 25000;

// "Trans.wrn": one code a line, a cable's as a pair (code, cable), up to the
// run's last code: 0 when the run ended, else the code it stopped with. The
// last code is the run's, the ones before it its warnings; kNoStatus when
// the file holds none. `figures`: the unit after a last 20008.
int TransientStatusCodeOf(const QString& path, QList<int>& warnings, QStringList& figures) {
  QFile status(velcor::execwindow::NativeFileName(path));
  if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return kNoStatus;
  QTextStream lines(&status);
  QList<int> codes;
  while (!lines.atEnd()) {
    bool number = false;
    const int code = lines.readLine().section(u',', 0, 0).trimmed().toInt(&number);
    if (!number) continue;
    codes << code;
    if (code == 0) break;
    if (code == kTransientInputUnreadable) {
      const QString unit = lines.readLine().trimmed();
      if (!unit.isEmpty()) figures << unit;
      break;
    }
  }
  if (codes.isEmpty()) return kNoStatus;
  const int code = codes.takeLast();
  for (const int warning : codes)
    if (warning != 0 && !warnings.contains(warning)) warnings << warning;
  return code;
}

// The code of a run kestw refused with a message on its console (21002 with
// the cable, type or figure it could not rate): the code of "SState.wrn"
// when it is one that leaves no report; else the run broke off (kNoStatus).
int RefusalCodeOf(const QString& folder) {
  const int code = StatusCodeOf(folder + QStringLiteral("SState.wrn"));
  if (code == kNoStatus || code == 0) return kNoStatus;
  return velcor::execwindow::HasSteadyStateReport(velcor::execwindow::ClassifySteadyStateStatus(code)) ? kNoStatus
                                                                                                       : code;
}

// Starts the engine of the program folder in the folder, its console
// (output and errors) in `consoleFile`, as the engine's batch file does, and
// waits for it; false, with a line saying why, when it did not start or end
// in time. The engine is started itself, not through its batch file: a shell
// and the programs it starts cost more than the engine's own run here, and
// starting processes does not scale across the processors of every machine,
// so solvers that share one would slow each other. For that reason kestw,
// run for every section, is not started at all (RunKestw).
bool RunEngine(const QString& programFolder, const char* engineName, const char* consoleFile, const QString& folder,
               QStringList& lines) {
  const QString engine = QLatin1String(engineName);
  platform::os::ProcessStart start;
  start.program = (velcor::core::AddTrailingBackslash(programFolder) + engine).toStdString();
  start.workingFolder = folder.toStdString();
  platform::os::Process run;
  run.SetOutputFile(consoleFile, true);
  if (!run.Start(start)) {
    lines << QStringLiteral("%1 could not be started in %2").arg(engine, folder);
    return false;
  }
  if (!run.Wait(kLongestRun)) {
    run.Stop();
    lines << QStringLiteral("%1 did not end within %2 minutes").arg(engine).arg(kLongestRun.count());
    return false;
  }
  return true;
}

// kestw's run in the folder, its console in kSteadyStateConsoleFile, by the
// solver's engine process; as RunEngine otherwise.
bool RunKestw(const QString& programFolder, const QString& folder, QStringList& lines) {
  return SolversSteadyStateServer().Run(programFolder, folder, kLongestRun, lines);
}

}  // namespace

EngineOutcome RunSteadyStateEngine(const QString& programFolder, const QString& folder) {
  EngineOutcome outcome;
  outcome.statusCode = kNoStatus;
  if (!RunKestw(programFolder, folder, outcome.consoleLines)) return outcome;
  // Anything else on its console means the run broke off or was refused, whatever status it left.
  if (!ConsoleEndedWell(folder + QLatin1String(velcor::execution::kSteadyStateConsoleFile), outcome.consoleLines,
                        "kestw")) {
    outcome.statusCode = RefusalCodeOf(folder);
    return outcome;
  }
  outcome.statusCode = StatusCodeOf(folder + QStringLiteral("SState.wrn"));
  return outcome;
}

bool LeftASteadyStateReport(const EngineOutcome& engine) {
  return engine.statusCode != kNoStatus &&
         velcor::execwindow::HasSteadyStateReport(velcor::execwindow::ClassifySteadyStateStatus(engine.statusCode));
}

TransientOutcome RunTransientEngine(const QString& programFolder, const QString& folder) {
  TransientOutcome outcome;
  outcome.steadyState.statusCode = kNoStatus;
  outcome.statusCode = kNoStatus;
  // The transient engine starts from the steady-state run's files, and runs
  // whatever that run's end, as the transient batch file runs it.
  if (!RunKestw(programFolder, folder, outcome.steadyState.consoleLines) ||
      !RunEngine(programFolder, "lornw", velcor::execution::kTransientConsoleFile, folder, outcome.consoleLines))
    return outcome;
  if (!ConsoleEndedWell(folder + QLatin1String(velcor::execution::kSteadyStateConsoleFile),
                        outcome.steadyState.consoleLines, "kestw")) {
    outcome.steadyState.statusCode = RefusalCodeOf(folder);
    return outcome;
  }
  outcome.steadyState.statusCode = StatusCodeOf(folder + QStringLiteral("SState.wrn"));
  const bool endedWell =
      ConsoleEndedWell(folder + QLatin1String(velcor::execution::kTransientConsoleFile), outcome.consoleLines, "lornw");
  QStringList figures;
  const int code = TransientStatusCodeOf(folder + QStringLiteral("Trans.wrn"), outcome.warnings, figures);
  // A run that broke off with a message on its console (lornw's run-time
  // error of an input it cannot read) keeps the failure code it stopped
  // with; one that left none (a 0, a cable's warning at most) has no code.
  if (endedWell || (code > 0 && code < kFirstTransientWarning)) outcome.statusCode = code;
  if (!figures.isEmpty() && outcome.statusCode == code) outcome.statusText = EngineCodeText(code, figures);
  return outcome;
}

}  // namespace netsolver
