/*
 * Shows a small floating strip of six buttons that act on the execution window in front. A click
 * looks that window up anew and calls the matching handler there, so the strip keeps no window of
 * its own; only the enabled states are copied, by FormShow, whenever the strip is shown or
 * refreshed. A single instance lives in TheToolbar and is made on the first call of ToolbarForm,
 * while the other functions cope with its absence. If the main window exists at that moment, its
 * subwindow switches also hide and show the strip.
 */
#include "velcor/execwindow/toolbar_form.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include "velcor/core/record_layout.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/variant_items.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/ribbon_glyphs.h"

namespace velcor::execwindow {

namespace {

constexpr int kButtonWidth = 39;
constexpr int kButtonHeight = 37;
// Has to match the number of button calls in the constructor: the window is fixed at 39 * 6 = 234
// pixels wide, and a seventh button would start at 234, outside it.
constexpr int kButtonCount = 6;

// Turns null by itself when the widget is destroyed, for instance together with its owner, so the
// tests of it below stay valid.
QPointer<TToolbarForm> TheToolbar;

}  // namespace

TToolbarForm::TToolbarForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("ToolbarForm"));
  setFixedSize(kButtonWidth * kButtonCount, kButtonHeight);
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setGeometry(0, 0, width(), height());
  int left = 0;
  // Takes the member pointer by reference, so it both creates the button and stores it. The shared
  // left edge moves on with each call, giving 0, 39, 78 up to 195; the order of the calls is the
  // order on screen.
  const auto button = [this, panel, &left](QToolButton*& b, const char* name, const QString& hint) {
    b = new QToolButton(panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setText(hint);
    ApplyRibbonGlyph(*b);
    b->setGeometry(left, 0, kButtonWidth, kButtonHeight);
    left += kButtonWidth;
  };
  button(MultipleInstallationSpeedButton, "MultipleInstallationSpeedButton",
         QStringLiteral("Multiple Ductbanks/Backfills Installation data"));
  button(InstallationSpeedButton, "InstallationSpeedButton", QStringLiteral("Installation data"));
  button(SpecificSpeedButton, "SpecificSpeedButton", QStringLiteral("Specific Installation data"));
  button(SensitivitySpeedButton, "SensitivitySpeedButton", QStringLiteral("Sensitivity data"));
  button(TransientSpeedButton, "TransientSpeedButton", QStringLiteral("Transient data"));
  button(CableDesignSpeedButton, "CableDesignSpeedButton", QStringLiteral("Cable Design data"));
  connect(MultipleInstallationSpeedButton, &QToolButton::clicked, this,
          &TToolbarForm::MultipleInstallationSpeedButtonClick);
  connect(InstallationSpeedButton, &QToolButton::clicked, this, &TToolbarForm::InstallationSpeedButtonClick);
  connect(SpecificSpeedButton, &QToolButton::clicked, this, &TToolbarForm::SpecificSpeedButtonClick);
  connect(SensitivitySpeedButton, &QToolButton::clicked, this, &TToolbarForm::SensitivitySpeedButtonClick);
  connect(TransientSpeedButton, &QToolButton::clicked, this, &TToolbarForm::TransientSpeedButtonClick);
  connect(CableDesignSpeedButton, &QToolButton::clicked, this, &TToolbarForm::CableDesignSpeedButtonClick);
  // Moving over the data buttons hides the main window's hints.
  for (QToolButton* b : {InstallationSpeedButton, SpecificSpeedButton, SensitivitySpeedButton, TransientSpeedButton,
                         CableDesignSpeedButton}) {
    // Without tracking, Qt sends move events only while a mouse button is held down, and the
    // filter would miss plain hovering.
    b->setMouseTracking(true);
    b->installEventFilter(this);
  }
}

// Asks the main window first and falls back on CurrentExecutionWindow only when there is no main
// window. The result is null if nothing is active or the active widget is of another type, so
// callers have to test it.
TExecutionForm* TToolbarForm::ActiveForm() {
  QWidget* active = core::VelcorForm ? core::VelcorForm->GetActiveExecutionWindow() : core::CurrentExecutionWindow;
  return qobject_cast<TExecutionForm*>(active);
}

void TToolbarForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

// Only notes the movement and passes the event on, so the buttons still react to the mouse as
// usual.
bool TToolbarForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) core::ShowHintsInStatusBar = false;
  return QWidget::eventFilter(watched, event);
}

