#pragma once
// The seam between the entry points and the logon window: the window runs
// modally over a session and answers whether it closed with Ok.

#include <functional>

namespace dormikal {

class LogonSession;

using LogonDialogRunner = std::function<bool(LogonSession& session)>;

// Makes `runner` the logon dialog and returns the one it replaces.
LogonDialogRunner InstallLogonDialog(LogonDialogRunner runner);
// Runs the installed dialog; ends the program with a message when none is installed.
bool RunLogonDialog(LogonSession& session);

}  // namespace dormikal
