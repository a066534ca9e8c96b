#include "engines/kestw/installation_echo.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr double kFeetPerMetre = 3.2808;

std::string Blanks(int blanks) { return std::string(static_cast<size_t>(blanks), ' '); }
std::string Dashes(int count) { return std::string(static_cast<size_t>(count), '-'); }

// Groups of dashes separated by the given numbers of blanks.
std::string DashGroups(std::initializer_list<int> groups, std::initializer_list<int> gaps) {
  std::string line = Blanks(1);
  auto gap = gaps.begin();
  for (int group : groups) {
    line += Dashes(group);
    if (gap != gaps.end()) line += Blanks(*gap++);
  }
  return line;
}

std::vector<std::string> TemperatureHeadings(bool metric) {
  return {
      Blanks(3) + " CABLE  CCT  PHASE  CABLE   CABLE LOCATION    " + "CONDUCTOR" + Blanks(4) + "DAILY LOAD" +
          Blanks(3) + "DUCT " + Blanks(3) + "  LOAD",
      Blanks(4) + (metric ? " NO    NO     ID   TYPE     XL" : " NO    NO     ID   TYPE       XL") +
          "        YL    TEMPERATURE" + Blanks(5) + "FACTOR" + Blanks(4) + "NUMBER" + Blanks(2) + "CURVE",
      Blanks(23) + (metric ? "INDEX    (M)      (M)      (DEG C)" : "INDEX    (Ft)     (Ft)     (DEG C)") + Blanks(25) +
          "INDEX",
      Blanks(5) + "--    --     --   -----    ---      ---      -------" + Blanks(7) + Dashes(6) + Blanks(3) +
          Dashes(6) + Blanks(4) + Dashes(6),
  };
}

std::vector<std::string> CurrentHeadings(bool metric) {
  return {
      Blanks(3) + " CABLE  CCT  PHASE  CABLE   CABLE LOCATION    " + "CONDUCTOR" + Blanks(2) + "DAILY LOAD" +
          Blanks(3) + "DUCT " + "  LOAD",
      Blanks(4) + " NO    NO     ID   TYPE     XL        YL      CURRENT" + Blanks(5) + "FACTOR" + Blanks(4) +
          "NUMBER" + Blanks(2) + "CURVE",
      Blanks(23) + "INDEX" + Blanks(4) + (metric ? "(M)      (M)        (A)" : "(Ft)     (Ft)       (A)") + Blanks(25) +
          "INDEX",
      Blanks(5) + "--    --     --   -----    ---      ---        ---" + Blanks(7) + Dashes(6) + Blanks(3) + Dashes(6) +
          Blanks(metric ? 3 : 4) + Dashes(4),
  };
}

std::vector<std::string> UnequalHeadings(bool metric) {
  if (metric)
    return {
        std::string(" CABLE  CCT  PHASE  CABLE    CABLE LOCATION") + Blanks(3) + "CONDUCTOR" + Blanks(3) +
            " FRACTION OF" + Blanks(2) + "DAILY LOAD" + Blanks(3) + "DUCT " + "  LOAD",
        std::string(" NO      NO   ID    TYPE     XL") + Blanks(5) + " YL      TEMPERATURE    REFERENCE" + Blanks(5) +
            "FACTOR" + Blanks(4) + "NUMBER" + Blanks(2) + "CURVE",
        Blanks(19) + "INDEX    (M)      (M)      (DEG C)" + Blanks(39) + "INDEX",
        DashGroups({2, 2, 4, 3, 5, 6, 9, 9, 6, 4, 3}, {5, 3, 3, 5, 4, 3, 4, 6, 4, 5}),
    };
  return {
      std::string(" CABLE  CCT  PHASE  CABLE   CABLE LOCATION") + Blanks(3) + "CONDUCTOR" + Blanks(3) + " FRACTION OF" +
          Blanks(2) + "DAILY LOAD" + "  LOAD",
      std::string(" NO    NO     ID   TYPE     XL") + Blanks(7) + " YL    TEMPERATURE    REFERENCE" + Blanks(4) +
          "FACTOR" + Blanks(4) + "NUMBER" + Blanks(2) + "CURVE",
      Blanks(19) + "INDEX    (Ft)     (Ft)     (DEG C)" + Blanks(37) + "INDEX",
      DashGroups({2, 2, 5, 3, 4, 7, 9, 9, 6, 4, 3}, {5, 7, 1, 5, 4, 3, 4, 6, 4, 3}),
  };
}

// The headings of a mode, made once per run: every case prints them.
const std::vector<std::string>& Headings(int mode, bool metric) {
  static const std::vector<std::string> kTemperature[] = {TemperatureHeadings(false), TemperatureHeadings(true)};
  static const std::vector<std::string> kCurrent[] = {CurrentHeadings(false), CurrentHeadings(true)};
  static const std::vector<std::string> kUnequal[] = {UnequalHeadings(false), UnequalHeadings(true)};
  const auto& byUnit = mode == kTemperatureMode ? kTemperature : mode == kCurrentMode ? kCurrent : kUnequal;
  return byUnit[metric ? 1 : 0];
}

common::FormattedRecord CableRow(SteadyStateRun& run, int mode, int cable, double lengthFactor) {
  const auto i = static_cast<size_t>(cable);
  common::FormattedRecord row;
  if (mode != kUnequalMode) row.X(4);
  row.I(cable, 3).I(run.CCT_NO[i], 6).X(5).A(run.PHASE_ID[i], 3).I(run.CABLE_TYPE[i], 5);
  row.F(run.XL[i] * lengthFactor, 10, 2).F(run.YL[i] * lengthFactor, 9, 2);
  switch (mode) {
    case kTemperatureMode:
      row.X(1).F(run.COND_TEMP[i], 11, 2).X(2).F(run.LOAD_FACTOR[i], 11, 2).I(run.DUCT_NO[i], 8).X(6);
      break;
    case kCurrentMode:
      row.X(1).F(run.COND_CURRENT[i], 11, 2).F(run.LOAD_FACTOR[i], 11, 2).I(run.DUCT_NO[i], 8).X(6);
      break;
    default:
      row.F(run.COND_TEMP[i], 11, 2)
          .X(1)
          .F(run.REF_FRACTION[i], 13, 3)
          .F(run.LOAD_FACTOR[i], 13, 2)
          .I(run.DUCT_NO[i], 8)
          .X(7);
      break;
  }
  row.A(run.LOAD_CURVE_ID[i], 10);
  return row;
}

}  // namespace

void PRINT_INSTALLATION_ECHO(SteadyStateRun& run, int mode) {
  const bool metric = run.METRIC_FLAG == 1;
  for (int blank = 0; blank < 3; ++blank) common::WriteRecord(run.REPORT_UNIT, "");
  const std::vector<std::string>& headings = Headings(mode, metric);
  for (const std::string& line : headings) common::WriteRecord(run.REPORT_UNIT, line);
  if (mode != kUnequalMode) common::WriteRecord(run.REPORT_UNIT, "");
  const double lengthFactor = metric ? 1.0 : kFeetPerMetre;
  for (int cable = 1; cable <= run.CaseGeneralData.NCAB; ++cable)
    common::WriteRecord(run.REPORT_UNIT, CableRow(run, mode, cable, lengthFactor).Str());
}

}  // namespace engines::kestw
