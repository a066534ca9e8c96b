#pragma once
// A combo box, an edit and a static text that show their whole text in a
// hover box (CQZToolTip) while the mouse is over them and the text does not
// fit. The box is checked every 100 ms and goes once the cursor has left.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "libs/vessomir/hover_tip.h"
#include "libs/vessomir/tool_tip_host.h"

class QMouseEvent;
class QTimerEvent;

namespace vessomir {

template <class Control, int ExtraWidth>
class HoverTipControl : public Control {
 public:
  static constexpr int kTimerMilliseconds = 100;

  explicit HoverTipControl(QWidget* parent = nullptr) : Control(parent) { this->setMouseTracking(true); }
  ~HoverTipControl() override { ToolTipOff(); }

  void setBackgroundWindow(WindowHandle window) { background = window; }
  void ToolTipOn(const CString& text);
  void ToolTipOff();
  virtual void OnMouseMove(unsigned keyFlags, const QPoint& point);
  virtual void OnTimer(int timerId);
  // 1 when the cursor is on the control, its edges included.
  int IsCursorInTool() const;

  CQZToolTip* toolTip() const { return box.get(); }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  QString shownText() const;

  std::unique_ptr<CQZToolTip> box;
  WindowHandle background = nullptr;
  int timer = 0;
};

// The width test leaves room for the drop-down button.
class CQZComboBox : public HoverTipControl<QComboBox, ToolTipHost::kComboButtonWidth> {
 public:
  using HoverTipControl::HoverTipControl;
};

class CQZEdit : public HoverTipControl<QLineEdit, 0> {
 public:
  using HoverTipControl::HoverTipControl;
};

class CQZStatic : public HoverTipControl<QLabel, 0> {
 public:
  using HoverTipControl::HoverTipControl;
};

extern template class HoverTipControl<QComboBox, ToolTipHost::kComboButtonWidth>;
extern template class HoverTipControl<QLineEdit, 0>;
extern template class HoverTipControl<QLabel, 0>;

}  // namespace vessomir
