// Readers of the engine deck (D1PC.TXT, D2PC.TXT) and of the optimiser's
// request (D2PCOPT.TXT). Each stops at the first thing it cannot use and
// says which file, line and value that was.

#include <algorithm>
#include <cctype>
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
  // A shorter or empty text simply compares unequal. Only the prefix counts, so "cable3" and
  // "cables" pass as well.
  return text.compare(0, 5, "cable") == 0;
}

// Sets the reason where one is asked for; false, for the reader to return.
bool Refuse(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

std::string Quoted(const std::string& value) { return "\"" + value + "\""; }

// Index 1 with "the calculation kind" gives "field 2, the calculation kind,"; an empty name leaves
// just the field number, as in "field 13".
std::string FieldText(std::size_t index, const std::string& name) {
  return "field " + std::to_string(index + 1) + (name.empty() ? "" : ", " + name + ",");
}

// Why a text is no whole number the deck may hold: digits past the range, or none.
std::string NumberProblem(const std::string& text) {
  // Blanks and signs are skipped to see what stopped ParseInt: "-99999999999" reaches a digit and
  // is out of range, while "abc" or an empty text has no digit there.
  const std::size_t at = text.find_first_not_of(" \t+-");
  const bool digits = at != std::string::npos && std::isdigit(static_cast<unsigned char>(text[at]));
  return Quoted(text) + (digits ? " is out of range" : " is not a whole number");
}

// A field read as a whole number; the reason names the field and its value.
bool FieldInt(const std::vector<std::string>& fields, std::size_t index, const std::string& name, int& value,
              std::string* why) {
  if (ParseInt(fields[index], value)) return true;
  return Refuse(why, FieldText(index, name) + " " + NumberProblem(fields[index]));
}

bool FieldDouble(const std::vector<std::string>& fields, std::size_t index, const std::string& name, double& value,
                 std::string* why) {
  if (ParseDouble(fields[index], value)) return true;
  return Refuse(why, FieldText(index, name) + " " + Quoted(fields[index]) + " is not a number");
}

bool EnoughFields(std::size_t count, std::size_t needed, std::string* why) {
  if (count >= needed) return true;
  return Refuse(why, std::to_string(needed) + " fields are needed, it has " + std::to_string(count));
}

std::string AtLine(const char* file, int line) { return std::string(file) + ", line " + std::to_string(line) + ": "; }

}  // namespace

bool CCableType::Parse(const std::string& line, std::string* why) {
  std::vector<std::string> fields;
  if (!EnoughFields(static_cast<std::size_t>(SplitFields(line, fields)), 23, why)) return false;
  // IY(n) is field n counted from 1, so it sits at index n - 1; reading IY(23) at index 22 is why
  // 23 fields are required.
  if (!FieldInt(fields, 3, "IY(4)", iy4, why) || !FieldInt(fields, 12, "IY(13)", iy13, why) ||
      !FieldInt(fields, 22, "IY(23)", iy23, why))
    return false;
  // GetPlacementValue may lower iy13 by one only for types marked here; the others keep the value
  // of the deck in every placement.
  adjustable = iy4 != 3 && iy13 <= 6;
  return true;
}

bool CCableTypeTable::ReadEngineParameters(int& calcKind, int& loadingMode, int& multipleCablesFlag,
                                           int& optimizedCircuit, std::string& why) {
  CTextFile file;
  if (!file.Open("D1PC.TXT", "rt")) return Refuse(&why, "D1PC.TXT cannot be opened");
  std::string line;
  if (!file.ReadLine(line)) return Refuse(&why, "D1PC.TXT holds no control record");
  header = line + "\n";
  std::vector<std::string> fields;
  const int count = SplitFields(header, fields);
  std::string reason;
  // Reads reason when it is called, so the helper that failed must have filled it first; this only
  // puts the file and line in front.
  const auto refuse = [&](int at) { return Refuse(&why, AtLine("D1PC.TXT", at) + reason); };
  if (!EnoughFields(static_cast<std::size_t>(count), 14, &reason)) return refuse(1);
  if (!FieldInt(fields, 1, "the calculation kind", calcKind, &reason) ||
      !FieldInt(fields, 2, "the loading mode", loadingMode, &reason) ||
      !FieldInt(fields, 12, "", multipleCablesFlag, &reason))
    return refuse(1);
  optimizedCircuit = -1;
  // Only these two kinds need a 15th field. For other kinds a record of 14 fields is enough and
  // optimizedCircuit stays -1.
  if (calcKind == 12 || calcKind == 13) {
    if (!EnoughFields(static_cast<std::size_t>(count), 15, &reason) ||
        !FieldInt(fields, 14, "the circuit optimised", optimizedCircuit, &reason))
      return refuse(1);
  }
  // Room is reserved 50 types at a time: the first type reserves 50 places and the 51st asks for
  // 100.
  growthStep = 50;
  RemoveAll();
  for (int number = 2; file.ReadLine(line); ++number) {
    TrimLeft(line);
    if (line.empty()) continue;
    CCableType type;
    if (!type.Parse(line + "\n", &reason)) return refuse(number);
    SetAtGrow(GetSize(), type);
  }
  return true;
}

