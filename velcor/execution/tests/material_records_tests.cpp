/*
 * Checks the text of the material records, numbers 2 to 19, that an execution writes for a design.
 * A case starts from a plain design, whose whole group is empty, changes the fields that should
 * bring a record in, and compares the lines with exact strings. Where the order or the absence of
 * neighbouring records matters, the whole range is gathered into one list; otherwise a single
 * record is asked for by its number.
 */
#include <gtest/gtest.h>

#include "velcor/execution/material_records.h"
#include "velcor/execution/tests/deck_fixtures.h"

using namespace velcor::execution;
using namespace velcor::execution::deck_fixtures;
using namespace velcor::design;

namespace {

// Joins the records in ascending number. One that does not apply adds no line and leaves no gap,
// so the result shows the order of the lines but not which number wrote them.
QStringList MaterialGroup(const DesignDeckSource& source) {
  QStringList lines;
  for (int record = 2; record <= 19; ++record) lines << MaterialRecord(record, source);
  return lines;
}

}  // namespace

TEST(MaterialRecords, LibraryMaterialsWithTheDefaultLossLoadWriteNothing) {
  EXPECT_TRUE(MaterialGroup(PlainDesign()).isEmpty());
  QVariantList general = PlainGeneralData();
  // With the flag false the record writes this item; with it true the same data gives 0.0,
  // whatever is stored here.
  general[78] = 0.125;
  EXPECT_EQ(GeneralMaterialRecord(general, false), QStringList{"0.125"});
  EXPECT_EQ(GeneralMaterialRecord(general, true), QStringList{"0.0"});
}

// The last two cases bracket the tolerance around the default 0.3: 0.30000001 still counts as the
// default, while 0.30001 writes the record although its text rounds back to 0.3. The number is
// compared, not its printed form.
TEST(MaterialRecords, LossLoadCoefficientOtherThanTheDefault) {
  const struct {
    double coefficient;
    QStringList lines;
  } cases[] = {{0.25, {"0.25"}}, {0.5, {"0.5"}}, {0.3, {}}, {0.30000001, {}}, {0.30001, {"0.3"}}};
  for (const auto& c : cases) {
    DesignDeckSource source = PlainDesign();
    source.specific[velcor::specific::LossFactor] = c.coefficient;
    EXPECT_EQ(MaterialRecord(18, source), c.lines) << c.coefficient;
  }
}

TEST(MaterialRecords, DielectricCodesChooseTheirConstants) {
  const struct {
    int code;
    QStringList lines;
  } cases[] = {{-1, {"0.0011"}}, {-2, {"2.5"}}, {-3, {"0.0011,2.5"}}, {2, {}}};
  for (const auto& c : cases) {
    DesignDeckSource source = PlainDesign();
    source.cable[Dielec] = c.code;
    source.cable[CosPhi] = 0.0011;
    source.cable[Epsiln] = 2.5;
    // Both constants are set in every case, so the code alone decides: -1 writes the first, -2 the
    // second, -3 both on one line, and the positive code neither.
    EXPECT_EQ(MaterialGroup(source), c.lines) << c.code;
  }
}

TEST(MaterialRecords, UserSpacingsSkipPairsWithAZero) {
  DesignDeckSource source = PlainDesign();
  source.specific[velcor::specific::SecSpac] = -1;
  QVariantList spacings;
  // The pairs lie flat in the list: pair n takes items 2n-2 and 2n-1, so the third pair is items 4
  // and 5.
  for (int pair = 1; pair <= 10; ++pair) spacings << 100.0 * pair << 0.25;
  spacings[5] = 0.0;  // the third pair's spacing
  source.specific[velcor::specific::Spacings] = spacings;
  const QStringList lines = MaterialRecord(10, source);
  // One count line and the nine pairs left make ten. The fourth pair moves up to lines[3],
  // directly after the second.
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines[0], "9");
  EXPECT_EQ(lines[2], "200.0,0.25");
  EXPECT_EQ(lines[3], "400.0,0.25");

  source.specific[velcor::specific::Spacings] = QVariantList(20, QVariant(0.0));
  // With no pair left the count line is still written, as 0.
  EXPECT_EQ(MaterialRecord(10, source), QStringList{"0"});
}

