#pragma once
// Diameters of a cable design for the drawings and the deck writer, read
// from the cable library (index -1) or the execution's design at `index`.
// Lengths are in the units of the record (millimetres).

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace velcor::core {

// The outer diameter of one core of a pipe-type cable: over the skid wires,
// else over the binder tape, else over the insulation screen, else over the
// insulation. Index -1 reads the library's current row as it stands.
double GetPipeTypeCoreDiameter(int index, const QVariantList& designs);
// Kind "3c" (any case): the core spacing CONSPAC; otherwise the core
// diameter of a pipe-type cable, or the overall diameter. 0 when a library
// cable is not found.
double GetCableDiameter(int index, const QVariantList& designs, const QString& cableId, const QString& kind);
// Kinds "t" (trefoil) and "p" (pipe), any case: the circle around three
// touching cables, 2.1547 d; any other kind: d.
double GetCableBundleDiameter(int index, const QVariantList& designs, const QString& cableId, const QString& kind);

}  // namespace velcor::core