// Turns one record of D2PC.TXT into a cable, with circuit and type made 0-based. The cable types
// must be loaded before, since typeCount bounds the type number. The circuit is only checked from
// below here; gaps and order are left to CCircuitTable::Build, which sees all cables.
bool CCable::Parse(const std::string& line, int typeCount, std::string* why) {
  std::vector<std::string> fields;
  if (!EnoughFields(static_cast<std::size_t>(SplitFields(line, fields)), 5, why)) return false;
  int number = 0;
  // Numbers from 1: anything below is refused before it is made 0-based.
  if (!FieldInt(fields, 0, "the circuit", number, why)) return false;
  if (number < 1) return Refuse(why, "field 1, the circuit, " + Quoted(fields[0]) + " is below 1");
  circuit = number - 1;
  phase = fields[1];
  // SplitPhases compares with capital letters only, so "a" and "abc" are accepted because of this.
  ToUpper(phase);
  if (!FieldInt(fields, 2, "the cable type", number, why)) return false;
  if (number < 1 || number > typeCount)
    return Refuse(why, "field 3, the cable type, " + Quoted(fields[2]) + " is not among the " +
                           std::to_string(typeCount) + " cable types of D1PC.TXT");
  cableType = number - 1;
  if (!FieldDouble(fields, 3, "x", position.x, why) || !FieldDouble(fields, 4, "y", position.y, why)) return false;
  extraFields.assign(fields.begin() + 5, fields.end());
  return true;
}

bool CDuctbank::Read(CTextFile& file, std::string* why) {
  // The rows are read from the top whatever was read before, and the line numbers in messages
  // start at 1 to match.
  file.Rewind();
  rows = columns = 0;
  centres.clear();
  std::string line;
  std::vector<std::string> fields;
  for (int number = 1; file.ReadLine(line); ++number) {
    const int count = SplitFields(line, fields);
    if (count == 0) continue;
    if (StartsWithCable(fields[0])) break;
    const std::string at = AtLine("D2PCOPT.TXT", number);
    // A comma at the end of a row adds an empty field, so "1,2," counts as three and is refused.
    if (count % 2 != 0)
      return Refuse(why, at + std::to_string(count) + " numbers, where each duct takes two (x and y)");
    // The first filled row fixes the width: four numbers make two columns, and each later row must
    // have the same.
    if (rows == 0) columns = count / 2;
    if (count / 2 != columns)
      return Refuse(why, at + std::to_string(count / 2) + " ducts, where the first row has " + std::to_string(columns));
    for (int k = 0; k < columns; ++k) {
      CPoint centre;
      std::string reason;
      if (!FieldDouble(fields, static_cast<std::size_t>(2 * k), "", centre.x, &reason) ||
          !FieldDouble(fields, static_cast<std::size_t>(2 * k + 1), "", centre.y, &reason))
        return Refuse(why, at + reason);
      // Centres are appended row by row, which gives a duct the index row x columns + column, both
      // from 0. ParseConstraint computes its indices the same way, so the two must change
      // together.
      centres.push_back(centre);
    }
    ++rows;
  }
  if (rows == 0) columns = 0;
  return true;
}

