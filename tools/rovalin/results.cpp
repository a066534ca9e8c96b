// The engine's ampacities read back, reduced to one value per configuration
// and saved sorted in ROVALIN.DAT (and drawn in RovalinX.dat with -X).

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/os/files.h"
#include "tools/rovalin/fields.h"
#include "tools/rovalin/optimizer.h"
#include "tools/rovalin/run_files.h"
#include "tools/rovalin/text_file.h"

namespace rovalin {
namespace {

// One value per circuit, each followed by one separator.
bool ReadResultLine(CCircuitTable& circuits, const std::string& line) {
  if (circuits.empty()) return true;
  std::istringstream stream(line);
  for (CCircuit& circuit : circuits) {
    if (!(stream >> circuit.ampacity)) return false;
    char separator = 0;
    stream >> separator;
  }
  return true;
}

// A circuit's ampacity, or for -1 the sum over all circuits.
double GetValue(const CCircuitTable& circuits, int circuit) {
  if (circuit >= 0) return circuits[static_cast<std::size_t>(circuit)].ampacity;
  double sum = 0.0;
  for (const CCircuit& c : circuits) sum += c.ampacity;
  return sum;
}

std::string FormatCell(const CDuctbank& ductbank, int duct) {
  const CGridCell cell = ductbank.GetCell(duct);
  return ", " + std::to_string(cell.row + 1) + "," + std::to_string(cell.column + 1);
}

// One configuration's outcome, as the engine codes it.
bool ReadOutcome(const std::string& line, ConfigurationOutcome& outcome) {
  int code = -1;
  if (!ParseInt(line, code)) return false;
  switch (static_cast<ConfigurationOutcome>(code)) {
    case ConfigurationOutcome::kRated:
    case ConfigurationOutcome::kCableAboveItsLimit:
    case ConfigurationOutcome::kNotConverged:
      outcome = static_cast<ConfigurationOutcome>(code);
      return true;
  }
  return false;
}

}  // namespace

bool COptimizer::LoadResults(long long first, long long count) {
  CTextFile ratings, outcomes;
  if (!ratings.Open("AMPRES.TXT", "rt") || !outcomes.Open(engines::kestw::kOptimiserStatusFile, "rt")) return false;
  std::string line;
  for (long long i = first; i < first + count; ++i) {
    if (!ratings.ReadLine(line) || !ReadResultLine(circuits, line)) return false;
    configurations.SetAmpacity(i, GetValue(circuits, selectedCircuit));
    ConfigurationOutcome outcome = ConfigurationOutcome::kRated;
    if (!outcomes.ReadLine(line) || !ReadOutcome(line, outcome)) return false;
    configurations.SetOutcome(i, outcome);
  }
  return true;
}

namespace {

// Only ratings are listed: a configuration that did not converge, or left a
// cable above its limit at a token current, would rank by a figure that is none.
bool Listed(const CConfigurationList& configurations, long long i) {
  return configurations.Outcome(i) == ConfigurationOutcome::kRated;
}

}  // namespace

bool COptimizer::SaveResults(int order, bool extended) const {
  std::vector<long long> saved;
  for (long long i = 0; i < configurations.GetCount(); ++i)
    if (Listed(configurations, i)) saved.push_back(i);
  // Equal ampacities keep their enumeration order.
  const auto rating = [this](long long i) { return configurations.Ampacity(i); };
  if (order == 1) {
    std::stable_sort(saved.begin(), saved.end(), [&](long long a, long long b) { return rating(a) < rating(b); });
  } else if (order != 0) {
    std::stable_sort(saved.begin(), saved.end(), [&](long long a, long long b) { return rating(a) > rating(b); });
  }
  CTextFile file;
  if (!file.Open("ROVALIN.DAT", "wt")) return false;
  // Written a piece at a time: millions of lines are never held as one text.
  constexpr std::size_t kPieceBytes = 1 << 20;
  std::string text;
  bool written = true;
  for (const long long i : saved) {
    char ampacity[64];
    std::snprintf(ampacity, sizeof ampacity, "%.2lf", configurations.Ampacity(i));
    text += ampacity;
    for (int c = 0; c < configurations.CableCount(); ++c) text += FormatCell(ductbank, configurations.CableDuct(i, c));
    for (int t = 0; t < configurations.TypeCount(); ++t) text += ", " + std::to_string(configurations.TypeValue(i, t));
    text += "\n";
    if (text.size() < kPieceBytes) continue;
    written = file.Write(text);
    text.clear();
    if (!written) break;
  }
  if (written && !text.empty()) written = file.Write(text);
  written = file.Close() && written;
  if (!written) {
    // Cut short: a list the window would take for the whole of it goes.
    const std::string reason = WriteStopReason(file.Error());
    AppendErrorLog("The list of configurations could not be written" + (reason.empty() ? "" : ": " + reason));
    platform::os::DeleteFile("ROVALIN.DAT");
    return false;
  }
  return !extended || WriteExtendedReport(saved);
}

bool COptimizer::WriteExtendedReport(const std::vector<long long>& saved) const {
  // Each cable's label: circuit and phase, or the letter of the group it heads.
  std::vector<std::string> labels(cables.size());
  for (std::size_t i = 0; i < cables.size(); ++i) {
    const CCircuit& circuit = circuits[static_cast<std::size_t>(cables[i].circuit)];
    const bool phased = circuit.phaseA.GetSize() == circuit.phaseB.GetSize() &&
                        circuit.phaseB.GetSize() == circuit.phaseC.GetSize();
    char label[32];
    std::snprintf(label, sizeof label, phased ? "%2d%s" : "%2d ", cables[i].circuit + 1, cables[i].phase.c_str());
    labels[i] = label;
  }
  std::string text;
  if (!tokenGroups.empty()) {
    text += "Cable groups (members listed by cable number):\n";
    for (std::size_t k = 0; k < tokenGroups.size(); ++k) {
      const char letter = static_cast<char>(65 + k);
      labels[static_cast<std::size_t>(tokenGroups[k].head->firstCable)] = std::string("<") + letter + ">";
      text += std::string(" <") + letter + "> = " + tokenGroups[k].head->Format(true) + " ";
      for (const CToken* member : tokenGroups[k].members) text += member->Format(false) + " ";
      text += "\n";
    }
    text += "\n";
  }
  const std::string border = [&] {
    std::string line;
    for (int c = 0; c < ductbank.columns; ++c) line += "+---";
    return line;
  }();
  int position = 0;
  for (const long long configuration : saved) {
    ++position;
    std::vector<std::string> cells(static_cast<std::size_t>(ductbank.DuctCount()));
    for (std::size_t i = 0; i < cables.size(); ++i) {
      std::string& cell = cells[static_cast<std::size_t>(configurations.CableDuct(configuration, static_cast<int>(i)))];
      if (cell.empty() || labels[i][0] == '<') cell = labels[i];
    }
    for (int row = 0; row < ductbank.rows; ++row) {
      text += border;
      if (row == 0) {
        char heading[96];
        std::snprintf(heading, sizeof heading, "+    (%d)  %.2lf A\n", position, configurations.Ampacity(configuration));
        text += heading;
      } else {
        text += "+\n";
      }
      for (int column = 0; column < ductbank.columns; ++column) {
        const std::string& cell = cells[static_cast<std::size_t>(row * ductbank.columns + column)];
        text += cell.empty() ? "|   " : "|" + cell;
      }
      text += "|\n";
    }
    text += border + "+\n\n";
  }
  CTextFile file;
  return file.Open("RovalinX.dat", "wt") && file.Write(text);
}

}  // namespace rovalin
