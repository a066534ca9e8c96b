/*
 * Steps back half the size from the centre, Y growing downward: centre 10 and width 4 give XLeft
 * 8.
 */
#include "velcor/execution/layer_box.h"

#include "velcor/core/record_layout.h"

namespace velcor::execution {

void SetLayerCornerFromCentre(QVariantList& layerEntry) {
  Write(layerEntry, layer::XLeft, Read(layerEntry, layer::XCentre) - Read(layerEntry, layer::Width) / 2);
  Write(layerEntry, layer::YTop, Read(layerEntry, layer::YCentre) - Read(layerEntry, layer::Height) / 2);
}

}  // namespace velcor::execution