TEST(MaterialRecords, DuctResistivityOnlyForDuctsTheEngineTakesAsCustom) {
  DesignDeckSource bank = PlainDesign(InstallationKind::Ductbank);
  bank.standardDuctbank = true;
  bank.generalData[30] = 14;
  EXPECT_EQ(MaterialRecord(17, bank), QStringList{"6.0"});
  // A negative code takes the resistivity from item 31, where code 14 gave 6.0.
  bank.generalData[30] = -2;
  bank.generalData[31] = 4.75;
  EXPECT_EQ(MaterialRecord(17, bank), QStringList{"4.75"});

  DesignDeckSource ducts = PlainDesign(InstallationKind::BuriedDucts);
  // Codes do not carry over between installations: 14 writes the record for the bank above but
  // nothing for buried ducts, where 13 does.
  ducts.specific[velcor::specific::DuctConstruction] = 14;
  EXPECT_EQ(MaterialRecord(17, ducts), QStringList{});
  ducts.specific[velcor::specific::DuctConstruction] = 13;
  EXPECT_EQ(MaterialRecord(17, ducts), QStringList{"6.0"});
  ducts.specific[velcor::specific::DuctConstruction] = -1;
  ducts.specific[velcor::specific::NegativeDuctConstruction] = -5;
  ducts.specific[velcor::specific::Rhd] = 3.5;
  EXPECT_EQ(MaterialRecord(17, ducts), QStringList{"3.5"});
  // Directly buried cables have no duct for the engine.
  ducts.installation = InstallationKind::DirectlyBuried;
  EXPECT_EQ(MaterialRecord(17, ducts), QStringList{});
}

TEST(MaterialRecords, CustomMaterialsOfAnArmouredCableInTheEngineOrder) {
  DesignDeckSource source = PlainDesign();
  source.cable[CondMat] = -1;
  source.cable[Rhc] = 1.7241;
  source.cable[Alfac] = 0.00393;
  source.cable[SheaMat] = -1;
  source.cable[Rhs] = 21.4;
  source.cable[Alfas] = 0.004;
  source.cable[SkidCon] = -1;
  source.cable[SkNeWiNu] = 20;
  source.cable[Rhk] = 1.7241;
  source.cable[Alfak] = 0.00393;
  source.cable[ArmRein] = -3;
  source.cable[Rha] = 13.8;
  source.cable[Alfaa] = 0.0045;
  source.cable[ArmWirNu] = 60;
  source.cable[Permeab] = -1;
  source.cable[Ame] = 400.0;
  source.cable[Amt] = 1.0;
  source.cable[Gamma] = 45.0;
  source.cable[JackMat] = -1;  // an armoured cable's jacket is none for the engine
  source.cable[Rhj] = 3.5;
  source.cable[ArmBed] = -1;
  source.cable[Rhb] = 6.0;
  source.cable[ArmServ] = -1;
  source.cable[Rhas] = 5.0;
  // The lines follow the record numbers and not the order of the assignments: the 6.0 of Rhb comes
  // third, ahead of the Rhk and Rha pairs.
  const QStringList expected = {"1.7241,0.00393", "21.4,0.004",     "6.0", "1.7241,0.00393",
                                "13.8,0.0045",    "400.0,1.0,45.0", "5.0"};
  EXPECT_EQ(MaterialGroup(source), expected);

  // Wires with armour wires but no wire count: the engine sees neither.
  source.cable[SkNeWiNu] = 0;
  // The zero count removes three lines, the Rhk pair, the Rha pair and the Ame triple, although
  // ArmWirNu is still 60.
  EXPECT_EQ(MaterialGroup(source), (QStringList{"1.7241,0.00393", "21.4,0.004", "6.0", "5.0"}));
}

TEST(MaterialRecords, ShortCircuitDeckWritesNoExecutionRecords) {
  DesignDeckSource source = PlainDesign(InstallationKind::BuriedDucts);
  source.shortCircuit = true;
  source.specific[velcor::specific::MinSecLe] = -1;
  source.specific[velcor::specific::SecSpac] = -1;
  source.specific[velcor::specific::DuctConstruction] = 13;
  // This factor and duct code 13 each write a line in the cases above; the short-circuit flag
  // suppresses both and leaves only the pipe factor.
  source.specific[velcor::specific::LossFactor] = 0.5;
  source.specific[velcor::specific::PipeMat] = -1;
  source.cable[ShCctPipeMaterial] = -1;
  source.cable[ShCctPipeFactor] = 1.7;
  EXPECT_EQ(MaterialGroup(source), QStringList{"1.7"});
}
