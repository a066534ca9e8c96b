// An unequally loaded execution solved from its window by the program's own
// engine, where a given current beside the reference circuit leaves it no room
// for any current: the engine's run converged, so the log names the cable
// without room and why, never "did not converge".

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/tests/fake_execution_tables.h"
#include "velcor/execwindow/tests/engine_chain_fixture.h"

namespace velcor::execwindow {
namespace {

using execution::testing::FakeExecutionTables;
using execution::testing::FakeRow;

constexpr int kUnequallyLoaded = 2;
constexpr double kGivenCurrentFraction = 9.0;

// A flat circuit of the shipped 240 mm2 aluminium design, the reference at
// 90 degC, and a cable of the same design 0.1 m beside it at `amperes`.
void StoreCircuitBesideAGivenCurrent(FakeExecutionTables& tables, execution::testing::ShippedLibrary& library,
                                     double amperes) {
  tables.study[FakeExecutionTables::Key("NR1", 1)] =
      FakeRow{{"MODECALC", kUnequallyLoaded}, {"TRANSIENT", "N"}, {"INSTTYPE", 3}, {"DUCT", "N"},
              {"CABINAIR", "N"},              {"AMBIENT", 20.0},  {"RHOS", 1.0},  {"RHDX", 2.5},
              {"ISOT", "N"},                  {"FRACT", 0.0},    {"MIGFLAG", "N"}};
  struct {
    int circuit;
    const char* phase;
    double x, value, fraction;
  } cables[] = {{1, "A", -0.2, 90.0, 1.0}, {1, "B", 0.0, 90.0, 1.0}, {1, "C", 0.2, 90.0, 1.0},
                {2, "A", 0.3, amperes, kGivenCurrentFraction}};
  FakeRow calc;
  int n = 1;
  for (const auto& c : cables) {
    const QString number = QString::number(n++);
    calc.Set("CIRCUIT" + number, c.circuit).Set("IDCAB" + number, "MV240AL").Set("LAYOUT" + number, "s");
    calc.Set("PHASEID" + number, c.phase).Set("XL" + number, c.x).Set("YL" + number, 1.0);
    calc.Set("AMPTEMP" + number, c.value).Set("REFFRAC" + number, c.fraction).Set("LOADFAC" + number, 1.0);
  }
  testing::StoreShippedDesign(tables, library, "MV240AL", 2);
  tables.calc[FakeExecutionTables::Key("NR1", 1)] = calc;
}

class CableWithoutRoomChain : public testing::EngineChainTest {
 protected:
  QStringList SolveWithTheGivenCurrent(double amperes) {
    StoreCircuitBesideAGivenCurrent(tables, library, amperes);
    OpenWindow(QStringLiteral("NR1"), {"kestw", "kestw.bat", "FLAGS", "STUDCAB.TMPCAP"});
    form->SolveExecution(true);
    QStringList log;
    for (const auto& line : form->CalculationLog) log.append(line.text);
    for (int number : messages.Numbers()) log.append(QStringLiteral("message %1").arg(number));
    return log;
  }
};

TEST_F(CableWithoutRoomChain, TheLogNamesTheCableWithoutRoomAndWhyNeverANonConvergence) {
  const QStringList log = SolveWithTheGivenCurrent(900.0);
  const QString text = log.join('\n');
  EXPECT_TRUE(log.contains(QStringLiteral(
      "    --> WARNING! No STEADY STATE rating: cable MV240AL phase C on circuit 1 has no room for any current.")))
      << text.toStdString();
  EXPECT_TRUE(log.contains(
      QStringLiteral("        A given current heats it over its limit. Its results are displayed above its limit.")))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1String("did not converge"))) << text.toStdString();
  EXPECT_TRUE(form->SB_Kest->isEnabled()) << "the results are shown";
}

TEST_F(CableWithoutRoomChain, ACurrentThatLeavesRoomRatesTheCircuitWithoutAWarning) {
  const QStringList log = SolveWithTheGivenCurrent(300.0);
  const QString text = log.join('\n');
  EXPECT_FALSE(text.contains(QLatin1String("WARNING"))) << text.toStdString();
  EXPECT_TRUE(form->SB_Kest->isEnabled()) << text.toStdString();
}

}  // namespace
}  // namespace velcor::execwindow
