// The run of the optimiser: options, the steps in their fixed order, and
// the exit code and log line of the first step that fails.

#include "tools/rovalin/optimizer.h"

#include <cctype>
#include <chrono>
#include <filesystem>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "tools/rovalin/stop_request.h"
#include "tools/rovalin/text_file.h"

namespace rovalin {
namespace {

constexpr const char* kErrorLog = "Rovalin.err";

// Lines not yet in the log: a full disk refused them.
std::vector<std::string>& UnwrittenLines() {
  static std::vector<std::string> lines;
  return lines;
}

}  // namespace

const std::vector<std::string>& UnwrittenErrorLines() { return UnwrittenLines(); }

void ClearErrorLog() {
  UnwrittenLines().clear();
  platform::os::DeleteFile(kErrorLog);
}

bool FlushErrorLog() {
  std::vector<std::string>& lines = UnwrittenLines();
  if (lines.empty()) return true;
  std::error_code error;
  const bool existed = std::filesystem::exists(platform::os::NativePath(kErrorLog), error);
  const auto before = existed ? std::filesystem::file_size(platform::os::NativePath(kErrorLog), error) : 0;
  CTextFile file;
  if (!file.Open(kErrorLog, "a+t")) return false;
  std::string text;
  for (const std::string& line : lines) text += line.empty() || line.back() != '\n' ? line + "\n" : line;
  const bool written = file.Write(text);
  if (file.Close() && written) {
    lines.clear();
    return true;
  }
  // Whatever part reached the disk goes again, so no line is cut or doubled.
  if (existed) {
    std::filesystem::resize_file(platform::os::NativePath(kErrorLog), before, error);
  } else {
    platform::os::DeleteFile(kErrorLog);
  }
  return false;
}

void AppendErrorLog(const std::string& message) {
  UnwrittenLines().push_back(message);
  FlushErrorLog();
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::vector<std::string> words;
  std::string word;
  for (char c : commandLine) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
    if (words.size() == 31) return words;
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

void COptimizer::ParseOptions(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (word.size() < 2 || word[0] != '-') continue;
    switch (std::toupper(static_cast<unsigned char>(word[1]))) {
      case 'A':
        eliminateDuplicates = false;
        break;
      case 'D':
        skipEngineRun = true;
        keepUnsorted = true;
        break;
      case 'N':
        phasesNotDistinguishable = true;
        break;
      case 'T':
        writeTokenSetReport = true;
        break;
      case 'U':
        keepUnsorted = true;
        break;
      case 'X':
        writeExtendedReport = true;
        break;
      default:  // K and S are accepted and change nothing.
        break;
    }
  }
}

bool COptimizer::ComputeDuctOffsets() {
  for (CCable& cable : cables) {
    const int duct = ductbank.NearestDuctIndex(cable.GetPosition());
    if (duct >= 0) cable.offset = cable.GetPosition() - ductbank.GetCentre(duct);
  }
  return true;
}

namespace {

constexpr const char* kLoadFailedLine = "Failed to load parameters. Program aborted.";
constexpr const char* kCreateFailed = "Error while creating cable configurations. Program aborted.";
constexpr const char* kTooMany = "Too many cable configurations to rate. Program aborted.";

}  // namespace

int COptimizer::Run(const std::vector<std::string>& words) {
  ClearErrorLog();
  ParseOptions(words);
  if (!LoadParameters()) {
    if (!loadProblem.empty()) AppendErrorLog(loadProblem);
    AppendErrorLog(kLoadFailedLine);
    return kLoadFailed;
  }
  ComputeDuctOffsets();
  if (!BuildTokens() || !BuildTokenSets()) {
    AppendErrorLog("Failed to create token sets. Program aborted.");
    return kTokenSetsFailed;
  }
  if (writeTokenSetReport) WriteTokenSetReport();
  if (!CheckPlacementCount()) {
    AppendErrorLog(noPlacement ? kCreateFailed : kTooMany);
    return kConfigurationsFailed;
  }
  if (!EnumerateConfigurations()) {
    if (tooManyConfigurations) {
      // Phase orders make more configurations than half the placements.
      const std::string placements =
          placementCount >= 0.0   ? " " + CountText(placementCount) + " placements of the cables,"
          : placementBound >= 0.0 ? " up to " + CountText(placementBound) + " placements of the cables,"
                                  : "";
      AppendErrorLog("The duct bank gives" + placements + " more than " +
                     CountText(static_cast<double>(mostConfigurations)) + " configurations to rate; " +
                     RunBoundText());
      AppendErrorLog(kTooMany);
    } else {
      AppendErrorLog(kCreateFailed);
    }
    return kConfigurationsFailed;
  }
  if (configurations.GetCount() == 0 && !cables.empty()) {
    AppendErrorLog("No placement of the cables fits their allowed ducts: allow more ducts to the cables.");
    AppendErrorLog(kCreateFailed);
    return kConfigurationsFailed;
  }
  // A deck that cannot be set aside is left where it is: the engine input
  // would otherwise overwrite it, or a stale copy would come back.
  if (!SetMainDeckAside()) {
    AppendErrorLog(kEngineInputFailedLine);
    return kEngineInputFailed;
  }
  // A second back: file times may lag the clock a little.
  writingSince = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
  if (const int rated = RateConfigurations(); rated != kCompleted) return rated;
  if (!PutMainDeckBack()) {
    AppendErrorLog(kEngineInputFailedLine);
    return kEngineInputFailed;
  }
  if (StopRequested()) return kEngineFailed;
  if (!SaveResults(keepUnsorted ? 0 : sortAscending ? 1 : -1, writeExtendedReport)) {
    AppendErrorLog("Failed to sort and/or save results. Program aborted.");
    return kSaveFailed;
  }
  if (!unratedNote.empty()) AppendErrorLog(unratedNote);
  AppendErrorLog("Program completed successfully.");
  return kCompleted;
}

}  // namespace rovalin
