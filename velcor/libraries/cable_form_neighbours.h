#pragma once
// What the cable design window needs of the program around it, declared here
// and wired once at start: the library tables and their locates, the logon,
// the change notices, the main window's message panel and the navigator's
// cable page. The windows that land later (the picture and its pointing,
// the layer editor, the custom constants, the default dimensions and the
// execution results) stand behind CableDesignCompanions. A service used before it is wired throws
// ServiceNotWired.

#include <QtCore/QString>

#include "velcor/core/wired_service.h"
#include "velcor/libraries/library_neighbours.h"

namespace platform::ui {
class Canvas;
}

namespace velcor::tables {
class TDBBaseTable;
class TDBBaseTableCables;
}  // namespace velcor::tables

namespace velcor::libraries {

class TCableForm;

// The cable kinds a list shows: all, or one kind image index.
enum CableViewKind : int { ViewAllKinds = 0, ViewThreeCoreKinds = 8, ViewSingleCoreKinds = 9, ViewPipeTypeKinds = 14 };

// The navigator's cable view, copied into the window when it opens.
struct NavigatorCableView {
  QString filterCondition;  // the stored xBase condition; empty without a filter
  int checkedView = ViewAllKinds;
  bool filterChecked = false;
  bool filterEnabled = false;
  bool taggedOnly = false;
  bool sortByTitle = false;
};

class CableFormNeighbours : public LibraryNeighbours {
 public:
  // The current engine's CABLES and STUDCAB objects.
  virtual tables::TDBBaseTableCables& CableLibrary() = 0;
  virtual tables::TDBBaseTableCables& StudyCables() = 0;
  // TVelcorForm.LocateCable: the library row of a padded id made current.
  virtual bool LocateCable(const QString& paddedId) = 0;
  virtual int CableKeyOrder() = 0;
  virtual int CableTitleOrder() = 0;
  // The navigator's cable page.
  virtual NavigatorCableView NavigatorView() = 0;
  virtual void NavigatorViewClick(int kind) = 0;
  virtual void RenameCableNode(const QString& cableId, const QString& text) = 0;
  // TVelcorForm.UnitPanelClick: switches, stores and refreshes the unit system.
  virtual void UnitPanelClick() = 0;
};

core::WiredService<CableFormNeighbours>& CableFormNeighboursService();
inline CableFormNeighbours& CableNeighbours() { return *CableFormNeighboursService(); }

class CableDesignCompanions {
 public:
  virtual ~CableDesignCompanions() = default;
  // TCustomForm.ResetAreaSelection.
  virtual void ResetAreaSelection() = 0;
  // The picture and legend of the window's painter in the picture area.
  virtual void PaintPicture(TCableForm& form, platform::ui::Canvas& canvas) = 0;
  // The layer editor beside the window on a layer key and dimension.
  virtual void OpenLayerEditor(TCableForm& form, const QString& layerKey, const QString& dimension) = 0;
  // The layer editor on a property of a layer (the extra-details legend).
  virtual void OpenLayerEditorOnProperty(TCableForm& form, const QString& layerKey, const QString& property) = 0;
  // The custom constants of the layer of a legend key (a custom material clicked).
  virtual void EditCustomConstants(TCableForm& form, const QString& layerKey) = 0;
  // A page of the custom constants dialog on the painter's record, focused
  // on a field: 1 skin and proximity, 2 dielectric, 3 armour permeability,
  // 4 overall diameter.
  virtual void EditCustomPage(TCableForm& form, int page, const QString& focusField) = 0;
  // TMaterialForm.FillConstructionList(0) on the painter: true when the
  // current construction is locked for the type.
  virtual bool IsConstructionLocked(TCableForm& form) = 0;
  virtual bool IsInsulationLocked(TCableForm& form, int insulationType) = 0;
  // The voltage and conductor area dialogs of the picture.
  virtual void EditVoltage(TCableForm& form) = 0;
  virtual void EditConductorArea(TCableForm& form) = 0;
};

core::WiredService<CableDesignCompanions>& CableDesignCompanionsService();

}  // namespace velcor::libraries
