#pragma once
// The cables-in-air dialog of each execution window in the running program:
// what the general data dialog and the set-up dialog ask of it, and the main
// window's status line it writes its descriptions to.

#include <QtGui/QPixmap>

#include "velcor/dialogs/cables_in_air_choice.h"
#include "velcor/dialogs/cables_in_air_form.h"

namespace velcor::core {
class TVelcorForm;
}

namespace velcor::dialogs {

// The window's dialog, made if needed and bound to the window.
TCablesInAirForm& CablesInAirFormOf(execwindow::TExecutionForm& window);
// Selects arrangement `code` in the window's dialog and gives its drawing.
QPixmap SelectedArrangementPicture(execwindow::TExecutionForm& window, int code);
// Shows the window's dialog: true on OK, with the drawing of the chosen arrangement.
bool ChooseInAirArrangementIn(execwindow::TExecutionForm& window, QPixmap& picture);

class ProgramCablesInAirChoice : public CablesInAirChoice {
 public:
  bool ChooseInAirArrangement(execwindow::TExecutionForm& window) override;
  void RestoreArrangement(execwindow::TExecutionForm& window) override;
  bool InAirOneCoreChosen(execwindow::TExecutionForm& window) override;
};

class MainWindowStatusLine : public CablesInAirStatusLine {
 public:
  explicit MainWindowStatusLine(core::TVelcorForm& mainWindow) : mainWindow_(mainWindow) {}
  QString StatusText() override;
  void SetStatusText(const QString& text) override;

 private:
  core::TVelcorForm& mainWindow_;
};

// Wires both for as long as it lives.
class WiredCablesInAir {
 public:
  explicit WiredCablesInAir(core::TVelcorForm& mainWindow);
  ~WiredCablesInAir();
  WiredCablesInAir(const WiredCablesInAir&) = delete;
  WiredCablesInAir& operator=(const WiredCablesInAir&) = delete;

 private:
  ProgramCablesInAirChoice choice_;
  MainWindowStatusLine statusLine_;
};

}  // namespace velcor::dialogs
