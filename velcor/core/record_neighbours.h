#pragma once
// What the cable and duct-bank record routines need of their neighbours:
// the main window's record locates, the application data object's switch
// for deleted records and its cable library, and the logged-on user. The
// program wires its owners at start (RunVelcor); a record routine used
// before that throws ServiceNotWired.

#include <QtCore/QString>

#include "velcor/core/wired_service.h"

namespace velcor::tables {
class TDBBaseTableCables;
}

namespace velcor::core {

class RecordNeighbours {
 public:
  virtual ~RecordNeighbours() = default;
  // TVelcorForm.LocateCable / LocateDuctbank: make the library row of a
  // padded id current.
  virtual bool LocateCable(const QString& paddedId) = 0;
  virtual bool LocateDuctbank(const QString& paddedId) = 0;
  // TVelcorData.SetHideDeleted over every xBase table.
  virtual void SetHideDeleted(bool hide) = 0;
  // The current engine's cable library object; nullptr when it has none.
  virtual velcor::tables::TDBBaseTableCables* CableLibrary() = 0;
  // GetCurrentUserId and IsSharedDatabaseMode of the logon.
  virtual QString CurrentUserId() = 0;
  virtual bool SharedDatabaseMode() = 0;
};

WiredService<RecordNeighbours>& RecordNeighboursService();

}  // namespace velcor::core
