/*
 * Prints one stage of the linear system to the run log: an optional title, a fixed heading, then
 * each equation with its user node, vector element, diagonal address and column entries. The
 * column is read from the profile between one diagonal address and the next, so the numbering must
 * have its addresses set and the profile must reach the last of them.
 */
#include "engines/pelvora/system_table.h"

#include <string>

#include "engines/common/record_format.h"
#include "engines/pelvora/run_log.h"

namespace engines::pelvora {

namespace {

const char* TitleOf(int kind) {
  switch (kind) {
    case kAfterAssembly: return "*** RESULTS AFTER FORMULATING CONDUCTANCE MATRIX";
    case kAfterHeatSources: return "***RESULTS AFTER ADDING HEAT SOURCES";
    case kBeforeSolution: return "***RESULTS BEFORE SOLVING STEADY STATE HEAT EQUATIONS";
    case kAfterFactorisation: return "***RESULTS AFTER FACTORIZATION OF STEADY STATE HEAT EQUATIONS";
    case kAfterSolution: return "***RESULTS AFTER SOLVING STEADY STATE EQUATIONS";
    default: return nullptr;
  }
}

}  // namespace

void WRITE_SYSTEM_TABLE(int IRSL, int NN, const std::vector<double>& vector, const FeNumbering& numbering, int kind,
                        const std::vector<double>& profile) {
  // This return comes before any access to the profile, so an empty one will do when nothing is
  // printed.
  if (IRSL == 0) return;
  const std::string indent(10, ' ');
  // A kind without a title still gets its table.
  if (const char* title = TitleOf(kind)) {
    WriteRunLog("1");
    WriteRunLog("");
    WriteRunLog(indent + title);
  }
  for (const std::string& line :
       {std::string(), std::string(), indent + "FINITE ELEMENT MATRIX AND RHS", indent + std::string(29, '-'),
        std::string(),
        indent + "(THE FOLLOWING TABLE ENTRIES" + " DEFINE, RESPECTIVELY, NODE NUMBER, ORIGINAL",
        indent + "USER NODE INDEX, THE RHS ELEMENT, ADDRESS OF THE" + " CORRESPONDING DIAGONAL ELEMENT",
        indent + "AND THE COLUMN" + " ENTRIES OF THE THERMAL CONDUCTANCE  MATRIX)", std::string(), std::string()})
    WriteRunLog(line);
  constexpr int kPerLine = 5;
  for (int p = 1; p <= NN; ++p) {
    common::FormattedRecord line;
    line.X(10).I(p, 3).X(4).I(numbering.userAtPosition[Slot(p)], 3).X(4).E(vector[Slot(p)], 10, 3).X(4)
        .I(numbering.MAXA[Slot(p)], 5).X(5);
    int written = 0;
    // Entries run from the diagonal upwards, row p first.
    for (int address = numbering.MAXA[Slot(p)]; address < numbering.MAXA[Slot(p) + 1]; ++address, ++written) {
      // The line is written only when another entry follows: five entries fill one line with no
      // empty one after it, and seven give lines of five and two.
      if (written > 0 && written % kPerLine == 0) {
        WriteRunLog(line.Str());
        line = common::FormattedRecord();
        line.X(46);
      }
      line.E(profile[Slot(address)], 10, 3);
    }
    WriteRunLog(line.Str());
  }
}

}  // namespace engines::pelvora
