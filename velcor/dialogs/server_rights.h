#pragma once
// Who may change the settings of the whole data folder: on the server
// backend only its administrators.

namespace velcor::dialogs {

// True when the current database is the server backend.
bool IsServerBackend();
// True when the user logged on to the server is an administrator.
bool IsLoggedOnAdministrator();

}  // namespace velcor::dialogs
