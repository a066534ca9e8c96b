// The workbook of a trefoil solved by the built engines, steady state and then
// the emergency rating of the transient engine, as the execution window hands
// their reports to the generator: each cable's rows carry its number and its
// conductor temperatures, as the engines' own result files give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engines/kestw/tests/description_decks.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "testing/workbook_rows.h"

namespace {

using velcor::testing::ProgramRequest;
using velcor::testing::ProgramResult;
using velcor::testing::RunProgram;
using velcor::testing::TempFolder;

using velcor::testing::WorkbookNumber;
using velcor::testing::WorkbookRowsOfTag;
using velcor::testing::WorkbookSheetRows;
using Row = velcor::testing::WorkbookRow;

// Conductor temperature of each cable in the steady-state engine's report
// ("CABLE  CALCULATED TEMPERATURES" table: cable, conductor, sheath, armour, jacket).
std::map<int, double> SteadyStateConductorTemperatures(const std::string& report) {
  std::map<int, double> temperatures;
  std::istringstream lines(report.substr(std::min(report.size(), report.find("CALCULATED TEMPERATURES"))));
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    int cable = 0;
    double conductor = 0, sheath = 0, armour = 0, jacket = 0;
    if (fields >> cable >> conductor >> sheath >> armour >> jacket) temperatures[cable] = conductor;
    else if (!temperatures.empty()) break;
  }
  return temperatures;
}

const std::string kTrefoilSummary =
    "<SUMMARY_REPORT>\r\n        <Study_Name> Trefoil </Study_Name>\r\n        <Execution_Name> Emergency </Execution_Name>\r\n"
    "        <Frequency> 50 </Frequency>\r\n        <Cond_Res_Calc_Method> IEC-228 </Cond_Res_Calc_Method>\r\n"
    "</SUMMARY_REPORT>\r\n\r\n\r\n";

