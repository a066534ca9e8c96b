#include "libs/vessomir/tool_tip_ctrl.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

#include "libs/vessomir/dialog_controls.h"

namespace vessomir {

const char* const COXToolTipCtrl::m_szArrowSpace = "  ";

namespace {

constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr int kLoadedTextRoom = 512;

int QtTextFlags(unsigned drawFlags) {
  int flags = Qt::AlignLeft | Qt::AlignTop;
  if (drawFlags & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  if (drawFlags & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
  return flags;
}

QColor FromColorRef(COLORREF color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

bool IsAncestorOrSelf(const QWidget* ancestor, const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    if (widget == ancestor) return true;
  }
  return false;
}

QPoint MapBetween(const QWidget* from, const QWidget* to, QPoint point) {
  return to->mapFromGlobal(from->mapToGlobal(point));
}

}  // namespace

// The tip window: paints what the control shows and hands its mouse on.
class ToolTipWindow : public QWidget {
 public:
  ToolTipWindow(COXToolTipCtrl* control, QWidget* parent)
      : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint), control_(control) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    control_->Paint(painter);
  }
  bool event(QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool mouse = type == QEvent::MouseMove || type == QEvent::MouseButtonPress ||
                       type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    if (mouse && control_->mouseMsgWnd_) {
      auto* received = static_cast<QMouseEvent*>(event);
      QWidget* target = control_->mouseMsgWnd_;
      const QPointF global = received->globalPosition();
      QMouseEvent forwarded(type, target->mapFromGlobal(global), global, received->button(), received->buttons(),
                            received->modifiers());
      QApplication::sendEvent(target, &forwarded);
      return true;
    }
    if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      control_->ClickThrough(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      return true;
    }
    return QWidget::event(event);
  }

