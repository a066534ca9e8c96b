/*
 * Opens the single duct-bank window on a library entry or on a new record, and answers its
 * requests from the current engine and the main window. The window is reused, so both ways of
 * opening it set access mode, template name and start entry before the modal run.
 */
#include "velcor/libraries/program_ductbank_form.h"

#include <stdexcept>

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/libraries/ductbank_form.h"
#include "velcor/libraries/new_ductbank_form.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::libraries {

tables::TDBBaseTableDuctbank& ProgramDuctbankFormNeighbours::DuctbankLibrary() {
  if (!data_.CurrentEngine || !data_.CurrentEngine->Ductbank)
    throw std::logic_error("No duct-bank library is open");
  return *data_.CurrentEngine->Ductbank;
}

bool ProgramDuctbankFormNeighbours::LocateDuctbank(const QString& paddedId) {
  return mainWindow_.LocateDuctbank(paddedId);
}
bool ProgramDuctbankFormNeighbours::LocateDuctbankByTitle(const QString& paddedName) {
  return mainWindow_.LocateDuctbankByTitle(paddedName);
}
int ProgramDuctbankFormNeighbours::DuctbankTitleOrder() { return mainWindow_.GetDuctbankTitleOrder(); }
void ProgramDuctbankFormNeighbours::EnableHintDisplay() { mainWindow_.EnableHintDisplay(); }
void ProgramDuctbankFormNeighbours::UnitPanelClick() { mainWindow_.UnitPanelClick(); }

QRect ProgramDuctbankFormNeighbours::DesignArea() {
  const QRect area = mainWindow_.WorkAreaOnScreen();
  return QRect(0, area.top(), mainWindow_.width(), area.height());
}

void EditLibraryDuctbank(TDuctbankForm& window, const QString& startEntry) {
  // Access mode and template name are set afresh because values from an earlier opening would
  // otherwise carry over.
  window.SetAccessMode(false, QString());
  window.SetEditDuctbankMode();
  window.SetTemplateName(QString());
  window.SetStartDuctbank(startEntry);
  window.exec();
}

bool CreateLibraryDuctbank(TDuctbankForm& window) {
  TNewDuctbankForm dialog(&window);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The dialog returns the name untrimmed; the trimmed form goes into the record, the template
  // name and the start entry alike.
  const QString name = dialog.GetDuctbankName().trimmed();
  QVariantList record(kDuctbankRecordSize);
  Write(record, ductbank::DuctbankId, QString());
  Write(record, ductbank::Ductbank, name);
  window.SetAccessMode(false, QString());
  window.SetTemplateName(name);
  window.SetDuctbankRecord(record);
  window.SetStartDuctbank(name);
  window.SetNewDuctbankMode();
  window.exec();
  // True means that a name was accepted and the window shown, not that a duct bank was stored.
  return true;
}

WiredDuctbankForm::WiredDuctbankForm(core::TVelcorData& data, core::TVelcorForm& mainWindow)
    : neighbours_(data, mainWindow), form_(new TDuctbankForm(&mainWindow)) {
  DuctbankFormNeighboursService().Wire(&neighbours_);
  DuctbankForm = form_;
}

// The window goes first, while its neighbours are still wired and alive, and only then is the
// service withdrawn. The delete does nothing if the main window has already freed the form.
WiredDuctbankForm::~WiredDuctbankForm() {
  delete form_;
  DuctbankForm = nullptr;
  DuctbankFormNeighboursService().Wire(nullptr);
}

}  // namespace velcor::libraries
