// A deck written by the main program is read back with the steady-state
// engine's own readers: every value lands where the engine expects it.

#include <gtest/gtest.h>

#include <optional>

#include "engines/common/channel.h"
#include "engines/common/field_read.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/settings_input.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "platform/ui/message_answerer.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/units.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execution/simulation.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/fake_execution_tables.h"

using namespace engines::kestw;
using namespace velcor::execution;
using namespace velcor::execution::testing;
using velcor::execution::testing::FakeExecutionTables;
using velcor::execution::testing::FakeRow;
namespace common = engines::common;

// Deck folder and data folder are both the base fixture's temporary folder_, so the engine's
// readers find by bare file name what TSimulation has just written.
class DeckRoundTripTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    velcor::core::SetProgramFolder(QString::fromStdString(folder_.Path().string()));
    velcor::core::SetMetricUnits(true);
    program_.dataFolder = QString::fromStdString(folder_.Path().string());
    program_.frequency = 50;
    // The constructor registers window_ and program_ as the deck writer's neighbours, so the
    // wiring must stand before a test writes a deck.
    wired_.emplace(&window_, program_);
  }
  void TearDown() override {
    // Its destructor sets both services back to null, so they hold no pointer to window_ or
    // program_ once the test is over.
    wired_.reset();
    EngineFolderTest::TearDown();
  }

  TestExecutionWindow window_;
  TestProgramState program_;
  // Optional, so that the wiring starts in SetUp and ends in TearDown; the class cannot be copied,
  // hence emplace.
  std::optional<WiredDeckNeighbours> wired_;
  platform::ui::MessageAnswerer messages_;
};

namespace {

// The calc table keeps its cables side by side in numbered columns: XL1 is the X of the first
// cable, XL2 that of the second.
QString Numbered(const char* column, int n) { return QLatin1String(column) + QString::number(n); }

// A stored execution in an xBase data folder: a directly buried, unequally
// loaded installation with a trefoil group of single-core cables (circuit 1,
// one row) and a single aluminium cable (circuit 2).
void StoreExecution(FakeExecutionTables& tables) {
  // Stored under study S1 and execution 3, the same pair that the test later gives to
  // TInstallationData.
  tables.study[FakeExecutionTables::Key("S1", 3)] =
      FakeRow{{"MODECALC", 2},   {"TRANSIENT", "N"}, {"INSTTYPE", 3},   {"DUCT", "N"},
              {"CABINAIR", "N"}, {"PRINT", 6},       {"AMBIENT", 20.0}, {"RHOS", 1.0}};
  struct {
    int circuit;
    const char* id;
    const char* layout;
    double x, y, reference, loadFactor;
  } cables[] = {{1, "XLPE1", "t", 0.0, 1.0, 1.0, 0.9}, {2, "ALU", "s", 1.5, 1.25, 0.5, 0.7}};
  FakeRow calc;
  // Columns count from 1, so the trefoil group fills CIRCUIT1, IDCAB1 and so on, and the aluminium
  // cable CIRCUIT2, IDCAB2.
  int n = 1;
  for (const auto& c : cables) {
    calc.Set(Numbered("CIRCUIT", n), c.circuit).Set(Numbered("IDCAB", n), c.id).Set(Numbered("LAYOUT", n), c.layout);
    calc.Set(Numbered("PHASEID", n), "A").Set(Numbered("XL", n), c.x).Set(Numbered("YL", n), c.y);
    calc.Set(Numbered("AMPTEMP", n), 90.0).Set(Numbered("REFFRAC", n), c.reference);
    calc.Set(Numbered("LOADFAC", n), c.loadFactor).Set(Numbered("DUCTNO", n), -1);
    ++n;
  }
  tables.calc[FakeExecutionTables::Key("S1", 3)] = calc;
  QVariantList aluminium = Design("ALU");
  // Item 4 is the conductor material, which Design sets to 1 for copper; 2 makes this the
  // aluminium design that the engine's flags must tell apart.
  aluminium[4] = 2;
  tables.studyRecords["XLPE1"] = Design("XLPE1");
  tables.studyRecords["ALU"] = aluminium;
  // NUMCON 3 belongs to the trefoil design and comes back as core arrangement 3; NUMCON 1 comes
  // back as 1.
  for (const auto& [id, touching] : {std::pair{"XLPE1", 3}, std::pair{"ALU", 1}})
    tables.studyCables[id] = FakeRow{{"NUMCON", touching}, {"BONDING", 1},   {"LOSFACT", 1},  {"TRANSPO", 99},
                                     {"DUCTBANK", 99},     {"MINSECLE", 99}, {"SECSPAC", 99}, {"PIPEMAT", 99}};
}

}  // namespace

