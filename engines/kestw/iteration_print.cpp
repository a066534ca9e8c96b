#include "engines/kestw/iteration_print.h"

#include <string>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

void PrintLine(std::string_view text) { common::WriteRecord(unit::kReport, text); }

std::string DashRun(int count) { return std::string(static_cast<size_t>(count), '-'); }

}  // namespace

bool IterationPrintWanted(SteadyStateRun& run) {
  const int ic2 = run.CONTROL_FLAGS[kIcPrintLevel];
  return run.CONTROL_FLAGS[kIcNetworkStudy] == 0 && ic2 < 10 && (ic2 == 7 || ic2 == 9) && !run.TRIAL_SOLVE;
}

void PrintIterationHeader(int mode, int iteration) {
  PrintLine("");
  PrintLine("");
  PrintLine(common::FormattedRecord().Text("ITERATION NUMBER =").I(iteration, 4).Str());
  PrintLine("");
  PrintLine("");
  common::FormattedRecord rule;
  rule.X(12).Text("--").X(3).Text(DashRun(8)).X(3);
  if (mode == 3) {
    PrintLine("CABLE  AMPACITY" + std::string(9, ' ') + "ACTUAL TEMPERATURE AT (C)");
    PrintLine("  NO   SQ (A*A)   CONDUCTOR  SHEATH/SHIELD  ARMOUR/PIPE");
  } else {
    PrintLine("CABLE  AMPACITY  MAXIMUM CONDUCTOR" + std::string(9, ' ') + "ACTUAL TEMPERATURE AT (C)");
    PrintLine("  NO   SQ (A*A)   TEMPERATURE (C)    CONDUCTOR  SHEATH/SHIELD  ARMOUR/PIPE");
    rule.Text(DashRun(15)).X(4);
  }
  rule.Text(DashRun(9)).X(2).Text(DashRun(13)).X(2).Text(DashRun(11));
  PrintLine(rule.Str());
}

void PrintIterationLine(int mode, int cable, double current, double maximumTemperature, double conductor,
                        double sheath, double armour) {
  common::FormattedRecord line;
  line.X(10).I(cable, 4).F(current, 10, 1);
  if (mode == 3) {
    line.F(conductor, 11, 1);
  } else {
    line.F(maximumTemperature, 14, 1).F(conductor, 16, 1);
  }
  line.F(sheath, 13, 1).F(armour, 14, 1);
  PrintLine(line.Str());
}

}  // namespace engines::kestw
