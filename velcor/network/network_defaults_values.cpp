/*
 * Moves the values of the Defaults page into the network defaults array and back, translating
 * units, flags and combo positions on the way. Both directions go through the same item keys, so a
 * value written by one is found again by the other. The duct construction is the one value that
 * depends on what was there before: writing may keep the stored code, and reading may keep the
 * current combo index.
 */
#include "velcor/network/network_defaults_values.h"

#include <array>

#include "velcor/core/record_layout.h"

namespace velcor::network {
namespace {

namespace item = network_default;

// The position of an entry in the table is its combo index, so reordering entries changes what an
// index means.
struct DuctConstruction {
  const char* name;
  int code;
};

// The code of entry 0 is never matched or returned: any negative code maps to index 0, and index 0
// keeps the stored code. Code 21, for example, belongs to index 2.
constexpr std::array<DuctConstruction, kDuctConstructionCount> kConstructions{{
    {"User supplies RHD", -1},
    {"Metallic conduit (non-magnetic)", 1},
    {"Metallic conduit (magnetic)", 21},
    {"Fibre duct in concrete", 3},
    {"Asbestos duct in concrete", 5},
    {"PVC duct in concrete", 7},
    {"Polyethylene duct in concrete", 9},
    {"Concrete duct", 14},
}};

// Combo index 0 is stored as 10 and index 2 as 12; reading subtracts the same base.
constexpr int kOptimiserConfigurationBase = 10;

}  // namespace

const char* DuctConstructionName(int index) {
  return index >= 0 && index < kDuctConstructionCount ? kConstructions[index].name : "";
}

// Code 7 gives index 5 and code -9 gives index 0. Code 2 is in no entry, so the combo stays at
// `current`.
int DuctConstructionIndexOfCode(int code, int current) {
  if (code < 0) return kUserSuppliedRhdIndex;
  for (int index = 1; index < kDuctConstructionCount; ++index)
    if (kConstructions[index].code == code) return index;
  return current;
}

int DuctConstructionCodeOfIndex(int index, int storedCode) {
  if (index <= kUserSuppliedRhdIndex || index >= kDuctConstructionCount) return storedCode;
  return kConstructions[index].code;
}

// Each result is the negative of a code in the construction table: dialog code -4 gives -7, whose
// positive form is PVC duct in concrete.
int UserSuppliedDuctConstructionCode(int dialogCode, int storedCode) {
  switch (dialogCode) {
    case -21: return -21;
    case -5: return -9;
    case -4: return -7;
    case -3: return -5;
    case -2: return -3;
    case -1: return -1;
    default: return storedCode;
  }
}

// The comparison is exact, so a computed value that only comes close to 0.3, such as 0.1 + 0.2 in
// doubles, gives -1.
int LossFactorFlag(double alos) { return alos == 0.3 ? 1 : -1; }

void WriteNetworkDefaultsPage(const TNetworkDefaultsPageValues& page, double footToMeter, QVariantList& defaults) {
  Write(defaults, item::Ambient, page.Ambient);
  Write(defaults, item::NativeSoil, page.NativeSoil);
  // The stored flag is the inverse of the page's: 0 means the value comes from the table, 1 that
  // the entered one is used.
  Write(defaults, item::UsePrimLoad, page.PrimaryLoadFromTable ? 0 : 1);
  Write(defaults, item::PrimLoad, page.PrimaryLoad);
  Write(defaults, item::SecLoad, page.SecondaryLoad);
  Write(defaults, item::DuctbankXCentre, page.XCentre * footToMeter);
  Write(defaults, item::DuctbankDepth, page.Depth * footToMeter);
  Write(defaults, item::DuctbankResistivity, page.DuctbankResistivity);
  // The old code has to be read before the item is overwritten, because index 0 or -1 writes it
  // back unchanged.
  const int code = DuctConstructionCodeOfIndex(page.DuctConstructionIndex, Read(defaults, item::DuctConstruction));
  Write(defaults, item::DuctConstruction, code);
  // With a negative, user-supplied code the RHD already in the array is left as it is.
  if (code > 0) Write(defaults, item::Rhd, 0.0);
  Write(defaults, item::UsePrimLossFactor, page.PrimaryLossFromTable ? 0 : 1);
  Write(defaults, item::PrimaryAlos, page.PrimaryAlos);
  Write(defaults, item::PrimaryLossFactorFlag, LossFactorFlag(page.PrimaryAlos));
  Write(defaults, item::SecondaryAlos, page.SecondaryAlos);
  Write(defaults, item::SecondaryLossFactorFlag, LossFactorFlag(page.SecondaryAlos));
  Write(defaults, item::PrimaryBonding, page.PrimaryTwoPointBonded ? 1 : 0);
  Write(defaults, item::SecondaryBonding, page.SecondaryTwoPointBonded ? 1 : 0);
  Write(defaults, item::OptimiserConfiguration, page.OptimiserConfigurationIndex + kOptimiserConfigurationBase);
  Write(defaults, item::UpperDuctsReserved, page.UpperDuctsReserved ? 1 : 0);
}

TNetworkDefaultsPageValues ReadNetworkDefaultsPage(const QVariantList& defaults, double meterToFoot,
                                                   int currentDuctIndex) {
  TNetworkDefaultsPageValues page;
  page.Ambient = Read(defaults, item::Ambient);
  page.NativeSoil = Read(defaults, item::NativeSoil);
  page.PrimaryLoadFromTable = Read(defaults, item::UsePrimLoad) == 0;
  page.PrimaryLoad = Read(defaults, item::PrimLoad);
  page.SecondaryLoad = Read(defaults, item::SecLoad);
  page.XCentre = Read(defaults, item::DuctbankXCentre) * meterToFoot;
  page.Depth = Read(defaults, item::DuctbankDepth) * meterToFoot;
  page.DuctbankResistivity = Read(defaults, item::DuctbankResistivity);
  // The two loss factor flags are not read back, since they follow entirely from the constants.
  page.DuctConstructionIndex = DuctConstructionIndexOfCode(Read(defaults, item::DuctConstruction), currentDuctIndex);
  page.PrimaryLossFromTable = Read(defaults, item::UsePrimLossFactor) == 0;
  page.PrimaryAlos = Read(defaults, item::PrimaryAlos);
  page.SecondaryAlos = Read(defaults, item::SecondaryAlos);
  page.PrimaryTwoPointBonded = Read(defaults, item::PrimaryBonding) != 0;
  page.SecondaryTwoPointBonded = Read(defaults, item::SecondaryBonding) != 0;
  page.OptimiserConfigurationIndex = Read(defaults, item::OptimiserConfiguration) - kOptimiserConfigurationBase;
  page.UpperDuctsReserved = Read(defaults, item::UpperDuctsReserved) != 0;
  return page;
}

}  // namespace velcor::network
