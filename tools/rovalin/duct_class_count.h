#pragma once
// The placements counted duct class by duct class: a count whose work grows
// with what the token sets take, not with the bank, so that restricted banks
// of many circuits are counted at once instead of walked until the bound.

namespace rovalin {

class CPlacedTokens;

// The placements whose tokens can all be matched to their ducts; negative
// when the count would take too long (then other means decide).
double CountPlacementsByDuctClasses(const CPlacedTokens& placed);

}  // namespace rovalin
