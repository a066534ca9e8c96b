#pragma once
// The program with every service wired: what main runs, and what a test runs in
// its own process to drive the windows as a user would.

#include <functional>

namespace velcor {

struct WiredProgramHooks {
  // Called once from the message loop, after start-up has created every window.
  std::function<void()> Started;
};

// Start-up, the message loop and shutdown inside an existing application object;
// returns the program's exit status.
int RunWiredProgram(const WiredProgramHooks& hooks = {});

}  // namespace velcor
