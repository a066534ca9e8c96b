// The engine's ampacities read back, reduced to one value per configuration
// and saved sorted in ROVALIN.DAT (and drawn in RovalinX.dat with -X).

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "tools/rovalin/optimizer.h"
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

}  // namespace

bool COptimizer::LoadResults() {
  CTextFile file;
  if (!file.Open("AMPRES.TXT", "rt")) return false;
  std::string line;
  for (int i = 0; i < configurations.GetCount(); ++i) {
    if (!file.ReadLine(line) || !ReadResultLine(circuits, line)) return false;
    configurations[i].ampacity = GetValue(circuits, selectedCircuit);
  }
  return true;
}

bool COptimizer::SaveResults(int order, bool extended) const {
  std::vector<const CConfiguration*> saved;
  for (int i = 0; i < configurations.GetCount(); ++i) saved.push_back(&configurations[i]);
  // Equal ampacities keep their enumeration order.
  if (order == 1) {
    std::stable_sort(saved.begin(), saved.end(), [](auto a, auto b) { return a->ampacity < b->ampacity; });
  } else if (order != 0) {
    std::stable_sort(saved.begin(), saved.end(), [](auto a, auto b) { return a->ampacity > b->ampacity; });
  }
  CTextFile file;
  if (!file.Open("ROVALIN.DAT", "wt")) return false;
  if (!saved.empty()) {
    const int cableCount = saved.front()->cableDucts.GetSize();
    const int typeCount = saved.front()->typeValues.GetSize();
    std::string text;
    for (const CConfiguration* configuration : saved) {
      char ampacity[64];
      std::snprintf(ampacity, sizeof ampacity, "%.2lf", configuration->ampacity);
      text += ampacity;
      for (int c = 0; c < cableCount; ++c) text += FormatCell(ductbank, configuration->cableDucts[c]);
      for (int t = 0; t < typeCount; ++t) text += ", " + std::to_string(configuration->typeValues[t]);
      text += "\n";
    }
    file.Write(text);
  }
  file.Close();
  return !extended || WriteExtendedReport(saved);
}

bool COptimizer::WriteExtendedReport(const std::vector<const CConfiguration*>& saved) const {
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
  for (const CConfiguration* configuration : saved) {
    ++position;
    std::vector<std::string> cells(static_cast<std::size_t>(ductbank.DuctCount()));
    for (std::size_t i = 0; i < cables.size(); ++i) {
      std::string& cell = cells[static_cast<std::size_t>(configuration->cableDucts[static_cast<int>(i)])];
      if (cell.empty() || labels[i][0] == '<') cell = labels[i];
    }
    for (int row = 0; row < ductbank.rows; ++row) {
      text += border;
      if (row == 0) {
        char heading[96];
        std::snprintf(heading, sizeof heading, "+    (%d)  %.2lf A\n", position, configuration->ampacity);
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
