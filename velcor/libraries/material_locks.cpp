/*
 * Turns the fields of a cable record into locks on pick-list entries, where true means the entry
 * may not be chosen. Nothing is stored between calls, so answers follow the record as it stands
 * and must be asked for again after a field changes. The cable kind usually picks the rule, and
 * core count, conductor area or material then tighten or loosen it. The conductor rules build a
 * whole table of flags first, and the check of the record's own conductor looks itself up in that
 * table.
 */
#include "velcor/libraries/material_locks.h"

#include "velcor/core/record_layout.h"

namespace velcor::libraries {
namespace {

constexpr int kPipeType = 1;
constexpr int kLpof = 2;
constexpr int kConcentricNeutral = 3;
constexpr int kExtruded = 4;
constexpr int kSectorShaped = 6;
constexpr int kCopper = 1;
constexpr int kLead = 2;

// Conductor construction list indices (CONDCON - 1).
enum ConductorConstruction {
  kStranded,
  kCompact,
  kFourSegments,
  kHollowCore,
  kSixSegments,
  kSectorShapedIndex,
  kOval,
  kSolid,
  kSegmental,
  kSegmentalPeripheral,
};

int Install(const QVariantList& r) { return Read(r, design::Install); }
bool IsThreeCore(const QVariantList& r) { return Read(r, design::NumbCon) == 3; }
bool IsOwnKind(const QVariantList& r) { return Install(r) == 5 || Install(r) == 6; }
// Both bounds count as inside, so Outside(3, 3, 7) is false.
bool Outside(int index, int first, int last) { return index < first || index > last; }

}  // namespace

// Index 0 is open for every cable, and kinds 5 and 6 lock nothing. The order matters: a pipe-type
// cable with a sector-shaped conductor gets the pipe-type range 3 to 7, while in other kinds that
// conductor leaves just index 1 besides 0.
bool IsInsulationLocked(const QVariantList& record, int index) {
  if (index == 0 || IsOwnKind(record)) return false;
  const int install = Install(record);
  if (install == kPipeType) return Outside(index, 3, 7);
  if (Read(record, design::CondCon) == kSectorShaped) return index != 1;
  if (install == kLpof) return index != 2;
  // The negation turns the range round: here 2 to 7 are the locked ones.
  if (install == kConcentricNeutral) return !Outside(index, 2, 7);
  if (install == kExtruded) return Outside(index, 8, 13);
  return false;
}

std::array<bool, kConductorConstructionCount> ConductorConstructionLocks(const QVariantList& record) {
  std::array<bool, kConductorConstructionCount> locked{};
  const double area = Read(record, design::ConArea) * 1e6;  // mm2
  const int install = Install(record);
  if (install == kPipeType) {
    for (int i = 0; i < kConductorConstructionCount; ++i)
      locked.at(i) = i != kStranded && i != kCompact && i != kFourSegments && i != kSixSegments;
    // The two limits overlap: at 480 mm2 compact and segmented are both open, at 400 only compact,
    // at 600 only segmented, with stranded open throughout.
    if (area > 507) locked.at(kCompact) = true;
    if (area <= 456) locked.at(kFourSegments) = locked.at(kSixSegments) = true;
  } else if (install == kLpof) {
    for (int i : {kStranded, kSectorShapedIndex, kOval, kSolid, kSegmental, kSegmentalPeripheral}) locked.at(i) = true;
    if (area > 510) locked.at(kCompact) = true;
    if (area < 110) locked.at(kFourSegments) = locked.at(kHollowCore) = locked.at(kSixSegments) = true;
  } else if (install == kConcentricNeutral || install == kExtruded) {
    locked.at(kHollowCore) = locked.at(kOval) = true;
    if (area > 67.44) locked.at(kSolid) = true;
    if (area < 380) locked.at(kFourSegments) = locked.at(kSixSegments) = true;
    if (area > 506.7) locked.at(kCompact) = true;
  }
  const bool threeCoreProper = IsThreeCore(record) && install != kPipeType;
  // Reopens the oval entry that the branches above may have locked, so it has to come after them.
  if (threeCoreProper) locked.at(kOval) = false;
  // Sector-shaped conductors are built like compact ones, in three-core cables only.
  locked.at(kSectorShapedIndex) = threeCoreProper && install != kExtruded ? locked.at(kCompact) : true;
  if (Read(record, design::CondMat) == kCopper || IsThreeCore(record)) locked.at(kSegmental) = locked.at(kSegmentalPeripheral) = true;
  return locked;
}

bool IsConductorConstructionLocked(const QVariantList& record) {
  const int index = Read(record, design::CondCon) - 1;
  // CondCon counts from 1, so 0 gives index -1; the test also keeps the unchecked array access
  // below in range.
  if (index < 0 || index >= kConductorConstructionCount) return false;
  return ConductorConstructionLocks(record)[index];
}

bool IsThreeCoreScreenLocked(const QVariantList& record, bool hasSheath, int index) {
  constexpr int kSemiConductor = 2;
  constexpr int kAroundEachCore = 1;
  if (!IsThreeCore(record) || Install(record) == kPipeType || Read(record, design::CondCon) == kSectorShaped ||
      Read(record, design::InsuShi) != kSemiConductor)
    return false;
  const bool eachCore = (Read(record, design::SlcShTh) == kAroundEachCore && hasSheath) ||
                        (Read(record, design::SlcConc) == kAroundEachCore && Read(record, design::SkidCon) != 0);
  // kSemiConductor is a field value counted from 1 and index counts from 0, so index 1 is the one
  // left open.
  return eachCore && index != kSemiConductor - 1;
}

bool IsSheathConstructionLocked(const QVariantList& record, int index) {
  if (index == 2) return IsThreeCore(record) && Install(record) != kPipeType;
  if (index == 1) return Read(record, design::SheaMat) == kLead;
  return false;
}

bool IsDielectricChoiceLocked(const QVariantList& record, int index) {
  return Read(record, design::InsTyp) == -1 && index != 0;
}

bool IsArmourLocked(const QVariantList& record, int index) { return index == 2 && !IsThreeCore(record); }

}  // namespace velcor::libraries
