#pragma once
// The duct-bank design window in the running program: the one window
// created with the main window, its neighbours answered by the application
// data object and the main window, and the two ways the navigator opens it
// (a library duct bank to edit, a new one after the new duct-bank dialog).

#include <QtCore/QString>
#include <QPointer>
#include <memory>

#include "velcor/libraries/ductbank_form_neighbours.h"
#include "velcor/libraries/program_library_neighbours.h"

namespace velcor::libraries {

class TDuctbankForm;

class ProgramDuctbankFormNeighbours : public ProgramLibraryNeighbours<DuctbankFormNeighbours> {
 public:
  using ProgramLibraryNeighbours::ProgramLibraryNeighbours;
  tables::TDBBaseTableDuctbank& DuctbankLibrary() override;
  bool LocateDuctbank(const QString& paddedId) override;
  bool LocateDuctbankByTitle(const QString& paddedName) override;
  int DuctbankTitleOrder() override;
  void EnableHintDisplay() override;
  void UnitPanelClick() override;
  QRect DesignArea() override;
};

// Shows the window modally to edit the library from the entry "(id) name"
// (the first entry when the text is empty or unknown).
void EditLibraryDuctbank(TDuctbankForm& window, const QString& startEntry);
// Asks the new duct-bank dialog for a name and, on OK, shows the window with
// a new duct bank of that name; false when the dialog was cancelled.
bool CreateLibraryDuctbank(TDuctbankForm& window);

// Creates the window and wires its services for the life of the object.
class WiredDuctbankForm {
 public:
  WiredDuctbankForm(core::TVelcorData& data, core::TVelcorForm& mainWindow);
  ~WiredDuctbankForm();
  WiredDuctbankForm(const WiredDuctbankForm&) = delete;
  WiredDuctbankForm& operator=(const WiredDuctbankForm&) = delete;

 private:
  ProgramDuctbankFormNeighbours neighbours_;
  // The main window owns the window and may free it first, at the program's end.
  QPointer<TDuctbankForm> form_;
};

}  // namespace velcor::libraries
