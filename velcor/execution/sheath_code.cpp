/*
 * Derives one sheath code from three items of the design record, with material as the starting
 * value.
 */
#include "velcor/execution/sheath_code.h"

#include "velcor/execution/deck_values.h"

namespace velcor::execution {

int SheathCode(const QVariantList& design) {
  const int material = deck::Integer(deck::Item(design, design::SheaMat));
  const int corrugation = deck::Integer(deck::Item(design, design::Corrug));
  const int shapedSheath = deck::Integer(deck::Item(design, design::SlcShTh));
  int code = material;
  if (corrugation == 2 && shapedSheath == 2) {
    if (material == 1) code = 4;
    if (material == 4) code = 6;
  } else if (material == 4) {
    // Material 4 ends as 5 here; with shaped item 1 the return gives 55.
    code = 5;
  }
  return shapedSheath == 1 && material != 0 ? 11 * code : code;
}

}  // namespace velcor::execution
