#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engines/kestw/metallic_layer_data.h"
#include "engines/kestw/short_circuit_rating.h"
#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/tests/design_flag_setter.h"
#include "engines/kestw/tests/engine_test_folder.h"

using namespace engines::kestw;
using kestw_tests::SetFlags;

// Type 1: 240 mm2 copper, XLPE, no coverings; a 2 mm lead sheath of 60 mm,
// 20 copper wires of 2 mm. The flags of each test choose what the type has.
class ShortCircuitRatingTest : public EngineFolderTest {
 protected:
  void SetUp() override {
    EngineFolderTest::SetUp();
    OpenWarningFile();
    run.CaseGeneralData.NCAB = 1;
    run.CaseGeneralData.NTYPES = 1;
    run.CABLE_TYPE[1] = 1;
    run.CCT_NO[1] = 1;
    CableConstruction& c = run.CABLE_CONSTRUCTION[1];
    c.NUMBCON = 1;
    c.CONAREA = 240e-6;
    c.SHEATHDI = 0.06;
    c.SHETHIC = 0.002;
    c.METLAYERS = kWiresOnly;
    c.SKNEWIDI = 0.002;
    c.SKNEWINU = 20;
    SetFlags(run, {{kFlagConductorMaterial, 1}, {kFlagInsulation, 12}, {kFlagBonding, 1}});
  }
  // Kind 1 from the initial temperature to the final one (0: the limit), after the layers are built.
  ShortCircuitElementRating Rate(int element, double initial, double duration = 1.0, double final = 0.0, int kind = kScCurrentForTime,
                                 double given = 0.0, double voltage = 132000, const ShortCircuitUserValues& user = {}) {
    START_METALLIC_LAYER_DATA(run);
    SET_METALLIC_LAYER_DATA(run, 1);
    ShortCircuitElementRating r;
    r.initialTemperature = initial;
    r.finalTemperature = final;
    r.current = given;
    EXPECT_EQ(SHORT_CIRCUIT_ELEMENT_RATING(run, kind, element, duration, 1, voltage, user, r), 0);
    return r;
  }
  CableConstruction& Type() { return run.CABLE_CONSTRUCTION[1]; }
  const ShortCircuitTypeValues& Kept() { return run.SHORT_CIRCUIT_TYPE_VALUES[1]; }
  static constexpr const char* kBlank = "          ";
};

TEST_F(ShortCircuitRatingTest, CopperConductorInXlpeAfterIec60949) {
  ShortCircuitElementRating r = Rate(kScConductor, 90.0);
  EXPECT_TRUE(r.rated);
  EXPECT_EQ(r.status, kBlank);
  EXPECT_EQ(r.finalTemperature, 250.0) << "the limit is written back";
  EXPECT_NEAR(Kept().K, 225.67, 0.01);
  EXPECT_NEAR(r.adiabaticCurrent, 34290, 1);
  EXPECT_NEAR(r.current / r.adiabaticCurrent, 1.0135, 1e-4);
  EXPECT_NEAR(r.current, 34753, 1);

  // The given current of kind 2 reaches the same final temperature.
  ShortCircuitElementRating back = Rate(kScConductor, 90.0, 1.0, 0.0, kScTemperatureForTime, r.current);
  EXPECT_NEAR(back.finalTemperature, 250.0, 1e-6);
  EXPECT_NEAR(back.adiabaticCurrent, r.adiabaticCurrent, 1e-6);
  // A final temperature given is used as it is.
  EXPECT_EQ(Rate(kScConductor, 90.0, 1.0, 200.0).finalTemperature, 200.0);
  // A custom conductor with copper's resistivity rates as copper.
  SetFlags(run, {{kFlagConductorMaterial, -1}});
  EXPECT_NEAR(Rate(kScConductor, 90.0, 1.0, 0.0, kScCurrentForTime, 0, 132000, {1.7241}).current, 34753, 1);
}

