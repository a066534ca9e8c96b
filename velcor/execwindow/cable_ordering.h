#pragma once
// The orders of the cable table (GeneralData item 89): by circuit with the
// phases dealt A, B, C in turn, circuits renumbered 1, 2, 3 ..., and the
// drawing order by depth then x. The steady-state results (field 16) belong
// to a row position, not to a cable, so they never move with a sort.

#include <QtCore/QVariantList>

namespace velcor::execwindow {

// Sorts the first `count` cables by circuit, then deals the phases of each
// circuit A, B, C, A, ... where the circuit has the phase to give.
void SortCableTableByCircuit(QVariantList& cables, int count);
// Renumbers the circuits of a table sorted by circuit 1, 2, 3 ...
void RenumberCableCircuits(QVariantList& cables, int count);

// The record offsets of the cables by increasing depth, then x (compared in
// single precision), and the number of distinct depths.
struct CablePositionOrder {
  QVariantList Offsets;
  int DepthCount = 0;
};
CablePositionOrder CablePositionOrderOf(const QVariantList& cables, int count);

}  // namespace velcor::execwindow
