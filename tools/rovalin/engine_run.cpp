// The batch deck of every configuration, and the one engine run that rates
// them all.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

#include <QtCore/QStringList>

#include "platform/os/error.h"
#include "platform/os/files.h"
#include "platform/os/process.h"
#include "tools/rovalin/fields.h"
#include "tools/rovalin/optimizer.h"
#include "tools/rovalin/run_files.h"
#include "tools/rovalin/stop_request.h"
#include "tools/rovalin/text_file.h"
#include "velcor/texts/engine_stop_text.h"

namespace rovalin {
namespace {

// A batch of many configurations is one engine run; a run this long has hung.
constexpr std::chrono::minutes kEngineTimeout{60};
constexpr std::chrono::milliseconds kStopPoll{200};
// The engine's console, where its batch file puts it for a study, and its status file.
constexpr const char* kEngineConsole = "KestWrt.err";
constexpr const char* kEngineStatus = "SSTATE.WRN";

std::vector<std::string> FileLines(const std::string& name) {
  std::vector<std::string> lines;
  CTextFile file;
  if (!file.Open(name, "rt")) return lines;
  for (std::string line; file.ReadLine(line);) lines.push_back(line);
  return lines;
}

// Why the engine refused: the "ERROR!" lines of its console (naming the value
// it refused), then its status code in the program's words.
std::vector<std::string> EngineStopLines() {
  std::vector<std::string> lines;
  for (const std::string& line : FileLines(kEngineConsole)) {
    const std::size_t at = line.find("ERROR!");
    if (at != std::string::npos) lines.push_back(line.substr(at));
  }
  QStringList status;
  for (const std::string& line : FileLines(kEngineStatus)) status.append(QString::fromStdString(line));
  const QString stop = velcor::texts::SteadyStateStopText(status);
  if (!stop.isEmpty()) lines.push_back(stop.toStdString());
  return lines;
}

}  // namespace

std::string COptimizer::FormatEngineRecord(const CCable& cable, int duct) const {
  const CPoint at = ductbank.GetCentre(duct) + cable.offset;
  char record[512];
  std::snprintf(record, sizeof record, "%d,%s,%d,%.3lf,%.3lf", cable.circuit + 1, cable.phase.c_str(),
                cable.cableType + 1, at.x, at.y);
  std::string text = record;
  for (const std::string& field : cable.extraFields) text += "," + field;
  return text + "\n";
}

bool COptimizer::WriteEngineInput() const {
  CTextFile values, records;
  if (!values.Open("D2PCOPT.DAT", "wt")) return false;
  if (!records.Open("D2PC.TXT", "wt")) return false;
  const int count = configurations.GetCount();
  bool written = values.Write(std::to_string(count) + "\n");
  const int typeCount = count > 0 ? configurations[0].typeValues.GetSize() : 0;
  const int cableCount = count > 0 ? configurations[0].cableDucts.GetSize() : 0;
  for (int i = 0; i < count && written; ++i) {
    const CConfiguration& configuration = configurations[i];
    std::string line;
    for (int t = 0; t < typeCount; ++t) line += (t ? ", " : "") + std::to_string(configuration.typeValues[t]);
    std::string block;
    for (int c = 0; c < cableCount; ++c)
      block += FormatEngineRecord(cables[static_cast<std::size_t>(c)], configuration.cableDucts[c]);
    written = values.Write(line + "\n") && records.Write(block);
  }
  written = values.Close() && written;
  written = records.Close() && written;
  if (written) return true;
  // A file-size limit or a full disk is named: the engine's deck would be cut short.
  std::string reason = WriteStopReason(values.Error() != 0 ? values.Error() : records.Error());
  if (reason.empty()) reason = FullDiskReason();
  AppendErrorLog("FATAL ERROR: The input file for the engine could not be written" +
                 (reason.empty() ? std::string() : ": " + reason));
  return false;
}

namespace {

// How the engine's process ended.
struct EngineEnd {
  // Its exit code; -1 when it could not be started, was stopped or ended by a signal.
  int code = -1;
  int signal = 0;
  // Stopped once the run's files passed the most a run writes.
  bool overBound = false;
};

// The engine of the optimiser's own folder, in the current folder, without
// arguments. The files written since writingSince are watched while it runs.
EngineEnd RunEngineProcess(const std::string& program, std::filesystem::file_time_type writingSince) {
  EngineEnd end;
  platform::os::Process engine;
  platform::os::ProcessStart start;
  start.program = program;
  start.hidden = true;
  engine.SetOutputFile(kEngineConsole, true);
  if (!engine.Start(start)) return end;
  const auto deadline = std::chrono::steady_clock::now() + kEngineTimeout;
  while (!engine.Wait(kStopPoll)) {
    end.overBound = BytesWrittenSince(writingSince) > kLargestRunBytes;
    if (end.overBound || StopRequested() || std::chrono::steady_clock::now() >= deadline) {
      engine.Stop();
      return end;
    }
  }
  end.code = engine.ExitCode().value_or(-1);
  end.signal = engine.EndSignal();
  return end;
}

}  // namespace

// The code on the first line of the engine's status file; 0 without one.
int EngineStatusCode() {
  const std::vector<std::string> lines = FileLines(kEngineStatus);
  int code = 0;
  return !lines.empty() && ParseInt(lines.front(), code) ? code : 0;
}

bool COptimizer::RunEngine() {
  const std::string engine = "FATAL ERROR: The computational engine \"" + engineName + "\"";
  if (StopRequested()) {
    AppendErrorLog(engine + " returned error code -1");
    return false;
  }
  const EngineEnd end = RunEngineProcess(engineFolder + engineName, writingSince);
  // Named where the run's files were the cause; the bare -1 said nothing.
  if (end.overBound) {
    AppendErrorLog(engine + " was stopped: the files of the run passed " +
                   std::to_string(kLargestRunBytes / (1024 * 1024)) + " MB, the most one run writes");
    return false;
  }
  if (end.signal == SIGXFSZ) {
    AppendErrorLog(engine + " was stopped by the system: " + WriteStopReason(EFBIG));
    return false;
  }
  const std::string fullDisk = FullDiskReason();
  if (end.code == 0 && fullDisk.empty()) return true;
  if (end.code == 0) {
    AppendErrorLog(engine + " could not write its results: " + fullDisk);
    return false;
  }
  // An exit status keeps the low 8 bits of the engine's code (10 for 21002):
  // the code it wrote is the one named.
  const int status = end.code > 0 ? EngineStatusCode() : 0;
  const int named = status > 0 && (status & 0xFF) == end.code ? status : end.code;
  AppendErrorLog(engine + " returned error code " + std::to_string(named));
  if (!fullDisk.empty()) AppendErrorLog("The engine could not write its files: " + fullDisk);
  // An engine that ended by itself left its files of this run.
  if (end.code > 0)
    for (const std::string& reason : EngineStopLines()) AppendErrorLog(reason);
  return false;
}

bool COptimizer::CheckEngineRatings() const {
  // In optimiser mode the engine writes a status per configuration, or one 0
  // for them all. Not one configuration rated (26031 for every one: no
  // converged rating, 1.00 A or 0.00 A listed) is no success.
  int code = 0;
  for (const std::string& line : FileLines(kEngineStatus)) {
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    int status = 0;
    ParseInt(line, status);  // status stays 0 when the line holds no number
    if (status == 0) return true;
    if (code == 0) code = status;
  }
  if (code == 0) return true;
  AppendErrorLog("FATAL ERROR: The computational engine \"" + engineName + "\" rated no configuration, code " +
                 std::to_string(code));
  for (const std::string& reason : EngineStopLines()) AppendErrorLog(reason);
  return false;
}

namespace {

constexpr const char* kDeck = "D2PC.TXT";
constexpr const char* kDeckAside = "D2PC_$OLD$.TXT";

// A delete that found nothing to delete succeeded.
bool DeleteIfPresent(const char* name) {
  return platform::os::DeleteFile(name) || platform::os::LastError() == platform::os::kFileNotFound;
}

}  // namespace

bool COptimizer::SetMainDeckAside() {
  if (!DeleteIfPresent(kDeckAside)) return false;
  rovalin::SetDeckAside(true);
  if (platform::os::RenameFile(kDeck, kDeckAside)) return true;
  rovalin::SetDeckAside(false);
  return false;
}

bool COptimizer::PutMainDeckBack() {
  const bool back = DeleteIfPresent(kDeck) && platform::os::RenameFile(kDeckAside, kDeck);
  if (back) rovalin::SetDeckAside(false);
  return back;
}

}  // namespace rovalin
