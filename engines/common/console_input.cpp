/*
 * Flushes standard output first, so pending text shows, then reads one byte straight from the
 * terminal.
 */
#include "engines/common/console_input.h"

#include <unistd.h>

#include <cstdio>

namespace engines::common {

int ReadConsoleCharacter() {
  std::fflush(stdout);
  if (!::isatty(STDIN_FILENO)) return -1;
  unsigned char c = 0;
  return ::read(STDIN_FILENO, &c, 1) == 1 ? c : -1;
}

}  // namespace engines::common
