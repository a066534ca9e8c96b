#pragma once
// The fields of the duct-bank designer and of the two placement selectors
// that the execution window's own drawing reads and writes while one of them
// is visible (ExecutionWindowCompanions says which). Their owners wire them;
// a window asked for before that throws ServiceNotWired.

#include <QtCore/QString>

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

// Texts of a duct-bank window: centre and size in display units, edge
// distances, spacings and diameters in millimetres (inches in imperial
// mode), rows and columns the chosen items (empty when none is chosen).
enum class DuctbankField {
  XCentre,
  YCentre,
  WidthLabel,
  HeightLabel,
  WidthEdit,
  HeightEdit,
  LeftEdge,
  RightEdge,
  TopEdge,
  BottomEdge,
  HorDistance,
  VerDistance,
  Diameter,
  InnerDiameter,
  Rows,
  Columns,
};

class DuctbankPlacementWindow {
 public:
  virtual ~DuctbankPlacementWindow() = default;
  virtual QString FieldText(DuctbankField field) = 0;
  virtual void SetFieldText(DuctbankField field, const QString& text) = 0;
  // The width and height labels are shown (hidden for a duct bank of free size).
  virtual bool IsSizeShown() = 0;
  // The depth typed is to the top of the box, not to its centre.
  virtual bool IsDepthToTop() = 0;
  // 1 while a duct bank is being designed.
  virtual int Tag() = 0;
  virtual void DisableEditEvents() = 0;
  virtual void EnableEditEvents() = 0;
  virtual bool IsRescaleRequested() = 0;
  virtual void ClearRescaleRequest() = 0;
};

class BackfillSelectorWindow {
 public:
  virtual ~BackfillSelectorWindow() = default;
  // "Select a new backfill" and "Show graphically all backfills available".
  virtual bool IsNewBackfillChecked() = 0;
  virtual bool IsShowAllAreasChecked() = 0;
  // The fill chosen: a colour list index, or a texture number.
  virtual bool IsTextureFillChosen() = 0;
  virtual int ColourIndex() = 0;
  virtual int TextureIndex() = 0;
  virtual bool IsFreeAreaListEmpty() = 0;
  virtual void FillFreeAreaList() = 0;
  // The free-area list emptied after a unit switch; its selection (as
  // decimal text) is kept in the list's hint for the refill.
  virtual void ClearFreeAreaList() = 0;
  // The free area under the pointer (-1 none), for the click that follows.
  virtual void SetFreeAreaListTag(int tag) = 0;
  // The free area the pointer is over (the list's tag) made the list's
  // current item and clicked; false when the pointer is over none.
  virtual bool ChooseTaggedFreeArea() = 0;
  // The coordinates group and its left, top, right and bottom edits.
  virtual bool AreCoordinatesShown() = 0;
  virtual bool IsScreenCoordinates() = 0;
  virtual QString CoordinateText(int side) = 0;  // 0 left, 1 top, 2 right, 3 bottom
};

class PlacementWindows {
 public:
  virtual ~PlacementWindows() = default;
  virtual DuctbankPlacementWindow& DuctbankDesigner() = 0;
  virtual DuctbankPlacementWindow& DuctbankSelector() = 0;
  virtual BackfillSelectorWindow& BackfillSelector() = 0;
};

core::WiredService<PlacementWindows>& PlacementWindowsService();

// A field's text as a number (0 when empty).
double FieldValue(DuctbankPlacementWindow& window, DuctbankField field);
// A number as the windows show it: three decimals, no leading blanks.
QString FieldNumberText(double value);
// The factor from the millimetre (inch) edits to display units, and back.
double EditLengthToDisplay();
double DisplayLengthToEdit();

}  // namespace velcor::execwindow
