/*
 * Checks how a text file of current readings becomes daily load curves, first through the free
 * functions and then through the load manager window. Lines are parsed into readings,
 * CheckImportTable reports the first fault in them, and BuildDayValues turns them into one row of
 * hourly values per day. The window tests write a real file, import it and look at the messages,
 * the portion list and the stored records. They run on both kinds of library table, whereas the
 * parsing tests need no tables.
 */
#include <QFile>
#include <QLabel>

#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/loads/input_message_form.h"
#include "velcor/loads/load_curve_import.h"
#include "velcor/loads/tests/load_manager_fixture.h"

namespace velcor::loads::testing {
namespace {

constexpr int kCommonYear = 2026;
constexpr int kLeapYear = 2024;

// Numbers the lines from 1, because a fault is reported by the number given here. Bad fields are
// kept in the readings and only found later by CheckImportTable.
std::vector<ImportReading> Readings(const QStringList& lines) {
  std::vector<ImportReading> readings;
  for (const QString& line : lines) readings.push_back(AppendImportLine(line, static_cast<int>(readings.size()) + 1));
  return readings;
}

// Hourly readings of one day: time, date, current.
QStringList Day(const char* date, double firstTime, double step, int count, double (*current)(int)) {
  // The current is a plain function of the reading's index, so a lambda passed here cannot capture
  // anything.
  QStringList lines;
  for (int n = 0; n < count; ++n)
    lines << QString::number(firstTime + n * step) + " " + date + " " + QString::number(current(n));
  return lines;
}

double Hour(int n) { return 10.0 + n; }

TEST(LoadCurveImport, ReadingsAreAveragedIntoHours) {
  DayValues hourly{};
  for (int h = 0; h < kSteps; ++h) hourly[h] = 10.0 + h;
  DayValues hourSixMissing = hourly;
  // A single missing hour leaves no gap: the reading of hour 7 moves into slot 6 and so on, which
  // leaves the last slot at 0.
  for (int h = 6; h < kSteps - 1; ++h) hourSixMissing[h] = hourly[h + 1];
  hourSixMissing[kSteps - 1] = 0.0;
  QStringList withoutSix = Day("07/15", 0, 1, 24, Hour);
  withoutSix.removeAt(6);
  // Every 15 minutes, current n: hour 0 averages readings 0 to 2, hour h readings 4h-1 to 4h+2, hour 23 91 to 95.
  DayValues quarters{};
  quarters[0] = 1.0;
  // Hour h takes the quarters from h - 0.25 to h + 0.5, and the mean of 4h - 1, 4h, 4h + 1 and 4h
  // + 2 is 4h + 0.5.
  for (int h = 1; h < kSteps; ++h) quarters[h] = 4.0 * h + 0.5;
  // Replaces the 92.5 of the loop, since the last hour also takes reading 95, which has no later
  // hour to go to: the mean of 91 to 95 is 93.
  quarters[kSteps - 1] = 93.0;
  QStringList outOfOrder = Day("07/15", 0, 1, 24, Hour);
  std::reverse(outOfOrder.begin(), outOfOrder.end());

  const struct {
    const char* name;
    QStringList lines;
    DayValues expected;
  } cases[] = {
      {"times 0 to 23", Day("07/15", 0, 1, 24, Hour), hourly},
      {"times 1 to 24", Day("07/15", 1, 1, 24, Hour), hourly},
      {"hour 6 missing", withoutSix, hourSixMissing},
      {"every 15 minutes", Day("07/15", 0, 0.25, 96, [](int n) { return double(n); }), quarters},
      {"out of time order", outOfOrder, hourly},
  };
  for (const auto& c : cases) {
    const std::vector<DayValues> days = BuildDayValues(Readings(c.lines), kCommonYear);
    ASSERT_EQ(days.size(), 1u) << c.name;
    for (int h = 0; h < kSteps; ++h) EXPECT_DOUBLE_EQ(days.front()[h], c.expected[h]) << c.name << " hour " << h;
  }
}

TEST(LoadCurveImport, TimesSortAsNumbersAndEqualReadingsAreAveraged) {
  const std::vector<DayValues> days = BuildDayValues(
      Readings({"10 07/15 6", "2 07/15 4", "0 07/15 1", "2 07/15 8", "1 07/15 5", "0 07/15 3", "1 07/16 9"}),
      kCommonYear);
  ASSERT_EQ(days.size(), 2u);
  // The two readings at time 0 average to 2 and those at time 2 to 6. After a gap the next reading
  // lands one slot early, so time 10 fills slot 9 and slots 3 to 8 stay 0. Sorted as text, "10"
  // would come before "2".
  const double expected[] = {2, 5, 6, 0, 0, 0, 0, 0, 0, 6, 0};
  for (int h = 0; h < 11; ++h) EXPECT_DOUBLE_EQ(days[0][h], expected[h]) << "hour " << h;
  EXPECT_DOUBLE_EQ(days[0][23], 0.0);
  // The first reading of a day opens slot 0 even though its time is 1, as in a file that counts
  // from 1 to 24.
  EXPECT_DOUBLE_EQ(days[1][0], 9.0);
}

// An empty ImportCheck means that no fault is expected. Times from 0 to 24 inclusive pass, and a
// date may go back but not skip a day. The year is passed in because the lines carry only month
// and day, and 02/29 depends on it.
TEST(LoadCurveImport, CheckStopsAtTheFirstFault) {
  const struct {
    const char* name;
    QStringList lines;
    int year;
    ImportCheck expected;
  } cases[] = {
      {"valid", {"0 07/15 1", "1 07/16 2"}, kCommonYear, {}},
      {"date going back", {"0 07/15 1", "1 07/14 2"}, kCommonYear, {}},
      {"day missing", {"0 07/15 1", "1 07/17 2"}, kCommonYear, {6008, 2}},
      {"time", {"0 07/15 1", "x 07/15 2"}, kCommonYear, {6006, 2}},
      {"29 February of a common year", {"0 02/29 1"}, kCommonYear, {6007, 1}},
      {"29 February of a leap year", {"0 02/29 1"}, kLeapYear, {}},
      {"current", {"0 07/15 1", "1 07/15 a"}, kCommonYear, {6009, 2}},
      {"no date", {"0 07/15 1", "1"}, kCommonYear, {6007, 2}},
      {"no current", {"0 07/15 1", "1 07/15"}, kCommonYear, {6009, 2}},
      // A time of 1e12 was reached one empty hour at a time until memory ran out.
      {"time 1e12", {"0 07/15 1", "1e12 07/15 2"}, kCommonYear, {6006, 2}},
      {"time inf", {"0 07/15 1", "inf 07/15 2"}, kCommonYear, {6006, 2}},
      {"time after the day", {"0 07/15 1", "24.5 07/15 2"}, kCommonYear, {6006, 2}},
      {"time before the day", {"-1 07/15 1"}, kCommonYear, {6006, 1}},
      {"time 24", {"0 07/15 1", "24 07/15 2"}, kCommonYear, {}},
      {"current nan", {"0 07/15 1", "1 07/15 nan"}, kCommonYear, {6009, 2}},
      {"current -inf", {"0 07/15 -inf"}, kCommonYear, {6009, 1}},
  };
  for (const auto& c : cases) {
    const ImportCheck check = CheckImportTable(Readings(c.lines), c.year);
    EXPECT_EQ(check.message, c.expected.message) << c.name;
    // The line is not compared for a missing day, whose message text names no line either.
    if (c.expected.message != 6008) {
      EXPECT_EQ(check.line, c.expected.line) << c.name;
    }
  }
}

class LoadImport : public LoadManagerTest {
 protected:
  QString WriteFile(const QStringList& lines) {
    const QString name = FolderText() + "/readings.dat";
    QFile file(name);
    // EXPECT is used because a fatal assertion cannot stand in a function that returns a value.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(("\n  " + lines.join("\n  ") + "\n\n").toLatin1());
    return name;
  }
};

TEST_P(LoadImport, EachDayBecomesAShapeAndAPortion) {
  AddShape(QStringLiteral("7"), QStringLiteral("Flat"));
  OpenLoad(QString(), true);
  QStringList lines = Day("07/15", 0, 1, 24, Hour) + Day("07/16", 0, 1, 24, [](int n) { return 20.0 + n; });
  QStringList report;
  // The answer has to be set up before the import, because the dialog is modal and ImportFile does
  // not return until it is closed.
  dialogs::testing::WhenModalShows<TInputMessageForm>([&report](TInputMessageForm& dialog) {
    EXPECT_EQ(dialog.LabelNameOfInput->text(), "NEWLOAD");
    for (int n = 0; n < dialog.ListBoxMessage->count(); ++n) report << dialog.ListBoxMessage->item(n)->text();
    dialog.accept();
  });
  ASSERT_TRUE(form->ImportFile(WriteFile(lines), kCommonYear));
  const QString first = TLoadManager::PortionText("NEWSHAPE-8", "1");
  const QString second = TLoadManager::PortionText("NEWSHAPE-9", "1");
  // Both days are divided by the one highest current of the file, 20 + 23 = 43 on the second day,
  // so the scaling factors stay 1 and the difference between the days lies in the shapes. The new
  // keys follow the existing shape 7.
  EXPECT_EQ(report, (QStringList{"Normalizing current:43", "", "New shape(s) created and Scaling factor",
                                 "        " + first, "        " + second}));
  EXPECT_EQ(Portions(), (QStringList{first, second}));
  EXPECT_EQ(form->ScalingFactors, (QStringList{"1", "1"}));
  EXPECT_EQ(shapeNodes, (QStringList{"NEWSHAPE-8", "NEWSHAPE-9"}));
  // The shapes are already stored at this point, although the load itself is saved only further
  // down.
  ASSERT_TRUE(location.LocateShape(core::LeftJustify("9", 10)));
  EXPECT_NEAR(engine->ShapeWin->GetI(23), 1.0, 1e-6);
  EXPECT_NEAR(engine->ShapeWin->GetI(0), 20.0 / 43.0, 1e-6);
  EXPECT_DOUBLE_EQ(engine->ShapeWin->GetT(5), 1.0);
  // The new load records the file.
  form->Edit_TitleOfLoad->setText(QStringLiteral("Measured"));
  ASSERT_TRUE(form->SaveButtonClick());
  ASSERT_TRUE(location.LocateLoad(core::LeftJustify("2", 10)));
  EXPECT_DOUBLE_EQ(engine->LoadWin->GetBaseAmps(), 43.0);
  EXPECT_EQ(engine->LoadWin->GetStartDate().trimmed(), "07/15");
  EXPECT_EQ(StoredPortions("2"), (QStringList{"8:1:0", "9:1:1"}));
}

TEST_P(LoadImport, FaultyOrCurrentlessFilesCreateNothing) {
  AddShape(QStringLiteral("7"), QStringLiteral("Flat"));
  OpenLoad(QString(), true);
  EXPECT_FALSE(form->ImportFile(WriteFile({"0 07/15 1", "1 07/17 2"}), kCommonYear));
  EXPECT_EQ(messages.Last().text, "Day missing!. Please verify your data ");
  EXPECT_FALSE(form->ImportFile(WriteFile({"0 07/15 1", "1 13/15 2"}), kCommonYear));
  EXPECT_EQ(messages.Last().text, "Invalid file format(Date). Error at line 2");
  // Currents that are all 0 leave no highest value to normalize by.
  EXPECT_FALSE(form->ImportFile(WriteFile({"0 07/15 0", "1 07/15 0"}), kCommonYear));
  EXPECT_EQ(messages.Last().kind, platform::ui::MessageKind::Error);
  EXPECT_TRUE(Portions().isEmpty());
  EXPECT_TRUE(shapeNodes.isEmpty());
  // Key 8 would be the next one after shape 7, so its absence shows that no shape was stored.
  EXPECT_FALSE(location.LocateShape(core::LeftJustify("8", 10)));
}

// A file whose days the transient engine's tables could not hold, or whose
// time runs off every day, stores nothing and says why; a current near the
// largest real number still averages to a finite hour.
TEST_P(LoadImport, FilesBeyondTheCurveTablesOrTheDayStoreNothing) {
  AddShape(QStringLiteral("7"), QStringLiteral("Flat"));
  OpenLoad(QString(), true);
  QStringList hundredDays;
  const QDate first(kCommonYear, 1, 1);
  // One reading a day on 100 consecutive dates passes the check for missing days, so the limit of
  // 83 days is what stops this file.
  for (int day = 0; day < 100; ++day) hundredDays << "0 " + first.addDays(day).toString("MM/dd") + " 5";
  EXPECT_FALSE(form->ImportFile(WriteFile(hundredDays), kCommonYear));
  EXPECT_EQ(messages.Last().text, "The file gives 100 days of hourly values; the load curves of a transient run hold "
                                  "83 days at most. Nothing was imported.");
  EXPECT_FALSE(form->ImportFile(WriteFile({"0 07/15 1", "1e12 07/15 2"}), kCommonYear));
  EXPECT_EQ(messages.Last().text, "Invalid file format(Time). Error at line 2");
  EXPECT_TRUE(Portions().isEmpty());
  EXPECT_TRUE(shapeNodes.isEmpty());
  EXPECT_FALSE(location.LocateShape(core::LeftJustify("8", 10)));

  // Both readings fall into hour 0. Their plain sum of 3.4e308 exceeds the range of a double, so
  // the mean must not be formed from it.
  const std::vector<DayValues> days = BuildDayValues(Readings({"0 07/15 1.7e308", "0.1 07/15 1.7e308"}), kCommonYear);
  ASSERT_EQ(days.size(), 1u);
  EXPECT_DOUBLE_EQ(days[0][0], 1.7e308);
}

// Runs each LoadImport test once per backend, with DBF or SQLite as the suffix of its name.
INSTANTIATE_TEST_SUITE_P(Backends, LoadImport, ::testing::Values(tables::XBaseKind, tables::AccessKind), BackendName);

}  // namespace
}  // namespace velcor::loads::testing
