/*
 * Checks the text lines that CableConstructionRecord gives for a cable design, one record number
 * at a time. The tests start from PlainDesign, change the few items that steer a branch, and
 * compare whole lines or just the start or end of one, so values not set in a test come from the
 * fixture. A record is a list of lines because some designs leave a record out. Designs that
 * cannot be written are caught through RefusalOf, and the strap test holds a MessageAnswerer to
 * count the messages shown.
 */
#include <gtest/gtest.h>

#include "platform/ui/message_answerer.h"
#include "velcor/execution/cable_construction_records.h"
#include "velcor/execution/tests/deck_fixtures.h"

using namespace velcor::execution;
using namespace velcor::execution::deck_fixtures;
using namespace velcor::design;

namespace {

// Joins the results of records 1 to 10 in file order. A record without a line adds nothing, so the
// block can be shorter than ten lines.
QStringList ConstructionBlock(const DesignDeckSource& source) {
  QStringList lines;
  for (int record = 1; record <= 10; ++record) lines << CableConstructionRecord(record, source);
  return lines;
}

}  // namespace

TEST(CableConstructionRecords, PlainCableGivesNineRecordsWithValuesInTheirFormats) {
  // Record 9, the armour record, is the one that is absent: the line after the wire record
  // "0.0,0.0,0.0,0" is already record 10 with the overall and duct diameters.
  const QStringList expected = {
      "132 kV 630 mm2 Cu XLPE",
      "Feeder cable",
      "1,0.00063,0.0302,0.0332,0.0,0.0,0.0,0.0,0.0151,1,1,0.05",
      "132000.0,0.0732,0.0762,0.02,0.0015,0.0,0.0332",
      "0.0862,0.0028,0.0,0.0,0.0,0.0,0,0.0,0.0",
      "0.0962,0.005,0.0,0.0",
      "1",
      "0.0,0.0,0.0,0",
      "0.0962,0.15,0.16",
  };
  EXPECT_EQ(ConstructionBlock(PlainDesign()), expected);
}

TEST(CableConstructionRecords, TitleAndCommentsAreNeverEmptyLines) {
  DesignDeckSource source = PlainDesign();
  source.cable[CabTitle] = QStringLiteral("   ");
  source.cable[Comments] = QStringLiteral("first line\r\nsecond line\r\n");
  EXPECT_EQ(CableConstructionRecord(1, source), QStringList{"untitled cable"});
  // A line break of any kind becomes a space, never a join of two words.
  EXPECT_EQ(CableConstructionRecord(2, source), QStringList{"first line second line "});
  // A lone line feed, a lone carriage return and the Unicode line separator each become one space.
  // The carriage return and line feed pair above also counts as one break, not two.
  for (const QString& comments : {QStringLiteral("Comment A\ncomment B"), QStringLiteral("Comment A\rcomment B"),
                                  QStringLiteral(u"Comment A\u2028comment B")}) {
    source.cable[Comments] = comments;
    EXPECT_EQ(CableConstructionRecord(2, source), QStringList{"Comment A comment B"});
  }
  // Comments with nothing but breaks and blanks shrink to a single space, so the record still
  // occupies its line.
  source.cable[Comments] = QStringLiteral("\r\n  ");
  EXPECT_EQ(CableConstructionRecord(2, source), QStringList{" "});
}

TEST(CableConstructionRecords, SegmentalConductorWritesItsSegments) {
  DesignDeckSource source = PlainDesign();
  source.cable[CondCon] = 10;
  source.cable[NSegments] = 6;
  // The ratio is expected with one decimal, 0.34 as 0.3. The plain cable has 1,1 in the places
  // where 6,0.3 stands here.
  source.cable[BRatio] = 0.34;
  EXPECT_TRUE(CableConstructionRecord(3, source).first().endsWith(",0.0151,6,0.3,0.05"));
}

