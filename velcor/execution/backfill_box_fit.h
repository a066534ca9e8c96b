#pragma once
// The backfill box of a buried-ducts installation, fitted around the cable
// positions of the cable table before the deck gives it to the engine.

#include <QtCore/QVariantList>

namespace velcor::execution {

// The smallest box height the fit leaves: a box that would need less to keep
// its top deeper than 0.2 stays at this height.
inline constexpr double kSmallestFittedBoxHeight = 0.1;

// Sets GeneralData items 25 to 28 (height, width, centre x and depth) from
// the cables' positions; the change stays in the record. The height is then
// lowered by 0.1 while the box's top lies at most 0.2 deep, but never below
// kSmallestFittedBoxHeight; false when the top still lies at most 0.2 deep
// (the user is told then).
bool FitBoxAroundCables(QVariantList& generalData);

}  // namespace velcor::execution
