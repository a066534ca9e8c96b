#pragma once
// Where a reorganisation puts the cables of a standard duct bank: the
// ducts taken in row order (the first row the upper one, each row from
// its first column), as the execution window puts cables into free ducts.
// With the upper ducts reserved for low-voltage circuits, the secondary
// cables (1000 V or less) fill the ducts from the upper row on, and the
// primary cables fill them from the lowest row up, so that no primary
// cable takes an upper duct a secondary one could use.

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace netsolver {

// `secondary` holds one flag per cable, in the window's cable order; the
// result one duct key ("row,column") per cable in that order, or empty
// when the bank has fewer ducts than cables.
QStringList PlaceCablesInDucts(int rows, int columns, const QList<bool>& secondary, bool upperDuctsForSecondary);

}  // namespace netsolver
