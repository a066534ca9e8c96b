/*
 * Pops up a control's text over it when the text is wider than the control. Mouse moves reach
 * OnMouseMove, which compares the widths and turns the tip on or off; while a tip is up, a timer
 * polls the cursor and removes it after the mouse has left. The box pointer also tells whether a
 * tip is up, so turning it on twice changes nothing. The template bodies live here, so each
 * control type needs its explicit instantiation at the end.
 */
#include "libs/vessomir/hover_tip_controls.h"

#include <QCursor>
#include <QMouseEvent>
#include <QTimerEvent>


namespace vessomir {
namespace {

// These overloads hide that a combo box names its text accessor differently from the other two.
QString TextOf(const QComboBox& control) { return control.currentText(); }
QString TextOf(const QLineEdit& control) { return control.text(); }
QString TextOf(const QLabel& control) { return control.text(); }

}  // namespace

template <class Control, int ExtraWidth>
QString HoverTipControl<Control, ExtraWidth>::shownText() const {
  return TextOf(static_cast<const Control&>(*this));
}

template <class Control, int ExtraWidth>
void HoverTipControl<Control, ExtraWidth>::OnMouseMove(unsigned, const QPoint&) {
  const QString text = shownText();
  // An empty text leaves a tip that is up alone; the timer removes it later.
  if (text.isEmpty()) return;
  // An exact fit counts as too wide: text of 80 pixels in a control 80 wide, with no extra width,
  // shows the tip.
  if (this->fontMetrics().horizontalAdvance(text) + ExtraWidth < this->width()) {
    ToolTipOff();
  } else {
    ToolTipOn(text.toStdString());
  }
}

template <class Control, int ExtraWidth>
void HoverTipControl<Control, ExtraWidth>::ToolTipOn(const CString& text) {
  QWidget* parent = this->parentWidget();
  if (box || !parent) return;
  box = std::make_unique<CQZToolTip>();
  box->Create(parent, background);
  // The invalid colours are mere placeholders, replaced by the system's when the box is drawn.
  box->AddStringInfo(text, QColor(), QColor());
  // geometry() is in the parent's coordinates, as ShowToolTip expects, so the box starts at the
  // control's own corner.
  box->ShowToolTip(this->geometry().topLeft());
  if (timer) this->killTimer(timer);
  timer = this->startTimer(kTimerMilliseconds);
}

template <class Control, int ExtraWidth>
void HoverTipControl<Control, ExtraWidth>::ToolTipOff() {
  if (!box) return;
  if (timer) this->killTimer(timer);
  timer = 0;
  box->ErasePreviousToolTipDisplay();
  box.reset();
}

template <class Control, int ExtraWidth>
void HoverTipControl<Control, ExtraWidth>::OnTimer(int) {
  if (timer) this->killTimer(timer);
  // Cleared so that ToolTipOff does not kill the same timer again; it is started anew while the
  // cursor stays.
  timer = 0;
  if (IsCursorInTool()) {
    timer = this->startTimer(kTimerMilliseconds);
  } else {
    ToolTipOff();
  }
}

template <class Control, int ExtraWidth>
int HoverTipControl<Control, ExtraWidth>::IsCursorInTool() const {
  const QRect onScreen(this->mapToGlobal(QPoint(0, 0)), this->size());
  // A QRect 100 wide at 0 contains 0 to 99; the adjustment lets 100 count too, and likewise below.
  return onScreen.adjusted(0, 0, 1, 1).contains(QCursor::pos()) ? 1 : 0;
}

template <class Control, int ExtraWidth>
void HoverTipControl<Control, ExtraWidth>::mouseMoveEvent(QMouseEvent* event) {
  OnMouseMove(0, event->position().toPoint());
  Control::mouseMoveEvent(event);
}

template <class Control, int ExtraWidth>
void HoverTipControl<Control, ExtraWidth>::timerEvent(QTimerEvent* event) {
  if (event->timerId() == timer) {
    OnTimer(1);
    return;
  }
  // Other ids can belong to the control's own timers, which would go unanswered if they were not
  // passed on.
  Control::timerEvent(event);
}

template class HoverTipControl<QComboBox, ToolTipHost::kComboButtonWidth>;
template class HoverTipControl<QLineEdit, 0>;
template class HoverTipControl<QLabel, 0>;

}  // namespace vessomir
