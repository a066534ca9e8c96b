#pragma once
// The edges of the execution's duct bank from its centre, offsets and duct
// grid (GeneralData items 27, 28 and 33 to 40): the offsets may differ on the
// two sides, so the centre of the box is not always the grid's centre.

#include <QtCore/QVariantList>

namespace velcor::execution {

struct BoxEdges {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

BoxEdges DuctbankBoxEdges(double axb, double alb, double offsetX, double offsetX2, double offsetY, double offsetY2,
                          double distX, double distY, int totRow, int totCol);
BoxEdges DuctbankBoxEdges(const QVariantList& generalData);

}  // namespace velcor::execution
