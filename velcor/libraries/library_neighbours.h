#pragma once
// What every library window needs of the program around it: the logon and
// its rights, the change notices and table reopening, the switch for rows
// marked deleted, and the main window's message panel and hint display.
// Each window's own neighbours add its tables and commands.

#include <QtCore/QString>

namespace velcor::tables {
class TDBBaseTable;
}

namespace velcor::libraries {

class LibraryNeighbours {
 public:
  virtual ~LibraryNeighbours() = default;
  virtual bool SharedDatabaseMode() = 0;
  virtual bool IsUserLoggedOn() = 0;
  virtual QString CurrentUserId() = 0;
  // -1 when the name is not in the rights (or nobody is logged on), 0 view, 1 write.
  virtual int AccessRightOfDatabase(const QString& databaseName) = 0;
  virtual bool CheckTableChangedByOthers(tables::TDBBaseTable& table, bool refresh) = 0;
  virtual void OpenDatabases() = 0;
  virtual void SetHideDeleted(bool hide) = 0;
  virtual void ClearMessagePanel() = 0;
  virtual void ShowInMessagePanel(const QString& text) = 0;
  // TVelcorForm.DisableHintDisplay.
  virtual void DisableHintDisplay() = 0;
};

}  // namespace velcor::libraries
