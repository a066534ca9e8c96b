#include "libs/vessomir/contig_set.h"

namespace vessomir {

template class ContigSet<void*>;
template class ContigSet<WindowHandle>;

}  // namespace vessomir
