#pragma once
// The dialogs the general installation data dialog opens beside itself: the
// custom data dialog (user-supplied duct construction and duct dimensions),
// the execution window's cables-in-air dialog and the solar radiation
// calculator. Their owners wire them; a dialog used before that throws
// ServiceNotWired.

#include <QtCore/QString>
#include <QtGui/QPixmap>

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

class GeneralDataNeighbours {
 public:
  virtual ~GeneralDataNeighbours() = default;

  // The custom data dialog on its duct construction page, captioned
  // "User supplies RHD": true on OK with its construction code and RHD.
  virtual bool EditUserDuctConstruction(int& code, double& rhd) = 0;
  // The custom data dialog captioned "Duct dimensions": true on OK with the
  // inside and outside duct diameters in metres.
  virtual bool EditDuctDimensions(double& inside, double& outside) = 0;

  // The window's cables-in-air dialog, created if needed and told the window.
  virtual void EnsureCablesInAirForm(execwindow::TExecutionForm& form) = 0;
  // Selects arrangement `code` in that dialog and gives its picture.
  virtual QPixmap InAirArrangementPicture(execwindow::TExecutionForm& form, int code) = 0;
  // Puts that dialog into riser-pole editing mode.
  virtual void SetRiserPoleMode(execwindow::TExecutionForm& form, bool riserPoles) = 0;
  // Shows that dialog: true when the user chose an arrangement with OK, and its picture.
  virtual bool ChooseInAirArrangement(execwindow::TExecutionForm& form, QPixmap& picture) = 0;

  // The solar radiation calculator: true on OK with its result text.
  virtual bool ComputeSolarRadiation(QString& intensity) = 0;
};

core::WiredService<GeneralDataNeighbours>& GeneralDataNeighboursService();

// What the program answers until those dialogs exist: every one is cancelled
// at once and no arrangement has a picture.
class GeneralDataNeighbourStandIns : public GeneralDataNeighbours {
 public:
  bool EditUserDuctConstruction(int&, double&) override { return false; }
  bool EditDuctDimensions(double&, double&) override { return false; }
  void EnsureCablesInAirForm(execwindow::TExecutionForm&) override {}
  QPixmap InAirArrangementPicture(execwindow::TExecutionForm&, int) override { return {}; }
  void SetRiserPoleMode(execwindow::TExecutionForm&, bool) override {}
  bool ChooseInAirArrangement(execwindow::TExecutionForm&, QPixmap&) override { return false; }
  bool ComputeSolarRadiation(QString&) override { return false; }
};

}  // namespace velcor::dialogs
