// Section reports over the seeded server database: the transient report
// texts against golden files, and the report preparation's client solve.
#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QVariantList>

#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/core/server_time.h"
#include "velcor/core/short_date_format.h"
#include "velcor/core/text_files.h"
#include "velcor/core/units.h"
#include "velcor/network/contingency_table.h"
#include "velcor/network/dynamic_rating_design_run_values.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/network_page_state.h"
#include "velcor/network/section_records.h"
#include "velcor/network/section_report_preparation.h"
#include "velcor/network/section_report_text.h"
#include "velcor/network/section_status.h"
#include "velcor/network/tests/result_tables_fixture.h"
#include "velcor/oracle/network_page_status.h"

namespace velcor::network {
namespace {

// Runs the report text writer and the report preparation against seeded tables and a temporary
// folder, comparing the lines with golden files or with literals. The fixtures build on each
// other: the base one holds the section, its status record and the folders, one adds a rating
// event to each request, and one adds page state for a solve through a fake client solver. Seeded
// rows must carry case 7, load type 1, the base case, study N02 and execution 1 to be found by the
// requests. The result time is fixed so that the golden files can be filled in.
constexpr int kResultTime = 1700000000;

class SectionReports : public ResultTables {
 protected:
  void SetUp() override {
    ResultTables::SetUp();
    // The base SetUp may leave no engine, and everything below reads from it or prepares for it.
    if (!engine) return;
    oracle::OracleDataModule->LoadNetworkLists(*engine);
    root = QString::fromStdString(folder.Path().string()) + QStringLiteral("/");
    // The first three are the report folders. The fourth stands for the place where the client
    // solver leaves its file, and is kept apart so that a copy can be told from the solver's own
    // output.
    for (const char* sub : {"amp", "temp", "tr", "solve"}) QDir(root).mkpath(QString::fromLatin1(sub));
    folders = {root + QStringLiteral("amp/"), root + QStringLiteral("temp/"), root + QStringLiteral("tr/")};
    core::SetMetricUnits(true);
    // The record holds the time of each kind's result, and the report prints it as its creation
    // time. Golden fills in the same number.
    for (int kind : {1, 2, 3, 5, 15}) record.SetReportState(kind, kResultTime);
  }
  void TearDown() override {
    // Rows in the server database outlive a test. These two tables are emptied while the engine is
    // still there, before the base tears down.
    if (engine) Seed({"DELETE FROM TAVORO_TR_24HOURS", "DELETE FROM TAVORO_THERMAL_HISTORY"});
    ResultTables::TearDown();
  }

  TSectionReportRequest Request(int kind, const QString& file) {
    // The 7 and the 1 are the CASEID and LOADTYPEID under which the tests seed their rows. The
    // empty last value means a report without a dynamic-rating event.
    return {section, record, kind, kBaseCaseTag, file, 7, 1, std::nullopt};
  }

  // The file as written, split at CR LF.
  static QStringList WrittenLines(const QString& name) {
    QFile file(name);
    // Opened without text mode, so that the CR LF pairs arrive unchanged and can be checked.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The text ends with CR LF, so the split leaves one empty item at the end: "a", CR LF, "b", CR
    // LF gives "a", "b" and "". Only that last one is removed; blank lines within the report stay.
    lines.removeLast();
    return lines;
  }
  // A golden file with its creation time and file name filled in.
  static QStringList Golden(const QString& name, const QString& file) {
    QFile golden(QStringLiteral(VELCOR_NETWORK_GOLDEN "/") + name);
    EXPECT_TRUE(golden.open(QIODevice::ReadOnly)) << name.toStdString();
    // The time goes through the server time conversion and the short date format, so the expected
    // text follows the same settings as the program.
    const QDateTime created = core::ServerTimeToDateTime(kResultTime);
    QString text = QString::fromLatin1(golden.readAll());
    text.replace(QStringLiteral("<created>"),
                 core::DateToStr(created.date()) + u' ' + created.time().toString(QStringLiteral("hh:mm:ss")));
    text.replace(QStringLiteral("<file>"), file);
    // The golden files are split at the bare line feed, so they must be stored without carriage
    // returns, or each expected line would end in one.
    QStringList lines = text.split(u'\n');
    lines.removeLast();
    return lines;
  }