TEST_F(ShortCircuitRatingTest, EachElementTakesTheLimitOfTheMaterialsItTouches) {
  // The conductor touches only its insulation; the lead sheath lies between
  // the insulation and the medium outside it (the jacket when taken, else the
  // bedding). A user's medium sets no limit; 0 marks a sheath that has no
  // outer medium to be rated against.
  Type().JACKTHI = 0.004;
  struct {
    const char* name;
    int insulation, bedding, serving, jacket, armour;
    double conductor, sheath;
  } cases[] = {
      {"XLPE in a PVC jacket", 12, 0, 0, 5, 0, 250, 200},
      {"XLPE, bedding of code 8", 12, 8, 0, 0, 0, 250, 200},
      {"PVC insulation, serving of code 2", 10, 0, 2, 0, 0, 140, 0},
      {"PVC insulation, bedding of code 2", 10, 2, 0, 0, 0, 140, 140},
      {"bedding 8, the jacket 3 replaces it", 12, 8, 0, 3, 0, 250, 220},
      {"armour: a table jacket is not taken", 12, 8, 0, 3, 1, 250, 200},
      {"armour: a custom jacket is, without a limit", 10, -1, 0, -1, 1, 140, 140},
      {"a user's insulation, bedding of code 1", 0, 1, 0, 0, 0, 250, 200},
      {"rubber", 8, 0, 0, 0, 0, 220, 0},
  };
  const ShortCircuitUserValues user{0, 3.5, 6.0, 6.0, 6.0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetFlags(run, {{kFlagInsulation, c.insulation}, {kFlagArmourBedding, c.bedding}, {kFlagServing, c.serving},
                   {kFlagJacket, c.jacket}, {kFlagArmour, c.armour}, {kFlagSheathMaterial, 2}});
    EXPECT_EQ(Rate(kScConductor, 90.0, 1.0, 0.0, kScCurrentForTime, 0, 132000, user).finalTemperature, c.conductor);
    if (c.sheath > 0) { EXPECT_EQ(Rate(kScSheath, 70.0, 1.0, 0.0, kScCurrentForTime, 0, 132000, user).finalTemperature, c.sheath); }
  }
  // The XLPE conductor in a PVC jacket keeps its 250 deg C current.
  SetFlags(run, {{kFlagInsulation, 12}, {kFlagArmourBedding, 0}, {kFlagServing, 0}, {kFlagJacket, 5}, {kFlagArmour, 0}});
  EXPECT_NEAR(Rate(kScConductor, 90.0).current, 34753, 1);

  // Armour lies under the serving as well: steel tapes between a bedding of
  // code 6 (250) and a serving of code 1 (200).
  Type().METLAYERS = kArmourTapeOnly;
  Type().TAPARMDI = 0.07;
  Type().TAPARMAR = 100e-6;
  SetFlags(run, {{kFlagArmour, 3}, {kFlagArmourBedding, 6}, {kFlagServing, 1}, {kFlagJacket, 0}});
  EXPECT_EQ(Rate(kScArmour, 50.0).finalTemperature, 200.0);
  EXPECT_EQ(Rate(kScConductor, 90.0).finalTemperature, 250.0);
}

TEST_F(ShortCircuitRatingTest, WiresAreRatedOneByOneTimesTheirNumber) {
  SetFlags(run, {{kFlagConcentricWires, 11}, {kFlagJacket, 4}});  // copper wires, PE jacket
  ShortCircuitElementRating r = Rate(kScNeutral, 70.0);
  ASSERT_TRUE(r.rated);
  EXPECT_NEAR(r.adiabaticCurrent, 20 * 483.160, 0.02);
  EXPECT_NEAR(r.current, 20 * 1.050760 * 483.160, 0.05);
  EXPECT_NEAR(Kept().S, 3.1416, 1e-9) << "one wire";
  EXPECT_EQ(Kept().beta, 234.5);
  // Kind 2: 8000 A over 20 wires and the factor 1.0508.
  r = Rate(kScNeutral, 70.0, 1.0, 0.0, kScTemperatureForTime, 8000.0);
  EXPECT_NEAR(r.adiabaticCurrent, 380.677, 1e-3);
  EXPECT_NEAR(r.finalTemperature, 171.757, 1e-3);

  // Steel armour wires (flag 17 = 1): 50 wires of 4 mm under a bedding of code 6.
  Type().METLAYERS = kArmourWiresOnly;
  Type().ARMWIRDI = 0.004;
  Type().ARMWIRNU = 50;
  SetFlags(run, {{kFlagArmour, 1}, {kFlagArmourBedding, 6}, {kFlagJacket, 0}});
  r = Rate(kScArmour, 60.0);
  EXPECT_NEAR(r.adiabaticCurrent, 36277.9, 0.1);
  EXPECT_NEAR(r.current, 37019.3, 0.1);
  EXPECT_NEAR(Kept().K, 78.186, 1e-3);
}

