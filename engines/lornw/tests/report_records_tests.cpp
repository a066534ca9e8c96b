/*
 * Compares the text that the lornw record writers produce with the expected lines, down to blanks
 * and rounding, because readers find values by column or comma. The result, report and XML tests
 * only call formatting functions and need no files. The temperature row test goes through a real
 * file: it opens the unit, writes rows, reads them back more than once and then closes the
 * channels, and it depends on that order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/report_records.h"
#include "engines/lornw/result_records.h"
#include "engines/lornw/temperature_rows.h"
#include "engines/lornw/transient_run.h"
#include "engines/lornw/xml_report.h"
#include "testing/temp_folder.h"

using namespace engines::lornw;

TEST(ResultRecords, RowsAsTheViewerSplitsThem) {
  // The values are chosen to need rounding: 1.257 becomes 1.26 and 1234.56 becomes 1234.6. A
  // format with no decimals keeps its point, so 85.4 is written as "85.", and 8e-7 has a zero
  // before the point, as in Fortran.
  struct {
    std::string record;
    const char* expected;
  } cases[] = {
      {Option2ResultRow(1, 85.4), "  1,   85."},
      {Option1ResultRow(12, 1.257, 1234.56), " 12,  1.26, 1234.6"},
      {Option3ResultRow(3, 17.25), "  3,   17.250"},
      {Option6ResultRow(2.5, 88.126), "*,    2.500,    88.13,*,*"},
      {std::string(engines::common::FormattedRecord().F(85.4, 6, 0).E(8e-7, 12, 4).Str()), "   85.  0.8000E-06"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.record, c.expected);

  // Free-format records: only their separators count.
  auto fields = [](const std::string& record) {
    // Splits at each comma and trims the blanks, so n commas give n + 1 fields. A field of blanks
    // only becomes empty, and the text after the last comma is kept too.
    std::vector<std::string> out;
    size_t at = 0;
    for (;;) {
      size_t comma = record.find(',', at);
      std::string field = record.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
      field.erase(0, field.find_first_not_of(' '));
      field.erase(field.find_last_not_of(' ') + 1);
      out.push_back(field);
      if (comma == std::string::npos) return out;
      at = comma + 1;
    }
  };
  EXPECT_EQ(fields(OptionHeaderRecord(2, 3)), (std::vector<std::string>{"2", "3"}));
  // The numbers carry seven significant digits, so the count of decimals depends on the size:
  // 1.000000, 850.0000 and 85.40000.
  EXPECT_EQ(fields(Option4ResultRow(1.0, 850.0, 85.4)), (std::vector<std::string>{"1.000000", "850.0000", "85.40000", "*", "*"}));
  EXPECT_EQ(fields(Option5ResultRow(0.5, 425.0, 12.0)).size(), 5u);
  // The cable record has no comma, which sets it apart from the result rows that follow it.
  EXPECT_EQ(fields(CableNumberRecord(4)), std::vector<std::string>{"4"});
}

TEST(ReportRecords, BlocksOfTheReport) {
  EXPECT_EQ(SimulationParametersBlock(0.5, 0.1, 50),
            (ReportLines{"     Simulation parameters:    Temperature step (deg.C)       =  0.50",
                         "                               Convergence tolerance (deg.C)  =  0.10",
                         "                               Maximum number of iterations   =    50",
                         "", ""}));
  EXPECT_EQ(SolutionWarningBlock(), (ReportLines{"", "  SOLUTION WARNING!  Solution invalid max. iteration exceeded", ""}));
  // The title is padded to 60 characters after a leading blank: 4 letters and 56 blanks.
  EXPECT_EQ(TitleBlock("STUDY", "CASE")[1], " CASE" + std::string(56, ' '));
  EXPECT_EQ(Option1Title()[1], " OPTION-1  COMPUTATION OF AMPACITY GIVEN TIME AND TEMP");
  EXPECT_EQ(Option1Given(kComponentNames[1], 24.0)[1],
            "                   Desired time...............   24.000 hours. ");
  // The last two literals join into one string, so the block has two lines. The scale keeps two
  // decimals, while current and temperatures are rounded to whole numbers with a point: 850.4
  // gives "850." and 65.2 gives "65.".
  EXPECT_EQ(Option1Result(2, 1.234, 850.4, 90.0, 65.2),
            (ReportLines{"     Result - CABLE    2: Max current scaling factor=    1.23",
                         "                      Corresponding cable current=  850. amps.  Attained temperature=   90.  deg.C"
                         "  Steady state temperature=   65.  deg.C"}));
  EXPECT_EQ(CableTemperatureLine(1, 90.0), std::string(35, ' ') + "Cable     1   90.000  deg. C");
  EXPECT_EQ(CableScaleFactorLine(3, 1.5), "      Given: For cable #   3 a load curve scaling factor of:    1.50");
  EXPECT_EQ(Option2Result(1, 85.4), "     RESULT- CABLE   1: Component temperature of...   85.40 deg. C.");
  EXPECT_EQ(Option3NoSolution(4), "      Result - CABLE  4 ERROR! No solution found in the specified range.  ");
  EXPECT_EQ(ScaleTableTitle(5), "      OPTION - 5    AMPACITY vs. TIME DATA TABLE");
  EXPECT_NE(Option5NoSolution(0.8).find(" no solution"), std::string::npos);
  EXPECT_EQ(Option6Row(1.5, 70.25), "      1.500      70.25");
  // The last argument selects the label: false for a peak, true for an asymptotic temperature.
  EXPECT_EQ(Option6Summary(12.0, 95.5, false)[1], "[    12.00      95.50 ] - PEAK TEMPERATURE");
  EXPECT_EQ(Option6Summary(12.0, 95.5, true)[1], "[    12.00      95.50 ] - ASYMPTOTIC TEMPERATURE");
  EXPECT_EQ(Option6Summary(0, 0, true)[0], " ---------------------");
}

TEST(XmlReport, ElementsAndTheCableParametersBlock) {
  EXPECT_EQ(XmlReportHead(3, 20.0)[4], " <NO_OF_CABLES>      3  </NO_OF_CABLES>");
  EXPECT_EQ(XmlReportHead(3, 20.0)[5], " <THETA_AMB>    20.00  </THETA_AMB>");
  EXPECT_EQ(XmlConvergedCable(90, 24, 1.25, 89.96, 65)[3], " <SCALING_FACT>       1.2500  </SCALING_FACT>");

  // Only the fields checked below are set; the others keep their defaults and still take up their
  // lines.
  XmlCableParameters cable;
  cable.cable = 1;
  cable.phase = "A";
  cable.resistance = 2.5e-5;
  cable.temperatures = {65.0, 60.0, 55.0, 50.0};
  const XmlLines block = XmlCableParametersBlock({cable, cable}, false);
  // Three opening lines, 24 for each cable and four closing lines make 55. The first cable
  // therefore fills indexes 3 to 26, where the checks below look.
  ASSERT_EQ(block.size(), 3u + 2 * 24u + 4u);
  EXPECT_EQ(block[4], " <CABLE_NO>      1  </CABLE_NO>");
  EXPECT_EQ(block[6], " <PHASE> A    </PHASE>");
  EXPECT_EQ(block[8], " <RESISTANCE_COND_INIT>   0.2500E-04  </RESISTANCE_COND_INIT>");
  EXPECT_EQ(block[23], " <THETA_COND_INIT>    65.00  </THETA_COND_INIT>");
  EXPECT_EQ(block.back(), " </LORN_REPORT>");
  // Without cables and with the flag set there are nine lines, two more than the 3 + 4 around the
  // cables above.
  EXPECT_EQ(XmlCableParametersBlock({}, true).size(), 9u);
}

TEST(TemperatureRows, WrittenFixedAndReadByComponent) {
  velcor::testing::TempFolder folder;
  const std::string path = (folder / kTemperatureRowsFile).string();
  // The unit must be open before the first write, as the write and read calls name neither a file
  // nor a unit.
  engines::common::OpenChannel(unit::kTemperatureRows, path, engines::common::OpenStatus::Replaced);
  // Five columns, each ten wide with three decimals: the hours, then the four temperatures.
  EXPECT_EQ(TemperatureRowRecord(24.5, {85.4, 80.0, 75.0, 60.125}), "    24.500    85.400    80.000    75.000    60.125");
  WRITE_TEMPERATURE_ROW(24.5, {85.4, 80.0, 75.0, 60.125});
  WRITE_TEMPERATURE_ROW(25.0, {86.0, 81.0, 76.0, 61.0});
  for (int pass = 0; pass < 2; ++pass) {  // the file is rewound after each read
    // The argument picks one of the four temperatures, counted from 1: 4 gives 60.125 in the first
    // row, and 1 gives 86.0 in the second row below.
    const std::vector<TemperatureRow> external = READ_TEMPERATURE_ROWS(4);
    ASSERT_EQ(external.size(), 2u);
    EXPECT_DOUBLE_EQ(external[0].hours, 24.5);
    EXPECT_DOUBLE_EQ(external[0].temperature, 60.125);
    EXPECT_DOUBLE_EQ(external[1].temperature, 61.0);
  }
  EXPECT_DOUBLE_EQ(READ_TEMPERATURE_ROWS(1)[1].temperature, 86.0);
  // The channels are reached by unit number and not through an object held here, so no destructor
  // in this test closes them.
  engines::common::CloseAllChannels();
}
