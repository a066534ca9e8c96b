#pragma once
// What the main window needs of the modules around it that are built
// elsewhere, one interface per neighbour: the server session, the one-time
// maintenance of older databases, the navigator and the execution windows.
// Start-up wires each into TVelcorFormServices (RunVelcor); a service used
// before it is wired throws ServiceNotWired naming it. The stand-ins below
// serve where the owning module is not built yet; start-up wires them by name.

#include <QtCore/QString>

#include "velcor/core/data/oracle_logon_settings.h"
#include "velcor/core/ui/execution_window_commands.h"
#include "velcor/core/wired_service.h"

namespace velcor::core {

struct SqlCondition;

class ServerSessionService {
 public:
  virtual ~ServerSessionService() = default;
  // The main session's logon dialog: offers the logon, retries, connects;
  // answers whether the session is connected. Fills in what the user typed.
  virtual bool OracleLogOn(TOracleLogonSettings& logon) = 0;
  // The server settings' unit system ("M" metric; empty when unknown).
  virtual QString ServerSettingsUnits() = 0;
  // The tables only the server has, opened and closed with the others.
  virtual void OpenServerOnlyTables() = 0;
  virtual void CloseServerOnlyTables() = 0;
  // After the server tables are open: the network lists and the user's mark.
  virtual void LoadNetworkLists() = 0;
  virtual void SetUserLoggedOn() = 0;
  virtual void SetCurrentUserId(const QString& userId) = 0;
  // Whether the session still answers; with `reconnect` it tries again.
  virtual bool CheckOracleConnection(bool reconnect) = 0;
  // The database is the master one; the user is an administrator.
  virtual bool IsMasterDatabase() = 0;
  virtual bool IsAdministrator() = 0;
};

// One-time maintenance of an older database.
class DatabaseMaintenance {
 public:
  virtual ~DatabaseMaintenance() = default;
  virtual void CleanStudyCables() = 0;
  virtual void LinkStudyDuctbanksToLibrary() = 0;
  virtual void CheckOversheathCables() = 0;
  // Offers the conversion of the xBase folder into the Access database;
  // false when the user declined it (and was told what that means).
  virtual bool OfferAccessConversion() = 0;
};

// The cable editor on the library's current row, shown modally with a title.
class CableEditorService {
 public:
  virtual ~CableEditorService() = default;
  virtual void EditLibraryCable(const QString& title) = 0;
};

class NavigatorService {
 public:
  virtual ~NavigatorService() = default;
  // Its working-folder label, its pages, showing it.
  virtual void SetNavigatorFolderLabel(const QString& text) = 0;
  virtual void ShowNavigatorPage(bool networkPage) = 0;
  virtual void ShowNavigator() = 0;
  virtual void StartHistoricalLoadLogon() = 0;
  virtual void ShowHistoricalLoadPages(bool pexalSystem) = 0;
  // The historical period chosen differs from the one last extracted.
  virtual bool HistoricalPeriodChanged() = 0;
  // Whether the cable or duct-bank editor is visible.
  virtual bool IsLibraryEditorVisible() = 0;
  // Multi-user state for the caption.
  virtual bool IsUserLoggedOn() = 0;
  // The main window's commands: the new-study command (true when a study was
  // created), hiding the navigator, its study buttons, the unit-dependent
  // labels and cable picture around a unit change, the cable filter (view
  // text, condition of the current engine, unit letter) and its removal, and
  // the last compare results.
  virtual bool NewStudy() = 0;
  virtual void HideNavigator() = 0;
  virtual void UpdateStudyButtons() = 0;
  virtual void RefreshDefaultUnitLabels() = 0;
  virtual void RedrawSelectedCable() = 0;
  virtual void ViewCableThroughFilter(const QString& view, const SqlCondition& condition, const QString& unit) = 0;
  virtual void ViewAllCables() = 0;
  virtual bool IsCableFilterInUse() = 0;
  virtual void ReleaseCompareResults() = 0;
};

class ExecutionWindowsService {
 public:
  virtual ~ExecutionWindowsService() = default;
  // Closes every execution window, asking to save modified ones; a window
  // that stays open keeps the program running.
  virtual void CloseAllExecutionWindows() = 0;
  // The historical-load tables, closed when that system was in use.
  virtual void CloseHistoricalLoadTables() = 0;
  // Every result of the historical-load system, after its inputs changed.
  virtual void DeleteHistoricalLoadResults() = 0;
};

// The frequency dialog: shown with the current frequency and conductor-
// resistance method; true on OK with the values chosen.
class FrequencyDialogService {
 public:
  virtual ~FrequencyDialogService() = default;
  virtual bool AskFrequency(int& frequency, int& resistanceMethod) = 0;
};

struct TVelcorFormServices {
  WiredService<ServerSessionService> ServerSession{"ServerSessionService"};
  WiredService<DatabaseMaintenance> Maintenance{"DatabaseMaintenance"};
  WiredService<NavigatorService> Navigator{"NavigatorService"};
  WiredService<ExecutionWindowsService> ExecutionWindows{"ExecutionWindowsService"};
  WiredService<ExecutionWindowCommands> WindowCommands{"ExecutionWindowCommands"};
  WiredService<FrequencyDialogService> FrequencyDialog{"FrequencyDialogService"};
  WiredService<CableEditorService> CableEditor{"CableEditorService"};
};

// Stand-ins for the modules not built yet.
// No server session: the logon is refused, nothing else happens. The program
// wires the real one (velcor/oracle/ui); tests of the main window alone keep this.
class NoServerSession : public ServerSessionService {
 public:
  bool OracleLogOn(TOracleLogonSettings&) override { return false; }
  QString ServerSettingsUnits() override { return {}; }
  void OpenServerOnlyTables() override {}
  void CloseServerOnlyTables() override {}
  void LoadNetworkLists() override {}
  void SetUserLoggedOn() override {}
  void SetCurrentUserId(const QString&) override {}
  bool CheckOracleConnection(bool) override { return false; }
  bool IsMasterDatabase() override { return false; }
  bool IsAdministrator() override { return false; }
};

class NoDatabaseMaintenance : public DatabaseMaintenance {
 public:
  void CleanStudyCables() override {}
  void LinkStudyDuctbanksToLibrary() override {}
  void CheckOversheathCables() override {}
  bool OfferAccessConversion() override { return true; }
};

// No navigator window: nothing to show, no editor, nobody logged on.
class NoNavigator : public NavigatorService {
 public:
  void SetNavigatorFolderLabel(const QString&) override {}
  void ShowNavigatorPage(bool) override {}
  void ShowNavigator() override {}
  void StartHistoricalLoadLogon() override {}
  void ShowHistoricalLoadPages(bool) override {}
  bool HistoricalPeriodChanged() override { return false; }
  bool IsLibraryEditorVisible() override { return false; }
  bool IsUserLoggedOn() override { return false; }
  bool NewStudy() override { return false; }
  void HideNavigator() override {}
  void UpdateStudyButtons() override {}
  void RefreshDefaultUnitLabels() override {}
  void RedrawSelectedCable() override {}
  void ViewCableThroughFilter(const QString&, const SqlCondition&, const QString&) override {}
  void ViewAllCables() override {}
  bool IsCableFilterInUse() override { return false; }
  void ReleaseCompareResults() override {}
};

// The execution windows are the main window's MDI children, closed as the
// main window's list closes them.
class MdiChildWindows : public ExecutionWindowsService {
 public:
  void CloseAllExecutionWindows() override;
  void CloseHistoricalLoadTables() override {}
  void DeleteHistoricalLoadResults() override {}
};

// No frequency dialog yet: the settings stay as they are.
class NoFrequencyDialog : public FrequencyDialogService {
 public:
  bool AskFrequency(int&, int&) override { return false; }
};

struct StandInFormServices {
  NoServerSession serverSession;
  NoDatabaseMaintenance maintenance;
  NoNavigator navigator;
  MdiChildWindows executionWindows;
  NoFrequencyDialog frequencyDialog;
  void WireInto(TVelcorFormServices& services);
};

}  // namespace velcor::core
