// The transient files of a deck: the load curves (D9P.TXT) and the transient
// options (D10P.TXT), written for a stand-in window and compared byte for byte.

#include <gtest/gtest.h>

#include "testing/program_run.h"
#include "velcor/core/edition_override.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/simulation.h"
#include "velcor/execution/tests/deck_fixtures.h"
#include "velcor/execution/tests/deck_window_test.h"

using namespace velcor::execution;
using namespace velcor::execution::testing;
using velcor::execution::deck_fixtures::RefusalOf;

namespace {

const std::string kSteadyStateCurve =
    "1          STEP FUNCTION LASTING 2000 HRS TO SIMULATE STEADY STATE\r\n1\r\n1\r\n1.00,2000.0\r\n1\r\n1\r\n";

// A shape: [key, number of points, [[hours, value], ...]].
QVariant Shape(const QString& key, const QList<std::pair<double, double>>& points) {
  QVariantList list;
  for (const auto& [hours, value] : points) list.append(QVariant(QVariantList{hours, value}));
  return QVariantList{key, static_cast<int>(points.size()), list};
}

// A curve of one day portion made of one shape at a scaling factor.
QVariant Curve(const QString& id, const QString& title, const QString& shape, const QString& factor) {
  return QVariantList{id, title, 1, 1, QStringLiteral("1 "), QVariantList{shape + "`" + factor},
                      QVariantList{factor}};
}

}  // namespace

class TransientDeckTest : public DeckWindowTest {
 protected:
  void SetUp() override {
    DeckWindowTest::SetUp();
    window_.AddDesign(Design("XLPE1"), Specific("XLPE1"));
    window_.General()[velcor::general::Transient] = "Y";
    SetOption(2, {2, 0, 3600.0, "", ""});
  }

  void SetOption(int option, const QVariantList& data) {
    window_.General()[velcor::general::TransientOption] = option;
    window_.General()[velcor::general::TransientOptionData(option)] = data;
  }
  // One single cable per circuit, each with its load and scaling factor;
  // the circuits numbered 1 to n, or as given.
  void SetCircuits(const QList<std::pair<QString, double>>& loads, const QString& layout = "s",
                   const QList<int>& numbers = {}) {
    QList<QVariantList> rows;
    for (int i = 0; i < loads.size(); ++i)
      rows.append(CableRow(numbers.value(i, i + 1), "A", "XLPE1", i * 0.5, 1.0, 400.0, -1.0, 1.0, layout));
    window_.SetCables(rows);
    for (int i = 0; i < loads.size(); ++i)
      window_.SetCableField(i, velcor::cable::LoadAssignment, QVariantList{loads[i].first, 1, loads[i].second, 0.0});
  }
  void SetHeatSource(double temperature) {
    QVariantList& g = window_.General();
    g[velcor::general::ExternalHeat] = "Y";
    g[velcor::general::TransientHeatSource] = "Y";
    g[velcor::general::HeatSourceId] = "HS1";
    g[velcor::general::HeatSourceScale] = 0.9;
    g[velcor::general::HeatTemp] = temperature;
  }
  int WriteDeck(int runCode = 6) {
    TSimulation simulation;
    simulation.SetParameterSetIndex(-1);
    simulation.WriteInputDeck(runCode, {});
    segmentCircuits_ = simulation.TransientSegmentCircuits();
    return simulation.GetLoadIntervalCount();
  }
  QList<int> segmentCircuits_;
};

TEST_F(TransientDeckTest, NoTransientRunLeavesBothFilesEmpty) {
  SetCircuits({{"LOAD1", 1.0}});
  window_.record.Shapes = {Shape("SH1", {{24.0, 1.0}})};
  window_.record.LoadCurves = {Curve("LOAD1", "Daily", "SH1", "1.000")};
  struct {
    const char* name;
    const char* transient;
    int option;
    int runCode;
  } cases[] = {{"steady state", "N", 2, 6}, {"option 0", "Y", 0, 6}, {"optimiser", "Y", 2, 12}};
  for (const auto& c : cases) {
    window_.General()[velcor::general::Transient] = c.transient;
    window_.General()[velcor::general::TransientOption] = c.option;
    WriteDeck(c.runCode);
    EXPECT_EQ(Deck("D9P.TXT"), "") << c.name;
    EXPECT_EQ(Deck("D10P.TXT"), "") << c.name;
  }
}

