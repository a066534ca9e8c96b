#pragma once
// A one-character read from the console, for the engines' interactive pauses.

namespace engines::common {

// Waits for one character typed at the terminal (a line in canonical mode) and
// returns it, or -1 at the end of input. When standard input is not a
// terminal (a batch run, a test) it returns -1 at once: nobody is there to answer.
int ReadConsoleCharacter();

}  // namespace engines::common
