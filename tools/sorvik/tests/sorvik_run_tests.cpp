#include <gtest/gtest.h>

#include "testing/program_run.h"
#include "testing/temp_folder.h"

namespace {

using velcor::testing::ProgramRequest;
using velcor::testing::RunProgram;
using velcor::testing::TempFolder;

const std::string kSummary =
    "<SUMMARY_REPORT>\r\n"
    "        <Study_Name> North &amp; South &lt;2&gt; \x80 </Study_Name>\r\n"
    "        <Execution_Name> Exec A </Execution_Name>\r\n"
    "        <Frequency> 60 </Frequency>\r\n"
    "        <Cond_Res_Calc_Method> IEC-228 </Cond_Res_Calc_Method>\r\n"
    "</SUMMARY_REPORT>\r\n\r\n\r\n";

TEST(ReportGenerator, WritesTheSummaryAndEachReportIntoOneWorkbookInTheReportFolder) {
  TempFolder documents;
  ProgramRequest request;
  request.environment = {{"XDG_DOCUMENTS_DIR", documents.Path().string()}};
  request.program = "sorvik";
  request.arguments = {"I", "Y"};
  request.inputFiles = {{"XMLREPORT_SUMMARY.TXT", kSummary},
                        {"XMLREPORT_KEST.TXT", "<KEST>\r\n<Cable> 1 </Cable>\r\n"},
                        {"Study.jpg", std::string("\xFF\xD8\xFF\xE0", 4)}};
  const auto result = RunProgram(request);
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  // Nothing is left in the work folder but its inputs; the report goes to the user's folder and says so.
  EXPECT_FALSE(result.HasFile("StudyReport.xml"));
  EXPECT_EQ(result.standardOutput, "sorvik: wrote " + documents.Path().string() + "/Velcor Reports/StudyReport.xml\n");
  EXPECT_EQ(documents.Read("Velcor Reports/Study.jpg"), std::string("\xFF\xD8\xFF\xE0", 4));
  const std::string book = documents.Read("Velcor Reports/StudyReport.xml");
  // The title comes back as typed, escaped once for the workbook; the euro sign in UTF-8.
  EXPECT_NE(book.find("<Data ss:Type=\"String\">North &amp; South &lt;2&gt; \xE2\x82\xAC</Data>"), std::string::npos);
  EXPECT_NE(book.find(">Exec A<"), std::string::npos);
  EXPECT_NE(book.find(">Imperial<"), std::string::npos);
  EXPECT_NE(book.find(">Study.jpg<"), std::string::npos);
  EXPECT_NE(book.find("&lt;Cable&gt; 1 &lt;/Cable&gt;"), std::string::npos);
  EXPECT_EQ(book.find("ss:Name=\"Transient\""), std::string::npos);
}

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