TEST_F(TransientDeckTest, ShapesAreWrittenAsTheirPointsScaled) {
  SetCircuits({{"LOAD1", 1.0}});
  QList<std::pair<double, double>> hourly;
  std::string hourlyLines;
  for (int h = 0; h < 24; ++h) {
    hourly.append({1.0, h % 2 ? 1.0 : 0.5});
    hourlyLines += h % 2 ? "1.2,1.0\r\n" : "0.6,1.0\r\n";
  }
  struct {
    const char* name;
    QVariant shape;
    const char* factor;
    std::string lines;  // from the count line to the last point
    int intervals;
  } cases[] = {
      // A sub-hour point cuts the longer ones into hours.
      {"sub-hour", Shape("SH1", {{2.5, 0.8}, {0.5, 1.0}}), "1.000", "4\r\n0.8,1.0\r\n0.8,1.0\r\n0.8,0.5\r\n1.0,0.5\r\n", 3},
      {"hourly", Shape("SH1", hourly), "1.200", "24\r\n" + hourlyLines, 25},
      {"half days", Shape("SH1", {{12.0, 0.6}, {12.0, 1.0}}), "1.000", "2\r\n0.6,12.0\r\n1.0,12.0\r\n", 3},
  };
  for (const auto& c : cases) {
    window_.record.Shapes = {c.shape};
    window_.record.LoadCurves = {Curve("LOAD1", "Daily peak", "SH1", c.factor)};
    EXPECT_EQ(WriteDeck(), c.intervals) << c.name;
    EXPECT_EQ(Deck("D9P.TXT"), kSteadyStateCurve + "LOAD1     Daily peak\r\n1\r\n" + c.lines + "1\r\n1 \r\n") << c.name;
  }
}

TEST_F(TransientDeckTest, OnlyUsedLoadsAndTheHeatSourceCurvesAreWritten) {
  SetCircuits({{"LOAD2", 1.0}});
  window_.record.Shapes = {QVariantList{"?"}, Shape("SH1", {{24.0, 40.0}})};
  window_.record.LoadCurves = {QVariantList{"?"}, Curve("LOAD1", "Unused", "SH1", "1.000"),
                               Curve("LOAD2", "Used", "SH1", "0.500"), Curve("LONGCURVEID", "Long", "SH1", "1.000")};
  window_.record.HeatSourceCurves = {Curve("HSCURVE", "Steam", "SH1", "1.000")};
  SetHeatSource(80.0);
  const std::string load2 = "LOAD2     Used\r\n1\r\n1\r\n20.0,24.0\r\n1\r\n1 \r\n";

  // Heat-source values are divided by its temperature...
  EXPECT_EQ(WriteDeck(), 3);
  EXPECT_EQ(Deck("D9P.TXT"), kSteadyStateCurve + load2 + "HSCURVE   Steam\r\n1\r\n1\r\n0.5,24.0\r\n1\r\n1 \r\n");
  // ...unless the library gives them as they are.
  program_.heatSourceHeorte = 2;
  WriteDeck();
  EXPECT_EQ(Deck("D9P.TXT"), kSteadyStateCurve + load2 + "HSCURVE   Steam\r\n1\r\n1\r\n40.0,24.0\r\n1\r\n1 \r\n");
}

