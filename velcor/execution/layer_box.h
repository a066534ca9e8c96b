#pragma once
// The top-left corner of a layer's box (items XLeft and YTop), derived from
// its centre and size: the finite-element file and the stored layer rows take
// the box from the corner, so it must follow every change of centre or size.

#include <QtCore/QVariantList>

namespace velcor::execution {

// Sets the entry's XLeft and YTop from its XCentre, YCentre, Width and Height.
void SetLayerCornerFromCentre(QVariantList& layerEntry);

}  // namespace velcor::execution