 private:
  COXToolTipCtrl* control_;
};

COXToolTipCtrl::COXToolTipCtrl() : font_(GetSystemToolTipFont()) {
  timer1_.setSingleShot(false);
  QObject::connect(&timer1_, &QTimer::timeout, [this] { OnTimer(1); });
  QObject::connect(&timer2_, &QTimer::timeout, [this] { OnTimer(2); });
}

COXToolTipCtrl::~COXToolTipCtrl() {
  timer1_.stop();
  timer2_.stop();
  delete window_.data();
}

int COXToolTipCtrl::Create(QWidget* parent, ToolTipNotifyTarget* owner) {
  parent_ = parent;
  owner_ = owner;
  if (!parent) return 0;
  delete window_.data();
  window_ = new ToolTipWindow(this, parent);
  window_->setGeometry(QRect(windowPos_, QSize(10, 10)));
  window_->setCursor(Qt::ArrowCursor);
  font_ = GetSystemToolTipFont();
  usesSystemFont_ = 1;
  return 1;
}

QRect COXToolTipCtrl::ToolRect(const COXToolTipInfo& tool) const {
  if (!tool.wholeWindow || !tool.hWnd || !parent_) return tool.rectBounds;
  return QRect(MapBetween(tool.hWnd, parent_, QPoint(0, 0)), tool.hWnd->size());
}

int COXToolTipCtrl::AddTool(QWidget* tool, const char* text, const QRect* rect, unsigned id) {
  if (!tool) return 0;
  auto info = std::make_unique<COXToolTipInfo>();
  OXTOOLINFO record;
  record.hwnd = tool;
  record.uId = id;
  record.lpszText = const_cast<char*>(text);
  record.nWidth = defaultWidth_;
  record.clrTextColor = defaultTextColor_;
  record.clrBackColor = defaultBackColor_;
  *info = record;
  if (rect) {
    info->rectBounds = parent_ ? QRect(MapBetween(tool, parent_, rect->topLeft()), rect->size()) : *rect;
  } else {
    info->wholeWindow = true;
    info->rectBounds = ToolRect(*info);
  }
  tools_.push_back(std::move(info));
  return 1;
}

int COXToolTipCtrl::AddTool(QWidget* tool, unsigned textId, const QRect* rect, unsigned id) {
  char text[kLoadedTextRoom] = {};
  LoadMainModuleString(textId, text, kLoadedTextRoom);
  return AddTool(tool, text, rect, id);
}

void COXToolTipCtrl::DelTool(QWidget* tool, unsigned id) {
  for (auto it = tools_.begin(); it != tools_.end();) {
    if ((*it)->hWnd == tool && (*it)->nIDTool == id) {
      if (it->get() == current_) {
        Pop();
        current_ = nullptr;
      }
      it = tools_.erase(it);
    } else {
      ++it;
    }
  }
}

COXToolTipInfo* COXToolTipCtrl::FindTool(QWidget* tool, unsigned id) const {
  for (const auto& info : tools_) {
    if (info->hWnd == tool && info->nIDTool == id) return info.get();
  }
  return nullptr;
}

void COXToolTipCtrl::GetText(std::string& text, QWidget* tool, unsigned id) {
  if (COXToolTipInfo* info = FindTool(tool, id)) text = GetTooltipText(info);
}

int COXToolTipCtrl::GetToolInfo(OXTOOLINFO& info, QWidget* tool, unsigned id) {
  const COXToolTipInfo* found = FindTool(tool, id);
  if (!found) return 0;
  info = OXTOOLINFO();
  info.uFlags = found->uFlags;
  info.hwnd = found->hWnd;
  info.uId = found->nIDTool;
  info.rect = ToolRect(*found);
  info.lpszText = found->nTextKind == -1 ? LPSTR_TEXTCALLBACK : const_cast<char*>(found->szText.c_str());
  info.lParam = found->lParam;
  info.nWidth = found->nWidth;
  info.clrTextColor = found->clrTextColor;
  info.clrBackColor = found->clrBackColor;
  return 1;
}

void COXToolTipCtrl::SetToolInfo(const OXTOOLINFO* info) {
  if (!info) return;
  if (COXToolTipInfo* found = FindTool(info->hwnd, info->uId)) *found = *info;
}

QWidget* COXToolTipCtrl::GetChildWindowFromPoint(QPoint point) const {
  if (!parent_) return nullptr;
  QWidget* child = parent_->childAt(point);
  if (!child || child == parent_ || !IsAncestorOrSelf(parent_, child)) return nullptr;
  if (child == window_ || IsAncestorOrSelf(window_, child)) return nullptr;
  return child;
}

int COXToolTipCtrl::HitTest(QWidget* window, QPoint point, OXTOOLINFO* info) {
  if (!window) return 0;
  COXToolTipInfo* tool = nullptr;
  for (const auto& candidate : tools_) {
    if (IsAncestorOrSelf(candidate->hWnd, window)) {
      tool = candidate.get();
      break;
    }
  }
  if (!tool) return 0;
  if (info) GetToolInfo(*info, tool->hWnd, tool->nIDTool);
  QWidget* under = GetChildWindowFromPoint(point);
  if (!under || !IsAncestorOrSelf(tool->hWnd, under)) return 0;
  return ToolRect(*tool).contains(point) ? 1 : 0;
}

COXToolTipInfo* COXToolTipCtrl::FindToolFromPoint(QPoint point) {
  QWidget* under = GetChildWindowFromPoint(point);
  if (!under) return nullptr;
  OXTOOLINFO info;
  if (!HitTest(under, point, &info)) return nullptr;
  return FindTool(info.hwnd, info.uId);
}

void COXToolTipCtrl::RelayEvent(const QEvent* event) {
  if (!event || !parent_) return;
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
      Pop();
      current_ = nullptr;
      return;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const Qt::MouseButton button = static_cast<const QMouseEvent*>(event)->button();
      if (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton) {
        Pop();
        current_ = nullptr;
      }
      return;
    }
    case QEvent::MouseMove:
      break;
    default:
      return;
  }
  const QPoint point = parent_->mapFromGlobal(static_cast<const QMouseEvent*>(event)->globalPosition().toPoint());
  COXToolTipInfo* tool = FindToolFromPoint(point);
  if (!tool && popped_) current_ = nullptr;
  if (!tool || tool == current_) {
    if (autoHide_ && point != lastMousePoint_) {
      // The tip comes back only once the mouse has rested for the initial delay.
      timer1_.stop();
      timer2_.stop();
      if (window_) window_->hide();
      timer1_.start(initialDelay_);
    }
    if (!tool) return;
  }
  if (tool != current_) {
    if (current_ && CursorInTip()) return;
    StartNewTool(tool);
  } else {
    lastMousePoint_ = point;
  }
}

void COXToolTipCtrl::StartNewTool(COXToolTipInfo* tool) {
  timer1_.stop();
  timer2_.stop();
  Pop();
  popped_ = 0;
  current_ = tool;
  timer1_.start(initialDelay_);
}

bool COXToolTipCtrl::CursorInTip() const {
  return window_ && window_->isVisible() && window_->geometry().contains(QCursor::pos());
}

