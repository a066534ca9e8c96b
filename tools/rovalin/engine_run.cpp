// The configurations rated by the engine in batches: each batch's deck, its
// engine run and its ratings read before the next, so that what the run's
// files hold stays within the bound of a run whatever the bank.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

namespace {

// The longest text of a number of the deck's D2PCOPT.DAT or the saved list.
constexpr long long kLongestNumberBytes = 11;
constexpr long long kLongestRatingBytes = 16;

long long DigitCount(int value) { return static_cast<long long>(std::to_string(value).size()); }

}  // namespace

long long COptimizer::BatchSize() const {
  const long long total = configurations.GetCount();
  // The deck's records at their longest, with the line of bonding values, and
  // the engine's results with its line of ratings.
  long long deckBytes = 2 + (2 + kLongestNumberBytes) * cableTypes.GetSize();
  for (int c = 0; c < static_cast<int>(cables.size()); ++c) {
    std::size_t longest = 0;
    for (int d : placedTokens.usableDucts) longest = std::max(longest, EngineRecord(c, d).size());
    deckBytes += static_cast<long long>(longest) + 1;  // written with CR LF
  }
  const long long engineBytes = kEngineBytesPerConfiguration + kEngineBytesPerCable * static_cast<long long>(cables.size()) +
                                10 * static_cast<long long>(circuits.size()) + 2;
  // The saved list, written after the last batch while its files are still there.
  const long long cellBytes = 3 + DigitCount(ductbank.rows) + DigitCount(ductbank.columns);
  const long long lineBytes = kLongestRatingBytes + cellBytes * static_cast<long long>(cables.size()) +
                              (2 + kLongestNumberBytes) * cableTypes.GetSize() + 2;
  const long long room = kLargestRunBytes - kRunMarginBytes - lineBytes * total;
  return std::max(1LL, room / (deckBytes + engineBytes));
}

const std::string& COptimizer::EngineRecord(int cable, int duct) const {
  engineRecords_.resize(cables.size());
  std::vector<std::string>& records = engineRecords_[static_cast<std::size_t>(cable)];
  records.resize(static_cast<std::size_t>(ductbank.DuctCount()));
  std::string& record = records[static_cast<std::size_t>(duct)];
  if (record.empty()) record = FormatEngineRecord(cables[static_cast<std::size_t>(cable)], duct);
  return record;
}

