#include "libs/dormikal/library_state.h"

namespace dormikal {

LibraryState& Library() {
  // Never destroyed: held files end with the process, and a destructor at exit
  // could run after the process's held-file table is gone.
  static LibraryState* state = new LibraryState;
  return *state;
}

}  // namespace dormikal
