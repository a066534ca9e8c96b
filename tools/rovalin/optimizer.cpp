// The run of the optimiser: options, the steps in their fixed order, and
// the exit code and log line of the first step that fails.

#include "tools/rovalin/optimizer.h"

#include <cctype>
#include <chrono>

#include "platform/os/files.h"
#include "tools/rovalin/stop_request.h"
#include "tools/rovalin/text_file.h"

namespace rovalin {
namespace {

constexpr const char* kErrorLog = "Rovalin.err";

}  // namespace

void ClearErrorLog() { platform::os::DeleteFile(kErrorLog); }

void AppendErrorLog(const std::string& message) {
  CTextFile file;
  if (!file.Open(kErrorLog, "a+t")) return;
  file.Write(message.empty() || message.back() != '\n' ? message + "\n" : message);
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

int COptimizer::Run(const std::vector<std::string>& words) {
  ClearErrorLog();
  ParseOptions(words);
  if (!LoadParameters()) {
    AppendErrorLog("Failed to load parameters. Program aborted.");
    return kLoadFailed;
  }
  ComputeDuctOffsets();
  if (!BuildTokens() || !BuildTokenSets()) {
    AppendErrorLog("Failed to create token sets. Program aborted.");
    return kTokenSetsFailed;
  }
  if (writeTokenSetReport) WriteTokenSetReport();
  constexpr const char* kTooMany = "Too many cable configurations to rate. Program aborted.";
  if (!CheckPlacementCount()) {
    AppendErrorLog(kTooMany);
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
      AppendErrorLog("Error while creating cable configurations. Program aborted.");
    }
    return kConfigurationsFailed;
  }
  // A deck that cannot be set aside is left where it is: the engine input
  // would otherwise overwrite it, or a stale copy would come back.
  if (!SetMainDeckAside()) {
    AppendErrorLog("Failed to create input file for the engine. Program aborted.");
    return kEngineInputFailed;
  }
  // Every failure from here on puts the main program's deck back first.
  auto fail = [this](RunResult result, const char* message) {
    PutMainDeckBack();
    AppendErrorLog(message);
    return result;
  };
  // A second back: file times may lag the clock a little.
  writingSince = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
  if (!WriteEngineInput()) return fail(kEngineInputFailed, "Failed to create input file for the engine. Program aborted.");
  if (!skipEngineRun) {
    if (!RunEngine()) return fail(kEngineFailed, "Error reported by the engine. Program aborted.");
    if (!LoadResults()) return fail(kResultsFailed, "Failed to load results. Program aborted.");
    if (!CheckEngineRatings()) return fail(kEngineFailed, "Error reported by the engine. Program aborted.");
  }
  if (!PutMainDeckBack()) {
    AppendErrorLog("Failed to create input file for the engine. Program aborted.");
    return kEngineInputFailed;
  }
  if (StopRequested()) return kEngineFailed;
  if (!SaveResults(keepUnsorted ? 0 : sortAscending ? 1 : -1, writeExtendedReport)) {
    AppendErrorLog("Failed to sort and/or save results. Program aborted.");
    return kSaveFailed;
  }
  AppendErrorLog("Program completed successfully.");
  return kCompleted;
}

}  // namespace rovalin
