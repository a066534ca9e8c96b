/*
 * Notices an unwritable figure by comparing the running count at construction with the present
 * one, so watches can overlap without a reset.
 */
#include "engines/common/unwritable_figures.h"

#include "engines/common/record_format.h"

namespace engines::common {

UnwritableFigureWatch::UnwritableFigureWatch() : before_(UnwritableNumberCount()) {}

bool UnwritableFigureWatch::Seen() const { return UnwritableNumberCount() != before_; }

}  // namespace engines::common