  velcor::testing::TempFolder folder;
  QString root;
  TReportFolders folders;
  TParvoSectionInfo section{QStringLiteral("N02"), 1, 103, QStringLiteral("Main St 12")};
  // The record repeats the section's id 103, study N02 and execution 1, the latter as text. They
  // must stay equal, as both go into one request. The closing 2 is the contingency id.
  TParvoStatusSectionInfo record{103, 1, QStringLiteral("N02"), QStringLiteral("1"), kBaseCaseTag, 2};
};

// Three cables under load type 1, and a fourth under load type 0 with the highest temperature,
// 150. The fourth must stay out of the tables of load type 1, while the design-run values of
// method 999 are read from it.
const QString kOption6Rows =
    "INSERT INTO TR_RPT_MAXTIMETEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, MAXTIME, "
    "MAXTEMP, MAXETEMP, PCTOVER_MAXETEMP, SECONDARY) VALUES "
    "(7, 1, '[BASE-CASE]', 'N02', 1, 1, 'A', 10.5, 101.06, 90, 12.34, 0), "
    "(7, 1, '[BASE-CASE]', 'N02', 1, 2, 'B', 11, 85, 90, -5.5, 0), "
    "(7, 1, '[BASE-CASE]', 'N02', 1, 3, 'C', 12, 101.04, 90, 12.31, 0), "
    "(7, 0, '[BASE-CASE]', 'N02', 1, 4, 'C', 12, 150, 90, 60, 0)";

TEST_F(SectionReports, OptionSixMarksEqualMaximaAndFillsExposureByCable) {
  // The exposure rows are seeded with cable 3 before cable 1, and cable 2 has none, so values
  // handed out by position would land on the wrong cables.
  Seed({kOption6Rows,
        "INSERT INTO TR_RPT_EXPOSURE_TOT (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, "
        "EMERGENCY_TEMP, EXPOSURE_TIME, SECONDARY) VALUES "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 3, 'C', 90, 4.2, 0), (7, 1, '[BASE-CASE]', 'N02', 1, 1, 'A', 90, 2, 0)",
        "INSERT INTO TR_INPUT_PARAM VALUES (7, 1, '[BASE-CASE]', 'N02', 1, 6, '2,0,24,0.5', 0)"});
  const QString file = folders.Transient + QStringLiteral("TR_OPT6_7_2_N02_1_LC_M.TAB");
  ASSERT_TRUE(WriteSectionReportText(*engine, Request(15, file)));
  EXPECT_EQ(WrittenLines(file), Golden(QStringLiteral("option6-report.tab"), file));
}

// A trefoil row's three cables share the row's CABINDEX: the table lists them by phase,
// each with its own exposure (found by the counter, cable C's and the next row's went to
// the trefoil's A and B).
TEST_F(SectionReports, OptionSixListsATrefoilsCablesByPhaseEachWithItsOwnExposure) {
  // The rows go in backwards, cable index 2 first and the trefoil as C, B, A, so the order of the
  // table has to come from the sorting and not from the inserts.
  Seed({"INSERT INTO TR_RPT_MAXTIMETEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, MAXTIME, "
        "MAXTEMP, MAXETEMP, PCTOVER_MAXETEMP, SECONDARY) VALUES "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 2, 'A', 10, 95, 90, 5.56, 0), "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 1, 'C', 11, 93, 90, 3.33, 0), "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 1, 'B', 12, 80, 90, -11.11, 0), "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 1, 'A', 13, 81, 90, -10, 0)",
        "INSERT INTO TR_RPT_EXPOSURE_TOT (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, "
        "EMERGENCY_TEMP, EXPOSURE_TIME, SECONDARY) VALUES "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 1, 'C', 90, 4.2, 0), (7, 1, '[BASE-CASE]', 'N02', 1, 2, 'A', 90, 1.5, 0)"});
  // This form returns the lines and writes no file, so any file name will do.
  const QStringList lines = SectionReportTextLines(*engine, Request(15, QStringLiteral("f")));
  QStringList table;
  // A table row is recognised by seven leading blanks and seven words: number, phase, temperature,
  // time, limit, percentage and exposure.
  for (const QString& line : lines)
    if (line.startsWith(QStringLiteral("       ")) && line.simplified().split(u' ').size() == 7)
      table << line.simplified();
  // The printed number runs on over the cables, so cable index 2 becomes row 4 after the trefoil's
  // three. The star marks the row with the highest temperature, 95. The exposure 4.2 stays with
  // phase C and 1.5 with row 4; A and B have no exposure row and show 0.0.
  EXPECT_EQ(table, (QStringList{"1 A 81.0 13.0 90.0 -10.0 0.0", "2 B 80.0 12.0 90.0 -11.1 0.0",
                                "3 C 93.0 11.0 90.0 3.3 4.2", "*4 A 95.0 10.0 90.0 5.6 1.5"}))
      << lines.join('\n').toStdString();
}

TEST_F(SectionReports, OptionSixWithoutInputParametersGoesStraightToTheTable) {
  Seed({kOption6Rows});
  const QStringList lines = SectionReportTextLines(*engine, Request(16, QStringLiteral("f")));
  const qsizetype title = lines.indexOf(QStringLiteral("    Main St 12 - [BASE-CASE]"));
  // A missing title gives -1, and the reads below would then use wrong positions. The heading
  // takes four lines from title + 3, so the cables stand at title + 7 to title + 9.
  ASSERT_GT(title, 0);
  EXPECT_EQ(lines.at(title + 1), "");
  EXPECT_EQ(lines.at(title + 2), "");
  EXPECT_TRUE(lines.at(title + 3).startsWith("      CABLE            MAXIMUM"));
  // No exposure rows at all: every cable shows 0.0.
  EXPECT_TRUE(lines.at(title + 7).endsWith(" 0.0")) << lines.at(title + 7).toStdString();
  EXPECT_TRUE(lines.at(title + 9).endsWith(" 0.0"));
}

