// The Defaults page's values in the network defaults array and its duct
// constructions.
#include <gtest/gtest.h>

#include <QtCore/QVariantList>

#include "velcor/core/record_layout.h"
#include "velcor/network/network_defaults_values.h"

namespace velcor::network {
namespace {

namespace item = network_default;
// An item the page carries through (the heat source's scaling factor).
constexpr RealItem kLeftItem{13};

// Fills items 0 to 42 with the integer 0, so a nonzero value read back later was put there by the
// test or by the page writer.
QVariantList FortyThreeItems() {
  QVariantList defaults;
  for (int i = 0; i < 43; ++i) defaults.append(QVariant(0));
  return defaults;
}

TEST(NetworkDefaultsValues, DuctConstructionCodesBothWays) {
  // A negative code is the user's own; an unknown code keeps the combo.
  EXPECT_EQ(DuctConstructionIndexOfCode(-7, 3), kUserSuppliedRhdIndex);
  // The code and the combo index follow different orders: code 21 is index 2 and code 14 is index
  // 7. Code 2 has no index, so the second argument, 5, comes back. Code 0 is not negative, so it
  // counts as unknown and not as the user's own.
  EXPECT_EQ(DuctConstructionIndexOfCode(21, 0), 2);
  EXPECT_EQ(DuctConstructionIndexOfCode(14, 0), 7);
  EXPECT_EQ(DuctConstructionIndexOfCode(2, 5), 5);
  EXPECT_EQ(DuctConstructionIndexOfCode(0, 4), 4);
  // The way back takes the stored code as its second argument. It is returned for the
  // user-supplied index, which has no code of its own, and for -1, a combo with nothing chosen.
  EXPECT_EQ(DuctConstructionCodeOfIndex(2, -7), 21);
  EXPECT_EQ(DuctConstructionCodeOfIndex(kUserSuppliedRhdIndex, -7), -7);
  EXPECT_EQ(DuctConstructionCodeOfIndex(-1, 9), 9);
  EXPECT_STREQ(DuctConstructionName(5), "PVC duct in concrete");
  // The dialog's constructions map to the negated code of the combo's.
  const int dialog[][2] = {{-21, -21}, {-5, -9}, {-4, -7}, {-3, -5}, {-2, -3}, {-1, -1}, {-6, 14}, {3, 14}};
  // Code -6 has no partner in the table and 3 is not negative, so both give back the second
  // argument, 14.
  for (const auto& [code, stored] : dialog) EXPECT_EQ(UserSuppliedDuctConstructionCode(code, 14), stored) << code;
}

TEST(NetworkDefaultsValues, PageWrittenIntoTheArrayInMetres) {
  QVariantList defaults = FortyThreeItems();
  // Starts from a user's own construction with its RHD, so that choosing index 2 below has to
  // replace the code with 21 and also clear the RHD to 0.
  Write(defaults, item::DuctConstruction, -7);
  Write(defaults, item::Rhd, 1.25);
  Write(defaults, kLeftItem, 7.0);
  TNetworkDefaultsPageValues page;
  page.Ambient = 25.0;
  // Lengths are multiplied by the factor passed to the writer: 3.28084 * 0.3048 is about
  // 1.00000003, hence the wider tolerance of 1e-6 when it is checked.
  page.XCentre = 3.28084;
  page.Depth = 1.0;
  page.DuctConstructionIndex = 2;
  page.PrimaryAlos = 0.3;
  page.SecondaryAlos = 0.31;
  page.PrimaryLoadFromTable = true;
  page.OptimiserConfigurationIndex = 1;
  page.UpperDuctsReserved = true;
  page.PrimaryTwoPointBonded = true;
  WriteNetworkDefaultsPage(page, 0.3048, defaults);

  EXPECT_DOUBLE_EQ(Read(defaults, item::Ambient), 25.0);
  EXPECT_NEAR(Read(defaults, item::DuctbankXCentre), 1.0, 1e-6);
  EXPECT_NEAR(Read(defaults, item::DuctbankDepth), 0.3048, 1e-9);
  EXPECT_EQ(Read(defaults, item::DuctConstruction), 21);
  EXPECT_EQ(Read(defaults, item::Rhd), 0.0);
  // The flag tells the two alos values apart: 0.3 is stored as 1 and 0.31 as -1.
  EXPECT_EQ(Read(defaults, item::PrimaryLossFactorFlag), 1);
  EXPECT_EQ(Read(defaults, item::SecondaryLossFactorFlag), -1);
  // One page flag drives two items in opposite senses: load from the table sets UsePrimLoad to 0
  // and UsePrimLossFactor to 1.
  EXPECT_EQ(Read(defaults, item::UsePrimLoad), 0);
  EXPECT_EQ(Read(defaults, item::UsePrimLossFactor), 1);
  // The combo index is not stored as it stands: index 1 is written as 11, and the read further
  // down turns it back into 1.
  EXPECT_EQ(Read(defaults, item::OptimiserConfiguration), 11);
  EXPECT_EQ(Read(defaults, item::UpperDuctsReserved), 1);
  EXPECT_EQ(Read(defaults, item::PrimaryBonding), 1);
  EXPECT_EQ(Read(defaults, item::SecondaryBonding), 0);
  EXPECT_EQ(Read(defaults, kLeftItem), 7.0);

  // The user's own construction keeps its code and RHD.
  Write(defaults, item::DuctConstruction, -7);
  Write(defaults, item::Rhd, 1.25);
  page.DuctConstructionIndex = kUserSuppliedRhdIndex;
  WriteNetworkDefaultsPage(page, 1.0, defaults);
  EXPECT_EQ(Read(defaults, item::DuctConstruction), -7);
  EXPECT_EQ(Read(defaults, item::Rhd), 1.25);

  // The write before used the factor 1.0, so the array holds 3.28084 unchanged. Reading multiplies
  // by the factor given here, which makes the expected value the square of 3.28084.
  const TNetworkDefaultsPageValues read = ReadNetworkDefaultsPage(defaults, 3.28084, 4);
  EXPECT_EQ(read.DuctConstructionIndex, kUserSuppliedRhdIndex);
  EXPECT_EQ(read.OptimiserConfigurationIndex, 1);
  EXPECT_TRUE(read.PrimaryLoadFromTable);
  EXPECT_NEAR(read.XCentre, 3.28084 * 3.28084, 1e-9);
}

}  // namespace
}  // namespace velcor::network
