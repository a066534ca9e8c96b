#pragma once
// Questions about a cable design, asked of the cable library row (index -1,
// the id padded to 10 characters), of a single cable record (a designs array
// of 128 items) or of the execution's design at `index`. A library cable
// that is not found answers false.

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace velcor::core {

// NUMBCON = 3.
bool IsThreeCoreCable(int index, const QVariantList& designs, const QString& cableId);
// Three cores, not pipe type, not sector shaped, semi-conducting insulation screen.
bool IsThreeCoreScreenType2Cable(int index, const QVariantList& designs, const QString& cableId);
// INSTALL = 1.
bool IsPipeTypeCable(int index, const QVariantList& designs, const QString& cableId);
// PIPCONFI = 1 (triangular); otherwise cradled.
bool IsTriangularPipeConfiguration(int index, const QVariantList& designs, const QString& cableId);
// CONDCON = 6.
bool IsSectorShapedConductor(int index, const QVariantList& designs, const QString& cableId);
// ARMREIN 1, 2, 3, 5, -2 or -3.
bool HasMagneticArmour(int index, const QVariantList& designs, const QString& cableId);

}  // namespace velcor::core