// Reads what follows "cable" on a request line, such as "3 1,2, 2,4" for cable 3 in two ducts. The
// split is at commas only, so the first field holds both the cable number and the first row, "3
// 1", and is taken apart before the pairs are read. The duct bank must have been read already, as
// its size bounds the pairs.
bool CCable::ParseConstraint(const std::string& rest, const CDuctbank& ductbank, std::string* why) {
  std::vector<std::string> fields;
  if (SplitFields(rest, fields) == 0) return Refuse(why, "no duct is given");
  // The cable number, read by the caller, is passed over; the word after it is
  // the first duct's row or "all".
  const char* start = fields[0].c_str();
  char* end = nullptr;
  std::strtoll(start, &end, 10);
  if (end == start) return Refuse(why, "no cable number is given");
  std::string word(end);
  TrimLeft(word);
  // With no blank in the word, find_first_of gives npos, which erase would reject by throwing; min
  // turns it into the length, so nothing is removed.
  word.erase(std::min(word.size(), word.find_first_of(" \t\v\f\r\n")));
  if (word.empty()) return Refuse(why, "no duct is given");
  // Matches small letters only, which works because ReadOptimizerInput lowers the line first.
  // "All" is kept as an empty list, and ducts given on the same line after it are not looked at.
  if (word == "all") {
    allowedDucts.RemoveAll();
    return true;
  }
  fields[0] = word;
  if (fields.size() % 2 != 0)
    return Refuse(why, std::to_string(fields.size()) + " numbers, where each duct takes two (row and column)");
  const int pairs = static_cast<int>(fields.size() / 2);
  CIntVector ducts;
  for (int k = 0; k < pairs; ++k) {
    int row = 0, column = 0;
    const std::size_t r = static_cast<std::size_t>(2 * k), c = r + 1;
    if (!ParseInt(fields[r], row) || !ParseInt(fields[c], column))
      return Refuse(why, "duct " + Quoted(fields[r] + "," + fields[c]) + " is not a row and a column");
    if (row < 1 || row > ductbank.rows || column < 1 || column > ductbank.columns)
      return Refuse(why, "duct " + fields[r] + "," + fields[c] + " is not in the " + std::to_string(ductbank.rows) +
                             " x " + std::to_string(ductbank.columns) + " duct bank");
    // From 1-based row and column to a 0-based index: in a bank of 4 columns, duct 2,4 becomes (2
    // - 1) x 4 + 3 = 7.
    ducts.Add((row - 1) * ductbank.columns + (column - 1));
  }
  // Assigned only after all pairs have passed, so a refused line leaves the list as it was. A
  // second line for the same cable replaces the first.
  allowedDucts = ducts;
  return true;
}

bool CCircuitTable::Build(const std::vector<CCable>& cables, std::string* why) {
  int expected = 0;
  for (std::size_t i = 0; i < cables.size(); ++i) {
    const CCable& cable = cables[i];
    // Expected is the next new circuit, so expected - 1 is the one being filled. Circuits 0, 0, 1
    // pass; with 0, 1, 0 the third cable is neither 1 nor 2 and is refused.
    if (expected > 0 && cable.circuit == expected - 1) continue;
    if (cable.circuit != expected)
      return Refuse(why, "D2PC.TXT, cable " + std::to_string(i + 1) + ": circuit " + std::to_string(cable.circuit + 1) +
                             " where circuit " + std::to_string(expected + 1) +
                             " comes next (circuits are numbered from 1 without gaps, each one's cables together)");
    expected = cable.circuit + 1;
  }
  assign(static_cast<std::size_t>(expected), CCircuit());
  for (int i = 0; i < static_cast<int>(cables.size()); ++i) {
    CCircuit& circuit = (*this)[static_cast<std::size_t>(cables[static_cast<std::size_t>(i)].circuit)];
    // Since each circuit's cables stand together, first and last bound a range without foreign
    // cables, which SplitPhases walks from end to end.
    if (circuit.firstCable == -1) circuit.firstCable = i;
    circuit.lastCable = i;
  }
  return true;
}

