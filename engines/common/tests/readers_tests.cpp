/*
 * Checks the readers that turn deck text into values: list reads, where commas, blanks and line
 * ends separate values, column reads through FieldReader, and channel reads from files on disk.
 * The first two work on text in memory and report failure to the caller. A failed channel read
 * ends the process instead, so those reads run in a gtest child process while the parent checks
 * the exit status, the message and the files left behind. Many variables start from a sentinel, so
 * a stored value can be told from one left alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "engines/common/channel.h"
#include "engines/common/field_read.h"
#include "engines/common/list_read.h"
#include "engines/common/run_end.h"
#include "engines/common/run_time_error.h"
#include "testing/temp_folder.h"

using namespace engines::common;
using velcor::testing::TempFolder;

namespace {

struct IntegerListCase {
  const char* deck;
  std::array<int, 4> expected;  // -99 for a value left as it was
};

// Serves the deck to a ListReader one line at a time from memory. The outcome goes into status,
// and the array starts at -99 so that an item the read skipped still shows.
std::array<int, 4> ReadFourIntegers(const std::string& deck, ReadStatus& status) {
  struct Lines : RecordSource {
    std::string text;
    size_t at = 0;
    bool NextRecord(std::string& record) override {
      // A final line end adds no empty record: "1,2\n3\n" has 6 characters, and after the second
      // record at is 6. Without one, at ends one past the size, hence >= and not ==.
      if (at >= text.size()) return false;
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      record = text.substr(at, end - at);
      // Decks with \r\n and \n give the same records. The empty check comes first because back()
      // on an empty string is undefined.
      if (!record.empty() && record.back() == '\r') record.pop_back();
      at = end + 1;
      return true;
    }
  } lines;
  lines.text = deck;
  std::array<int, 4> values{-99, -99, -99, -99};
  ListReader reader(lines);
  status = reader.Read(std::span<int>(values));
  return values;
}

}  // namespace

TEST(ListRead, ValuesByCommasOrBlanksOverLineEnds) {
  const IntegerListCase cases[] = {
      {"1,2,3,4", {1, 2, 3, 4}},
      {"1 2   3\t4", {1, 2, 3, 4}},
      {"1,\r\n2\r\n\r\n 3 , 4 ,99,100", {1, 2, 3, 4}},  // continues over line ends; the rest is skipped
      {"1,,3,4", {1, -99, 3, 4}},                       // a null value leaves its variable
      {"1,2\n,3,4", {1, 2, 3, 4}},                      // a comma after a line end only separates
      {"-5,+6,0,007", {-5, 6, 0, 7}},
  };
  for (const auto& c : cases) {
    ReadStatus status;
    // This call also sets status, so it has to stay ahead of the check on status below.
    EXPECT_EQ(ReadFourIntegers(c.deck, status), c.expected) << c.deck;
    EXPECT_EQ(status, ReadStatus::Ok) << c.deck;
  }
}

TEST(ListRead, ShortOrMalformedListsFail) {
  ReadStatus status;
  // Three values for four variables: the reader asks for another record, NextRecord returns false,
  // and that becomes EndOfFile.
  ReadFourIntegers("1,2\n3\n", status);
  EXPECT_EQ(status, ReadStatus::EndOfFile);
  ReadFourIntegers("1,2.5,3,4", status);
  EXPECT_EQ(status, ReadStatus::BadValue);
  ReadFourIntegers("1,X,3,4", status);
  EXPECT_EQ(status, ReadStatus::BadValue);
}

// Integers take the range of an int, whatever their digits; leading zeros are digits.
TEST(ListRead, IntegersWithinTheRangeOfAnInt) {
  // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int. For
  // rejected texts the value column is only a filler and is not compared.
  const struct {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"2147483647", true, 2147483647},     {"-2147483648", true, -2147483647 - 1},
               {"2147483648", false, 0},             {"-2147483649", false, 0},
               {"+5", true, 5},                      {"0000000000000000000012", true, 12},
               {"99999999999999999999", false, 0},   {"1a", false, 0},
               {"-", false, 0}};
  for (const auto& c : cases) {
    int value = 0;
    EXPECT_EQ(ParseInteger(c.text, value), c.ok) << c.text;
    if (c.ok) { EXPECT_EQ(value, c.value) << c.text; }
  }
}

TEST(ListRead, LogicalValues) {
  // Six items for five flags: the x stays in the record for the next Read on the same reader,
  // which must reject it.
  TextRecord record("T .FALSE. t,.true. F x");
  ListReader reader(record);
  std::array<bool, 5> flags{};
  ASSERT_EQ(reader.Read(std::span<bool>(flags)), ReadStatus::Ok);
  EXPECT_EQ(flags, (std::array<bool, 5>{true, false, true, true, false}));
  bool flag = true;
  EXPECT_EQ(reader.Read(flag), ReadStatus::BadValue);
  EXPECT_EQ(ReadListFromText("1", flag), ReadStatus::BadValue);
}

TEST(ListRead, RealsAndCharactersFromText) {
  // An exponent may follow E, d or a bare sign: "+1.5-2" is 1.5 times 10^-2, or 0.015.
  struct {
    const char* text;
    double expected;
  } reals[] = {{"50", 50.0},       {"60.", 60.0},       {"-.5", -0.5},    {"1.5E3", 1500.0},
               {"2.5d-1", 0.25},   {"  7.25  ", 7.25},  {"+1.5-2", 0.015}, {"1.5+2", 150.0}};
  for (const auto& c : reals) {
    double value = 0.0;
    EXPECT_EQ(ReadListFromText(c.text, value), ReadStatus::Ok) << c.text;
    EXPECT_DOUBLE_EQ(value, c.expected) << c.text;
  }
  // A value longer than any deck writes still reads.
  double longValue = 0.0;
  // The last 1 stands in the 201st decimal place, far below the precision of a double, so the
  // result is 100.
  EXPECT_EQ(ReadListFromText("1." + std::string(200, '0') + "1E2", longValue), ReadStatus::Ok);
  EXPECT_DOUBLE_EQ(longValue, 100.0);
  // Neither a bad value nor a blank text may change the variable, so a default set beforehand
  // survives both.
  double untouched = 60.0;
  EXPECT_EQ(ReadListFromText("50HZ", untouched), ReadStatus::BadValue);
  EXPECT_EQ(ReadListFromText("          ", untouched), ReadStatus::EndOfFile);
  EXPECT_EQ(untouched, 60.0);
  char letter = ' ';
  EXPECT_EQ(ReadListFromText("COLOR     ", letter), ReadStatus::Ok);
  EXPECT_EQ(letter, 'C');
}

// Plain decimals of any length and sign read to the very double from_chars gives.
TEST(ListRead, DecimalsReadToTheCorrectlyRoundedDouble) {
  // The fixed seed repeats the same numbers on each run, so a failure can be reproduced.
  std::mt19937_64 random(28);
  for (int i = 0; i < 50000; ++i) {
    std::string digits = std::to_string(random() % 100000000000000000ULL).substr(0, 1 + random() % 18);
    // The point may fall before, within or after the digits: "123" can become ".123", "1.23" or
    // "123.".
    const size_t point = random() % (digits.size() + 1);
    std::string text = digits.substr(0, point) + "." + digits.substr(point);
    if (random() % 4 == 0) text.pop_back();  // no point, or nothing after it
    if (text == "." || text.empty()) continue;
    const bool negative = random() % 2 == 0;
    double expected = 0.0;
    // from_chars takes no leading plus, so it gets the unsigned text and the sign is applied
    // afterwards.
    std::from_chars(text.data(), text.data() + text.size(), expected);
    if (negative) expected = -expected;
    double value = 1.0;
    ASSERT_TRUE(ParseReal((negative ? "-" : "+") + text, value)) << text;
    // Comparing bytes also tells -0.0 from 0.0, which == would treat as equal.
    ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << (negative ? "-" : "+") << text;
  }
}

TEST(FieldRead, InstallationLineWithCommasHexAndImpliedDecimals) {
  // circuit, phase, type, x, depth, current, load factor, duct; the rest missing
  FieldReader fields("1,B,2,0.5,1.2,400.,5,3");
  int circuit = -1, phase = -1, type = -1, duct = -1, missing = -1;
  double x = -1, depth = -1, current = -1, loadFactor = -1, missingReal = -1;
  EXPECT_EQ(fields.I(circuit, 12), ReadStatus::Ok);
  // Z reads hexadecimal digits, so B gives 11.
  EXPECT_EQ(fields.Z(phase, 12), ReadStatus::Ok);
  fields.I(type, 12);
  fields.F(x, 15, 7);
  fields.F(depth, 15, 7);
  fields.F(current, 15, 7);
  fields.F(loadFactor, 15, 7);
  fields.I(duct, 12);
  fields.I(missing, 12);
  fields.F(missingReal, 15, 7);
  EXPECT_EQ(circuit, 1);
  EXPECT_EQ(phase, 11);
  EXPECT_EQ(type, 2);
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_DOUBLE_EQ(depth, 1.2);
  EXPECT_DOUBLE_EQ(current, 400.0);
  EXPECT_DOUBLE_EQ(loadFactor, 5e-7);  // no point: digits times 10^-7
  EXPECT_EQ(duct, 3);
  // A missing field stores zero over the -1, unlike a null value in a list read, which leaves its
  // variable.
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(missingReal, 0.0);
}

TEST(FieldRead, FixedColumnsPaddedAndBadFields) {
  // With no comma the width decides: columns 1 to 7 hold "   4711", and the title starts at column
  // 8. Its 10 characters are padded with 50 blanks to 60.
  FieldReader titles("   4711Case title");
  int id = 0;
  std::string title;
  titles.I(id, 7);
  titles.A(title, 60);
  EXPECT_EQ(id, 4711);
  EXPECT_EQ(title, "Case title" + std::string(50, ' '));

  FieldReader tags("0,0,0");
  std::string tag20, tag10;
  tags.A(tag20, 20);
  tags.A(tag10, 10);
  EXPECT_EQ(tag20, "0,0,0" + std::string(15, ' '));  // commas do not end a text field
  // The 20-column field used up the record, so the next text field is all blanks.
  EXPECT_EQ(tag10, std::string(10, ' '));

  int value = 5;
  EXPECT_EQ(FieldReader("c").Z(value, 3), ReadStatus::Ok);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(FieldReader("G").Z(value, 3), ReadStatus::BadValue);
  EXPECT_EQ(FieldReader("1 2").I(value, 3), ReadStatus::Ok);
  EXPECT_EQ(value, 12);  // blanks inside a number are ignored
  EXPECT_EQ(FieldReader("1.5").I(value, 3), ReadStatus::BadValue);
}

TEST(ChannelReadDeathTest, AShortDeckEndsTheProcessWithADiagnostic) {
  TempFolder folder;
  folder.Write("D4PC.TXT", "1\r\n");
  std::string path = (folder / "D4PC.TXT").string();
  // EXPECT_EXIT runs this in a child process, so the channel it opens does not stay open in the
  // test itself.
  auto readCaseCount = [&] {
    OpenChannel(4, path, OpenStatus::Created);
    int count = 0, flag = 0;
    // The deck holds one value for two variables, so the read runs out of records while looking
    // for flag.
    ReadList(4, count, flag);
  };
  EXPECT_EXIT(readCaseCount(), ::testing::ExitedWithCode(kEndOfFileExitStatus), "end of file during read, unit 4, file .*D4PC.TXT");
  folder.Write("D8P.TXT", "TITLE\r\n   12X4\r\n");
  auto readCaseId = [&] {
    OpenChannel(6, (folder / "D8P.TXT").string(), OpenStatus::Created);
    // Moves past the title record. The next one has an X within its first 7 columns, which makes
    // the integer invalid.
    ReadFieldRecord(6);
    int id = 0;
    ReadFieldRecord(6).I(id, 7);
  };
  EXPECT_EXIT(readCaseId(), ::testing::ExitedWithCode(kBadValueExitStatus), "invalid value during read, unit 6");
}

// An engine's stop report writes its code where the main program looks and
// gives the exit status; a failed end first undoes what the run must not
// leave, a good end leaves it.
TEST(ChannelReadDeathTest, AStopWritesTheEnginesCodeAndAFailedEndRunsItsCleanup) {
  TempFolder folder;
  folder.Write("D4PC.TXT", "1\r\n");
  const std::string deck = (folder / "D4PC.TXT").string(), warnings = (folder / "SSTATE.WRN").string(),
                    report = (folder / "XMLREPORT_KEST.TXT").string();
  // The cleanup and the stop report are set up before the read, because ReadList does not return
  // on this short deck.
  auto readWithReport = [&] {
    OpenChannel(21, warnings, OpenStatus::Recreated);
    OpenChannel(101, report, OpenStatus::Recreated);
    WriteRecord(101, "<REPORT>");
    const FailedEndCleanup cleanup([] { EmptyChannel(101); });
    const StopReport stop([](int unit) {
      WriteRecord(21, "21009");
      WriteRecord(21, std::to_string(unit));
      return 21009;
    });
    OpenChannel(4, deck, OpenStatus::Created);
    int count = 0, flag = 0;
    ReadList(4, count, flag);
  };
  // 21009 is 82 * 256 + 17, so the expected status is 17: POSIX passes on only the low byte of an
  // exit code.
  EXPECT_EXIT(readWithReport(), ::testing::ExitedWithCode(21009 & 0xFF), "end of file during read, unit 4");
  // The 4 is the unit whose read failed, as handed to the stop report.
  EXPECT_EQ(folder.Read("SSTATE.WRN"), "21009\r\n4\r\n");
  EXPECT_EQ(folder.Read("XMLREPORT_KEST.TXT"), "");

  auto endWell = [&] {
    OpenChannel(101, report, OpenStatus::Recreated);
    WriteRecord(101, "<REPORT>");
    const FailedEndCleanup cleanup([] { EmptyChannel(101); });
    // Ends the process while cleanup is still in scope: status 0 must leave the report as written,
    // where the failed read above emptied it.
    EndProcess(0);
  };
  EXPECT_EXIT(endWell(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(folder.Read("XMLREPORT_KEST.TXT"), "<REPORT>\r\n");
}