TEST_F(DeckRoundTripTest, StoredExecutionLandsInTheEngineRecords) {
  FakeExecutionTables tables(1);
  StoreExecution(tables);
  TInstallationData stored("S1", 3, 3, QString(), QString(), false, false);
  stored.Load(tables);
  // Replaces the default record of the test window, so the deck is written from what Load took
  // from the tables.
  window_.record.TakeRecord(stored);
  window_.unequallyLoaded = true;
  program_.studyLabel = "Feeder study";

  TSimulation simulation;
  simulation.SetParameterSetIndex(-1);
  simulation.WriteInputDeck(6, {"CONTINGENCY"});
  // The status is the number of cable lines: three for the trefoil group and one for the single
  // cable. The reads below rest on it, hence ASSERT.
  ASSERT_EQ(simulation.GetDeckStatus(), 4) << messages_.Count();

  READ_UNITS_AND_FREQUENCY(run);
  EXPECT_EQ(run.METRIC_FLAG, 1);
  EXPECT_DOUBLE_EQ(run.SYSTEM_FREQUENCY, 50.0);

  OpenWarningFile();
  common::OpenChannel(unit::kControlFlags, "D1PC.TXT", common::OpenStatus::Created);
  int loadStepsWanted = 0, largestCount = 0;
  READ_CABLE_FLAGS(run, 2, loadStepsWanted, largestCount);
  // Element 0 is a filler, so the subscripts are the deck's own item numbers: items 8 to 10 are
  // -1, 0, -1, where the 0 in the middle means no heat source.
  const std::array<int, 21> control = {0, 99, 6, 2, 2, 0, 0, -1, -1, 0, -1, 1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(run.CONTROL_FLAGS, control);
  EXPECT_EQ(run.DESIGN_FLAGS[1][kFlagConductorMaterial], 1);   // copper
  EXPECT_EQ(run.DESIGN_FLAGS[2][kFlagConductorMaterial], 2);   // aluminium
  EXPECT_EQ(run.DESIGN_FLAGS[1][kFlagCoreArrangement], 3);   // single-core cables touching
  EXPECT_EQ(run.DESIGN_FLAGS[2][kFlagCoreArrangement], 1);   // single-core
  EXPECT_EQ(run.DESIGN_FLAGS[1][kFlagSheathMaterial], 5);  // copper sheath, plain
  EXPECT_EQ(run.DESIGN_FLAGS[1][kFlagBonding], 1);  // bonded at both ends
  EXPECT_EQ(run.DESIGN_FLAGS[1][kFlagInstallation], 2);  // directly buried
  EXPECT_EQ(run.DESIGN_FLAGS[1][kFlagDuct], 0);  // no duct
  EXPECT_EQ(run.DESIGN_FLAGS[1][kFlagLossLoadOption], 1);  // loss-load coefficient 0.3
  EXPECT_EQ(run.DESIGN_FLAGS[2][kFlagLoadSteps], 1);  // one load step for the single contingency
  EXPECT_EQ(run.DESIGN_FLAGS[2][kFlagCyclicOption], 1);
  EXPECT_EQ(run.DESIGN_EXTRA[2], 0);
  EXPECT_EQ(loadStepsWanted, 1);

  common::OpenChannel(unit::kInstallation, "D2PC.TXT", common::OpenStatus::Created);
  OpenRecreated(unit::kInstallationCopy, "D2TEMP");
  // The counts are set by hand before the read: four cables, as the deck status says, of two
  // designs.
  run.CaseGeneralData.NCAB = simulation.GetDeckStatus();
  run.CaseGeneralData.NTYPES = 2;
  ASSERT_EQ(READ_INSTALLATION(run, run.CONTROL_FLAGS[kIcMode], 0), 0);
  // The trefoil group is written as its three cables around the stored position.
  const int circuits[] = {1, 1, 1, 2}, phases[] = {10, 11, 12, 10}, types[] = {1, 1, 1, 2},
            cableNumbers[] = {1, 1, 1, 2};
  // The design's overall diameter is 0.1, so around the stored point (0.0, 1.0) two cables lie
  // 0.05 to either side at 1.0 + 0.029 and the third at 1.0 - 0.058 = 0.942. The single cable
  // keeps its stored position.
  const double xs[] = {-0.05, 0.05, 0.0, 1.5}, ys[] = {1.029, 1.029, 0.942, 1.25};
  // Each cable of the group takes over the reference fraction and load factor of the one stored
  // row.
  const double fractions[] = {1.0, 1.0, 1.0, 0.5}, loadFactors[] = {0.9, 0.9, 0.9, 0.7};
  // The engine's arrays count from 1 and the expected ones from 0, hence k - 1.
  for (size_t k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(run.CCT_NO[k], circuits[k - 1]);
    EXPECT_EQ(run.PHASE_CODE[k], phases[k - 1]);
    EXPECT_EQ(run.CABLE_TYPE[k], types[k - 1]);
    EXPECT_NEAR(run.XL[k], xs[k - 1], 1e-6);
    EXPECT_NEAR(run.YL[k], ys[k - 1], 1e-6);
    EXPECT_NEAR(run.COND_TEMP[k], 90.0, 1e-6);
    EXPECT_NEAR(run.REF_FRACTION[k], fractions[k - 1], 1e-6);
    EXPECT_NEAR(run.LOAD_FACTOR[k], loadFactors[k - 1], 1e-6);
    // The stored duct number -1 does not come through: here the field holds the cable's number in
    // the deck, which the three cables of the group share.
    EXPECT_EQ(run.DUCT_NO[k], cableNumbers[k - 1]);
    EXPECT_EQ(run.CABLE_ID[k], cableNumbers[k - 1]);
    EXPECT_EQ(run.CABLE_TAG[k], 0);
    // This is the design's steady-state temperature, item 109. It is in the deck because the run
    // has the single contingency "CONTINGENCY"; without it the field would be 0.0.
    EXPECT_NEAR(run.MAX_DESIGN_TEMP[k], 90.0, 1e-6);
    EXPECT_EQ(run.TEMP_OPTION[k], 0);
  }

  common::OpenChannel(unit::kTitles, "D8P.TXT", common::OpenStatus::Created);
  std::string runTitle, caseTitle, tag20, tag10, tag30;
  int executionNumber = 0;
  common::ReadFieldRecord(unit::kTitles).A(runTitle, 60);
  // One reader is kept for both fields because number and title share a record: seven columns of
  // number, then the title straight after it. A further ReadFieldRecord call goes on to the next
  // record.
  common::FieldReader titles = common::ReadFieldRecord(unit::kTitles);
  titles.I(executionNumber, 7);
  titles.A(caseTitle, 60);
  common::FieldReader tags = common::ReadFieldRecord(unit::kTitles);
  tags.A(tag20, 20);
  tags.A(tag10, 10);
  tags.A(tag30, 30);
  // Titles come back padded to the field width: 12 characters and 48 blanks make 60, and below 9
  // and 51 make 60, 5 and 15 make 20.
  EXPECT_EQ(runTitle, std::string("Feeder study").append(48, ' '));
  EXPECT_EQ(executionNumber, 3);
  EXPECT_EQ(caseTitle, std::string("Base case").append(51, ' '));
  EXPECT_EQ(tag20, std::string("0,0,0").append(15, ' '));
}