TEST_F(SectionReports, OptionOneRunsPerCircuitThenTheSummary) {
  // The rows cover two circuits, a cable without a solution whose message has blanks around it,
  // and one cable, number 3, that comes back in a second segment with other values.
  Seed({"INSERT INTO TR_RPT_AMP_GIVEN_TIMETEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, SEGMENTNO, "
        "CIRCUITNO, CABINDEX, PHASEID, MAXETEMP, ATTAINEDTEMP, MAXFACT, AMPACITY, ERRMSG) VALUES "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 1, 1, 1, 'A', 105, 104.96, 1.234, 812.44, ''), "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 1, 1, 2, 'B', 105, 0, 0, 0, ' No solution found! '), "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 1, 2, 3, 'C', 105, 99, 1, 700, ''), "
        "(7, 1, '[BASE-CASE]', 'N02', 1, 2, 2, 3, 'C', 110, 109.5, 0.98, 1205.06, '')",
        "INSERT INTO TR_INPUT_PARAM VALUES (7, 1, '[BASE-CASE]', 'N02', 1, 1, '1,12.5', 3)",
        "INSERT INTO ENGINE_PARAM VALUES (3, 2, 0.25, 40)"});
  const QString file = folders.Transient + QStringLiteral("TR_OPT1_7_2_N02_1_LC_M.TAB");
  ASSERT_TRUE(WriteSectionReportText(*engine, Request(5, file)));
  EXPECT_EQ(WrittenLines(file), Golden(QStringLiteral("option1-report.tab"), file));
  // The TearDown above empties only the two rating tables, so this row is taken out here, from the
  // main database where it was put.
  RunOn(databases->Main(), {"DELETE FROM ENGINE_PARAM"});
}

TEST_F(SectionReports, OtherKindsWriteNothingAMissingFolderIsMadeAndAnUnwritableFileThrows) {
  // A kind without a transient text is no error: the call answers false and leaves the folder as
  // it was.
  EXPECT_FALSE(WriteSectionReportText(*engine, Request(2, folders.Transient + "x.tab")));
  EXPECT_FALSE(QFile::exists(folders.Transient + "x.tab"));
  // A section viewed before any report was prepared: its folder is made.
  EXPECT_TRUE(WriteSectionReportText(*engine, Request(15, root + "LumeraReport/Transient/x.tab")));
  EXPECT_TRUE(QFile::exists(root + "LumeraReport/Transient/x.tab"));
  // An ordinary file now stands where the folder would have to be made, so neither the folder nor
  // the report can be created. This failure is thrown and not returned as false, which is kept for
  // the other kinds.
  QFile blocker(root + "blocker");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_THROW(WriteSectionReportText(*engine, Request(15, root + "blocker/x.tab")), core::FileIoError);
}

// Option-6 reports of the dynamic-rating editions: the event values come
// from the caller, the hourly temperatures from the event's tables.
class DynamicRatingReports : public SectionReports {
 protected:
  // Hides the base form, so that a request in these tests carries an event unless the base is
  // named outright.
  TSectionReportRequest Request(int kind, int method, bool prototype = false) {
    TSectionReportRequest request = SectionReports::Request(kind, QStringLiteral("f"));
    // The 5 is the parent event, whose rows the cascade tests seed under CASEID 5. The first hour
    // value, 48, is what the reports below show as 2 days of history.
    request.DynamicRating = TDynamicRatingReportEvent{method, prototype, 5, 48.0, 72.0, QDate(2026, 3, 5)};
    return request;
  }
  QStringList Lines(int kind, int method, bool prototype = false) {
    return SectionReportTextLines(*engine, Request(kind, method, prototype));
  }
  static QString LineStarting(const QStringList& lines, const QString& start) {
    for (const QString& line : lines)
      if (line.startsWith(start)) return line;
    // A marker instead of an empty text lets a test state that a line must be absent.
    return QStringLiteral("<none>");
  }
};

TEST_F(DynamicRatingReports, ContinuousFinalReportShowsTheEventAndStartingTemperatures) {
  // The starting temperatures are seeded out of cable order, and the third belongs to event 8,
  // which is not the event of this request.
  Seed({kOption6Rows,
        "INSERT INTO TR_INPUT_PARAM VALUES (7, 1, '[BASE-CASE]', 'N02', 1, 6, '1,0,24,1,14,1.25', 0)",
        "INSERT INTO TAVORO_TR_24HOURS (EVENTID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, TSTART) VALUES "
        "(7, 'N02', 1, 2, 'B', 61.456), (7, 'N02', 1, 1, 'A', 55), (8, 'N02', 1, 1, 'C', 9)"});
  const QString file = folders.Transient + QStringLiteral("TR_OPT6_7_2_N02_1_LC_M.TAB");
  // The request is changed by hand because the helper sets the file name "f", while the golden
  // text contains the real name.
  TSectionReportRequest request = Request(15, 1003);
  request.FileName = file;
  ASSERT_TRUE(WriteSectionReportText(*engine, request));
  EXPECT_EQ(WrittenLines(file), Golden(QStringLiteral("dynamic-rating-final-report.tab"), file));
}