TEST_F(TransientDeckTest, CurvesThatCannotBeWrittenRefuseTheDeck) {
  SetCircuits({{"LOAD1", 1.0}});
  window_.record.Shapes = {Shape("SH1", {{24.0, 1.0}})};
  window_.record.LoadCurves = {Curve("LOAD1", "Daily", "GONE", "1.000")};
  QString refusal = RefusalOf([this] { WriteDeck(); });
  EXPECT_TRUE(refusal.contains("GONE") && refusal.contains("LOAD1")) << refusal.toStdString();

  // A heat source at 0 degrees would divide by zero.
  window_.record.LoadCurves = {Curve("LOAD1", "Daily", "SH1", "1.000")};
  window_.record.HeatSourceCurves = {Curve("HSCURVE", "Steam", "SH1", "1.000")};
  SetHeatSource(0.0);
  refusal = RefusalOf([this] { WriteDeck(); });
  EXPECT_TRUE(refusal.contains("load shape SH1")) << refusal.toStdString();
  EXPECT_EQ(Deck("D9P.TXT").find("inf"), std::string::npos);
}

TEST_F(TransientDeckTest, TransientOptionSets) {
  struct {
    const char* name;
    int option;
    QVariantList data;
    QList<std::pair<QString, double>> loads;
    const char* d10p;
    const char* segments = "0";  // the last value of D1PC's design line, which lornw reads per case
    QList<int> segmentCircuits = {};  // the circuit each set rates, by its number
    QList<int> numbers = {};          // the circuits' numbers, when not 1 to n
  } cases[] = {
      {"option 2", 2, {2, 0, 3600.0, "", ""}, {{"L1", 1.0}, {"L2", 0.8}, {"L3", 0.0}},
       "0\r\n3600.0\r\n1.0,0,0.8,0,1.0,0\r\nL1\r\nL2\r\nL3\r\n"},
      // One set per chosen circuit, each flagging only that circuit; each set
      // a segment, so that lornw reads and rates them all.
      {"option 1 by circuit", 1, {1, 3, 90, 100.0, "", "YES^NO^YES", "", "", 0, 0}, {{"L1", 1.0}, {"L2", 1.0}, {"L3", 1.0}},
       "3\r\n90,90,90,100.0\r\n1.0,1,1.0,0,1.0,0\r\nL1\r\nL2\r\nL3\r\n"
       "3\r\n90,90,90,100.0\r\n1.0,0,1.0,0,1.0,1\r\nL1\r\nL2\r\nL3\r\n",
       "2", {1, 3}},
      // Circuits numbered 1 and 3 are the lists' circuits 1 and 2: each has
      // its temperature and its set (circuit 3 had neither).
      {"option 1 by circuit, numbered 1 and 3", 1, {1, 3, 90, 100.0, "", "YES^YES", "", "85^95", 0, 0},
       {{"L1", 1.0}, {"L3", 1.0}},
       "3\r\n85,95,100.0\r\n1.0,1,1.0,0\r\nL1\r\nL3\r\n"
       "3\r\n85,95,100.0\r\n1.0,0,1.0,1\r\nL1\r\nL3\r\n",
       "2", {1, 3}, {1, 3}},
      // Solved together: the chosen circuits are flagged; per-circuit
      // temperatures; one set, so one segment, whatever item 9 counts (the
      // dialog stores the number of chosen circuits there).
      {"option 1 together", 1, {1, 0, 90, 100.0, "", "YES^NO", "", "85^95", 1, 1}, {{"L1", 1.0}, {"L2", 1.0}},
       "0\r\n85,95,100.0\r\n1.0,1,1.0,0\r\nL1\r\nL2\r\n", "1"},
      {"option 1 together, both chosen", 1, {1, 0, 90, 100.0, "", "YES^YES", "", "85^95", 1, 2},
       {{"L1", 1.0}, {"L2", 1.0}}, "0\r\n85,95,100.0\r\n1.0,1,1.0,1\r\nL1\r\nL2\r\n", "1"},
      {"option 4", 4, {4, 1, 720.0, 1.0, 2.0, 0.25, "", "YES^NO", "1.0^0.75"}, {{"L1", 1.0}, {"L2", 1.0}},
       "1\r\n720.0,1.0,2.0,0.25\r\n1,1,0.75,0\r\nL1\r\nL2\r\n"},
      {"option 5", 5, {5, 0, 90, 1.0, 2.0, 0.1, 0.0, 48.0, 12.0, "", "0.0^1.5", ""}, {{"L1", 1.0}, {"L2", 1.0}},
       "0\r\n90,90,1.0,2.0,0.1,0.0,48.0,12.0\r\n1.0,1,1.5,0\r\nL1\r\nL2\r\n"},
      {"option 6", 6, {6, 0, 0.0, 24.0, 1.0, "", "", -1.0}, {{"L1", 1.0}},
       "0\r\n0.0,24.0,1.0,-1.0\r\n1.0,0\r\nL1\r\n"},
  };
  for (const auto& c : cases) {
    SetOption(c.option, c.data);
    SetCircuits(c.loads, "s", c.numbers);
    WriteDeck();
    EXPECT_EQ(Deck("D10P.TXT"), c.d10p) << c.name;
    const std::string design = velcor::testing::CrLfLines(Deck("D1PC.TXT")).at(1);
    EXPECT_EQ(design.substr(design.rfind(',') + 1), c.segments) << c.name << ": " << design;
    EXPECT_EQ(segmentCircuits_, c.segmentCircuits) << c.name;
  }
}