TEST(CableConstructionRecords, ThreeCoreSectorCableHasNoInsulationDiameter) {
  // The fixture's insulation diameter of 0.0732 stays in the cable, so the 0.0 in the second field
  // comes from the choice of three cores with conductor construction 6, not from an empty item.
  DesignDeckSource source = PlainDesign();
  source.cable[NumbCon] = 3;
  source.cable[CondCon] = 6;
  EXPECT_TRUE(CableConstructionRecord(4, source).first().startsWith("132000.0,0.0,0.0762,"));
  // The third field still follows its own item: 0.0762 above, 0.0 once the item is cleared.
  source.cable[InsHiDi] = 0.0;
  EXPECT_TRUE(CableConstructionRecord(4, source).first().startsWith("132000.0,0.0,0.0,"));
}

// Metallic layers: the kind in record 7 and which of records 8 and 9 follow.
TEST(CableConstructionRecords, ArmourKindsDecideTheWireAndArmourRecords) {
  // Kinds 1 to 4 have a wire record, which kind 1 fills with a count of 0; kinds 5 and 6 have
  // armour without wires and go straight to the armour record. Armour wires give four fields,
  // armour tapes three.
  struct Case {
    int skidCon, armRein, wires;
    int kind;
    bool wiresRecord;
    QString armourRecord;  // empty: none
  } cases[] = {
      {0, 0, 0, 1, true, ""},
      {1, 0, 20, 2, true, ""},
      {1, 1, 20, 3, true, "0.11,0.005,1.5,60"},
      {1, 6, 20, 4, true, "0.12,0.0001,60"},
      {0, 2, 0, 5, false, "0.11,0.005,1.5,60"},
      {0, -4, 0, 6, false, "0.12,0.0001,60"},
      // The engine reads no armour record after wires whose count is 0.
      {1, 1, 0, 3, true, ""},
  };
  for (const Case& c : cases) {
    DesignDeckSource source = PlainDesign();
    source.cable[SkidCon] = c.skidCon;
    source.cable[ArmRein] = c.armRein;
    source.cable[SkNeWiNu] = c.wires;
    // Wire and tape dimensions are all filled in for every case, so the armour line expected shows
    // which set the kind selects and not merely which items are present.
    source.cable[WiArmDia] = 0.11;
    source.cable[ArmWirDi] = 0.005;
    source.cable[ArmWirLe] = 1.5;
    source.cable[ArmWirNu] = 60;
    source.cable[TapArmDi] = 0.12;
    source.cable[TapArmAr] = 0.0001;
    SCOPED_TRACE(testing::Message() << "SKIDCON " << c.skidCon << " ARMREIN " << c.armRein);
    EXPECT_EQ(CableConstructionRecord(7, source), QStringList{QString::number(c.kind)});
    EXPECT_EQ(CableConstructionRecord(8, source).size(), c.wiresRecord ? 1 : 0);
    EXPECT_EQ(CableConstructionRecord(9, source),
              c.armourRecord.isEmpty() ? QStringList{} : QStringList{c.armourRecord});
  }
}

// The expected 171 agrees with strap count times strap width over wire diameter, cut to a whole
// number: 12 * 10.0 / 0.7 = 171.4.
TEST(CableConstructionRecords, FlatStrapsGiveTheirEquivalentWireCount) {
  platform::ui::MessageAnswerer answerer;
  DesignDeckSource source = PlainDesign();
  source.cable[SkidCon] = 1;
  source.cable[SknRoundWi] = 2;
  source.cable[SkNeWiNu] = 12;
  source.cable[SknStrapLg] = 10.0;
  source.cable[SkNeWiDi] = 0.7;
  source.cable[SkiNeuDi] = 0.08;
  EXPECT_EQ(CableConstructionRecord(8, source), QStringList{"0.08,0.7,0.0,171"});
  EXPECT_EQ(answerer.Count(), 0u);

  // Here the same sum gives 1 * 0.1 / 0.7 = 0.14, which would be no wire at all; the record
  // carries 1 instead and one message, number 1444, is shown.
  source.cable[SkNeWiNu] = 1;
  source.cable[SknStrapLg] = 0.1;
  EXPECT_EQ(CableConstructionRecord(8, source), QStringList{"0.08,0.7,0.0,1"});
  ASSERT_EQ(answerer.Count(), 1u);
  EXPECT_EQ(answerer.Last().number, 1444);

  // The diameter is the divisor, so 0 has no count to give. The design is refused, and the message
  // must name the cable and the column at fault.
  source.cable[SkNeWiDi] = 0.0;
  const QString refusal = RefusalOf([&] { CableConstructionRecord(8, source); });
  EXPECT_TRUE(refusal.contains("cable CAB1 (132 kV 630 mm2 Cu XLPE)")) << refusal.toStdString();
  EXPECT_TRUE(refusal.contains("SKNEWIDI"));
}