TEST_F(DynamicRatingReports, HistoryOffLineReportHasNoEventBlockAndTwoLinesOfHoursPerCable) {
  QString hours = QStringLiteral("'B'");
  // Gives phase B the values 31.456 to 54.456, one per hour, so that a swapped or skipped column
  // shows. The printed values are rounded to two decimals: 31.46 to 54.46.
  for (int hour = 1; hour <= 24; ++hour) hours += QStringLiteral(", %1").arg(30 + hour + 0.456);
  Seed({"INSERT INTO TR_INPUT_PARAM VALUES (7, 1, '[BASE-CASE]', 'N02', 1, 6, '1,0,24,1,9,1.0', 0)",
        "INSERT INTO TAVORO_THERMAL_HISTORY (IDSTUDY, EXECUNO, CABINDEX, PHASEID, T1, T2, T3, T4, T5, T6, T7, T8, "
        "T9, T10, T11, T12, T13, T14, T15, T16, T17, T18, T19, T20, T21, T22, T23, T24) VALUES ('N02', 1, 2, " +
            hours + "), ('N02', 1, 1, 'A'" + QString(", 1000.5").repeated(24) + ")"});
  const QStringList lines = Lines(16, 1001);
  EXPECT_EQ(lines.at(0), QString(29, u' ') + "HISTORY OFF-LINE SIMULATION REPORT");
  EXPECT_FALSE(lines.join('\n').contains("Event"));
  EXPECT_EQ(LineStarting(lines, "       Accumulate"), "       Accumulate thermal history: 2 day(s)");
  const qsizetype header = lines.indexOf("        NO    PHASE  Temp for 24 hrs");
  ASSERT_GT(header, 0);
  // The heading is three lines high. Everything after it is compared, including the blank line
  // that closes each cable and the one that ends the report.
  const QStringList table = lines.mid(header + 3);
  // Each cable takes two lines of twelve hours, the first ending in a comma and the second
  // indented to the column of values. Cable 1 comes first although it was inserted last, and
  // 1000.5 gets no extra zero.
  EXPECT_EQ(table, (QStringList{"        1       A    1000.5,1000.5,1000.5,1000.5,1000.5,1000.5,1000.5,1000.5,"
                                "1000.5,1000.5,1000.5,1000.5,",
                                QString(21, u' ') + "1000.5,1000.5,1000.5,1000.5,1000.5,1000.5,1000.5,1000.5,"
                                                    "1000.5,1000.5,1000.5,1000.5",
                                "",
                                "        2       B    31.46,32.46,33.46,34.46,35.46,36.46,37.46,38.46,39.46,40.46,"
                                "41.46,42.46,",
                                QString(21, u' ') + "43.46,44.46,45.46,46.46,47.46,48.46,49.46,50.46,51.46,52.46,"
                                                    "53.46,54.46",
                                "", ""}));
}

TEST_F(DynamicRatingReports, EventHourKeepsItsTextAndTakesItsHalfOfTheDay) {
  Seed({"INSERT INTO TR_INPUT_PARAM VALUES (7, 1, '[BASE-CASE]', 'N02', 1, 6, '1,0,24,1,0,1.0', 0)"});
  const struct {
    const char* hour;
    const char* occurrence;
  } cases[] = {{"0", "0h00 AM"}, {"11", "11h00 AM"}, {"12", "12h00 PM"}, {"14", "14h00 PM"}, {"23", "23h00 PM"}};
  for (const auto& c : cases) {
    // The fifth value of the input text is the hour of the event. Hours below 12 get AM and the
    // rest PM, but the number itself is not turned into a twelve-hour one: 14 gives "14h00 PM".
    Seed({QStringLiteral("UPDATE TR_INPUT_PARAM SET INPUTPARAM = '1,0,24,1,%1,1.0'").arg(c.hour)});
    EXPECT_EQ(LineStarting(Lines(16, 999), "    Event occurence: "),
              QStringLiteral("    Event occurence: March 2026  at ") + c.occurrence);
  }
}

