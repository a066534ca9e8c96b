// "RovalinTS.dat" (option -T): how the optimiser understood the deck before
// it enumerates placements.

#include <cstdio>
#include <string>

#include "tools/rovalin/optimizer.h"
#include "tools/rovalin/text_file.h"

namespace rovalin {

// Sets are numbered from 1 in the order they are stored.
std::string COptimizer::FormatTokenSets() const {
  std::string text;
  int number = 0;
  for (const CTokenSet& set : tokenSets) text += "    TokenSet" + std::to_string(++number) + ":  " + set.Format() + "\n";
  return text;
}

// The head comes first with a comma, then each member with a space after it, so a group of cables
// 1 and 4 reads " A = 1, 4 ", trailing space included.
std::string COptimizer::FormatTokenGroups() const {
  std::string text;
  for (std::size_t k = 0; k < tokenGroups.size(); ++k) {
    const CTokenGroup& group = tokenGroups[k];
    // A, B, ... and past Z the characters that follow it.
    text += std::string(" ") + static_cast<char>(65 + k) + " = " + group.head->Format(true) + ", ";
    for (const CToken* member : group.members) text += member->Format(false) + " ";
    text += "\n";
  }
  return text;
}

// Cable indices count from 0 and are printed from 1. The middle cable is taken to follow the
// first, so this suits circuits of three consecutive cables: indices 0 to 2 give "1, 2, 3".
std::string COptimizer::FormatCables(const CCircuit& circuit) const {
  return std::to_string(circuit.firstCable + 1) + ", " + std::to_string(circuit.firstCable + 2) + ", " +
         std::to_string(circuit.lastCable + 1);
}

std::string COptimizer::FormatDependentCables(const CCableType& type) const {
  std::string text;
  for (int c : type.threeCableCircuits) {
    if (!text.empty()) text += " and ";
    text += FormatCables(circuits[static_cast<std::size_t>(c)]);
  }
  return text;
}

bool COptimizer::AnyAdjustedType() const {
  for (const CCableType& type : cableTypes)
    if (type.adjustable) return true;
  return false;
}

// Builds the whole text in memory with plain line feeds and opens the file only at the end;
// CTextFile::Write makes them CR LF.
bool COptimizer::WriteTokenSetReport() const {
  // Room enough for the fixed text and four integers of at most 11 characters each.
  char line[256];
  std::snprintf(line, sizeof line,
                "Ductbank: %dx%d (%d ducts available)\n\nNumber of cables: %d\n\nTokenSets (<x> = dependent token in "
                "some group):\n",
                ductbank.rows, ductbank.columns, ductbank.CountUsableDucts(), static_cast<int>(cables.size()));
  std::string text = line;
  text += FormatTokenSets();
  std::size_t tokens = 0;
  // A triplet is one token, so this total can be lower than the number of cables.
  for (const CTokenSet& set : tokenSets) tokens += set.tokens.size();
  text += "\nTotal: " + std::to_string(tokens) + " token(s) in " + std::to_string(tokenSets.size()) + " TokenSet(s)";
  // The Total line has no line end of its own, so each section that may follow begins with one.
  if (!tokenGroups.empty()) text += "\n\nToken grups (placed together in one duct):\n" + FormatTokenGroups();
  if (AnyAdjustedType()) {
    text += "\nModifications of flag IY(13,I):\n";
    for (int t = 0; t < cableTypes.GetSize(); ++t) {
      if (!cableTypes[t].adjustable) continue;
      text += "   IY(13," + std::to_string(t + 1) + ") depends on cables:  " + FormatDependentCables(cableTypes[t]) + "\n";
    }
  } else {
    text += "\nNo CableType requires modification of IY(13) flag";
  }
  if (twoPointBonded) {
    text += "\nTwo-point bonded circuits with distinguishable phases in flat configs:\n   ";
    bool first = true;
    for (std::size_t c = 0; c < circuits.size(); ++c) {
      const int iy13 = cableTypes[circuits[c].GetCableType(cables)].iy13;
      // Lists only circuits that are a single three-phase set and whose type has iy13 of 1 or 2.
      if (!circuits[c].IsSingleThreePhaseSet() || (iy13 != 1 && iy13 != 2)) continue;
      text += (first ? "" : ", ") + std::to_string(c + 1);
      first = false;
    }
    if (phasesNotDistinguishable) text += "\nWARNING! Phases will NOT be distiguishable because of -N flag";
  } else {
    text += "\n\nNo circuit with two-point bonded cables requires splitting in flat configs";
  }
  CTextFile file;
  if (!file.Open("RovalinTS.dat", "wt")) return false;
  return file.Write(text);
}

}  // namespace rovalin