void COXToolTipCtrl::OnTimer(int timerId) {
  QTimer& fired = timerId == 1 ? timer1_ : timer2_;
  if (!current_ || popped_ || !parent_) {
    fired.stop();
    Pop();
    return;
  }
  const QPoint cursor = parent_->mapFromGlobal(QCursor::pos());
  COXToolTipInfo* under = FindToolFromPoint(cursor);
  if (timerId == 1) {
    timer1_.stop();
    if (under == current_) {
      DisplayToolTip(0);
      timer2_.start(checkInterval_);
    }
    return;
  }
  DisplayToolTip(0);
  if (under && under != current_) {
    timer2_.stop();
    Pop();
  } else if (!under && !CursorInTip()) {
    timer2_.stop();
    Pop();
  }
}

void COXToolTipCtrl::Pop() {
  if (window_) window_->hide();
  popped_ = 1;
}

void COXToolTipCtrl::Activate(int active) { active_ = active; }

void COXToolTipCtrl::DisplayToolTip(int side) {
  if (!active_ || !current_ || !window_) return;
  arrowSide_ = side;
  shownText_ = GetTooltipText(current_);
  const QRect bounds = GetBoundsRect(shownText_, current_->nWidth);
  if (positionChanged_) {
    window_->hide();
    positionChanged_ = 0;
  }
  if (shownText_.empty()) return;
  window_->setGeometry(QRect(windowPos_, bounds.size()));
  window_->show();
  window_->update();
}

std::string COXToolTipCtrl::GetTooltipText(const COXToolTipInfo* tool) {
  if (!tool) return {};
  std::string text;
  if (tool->nTextKind == 0) {
    text = tool->szText;
  } else if (owner_) {
    TOOLTIPTEXT record;
    record.hdr.hwndFrom = window_;
    record.hdr.idFrom = GetControlId(tool->hWnd);
    record.hdr.code = TTN_NEEDTEXT;
    const QPoint cursor = QCursor::pos();
    record.lParam = static_cast<long>((static_cast<unsigned>(cursor.x()) & 0xFFFFu) |
                                      ((static_cast<unsigned>(cursor.y()) & 0xFFFFu) << 16));
    long result = 0;
    owner_->OnToolTipNotify(tool->nIDTool, &record, &result);
    if (record.hinst) {
      char loaded[kLoadedTextRoom] = {};
      LoadModuleString(record.hinst, static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(record.lpszText)), loaded,
                       kLoadedTextRoom);
      text = loaded;
    } else if (record.lpszText) {
      text = record.lpszText;
    } else {
      record.szText[sizeof record.szText - 1] = '\0';
      text = record.szText;
    }
  }
  hasArrow_ = text.find('\r') != std::string::npos ? 1 : 0;
  if (hasArrow_) {
    text = arrowSide_ == 1 ? m_szArrowSpace + GetFieldFromString(text, 1, '\r')
                           : GetFieldFromString(text, 0, '\r') + m_szArrowSpace;
  }
  return text;
}

std::string COXToolTipCtrl::GetFieldFromString(const std::string& text, int n, char separator) {
  std::size_t start = 0;
  for (int field = 0; field < n; ++field) {
    const std::size_t next = text.find(separator, start);
    if (next == std::string::npos) return {};
    start = next + 1;
  }
  const std::size_t end = text.find(separator, start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

QRect COXToolTipCtrl::GetBoundsRect(const std::string& text, int width) const {
  const QFontMetrics metrics(font_);
  if (width == 0) {
    for (int n = 0;; ++n) {
      const std::string line = GetFieldFromString(text, n, '\n');
      if (line.empty()) break;
      width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(line + m_szArrowSpace)));
    }
  }
  const QRect measured =
      metrics.boundingRect(QRect(0, 0, std::max(width, 1), 0x7FFF), QtTextFlags(drawFlags_), QString::fromStdString(text));
  return QRect(0, 0, std::max(width, measured.width()) + margin_.left() + margin_.right(),
               measured.height() + margin_.top() + margin_.bottom());
}

void COXToolTipCtrl::CalculateInfoBoxRect(QPoint point, const COXToolTipInfo* tool, QRect& rect) const {
  rect.moveTo(point);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  if (rect.right() > area.right()) rect.moveRight(area.right());
  if (rect.left() < 0) rect.moveLeft(0);
  if (rect.bottom() > area.bottom() && tool && tool->hWnd) {
    rect.moveBottom(tool->hWnd->mapToGlobal(QPoint(0, 0)).y() - 1);
  }
}

