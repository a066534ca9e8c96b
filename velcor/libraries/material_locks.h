#pragma once
// Which items of the layer pick lists a cable may not have: the insulation
// kinds, the conductor and sheath constructions, the dielectric loss choices
// and the armour kinds, by the cable kind, conductor and area of the record.

#include <QtCore/QVariantList>
#include <array>

namespace velcor::libraries {

inline constexpr int kConductorConstructionCount = 10;

// Insulation list index (0 "Custom" .. 14).
bool IsInsulationLocked(const QVariantList& record, int index);

// Per conductor construction list index (CONDCON - 1): locked.
std::array<bool, kConductorConstructionCount> ConductorConstructionLocks(const QVariantList& record);

// Whether the record's own conductor construction is locked; false while none is chosen.
bool IsConductorConstructionLocked(const QVariantList& record);

// Screen list index of a three-core cable (0 belted .. 3 aluminium tape): a
// sheath or neutral around each semi-conducting screened core keeps that screen.
bool IsThreeCoreScreenLocked(const QVariantList& record, bool hasSheath, int index);

// Sheath construction index (CORRUG - 1): non-corrugated, corrugated, longitudinally corrugated.
bool IsSheathConstructionLocked(const QVariantList& record, int index);

// Dielectric loss index (DIELEC + 3): custom insulation takes both values.
bool IsDielectricChoiceLocked(const QVariantList& record, int index);

// Armour list index (ARMREIN + 4): a magnetic tape needs three cores.
bool IsArmourLocked(const QVariantList& record, int index);

}  // namespace velcor::libraries
