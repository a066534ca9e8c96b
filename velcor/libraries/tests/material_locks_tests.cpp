// The lock rules of the layer pick lists, as tables of cable kinds.
#include <gtest/gtest.h>

#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/libraries/material_locks.h"

namespace velcor::libraries {
namespace {

// Builds on a fresh record, so every field not written here keeps its new-record value. The area
// is passed in mm2 and stored in m2, so 100 is written as 0.0001. The default conductor material 2
// is the one the rows below label Al, and 1 is Cu.
QVariantList Cable(int install, int cores, int condCon, double areaMm2, int condMat = 2) {
  QVariantList r = core::NewCableRecord();
  Write(r, design::Install, install);
  Write(r, design::NumbCon, cores);
  Write(r, design::CondCon, condCon);
  Write(r, design::CondMat, condMat);
  Write(r, design::ConArea, areaMm2 * 1e-6);
  return r;
}

// "L" for a locked index, "-" for a free one.
QString Pattern(const std::array<bool, kConductorConstructionCount>& locks) {
  QString s;
  for (bool l : locks) s += l ? QLatin1Char('L') : QLatin1Char('-');
  return s;
}

// Indices 0 to 14 give a string of 15 characters, so each expected insulation pattern must be
// exactly that long.
QString InsulationPattern(const QVariantList& record) {
  QString s;
  for (int i = 0; i <= 14; ++i) s += IsInsulationLocked(record, i) ? QLatin1Char('L') : QLatin1Char('-');
  return s;
}

TEST(MaterialLocks, ConductorConstructionsByKindAndArea) {
  const struct {
    const char* name;
    QVariantList record;
    // Character positions count from zero while the stored construction counts from one: a sector
    // conductor is stored as 6 and read at position 5, which is free in the LPOF row at 100 mm2
    // and locked at 600.
    const char* pattern;  // Stranded .. Segmental-peripheral strands
  } cases[] = {
      // Three-core LPOF: compact (and so sector) free at 100 mm2 with 4 segments, hollow core and
      // 6 segments locked; the reverse at 600. Oval is free in any three-core cable but pipe type.
      {"LPOF 3-core 100", Cable(2, 3, 1, 100), "L-LLL--LLL"},
      {"LPOF 3-core 600", Cable(2, 3, 1, 600), "LL---L-LLL"},
      {"pipe type 300", Cable(1, 3, 1, 300), "--LLLLLLLL"},
      {"pipe type 500", Cable(1, 3, 1, 500), "---L-LLLLL"},
      {"extruded 1-core 50 Al", Cable(4, 1, 1, 50), "--LLLLL---"},
      {"extruded 1-core 600 Cu", Cable(4, 1, 1, 600, 1), "-L-L-LLLLL"},
      {"concentric 3-core 240", Cable(3, 3, 1, 240), "--LLL--LLL"},
      {"other kind", Cable(5, 1, 1, 50), "-----L----"},
  };
  for (const auto& c : cases) EXPECT_EQ(Pattern(ConductorConstructionLocks(c.record)), c.pattern) << c.name;

  EXPECT_TRUE(IsConductorConstructionLocked(Cable(2, 3, 3, 100))) << "hollow core at 100 mm2";
  // 99 lies beyond the ten constructions, so the check has to answer "not locked" without using it
  // as an index into the lock array.
  EXPECT_FALSE(IsConductorConstructionLocked(Cable(2, 3, 99, 100))) << "nothing chosen";
}

TEST(MaterialLocks, InsulationsByKind) {
  const struct {
    const char* name;
    QVariantList record;
    // The sector shaped and extruded rows share kind 4 but expect different patterns, so core
    // count and conductor shape weigh in as well as the kind. The European row also has conductor
    // 6, yet nothing in it is locked.
    const char* pattern;  // Custom .. Paper-polypropylene-paper
  } cases[] = {
      {"pipe type", Cable(1, 3, 1, 300), "-LL-----LLLLLLL"},
      {"sector shaped", Cable(4, 3, 6, 300), "--LLLLLLLLLLLLL"},
      {"LPOF", Cable(2, 1, 1, 300), "-L-LLLLLLLLLLLL"},
      {"concentric neutral", Cable(3, 1, 1, 300), "--LLLLLL-------"},
      {"extruded", Cable(4, 1, 1, 300), "-LLLLLLL------L"},
      {"European", Cable(6, 1, 6, 300), "---------------"},
  };
  for (const auto& c : cases) EXPECT_EQ(InsulationPattern(c.record), c.pattern) << c.name;
}

TEST(MaterialLocks, SheathDielectricAndArmour) {
  QVariantList lead = Cable(4, 3, 1, 300);
  Write(lead, design::SheaMat, 2);
  EXPECT_TRUE(IsSheathConstructionLocked(lead, 1)) << "lead is not corrugated";
  EXPECT_TRUE(IsSheathConstructionLocked(lead, 2)) << "three cores take no longitudinal corrugation";
  // Three cores alone do not lock index 2, since this pipe type cable has three as well.
  EXPECT_FALSE(IsSheathConstructionLocked(Cable(1, 3, 1, 300), 2));

  QVariantList custom = Cable(4, 1, 1, 300);
  Write(custom, design::InsTyp, -1);
  // With the stored insulation type -1 only choice 0 stays open. The next check uses the same
  // cable without that write and finds choice 2 free.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(IsDielectricChoiceLocked(custom, i), i != 0) << i;
  EXPECT_FALSE(IsDielectricChoiceLocked(Cable(4, 1, 1, 300), 2));

  QVariantList screened = Cable(4, 3, 1, 300);
  Write(screened, design::InsuShi, 2);
  Write(screened, design::SlcShTh, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(IsThreeCoreScreenLocked(screened, true, i), i != 1) << i;
  EXPECT_FALSE(IsThreeCoreScreenLocked(screened, false, 0)) << "no sheath around the cores";
  // With the flag still false, these two writes alone turn index 0 from free to locked.
  Write(screened, design::SlcConc, 1);
  Write(screened, design::SkidCon, 2);
  EXPECT_TRUE(IsThreeCoreScreenLocked(screened, false, 0)) << "a neutral around each core";

  // The two armour checks differ only in the number of cores.
  EXPECT_TRUE(IsArmourLocked(Cable(4, 1, 1, 300), 2));
  EXPECT_FALSE(IsArmourLocked(Cable(4, 3, 1, 300), 2));
}

}  // namespace
}  // namespace velcor::libraries
