/*
 * Closes narrow gaps between backfills and their neighbours in two passes. The first compares
 * ordered pairs and moves the facing edge of the second rectangle onto the first one's coordinate,
 * recording that text per direction. The second pulls the remaining nearby edges of all entries
 * onto the recorded coordinates. Entries change during the first pass, so later pairs see earlier
 * results and the order of the list matters.
 */
#include "velcor/execution/backfill_edge_alignment.h"

#include <QtCore/QStringList>
#include <cmath>

namespace velcor::execution {

namespace {

struct Rectangle {
  double left, right, top, bottom;
};

Rectangle ValuesOf(const BackfillEntry& e) {
  return {e.left.toDouble(), e.right.toDouble(), e.top.toDouble(), e.bottom.toDouble()};
}

// b's span [b0, b1] overlaps a's span [a0, a1].
bool Overlaps(double a0, double a1, double b0, double b1) {
  return (b0 >= a0 && b0 < a1) || (b1 > a0 && b1 < a1) || (b0 < a0 && b1 > a1);
}

// The snapped coordinates of one direction, and whether a change may stay.
bool KeepChange(QStringList& snapped, const QString& to, const QString& replaced) {
  if (snapped.contains(to)) return true;
  // An edge that already lies on a snapped coordinate is not moved to a new one, since other edges
  // may have been aligned to it.
  if (snapped.contains(replaced)) return false;
  snapped.append(to);
  return true;
}

// Edges near a snapped coordinate take it; the first edge of the pair wins.
void SnapToCoordinates(QList<BackfillEntry>& entries, const QStringList& snapped, QString BackfillEntry::*first,
                       QString BackfillEntry::*second) {
  for (const QString& s : snapped) {
    const double value = s.toDouble();
    for (BackfillEntry& e : entries) {
      const double a = (e.*first).toDouble();
      const double b = (e.*second).toDouble();
      if (std::abs(a - value) <= kEdgeAlignmentTolerance && a != value)
        e.*first = s;
      else if (std::abs(b - value) <= kEdgeAlignmentTolerance && b != value)
        e.*second = s;
    }
  }
}

}  // namespace

void AlignBackfillEdges(QList<BackfillEntry>& entries) {
  QStringList horizontal, vertical;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const BackfillEntry a = entries.at(i);
    const Rectangle av = ValuesOf(a);
    for (qsizetype j = 0; j < entries.size(); ++j) {
      if (j == i || !(a.backfill || entries.at(j).backfill)) continue;
      const BackfillEntry b = entries.at(j);
      const Rectangle bv = ValuesOf(b);
      // One change: b as read for this pair with one coordinate taken from a.
      auto change = [&](QString BackfillEntry::*edge, const QString& to, QStringList& snapped) {
        const BackfillEntry before = entries.at(j);
        BackfillEntry changed = b;
        changed.*edge = to;
        entries[j] = changed;
        if (!KeepChange(snapped, to, b.*edge)) entries[j] = before;
      };
      const bool vertically = Overlaps(av.top, av.bottom, bv.top, bv.bottom);
      const bool horizontally = Overlaps(av.left, av.right, bv.left, bv.right);
      // The comparison is strict, so edges that already meet are left alone; a gap of 0.02 is
      // closed, one of 0.03 stays. A gap in x rules out an overlap in x, so a pair gets at most
      // one change.
      if (bv.right < av.left && vertically && av.left - bv.right <= kEdgeAlignmentTolerance)
        change(&BackfillEntry::right, a.left, horizontal);
      else if (bv.left > av.right && vertically && bv.left - av.right <= kEdgeAlignmentTolerance)
        change(&BackfillEntry::left, a.right, horizontal);
      if (av.top > bv.bottom && horizontally && av.top - bv.bottom <= kEdgeAlignmentTolerance)
        change(&BackfillEntry::bottom, a.top, vertical);
      else if (bv.top > av.bottom && horizontally && bv.top - av.bottom <= kEdgeAlignmentTolerance)
        change(&BackfillEntry::top, a.bottom, vertical);
    }
  }
  // Runs after all pairs, so that a third rectangle that shared an edge's old coordinate follows
  // it to the new one.
  SnapToCoordinates(entries, horizontal, &BackfillEntry::left, &BackfillEntry::right);
  SnapToCoordinates(entries, vertical, &BackfillEntry::top, &BackfillEntry::bottom);
}

}  // namespace velcor::execution
