/*
 * Checks how the caret-separated lists of the transient options follow the circuits in the record.
 * CircuitsOf gives one load factor and one emergency temperature per circuit, and
 * BringListsUpToInstallation fills or extends an option's lists from them. Tests of kept entries
 * call BroughtUp, change the circuits or factors, and call it again to see what stayed. The last
 * two tests cover the load factor correction and the option captions.
 */
#include <gtest/gtest.h>

#include "velcor/core/record_layout.h"
#include "velcor/loads/tests/transient_data_fixture.h"
#include "velcor/loads/transient_data_lists.h"

namespace velcor::loads {
namespace {

using namespace transient;

class TransientListsTest : public ::testing::Test, public testing::TransientRecord {
 protected:
  // Brings the option's array in the record up to the installation.
  QVariantList BroughtUp(int option, bool secondFactor = false) {
    QVariantList data = Option(option);
    BringListsUpToInstallation(data, option, CircuitsOf(Record(), secondFactor));
    // The lists were changed in a copy, so this write is what lets a second call start from what
    // the first one left.
    Record().GeneralData[general::TransientOptionData(option)] = data;
    return data;
  }
};

TEST_F(TransientListsTest, CircuitsTakeFactorsAndEmergencyTemperaturesOfTheFirstCable) {
  const TransientCircuits circuits = CircuitsOf(Record(), false);
  EXPECT_EQ(circuits.loadFactors, (QList<double>{1.0, 1.25, 1.0}));  // circuit 3's 0 counts as 1.0
  EXPECT_EQ(circuits.emergencyTemperatures, (QList<int>{105, 110, 105}));
  // Circuits numbered 1 and 3: the lists' second circuit is circuit 3, with its own values
  // (circuit 2, which has no cable, gave 1.0 and 110).
  NumberCircuitsOneAndThree();
  const TransientCircuits gapped = CircuitsOf(Record(), false);
  EXPECT_EQ(gapped.loadFactors, (QList<double>{1.0, 0.6}));
  EXPECT_EQ(gapped.emergencyTemperatures, (QList<int>{105, 105}));
}

TEST_F(TransientListsTest, EveryOptionRebuildsItsCircuitList) {
  const TextItem lists[] = {option1::Circuits, option2::Circuits, option3::Circuits,
                            option4::Circuits, option5::Circuits, option6::Circuits};
  for (int option = 1; option <= kTransientOptionCount; ++option) {
    EXPECT_EQ(BroughtUp(option).at(lists[option - 1]).toString(), "1^2^3") << option;
  }
  RemoveThirdCircuit();
  EXPECT_EQ(BroughtUp(4).at(option4::Circuits).toString(), "1^2");
}

TEST_F(TransientListsTest, OptionOneFillsANewRecordAndExtendsOnlyForNewCircuits) {
  BroughtUp(1);
  EXPECT_EQ(Text(1, option1::ParticData), "YES^YES^YES");
  EXPECT_EQ(Text(1, option1::ScFactData), "1.0^1.25^1.0");
  EXPECT_EQ(Text(1, option1::DesTemData), "105^110^105");

  QVariantList data = Option(1);
  data[option1::ParticData] = QStringLiteral("NO^YES^NO");
  data[option1::ScFactData] = QStringLiteral("2.0^1.5^0.7");
  data[option1::Temp] = 90;
  Record().GeneralData[general::TransientOptionData(1)] = data;
  // The three edited entries of each list stay as they are, and circuit 4 gets YES, its own factor
  // 0.5 and the common temperature 90.
  AddFourthCircuit();
  BroughtUp(1);
  EXPECT_EQ(Text(1, option1::Circuits), "1^2^3^4");
  EXPECT_EQ(Text(1, option1::ParticData), "NO^YES^NO^YES");
  EXPECT_EQ(Text(1, option1::ScFactData), "2.0^1.5^0.7^0.5");
  EXPECT_EQ(Text(1, option1::DesTemData), "105^110^105^90");
}

TEST_F(TransientListsTest, NewCircuitsTakeTheCommonTemperatureOrTheirEmergencyTemperature) {
  // With a common temperature of 0 each circuit takes its own emergency temperature; a value such
  // as 90 goes to all three.
  struct Case {
    int option;
    IntegerItem common;
    TextItem desired;
    int commonTemperature;
    const char* expected;
  } cases[] = {
      {1, option1::Temp, option1::DesTemData, 0, "105^110^105"},
      {1, option1::Temp, option1::DesTemData, 90, "90^90^90"},
      {3, option3::Temp, option3::DesTemData, 0, "105^110^105"},
      {5, option5::Temp, option5::DesTemData, 75, "75^75^75"},
  };
  for (const Case& c : cases) {
    // Starting from the defaults matters: the second case would otherwise find 105^110^105 already
    // stored for option 1 and keep it.
    QVariantList data = TransientOptionDefaults(c.option);
    data[c.common] = c.commonTemperature;
    Record().GeneralData[general::TransientOptionData(c.option)] = data;
    EXPECT_EQ(BroughtUp(c.option).at(c.desired).toString(), c.expected) << c.option << " " << c.commonTemperature;
  }
}

TEST_F(TransientListsTest, OptionsFourAndFiveMarkNewCircuitsAsParticipating) {
  BroughtUp(4);
  // Option 4 pads its marks to six characters, and its new factors start at 0.0, not at the
  // circuit's load factor.
  EXPECT_EQ(Text(4, option4::ParticData), "   YES^   YES^   YES");
  EXPECT_EQ(Text(4, option4::ScFactData), "0.0^0.0^0.0");
  BroughtUp(5);
  EXPECT_EQ(Text(5, option5::ScFactData), "0.0^0.0^0.0");
}

TEST_F(TransientListsTest, FactorListsOfOptionsTwoThreeAndSixFollowTheLoadAssignments) {
  for (const int option : {1, 2, 3, 6}) BroughtUp(option);
  // Options 2, 3 and 6 replace their stored factors with the new ones, while option 1 keeps those
  // it was first filled with.
  SetLoadFactors({3.0, 3.0, 0.5, 2.0});
  BroughtUp(1);
  BroughtUp(2);
  BroughtUp(3);
  BroughtUp(6);
  EXPECT_EQ(Text(1, option1::ScFactData), "1.0^1.25^1.0");
  EXPECT_EQ(Text(2, option2::ScFactData), "3.0^0.5^2.0");
  EXPECT_EQ(Text(3, option3::ScFactData), "3.0^0.5^2.0");
  EXPECT_EQ(Text(6, option6::ScFactData), "3.0^0.5^2.0");

  // The last element is the second factor: asking for it gives circuit 1 the value 0.35 in place
  // of 3.0.
  window.SetCableField(0, cable::LoadAssignment, QVariantList{QStringLiteral("L1"), 1, 3.0, 0.35});
  EXPECT_EQ(BroughtUp(6, true).at(option6::ScFactData).toString(), "0.35^1.0^1.0");
}

TEST_F(TransientListsTest, ARemovedCircuitLeavesTheKeptListsLonger) {
  BroughtUp(5);
  RemoveThirdCircuit();
  BroughtUp(5);
  EXPECT_EQ(Text(5, option5::Circuits), "1^2");
  // Only the circuit list gets shorter, so the length of the other lists does not tell how many
  // circuits there are.
  EXPECT_EQ(Text(5, option5::DesTemData), "105^110^105");
}

TEST(TransientLoadFactors, NonPositiveFactorsBecomeOneAndTheTableIsWrittenOnlyOnAChange) {
  testing::TransientRecord record;
  record.SetLoadFactors({1.0, -2.0, 1.25, 0.0});
  QVariantList general = record.Record().GeneralData;
  EXPECT_TRUE(RaiseNonPositiveLoadFactors(general));
  const QVariantList cables = general.at(general::CableTable).toList();
  for (int i = 0; i < 4; ++i) {
    // The cable table is one flat list, so cable i's fields start at i * kCableFieldCount.
    const double factor = cables.at(i * kCableFieldCount + cable::LoadAssignment).toList().at(load::ScalingFactor).toDouble();
    EXPECT_EQ(factor, (QList<double>{1.0, 1.0, 1.25, 1.0}).at(i)) << i;
  }
  const QVariantList before = general;
  // All four factors are positive by now, so the second pass must report no change.
  EXPECT_FALSE(RaiseNonPositiveLoadFactors(general));
  EXPECT_EQ(general, before);
}

TEST(TransientOptionCaptions, OneCaptionPerOption) {
  EXPECT_EQ(TransientOptionCaption(4), "Ampacity as a Function of Temperature");
  EXPECT_EQ(TransientOptionCaption(6), "Temperature as a Function of Time");
  EXPECT_EQ(TransientOptionCaption(0), "");
}

}  // namespace
}  // namespace velcor::loads
