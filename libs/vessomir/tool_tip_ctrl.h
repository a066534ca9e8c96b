#pragma once
// A tooltip of the toolbox's own: a frameless tip window that shows
// multi-line text for the "tools" (a control and an id, with a rectangle) of
// one parent window. The parent relays its input events (RelayEvent); timer 1
// waits the initial delay before the tip shows, timer 2 checks while it is
// shown whether the cursor is still on the tool. A text with a carriage
// return shows one part of it beside an arrow. The owner may place the tip
// (setWindowPos), hide it while the mouse moves (SetAutoHide) and take the
// tip's own mouse events (SetMouseMsgWnd).

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "libs/vessomir/tool_tip_info.h"

class QEvent;
class QPainter;
class QWidget;

namespace vessomir {

class COXToolTipCtrl {
 public:
  // Text drawing: word break, tab expansion, external leading, no prefix characters.
  static constexpr unsigned kDefaultDrawFlags = 0xA50;
  static const char* const m_szArrowSpace;

  COXToolTipCtrl();
  virtual ~COXToolTipCtrl();
  COXToolTipCtrl(const COXToolTipCtrl&) = delete;
  COXToolTipCtrl& operator=(const COXToolTipCtrl&) = delete;

  // Makes the tip window, owned by `parent`; `owner` answers callback texts.
  int Create(QWidget* parent, ToolTipNotifyTarget* owner = nullptr);

  // `text` may be LPSTR_TEXTCALLBACK; `rect` in the tool window's client
  // coordinates, null for the whole window. 0 for a null window.
  int AddTool(QWidget* tool, const char* text, const QRect* rect = nullptr, unsigned id = 0);
  // The text is string `textId` of the process's main module.
  int AddTool(QWidget* tool, unsigned textId, const QRect* rect = nullptr, unsigned id = 0);
  void DelTool(QWidget* tool, unsigned id = 0);
  void GetText(std::string& text, QWidget* tool, unsigned id = 0);
  int GetToolInfo(OXTOOLINFO& info, QWidget* tool, unsigned id = 0);
  // A record that names no tool changes nothing.
  void SetToolInfo(const OXTOOLINFO* info);
  // Whether `point` (parent client coordinates) lies in the tool of `window`.
  int HitTest(QWidget* window, QPoint point, OXTOOLINFO* info = nullptr);
  // An event of the parent or one of its controls.
  void RelayEvent(const QEvent* event);
  void Pop();
  void Activate(int active);

  unsigned SetDelayTime(unsigned initialDelay);
  void SetDelayTime(std::uint32_t kind, int time);
  int GetDelayTime(std::uint32_t kind) const;
  unsigned SetCheckIntervalTime(unsigned interval);
  int GetCheckIntervaleTime() const { return checkInterval_; }
  int SetAutoHide(int autoHide);
  void SetMargin(const QRect* margin);  // left, top, right, bottom in the rectangle's edges
  void GetMargin(QRect* margin) const;
  int SetMaxTipWidth(int width);
  int GetMaxTipWidth() const { return defaultWidth_; }
  void SetTipBkColor(COLORREF color);
  void SetTipTextColor(COLORREF color);
  COLORREF GetTipBkColor() const { return defaultBackColor_; }
  COLORREF GetTipTextColor() const { return defaultTextColor_; }
  int GetToolCount() const { return static_cast<int>(tools_.size()); }
  void setWindowPos(QPoint screenPoint);
  QPoint getWindowPos() const { return windowPos_; }
  void SetMouseMsgWnd(QWidget* window) { mouseMsgWnd_ = window; }
  int IsVisible() const;

  // Null refused; the uses-system-font flag follows the font.
  int SetLogFont(const QFont* font, int redraw);
  const QFont& GetFont() const { return font_; }
  static QFont GetSystemToolTipFont();

  // Moves `rect` to `point`, kept on the screen, above `tool` when it would pass the bottom.
  virtual void CalculateInfoBoxRect(QPoint point, const COXToolTipInfo* tool, QRect& rect) const;
  // The tip's size for `text` at `width` (0: as wide as the text), margins included.
  virtual QRect GetBoundsRect(const std::string& text, int width) const;

  // A timer firing; public so that its effect can be checked without waiting.
  void OnTimer(int timerId);
  const QTimer& timer(int timerId) const { return timerId == 1 ? timer1_ : timer2_; }
  QWidget* tipWindow() const { return window_; }

  static std::string GetFieldFromString(const std::string& text, int n, char separator);

 private:
  friend class ToolTipWindow;
  COXToolTipInfo* FindTool(QWidget* tool, unsigned id) const;
  COXToolTipInfo* FindToolFromPoint(QPoint point);
  QWidget* GetChildWindowFromPoint(QPoint point) const;
  QRect ToolRect(const COXToolTipInfo& tool) const;
  void StartNewTool(COXToolTipInfo* tool);
  void DisplayToolTip(int side);
  std::string GetTooltipText(const COXToolTipInfo* tool);
  bool CursorInTip() const;
  void Paint(QPainter& painter);
  void ClickThrough(QPoint globalPoint);

  QPointer<QWidget> parent_;
  ToolTipNotifyTarget* owner_ = nullptr;
  QPointer<QWidget> window_;
  QPointer<QWidget> mouseMsgWnd_;
  QRect margin_{QPoint(2, 2), QPoint(3, 3)};
  int defaultWidth_ = 0;
  QPoint lastMousePoint_;
  QFont font_;
  unsigned drawFlags_ = kDefaultDrawFlags;
  int usesSystemFont_ = 1;
  COXToolTipInfo* current_ = nullptr;
  int checkInterval_ = 50;
  int autoPopTime_ = 5000;
  int initialDelay_ = 400;
  int active_ = 1;
  int popped_ = 0;
  int hasArrow_ = 0;
  int arrowSide_ = 0;
  int autoHide_ = 0;
  COLORREF defaultBackColor_ = kSystemToolTipColor;
  COLORREF defaultTextColor_ = kSystemToolTipColor;
  std::vector<std::unique_ptr<COXToolTipInfo>> tools_;
  QPoint windowPos_;
  int positionChanged_ = 1;
  QTimer timer1_;
  QTimer timer2_;
  std::string shownText_;
};

}  // namespace vessomir
