/*
 * Checks the comma-separated rows of the network study from single columns up to the files they
 * end in. The column functions turn a NetworkStudyCase into a list of texts, NetworkRowLine joins
 * the list as the trace flags ask, and the WRITE functions send the line to an open channel. Most
 * tests stop at the joined line and need no file; the last one opens channels and must close them
 * before it reads. Option and load type together decide which columns a row has.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/lornw/network_files.h"
#include "engines/lornw/network_rows.h"
#include "engines/common/channel.h"
#include "engines/lornw/file_set.h"
#include "testing/temp_folder.h"

using namespace engines::lornw;

namespace {

// Takes flag numbers as they are counted in the flags file, from 1; flags that are not listed keep
// their default.
TraceFlags Flags(std::initializer_list<int> set) {
  TraceFlags flags;
  for (int number : set) flags.Set(number, true);
  return flags;
}

// Fills the fields for every option, so a column that is empty in a row was left out by the row's
// own rule and not for lack of a value. Texts carry padding blanks to show that the columns are
// trimmed, and ERRCODE keeps its default, which appears as 0.
NetworkStudyCase Result(int option) {
  NetworkStudyCase r;
  r.CASEID = 12;
  r.LOADTYPEID = 3;
  // Blank on purpose: it gives an empty column even under flag 10, which marks only columns left
  // out.
  r.CONTINGID = std::string(30, ' ');
  r.IDSTUDY = "SECT01    ";
  r.EXECUNO = 7;
  r.TR_OPTION = option;
  r.STATUS = "SOLVED    ";
  r.USERID = "USER                ";
  r.CABINDEX = 2;
  r.PHASEID = "A  ";
  r.CAB911TEMP = 90.0;
  r.MAXFACT = 1.5;
  r.SCALEFACT = 0.5;
  r.TIME = 12.5;
  r.AMPACITY = 850.0;
  r.TEMPERATURE = 85.4;
  r.RATIOMAX911TEMP = 0.01;
  r.SEGMENTNO911ERR = 1;
  r.CIRCUITNO_ICCT = 4;
  r.ITERNO_SOLSEQNO = 9;
  r.ERRMSGSOLSTATUS = "OK            ";
  r.ROW_TEXT = "  row text  ";
  return r;
}

}  // namespace

TEST(NetworkColumns, NumbersAsTheReadersExpectThem) {
  // Plain numbers have seven significant digits, as in 25.00000 and 0.5000000. The small 0.01, the
  // large 2.5e7 and zero change to an exponent with eight digits.
  struct {
    double value;
    const char* free;
    const char* twoDecimals;
  } cases[] = {
      {1.5, "1.500000", "1.50"},        {25.0, "25.00000", "25.00"},
      {0.5, "0.5000000", "0.50"},       {-0.5, "-0.5000000", "-0.50"},
      {0.01, "1.0000000E-02", "0.01"},  {0.0, "0.0000000E+00", "0.00"},
      {12.5, "12.50000", "12.50"},      {2.5e7, "2.5000000E+07", "25000000.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FreeRealColumn(c.value), c.free) << c.value;
    EXPECT_EQ(TwoDecimalsColumn(c.value), c.twoDecimals) << c.value;
  }
  EXPECT_EQ(IntegerColumn(-30021), "-30021");
}

TEST(NetworkRows, PlainAndAlignedForms) {
  const std::vector<std::string> columns = {"  7 ", "ABC", "", "12.50"};
  EXPECT_EQ(NetworkRowLine(Flags({}), columns), "7,ABC,,12.50");
  // Flag 8 sets blanks around the commas; the empty column stays, as two blanks between its
  // commas.
  EXPECT_EQ(NetworkRowLine(Flags({8}), columns), "7 , ABC ,  , 12.50");
  // Under flag 7 short values are moved to the right, here to five characters. A longer value is
  // not cut, and the final 1 of the next check gets no blanks.
  EXPECT_EQ(NetworkRowLine(Flags({7}), {"7", "ABC", "12.50"}), "    7,  ABC,12.50");
  EXPECT_EQ(NetworkRowLine(Flags({7}), {"LONGEST", "1"}), "LONGEST,1");
}

TEST(NetworkRows, HeaderAndColumnNumbers) {
  const std::vector<std::string> header = HeaderColumns();
  ASSERT_EQ(header.size(), 22u);
  EXPECT_EQ(header[11], "CAB911TEMP");
  EXPECT_EQ(header[21], "ERRMSGSOLSTATUS");
  // Each number is filled to the width of its column's name, brackets included: TIME has 4
  // characters and gives [15], ERRMSGSOLSTATUS has 15 and gives 11 blanks.
  const std::vector<std::string> numbers = ColumnNumberColumns();
  EXPECT_EQ(numbers[0], "[01  ]");
  EXPECT_EQ(numbers[14], "[15]");  // TIME
  EXPECT_EQ(numbers[21], "[22           ]");
}

TEST(NetworkRows, CaseRowsLeaveOutWhatTheirOptionDoesNotFill) {
  // Option 1 has 22 columns, the last four for its solution; the other options end after 18.
  EXPECT_EQ(NetworkRowLine(Flags({}), CaseResultColumns(Flags({}), Result(1), "")),
            "12,3,,SECT01,7,1,SOLVED,0,USER,2,A,90.00,1.500000,,,850.0000,85.40000,,1,4,9,OK");
  EXPECT_EQ(NetworkRowLine(Flags({}), CaseResultColumns(Flags({10}), Result(2), "")),
            "12,3,,SECT01,7,2,SOLVED,0,USER,2,A,90.00,1.500000,{Empty!},{Empty!},{Empty!},85.40000,{Empty!}");
  EXPECT_EQ(NetworkRowLine(Flags({}), CaseResultColumns(Flags({}), Result(7), "")),
            "12,3,,SECT01,7,7,SOLVED,0,USER,2,A,90.00,1.500000,0.5000000,12.50,850.0000,85.40000,1.0000000E-02");

  NetworkStudyCase exposure = Result(6);
  // For this load type the curve's name takes the place of the case number, and load type, user,
  // factors and ampacity are left out even though the case holds them.
  exposure.LOADTYPEID = kExposureTrackingLoadType;
  EXPECT_EQ(NetworkRowLine(Flags({}), CaseResultColumns(Flags({10}), exposure, "CURVE7    ")),
            "CURVE7,{Empty!},,SECT01,7,6,SOLVED,0,{Empty!},2,A,90.00,{Empty!},{Empty!},12.50,{Empty!},85.40000,1.0000000E-02");
}

TEST(NetworkRows, SecondReportCarriesTheRowText) {
  // The row text stands where the first report has the temperature, and the last column stays
  // empty although the case has a message.
  EXPECT_EQ(NetworkRowLine(Flags({}), CableResultColumns(Flags({}), Result(1), "")),
            "12,3,,SECT01,7,1,SOLVED,0,USER,2,A,90.00,1.500000,,,850.0000,row text,,1,4,9,");
  EXPECT_EQ(CableResultColumns(Flags({}), Result(4), "").size(), 18u);

  // Outside option 1 an exposure row shrinks to eight columns. Option 1 keeps those eight and adds
  // fourteen more, to reach its usual 22.
  NetworkStudyCase exposure = Result(4);
  exposure.LOADTYPEID = kExposureTrackingLoadType;
  EXPECT_EQ(NetworkRowLine(Flags({}), CableResultColumns(Flags({}), exposure, "CURVE7")),
            "CURVE7,,SECT01,7,2,A,850.0000,row text");
  exposure.TR_OPTION = 1;
  EXPECT_EQ(NetworkRowLine(Flags({}), CableResultColumns(Flags({10}), exposure, "CURVE7")),
            "CURVE7,,SECT01,7,2,A,850.0000,row text,,,,,,{Empty!},{Empty!},,,{Empty!},,,,");
}

TEST(NetworkRows, ExposureAndFailureRows) {
  EXPECT_EQ(NetworkRowLine(Flags({}), ExposureReportColumns(Result(2))), "12,3,,SECT01,7,2,SOLVED,0,USER,2,A,90.00");
  EXPECT_EQ(NetworkRowLine(Flags({}), PexalExposureColumns(Result(2), "CURVE7")), "CURVE7,,SECT01,7,2,A");

  NetworkStudyCase failure = Result(1);
  // Unlike a result row, a failure row keeps the case number 12 for this load type and shows the
  // type itself as 20.
  failure.LOADTYPEID = kExposureTrackingLoadType;
  failure.STATUS = "ERROR     ";
  failure.ERRCODE = -30021;
  EXPECT_EQ(NetworkRowLine(Flags({10}), FailureColumns(failure)),
            "12,20,,SECT01,7,1,ERROR,-30021,USER,,,,,,,,,,,,,Failure in Lumera File Open");
  failure.TR_OPTION = 3;
  EXPECT_EQ(FailureColumns(failure).size(), 18u) << "the message only in option 1 rows";

  // The sign belongs to the code, and a code without a text of its own gives an empty message, as
  // 0 and 20001 do here.
  const std::pair<int, const char*> messages[] = {{30009, "Failure in Transient Analysis"},
                                                  {-25004, "Invalid Solution - Max Iteration Exceeded"},
                                                  {20004, "Missing File - DFLT1MT.DAT"},
                                                  {30900, "Error - Unknown File Unit"},
                                                  {0, ""},
                                                  {20001, ""}};
  for (const auto& [code, message] : messages) EXPECT_EQ(FailureMessage(code), message) << code;
}

TEST(NetworkRows, EachRowIsFollowedByAnEmptyLineOrItsMessage) {
  velcor::testing::TempFolder folder;
  using engines::common::OpenStatus;
  engines::common::OpenChannel(unit::kCaseReport, (folder / "TrnsReport.csv").string(), OpenStatus::Replaced);
  engines::common::OpenChannel(unit::kEmergencyExposure, (folder / "TrnsEmergencyExposureReport.csv").string(),
                               OpenStatus::Replaced);
  NetworkStudyCase failure = Result(2);
  failure.ERRCODE = 20004;
  WRITE_FAILURE_ROW(Flags({}), failure);
  WRITE_CASE_RESULT_ROW(Flags({}), Result(3), "");
  WRITE_EXPOSURE_REPORT_ROW(Flags({}), Result(2), "  exceeded for 3 h   ");
  // Closing comes before reading, so that the rows are in the files, and before the temporary
  // folder goes away.
  engines::common::CloseAllChannels();
  // The failure row has option 2, so its message is left out and an empty line follows. STATUS is
  // copied as given: it says SOLVED beside the error code 20004.
  EXPECT_EQ(folder.Read("TrnsReport.csv"),
            "12,3,,SECT01,7,2,SOLVED,20004,USER,,,,,,,,,\r\n\r\n"
            "12,3,,SECT01,7,3,SOLVED,0,USER,2,A,90.00,1.500000,,12.50,,,\r\n\r\n");
  // The message line loses its trailing blanks but keeps the two leading ones.
  EXPECT_EQ(folder.Read("TrnsEmergencyExposureReport.csv"),
            "12,3,,SECT01,7,2,SOLVED,0,USER,2,A,90.00\r\n  exceeded for 3 h\r\n");
}