TEST_F(DynamicRatingReports, CascadeFinalReportShowsItsOwnInputAndTheParentsHour) {
  // The parent's input differs from the event's own in every value, so a line taken from the wrong
  // row cannot pass unnoticed. Only its hour, 9, should appear, in the line of the first event.
  Seed({kOption6Rows,
        "INSERT INTO TR_INPUT_PARAM VALUES (7, 1, '[BASE-CASE]', 'N02', 1, 6, '2,0,24,0.5,14,1.1', 0), "
        "(5, 1, '[BASE-CASE]', 'N02', 1, 6, '3,48,72,2,9,0.9', 0)"});
  QStringList lines = Lines(15, 1000);
  EXPECT_EQ(LineStarting(lines, "    Event occurence"), "    Event occurence: March 2026  at 14h00 PM");
  EXPECT_EQ(LineStarting(lines, "    1st Event occurence"), "    1st Event occurence: March 2026  at 9h00 AM");
  EXPECT_EQ(LineStarting(lines, "    First incoming event"), "    First incoming event: NO");
  EXPECT_EQ(LineStarting(lines, "    Cascade event"), "    Cascade event       : YES (Rigorous approach)");
  const qsizetype input = lines.indexOf("    Transient input data:");
  ASSERT_GT(input, 0);
  // The block must come from case 7: type 2 reads Sheath, the range is 0 to 24, the resolution 0.5
  // and the factor 1.1. Method 1000 shows no history days here, while 1002 below shows 2.
  EXPECT_EQ(lines.mid(input + 2, 8), (QStringList{"       Component type: Sheath", "",
                                                  "       Accumulate thermal history: 0 day",
                                                  "       Range of time (Hrs) from: 0",
                                                  "       Range of time (Hrs) to  : 24", "       Resolution (Hrs): 0.5",
                                                  "       PNF factor      : 1.1", ""}));

  // No parent row: the line shows this event's hour.
  Seed({"DELETE FROM TR_INPUT_PARAM WHERE CASEID = 5"});
  lines = Lines(15, 1002);
  EXPECT_EQ(LineStarting(lines, "    1st Event occurence"), "    1st Event occurence: March 2026  at 14h00 PM");
  EXPECT_EQ(LineStarting(lines, "       Accumulate"), "       Accumulate thermal history: 2 day(s)");
}

TEST_F(DynamicRatingReports, PrototypeCountsItsHistoryDaysFromTheExtendedTimeRun) {
  // The range the solve dialog makes of one day before a rigorous first event.
  Seed({kOption6Rows,
        "INSERT INTO TR_INPUT_PARAM VALUES (7, 1, '[BASE-CASE]', 'N02', 1, 6, '1,24,48,1,3,1.0', 0)"});
  // The extended-time report: days from its own range (its end, the event's
  // day, is no history), no range lines, asymptotic temperatures.
  const QStringList extended = Lines(16, 999, true);
  // Kind 16 reads the load type 1 row, whose range ends at 48 hours. That is two days, and taking
  // off the day of the event leaves the one day expected below.
  EXPECT_EQ(extended.at(0), QString(30, u' ') + "EXTENDED-TIME SIMULATION REPORT");
  EXPECT_EQ(LineStarting(extended, "       Accumulate"), "       Accumulate thermal history: 1 day(s) prior to event");
  EXPECT_EQ(LineStarting(extended, "       Range"), "<none>");
  EXPECT_EQ(LineStarting(extended, "    First incoming"), "<none>");
  const qsizetype header = extended.indexOf("        NO    PHASE  TEMPERATURE");
  // The header is looked for before it is used as an offset. The temperatures show two decimals
  // where there are any and are padded to six characters, so 85 becomes "85.0" and two blanks.
  ASSERT_GT(header, 0);
  EXPECT_EQ(extended.mid(header + 3),
            (QStringList{"        1       A       101.06", "        2       B       85.0  ",
                         "        3       C       101.04", ""}));

  // The final report: no extended-time row gives "0 day", then its days.
  EXPECT_EQ(LineStarting(Lines(15, 999, true), "       Accumulate"), "       Accumulate thermal history: 0 day");
  // Three days before the event: 72 to 96 hours, or 48 to 72 for the continuous approach.
  Seed({"INSERT INTO TR_INPUT_PARAM VALUES (7, 0, '[BASE-CASE]', 'N02', 1, 6, '1,72,96,1,3,1.0', 0)"});
  // The row just seeded is of load type 0, from which the final report takes its days: 96 hours
  // are four days, less the day of the event gives 3. For the continuous approach below, 72 hours
  // give 3 with nothing taken off.
  const QStringList finalReport = Lines(15, 1001, true);
  EXPECT_EQ(LineStarting(finalReport, "       Accumulate"), "       Accumulate thermal history: 3 day(s)");
  Seed({"UPDATE TR_INPUT_PARAM SET INPUTPARAM = '1,48,72,1,3,1.0' WHERE LOADTYPEID = 0"});
  EXPECT_EQ(LineStarting(Lines(15, 1003, true), "       Accumulate"), "       Accumulate thermal history: 3 day(s)");
  // The range lines still come from the load type 1 row, so they start at 24 and not at 72. This
  // report was made before the update, which does not matter for them.
  EXPECT_EQ(LineStarting(finalReport, "       Range of time (Hrs) from"), "       Range of time (Hrs) from: 24");
}