TEST_F(ShortCircuitRatingTest, LayersAreRatedWithTheirThicknessAndOuterMedium) {
  // Steel tape armour of 100 mm2 on 70 mm: delta = A / (pi D); bedding of code 1 outside.
  Type().METLAYERS = kArmourTapeOnly;
  Type().TAPARMDI = 0.07;
  Type().TAPARMAR = 100e-6;
  SetFlags(run, {{kFlagArmour, 3}, {kFlagArmourBedding, 1}});
  ShortCircuitElementRating r = Rate(kScArmour, 50.0, 0.5);
  EXPECT_EQ(r.finalTemperature, 200.0);
  EXPECT_NEAR(r.adiabaticCurrent, 7556.36, 0.01);
  EXPECT_NEAR(r.current, 1.120028 * 7556.36, 0.02);

  // A lead sheath in a PVC jacket: rho 5.0 up to 35 kV, 6.0 above.
  Type().METLAYERS = kWiresOnly;
  SetFlags(run, {{kFlagArmour, 0}, {kFlagArmourBedding, 0}, {kFlagSheathMaterial, 2}, {kFlagJacket, 5}});
  r = Rate(kScSheath, 60.0, 1.0, 0.0, kScCurrentForTime, 0, 33000);
  EXPECT_EQ(r.finalTemperature, 200.0);
  EXPECT_NEAR(r.adiabaticCurrent, 9413.48, 0.01);
  EXPECT_NEAR(r.current, 10372.82, 0.01);
  EXPECT_NEAR(Rate(kScSheath, 60.0, 1.0, 0.0, kScCurrentForTime, 0, 66000).current, 10338.93, 0.01);
  EXPECT_EQ(Kept().beta, 230);
  EXPECT_NEAR(Kept().S, 364.4248, 1e-4);
  EXPECT_NEAR(Kept().K, 41.157, 1e-3);
}

TEST_F(ShortCircuitRatingTest, MissingElementsAndOuterMediaAreReportedOutsideTheElementTable) {
  struct {
    int element;
    int code;
    const char* console;
  } cases[] = {
      {kScNeutral, 41000, "  NO CONC. NEUTRAL PRESENT BUT REQUESTED\r\n"},
      {kScSheath, 41001, "  NO SHEATH PRESENT BUT REQUESTED\r\n"},
      {kScTapes, 41002, "  NO TAPE PRESENT BUT REQUESTED\r\n"},
      {kScArmour, 41003, "  NO ARMOUR PRESENT BUT REQUESTED\r\n"},
  };
  std::string codes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    testing::internal::CaptureStdout();
    ShortCircuitElementRating r = Rate(c.element, 70.0, 1.0, 0.0, kScTemperatureForTime, 5000.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console);
    EXPECT_FALSE(r.rated);
    EXPECT_EQ(r.status, "ERROR     ");
    EXPECT_EQ(r.finalTemperature, 0.0) << "outputs untouched";
    EXPECT_EQ(r.current, 5000.0);
    codes += std::to_string(c.code) + "\r\n";
  }
  // A sheath with neither jacket nor bedding has no medium outside it.
  SetFlags(run, {{kFlagSheathMaterial, 2}});
  testing::internal::CaptureStdout();
  ShortCircuitElementRating r = Rate(kScSheath, 70.0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "  CABLE CONSTRUCTION NOT COMPLETE\r\n  MISSING EITHER JACKET OR SERVING\r\n");
  EXPECT_EQ(r.status, "ERROR     ");
  EXPECT_FALSE(r.rated);
  codes += "41004\r\n";

  // The element table asks silently: nothing reported, nothing rated.
  run.CONTROL_FLAGS[kIcPrintFlag] = 99;
  testing::internal::CaptureStdout();
  r = Rate(kScSheath, 70.0);
  EXPECT_FALSE(r.rated);
  EXPECT_EQ(r.status, kBlank);
  EXPECT_EQ(r.finalTemperature, 0.0);
  EXPECT_EQ(Rate(kScArmour, 70.0).status, kBlank);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(FileText("SSTATE.WRN"), codes);
}

