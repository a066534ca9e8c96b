#pragma once
// What the cable library placement dialog asks of windows and services that
// live elsewhere: the cable library, the duct fill, the main window, and the
// installation drawing's placement record.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {
class TExecutionForm;
}
namespace velcor::drawing {
class CableDetailSource;
}

namespace velcor::dialogs {

class CableLibraryNeighbours {
 public:
  virtual ~CableLibraryNeighbours() = default;
  // Every library cable as a 128-item record, in id order, after taking
  // other users' changes.
  virtual QList<QVariantList> LibraryCables() = 0;
  // The library cable `id` (padded to 10 characters) as a record; false when there is none.
  virtual bool LocateLibraryCable(const QString& id, QVariantList& record) = 0;
  // Another user changed the library since it was read.
  virtual bool LibraryChangedByOthers() = 0;
  virtual bool IsSharedDatabaseMode() = 0;
  virtual double DuctFillFraction() = 0;
  // The duct fill dialog; true when the percentage changed.
  virtual bool ChangeDuctFillPercentage(execwindow::TExecutionForm& window) = 0;
  virtual int MainClientWidth() = 0;
  // The execution window's "Installation data on &Left" mark.
  virtual bool IsInstallationDataOnLeft(execwindow::TExecutionForm& window) = 0;
  virtual void ShowPanelMessage(const QString& text) = 0;
  // The installation drawing: every placed cable lies inside its duct bank or backfill.
  virtual bool AreAllCablesInside(execwindow::TExecutionForm& window) = 0;
  // The depth (m) at which the cable of row `row` of `table` (the placement's
  // working copy of the cable table) rests in its duct.
  virtual double CableDepthInDuct(execwindow::TExecutionForm& window, const QVariantList& table, int row) = 0;
  // The table row of the beacon cable, -1 when none.
  virtual int FindBeaconCable(execwindow::TExecutionForm& window) = 0;
  // Selects the three rows of the ducts-in-trefoil group of row `row`.
  virtual void SelectTrefoilDuctGroup(execwindow::TExecutionForm& window, int row) = 0;
  // The wording of the cable picture's legend; null while no DETAILS table is open.
  virtual const drawing::CableDetailSource* CableDetailTexts() = 0;
};

core::WiredService<CableLibraryNeighbours>& CableLibraryNeighboursService();

}  // namespace velcor::dialogs
