#pragma once
// The layer rectangles of a finite-element installation: facing edges of a
// backfill and a neighbour that lie within a few centimetres are snapped to
// one coordinate text, so the mesh sees one shared edge and no sliver of
// soil between them.

#include <QtCore/QList>
#include <QtCore/QString>

namespace velcor::execution {

// One rectangle as written: coordinates as texts (depth grows downwards, so
// top is below bottom in value), and its thermal resistivity.
struct BackfillEntry {
  QString left, right, top, bottom;
  QString resistivity;
  bool backfill = false;  // a backfill layer (only pairs with one are aligned)

  bool operator==(const BackfillEntry&) const = default;
};

// Edges closer than this are aligned.
inline constexpr double kEdgeAlignmentTolerance = 0.021;

// Aligns the entries in place.
void AlignBackfillEdges(QList<BackfillEntry>& entries);

}  // namespace velcor::execution