// Sorts the circuit's cables by phase and checks their balance. It adds to the phase lists without
// emptying them, so it relies on Build having just made new circuits.
bool CCircuit::SplitPhases(const std::vector<CCable>& cables, std::string* why) {
  for (int i = firstCable; i <= lastCable; ++i) {
    const std::string& phase = cables[static_cast<std::size_t>(i)].phase;
    // An "ABC" cable carries all three phases and is listed under A, so a circuit of such cables
    // passes below as phase A alone.
    if (phase == "A" || phase == "ABC") {
      phaseA.Add(i);
    } else if (phase == "B") {
      phaseB.Add(i);
    } else if (phase == "C") {
      phaseC.Add(i);
    } else {
      return Refuse(why, "D2PC.TXT, cable " + std::to_string(i + 1) + ": phase " + Quoted(phase) +
                             " is none of A, B, C and ABC");
    }
  }
  // Counts of 2, 2, 2 or 3, 0, 0 pass; 2, 1, 1 is refused.
  const bool equal = phaseA.GetSize() == phaseB.GetSize() && phaseB.GetSize() == phaseC.GetSize();
  if (equal || (phaseB.IsEmpty() && phaseC.IsEmpty())) return true;
  return Refuse(why, "D2PC.TXT, circuit " + std::to_string(cables[static_cast<std::size_t>(firstCable)].circuit + 1) +
                         ": " + std::to_string(phaseA.GetSize()) + " cables of phase A, " +
                         std::to_string(phaseB.GetSize()) + " of B and " + std::to_string(phaseC.GetSize()) +
                         " of C (a circuit has as many of each, or phase A alone)");
}

bool CCircuitTable::SplitPhases(const std::vector<CCable>& cables, std::string* why) {
  for (CCircuit& circuit : *this)
    if (!circuit.SplitPhases(cables, why)) return false;
  return true;
}

bool COptimizer::LoadParameters() {
  loadProblem.clear();
  // The order matters and the first failure stops the chain: cables are checked against the number
  // of types, the request against the number of cables, and circuits are built from the cables
  // read.
  return cableTypes.ReadEngineParameters(calcKind, loadingMode, multipleCablesFlag, optimizedCircuit, loadProblem) &&
         ReadCablePositions() && ReadOptimizerInput() && circuits.Build(cables, &loadProblem) &&
         circuits.SplitPhases(cables, &loadProblem);
}

bool COptimizer::ReadCablePositions() {
  CTextFile file;
  if (!file.Open("D2PC.TXT", "rt")) return Refuse(&loadProblem, "D2PC.TXT cannot be opened");
  cables.clear();
  std::string line;
  for (int number = 1; file.ReadLine(line); ++number) {
    std::string trimmed = line;
    TrimLeft(trimmed);
    if (trimmed.empty()) continue;
    CCable cable;
    std::string reason;
    if (!cable.Parse(trimmed, cableTypes.GetSize(), &reason))
      return Refuse(&loadProblem, AtLine("D2PC.TXT", number) + reason);
    cables.push_back(std::move(cable));
  }
  return true;
}

bool COptimizer::ReadOptimizerInput() {
  CTextFile file;
  if (!file.Open("D2PCOPT.TXT", "rt")) return Refuse(&loadProblem, "D2PCOPT.TXT cannot be opened");
  if (!ductbank.Read(file, &loadProblem)) return false;
  // Reading the duct rows has already consumed the first cable line. Without going back, that
  // cable's constraint would be lost and the line numbers in messages would be wrong.
  file.Rewind();
  std::string line;
  for (int number = 1; file.ReadLine(line); ++number) {
    TrimLeft(line);
    ToLower(line);
    if (!StartsWithCable(line)) continue;
    const std::string at = AtLine("D2PCOPT.TXT", number);
    // No blank is needed after the word: "cable3 1,2" leaves "3 1,2". "cables 3" leaves "s 3",
    // which has no number at its start and is refused.
    const std::string rest = line.substr(5);
    int cable = 0;
    if (!ParseInt(rest, cable)) {
      // This hides the line counter of the same name; the line is already in the text made above.
      std::string number = rest;
      TrimLeft(number);
      number.erase(std::min(number.size(), number.find_first_of(" \t,")));
      return Refuse(&loadProblem, at + "cable number " + NumberProblem(number));
    }
    if (cable < 1 || cable > static_cast<int>(cables.size()))
      return Refuse(&loadProblem, at + "cable " + std::to_string(cable) + ", where D2PC.TXT gives " +
                                      std::to_string(cables.size()) + " cables");
    std::string reason;
    if (!cables[static_cast<std::size_t>(cable - 1)].ParseConstraint(rest, ductbank, &reason))
      return Refuse(&loadProblem, at + "cable " + std::to_string(cable) + ": " + reason);
  }
  return true;
}

}  // namespace rovalin
