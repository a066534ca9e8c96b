// Readers of the engine deck (D1PC.TXT, D2PC.TXT) and of the optimiser's
// request (D2PCOPT.TXT). Each stops at the first thing it cannot use; the
// run then ends without naming the reason.

#include <algorithm>
#include <cstdlib>

#include "tools/rovalin/fields.h"
#include "tools/rovalin/optimizer.h"
#include "tools/rovalin/optimizer_model.h"
#include "tools/rovalin/text_file.h"

namespace rovalin {
namespace {

// The first five characters, lower case, are "cable".
bool StartsWithCable(std::string text) {
  ToLower(text);
  return text.compare(0, 5, "cable") == 0;
}

}  // namespace

bool CCableType::Parse(const std::string& line) {
  std::vector<std::string> fields;
  if (SplitFields(line, fields) < 23) return false;
  if (!ParseInt(fields[3], iy4) || !ParseInt(fields[12], iy13) || !ParseInt(fields[22], iy23)) return false;
  adjustable = iy4 != 3 && iy13 <= 6;
  return true;
}

bool CCableTypeTable::ReadEngineParameters(int& calcKind, int& loadingMode, int& multipleCablesFlag,
                                           int& optimizedCircuit) {
  CTextFile file;
  if (!file.Open("D1PC.TXT", "rt")) return false;
  std::string line;
  if (!file.ReadLine(line)) return false;
  header = line + "\n";
  std::vector<std::string> fields;
  const int count = SplitFields(header, fields);
  if (count < 14) return false;
  if (!ParseInt(fields[1], calcKind) || !ParseInt(fields[2], loadingMode) || !ParseInt(fields[12], multipleCablesFlag))
    return false;
  optimizedCircuit = -1;
  if (calcKind == 12 || calcKind == 13) {
    if (count < 15 || !ParseInt(fields[14], optimizedCircuit)) return false;
  }
  growthStep = 50;
  RemoveAll();
  while (file.ReadLine(line)) {
    TrimLeft(line);
    if (line.empty()) continue;
    CCableType type;
    if (!type.Parse(line + "\n")) return false;
    SetAtGrow(GetSize(), type);
  }
  return true;
}

bool CCable::Parse(const std::string& line, int typeCount) {
  std::vector<std::string> fields;
  if (SplitFields(line, fields) < 5) return false;
  int number = 0;
  // Numbers from 1: anything below is refused before it is made 0-based.
  if (!ParseInt(fields[0], number) || number < 1) return false;
  circuit = number - 1;
  phase = fields[1];
  ToUpper(phase);
  if (!ParseInt(fields[2], number) || number < 1) return false;
  cableType = number - 1;
  if (!ParseDouble(fields[3], position.x) || !ParseDouble(fields[4], position.y)) return false;
  extraFields.assign(fields.begin() + 5, fields.end());
  return cableType >= 0 && cableType < typeCount;
}

bool CDuctbank::Read(CTextFile& file) {
  file.Rewind();
  rows = columns = 0;
  centres.clear();
  std::string line;
  std::vector<std::string> fields;
  while (file.ReadLine(line)) {
    const int count = SplitFields(line, fields);
    if (count == 0) continue;
    if (StartsWithCable(fields[0])) break;
    if (count % 2 != 0) return false;
    if (rows == 0) columns = count / 2;
    if (count / 2 != columns) return false;
    for (int k = 0; k < columns; ++k) {
      CPoint centre;
      if (!ParseDouble(fields[2 * k], centre.x) || !ParseDouble(fields[2 * k + 1], centre.y)) return false;
      centres.push_back(centre);
    }
    ++rows;
  }
  if (rows == 0) columns = 0;
  return true;
}

bool CCable::ParseConstraint(const std::string& rest, const CDuctbank& ductbank) {
  std::vector<std::string> fields;
  if (SplitFields(rest, fields) == 0) return false;
  // The cable number, read by the caller, is passed over; the word after it is
  // the first duct's row or "all".
  const char* start = fields[0].c_str();
  char* end = nullptr;
  std::strtoll(start, &end, 10);
  if (end == start) return false;
  std::string word(end);
  TrimLeft(word);
  word.erase(std::min(word.size(), word.find_first_of(" \t\v\f\r\n")));
  if (word.empty()) return false;
  if (word == "all") {
    allowedDucts.RemoveAll();
    return true;
  }
  fields[0] = word;
  if (fields.size() % 2 != 0) return false;
  const int pairs = static_cast<int>(fields.size() / 2);
  CIntVector ducts;
  for (int k = 0; k < pairs; ++k) {
    int row = 0, column = 0;
    if (!ParseInt(fields[2 * k], row) || !ParseInt(fields[2 * k + 1], column)) return false;
    if (row < 1 || row > ductbank.rows || column < 1 || column > ductbank.columns) return false;
    ducts.Add((row - 1) * ductbank.columns + (column - 1));
  }
  allowedDucts = ducts;
  return true;
}

bool CCircuitTable::Build(const std::vector<CCable>& cables) {
  int expected = 0;
  for (const CCable& cable : cables) {
    if (expected > 0 && cable.circuit == expected - 1) continue;
    if (cable.circuit != expected) return false;
    expected = cable.circuit + 1;
  }
  assign(static_cast<std::size_t>(expected), CCircuit());
  for (int i = 0; i < static_cast<int>(cables.size()); ++i) {
    CCircuit& circuit = (*this)[static_cast<std::size_t>(cables[static_cast<std::size_t>(i)].circuit)];
    if (circuit.firstCable == -1) circuit.firstCable = i;
    circuit.lastCable = i;
  }
  return true;
}

bool CCircuit::SplitPhases(const std::vector<CCable>& cables) {
  for (int i = firstCable; i <= lastCable; ++i) {
    const std::string& phase = cables[static_cast<std::size_t>(i)].phase;
    if (phase == "A" || phase == "ABC") {
      phaseA.Add(i);
    } else if (phase == "B") {
      phaseB.Add(i);
    } else if (phase == "C") {
      phaseC.Add(i);
    } else {
      return false;
    }
  }
  const bool equal = phaseA.GetSize() == phaseB.GetSize() && phaseB.GetSize() == phaseC.GetSize();
  return equal || (phaseB.IsEmpty() && phaseC.IsEmpty());
}

bool CCircuitTable::SplitPhases(const std::vector<CCable>& cables) {
  for (CCircuit& circuit : *this)
    if (!circuit.SplitPhases(cables)) return false;
  return true;
}

bool COptimizer::LoadParameters() {
  return cableTypes.ReadEngineParameters(calcKind, loadingMode, multipleCablesFlag, optimizedCircuit) &&
         ReadCablePositions() && ReadOptimizerInput() && circuits.Build(cables) && circuits.SplitPhases(cables);
}

bool COptimizer::ReadCablePositions() {
  CTextFile file;
  if (!file.Open("D2PC.TXT", "rt")) return false;
  cables.clear();
  std::string line;
  while (file.ReadLine(line)) {
    std::string trimmed = line;
    TrimLeft(trimmed);
    if (trimmed.empty()) continue;
    CCable cable;
    if (!cable.Parse(trimmed, cableTypes.GetSize())) return false;
    cables.push_back(std::move(cable));
  }
  return true;
}

bool COptimizer::ReadOptimizerInput() {
  CTextFile file;
  if (!file.Open("D2PCOPT.TXT", "rt")) return false;
  if (!ductbank.Read(file)) return false;
  file.Rewind();
  std::string line;
  while (file.ReadLine(line)) {
    TrimLeft(line);
    ToLower(line);
    if (!StartsWithCable(line)) continue;
    const std::string rest = line.substr(5);
    int number = 0;
    if (!ParseInt(rest, number) || number < 1 || number > static_cast<int>(cables.size())) return false;
    if (!cables[static_cast<std::size_t>(number - 1)].ParseConstraint(rest, ductbank)) return false;
  }
  return true;
}

}  // namespace rovalin
