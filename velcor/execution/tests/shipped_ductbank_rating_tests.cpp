// The shipped 3 x 3 duct bank rated by the steady-state engine: its geometry
// read from the program folder's duct-bank library as the execution loads
// it, a shipped single-core cable in each duct, three equally loaded circuits.

#include <gtest/gtest.h>

#include <vector>

#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/stored_execution_fixture.h"
#include "velcor/tables/ductbank_table.h"

namespace velcor::execution::testing {
namespace {

class ShippedDuctbankRating : public StoredExecutionDeck {
 protected:
  // The library row of the shipped bank `key`, as the loader reads it.
  FakeRow ShippedBank(const QString& key) {
    ProgramTable<tables::TDBXBaseTableDuctbank> banks("DUCTLIB.DBF");
    tables::TDBXBaseTableDuctbank& b = banks.table;
    for (b.First(); !b.Eof(); b.MoveBy(1)) {
      if (b.GetDuctbankId().trimmed() != key) continue;
      return FakeRow{{"DUCTBANKID", b.GetDuctbankId()}, {"DUCTBANK", b.GetDuctbank()}, {"HEIGHT", b.GetHeight()},
                     {"WIDTH", b.GetWidth()},           {"AXB", b.GetAxb()},           {"ALB", b.GetAlb()},
                     {"OFFSETX", b.GetOffsetX()},       {"OFFSETY", b.GetOffsetY()},   {"OFFSETX2", b.GetOffsetX2()},
                     {"OFFSETY2", b.GetOffsetY2()},     {"DISTX", b.GetDistX()},       {"DISTY", b.GetDistY()},
                     {"TOTROW", b.GetTotRow()},         {"TOTCOL", b.GetTotCol()},     {"DUPIINDI", b.GetDupiindi()},
                     {"DUPIOTDI", b.GetDupiotdi()}};
    }
    ADD_FAILURE() << "no shipped duct bank " << key.toStdString();
    return {};
  }
};

// Circuit c lies in column c, phases A to C from the top row down; every duct
// holds a cable. At the rating the hottest cable is at 90 °C: the centre one,
// shielded on every side; the bottom row, farther from the surface, runs
// hotter than the top row, and the corners are the coolest of their rows.
TEST_F(ShippedDuctbankRating, NineCablesInTheThreeByThreeBankRateWithTheCentreDuctHottest) {
  const FakeRow bank = ShippedBank(QStringLiteral("3"));
  ASSERT_EQ(bank.Integer("TOTROW"), 3);
  ASSERT_EQ(bank.Integer("TOTCOL"), 3);
  ductbanks_[QStringLiteral("3         ")] = bank;
  const double left = bank.Real("AXB") - bank.Real("WIDTH") / 2 + bank.Real("OFFSETX");
  const double top = bank.Real("ALB") - bank.Real("HEIGHT") / 2 + bank.Real("OFFSETY");
  FakeRow study = BuriedStudy();
  study.Set("INSTTYPE", 1).Set("DUCT", "Y").Set("DUCTBANKID", "3").Set("DUCTBANK", 7);  // PVC ducts in concrete
  study.Set("AXB", bank.Real("AXB")).Set("ALB", bank.Real("ALB")).Set("RHOB", 1.0).Set("RHD", 6.0);
  study.Set("RHOS", 1.5);
  const char* phases[] = {"A", "B", "C"};
  std::vector<StoredCable> cables;
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row)
      cables.push_back({column + 1, "MV20CU240", phases[row], left + column * bank.Real("DISTX"),
                        top + row * bank.Real("DISTY"), "s", row * 3 + column});
  LoadStoredExecution(study, cables);
  // The duct centres, as the execution window's drawing places them.
  QVariantList& ducts = window_.record.DuctPositions;
  ASSERT_EQ(ducts.size(), 9);
  for (const StoredCable& c : cables) {
    QVariantList entry = ducts[c.duct].toList();
    Write(entry, duct::X, c.x);
    Write(entry, duct::Y, c.y);
    ducts[c.duct] = entry;
  }
  window_.button = TestExecutionWindow::Button::Ductbank;
  window_.installationCode = 4;
  const auto run = RunEngine(WriteDeck());
  ASSERT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
  EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n");
  const std::vector<CableResult> results = CableResults(run.File("REPORT1.DAT"));
  ASSERT_EQ(results.size(), 9u) << run.File("REPORT1.DAT");

  // Cable of duct (row, column), in the order they were stored.
  const auto at = [&results](int row, int column) { return results[column * 3 + row]; };
  for (const CableResult& r : results) {
    // Equally loaded; below the 469 A of the cable buried directly in trefoil
    // (IEC 60502-2 Table B.2), as nine cables share the bank's heat.
    EXPECT_NEAR(r.amperes, results.front().amperes, 1.0);
    EXPECT_GT(r.amperes, 200.0);
    EXPECT_LT(r.amperes, 469.0);
    EXPECT_LE(r.celsius, 90.05);
  }
  EXPECT_NEAR(at(1, 1).celsius, 90.0, 0.1) << "the centre duct is the hottest";
  for (int column = 0; column < 3; ++column)
    EXPECT_GT(at(2, column).celsius, at(0, column).celsius) << "the bottom row runs hotter than the top";
  for (int row = 0; row < 3; ++row) {
    EXPECT_LT(at(row, 0).celsius, at(row, 1).celsius);
    EXPECT_LT(at(row, 2).celsius, at(row, 1).celsius);
  }
}

}  // namespace
}  // namespace velcor::execution::testing
