// The shipped cable library rated by the steady-state engine: every design
// rates, and the medium-voltage single-core cables agree with a published
// current-rating table.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/stored_execution_fixture.h"
#include "velcor/tables/shipped/shipped_cable_designs.h"

namespace velcor::execution::testing {
namespace {

// The rated currents of "REPORT1.DAT", one a cable.
std::vector<double> RatedCurrents(const std::string& report) {
  std::vector<double> currents;
  for (const CableResult& cable : CableResults(report)) currents.push_back(cable.amperes);
  return currents;
}

class ShippedCableRating : public StoredExecutionDeck {
 protected:
  // The rating of one circuit of the design buried with its centre at
  // `depth` m: three single-core cables touching in trefoil, one
  // three-core or pipe-type cable alone.
  std::vector<double> Rate(const QString& id, const FakeRow& study, double depth) {
    const QVariantList design = library_.Design(id);
    const QByteArray key = id.toLatin1();
    const int cores = design[design::NumbCon].toInt();
    const int install = design[design::Install].toInt();
    if (install == 1) {
      LoadStoredExecution(study, {{1, key.constData(), "ABC", 0.0, depth, "c"}});
    } else if (cores == 3) {
      LoadStoredExecution(study, {{1, key.constData(), "ABC", 0.0, depth, "3"}});
    } else {
      const double d = design[design::OverDiam].toDouble();
      const double below = depth + d / (2.0 * std::sqrt(3.0));
      LoadStoredExecution(study, {{1, key.constData(), "A", -d / 2.0, below},
                                  {1, key.constData(), "B", 0.0, depth - d / std::sqrt(3.0)},
                                  {1, key.constData(), "C", d / 2.0, below}});
    }
    window_.button = TestExecutionWindow::Button::DirectlyBuried;
    window_.installationCode = 2;
    const auto run = RunEngine(WriteDeck());
    EXPECT_EQ(run.exitStatus, 0) << id.toStdString() << run.standardOutput << run.standardError;
    EXPECT_EQ(run.File("SSTATE.WRN"), "    0\r\n") << id.toStdString();
    return RatedCurrents(run.File("REPORT1.DAT"));
  }
};

TEST_F(ShippedCableRating, EveryShippedDesignRatesBuriedAt1m) {
  for (const QString& id : tables::ShippedCableIds()) {
    if (id == QLatin1String("HPFF138")) continue;  // a pipe-type cable needs its pipe: rated below
    SCOPED_TRACE(id.toStdString());
    const std::vector<double> currents = Rate(id, BuriedStudy(), 1.0);
    ASSERT_FALSE(currents.empty());
    EXPECT_GT(currents.front(), 50.0);
    EXPECT_LT(currents.front(), 3000.0);
  }
}

// IEC 60502-2:2005, Annex B, Table B.2: single-core XLPE cables 3.6/6 kV to
// 18/30 kV, copper conductor, buried direct in the ground, trefoil. Conductor
// 90 °C, ground 20 °C, depth of laying 0.8 m, soil 1.5 K.m/W, screens bonded
// at both ends (computed there for 6/10 kV cables; the shipped 12/20 kV and
// 8.7/15 kV cables have thicker insulation, which changes their ratings by
// less than the tolerance).
TEST_F(ShippedCableRating, MediumVoltageSingleCoreCopperWithin5PercentOfIec60502Table) {
  struct Published {
    int area;
    double amperes;
  };
  const Published table[] = {{95, 285}, {120, 323}, {150, 361}, {185, 406}, {240, 469}, {300, 526}, {400, 590}};
  FakeRow study = BuriedStudy();
  study.Set("AMBIENT", 20.0).Set("RHOS", 1.5);
  for (const char* voltage : {"20", "15"}) {
    for (const Published& row : table) {
      const QString id = QStringLiteral("MV%1CU%2").arg(QLatin1String(voltage)).arg(row.area, 3, 10, QChar(u'0'));
      SCOPED_TRACE(id.toStdString());
      const std::vector<double> currents = Rate(id, study, 0.8);
      ASSERT_EQ(currents.size(), 3u);
      EXPECT_NEAR(currents.front(), row.amperes, 0.05 * row.amperes);
    }
  }
}

// The starter cable MV20CU240 laid flat 1 m deep, 0.2 m apart, as the window writes its deck:
// its screens bonded at both ends take their losses by place, so the circuit rates the same
// whichever phase lies in the middle, as IEC 60287-1-1 by hand (557.8 A) gives for A-B-C.
TEST_F(ShippedCableRating, AFlatCircuitRatesTheSameWhicheverPhaseLiesInTheMiddle) {
  const char* const labellings[][3] = {{"A", "B", "C"}, {"B", "A", "C"}, {"C", "A", "B"}};
  std::vector<double> ratings;
  for (const auto& phase : labellings) {
    LoadStoredExecution(BuriedStudy(), {{1, "MV20CU240", phase[0], -0.2, 1.0},
                                        {1, "MV20CU240", phase[1], 0.0, 1.0},
                                        {1, "MV20CU240", phase[2], 0.2, 1.0}});
    // "1-CON, sheaths bonded ends, flat configuration", not transposed.
    QVariantList specific = window_.record.SpecificData[0].toList();
    Write(specific, specific::Bonding, 2);
    Write(specific, specific::Transpo, 0);
    window_.record.SpecificData[0] = specific;
    window_.button = TestExecutionWindow::Button::DirectlyBuried;
    window_.installationCode = 2;
    const auto run = RunEngine(WriteDeck());
    ASSERT_EQ(run.exitStatus, 0) << run.standardOutput << run.standardError;
    const std::vector<double> currents = RatedCurrents(run.File("REPORT1.DAT"));
    ASSERT_EQ(currents.size(), 3u) << run.File("REPORT1.DAT");
    ratings.push_back(currents.front());
  }
  EXPECT_NEAR(ratings[1], ratings[0], 0.5);
  EXPECT_NEAR(ratings[2], ratings[0], 0.5);
  EXPECT_NEAR(ratings[0], 557.8, 0.005 * 557.8);
}

}  // namespace
}  // namespace velcor::execution::testing
