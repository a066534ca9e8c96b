#pragma once
// Starting a program that is found on its path, under the "programs" section
// of "win.ini", or by asking the user; and the top-level windows of this
// program by title.

#include <cstdint>

#include "libs/vessomir/window_handle.h"

namespace vessomir {

struct StartRecord {
  std::uint32_t processId;  // out
  std::uint32_t threadId;   // out: the process id, as a started program has one thread here
  std::uint32_t showCommand;  // in: low 16 bits, 0 (hidden) starts it without a console
};

struct WindowRecord {
  WindowHandle window;
  std::uint32_t threadId;
};

enum ExecResult { kExecStarted = 1, kExecNotStarted = 2, kExecNotAProgram = 3 };

// `commandLine` starts with the program's own name, as a C program's argv
// does; the rest are its arguments. Never run through a shell.
int ExecApp(WindowHandle owner, const char* program, const char* commandLine, StartRecord* record);

// The thread id of this program's windows: its process id.
std::uint32_t WindowThreadId();
// 1 when the window still exists and belongs to the record's thread.
int IsAppRunning(const WindowRecord* record);
// The first top-level window of this program whose title (its first 79
// bytes) contains `text`; null when none.
WindowHandle FindWin(void* ignored, const char* text);

}  // namespace vessomir
