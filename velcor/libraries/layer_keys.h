#pragma once
// The layer keys by which the cable painter, the cable design window and the
// layer dialogs name the layers of a cable, and the layer position (0..11)
// the custom constants are kept by.

#include <QtCore/QString>

namespace velcor::libraries {

// The position of a layer key; 0 for a key that names no layer. It is the
// layer's own position whatever the order its kind of cable lists layers in,
// so that the custom constants of a key are always that layer's.
int LayerPositionOfKey(const QString& key);

}  // namespace velcor::libraries
