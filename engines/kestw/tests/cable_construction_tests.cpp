/*
 * Checks the reader of cable construction data against small decks written to disk, geometry
 * records on unit 3 and custom material constants on unit 5. A test sets the design flags, opens a
 * deck, runs a first reading and compares the fields left in run; some then repeat the reading
 * from the scratch copies which the first one wrote on units 15 and 17. The flags must be set
 * before the reading, since they decide which records it expects. Every deck ends in a marker
 * record, so fetching the next record afterwards shows whether the reader consumed exactly its
 * own. The last test covers input that ends the process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engines/common/channel.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/conductor_resistance.h"
#include "engines/kestw/tests/engine_test_folder.h"
#include "engines/kestw/steady_state_run.h"

using namespace engines::kestw;
using engines::common::ChannelOf;
using engines::common::OpenChannel;
using engines::common::OpenStatus;
using engines::common::RewindChannel;

namespace {

// Stands where the next case would begin. It is not numeric, so a reader that takes one record too
// many fails on it instead of passing unnoticed.
const char* const kEndMark = "NEXT CASE";

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// C1 to C7 of a type, with the given METLAYERS; C3 to C6 as given.
std::vector<std::string> TypeHead(int metLayers, const std::string& c3 = "1,0.00024,0.0185,0.0195,0.07,0,0,0,0,6,0.3,0.0123456789012345",
                                  const std::string& c4 = "132000,0.05,0.052,0.004,0,0.001,0",
                                  const std::string& c5 = "0.06,0.002,0,0,0,0,0,7.5,8.5") {
  return {"TYPE ONE 240 MM2 CU XLPE", "SECOND TEXT", c3, c4, c5, "0.07,0.004,0.001,0.002",
          std::to_string(metLayers)};
}

// Takes a by value, so shared heads stay unchanged and a list can be joined to itself, as the
// two-type test does.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

class CableConstructionTest : public EngineFolderTest {
 protected:
  // Can be called several times in one test: the deck and scratch files start afresh, but run and
  // its flags carry over from the call before. The default insulation fills only flags that are 0,
  // so a custom (negative) flag survives.
  void OpenDeck(const std::vector<std::string>& d3, const std::vector<std::string>& d5) {
    // XLPE wherever a test names no insulation: a type without one is refused.
    for (size_t design = 0; design < run.DESIGN_FLAGS.size(); ++design)
      if (run.DESIGN_FLAGS[design][kFlagInsulation] == 0) run.DESIGN_FLAGS[design][kFlagInsulation] = 12;
    folder_.Write("D3PC.TXT", Lines(d3) + kEndMark + "\r\n");
    folder_.Write("D5PC.TXT", Lines(d5) + kEndMark + "\r\n");
    OpenChannel(3, "D3PC.TXT", OpenStatus::Created);
    OpenChannel(5, "D5PC.TXT", OpenStatus::Created);
    OpenRecreated(15, "D3TEMP");
    OpenRecreated(17, "D5TEMP");
  }
  // Default marks make this a first reading, which takes the deck from units 3 and 5 and fills the
  // scratch copies. It must come before ReadRepeat, which has nothing to read otherwise.
  int ReadFirst(int types = 1) { return READ_CABLE_CONSTRUCTION(run, types, ConstructionRepeatMarks{}); }
  // A repeat pass from the rewound scratch copies.
  int ReadRepeat(int types = 1) {
    // The first reading leaves both scratch units positioned behind what it wrote, so they go back
    // to the start before they are read.
    RewindChannel(15);
    RewindChannel(17);
    ConstructionRepeatMarks repeat;
    repeat.PASSFLAG = 1;
    return READ_CABLE_CONSTRUCTION(run, types, repeat);
  }
  // The deck's next record: what the reading left unread.
  std::string NextDeckRecord(int unit) {
    // This consumes the record, so a second call on the same unit would return the one after it.
    std::string record;
    ChannelOf(unit).ReadRecord(record);
    return record;
  }
  std::vector<std::string> ScratchLines(const std::string& name) {
    std::string text = FileText(name);
    std::vector<std::string> lines;
    // Only text closed by CR LF counts as a line, so the end of the file adds no empty last entry
    // and the size equals the number of records copied.
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    return lines;
  }
  // Refers to the live record in run, which the next reading overwrites; a test that compares two
  // readings has to copy the first.
  const CableConstruction& Type(int t) { return run.CABLE_CONSTRUCTION[t]; }
};

// Nine lines are the seven of the head plus the wire record and the closing record. The two title
// lines are not copied, which leaves seven, starting with C3.
TEST_F(CableConstructionTest, WiresOnlyTypeReadsNineLinesFromTheDeckAndRepeatsFromSevenCopies) {
  OpenDeck(Concat(TypeHead(kWiresOnly), {"0.065,0.002,0.5,20", "0.075,0.08,0.09"}), {});
  ASSERT_EQ(ReadFirst(), 0);
  EXPECT_EQ(NextDeckRecord(3), kEndMark);
  EXPECT_EQ(NextDeckRecord(5), kEndMark) << "no custom material, no D5PC line";

  // A copy, not a reference, because the repeat below writes into the same record.
  CableConstruction first = Type(1);
  // The title has 24 characters and is padded with 36 blanks to a fixed width of 60.
  EXPECT_EQ(first.CABTITLE.Str(), "TYPE ONE 240 MM2 CU XLPE" + std::string(36, ' '));
  EXPECT_EQ(first.NUMBCON, 1);
  EXPECT_EQ(first.CONAREA, 0.00024);
  EXPECT_EQ(first.RDCINC, 0.0123456789012345);
  EXPECT_EQ(run.NSEGMENTS, 6);
  EXPECT_EQ(run.BRATIO, 0.3);
  EXPECT_EQ(first.VOLTAGE, 132000);
  EXPECT_EQ(first.SHEATHDI, 0.06);
  EXPECT_EQ(first.ARMSERTH, 0.002);
  EXPECT_EQ(first.SKNEWINU, 20);
  EXPECT_EQ(first.SKNEWILE, 0.5);
  EXPECT_EQ(first.DUPIOTDI, 0.09);
  // Outer diameter less one thickness: 0.06 - 0.002 = 0.058.
  EXPECT_DOUBLE_EQ(first.SheathMeanDiameter(), 0.058);

  ASSERT_EQ(ReadRepeat(), 0);
  const CableConstruction& again = Type(1);
  // The scratch copy holds no titles, so the repeat has to leave the title of the first reading in
  // place.
  EXPECT_EQ(again.CABTITLE.Str(), first.CABTITLE.Str());
  EXPECT_EQ(again.RDCINC, first.RDCINC) << "the copy holds the exact value";
  EXPECT_EQ(again.CONSPAC, first.CONSPAC);
  EXPECT_EQ(again.SKNEWINU, first.SKNEWINU);
  EXPECT_EQ(again.OVERDIAM, first.OVERDIAM);

  auto copy = ScratchLines("D3TEMP");
  ASSERT_EQ(copy.size(), 7u);
  EXPECT_EQ(copy[0], "1,0.00024,0.0185,0.0195,0.07,0,0,0,0,6,0.3,0.0123456789012345");
  EXPECT_EQ(copy[2], "0.06,0.002,0,0,0,0,0,7.5,8.5");
  EXPECT_EQ(copy[6], "0.075,0.08,0.09");
}

TEST_F(CableConstructionTest, MetallicLayerRecordsFollowTheArrangement) {
  const std::string wires = "0.065,0.002,0.5,12", noWires = "0.065,0,0,0";
  const std::string armourWires = "0.09,0.005,1.2,40", armourTape = "0.085,0.00004,2";
  struct {
    int metLayers;
    std::vector<std::string> records;
    int armourWireCount, tapeLayCode;
  } cases[] = {
      {kNoWiresNoArmour, {noWires}, 0, 0},
      {kWiresOnly, {wires}, 0, 0},
      {kWiresAndArmourWires, {noWires}, 0, 0},  // no wires: no armour record either
      {kWiresAndArmourWires, {wires, armourWires}, 40, 0},
      {kWiresAndArmourTape, {noWires}, 0, 0},
      {kWiresAndArmourTape, {wires, armourTape}, 0, 2},
      {kArmourWiresOnly, {armourWires}, 40, 0},
      {kArmourTapeOnly, {armourTape}, 0, 2},
  };
  // With zero wires in the wire record, the combined arrangements expect no armour record. The
  // marker check proves it: a reader that still looked for armour would take the closing record
  // for it and then run into the marker.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "METLAYERS " << c.metLayers << ", " << c.records.size() << " records");
    OpenDeck(Concat(Concat(TypeHead(c.metLayers), c.records), {"0.1,0,0"}), {});
    ASSERT_EQ(ReadFirst(), 0);
    EXPECT_EQ(NextDeckRecord(3), kEndMark);
    EXPECT_EQ(Type(1).OVERDIAM, 0.1);
    EXPECT_EQ(Type(1).ARMWIRNU, c.armourWireCount);
    EXPECT_EQ(Type(1).TAPE_LAY_CODE, c.tapeLayCode);
    // Six are C3 to C7 and the closing record; the metallic layer records come on top.
    EXPECT_EQ(ScratchLines("D3TEMP").size(), 6 + c.records.size());
  }
  // Mean armour diameters of wires and of tapes.
  OpenDeck(Concat(TypeHead(kArmourWiresOnly), {armourWires, "0.1,0,0"}), {});
  ReadFirst();
  // Wire armour loses one wire diameter: 0.09 - 0.005 = 0.085.
  EXPECT_DOUBLE_EQ(Type(1).ArmourMeanDiameter(), 0.085);
  OpenDeck(Concat(TypeHead(kArmourTapeOnly), {armourTape, "0.1,0,0"}), {});
  ReadFirst();
  // The tape record gives a cross-section, not a thickness. Spread over the circumference, 0.00004
  // / (3.1416 x 0.085) is about 0.00015 m, which comes off the outer diameter. The rounded 3.1416
  // matters, since the comparison allows only a few units in the last place.
  EXPECT_DOUBLE_EQ(Type(1).ArmourMeanDiameter(), 0.085 - 0.00004 / (3.1416 * 0.085));
  // The reader builds the metallic layers of the type: the tape's lay from its code 2.
  EXPECT_TRUE(run.METALLIC_LAYER_DATA[1].armourIsTape);
  // Lay code 2 stands for an angle of 20 degrees here: 0.267 / tan 20 gives a lay of about 0.734
  // m, taken on the outer diameter.
  EXPECT_NEAR(run.METALLIC_LAYER_DATA[1].armourTapeLayLength, 3.1415927 * 0.085 / std::tan(20 * 3.1415927 / 180), 1e-9);
}

// Flag 2 = 6 selects the sector formulas, where the equivalent diameter 0.03 replaces both
// conductor diameters. Without INSTOSH the insulation thickness enters once, 0.008 + 0.03 = 0.038;
// with INSTOSH = 0.005 twice that value is used instead, 0.01 + 0.03 = 0.040. The screen adds 2 x
// 0.001 to either. Round cores keep the deck's diameters, and their centre distance is the spacing
// over the square root of 3.
TEST_F(CableConstructionTest, ThreeCoreSectorAndPipeTypeGeometry) {
  // C3: three cores on a spacing of 0.04; equivalent diameter 0.03, circumscribing radius 0.045.
  const std::string c3 = "3,0.0003,0.02,0.021,0.04,0,0.03,0,0.045,0,0,0";
  struct {
    int flag2, flag4;
    double insulationToSheath, insudia, inshidi, centrdis;
  } cases[] = {
      {1, 2, 0, 0.05, 0.052, 0.5774 * 0.04},
      {6, 2, 0, 0.008 + 0.03, 0.038 + 0.002, 0.55 * 0.045 + 0.29 * 0.008},
      {6, 2, 0.005, 0.01 + 0.03, 0.040 + 0.002, 0.55 * 0.045 + 0.29 * 0.008},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flag 2 = " << c.flag2 << ", INSTOSH = " << c.insulationToSheath);
    run.DESIGN_FLAGS[1][kFlagConductorConstruction] = c.flag2;
    run.DESIGN_FLAGS[1][kFlagCoreArrangement] = c.flag4;
    std::string c4 = "15000,0.05,0.052,0.008," + std::to_string(c.insulationToSheath) + ",0.001,0.09";
    OpenDeck(Concat(TypeHead(kNoWiresNoArmour, c3, c4), {"0,0,0,0", "0.1,0,0"}), {});
    ReadFirst();
    const CableConstruction& t = Type(1);
    EXPECT_DOUBLE_EQ(t.INSUDIA, c.insudia);
    EXPECT_DOUBLE_EQ(t.INSHIDI, c.inshidi);
    EXPECT_DOUBLE_EQ(t.CENTRDIS, c.centrdis);
    EXPECT_EQ(t.CONDIAM, c.flag2 == 6 ? 0.03 : 0.02);
    EXPECT_EQ(t.CONSHDI, c.flag2 == 6 ? 0.03 : 0.021);
  }

  // A pipe-type cable's binder lies over the insulation screen, in the copy too.
  run.DESIGN_FLAGS[1][kFlagConductorConstruction] = 1;
  // The deck gives 0 for the binder; the reader puts in the screen diameter 0.052 and writes that
  // to the copy, so a repeat gets the corrected value.
  run.DESIGN_FLAGS[1][kFlagInstallation] = 5;
  OpenDeck(Concat(TypeHead(kNoWiresNoArmour), {"0,0,0,0", "0.1,0,0"}), {});
  ReadFirst();
  EXPECT_EQ(Type(1).TAPBIND, 0.052);
  EXPECT_EQ(ScratchLines("D3TEMP")[2], "0.06,0.002,0.052,0,0,0,0,7.5,8.5");
}

TEST_F(CableConstructionTest, CustomMaterialsM1ToM18InTheirOrder) {
  // Flag and value of every material record, M1 to M18 in order.
  const std::pair<int, int> customFlags[] = {{1, -1},  {5, -1},  {21, -1}, {7, -3},  {6, -1},  {10, -1},
                                             {12, -2}, {25, -1}, {26, -2}, {15, -1}, {16, -1}, {11, -11},
                                             {17, -3}, {18, -1}, {19, -1}, {23, -1}, {24, -1}, {27, -1}};
  for (auto [flag, value] : customFlags) run.DESIGN_FLAGS[1][flag] = value;
  // Eighteen records in 21 lines: the section count 3 is followed by one line of length and
  // spacing for each section. The order must match customFlags above, as the lines carry no
  // labels.
  const std::vector<std::string> d5 = {
      "1.8,0.0039", "0.9,0.7", "1.5", "0.001,2.5", "3.5", "2.9,0.004", "21.4,0.0041", "0.4,0.35",
      "3", "400,0.2", "600,0.3", "500,0.25", "6", "5.5", "1.75,0.0038", "13.8,0.0045", "400,0.1,0.7854",
      "5.1", "4.8", "0.3", "77"};
  // Two reinforcing tapes laid at 0.3 m, as custom tapes need.
  const auto head = TypeHead(kWiresAndArmourWires, "1,0.00024,0.0185,0.0195,0.07,0,0,0,0,6,0.3,0.0123456789012345",
                             "132000,0.05,0.052,0.004,0,0.001,0", "0.06,0.002,0.062,0.0001,0.01,0.3,2,7.5,8.5");
  OpenDeck(Concat(head, {"0.065,0.002,0.5,12", "0.09,0.005,1.2,40", "0.1,0,0"}), d5);
  ASSERT_EQ(ReadFirst(), 0);
  EXPECT_EQ(NextDeckRecord(5), kEndMark);

  // Resistivities in ohm.m, everything else as the deck gives it.
  using M = CustomMaterials;
  // Pairs each member with its value, so that one loop can check both readings. A resistivity of
  // 1.8 in the deck becomes 1.8e-8.
  const std::pair<double M::*, double> expected[] = {
      {&M::RHC, 1.8e-8},   {&M::ALFAC, 0.0039}, {&M::AKS, 0.9},          {&M::AKP, 0.7},
      {&M::PIPFAC, 1.5},   {&M::TAND, 0.001},   {&M::EPS, 2.5},          {&M::RHI, 3.5},
      {&M::RHT, 2.9e-8},   {&M::ALFAT, 0.004},  {&M::RHS, 21.4e-8},      {&M::ALFAS, 0.0041},
      {&M::RATIOLONGEST, 0.4}, {&M::RATIOLONGER, 0.35}, {&M::RHJ, 6},    {&M::RHB, 5.5},
      {&M::RHK, 1.75e-8},  {&M::ALFAK, 0.0038}, {&M::RHA, 13.8e-8},      {&M::ALFAA, 0.0045},
      {&M::AME, 400},      {&M::AMT, 0.1},      {&M::GAMMA, 0.7854},     {&M::RHAS, 5.1},
      {&M::RHD, 4.8},
  };
  auto expectMaterials = [&expected](const CableConstruction& t) {
    for (size_t i = 0; i < std::size(expected); ++i)
      EXPECT_DOUBLE_EQ(t.materials.*expected[i].first, expected[i].second) << "value " << i;
    EXPECT_EQ(t.materials.SECTIONS, 3);
    // The section arrays count from 0, so index 2 is the third section.
    EXPECT_EQ(t.materials.SECTION_LENGTH[2], 500);
    EXPECT_EQ(t.materials.SECTION_SPACING[1], 0.3);
    EXPECT_EQ(t.LLFCOEF, 0.3);
  };
  {
    SCOPED_TRACE("first reading");
    expectMaterials(Type(1));
  }
  const StoredCustomConstants& stored = run.STORED_CUSTOM_CONSTANTS[1];
  EXPECT_EQ(stored.conductor, 1.8) << "the deck's unit of 1e-8 ohm.m";
  EXPECT_EQ(stored.sheath, 21.4);
  EXPECT_EQ(stored.armour, 13.8);
  EXPECT_EQ(stored.wiresAlpha, 0.0038);
  EXPECT_EQ(stored.serving, 5.1);

  // A repeat reads the same constants from D5TEMP and keeps the stored ones of the first reading.
  run.STORED_CUSTOM_CONSTANTS[1].conductor = 99;
  ASSERT_EQ(ReadRepeat(), 0);
  {
    SCOPED_TRACE("repeat");
    expectMaterials(Type(1));
  }
  // The 99 planted before the repeat is still there, so a repeat does not write the stored
  // constants.
  EXPECT_EQ(run.STORED_CUSTOM_CONSTANTS[1].conductor, 99);
  // Were the scaled values copied, the repeat would scale them again, 1.8e-8 to 1.8e-16.
  EXPECT_EQ(ScratchLines("D5TEMP"), d5) << "the copy keeps the deck values";
}

TEST_F(CableConstructionTest, MaterialRecordsThatTheFlagsDoNotCallForAreNotRead) {
  struct {
    int flag7;
    std::vector<std::string> d5;
    double tanDelta, epsilon;
  } dielectric[] = {{-1, {"0.002"}, 0.002, 0}, {-2, {"3.1"}, 0, 3.1}, {0, {}, 0, 0}};
  // Flag 7 chooses which dielectric constants the record holds: -1 the loss factor alone, -2 the
  // permittivity alone, 0 no record.
  for (const auto& c : dielectric) {
    run.DESIGN_FLAGS[1][kFlagDielectricConstants] = c.flag7;
    run.DESIGN_FLAGS[1][kFlagConcentricWires] = -1;  // wire material: no wires, so no M12
    run.DESIGN_FLAGS[1][kFlagArmour] = -1;  // armour material: no armour, so no M13
    OpenDeck(Concat(TypeHead(kWiresAndArmourWires), {"0.065,0,0,0", "0.1,0,0"}), c.d5);
    ReadFirst();
    EXPECT_EQ(NextDeckRecord(5), kEndMark) << "flag 7 = " << c.flag7;
    // The cases share one run, so the 0 expected after the first case also shows that a reading
    // clears the constants of the one before.
    EXPECT_EQ(Type(1).materials.TAND, c.tanDelta);
    EXPECT_EQ(Type(1).materials.EPS, c.epsilon);
  }
}

TEST_F(CableConstructionTest, TypesAreReadInTurnWithTheirOwnFlags) {
  run.DESIGN_FLAGS[2][kFlagConductorMaterial] = -1;
  auto type = Concat(TypeHead(kWiresOnly), {"0.065,0.002,0.5,20", "0.075,0,0"});
  // Both types have the same geometry and only type 2 has a custom conductor, so the single D5PC
  // line must pass type 1 by.
  OpenDeck(Concat(type, type), {"1.9,0.004"});
  ASSERT_EQ(ReadFirst(2), 0);
  EXPECT_EQ(NextDeckRecord(3), kEndMark);
  EXPECT_EQ(NextDeckRecord(5), kEndMark);
  EXPECT_EQ(Type(1).materials.ALFAC, 0);
  EXPECT_EQ(Type(2).materials.ALFAC, 0.004);
}

TEST_F(CableConstructionTest, MalformedRecordOrTooManySectionsEndTheRun) {
  // The statement runs in a child process, so its exit leaves the test itself running; the text is
  // matched against the child's error output.
  EXPECT_EXIT(
      {
        OpenDeck(TypeHead(kWiresOnly), {});  // the next case's record where the wires should be
        ReadFirst();
      },
      ::testing::ExitedWithCode(59), "invalid value during read, unit 3");
  run.DESIGN_FLAGS[1][kFlagSheathLossOption] = -1;
  // A count of 11 ends the run with code 30, whereas the three sections of the custom material
  // test are accepted.
  EXPECT_EXIT(
      {
        OpenDeck(Concat(TypeHead(kWiresOnly), {"0.065,0.002,0.5,20", "0.075,0,0"}), {"11"});
        ReadFirst();
      },
      ::testing::ExitedWithCode(30), "cross-bonding section count");
}
