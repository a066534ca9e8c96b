// The data buttons of the ribbon, the speed bar and the floating tool bar
// that stands in for those buttons, and pulling the ribbon off the window
// into the tool bar with the mouse.

#include <QHBoxLayout>
#include <QMouseEvent>

#include "platform/ui/cursors.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/toolbar_form.h"
#include "velcor/execwindow/ribbon_glyphs.h"

namespace velcor::execwindow {

namespace {

// The program's "HANDGRAB" cursor.
constexpr int kHandGrabCursor = 3;

void DisableHints() { core::ShowHintsInStatusBar = false; }

// Presses, moves and releases on the ribbon itself (not on its buttons).
class RibbonMouse : public QObject {
 public:
  RibbonMouse(TExecutionForm& form, QObject* parent) : QObject(parent), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the three mouse events below are QMouseEvents: the cast waits for the type.
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) form_.RibbonPanelMouseDown(mouse->position().toPoint().x());
        break;
      }
      case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        form_.RibbonPanelMouseMove(at.x(), at.y());
        break;
      }
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
        form_.RibbonPanelClick();
        form_.RibbonPanelMouseUp();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TExecutionForm& form_;
};

// Moving over a speed button takes the main window's hints off its status
// bar; over the installation data button the ribbon's cursor goes back too.
class SpeedButtonHover : public QObject {
 public:
  SpeedButtonHover(TExecutionForm& form, QObject* parent) : QObject(parent), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      DisableHints();
      if (watched == form_.InstallationSpeedButton) form_.DefaultPage->unsetCursor();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TExecutionForm& form_;
};

}  // namespace

void TExecutionForm::CreateRibbonDataButtons() {
  auto* tools = static_cast<QHBoxLayout*>(DefaultPage->layout());
  const auto bevel = [this](QFrame*& line, const char* name) {
    line = new QFrame(DefaultPage);
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
  };
  const auto button = [this](QToolButton*& b, const char* name, const QString& hint) {
    b = new QToolButton(DefaultPage);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setText(hint);
    ApplyRibbonGlyph(*b);
  };
  bevel(LeftBevel, "LeftBevel");
  bevel(RightBevel, "RightBevel");
  button(MultipleInstallationSpeedButton, "MultipleInstallationSpeedButton",
         QStringLiteral("Multiple Ductbanks/Backfills Installation data"));
  button(InstallationSpeedButton, "InstallationSpeedButton", QStringLiteral("Installation data"));
  button(CableDesignSpeedButton, "CableDesignSpeedButton", QStringLiteral("Cable Design data"));
  SpecificSpeedButton->setToolTip(QStringLiteral("Specific Installation data"));
  SensitivitySpeedButton->setToolTip(QStringLiteral("Sensitivity data"));
  TransientSpeedButton->setToolTip(QStringLiteral("Transient data"));
  // The six data buttons stand together between the two bevels, at the end.
  for (QWidget* w : std::initializer_list<QWidget*>{SpecificSpeedButton, SensitivitySpeedButton, TransientSpeedButton})
    tools->removeWidget(w);
  int at = tools->count() - 1;  // before the stretch
  for (QWidget* w : std::initializer_list<QWidget*>{LeftBevel, MultipleInstallationSpeedButton, InstallationSpeedButton,
                                                    SpecificSpeedButton, SensitivitySpeedButton, TransientSpeedButton,
                                                    CableDesignSpeedButton, RightBevel})
    tools->insertWidget(at++, w);
  connect(MultipleInstallationSpeedButton, &QToolButton::clicked, this,
          &TExecutionForm::MultipleInstallationSpeedButtonClick);
  connect(InstallationSpeedButton, &QToolButton::clicked, this, &TExecutionForm::InstallationSpeedButtonClick);
  connect(CableDesignSpeedButton, &QToolButton::clicked, this, &TExecutionForm::EditCableDesigndataClick);
  connect(ViewSpeedbar, &QAction::triggered, this, [this] {
    ViewSpeedbar->setChecked(!ViewSpeedbar->isChecked());
    ViewSpeedbarClick();
  });
  connect(ViewToolbar, &QAction::triggered, this, [this] {
    ViewToolbar->setChecked(!ViewToolbar->isChecked());
    ViewToolbarClick();
  });
  DefaultPage->setMouseTracking(true);
  DefaultPage->installEventFilter(new RibbonMouse(*this, this));
  auto* hover = new SpeedButtonHover(*this, this);
  for (QToolButton* b : DefaultPage->findChildren<QToolButton*>()) {
    if (b == MultipleDuctbanksSpeedButton || b == MultipleInstallationSpeedButton) continue;
    b->setMouseTracking(true);
    b->installEventFilter(hover);
  }
}

