#pragma once
// What the cable and duct-bank record routines need of their neighbours:
// the main window's record locates, the application data object's switch
// for deleted records and current engine, and the logged-on user. Their
// owners install these at start; until then a locate finds nothing, there
// is no cable library and the user is nobody, in an unshared data folder.

#include <QtCore/QString>
#include <functional>

namespace velcor::tables {
class TDBBaseTableCables;
}

namespace velcor::core {

struct RecordNeighbours {
  // TVelcorForm.LocateCable / LocateDuctbank: make the library row of a
  // padded id current.
  std::function<bool(const QString& paddedId)> LocateCable;
  std::function<bool(const QString& paddedId)> LocateDuctbank;
  // TVelcorData.SetHideDeleted over every xBase table.
  std::function<void(bool hide)> SetHideDeleted;
  // The current engine's cable library object.
  std::function<velcor::tables::TDBBaseTableCables*()> CableLibrary;
  // GetCurrentUserId and IsSharedDatabaseMode of the logon.
  std::function<QString()> CurrentUserId;
  std::function<bool()> SharedDatabaseMode;
};

const RecordNeighbours& GetRecordNeighbours();
void SetRecordNeighbours(RecordNeighbours neighbours);

}  // namespace velcor::core
