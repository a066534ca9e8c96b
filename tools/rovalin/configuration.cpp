/*
 * Fills the flat configuration lists and marks which ducts of a bank can be taken.
 */
#include "tools/rovalin/configuration.h"

#include "tools/rovalin/optimizer_model.h"

namespace rovalin {

void CConfigurationList::Reset(int cableCount, int typeCount) {
  cables_ = cableCount;
  types_ = typeCount;
  ducts_.clear();
  values_.clear();
  ampacities_.clear();
  outcomes_.clear();
}

// Appends in strides: with 3 cables, configuration 2 has entries 6 to 8 of ducts_. Both arguments
// need at least the counts given to Reset.
void CConfigurationList::Add(const CIntVector& cableDucts, const CIntVector& typeValues) {
  for (int c = 0; c < cables_; ++c) ducts_.push_back(cableDucts[c]);
  for (int t = 0; t < types_; ++t) values_.push_back(typeValues[t]);
  ampacities_.push_back(0.0);
  outcomes_.push_back(static_cast<unsigned char>(ConfigurationOutcome::kRated));
}

void CDuctOccupancy::Init(const CDuctbank& ductbank) {
  owner.clear();
  for (const CPoint& centre : ductbank.centres) owner.push_back(CDuctbank::IsUsable(centre) ? kFree : kNeverUsable);
}

}  // namespace rovalin
