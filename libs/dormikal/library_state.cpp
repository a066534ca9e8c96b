#include "libs/dormikal/library_state.h"

namespace dormikal {

LibraryState& Library() {
  static LibraryState state;
  return state;
}

}  // namespace dormikal
