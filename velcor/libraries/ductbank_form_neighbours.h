#pragma once
// What the duct-bank library windows need of the program around them
// beside what every library window needs, declared here and wired once at
// start: the duct-bank library and its locates, and the main window's hint
// display, unit switch and the area the designer and the design window
// share. A service used before it is wired throws ServiceNotWired.

#include <QtCore/QRect>
#include <QtCore/QString>

#include "velcor/core/wired_service.h"
#include "velcor/libraries/library_neighbours.h"

namespace velcor::tables {
class TDBBaseTableDuctbank;
}

namespace velcor::libraries {

class DuctbankFormNeighbours : public LibraryNeighbours {
 public:
  // The current engine's DUCTLIB object.
  virtual tables::TDBBaseTableDuctbank& DuctbankLibrary() = 0;
  // TVelcorForm.LocateDuctbank (id padded to 10) and LocateDuctbankByTitle
  // (name padded to 20): the row made current.
  virtual bool LocateDuctbank(const QString& paddedId) = 0;
  virtual bool LocateDuctbankByTitle(const QString& paddedName) = 0;
  virtual int DuctbankTitleOrder() = 0;
  virtual void EnableHintDisplay() = 0;
  // TVelcorForm.UnitPanelClick.
  virtual void UnitPanelClick() = 0;
  // The main window's usable client area on the screen: from the top of its
  // reference panel down to its bottom panel, its full client width.
  virtual QRect DesignArea() = 0;
};

core::WiredService<DuctbankFormNeighbours>& DuctbankFormNeighboursService();
inline DuctbankFormNeighbours& DuctbankNeighbours() { return *DuctbankFormNeighboursService(); }

}  // namespace velcor::libraries
