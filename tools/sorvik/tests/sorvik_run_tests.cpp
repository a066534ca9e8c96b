/*
 * Runs the sorvik program on small sets of input files and reads back the workbook it writes. Each
 * test points XDG_DOCUMENTS_DIR at its own temporary folder, so the report lands there, and then
 * searches the raw bytes of StudyReport.xlsx for fragments of sheet XML. The tests that expect a
 * workbook share one summary and differ in the engine report beside it: a tiny handwritten one,
 * then a whole one from the test data. The last test gives no input at all and expects a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "testing/program_run.h"
#include "testing/temp_folder.h"

namespace {

using velcor::testing::ProgramRequest;
using velcor::testing::RunProgram;
using velcor::testing::TempFolder;

// The study name arrives with its & and < already escaped and with byte 0x80, the euro sign in
// Windows-1252, so it has to be unescaped, converted to UTF-8 and escaped again. The blank after
// \x80 also ends the hex escape.
const std::string kSummary =
    "<SUMMARY_REPORT>\r\n"
    "        <Study_Name> North &amp; South &lt;2&gt; \x80 </Study_Name>\r\n"
    "        <Execution_Name> Exec A </Execution_Name>\r\n"
    "        <Frequency> 60 </Frequency>\r\n"
    "        <Cond_Res_Calc_Method> IEC-228 </Cond_Res_Calc_Method>\r\n"
    "</SUMMARY_REPORT>\r\n\r\n\r\n";

// The workbook's parts are stored uncompressed, so each sheet's XML can be read
// in the file as written.
TEST(ReportGenerator, WritesAWorkbookWithASheetPerReportPartAndItsValuesAsNumbersInTheReportFolder) {
  TempFolder documents;
  ProgramRequest request;
  request.environment = {{"XDG_DOCUMENTS_DIR", documents.Path().string()}};
  request.program = "sorvik";
  request.arguments = {"I", "Y"};
  // RACMAX_COND stands in two parts on purpose: 0.16135 under resistances_ac_dc must come out in
  // ohm/km, 0.16135E-03 under IEC287-1-1 in ohm/m, so the unit depends on the part and not on the
  // tag alone. IMPED_POS holds a complex value in one element, which must become two rows.
  request.inputFiles = {{"XMLREPORT_SUMMARY.TXT", kSummary},
                        {"XMLREPORT_KEST.TXT",
                         "\r\n <KEST_REPORT>\r\n\r\n <CORRESPONDENCE_TABLE>\r\n <CORRESPONDENCE>\r\n"
                         " <CABLE_TYPE_NO>  1  </CABLE_TYPE_NO>\r\n <CABLE_NO>  1  </CABLE_NO>\r\n </CORRESPONDENCE>\r\n"
                         " </CORRESPONDENCE_TABLE>\r\n <electrical_parameters>\r\n <resistances_ac_dc>\r\n\r\n"
                         " <CABLE_NO>  1  </CABLE_NO>\r\n\r\n <RACMAX_COND>       0.16135  </RACMAX_COND>\r\n"
                         " </resistances_ac_dc>\r\n <capacitance_inductance_impedance>\r\n <CABLE_NO>  1  </CABLE_NO>\r\n"
                         " <IMPED_POS>   0.16135 + j   0.10500  </IMPED_POS>\r\n </capacitance_inductance_impedance>\r\n"
                         " </electrical_parameters>\r\n <normal_operation_report>\r\n <IEC287-1-1>\r\n"
                         " <CABLE_NO>  1  </CABLE_NO>\r\n <RACMAX_COND>  0.16135E-03  </RACMAX_COND>\r\n </IEC287-1-1>\r\n"
                         " </normal_operation_report>\r\n </KEST_REPORT>\r\n"},
                        {"Study.jpg", std::string("\xFF\xD8\xFF\xE0", 4)}};
  const auto result = RunProgram(request);
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  // Nothing is left in the work folder but its inputs; the report goes to the user's folder and says so.
  EXPECT_FALSE(result.HasFile("StudyReport.xlsx"));
  EXPECT_EQ(result.standardOutput, "sorvik: wrote " + documents.Path().string() + "/Velcor Reports/StudyReport.xlsx\n");
  // The picture is copied next to the workbook byte for byte.
  EXPECT_EQ(documents.Read("Velcor Reports/Study.jpg"), std::string("\xFF\xD8\xFF\xE0", 4));
  const std::string book = documents.Read("Velcor Reports/StudyReport.xlsx");
  // The signature of a ZIP local header; the archive has to start with its first entry.
  ASSERT_EQ(book.substr(0, 4), std::string("PK\x03\x04", 4));
  const auto has = [&book](const std::string& text) { return book.find(text) != std::string::npos; };
  // One sheet for each part present in the input, plus the summary.
  for (const char* sheet : {"Summary", "Cables and types", "Resistances", "Capacitance and impedance", "IEC 60287-1-1"})
    EXPECT_TRUE(has(std::string("<sheet name=\"") + sheet + "\"")) << sheet;
  // No XMLREPORT_LORN.TXT was given, so no sheet may carry the transient suffix.
  EXPECT_FALSE(has("(transient)"));
  // The title comes back as typed, escaped once for the workbook; the euro sign in UTF-8.
  EXPECT_TRUE(has(">North &amp; South &lt;2&gt; \xE2\x82\xAC</t>"));
  EXPECT_TRUE(has(">Imperial</t>"));
  EXPECT_TRUE(has(">Study.jpg</t>"));
  // The frequency and every report value as a number, with its label, cable and unit; no tags left in a cell.
  EXPECT_TRUE(has("<c r=\"B4\"><v>60</v></c><c r=\"C4\" t=\"inlineStr\"><is><t xml:space=\"preserve\">Hz</t>"));
  // The cell references pin the layout: C holds the quantity, D the number and E the unit, with
  // the first value in row 2.
  EXPECT_TRUE(has(">Cable 1</t></is></c><c r=\"C2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">Conductor AC resistance at "
                  "operating temperature</t></is></c><c r=\"D2\"><v>0.16135</v></c><c r=\"E2\" t=\"inlineStr\"><is><t "
                  "xml:space=\"preserve\">ohm/km</t>"));
  // 0.16135E-03 is written as 0.00016135: plain and exponent notation are equally short here, and
  // to_chars then prefers the plain one.
  EXPECT_TRUE(has("<v>0.00016135</v></c><c r=\"E2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">ohm/m</t>"));
  // The imaginary part of "0.16135 + j 0.10500" has a row of its own, and its trailing zeros are
  // gone because the cell is a number.
  EXPECT_TRUE(has("Positive-sequence impedance, imaginary part</t></is></c><c r=\"D3\"><v>0.105</v>"));
  // A tag left in a cell would have been escaped, hence the search for &lt; and &gt;.
  EXPECT_FALSE(has("&lt;RACMAX_COND&gt;"));
}

// A whole steady-state report: every value gets its quantity's name and unit,
// none is labelled with the engine's tag.
TEST(ReportGenerator, EveryValueOfAWholeReportHasItsQuantitysName) {
  std::ifstream file(KESTW_TEST_DATA "/xml_report_trefoil.txt", std::ios::binary);
  const std::string report((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Without this check a missing data file would leave the tag loop below with nothing to look at.
  ASSERT_FALSE(report.empty());
  TempFolder documents;
  ProgramRequest request;
  request.environment = {{"XDG_DOCUMENTS_DIR", documents.Path().string()}};
  request.program = "sorvik";
  request.arguments = {"M", "Y"};
  request.inputFiles = {{"XMLREPORT_SUMMARY.TXT", kSummary}, {"XMLREPORT_KEST.TXT", report}};
  const auto result = RunProgram(request);
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  const std::string book = documents.Read("Velcor Reports/StudyReport.xlsx");
  // A tag without its label shows as the tag with blanks for underscores.
  const std::regex element(" <([A-Za-z0-9_]+_[A-Za-z0-9_]+)> ");
  // The pattern asks for an underscore inside the tag, since a tag without one looks the same
  // before and after the replacement below.
  std::set<std::string> unlabelled;
  for (auto at = std::sregex_iterator(report.begin(), report.end(), element); at != std::sregex_iterator(); ++at) {
    std::string shown = (*at)[1];
    std::replace(shown.begin(), shown.end(), '_', ' ');
    // RACMAX_COND, for example, is searched as ">RACMAX COND</t>": the whole cell text must match,
    // so a proper label that merely contains those words is not counted.
    if (book.find(">" + shown + "</t>") != std::string::npos) unlabelled.insert((*at)[1]);
  }
  EXPECT_TRUE(unlabelled.empty()) << ::testing::PrintToString(unlabelled);
  for (const char* label : {"Insulation thickness t1</t>", "Short-circuit material constant K</t>",
                            "Eddy-current factor gs</t>"})
    EXPECT_NE(book.find(label), std::string::npos) << label;
}

// With no summary the program must stop before it creates anything, so even the report folder has
// to be absent.
TEST(ReportGenerator, FailsWithoutASummary) {
  TempFolder documents;
  ProgramRequest request;
  request.environment = {{"XDG_DOCUMENTS_DIR", documents.Path().string()}};
  request.program = "sorvik";
  request.arguments = {"M", "Y"};
  const auto result = RunProgram(request);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_FALSE(std::filesystem::exists(documents / "Velcor Reports"));
}

}  // namespace