TEST_F(ShortCircuitRatingTest, InANetworkStudyAMissingElementGivesTheCaseAnErrorStatus) {
  OpenRecreated(53, "SST_TEMP.DAT");
  run.CONTROL_FLAGS[kIcNetworkStudy] = 1;
  testing::internal::CaptureStdout();
  ShortCircuitElementRating r = Rate(kScArmour, 70.0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(r.status, "ERROR     ");
  EXPECT_EQ(run.STATUS_TEXT, "ERROR");
  EXPECT_EQ(run.STATUS_CODE, 41003);
  EXPECT_NE(FileText("SST_TEMP.DAT").find("ERROR     ,  41003,"), std::string::npos);
}

TEST_F(ShortCircuitRatingTest, MaterialsAndMediaBeyondTheTablesAreNotRated) {
  Type().METLAYERS = kWiresAndArmourWires;
  Type().ARMWIRDI = 0.004;
  Type().ARMWIRNU = 10;
  Type().TAPBINTH = 0.0002;
  Type().TAPBINWI = 0.03;
  Type().TAPENUM = 1;
  // Every element present and a PE jacket outside.
  const std::pair<DesignFlag, int> present[] = {{kFlagConcentricWires, 1}, {kFlagSheathMaterial, 2}, {kFlagReinforcingTape, 1},
                                                {kFlagArmour, 4},           {kFlagArmourBedding, 4}};
  struct {
    const char* name;
    int element;
    DesignFlag flag;
    int value;
  } cases[] = {
      {"conductor 8", kScConductor, kFlagConductorMaterial, 8},
      {"neutral 55", kScNeutral, kFlagConcentricWires, 55},
      {"neutral 5", kScNeutral, kFlagConcentricWires, 5},
      {"sheath 7", kScSheath, kFlagSheathMaterial, 7},
      {"sheath 77", kScSheath, kFlagSheathMaterial, 77},
      {"tapes 6", kScTapes, kFlagReinforcingTape, 6},
      {"armour 7", kScArmour, kFlagArmour, 7},
      {"insulation 15", kScConductor, kFlagInsulation, 15},
      {"bedding 9", kScSheath, kFlagArmourBedding, 9},
      {"serving 9", kScConductor, kFlagServing, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto [flag, value] : present) SetFlags(run, {{flag, value}});
    SetFlags(run, {{kFlagInsulation, 12}, {kFlagServing, 0}, {kFlagConductorMaterial, 1}});
    EXPECT_TRUE(Rate(c.element, 70.0).rated) << "with the table's material";
    SetFlags(run, {{c.flag, c.value}});
    ShortCircuitElementRating r = Rate(c.element, 70.0);
    EXPECT_FALSE(r.rated);
    EXPECT_EQ(r.status, kBlank);
    EXPECT_EQ(r.finalTemperature, 0.0);
  }
  // Neither an element code the rating does not know.
  SetFlags(run, {{kFlagServing, 0}});
  EXPECT_FALSE(Rate(6, 70.0).rated);
  EXPECT_EQ(FileText("SSTATE.WRN"), "    0\r\n") << "nothing reported";
}

// A conductor already above the limit it may reach has no current that heats
// it there: rated, but its currents are not computable (never NaN); at the
// limit it carries none. Every other figure is the formula's, a rise beyond any
// real number or constants no material has (a custom insulation of -1e-10
// K.m/W) included, for the run's results check to see.
TEST_F(ShortCircuitRatingTest, AFigureTheFormulaCannotGiveIsNotComputable) {
  ShortCircuitElementRating above = Rate(kScConductor, 329.4);
  EXPECT_TRUE(above.rated);
  EXPECT_FALSE(above.computable);
  EXPECT_EQ(above.status, kBlank);
  EXPECT_EQ(above.finalTemperature, 250.0);
  EXPECT_EQ(above.adiabaticCurrent, 0.0);
  EXPECT_EQ(above.current, 0.0);

  ShortCircuitElementRating atLimit = Rate(kScConductor, 250.0);
  EXPECT_TRUE(atLimit.computable);
  EXPECT_EQ(atLimit.current, 0.0);

  EXPECT_FALSE(Rate(kScConductor, 90.0, 1.0, 80.0).computable) << "a final temperature given below the start";

  ShortCircuitElementRating runaway = Rate(kScConductor, 90.0, 1.0, 0.0, kScTemperatureForTime, 1e12);
  EXPECT_TRUE(runaway.computable);
  EXPECT_TRUE(std::isinf(runaway.finalTemperature));
  EXPECT_TRUE(Rate(kScConductor, 90.0, 1.0, 0.0, kScTemperatureForTime, 25000).computable);

  SetFlags(run, {{kFlagInsulation, -1}});
  ShortCircuitUserValues negative;
  negative.insulation = -1e-10;
  for (double initial : {90.0, 329.4}) {
    ShortCircuitElementRating r = Rate(kScConductor, initial, 1.0, 0.0, kScCurrentForTime, 0, 132000, negative);
    EXPECT_TRUE(r.computable) << initial;
    EXPECT_TRUE(std::isnan(r.current)) << initial;
  }
}
