#pragma once
// The colour table of layer fills and result labels: indexes 1 to 17.

#include <QColor>

namespace velcor::drawing {

// False for an index outside 1 to 17.
bool ColourOfIndex(int index, QColor& colour);

}  // namespace velcor::drawing