// The continuous approach's option 6 changes the loads at the event: lornw
// reads the new scale factor of every load entry after the pairs, so a
// buried trefoil's row gives its three cables its value, and the heat
// source keeps its factor (one value per row sent the engine into the load
// ids: "invalid value during read, unit 3"). Without a change time none is
// written.
TEST_F(TransientDeckTest, AScaleChangeGivesEveryLoadEntryItsNewScaleFactor) {
  const velcor::core::DynamicRatingEditionScope dynamicRating;
  window_.record.SpecificData[0] = Specific("XLPE1", 3);
  window_.AddDesign(Design("XLPE2"), Specific("XLPE2"));
  window_.button = TestExecutionWindow::Button::DirectlyBuried;
  window_.SetCables({CableRow(1, "ABC", "XLPE1", 0.0, 1.0, 300.0, -1.0, 1.0, "t"),
                     CableRow(2, "A", "XLPE2", 1.0, 1.0, 300.0)});
  window_.SetCableField(0, velcor::cable::LoadAssignment, QVariantList{"LC9", 1, 0.8, 1.2});
  window_.SetCableField(1, velcor::cable::LoadAssignment, QVariantList{"LC9", 1, 0.75, 1.333333});
  window_.record.HeatSourceCurves = {QVariant(QVariantList{"?"})};
  SetHeatSource(80.0);
  SetOption(6, {6, 0, 24.0, 47.0, 0.5, "", "", 24.0});
  WriteDeck();
  EXPECT_EQ(Deck("D10P.TXT"),
            "0\r\n24.0,47.0,0.5,24.0\r\n0.8,0,0.8,0,0.8,0,0.75,0,0.9,1,1.2,1.2,1.2,1.33333,0.9\r\n"
            "LC9\r\nLC9\r\nLC9\r\nLC9\r\nHS1\r\n");
  EXPECT_EQ(window_.transientCables, (QStringList{"0", "0", "0", "27"}));

  SetOption(6, {6, 0, 24.0, 47.0, 0.5, "", "", -1.0});
  WriteDeck();
  EXPECT_EQ(velcor::testing::CrLfLines(Deck("D10P.TXT")).at(2), "0.8,0,0.8,0,0.8,0,0.75,0,0.9,1");
}

// Unequally loaded, the engines number the cables left out of the
// calculation last: the load entries follow, each with its own load.
TEST_F(TransientDeckTest, LoadEntriesFollowTheEnginesCableOrder) {
  window_.General()[velcor::general::ModeCalc] = 2;
  window_.SetCables({CableRow(1, "A", "XLPE1", 0.0, 1.0, 300.0, 9.0), CableRow(2, "A", "XLPE1", 1.0, 1.0, 300.0, 1.0)});
  window_.SetCableField(0, velcor::cable::LoadAssignment, QVariantList{"L1", 1, 0.5, 0.0});
  window_.SetCableField(1, velcor::cable::LoadAssignment, QVariantList{"L2", 1, 0.8, 0.0});
  WriteDeck();
  const std::vector<std::string> positions = velcor::testing::CrLfLines(Deck("D2PC.TXT"));
  ASSERT_FALSE(positions.empty());
  EXPECT_EQ(positions.front().substr(0, 2), "2,") << Deck("D2PC.TXT");
  EXPECT_EQ(Deck("D10P.TXT"), "0\r\n3600.0\r\n0.8,0,0.5,0\r\nL2\r\nL1\r\n");
  EXPECT_EQ(window_.transientCables, (QStringList{"27", "0"}));
}

