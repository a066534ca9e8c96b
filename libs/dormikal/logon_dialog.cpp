#include "libs/dormikal/logon_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace dormikal {
namespace {

LogonDialogRunner& InstalledRunner() {
  static LogonDialogRunner runner;
  return runner;
}

}  // namespace

LogonDialogRunner InstallLogonDialog(LogonDialogRunner runner) {
  return std::exchange(InstalledRunner(), std::move(runner));
}

bool RunLogonDialog(LogonSession& session) {
  if (!InstalledRunner()) {
    std::fputs("libdormikal: no logon dialog is installed\n", stderr);
    std::abort();
  }
  return InstalledRunner()(session);
}

}  // namespace dormikal