bool COptimizer::WriteEngineInput(long long first, long long count) const {
  CTextFile values, records;
  if (!values.Open("D2PCOPT.DAT", "wt")) return false;
  if (!records.Open("D2PC.TXT", "wt")) return false;
  bool written = values.Write(std::to_string(count) + "\n");
  for (long long i = first; i < first + count && written; ++i) {
    std::string line;
    for (int t = 0; t < configurations.TypeCount(); ++t)
      line += (t ? ", " : "") + std::to_string(configurations.TypeValue(i, t));
    std::string block;
    for (int c = 0; c < configurations.CableCount(); ++c) block += EngineRecord(c, configurations.CableDuct(i, c));
    written = values.Write(line + "\n") && records.Write(block);
  }
  written = values.Close() && written;
  written = records.Close() && written;
  if (written) return true;
  // A file-size limit or a full disk is named: the engine's deck would be cut short.
  std::string reason = WriteStopReason(values.Error() != 0 ? values.Error() : records.Error());
  if (reason.empty()) reason = RunFilesReason(writingSince);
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
// arguments. The files written since writingSince are watched while it runs,
// and `waiting` is told each time they are.
EngineEnd RunEngineProcess(const std::string& program, std::filesystem::file_time_type writingSince,
                           const std::function<void()>& waiting) {
  EngineEnd end;
  platform::os::Process engine;
  platform::os::ProcessStart start;
  start.program = program;
  start.hidden = true;
  engine.SetOutputFile(kEngineConsole, true);
  if (!engine.Start(start)) return end;
  const auto deadline = std::chrono::steady_clock::now() + kEngineTimeout;
  while (!engine.Wait(kStopPoll)) {
    if (waiting) waiting();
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
  if (StopRequested()) return false;
  const std::string engine = "FATAL ERROR: The computational engine \"" + engineName + "\"";
  const auto waiting = [this] {
    if (onProgress) onProgress(ratedCount, configurations.GetCount());
  };
  const EngineEnd end = RunEngineProcess(engineFolder + engineName, writingSince, waiting);
  if (StopRequested()) return false;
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
  // A full disk or a file cut short at the file-size limit (a write that
  // only partly fits is not signalled) is named beside what the engine says.
  const std::string files = RunFilesReason(writingSince);
  if (end.code == 0 && files.empty()) return true;
  if (end.code == 0) {
    AppendErrorLog(engine + " could not write its results: " + files);
    return false;
  }
  // An exit status keeps the low 8 bits of the engine's code (10 for 21002):
  // the code it wrote is the one named.
  const int status = end.code > 0 ? EngineStatusCode() : 0;
  const int named = status > 0 && (status & 0xFF) == end.code ? status : end.code;
  AppendErrorLog(engine + " returned error code " + std::to_string(named));
  if (!files.empty()) AppendErrorLog("The engine could not write its files: " + files);
  // An engine that ended by itself left its files of this run. After a full
  // disk or a file cut short, its words (an input it could not read back) come of that.
  if (end.code > 0) {
    const std::vector<std::string> reasons = EngineStopLines();
    if (!files.empty() && !reasons.empty()) AppendErrorLog("What the engine said follows from that:");
    for (const std::string& reason : reasons) AppendErrorLog(reason);
  }
  return false;
}

namespace {

// How many of a run's configurations ended each way.
struct OutcomeCounts {
  long long rated = 0, aboveLimit = 0, notConverged = 0;
};

OutcomeCounts CountOutcomes(const CConfigurationList& configurations, long long first, long long count) {
  OutcomeCounts counts;
  for (long long i = first; i < first + count; ++i) {
    switch (configurations.Outcome(i)) {
      case ConfigurationOutcome::kRated: ++counts.rated; break;
      case ConfigurationOutcome::kCableAboveItsLimit: ++counts.aboveLimit; break;
      case ConfigurationOutcome::kNotConverged: ++counts.notConverged; break;
    }
  }
  return counts;
}

// "10 did not converge, 5 leave a cable above its temperature limit".
std::string UnratedText(const OutcomeCounts& counts) {
  std::string text;
  if (counts.notConverged > 0) text = CountText(static_cast<double>(counts.notConverged)) + " did not converge";
  if (counts.aboveLimit > 0)
    text += (text.empty() ? "" : ", ") + CountText(static_cast<double>(counts.aboveLimit)) +
            (counts.aboveLimit == 1 ? " leaves" : " leave") + " a cable above its temperature limit";
  return text;
}

}  // namespace

int COptimizer::Fail(RunResult result, const char* message) {
  PutMainDeckBack();
  AppendErrorLog(message);
  return result;
}

int COptimizer::RateConfigurations() {
  const long long total = configurations.GetCount();
  const long long batch = BatchSize();
  ratedCount = 0;
  unratedNote.clear();
  // Each configuration's own outcome counts: the engine's reasons of the
  // first batch that rated nothing are told where no batch rated any.
  std::vector<std::string> unratedReasons;
  const auto stopped = [&] {
    PutMainDeckBack();
    AppendErrorLog("The optimizer was stopped: " + CountText(static_cast<double>(ratedCount)) + " of " +
                   CountText(static_cast<double>(total)) + " configurations were rated.");
    return kEngineFailed;
  };
  for (long long first = 0; first < total; first += batch) {
    const long long count = std::min(batch, total - first);
    if (StopRequested()) return stopped();
    if (!WriteEngineInput(first, count)) return Fail(kEngineInputFailed, kEngineInputFailedLine);
    if (!skipEngineRun) {
      if (!RunEngine()) return StopRequested() ? stopped() : Fail(kEngineFailed, kEngineFailedLine);
      if (!LoadResults(first, count)) {
        const std::string files = RunFilesReason(writingSince);
        if (!files.empty()) AppendErrorLog("The results of the engine could not be read: " + files);
        return Fail(kResultsFailed, "Failed to load results. Program aborted.");
      }
      if (unratedReasons.empty() && CountOutcomes(configurations, first, count).rated == 0)
        unratedReasons = EngineStopLines();
    }
    ratedCount = first + count;
    if (onProgress) onProgress(ratedCount, total);
  }
  if (StopRequested()) return stopped();
  const OutcomeCounts counts = CountOutcomes(configurations, 0, total);
  if (counts.rated == total) return kCompleted;
  if (counts.rated > 0) {
    // Told beside the list, which holds the ratings alone.
    unratedNote = CountText(static_cast<double>(counts.rated)) + " of " + CountText(static_cast<double>(total)) +
                  " configurations rated and listed; " + UnratedText(counts) + ".";
    return kCompleted;
  }
  PutMainDeckBack();
  AppendErrorLog("FATAL ERROR: The computational engine \"" + engineName + "\" rated no configuration within the " +
                 "limits of its cables: of " + CountText(static_cast<double>(total)) + " configurations, " +
                 UnratedText(counts));
  for (const std::string& reason : unratedReasons) AppendErrorLog(reason);
  AppendErrorLog(kEngineFailedLine);
  return kEngineFailed;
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