TEST_F(DynamicRatingReports, DesignRunValuesFollowTheSimulationMethod) {
  // The hour picks the column, T1 being the first hour of the day in question. In the parent's day
  // 2h00 is 2 - 20 + 24 = 6 hours after the start, thus T7; in the thermal history, which starts
  // at midnight, it is T3. The 1s in T6 and under event 7 would show a wrong pick.
  Seed({kOption6Rows,
        "INSERT INTO TR_INPUT_PARAM VALUES (7, 1, '[BASE-CASE]', 'N02', 1, 6, '1,0,24,1,2,1.0', 0), "
        "(5, 1, '[BASE-CASE]', 'N02', 1, 6, '1,0,24,1,20,1.0', 0)",
        // The parent's day starts at 20h00: this event's 2h00 is its seventh hour.
        "INSERT INTO TAVORO_TR_24HOURS (EVENTID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, T6, T7) VALUES "
        "(5, 'N02', 1, 2, 'B', 1, 70.26), (5, 'N02', 1, 1, 'A', 1, 66), (7, 'N02', 1, 1, 'A', 1, 1)",
        "INSERT INTO TAVORO_THERMAL_HISTORY (IDSTUDY, EXECUNO, CABINDEX, PHASEID, T3) VALUES ('N02', 1, 1, 'A', "
        "33.333)"});
  // Method 999 takes the load type 0 temperature, 1000 and 1002 the parent's hours, 1001 the
  // thermal history. Method 1003 has no values, and an empty list is its normal answer.
  const struct {
    int method;
    QStringList values;
  } cases[] = {{999, {"150.0"}}, {1000, {"66.0", "70.3"}}, {1002, {"66.0", "70.3"}}, {1001, {"33.3"}}, {1003, {}}};
  for (const auto& c : cases)
    EXPECT_EQ(DynamicRatingDesignRunValues(*engine, section, 7, c.method, 5, 1), c.values) << c.method;
  // The last argument is the number of decimals: 33.333 gives 33.3 with 1 and 33.33 with 2.
  EXPECT_EQ(DynamicRatingDesignRunValues(*engine, section, 7, 1001, 5, 2), QStringList{"33.33"});

  // Without the event's row the hour names no column: no values, no fault.
  Seed({"DELETE FROM TR_INPUT_PARAM WHERE CASEID = 7"});
  EXPECT_EQ(DynamicRatingDesignRunValues(*engine, section, 7, 1001, 5, 1), QStringList{});
}

// The rows are kept per cable, a trefoil row's three under the row's CABINDEX: each
// cable-table row gets one value, the hottest of its cables' (row 2 got the trefoil's B).
TEST_F(DynamicRatingReports, DesignRunValuesGiveEachRowTheHottestOfItsCables) {
  // The hottest cable is B in the first table (52.5) and C in the second (35.5), so neither the
  // first nor the last phase would give the right value for both.
  Seed({"INSERT INTO TR_RPT_MAXTIMETEMP (CASEID, LOADTYPEID, CONTINGID, IDSTUDY, EXECUNO, CABINDEX, PHASEID, MAXTEMP) "
        "VALUES (7, 0, '[BASE-CASE]', 'N02', 1, 1, 'A', 50), (7, 0, '[BASE-CASE]', 'N02', 1, 1, 'B', 52.5), "
        "(7, 0, '[BASE-CASE]', 'N02', 1, 1, 'C', 51), (7, 0, '[BASE-CASE]', 'N02', 1, 2, 'A', 40)",
        "INSERT INTO TR_INPUT_PARAM VALUES (7, 1, '[BASE-CASE]', 'N02', 1, 6, '1,0,24,1,2,1.0', 0)",
        "INSERT INTO TAVORO_THERMAL_HISTORY (IDSTUDY, EXECUNO, CABINDEX, PHASEID, T3) VALUES ('N02', 1, 1, 'A', 33), "
        "('N02', 1, 1, 'B', 34), ('N02', 1, 1, 'C', 35.5), ('N02', 1, 2, 'A', 30)"});
  EXPECT_EQ(DynamicRatingDesignRunValues(*engine, section, 7, 999, 5, 1), (QStringList{"52.5", "40.0"}));
  EXPECT_EQ(DynamicRatingDesignRunValues(*engine, section, 7, 1001, 5, 1), (QStringList{"35.5", "30.0"}));
}

// A client solver that writes the steady-state file, or nothing.
class FakeSolver : public TReportClientSolver {
 public:
  FakeSolver(QString folder, bool writes) : folder_(std::move(folder)), writes_(writes) {}
  QString Solve(const TReportClientSolve& solve) override {
    // The request is recorded before the outcome is decided, so a solve that leaves no file can
    // still be inspected.
    solves.push_back(solve);
    if (!writes_) return failure;
    QFile file(folder_ + QStringLiteral("sstate.tab"));  // any letter case is found
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is flushed and closed when it goes out of scope, before the caller can look for it.
    file.write("report\r\n");
    return failure;
  }
  std::vector<TReportClientSolve> solves;
  QString failure;  // what the engine said of its run

 private:
  QString folder_;
  bool writes_;
};