void COXToolTipCtrl::Paint(QPainter& painter) {
  if (!current_ || shownText_.empty() || !window_) return;
  const QRect client = window_->rect();
  const COLORREF back = current_->clrBackColor;
  const COLORREF fore = current_->clrTextColor;
  const QPalette palette = QToolTip::palette();
  painter.fillRect(client, back == kSystemToolTipColor ? palette.color(QPalette::ToolTipBase) : FromColorRef(back));
  painter.setPen(Qt::black);
  painter.drawRect(client.adjusted(0, 0, -1, -1));
  painter.setFont(font_);
  painter.setPen(fore == kSystemToolTipColor ? palette.color(QPalette::ToolTipText) : FromColorRef(fore));
  const QRect text = client.adjusted(margin_.left(), margin_.top(), -margin_.right(), -margin_.bottom());
  painter.drawText(text, QtTextFlags(drawFlags_), QString::fromStdString(shownText_));
  if (!hasArrow_) return;

  const QFontMetrics metrics(font_);
  const int w = metrics.horizontalAdvance(QString::fromLatin1(m_szArrowSpace));
  int h = metrics.height();
  h -= h % 2;
  const int inset = std::max(metrics.descent(), metrics.leading());
  const int edge = arrowSide_ == 0 ? text.right() : text.left();
  const int base = w - metrics.averageCharWidth() / 2;
  const int baseX = arrowSide_ == 0 ? edge - base : edge + base;
  QPainterPath triangle;
  triangle.moveTo(edge, text.top() + h / 2);
  triangle.lineTo(baseX, text.top() + inset);
  triangle.lineTo(baseX, text.top() + h - inset);
  triangle.closeSubpath();
  painter.fillPath(triangle, Qt::black);
}

void COXToolTipCtrl::ClickThrough(QPoint globalPoint) {
  if (!parent_) return;
  QWidget* under = GetChildWindowFromPoint(parent_->mapFromGlobal(globalPoint));
  if (!under) return;
  QMouseEvent press(QEvent::MouseButtonPress, under->mapFromGlobal(QPointF(globalPoint)), QPointF(globalPoint),
                    Qt::LeftButton, QApplication::mouseButtons() | Qt::LeftButton, QApplication::keyboardModifiers());
  QApplication::sendEvent(under, &press);
}

unsigned COXToolTipCtrl::SetDelayTime(unsigned initialDelay) {
  const unsigned old = static_cast<unsigned>(initialDelay_);
  initialDelay_ = static_cast<int>(initialDelay);
  return old;
}

void COXToolTipCtrl::SetDelayTime(std::uint32_t kind, int time) {
  if (kind == 2) autoPopTime_ = time;
  else if (kind == 3) initialDelay_ = time;
}

int COXToolTipCtrl::GetDelayTime(std::uint32_t kind) const {
  if (kind == 2) return autoPopTime_;
  if (kind == 3) return initialDelay_;
  return 0;
}

unsigned COXToolTipCtrl::SetCheckIntervalTime(unsigned interval) {
  const unsigned old = static_cast<unsigned>(checkInterval_);
  checkInterval_ = static_cast<int>(interval);
  return old;
}

int COXToolTipCtrl::SetAutoHide(int autoHide) {
  const int old = autoHide_;
  autoHide_ = autoHide;
  return old;
}

void COXToolTipCtrl::SetMargin(const QRect* margin) {
  if (margin) margin_ = *margin;
}

void COXToolTipCtrl::GetMargin(QRect* margin) const {
  if (margin) *margin = margin_;
}

int COXToolTipCtrl::SetMaxTipWidth(int width) {
  const int old = defaultWidth_;
  for (const auto& tool : tools_) {
    if (tool->nWidth == old) tool->nWidth = width;
  }
  defaultWidth_ = width;
  return old;
}

void COXToolTipCtrl::SetTipBkColor(COLORREF color) {
  for (const auto& tool : tools_) {
    if (tool->clrBackColor == defaultBackColor_) tool->clrBackColor = color;
  }
  defaultBackColor_ = color;
}

void COXToolTipCtrl::SetTipTextColor(COLORREF color) {
  for (const auto& tool : tools_) {
    if (tool->clrTextColor == defaultTextColor_) tool->clrTextColor = color;
  }
  defaultTextColor_ = color;
}

void COXToolTipCtrl::setWindowPos(QPoint screenPoint) {
  if (screenPoint != windowPos_) positionChanged_ = 1;
  windowPos_ = screenPoint;
}

int COXToolTipCtrl::IsVisible() const { return window_ && window_->isVisible() ? 1 : 0; }

QFont COXToolTipCtrl::GetSystemToolTipFont() { return QToolTip::font(); }

int COXToolTipCtrl::SetLogFont(const QFont* font, int redraw) {
  if (!font) return 0;
  font_ = *font;
  usesSystemFont_ = font_ == GetSystemToolTipFont() ? 1 : 0;
  if (redraw && window_) window_->update();
  return 1;
}

}  // namespace vessomir