TEST(TransientWorkbook, EachCablesRowsHoldItsNumberAndConductorTemperaturesAsTheEnginesGiveThem) {
  // A touching trefoil, equally loaded to 90 degC on its hottest cable (the
  // top one runs cooler), with the report the deck writer asks for and the
  // emergency rating to 95 degC in 6 h.
  kestw_test::DescribedCase trefoil;
  trefoil.control[1] = 99;
  trefoil.control[14] = 1;
  trefoil.cables = {{1, -0.0245, 1.0, 1, 'A'}, {1, 0.0245, 1.0, 1, 'B'}, {1, 0.0, 0.95756, 1, 'C'}};
  ProgramRequest steady;
  steady.program = "kestw";
  steady.inputFiles = kestw_test::DescribedDeck({trefoil});
  steady.inputFiles["D10P.TXT"] = "1\r\n 95. 95. 95. 6.\r\n 1.0 1 1.0 1 1.0 1\r\nDAILY     \r\nDAILY     \r\nDAILY     \r\n";
  steady.inputFiles["D9P.TXT"] =
      "1         Step load lasting 2000 hours\r\n 1\r\n 1\r\n 1.0 2000.\r\n 1\r\n 1\r\n"
      "DAILY     Constant\r\n 1\r\n 1\r\n 1.0 24.\r\n 1\r\n 1\r\n";
  steady.inputFiles["DFLT1MT.DAT"] = "0.0  1.0  0.5  25 50000.\r\n0  2000  0.1\r\n";
  const ProgramResult kestw = RunProgram(steady);
  ASSERT_EQ(kestw.exitStatus, 0) << kestw.standardOutput;
  ProgramRequest emergency;
  emergency.program = "lornw";
  emergency.inputFiles = kestw.files;
  const ProgramResult lornw = RunProgram(emergency);
  ASSERT_EQ(lornw.exitStatus, 0) << lornw.standardOutput << lornw.File("TRANS.WRN");

  TempFolder documents;
  ProgramRequest report;
  report.environment = {{"XDG_DOCUMENTS_DIR", documents.Path().string()}};
  report.program = "sorvik";
  report.arguments = {"M", "Y"};
  report.inputFiles = {{"XMLREPORT_SUMMARY.TXT", kTrefoilSummary},
                       {"XMLREPORT_KEST.TXT", kestw.File("XMLREPORT_KEST.TXT")},
                       {"XMLREPORT_LORN.TXT", lornw.File("XMLREPORT_LORN.TXT")}};
  const ProgramResult sorvik = RunProgram(report);
  ASSERT_EQ(sorvik.exitStatus, 0) << sorvik.standardError;
  const std::string book = documents.Read("Velcor Reports/StudyReport.xlsx");
  const auto sheets = WorkbookSheetRows(book);

  const std::map<int, double> steadyState = SteadyStateConductorTemperatures(kestw.File("SSTATE.TAB"));
  ASSERT_EQ(steadyState.size(), 3u) << kestw.File("SSTATE.TAB");
  ASSERT_LT(steadyState.at(3), steadyState.at(1) - 0.2) << "the top cable runs cooler";
  ASSERT_TRUE(sheets.count("Cable parameters (transient)") && sheets.count("Time steps (transient)"))
      << ::testing::PrintToString(sheets.size());
  const auto& parameters = sheets.at("Cable parameters (transient)");
  const auto& steps = sheets.at("Time steps (transient)");
  // Where each cable's conductor temperature stands: its initial one in both
  // transient parts, the attained one after its search.
  struct Expected {
    const std::vector<Row>* sheet;
    const char* tag;
    const char* quantity;
  } expected[] = {{&parameters, "THETA_COND_INIT", "Conductor temperature, initial"},
                  {&steps, "INITIAL_TEMP", "Initial conductor temperature"},
                  {&steps, "ATTAINED_TEMP", "Attained conductor temperature"}};
  for (const Expected& e : expected) {
    const std::vector<Row> rows = WorkbookRowsOfTag(*e.sheet, e.tag);
    ASSERT_EQ(rows.size(), 3u) << e.tag;
    for (int cable = 1; cable <= 3; ++cable) {
      const Row& row = rows[static_cast<std::size_t>(cable - 1)];
      EXPECT_EQ(row[1], "Cable " + std::to_string(cable)) << e.tag;
      EXPECT_EQ(row[2], e.quantity);
      EXPECT_EQ(row[4], "degC") << e.tag;
      const double value = WorkbookNumber(row[3]);
      if (std::string(e.tag) == "ATTAINED_TEMP")
        EXPECT_NEAR(value, 95.0, 0.5) << "within the search's tolerance of the desired temperature";
      else
        EXPECT_NEAR(value, steadyState.at(cable), 0.051) << e.tag << " of cable " << cable;
    }
  }
  // Each step of a cable's search shows its conductor temperature; the last one is the attained.
  for (int cable = 1; cable <= 3; ++cable) {
    std::vector<Row> own;
    for (const Row& row : WorkbookRowsOfTag(steps, "THETA_COND"))
      if (row[1] == "Cable " + std::to_string(cable)) own.push_back(row);
    ASSERT_FALSE(own.empty()) << cable;
    EXPECT_EQ(own.back()[2], "Conductor temperature");
    EXPECT_EQ(own.back()[4], "degC");
    EXPECT_NEAR(WorkbookNumber(own.back()[3]), WorkbookNumber(WorkbookRowsOfTag(steps, "ATTAINED_TEMP")[cable - 1][3]), 0.051);
  }
  // The steady-state parts name the same cables.
  const std::vector<Row> resistances = WorkbookRowsOfTag(sheets.at("Resistances"), "RACMAX_COND");
  ASSERT_EQ(resistances.size(), 3u);
  for (int cable = 1; cable <= 3; ++cable) EXPECT_EQ(resistances[cable - 1][1], "Cable " + std::to_string(cable));

  // No value of the transient report is labelled with its tag.
  std::set<std::string> unlabelled;
  for (const auto& [name, rows] : sheets)
    for (const Row& row : rows) {
      if (row.size() != 6 || row[5] == "Tag") continue;
      std::string shown = row[5];
      std::replace(shown.begin(), shown.end(), '_', ' ');
      if (row[2] == shown && shown != row[5]) unlabelled.insert(row[5]);
    }
  EXPECT_TRUE(unlabelled.empty()) << ::testing::PrintToString(unlabelled);
}

}  // namespace