void TExecutionForm::MultipleInstallationSpeedButtonClick() {
  ExecutionWindowCompanionsService()->ShowCompanion(*this, CompanionWindow::MultipleInstallation);
}

void TExecutionForm::InstallationSpeedButtonClick() {
  ExecutionWindowCompanionsService()->ShowCompanion(*this, CompanionWindow::InstallationData);
}

void TExecutionForm::SetRibbonDataControlsVisible(bool visible) {
  for (QWidget* w : std::initializer_list<QWidget*>{LeftBevel, RightBevel, CableDesignSpeedButton, SensitivitySpeedButton,
                                                    MultipleInstallationSpeedButton, InstallationSpeedButton,
                                                    SpecificSpeedButton, TransientSpeedButton})
    w->setVisible(visible);
}

void TExecutionForm::ViewSpeedbarClick() {
  ViewSpeedbar->setChecked(!ViewSpeedbar->isChecked());
  Notebook1->setVisible(ViewSpeedbar->isChecked());
  TToolbarForm& toolbar = ToolbarForm();
  if (!ViewSpeedbar->isChecked() && !toolbar.isVisible()) {
    // Where the ribbon's data buttons were.
    toolbar.move(LeftBevel->mapToGlobal(QPoint(0, 0)));
    if (!ViewToolbar->isChecked()) {
      // The tool bar comes because the ribbon went.
      Notebook1->setProperty("Tag", 1);
      ViewToolbarClick();
    }
  } else if (ViewSpeedbar->isChecked() && ViewToolbar->isChecked() && Notebook1->property("Tag").toInt() == 1) {
    Notebook1->setProperty("Tag", 0);
    ViewToolbarClick();
  }
  FormResize();
}

void TExecutionForm::ViewToolbarClick() {
  ViewToolbar->setChecked(!ViewToolbar->isChecked());
  TToolbarForm& toolbar = ToolbarForm();
  if (ViewToolbar->isChecked()) {
    SetRibbonDataControlsVisible(false);
    toolbar.ClearCaption();
    if (toolbar.isVisible()) toolbar.FormShow();
    else toolbar.show();
    return;
  }
  toolbar.hide();
  SetRibbonDataControlsVisible(true);
  if (RibbonDragging) {
    RibbonDragging = false;
    platform::ui::SetScreenCursor(platform::ui::CursorDefault);
  }
}

void TExecutionForm::RibbonPanelClick() {
  if (ViewToolbar->isChecked()) ViewToolbarClick();
}

bool TExecutionForm::InRibbonGrabArea(int x) const {
  return x > LeftBevel->x() && x < MultipleInstallationSpeedButton->x();
}

void TExecutionForm::RibbonPanelMouseDown(int x) {
  if (IsPermuteMode() || ViewToolbar->isChecked() || !InRibbonGrabArea(x)) return;
  platform::ui::SetScreenCursor(kHandGrabCursor);
  DefaultPage->unsetCursor();
  RibbonDragging = true;
}

void TExecutionForm::RibbonPanelMouseMove(int x, int y) {
  DisableHints();
  if (!IsPermuteMode() && !RibbonDragging && !ViewToolbar->isChecked()) {
    if (InRibbonGrabArea(x)) DefaultPage->setCursor(platform::ui::CursorFor(platform::ui::CursorDrag));
    else DefaultPage->unsetCursor();
    return;
  }
  if (!RibbonDragging) return;
  SetRibbonDataControlsVisible(false);
  TToolbarForm& toolbar = ToolbarForm();
  toolbar.ClearCaption();
  MoveToolbarWindow(x, y);
  toolbar.show();
}

void TExecutionForm::RibbonPanelMouseUp() {
  if (!RibbonDragging) return;
  platform::ui::SetScreenCursor(platform::ui::CursorDefault);
  RibbonDragging = false;
  ViewToolbarClick();
}

void TExecutionForm::MoveToolbarWindow(int x, int y) { ToolbarForm().move(DefaultPage->mapToGlobal(QPoint(x, y))); }

}  // namespace velcor::execwindow