class ReportPreparation : public SectionReports {
 protected:
  void SetUp() override {
    SectionReports::SetUp();
    if (!engine) return;
    // The case number becomes part of the report's file name, in front of the record's key.
    state.CaseId() = 7;
    state.ModeOfAnalysis = 1;
    recordInState = new TParvoStatusSectionInfo(103, 1, QStringLiteral("N02"), QStringLiteral("1"), kBaseCaseTag, 2);
    // The key is contingency, study and execution. With case 7 before it and M for metric after
    // it, the temperature run's report is named SS_TEMP_7_2_N02_1M.TAB.
    recordInState->ResultFileKey = QStringLiteral("2_N02_1");
    state.SectionStatuses.Add(recordInState);
    // State 1 means that the report is still to be prepared. A successful preparation raises it to
    // 2, so the tests can tell the two apart.
    section.SetReportState(2, 1);
    section.SetReportState(3, 1);
  }
  TNetworkPageServer Server() {
    return {*engine, *NetworkListsService(), oracle::EngineStatusRowLocator(*engine), QStringLiteral("tester"),
            folders};
  }
  TNetworkPageState state;
  TParvoStatusSectionInfo* recordInState = nullptr;
  // Takes the message boxes raised during a test, so that they can be counted and read afterwards.
  platform::ui::MessageAnswerer messages;
};

TEST_F(ReportPreparation, ClientSolveCopiesTheSteadyStateFileAndReadiesTheReport) {
  TNetworkPageServer server = Server();
  FakeSolver solver(root + QStringLiteral("solve/"), true);
  // The preparation works on the solver itself and not on a copy, which is why the recorded solves
  // can be read from it afterwards.
  TReportPreparation preparation{server, state, solver, root + QStringLiteral("solve/")};
  ASSERT_TRUE(PrepareSectionReport(preparation, section, 2, false, kBaseCaseTag));
  ASSERT_EQ(solver.solves.size(), 1u);
  // The batch text begins with the report kind, 2 here and 3 for the initiation run below. Both go
  // out as run type 3 and differ in the Initiation value.
  EXPECT_EQ(solver.solves[0].BatchText, "2,preparing report");
  EXPECT_EQ(solver.solves[0].RunType, 3);
  EXPECT_EQ(solver.solves[0].Initiation, 0);
  EXPECT_EQ(solver.solves[0].Values, QStringList{"CONTINGENCY"});
  EXPECT_EQ(solver.solves[0].ContingencyId, 2);
  EXPECT_EQ(solver.solves[0].Caption, "Main St 12 - [BASE-CASE]");
  EXPECT_TRUE(QFile::exists(folders.TemperatureRun + "SS_TEMP_7_2_N02_1M.TAB"));
  EXPECT_EQ(section.GetTemperatureRunReportState(), 2);

  // The initiation run, in ranking mode: the state is left as it was.
  ASSERT_TRUE(PrepareSectionReport(preparation, section, 3, true, kBaseCaseTag));
  EXPECT_EQ(solver.solves[1].BatchText, "3,preparing report");
  EXPECT_EQ(solver.solves[1].RunType, 3);
  EXPECT_EQ(solver.solves[1].Initiation, 99);
  // The solve was made and the call succeeded, but in ranking mode the section keeps state 1, so
  // the state alone does not tell whether a file was made.
  EXPECT_EQ(section.GetInitiationRunReportState(), 1);
}