void TToolbarForm::FormShow() {
  // Without an execution window there is nothing to mirror.
  TExecutionForm* form = ActiveForm();
  if (!form) return;
  MultipleInstallationSpeedButton->setEnabled(form->MultipleInstallationSpeedButton->isEnabled());
  InstallationSpeedButton->setEnabled(form->InstallationSpeedButton->isEnabled());
  SpecificSpeedButton->setEnabled(form->SpecificSpeedButton->isEnabled());
  TransientSpeedButton->setEnabled(form->TransientSpeedButton->isEnabled());
  CableDesignSpeedButton->setEnabled(form->CableDesignSpeedButton->isEnabled());
  // Unlike the others this state is not copied from the form's button but worked out from the
  // calculation mode in its general data: any mode other than kTemperatureMode disables it.
  SensitivitySpeedButton->setEnabled(Read(form->GeneralData, general::ModeCalc) == kTemperatureMode);
}

void TToolbarForm::MultipleInstallationSpeedButtonClick() {
  if (TExecutionForm* form = ActiveForm()) form->MultipleInstallationSpeedButtonClick();
}

void TToolbarForm::InstallationSpeedButtonClick() {
  if (TExecutionForm* form = ActiveForm()) form->InstallationSpeedButtonClick();
}

void TToolbarForm::SpecificSpeedButtonClick() {
  // Hands over the strip's own button as the argument, not the one on the execution window.
  if (TExecutionForm* form = ActiveForm()) form->SpecificSpeedButtonClick(SpecificSpeedButton);
}

void TToolbarForm::SensitivitySpeedButtonClick() {
  if (TExecutionForm* form = ActiveForm()) form->SensitivitySpeedButtonClick();
}

void TToolbarForm::TransientSpeedButtonClick() {
  if (TExecutionForm* form = ActiveForm()) form->TransientSpeedButtonClick();
}

void TToolbarForm::CableDesignSpeedButtonClick() {
  if (TExecutionForm* form = ActiveForm()) form->EditCableDesigndataClick();
}

namespace {

// The tool bar belongs to the execution window in front: it goes when that
// window closes or when a window without View > Toolbar comes in front, and
// comes back with one that has it checked. Checked once the switch is over,
// when a closing window has left the list.
void FollowActiveExecutionWindow() {
  // The strip is also the timer's context object, so the call is dropped if the strip is destroyed
  // before the event loop gets to it.
  QTimer::singleShot(0, TheToolbar, [] {
    if (!TheToolbar) return;
    // There is no fallback on CurrentExecutionWindow here: without a main window the form is null
    // and the strip is hidden.
    QWidget* active = core::VelcorForm ? core::VelcorForm->GetActiveExecutionWindow() : nullptr;
    auto* form = qobject_cast<TExecutionForm*>(active);
    // A strip that is already visible is left alone, so no show event occurs and no states are
    // copied here; for a visible strip RefreshToolbarForm does that.
    if (!form || !form->ViewToolbar->isChecked()) TheToolbar->hide();
    else if (!TheToolbar->isVisible()) TheToolbar->show();
  });
}

}  // namespace

TToolbarForm& ToolbarForm() {
  // Owned by the main window so that it goes with the program.
  if (!TheToolbar) {
    // The subwindow signal is connected only along with a new instance, so repeated calls do not
    // stack up connections.
    TheToolbar = new TToolbarForm(core::VelcorForm);
    if (core::VelcorForm)
      QObject::connect(core::VelcorForm->MDIClient, &QMdiArea::subWindowActivated, TheToolbar,
                       [] { FollowActiveExecutionWindow(); });
  }
  return *TheToolbar;
}

// May return null; unlike ToolbarForm it does not create the strip.
TToolbarForm* ExistingToolbarForm() { return TheToolbar; }

// Hiding does not create a strip just to hide it. Showing takes effect only if the active
// execution window has View > Toolbar checked, so that action must be set before this is called
// with true.
void SetToolbarFormShown(bool shown) {
  if (!shown) {
    if (TheToolbar) TheToolbar->hide();
    return;
  }
  auto* form = qobject_cast<TExecutionForm*>(core::VelcorForm ? core::VelcorForm->GetActiveExecutionWindow()
                                                               : core::CurrentExecutionWindow);
  if (form && form->ViewToolbar->isChecked()) ToolbarForm().show();
}

void RefreshToolbarForm() {
  // A hidden strip can be skipped because its next show event copies the states anyway.
  if (TheToolbar && TheToolbar->isVisible()) TheToolbar->FormShow();
}

}  // namespace velcor::execwindow
