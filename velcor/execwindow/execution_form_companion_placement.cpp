// The installation data and layer windows at the left or right edge of the
// main window's client area, with the execution window fitted into the rest.

#include <algorithm>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/ui/window_rules.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/report_window_placement.h"
#include "velcor/execwindow/side_window_placement.h"

namespace velcor::execwindow {

namespace {
// Left of the execution window on the left side, the width it leaves free.
constexpr int kRightMargin = 20;
// The execution window's height before the report took its lower half.
constexpr const char* kHeightBeforeReport = "HeightBeforeReport";
// The width of the side windows the execution window was last fitted beside.
constexpr const char* kSideWindowWidth = "SideWindowWidth";
// Where the execution window stood before it was first fitted beside a side
// window, and whether it was maximised then.
constexpr const char* kPlaceBeforeSideWindow = "PlaceBeforeSideWindow";
constexpr const char* kMaximisedBeforeSideWindow = "MaximisedBeforeSideWindow";
}  // namespace

QWidget& TExecutionForm::PlacedFrame() {
  QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  return frame ? *frame : *this;
}

void TExecutionForm::PlaceSideWindow(QWidget& side, CompanionWindow which) {
  Edit1->setProperty("Tag", which == CompanionWindow::MultipleInstallation ? 1 : 0);
  const core::TVelcorForm* main = core::VelcorForm;
  if (!main) return;
  const QRect area = main->WorkAreaOnScreen();
  // The installation data and layer windows share one edge: the one placed
  // last takes the other's width when that is larger, so neither covers the
  // execution window's menu.
  const CompanionWindow other =
      which == CompanionWindow::MultipleInstallation ? CompanionWindow::InstallationData : CompanionWindow::MultipleInstallation;
  int sideWidth = platform::ui::SideWindowFrameWidth(side, area.width());
  if (ExecutionWindowCompanionsService()->IsCompanionShown(*this, other))
    sideWidth = std::min(std::max(sideWidth, property(kSideWindowWidth).toInt()), area.width() / 2);
  setProperty(kSideWindowWidth, sideWidth);
  const bool left = InstallationdataonLeft->isChecked();
  const int sideLeft = left ? 0 : area.width() - sideWidth - 1;
  platform::ui::PlaceWindowFrameOnceFramed(side, QRect(area.left() + sideLeft, area.top(), sideWidth, area.height()));
  QWidget& frame = PlacedFrame();
  if (!frame.property(kPlaceBeforeSideWindow).isValid()) {
    frame.setProperty(kPlaceBeforeSideWindow, frame.isMaximized() ? frame.normalGeometry() : frame.geometry());
    frame.setProperty(kMaximisedBeforeSideWindow, frame.isMaximized());
  }
  platform::ui::ShowInNormalState(frame);
  if (left) {
    const int executionLeft = sideWidth - 1;
    frame.setGeometry(executionLeft, 0, area.width() - executionLeft - kRightMargin, area.height());
  } else {
    frame.setGeometry(0, 0, sideLeft - 1, area.height());
  }
}

void HideSideWindows(TExecutionForm& window) {
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  for (const CompanionWindow side :
       {CompanionWindow::InstallationData, CompanionWindow::MultipleInstallation, CompanionWindow::TransientResults}) {
    window.HiddenByResize.removeAll(side);
    if (companions.IsCompanionShown(window, side)) companions.HideCompanion(window, side);
  }
}

void RestorePlaceBeforeSideWindow(TExecutionForm& window, bool maximise) {
  auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget());
  QWidget& frame = sub ? static_cast<QWidget&>(*sub) : window;
  const QVariant place = frame.property(kPlaceBeforeSideWindow);
  const bool maximised = maximise || !place.isValid() || frame.property(kMaximisedBeforeSideWindow).toBool();
  frame.setProperty(kPlaceBeforeSideWindow, QVariant());
  frame.setProperty(kMaximisedBeforeSideWindow, QVariant());
  if (maximised) {
    frame.showMaximized();
    return;
  }
  platform::ui::ShowInNormalState(frame);
  frame.setGeometry(place.toRect());
}

void TExecutionForm::PlaceReportWindow(QWidget& report) {
  const core::TVelcorForm* main = core::VelcorForm;
  if (!main) return;
  const QRect area = main->WorkAreaOnScreen();
  QWidget& frame = PlacedFrame();
  platform::ui::ShowInNormalState(frame);
  platform::ui::ShowInNormalState(report);
  const bool besideData =
      ExecutionWindowCompanionsService()->IsCompanionShown(*this, CompanionWindow::InstallationData);
  if (besideData) {
    // The two share the side window's height, one above the other; the
    // ribbon would take too much of the half left to the drawing.
    if (!frame.property(kHeightBeforeReport).isValid()) frame.setProperty(kHeightBeforeReport, frame.height());
    frame.resize(frame.width(), area.height() / 2);
    if (ViewSpeedbar->isChecked()) ViewSpeedbarClick();
  } else {
    if (!ViewSpeedbar->isChecked()) ViewSpeedbarClick();
    frame.setGeometry(0, 0, area.width() / 2, area.height());
  }
  // Below the halved execution window, else beside it; as large as it.
  const QPoint place = besideData ? QPoint(frame.x(), frame.height()) : QPoint(frame.x() + frame.width(), 0);
  platform::ui::PlaceWindowFrame(report, QRect(area.topLeft() + place, frame.size()));
}

void RestoreAfterReportWindow(TExecutionForm& window) {
  const core::TVelcorForm* main = core::VelcorForm;
  if (!main) return;
  auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
  QWidget& placed = frame ? static_cast<QWidget&>(*frame) : window;
  if (ExecutionWindowCompanionsService()->IsCompanionShown(window, CompanionWindow::InstallationData)) {
    // The height it had before it gave the report its lower half.
    const QVariant before = placed.property(kHeightBeforeReport);
    placed.resize(placed.width(), before.isValid() ? before.toInt() : main->WorkAreaOnScreen().height());
  } else {
    placed.showMaximized();
  }
  placed.setProperty(kHeightBeforeReport, QVariant());
  if (!window.ViewSpeedbar->isChecked()) window.ViewSpeedbarClick();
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