TEST_F(ReportPreparation, DynamicRatingDesignRunSolvesWithTheEventsTemperatures) {
  // The event's hour is 2, so column T3 is read. The values come out in cable order and with one
  // decimal: 40 as 40.0 and 41.06 as 41.1.
  Seed({"INSERT INTO TR_INPUT_PARAM VALUES (7, 1, '[BASE-CASE]', 'N02', 1, 6, '1,0,24,1,2,1.0', 0)",
        "INSERT INTO TAVORO_THERMAL_HISTORY (IDSTUDY, EXECUNO, CABINDEX, PHASEID, T3) VALUES "
        "('N02', 1, 2, 'B', 41.06), ('N02', 1, 1, 'A', 40)"});
  TNetworkPageServer server = Server();
  FakeSolver solver(root + QStringLiteral("solve/"), true);
  TReportPreparation preparation{server, state, solver, root + QStringLiteral("solve/"),
                                 TDynamicRatingReportEvent{1001, false, 5, 48.0, 72.0, QDate(2026, 3, 5)}};
  section.SetReportState(1, 1);
  ASSERT_TRUE(PrepareSectionReport(preparation, section, 1, false, kBaseCaseTag));
  ASSERT_EQ(solver.solves.size(), 1u);
  // A design run passes temperatures where the temperature run passes the word CONTINGENCY, and
  // its caption has no contingency part.
  EXPECT_EQ(solver.solves[0].Values, (QStringList{"40.0", "41.1"}));
  EXPECT_EQ(solver.solves[0].Caption, "Main St 12");
  EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(ReportPreparation, ASolveThatLeavesNoFileKeepsTheReportToPrepare) {
  TNetworkPageServer server = Server();
  FakeSolver solver(root + QStringLiteral("solve/"), false);
  // A stale file of an earlier solve must not become the report.
  QFile stale(root + QStringLiteral("solve/SSTATE.TAB"));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  TReportPreparation preparation{server, state, solver, root + QStringLiteral("solve/")};
  // True does not mean that a report exists: it is also the answer when the solve left nothing.
  // The state, which stays at 1, tells the difference.
  EXPECT_TRUE(PrepareSectionReport(preparation, section, 2, false, kBaseCaseTag));
  EXPECT_FALSE(QFile::exists(folders.TemperatureRun + "SS_TEMP_7_2_N02_1M.TAB"));
  EXPECT_EQ(section.GetTemperatureRunReportState(), 1);
}

// The engine refused the deck: its file holds the input echo alone, which
// is no report; the failure is told in the engine's words.
TEST_F(ReportPreparation, ARunTheEngineRefusedMakesNoReportAndSaysWhy) {
  TNetworkPageServer server = Server();
  FakeSolver solver(root + QStringLiteral("solve/"), true);
  // The fake writes its file and returns a failure as well, so the failure text has to win over
  // the presence of the file.
  solver.failure = QStringLiteral("ERROR! CABLE 1: DEPTH 0 IS NOT BELOW THE EARTH'S SURFACE");
  TReportPreparation preparation{server, state, solver, root + QStringLiteral("solve/")};
  EXPECT_TRUE(PrepareSectionReport(preparation, section, 2, false, kBaseCaseTag));
  EXPECT_FALSE(QFile::exists(folders.TemperatureRun + "SS_TEMP_7_2_N02_1M.TAB"));
  EXPECT_EQ(section.GetTemperatureRunReportState(), 1);
  EXPECT_EQ(preparation.Failure, solver.failure);

  // A run that left no file at all says so too; a good run clears the failure.
  FakeSolver silent(root + QStringLiteral("solve/"), false);
  TReportPreparation second{server, state, silent, root + QStringLiteral("solve/")};
  EXPECT_TRUE(PrepareSectionReport(second, section, 2, false, kBaseCaseTag));
  // The solver gave no reason, so the text must come from the preparation itself.
  EXPECT_FALSE(second.Failure.isEmpty());
  FakeSolver good(root + QStringLiteral("solve/"), true);
  // Starts with a failure left from before, which a good run has to clear.
  TReportPreparation third{server, state, good, root + QStringLiteral("solve/"), std::nullopt, QStringLiteral("old")};
  EXPECT_TRUE(PrepareSectionReport(third, section, 2, false, kBaseCaseTag));
  EXPECT_TRUE(third.Failure.isEmpty());
  EXPECT_EQ(section.GetTemperatureRunReportState(), 2);

  // The title loses its outer blanks, and each further line of the engine's text is indented by
  // four blanks so that it stays with its entry.
  EXPECT_EQ(ReportFailuresText({{QStringLiteral(" MH1 to MH2 "), QStringLiteral("#E01-F1"), QStringLiteral("a\nb")}}),
            "No report could be prepared for:\nMH1 to MH2 (#E01-F1): a\n    b");
}

TEST_F(ReportPreparation, DesignRunWithoutPercentTemperaturesIsRefused) {
  TNetworkPageServer server = Server();
  FakeSolver solver(root + QStringLiteral("solve/"), true);
  TReportPreparation preparation{server, state, solver, root + QStringLiteral("solve/")};
  section.SetReportState(1, 1);
  // Without an event there are no temperatures to give the design run. The call answers false and
  // shows one message before the solver is asked, so no solve is recorded and the state stays at
  // 1.
  EXPECT_FALSE(PrepareSectionReport(preparation, section, 1, false, kBaseCaseTag));
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Cannot prepare the report! Missing input data.");
  EXPECT_TRUE(solver.solves.empty());
  EXPECT_EQ(section.GetDesignRunReportState(), 1);

  // No status record for the contingency: no file, the state untouched.
  EXPECT_TRUE(PrepareSectionReport(preparation, section, 2, false, QStringLiteral("#N02-F1")));
  EXPECT_TRUE(solver.solves.empty());
}

TEST(ReportKindLists, EveryElementIsLookedAt) {
  // Kind 16 counts for none of the four checks, although it belongs to option 6: that check looks
  // for 15.
  const QVariantList only16{16};
  EXPECT_FALSE(ListHasDesignRun(only16) || ListHasTemperatureRun(only16) || ListHasInitiationRun(only16) ||
               ListHasOption6(only16));
  EXPECT_FALSE(ListHasDesignRun({}));
  // The wanted kinds stand behind a 16, with the design run's 1 at the very end, so a check that
  // stopped at the first element would miss them.
  const QVariantList all{16, 3, 15, 2, 1};
  EXPECT_TRUE(ListHasDesignRun(all) && ListHasTemperatureRun(all) && ListHasInitiationRun(all) &&
              ListHasOption6(all));
}

TEST(SectionWindowCaptions, BaseCaseAndContingency) {
  EXPECT_EQ(SectionWindowCaption(QStringLiteral(" Main "), QStringLiteral("[BASE-CASE]")), "Main - [BASE-CASE]");
  EXPECT_EQ(SectionWindowCaption(QStringLiteral("Main"), QStringLiteral("#N02-F1")), "Main - Contingency: #N02-F1");
  // With the last argument true the base case is not named, which is the form the design run uses
  // for its caption. The title is trimmed in either form.
  EXPECT_EQ(SectionWindowCaption(QStringLiteral(" Main "), QStringLiteral("[BASE-CASE]"), true), "Main");
}

}  // namespace
}  // namespace velcor::network