TEST(CableConstructionRecords, LongitudinallyCorrugatedShieldGetsAnEquivalentThickness) {
  DesignDeckSource source = PlainDesign();
  // With this corrugation code the first field is DOVLCSHLD and the second a thickness worked out
  // from DCRESIS; the fixture's sheath diameter 0.0862 and thickness 0.0028 are not used.
  source.cable[Corrug] = 3;
  source.cable[SheaMat] = 2;
  source.cable[DOvlcShld] = 0.08;
  source.cable[DcResis] = 0.0005;
  EXPECT_TRUE(CableConstructionRecord(5, source).first().startsWith("0.08,0.001737,"));

  // A resistance of 0 has no finite equivalent thickness, so the record is refused instead of
  // written.
  source.cable[DcResis] = 0.0;
  const QString refusal = RefusalOf([&] { CableConstructionRecord(5, source); });
  EXPECT_TRUE(refusal.contains("cable CAB1")) << refusal.toStdString();
  EXPECT_TRUE(refusal.contains("DCRESIS"));
}

TEST(CableConstructionRecords, CorrugatedSheathIsGivenAsTheDiameterOverItsMeanPlusThickness) {
  // With these numbers the mean diameter is 0.04 + 0.045 = 0.085, and adding the thickness 0.002
  // gives the first field, 0.087.
  DesignDeckSource source = PlainDesign();
  source.cable[Corrug] = 2;
  source.cable[ShInRad] = 0.04;
  source.cable[ShOutRad] = 0.045;
  source.cable[SheThic] = 0.002;
  source.cable[JackMat] = 1;
  source.cable[JackThi] = 0.004;
  // The engine's mean diameter (first minus second field) is SHINRAD + SHOUTRAD.
  EXPECT_TRUE(CableConstructionRecord(5, source).first().startsWith("0.087,0.002,"));
  // The jacket thickness expected is more than JACKTHI: 0.0055 agrees with 0.004 plus half of what
  // the corrugation depth exceeds the sheath thickness by, (0.045 - 0.04 - 0.002) / 2 = 0.0015.
  EXPECT_EQ(CableConstructionRecord(6, source), QStringList{"0.0962,0.0055,0.0,0.0"});
}

// The diameters have three sources: GeneralData for a standard duct bank, the design's specific
// data for another one, and the source's own two fields in a multiple duct-bank installation. The
// line gives the inside diameter first, though its GeneralData item, 42, comes after the outside
// one, 41.
TEST(CableConstructionRecords, DuctDiametersFollowTheInstallation) {
  DesignDeckSource source = PlainDesign(InstallationKind::Ductbank);
  source.standardDuctbank = true;
  source.generalData[42] = 0.125;
  source.generalData[41] = 0.14;
  EXPECT_EQ(CableConstructionRecord(10, source), QStringList{"0.0962,0.125,0.14"});
  source.standardDuctbank = false;
  EXPECT_EQ(CableConstructionRecord(10, source), QStringList{"0.0962,0.15,0.16"});
  source.installation = InstallationKind::MultipleDuctbanks;
  source.ductInsideDiameter = 0.1;
  source.ductOutsideDiameter = 0.11;
  EXPECT_EQ(CableConstructionRecord(10, source), QStringList{"0.0962,0.1,0.11"});
  // The short-circuit flag outranks the installation: the duct diameters set just above are still
  // there, yet zeros are written.
  source.shortCircuit = true;
  EXPECT_EQ(CableConstructionRecord(10, source), QStringList{"0.0962,0.0,0.0"});
}
