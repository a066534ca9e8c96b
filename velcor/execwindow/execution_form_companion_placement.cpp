// The installation data and layer windows at the left or right edge of the
// main window's client area, with the execution window fitted into the rest.

#include <QMdiArea>
#include <QMdiSubWindow>

#include "velcor/core/ui/velcor_form.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {

namespace {
// Left of the execution window on the left side, the width it leaves free.
constexpr int kRightMargin = 20;

// The main window's MDI client area below its panels.
struct ClientArea {
  int screenTop;  // as a screen row
  int height;
  int width;
};

ClientArea MainClientArea(const core::TVelcorForm& main) {
  const int referenceTop = main.ReferencePanel->mapTo(&main, QPoint(0, 0)).y();
  return {main.mapToGlobal(QPoint(0, referenceTop)).y(), main.height() - main.BottomPanel->height() - referenceTop,
          main.MDIClient->width()};
}

int ScreenColumn(const core::TVelcorForm& main, int clientLeft) { return main.mapToGlobal(QPoint(clientLeft, 0)).x(); }
}  // namespace

QWidget& TExecutionForm::PlacedFrame() {
  QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  return frame ? *frame : *this;
}

void TExecutionForm::PlaceSideWindow(QWidget& side, CompanionWindow which) {
  Edit1->setProperty("Tag", which == CompanionWindow::MultipleInstallation ? 1 : 0);
  const core::TVelcorForm* main = core::VelcorForm;
  if (!main) return;
  const ClientArea area = MainClientArea(*main);
  const bool left = InstallationdataonLeft->isChecked();
  const int sideLeft = left ? 0 : area.width - side.width() - 1;
  side.setGeometry(ScreenColumn(*main, sideLeft), area.screenTop, side.width(), area.height);
  QWidget& frame = PlacedFrame();
  frame.setWindowState(Qt::WindowNoState);
  if (left) {
    const int executionLeft = side.width() - 1;
    frame.setGeometry(executionLeft, 0, area.width - executionLeft - kRightMargin, area.height);
  } else {
    frame.setGeometry(0, 0, sideLeft - 1, area.height);
  }
}

void TExecutionForm::PlaceReportWindow(QWidget& report) {
  const core::TVelcorForm* main = core::VelcorForm;
  if (!main) return;
  const ClientArea area = MainClientArea(*main);
  QWidget& frame = PlacedFrame();
  frame.setWindowState(Qt::WindowNoState);
  report.setWindowState(Qt::WindowNoState);
  if (ExecutionWindowCompanionsService()->IsCompanionShown(*this, CompanionWindow::InstallationData)) {
    // The two share the side window's height, one above the other; the
    // ribbon would take too much of the half left to the drawing.
    frame.resize(frame.width(), area.height / 2);
    if (ViewSpeedbar->isChecked()) ViewSpeedbarClick();
    report.setGeometry(ScreenColumn(*main, frame.x()), area.screenTop + frame.height(), frame.width(),
                       frame.height());
  } else {
    if (!ViewSpeedbar->isChecked()) ViewSpeedbarClick();
    frame.setGeometry(0, 0, area.width / 2, area.height);
    report.setGeometry(ScreenColumn(*main, frame.x() + frame.width()), area.screenTop, frame.width(),
                       frame.height());
  }
}

void TExecutionForm::InstallationdataonLeftClick() {
  const bool wasRight = InstallationdataonRight->isChecked();
  InstallationdataonLeft->setChecked(true);
  InstallationdataonRight->setChecked(false);
  PlaceShownInstallationDataAgain(wasRight);
}

void TExecutionForm::InstallationdataonRightClick() {
  const bool wasLeft = InstallationdataonLeft->isChecked();
  InstallationdataonRight->setChecked(true);
  InstallationdataonLeft->setChecked(false);
  PlaceShownInstallationDataAgain(wasLeft);
}

void TExecutionForm::PlaceShownInstallationDataAgain(bool sideChanged) {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  if (sideChanged && companions.IsCompanionShown(*this, CompanionWindow::InstallationData))
    companions.ShowCompanion(*this, CompanionWindow::InstallationData);
  // Every execution window carries the same choice.
  if (core::VelcorForm) core::VelcorForm->SyncInstallationDataSide();
}

}  // namespace velcor::execwindow
