// A transient run of option 1 on the shipped daily-cycle load: the load and
// its shape read from the program folder's tables, three shipped 240 mm²
// copper cables in trefoil, both engines run through the shipped batch file.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "velcor/core/number_format.h"
#include "velcor/execution/engine_console_output.h"
#include "velcor/execution/tests/stored_execution_fixture.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"

namespace velcor::execution::testing {
namespace {

// The shipped load of the key as the execution record carries it: its curve
// entry and the shapes of its day portions, read row by row from the tables.
void TakeShippedLoad(TExecutionRecord& record, const QString& key) {
  ProgramTable<tables::TDBXBaseTableLoadWin> loads("LOADWIN.DBF");
  QString title;
  for (loads.table.First(); !loads.table.Eof(); loads.table.MoveBy(1))
    if (loads.table.GetKeyLoad().trimmed() == key) title = loads.table.GetTitle().trimmed();
  ASSERT_FALSE(title.isEmpty()) << key.toStdString();
  ProgramTable<tables::TDBXBaseTableDayWin> portions("daywin.dbf");
  QStringList pairs, shapeKeys;
  QVariantList factors;
  QString sequence;
  for (portions.table.First(); !portions.table.Eof(); portions.table.MoveBy(1)) {
    if (portions.table.GetKeyLoad().trimmed() != key) continue;
    const QString shape = portions.table.GetKeyShape().trimmed();
    const QString factor = core::FormatNumber(portions.table.GetSf(), 3).trimmed();
    if (!pairs.contains(shape + '`' + factor)) {
      pairs << shape + '`' + factor;
      factors << factor;
    }
    if (!shapeKeys.contains(shape)) shapeKeys << shape;
    sequence += QString::number(pairs.indexOf(shape + '`' + factor) + 1) + ' ';
  }
  record.LoadCurves = {QVariant(QVariantList{key, title, static_cast<int>(sequence.count(' ')),
                                             static_cast<int>(pairs.size()), sequence,
                                             QVariantList(pairs.begin(), pairs.end()), factors})};
  ProgramTable<tables::TDBXBaseTableShapeWin> shapes("SHAPEWIN.DBF");
  record.Shapes.clear();
  for (shapes.table.First(); !shapes.table.Eof(); shapes.table.MoveBy(1)) {
    const QString shape = shapes.table.GetKeyShape().trimmed();
    if (!shapeKeys.contains(shape)) continue;
    QVariantList points;
    for (int n = 0; n < 24 && shapes.table.GetT(n) > 0; ++n)
      points.append(QVariant(QVariantList{shapes.table.GetT(n), shapes.table.GetI(n)}));
    record.Shapes.append(QVariant(QVariantList{shape, static_cast<int>(points.size()), points}));
  }
  ASSERT_EQ(record.Shapes.size(), shapeKeys.size());
}

class ShippedLoadTransient : public StoredExecutionDeck {};

TEST_F(ShippedLoadTransient, OptionOneOnTheDailyCycleRaisesTheCurrentForAShortEmergency) {
  FakeRow study = BuriedStudy();
  study.Set("TRANSIENT", "Y").Set("RHOS", 1.5);
  FakeRow transient{{"TRANSELCT", 1}, {"COMTYP", 0}, {"TIMEREQ", 8.0}};
  transient.Set("TEMP", 105).Set("SOLVTYPOP1", 1);
  for (int n = 1; n <= 3; ++n) transient.Set("IDLOAD" + QString::number(n), "3").Set("FACT" + QString::number(n), 1.0);
  const double d = library_.Design(QStringLiteral("MV20CU240"))[design::OverDiam].toDouble();
  const double below = 0.8 + d / (2.0 * std::sqrt(3.0));
  LoadStoredExecution(study,
                      {{1, "MV20CU240", "A", -d / 2.0, below},
                       {1, "MV20CU240", "B", 0.0, 0.8 - d / std::sqrt(3.0)},
                       {1, "MV20CU240", "C", d / 2.0, below}},
                      transient);
  window_.button = TestExecutionWindow::Button::DirectlyBuried;
  window_.installationCode = 2;
  TakeShippedLoad(window_.record, QStringLiteral("3"));
  WriteDeck();

  RunTransientEngines();

  auto read = [this](const char* name) {
    return std::filesystem::exists(folder_.Path() / name) ? velcor::testing::ReadFileBytes(folder_.Path() / name)
                                                           : std::string();
  };
  const ConsoleOutputCheck console =
      CheckConsoleOutput(QString::fromStdString((folder_.Path() / kTransientConsoleFile).string()));
  EXPECT_TRUE(console.succeeded) << read("LornWrt.err");
  EXPECT_EQ(read("SSTATE.WRN"), "    0\r\n");
  const auto rows = velcor::testing::CrLfLines(read("TRANS.DAT"));
  ASSERT_GE(rows.size(), 2u) << read("TRANS.DAT") << read("TRANS.WRN") << read("TRANS.TAB");
  const auto first = velcor::testing::CommaFields(rows[1]);
  ASSERT_EQ(first.size(), 3u) << rows[1];
  // IEC 60502-2 Table B.2 gives 469 A for this cable carrying its current
  // without a break; after a day of the cycle it carries more for 8 hours.
  EXPECT_GT(std::stod(first[2]), 469.0) << read("TRANS.TAB");
  EXPECT_LT(std::stod(first[2]), 2.0 * 469.0) << read("TRANS.TAB");
}

}  // namespace
}  // namespace velcor::execution::testing
