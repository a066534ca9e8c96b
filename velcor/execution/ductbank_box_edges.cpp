/*
 * Computes the box around a duct grid as half the grid's span plus an offset on each side of the
 * bank's centre. The list overload only reads the inputs and calls the numeric one, so both share
 * the arithmetic.
 */
#include "velcor/execution/ductbank_box_edges.h"

#include "velcor/execution/deck_values.h"
#include "velcor/core/record_layout.h"

namespace velcor::execution {

BoxEdges DuctbankBoxEdges(double axb, double alb, double offsetX, double offsetX2, double offsetY, double offsetY2,
                          double distX, double distY, int totRow, int totCol) {
  // Columns have one gap fewer than their number: 4 columns 0.5 apart give 0.75, a single column
  // 0.
  const double halfWidth = distX * (totCol - 1) / 2;
  const double halfHeight = distY * (totRow - 1) / 2;
  BoxEdges edges;
  edges.left = axb - offsetX - halfWidth;
  // A second offset of 0 means "same as the first", so a true zero offset on this side alone
  // cannot be expressed.
  edges.right = axb + (offsetX2 != 0.0 ? offsetX2 : offsetX) + halfWidth;
  edges.top = alb - offsetY - halfHeight;
  edges.bottom = alb + (offsetY2 != 0.0 ? offsetY2 : offsetY) + halfHeight;
  return edges;
}

BoxEdges DuctbankBoxEdges(const QVariantList& g) {
  using namespace general;
  return DuctbankBoxEdges(deck::Number(deck::Item(g, BankX)), deck::Number(deck::Item(g, BankDepth)),
                          deck::Number(deck::Item(g, OffsetX)), deck::Number(deck::Item(g, OffsetX2)),
                          deck::Number(deck::Item(g, OffsetY)), deck::Number(deck::Item(g, OffsetY2)),
                          deck::Number(deck::Item(g, DistX)), deck::Number(deck::Item(g, DistY)),
                          deck::Integer(deck::Item(g, TotRow)), deck::Integer(deck::Item(g, TotCol)));
}

}  // namespace velcor::execution