TEST_F(TransientDeckTest, TrefoilRowGivesThreePositionsWhenBuried) {
  window_.record.SpecificData[0] = Specific("XLPE1", 3);
  SetCircuits({{"L1", 0.9}}, "t");
  window_.button = TestExecutionWindow::Button::DirectlyBuried;
  WriteDeck();
  EXPECT_EQ(Deck("D10P.TXT"), "0\r\n3600.0\r\n0.9,0,0.9,0,0.9,0\r\nL1\r\nL1\r\nL1\r\n");
  EXPECT_EQ(window_.transientCables, (QStringList{"0", "0", "0"}));

  window_.button = TestExecutionWindow::Button::Ductbank;
  window_.installationCode = 1;
  WriteDeck();
  EXPECT_EQ(Deck("D10P.TXT"), "0\r\n3600.0\r\n0.9,0\r\nL1\r\n");
  EXPECT_EQ(window_.transientCables, QStringList{"0"});
}

// The window finds the cable of each of lornw's curves by its entry in the
// reference list: a phase of two cables is two curves of its row, so the
// next row's curve is the third (it was taken for the row's second cable).
TEST_F(TransientDeckTest, EveryCableOfAPhaseGetsItsCurvesReferenceSoTheNextRowKeepsItsOwn) {
  SetCircuits({{"L1", 0.9}, {"L2", 0.7}});
  window_.SetCableField(0, velcor::cable::CablesPerPhase, 2);
  window_.SetCableField(0, velcor::cable::PhasePositions, "0.500,1.000|0.700,1.000");
  WriteDeck();
  EXPECT_EQ(Deck("D10P.TXT"), "0\r\n3600.0\r\n0.9,0,0.9,0,0.7,0\r\nL1\r\nL1\r\nL2\r\n");
  EXPECT_EQ(window_.transientCables, (QStringList{"0", "0", "27"}));
}

TEST_F(TransientDeckTest, HeatSourceEndsTheFactorsAndTheLoadIds) {
  SetCircuits({{"L1", 1.0}});
  window_.record.HeatSourceCurves = {QVariant(QVariantList{"?"})};
  SetHeatSource(80.0);
  WriteDeck();
  EXPECT_EQ(Deck("D10P.TXT"), "0\r\n3600.0\r\n1.0,0,0.9,1\r\nL1\r\nHS1\r\n");
}

TEST_F(TransientDeckTest, ShortPerCircuitListRefusesTheDeckNamingIt) {
  SetOption(4, {4, 1, 720.0, 1.0, 2.0, 0.25, "", "YES", "1.0"});
  SetCircuits({{"L1", 1.0}, {"L2", 1.0}});
  const QString refusal = RefusalOf([this] { WriteDeck(); });
  EXPECT_TRUE(refusal.contains("PARTICDATA")) << refusal.toStdString();
  EXPECT_EQ(Deck("D10P.TXT").find("L2"), std::string::npos);
}

// Option 1 one circuit at a time with no circuit chosen has no set: a
// transient deck no engine can read (lornw ran past the end of D10P.TXT).
TEST_F(TransientDeckTest, OptionOneChoosingNoCircuitRefusesTheDeck) {
  SetOption(1, {1, 0, 90, 100.0, "", "NO^NO", "", "", 0, 0});
  SetCircuits({{"L1", 1.0}, {"L2", 1.0}});
  const QString refusal = RefusalOf([this] { WriteDeck(); });
  EXPECT_TRUE(refusal.contains("PARTICDATA") && refusal.contains("no circuit")) << refusal.toStdString();
}
