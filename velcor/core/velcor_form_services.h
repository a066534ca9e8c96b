#pragma once
// What the main window needs of the modules around it that are built
// elsewhere: the server session's logon and lists, the one-time maintenance
// of older databases, the navigator, the execution windows and the
// historical-load tables. Start-up wires in the real modules; until a module
// exists its hook stays empty and the window does without it.

#include <QtCore/QString>
#include <functional>

#include "velcor/core/oracle_logon_settings.h"

namespace velcor::core {

struct TVelcorFormServices {
  // The main session's logon dialog: offers the logon, retries, connects;
  // answers whether the session is connected. Fills in what the user typed.
  std::function<bool(TOracleLogonSettings& logon)> OracleLogOn;
  // The server settings' unit system ("M" metric), and the tables only the
  // server has, opened and closed with the others.
  std::function<QString()> ServerSettingsUnits;
  std::function<void()> OpenServerOnlyTables;
  std::function<void()> CloseServerOnlyTables;
  // After the server tables are open: the network lists and the user's mark.
  std::function<void()> LoadNetworkLists;
  std::function<void()> SetUserLoggedOn;
  std::function<void(const QString& userId)> SetCurrentUserId;
  // Whether the session still answers; with `reconnect` it tries again.
  std::function<bool(bool reconnect)> CheckOracleConnection;

  // One-time maintenance of an older database.
  std::function<void()> CleanStudyCables;
  std::function<void()> LinkStudyDuctbanksToLibrary;
  std::function<void()> CheckOversheathCables;
  std::function<void()> OfferAccessConversion;

  // Multi-user state for the caption.
  std::function<bool()> IsUserLoggedOn;
  // With the server engine: the database is the master one; the user is an administrator.
  std::function<bool()> IsMasterDatabase;
  std::function<bool()> IsAdministrator;

  // The navigator: its working-folder label, its pages, showing it.
  std::function<void(const QString& text)> SetNavigatorFolderLabel;
  std::function<void(bool networkPage)> ShowNavigatorPage;
  std::function<void()> ShowNavigator;
  std::function<void()> StartHistoricalLoadLogon;
  std::function<void(bool pexalSystem)> ShowHistoricalLoadPages;
  // Whether the cable or duct-bank editor is visible.
  std::function<bool()> IsLibraryEditorVisible;

  // Closes every execution window, asking to save modified ones; a window
  // that stays open keeps the program running.
  std::function<void()> CloseAllExecutionWindows;
  // The historical-load tables, closed when that system was in use.
  std::function<void()> CloseHistoricalLoadTables;
};

}  // namespace velcor::core
