#pragma once
// Memory for the first slots of the run state's fixed tables. A run of a few
// cables reaches only those slots, so packing them side by side keeps such a
// run on a few pages, where a block per table would fault a page for each of
// the hundred tables. Blocks that come back are kept for the next table of
// their size (a later run state, a copy of the run).

#include <cstddef>

namespace engines::kestw {

// Uninitialised memory of bytes, aligned as max_align_t; bad_alloc when none is left.
void* TakeTableFront(std::size_t bytes);
// Returns a block taken with the same size.
void GiveBackTableFront(void* block, std::size_t bytes) noexcept;

}  // namespace engines::kestw
