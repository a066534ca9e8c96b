// A deck written by the main program is read back with the steady-state
// engine's own readers: every value lands where the engine expects it.

#include <gtest/gtest.h>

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
#include "velcor/execution/simulation.h"
#include "velcor/execution/tests/deck_test_window.h"

using namespace engines::kestw;
using namespace velcor::execution;
using namespace velcor::execution::testing;
namespace common = engines::common;

class DeckRoundTripTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    velcor::core::SetProgramFolder(QString::fromStdString(folder_.Path().string()));
    velcor::core::SetMetricUnits(true);
    program_.dataFolder = QString::fromStdString(folder_.Path().string());
    program_.frequency = 50;
    SetActiveExecutionWindowSource([this] { return &window_; });
    SetDeckProgramState(&program_);
  }
  void TearDown() override {
    SetActiveExecutionWindowSource(nullptr);
    SetDeckProgramState(nullptr);
    EngineFolderTest::TearDown();
  }

  TestExecutionWindow window_;
  TestProgramState program_;
  platform::ui::MessageAnswerer messages_;
};

TEST_F(DeckRoundTripTest, UnequallyLoadedDeckLandsInTheEngineRecords) {
  // Two circuits of two designs, unequally loaded, with a single contingency.
  QVariantList aluminium = Design("ALU");
  aluminium[4] = 2;
  window_.AddDesign(Design("XLPE1"), Specific("XLPE1"));
  window_.AddDesign(aluminium, Specific("ALU"));
  window_.SetCables({CableRow(1, "A", "XLPE1", -0.2, 1.0, 90.0, 1.0, 0.9), CableRow(1, "B", "XLPE1", 0.0, 1.0, 90.0, 1.0, 0.9),
                     CableRow(1, "C", "XLPE1", 0.2, 1.0, 90.0, 1.0, 0.9), CableRow(2, "A", "ALU", 1.5, 1.25, 90.0, 0.5, 0.7)});
  window_.general[1] = 2;
  window_.unequallyLoaded = true;
  program_.studyLabel = "Feeder study";

  TSimulation simulation;
  simulation.SetParameterSetIndex(-1);
  simulation.WriteInputDeck(6, {"CONTINGENCY"});
  ASSERT_EQ(simulation.GetDeckStatus(), 4);

  READ_UNITS_AND_FREQUENCY();
  EXPECT_EQ(METRIC_FLAG, 1);
  EXPECT_DOUBLE_EQ(SYSTEM_FREQUENCY, 50.0);

  OpenWarningFile();
  common::OpenChannel(unit::kControlFlags, "D1PC.TXT", common::OpenStatus::Created);
  int loadStepsWanted = 0, largestCount = 0;
  READ_CABLE_FLAGS(2, loadStepsWanted, largestCount);
  const std::array<int, 21> control = {0, 99, 6, 2, 2, 0, 0, -1, -1, 0, -1, 1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(CONTROL_FLAGS, control);
  EXPECT_EQ(DESIGN_FLAGS[1][1], 1);   // copper
  EXPECT_EQ(DESIGN_FLAGS[2][1], 2);   // aluminium
  EXPECT_EQ(DESIGN_FLAGS[1][4], 1);   // single-core
  EXPECT_EQ(DESIGN_FLAGS[1][12], 5);  // copper sheath, plain
  EXPECT_EQ(DESIGN_FLAGS[1][13], 1);  // bonded at both ends
  EXPECT_EQ(DESIGN_FLAGS[1][22], 2);  // directly buried
  EXPECT_EQ(DESIGN_FLAGS[1][24], 1);  // loss-load coefficient 0.3
  EXPECT_EQ(DESIGN_FLAGS[2][28], 1);  // one load step for the single contingency
  EXPECT_EQ(DESIGN_FLAGS[2][30], 1);
  EXPECT_EQ(DESIGN_EXTRA[2], 0);
  EXPECT_EQ(loadStepsWanted, 1);

  common::OpenChannel(unit::kInstallation, "D2PC.TXT", common::OpenStatus::Created);
  OpenRecreated(unit::kInstallationCopy, "D2TEMP");
  CaseGeneralData.NCAB = simulation.GetDeckStatus();
  CaseGeneralData.NTYPES = 2;
  ASSERT_EQ(READ_INSTALLATION(CONTROL_FLAGS[3], 0), 0);
  const int circuits[] = {1, 1, 1, 2}, phases[] = {10, 11, 12, 10}, types[] = {1, 1, 1, 2};
  const double xs[] = {-0.2, 0.0, 0.2, 1.5}, ys[] = {1.0, 1.0, 1.0, 1.25};
  const double fractions[] = {1.0, 1.0, 1.0, 0.5}, loadFactors[] = {0.9, 0.9, 0.9, 0.7};
  for (size_t k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(CCT_NO[k], circuits[k - 1]);
    EXPECT_EQ(PHASE_CODE[k], phases[k - 1]);
    EXPECT_EQ(CABLE_TYPE[k], types[k - 1]);
    EXPECT_NEAR(XL[k], xs[k - 1], 1e-6);
    EXPECT_NEAR(YL[k], ys[k - 1], 1e-6);
    EXPECT_NEAR(COND_TEMP[k], 90.0, 1e-6);
    EXPECT_NEAR(REF_FRACTION[k], fractions[k - 1], 1e-6);
    EXPECT_NEAR(LOAD_FACTOR[k], loadFactors[k - 1], 1e-6);
    EXPECT_EQ(DUCT_NO[k], static_cast<int>(k));
    EXPECT_EQ(CABLE_ID[k], static_cast<int>(k));
    EXPECT_EQ(CABLE_TAG[k], 0);
    EXPECT_NEAR(MAX_DESIGN_TEMP[k], 90.0, 1e-6);
    EXPECT_EQ(TEMP_OPTION[k], 0);
  }

  common::OpenChannel(unit::kTitles, "D8P.TXT", common::OpenStatus::Created);
  std::string runTitle, caseTitle, tag20, tag10, tag30;
  int executionNumber = 0;
  common::ReadFieldRecord(unit::kTitles).A(runTitle, 60);
  common::FieldReader titles = common::ReadFieldRecord(unit::kTitles);
  titles.I(executionNumber, 7);
  titles.A(caseTitle, 60);
  common::FieldReader tags = common::ReadFieldRecord(unit::kTitles);
  tags.A(tag20, 20);
  tags.A(tag10, 10);
  tags.A(tag30, 30);
  EXPECT_EQ(runTitle, std::string("Feeder study").append(48, ' '));
  EXPECT_EQ(executionNumber, 3);
  EXPECT_EQ(caseTitle, std::string("Base case").append(51, ' '));
  EXPECT_EQ(tag20, std::string("0,0,0").append(15, ' '));
}
