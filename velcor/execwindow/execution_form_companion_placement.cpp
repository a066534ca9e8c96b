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
}  // namespace

void TExecutionForm::PlaceSideWindow(QWidget& side, CompanionWindow which) {
  Edit1->setProperty("Tag", which == CompanionWindow::MultipleInstallation ? 1 : 0);
  core::TVelcorForm* main = core::VelcorForm;
  if (!main) return;
  // The top of the MDI client area, as a screen row.
  const int referenceTop = main->ReferencePanel->mapTo(main, QPoint(0, 0)).y();
  const int top = main->mapToGlobal(QPoint(0, referenceTop)).y();
  const int height = main->height() - main->BottomPanel->height() - referenceTop;
  const int clientWidth = main->MDIClient->width();
  const bool left = InstallationdataonLeft->isChecked();
  const int sideLeft = left ? 0 : clientWidth - side.width() - 1;
  side.setGeometry(main->mapToGlobal(QPoint(sideLeft, 0)).x(), top, side.width(), height);
  QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!frame) frame = this;
  frame->setWindowState(Qt::WindowNoState);
  if (left) {
    const int executionLeft = side.width() - 1;
    frame->setGeometry(executionLeft, 0, clientWidth - executionLeft - kRightMargin, height);
  } else {
    frame->setGeometry(0, 0, sideLeft - 1, height);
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
