#pragma once
// What the tool dialogs and pages share: a tooltip control over their window
// and the kinds of the controls registered with it. Asked for a control's
// text, the host answers with the text only when it does not fit the
// control (a data list shows its item data whatever the width), and places
// the tip over the control or the item under the cursor.

#include <QPoint>
#include <map>
#include <memory>
#include <string>

#include "libs/vessomir/tool_tip_ctrl.h"

class QEvent;
class QWidget;

namespace vessomir {

class ToolTipHost : public ToolTipNotifyTarget {
 public:
  enum WidgetType { Static = 0, EditBox = 1, ListBox = 2, ComboBox = 3, ListBoxData = 4 };
  // A combo box's text fits when it is no wider than the box less this.
  static constexpr int kComboButtonWidth = 24;

  ToolTipHost() = default;
  ToolTipHost(const ToolTipHost&) = delete;
  ToolTipHost& operator=(const ToolTipHost&) = delete;
  ~ToolTipHost() override;

  // A tooltip control over the host's window and an empty table, once.
  virtual void createToolTip();
  void activateToolTip(int active);
  void addStaticToolTip(unsigned id) { addToolTip(id, Static); }
  void addEditBoxToolTip(unsigned id) { addToolTip(id, EditBox); }
  void addListBoxToolTip(unsigned id) { addToolTip(id, ListBox); }
  void addComboBoxToolTip(unsigned id) { addToolTip(id, ComboBox); }
  void addListBoxDataToolTip(unsigned id) { addToolTip(id, ListBoxData); }
  // Registering a control again keeps its last kind.
  void addToolTip(unsigned id, WidgetType kind);
  int isOfType(unsigned id, WidgetType kind) const;
  // The combo box's list is as wide as its widest item, plus the button.
  void initDropDownWidth(unsigned id);

  int OnToolTipNotify(unsigned id, TOOLTIPTEXT* record, long* result) override;
  // Every event of the window and its controls passes here first.
  virtual int PreTranslateMessage(QEvent* event);
  COXToolTipCtrl* toolTipCtrl() const { return toolTip_.get(); }

 protected:
  // The window whose controls are the tools; null before it exists.
  virtual QWidget* toolTipWindow() const = 0;
  // Before the text of a `kind` control is looked up.
  virtual void prepareTip(WidgetType kind) { (void)kind; }
  // Where a data list tip shows: the item's corner by default.
  virtual QPoint dataTipPosition(QWidget* list, QPoint itemCorner, QPoint cursor, const std::string& text) const;
  // The source name and line an unknown kind is reported with.
  virtual const char* assertionSource() const { return "tooldialog"; }
  virtual int assertionLine() const { return 273; }
  // Drops the tooltip control and the table; true when there was a control.
  bool dropToolTip();
  // Hands every event of the window and its controls to the tooltip control.
  void relayEventsOf(QWidget* window);

 private:
  class EventRelay;
  std::unique_ptr<COXToolTipCtrl> toolTip_;
  std::unique_ptr<std::map<unsigned, WidgetType>> kinds_;
  EventRelay* relay_ = nullptr;
};

// The width of `text` in the font of `control`.
int TextWidthIn(const QWidget* control, const std::string& text);

}  // namespace vessomir
