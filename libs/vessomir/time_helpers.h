#pragma once
// Splitting seconds into hours, minutes and seconds, and a sleep that keeps
// the program's windows alive.

namespace vessomir {

// C division toward zero: -61 gives 0, -1, -1.
void Secs2HMS(long seconds, int* h, int* m, int* s);

// Waits 1 to 65 seconds while handling the program's events; any other
// value, or no application object, returns at once.
void Sleep(int seconds);

}  // namespace vessomir
