/*
 * Draws a tag's title and text and lets the user edit the text in place. A right press on the
 * focused window opens popupMenu, whose commands return as WM_COMMAND to runCommand and change
 * properties. While a QPlainTextEdit is open, editWindow is non-null and holds the current text:
 * paint draws only the title, and destroyEditWindow copies the text back to tagText. The edit has
 * its own route, from TagEditFilter through editProc to a menu, then through editProc again to
 * wmCommandEdit.
 */
#include "libs/vessomir/win_tag_object.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextOption>

#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/tag_editor_dlg.h"
#include "libs/vessomir/ud_key_list_dlg.h"
#include "libs/vessomir/ud_manager.h"
#include "libs/vessomir/val.h"
#include "libs/vessomir/window_messages.h"
#include "platform/ui/canvas_types.h"
#include "platform/ui/clipboard.h"

namespace vessomir {

namespace {

constexpr int kTagEditLimit = 256;
constexpr unsigned kTagEditControlId = 1;
constexpr COLORREF kTagEditingTitleColor = RGB(192, 192, 192);

QAction* FindTagCommand(QMenu* menu, unsigned id) {
  if (!menu) return nullptr;
  for (QAction* action : menu->actions()) {
    if (action->menu()) {
      if (QAction* found = FindTagCommand(action->menu(), id)) return found;
    } else if (!action->isSeparator() && action->data().toUInt() == id) {
      return action;
    }
  }
  return nullptr;
}

// The caller owns the result and must delete it. A font sized in pixels has no point size, so it
// is converted at 96 pixels to the inch: 16 pixels give 12 points, and 1 pixel, which would give
// 0, is raised to 1.
HGDIOBJ CreateTagFont(const QFont& font, COLORREF color = RGB(0, 0, 0)) {
  auto* object = new GdiObject;
  object->kind = GdiObject::Kind::Font;
  object->font.name = font.family();
  object->font.size = font.pointSize() > 0 ? font.pointSize() : std::max(1, font.pixelSize() * 72 / 96);
  unsigned style = platform::ui::FontRegular;
  if (font.weight() >= QFont::Bold) style |= platform::ui::FontBold;
  if (font.italic()) style |= platform::ui::FontItalic;
  if (font.underline()) style |= platform::ui::FontUnderline;
  if (font.strikeOut()) style |= platform::ui::FontStrikeOut;
  object->font.style = style;
  object->font.color = platform::ui::ColorFromWindowsValue(color);
  return object;
}

// The edit's events the tag answers: its context menu and the typing limit.
class TagEditFilter : public QObject {
 public:
  TagEditFilter(WinTagObject* tag, QPlainTextEdit* edit) : QObject(edit), tag_(tag), edit_(edit) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ContextMenu) {
      // createPopupMenuCommand maps from the viewport, so the point is moved there from the edit's
      // coordinates. Returning true keeps the edit from showing its own menu.
      const QPoint at = edit_->viewport()->mapFrom(edit_, static_cast<QContextMenuEvent*>(event)->pos());
      tag_->editProc(WM_RBUTTONDOWN, 0, MakeLong(at.x(), at.y()));
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const QString typed = static_cast<QKeyEvent*>(event)->text();
      const bool printable = !typed.isEmpty() && (typed.at(0).unicode() >= 0x20 || typed.at(0) == '\r');
      // A key replaces the selection, so selected text does not count: with 256 characters and 10
      // selected, 246 remain and the key passes; with none selected it is swallowed. Backspace
      // lies below 0x20 and still works in a full edit.
      const int selected = static_cast<int>(edit_->textCursor().selectedText().size());
      if (printable && edit_->toPlainText().size() - selected >= kTagEditLimit) return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  WinTagObject* tag_;
  QPlainTextEdit* edit_;
};

}  // namespace

WinTagObject::WinTagObject(const char* menuName) : menuName_(menuName ? menuName : "") {
  if (hinst) popupMenu = hinst->LoadMenu(menuName_);
}

// Each copy loads its own menu because the destructor deletes popupMenu. The open edit is not
// copied, and udManager is shared with the source.
WinTagObject::WinTagObject(const WinTagObject& other)
    : WinDragObject(other),
      menuName_(other.menuName_),
      logFont(other.logFont),
      tagText(other.tagText),
      tagTitleText(other.tagTitleText),
      titleExtent(other.titleExtent),
      properties(other.properties),
      udManager(other.udManager) {
  if (hinst) popupMenu = hinst->LoadMenu(menuName_);
}

WinTagObject& WinTagObject::operator=(const WinTagObject& other) {
  if (this == &other) return *this;
  WinDragObject::operator=(other);
  // The menu belongs to this tag, so the other's pointer is never taken over; an equal name means
  // the present menu still fits.
  if (menuName_ != other.menuName_) {
    delete popupMenu;
    menuName_ = other.menuName_;
    popupMenu = hinst ? hinst->LoadMenu(menuName_) : nullptr;
  }
  logFont = other.logFont;
  tagText = other.tagText;
  tagTitleText = other.tagTitleText;
  titleExtent = other.titleExtent;
  properties = other.properties;
  udManager = other.udManager;
  return *this;
}

WinTagObject::~WinTagObject() {
  // The edit waits for Qt to delete it after the window; it must not reach this tag then.
  if (editWindow && editFilter_) editWindow->removeEventFilter(editFilter_);
  delete popupMenu;
  udManager = nullptr;
}

// The later test wins, so centre beats right, and left is used when neither bit is set. drawFormat
// keeps the same order so that the edit and the painted text line up alike.
Qt::Alignment WinTagObject::alignment() const {
  Qt::Alignment align = Qt::AlignLeft;
  if (properties & TAG_RIGHT) align = Qt::AlignRight;
  if (properties & TAG_CENTER) align = Qt::AlignHCenter;
  return align;
}

unsigned WinTagObject::drawFormat() const {
  unsigned format = DT_LEFT;
  if (properties & TAG_RIGHT) format = DT_RIGHT;
  if (properties & TAG_CENTER) format = DT_CENTER;
  return format;
}

// While editing, the edit shows the text, so only the title is drawn. Otherwise the text starts on
// the line below the title, or on the first line when there is no title.
std::string WinTagObject::drawnString() const {
  std::string drawn = tagTitleText;
  if (editWindow) return drawn;
  if (!tagTitleText.empty()) drawn += "\r\n";
  return drawn + tagText;
}

void WinTagObject::paint(HDC dc, RECT client) {
  const int bx = getBorderX();
  const int by = getBorderY();
  RECT inside{client.left + bx, client.top + by, client.right - bx, client.bottom - by};
  HGDIOBJ font = CreateTagFont(logFont, editWindow ? kTagEditingTitleColor : RGB(0, 0, 0));
  HGDIOBJ previous = SelectObject(dc, font);
  // Measured anew at each paint with the tag's font selected, because placeEditWindow puts the
  // edit below titleExtent.cy. Without a title the edit begins at the border.
  titleExtent = SIZE();
  if (!tagTitleText.empty()) {
    GetTextExtentPoint32(dc, tagTitleText.c_str(), static_cast<int>(tagTitleText.size()), &titleExtent);
  }
  // Lines end at the line feed; the carriage return only pairs with it.
  std::string drawn;
  for (char c : drawnString())
    if (c != '\r') drawn += c;
  DrawText(dc, drawn.c_str(), static_cast<int>(drawn.size()), &inside, drawFormat());
  SelectObject(dc, previous);
  DeleteObject(font);
}

void WinTagObject::setFont(const QFont& font) {
  // A tag with a mapping takes a new font only when the extents differ from those of the last
  // recalc, so call this before repaint, which stores the new extents.
  if (mapping && mapping->getExtents() == lastExtents) return;
  logFont = font;
  if (editWindow && mapping) editWindow->setFont(font);
}

// Keeps the first corner of r and sets the other from the widest line. Empty lines are neither
// measured nor counted: if the widest of 2 lines is 30 wide and 5 high, r becomes 30 wide and 5 *
// 1.1 * 2 = 11 high. Without a mapping or measurable text r is left alone. lockDC holds one
// context throughout, so the font selected here applies to each measurement.
void WinTagObject::calcRect(R& r) {
  if (!mapping) return;
  mapping->lockDC();
  HGDIOBJ font = CreateTagFont(logFont);
  HGDIOBJ previous = mapping->selectObject(font);
  R widest;
  int lines = 0;
  std::size_t start = 0;
  while (start <= tagText.size()) {
    std::size_t end = tagText.find('\n', start);
    if (end == std::string::npos) end = tagText.size();
    const std::string line = tagText.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    const R extent = mapping->getTextExtent(line.c_str());
    if (lines == 0 || extent.width() > widest.width()) widest = extent;
    ++lines;
  }
  mapping->selectObject(previous);
  mapping->deleteObject(font);
  mapping->unlockDC();
  const double w = widest.x2 - widest.x1;
  const double h = widest.y2 - widest.y1;
  if (w <= 0 || h <= 0) return;
  r.x2 = r.x1 + w;
  r.y2 = r.y1 + h * 1.1 * lines;
}

void WinTagObject::checkCommand(unsigned id, bool on) {
  if (QAction* action = FindTagCommand(popupMenu, id)) {
    action->setCheckable(true);
    action->setChecked(on);
  }
}

void WinTagObject::initMenu() {
  // Clears these checks before setting those whose bits are on, so the menu follows properties
  // however they were changed.
  for (unsigned id : {kTagFlag100, kTagLeft, kTagCenter, kTagRight, kTagRect, kTagRoundRect, kTagFlag80, kTagNoBorder,
                      kTagOpaque})
    checkCommand(id, false);
  QAction* opaque = FindTagCommand(popupMenu, kTagOpaque);
  if (opaque) opaque->setEnabled(true);
  const std::pair<Tag_Properties, unsigned> bits[] = {
      {TAG_NOBORDER, kTagNoBorder}, {TAG_RECT, kTagRect},     {TAG_ROUNDRECT, kTagRoundRect},
      {TAG_OPAQUE, kTagOpaque},     {TAG_LEFT, kTagLeft},     {TAG_RIGHT, kTagRight},
      {TAG_CENTER, kTagCenter},     {TAG_FLAG_80, kTagFlag80}, {TAG_FLAG_100, kTagFlag100}};
  for (const auto& [bit, id] : bits)
    if (properties & bit) checkCommand(id, true);
  // A round rectangle shows as opaque with the choice disabled, to match runCommand, which sets
  // both bits together.
  if (properties & TAG_ROUNDRECT) {
    checkCommand(kTagOpaque, true);
    if (opaque) opaque->setEnabled(false);
  }
}

void WinTagObject::runCommand(unsigned id) {
  constexpr Tag_Properties kAlignBits = TAG_LEFT | TAG_CENTER | TAG_RIGHT;
  constexpr Tag_Properties kBorderBits = TAG_NOBORDER | TAG_RECT | TAG_ROUNDRECT;
  switch (id) {
    case kTagFlag100: properties ^= TAG_FLAG_100; initMenu(); break;
    case kTagFlag80: properties ^= TAG_FLAG_80; initMenu(); break;
    case kTagOpaque: properties ^= TAG_OPAQUE; initMenu(); break;
    case kTagLeft:
    case kTagCenter:
    case kTagRight:
      properties = (properties & ~kAlignBits) |
                   (id == kTagLeft ? TAG_LEFT : id == kTagCenter ? TAG_CENTER : TAG_RIGHT);
      initMenu();
      repaint(nullptr);
      break;
    case kTagRect:
    case kTagRoundRect:
    case kTagNoBorder:
      // TAG_OPAQUE is not among the border bits, so it outlives a change of border: TAG_ROUNDRECT
      // | TAG_OPAQUE followed by kTagRect leaves TAG_RECT | TAG_OPAQUE.
      properties = (properties & ~kBorderBits) |
                   (id == kTagRect ? TAG_RECT : id == kTagRoundRect ? TAG_ROUNDRECT | TAG_OPAQUE : TAG_NOBORDER);
      initMenu();
      repaint(nullptr);
      break;
    case kTagEdit:
      if (editWindow) {
        destroyEditWindow();
      } else {
        createEditWindow();
      }
      checkCommand(kTagFlag100, false);
      properties &= ~TAG_FLAG_100;
      checkCommand(kTagEdit, editWindow != nullptr);
      break;
    case kTagEditor: {
      TagEditorDlg dialog(this, 1000, nullptr);
      if (dialog.DoModal() == IDOK) {
        initMenu();
        repaint(nullptr);
      }
      break;
    }
    default:
      break;
  }
}

// Needs an open edit. With borders of 4, a title 16 high and a client area of 100 by 60, the edit
// lies at (4, 20), 92 wide and 36 high.
void WinTagObject::placeEditWindow(int clientWidth, int clientHeight) {
  const int bx = getBorderX();
  const int by = getBorderY();
  editWindow->setGeometry(bx, by + titleExtent.cy, clientWidth - 2 * bx, clientHeight - 2 * by - titleExtent.cy);
}

long WinTagObject::winProc(unsigned msg, unsigned wParam, long lParam) {
  switch (msg) {
    case WM_COMMAND:
      if (wParam >= kTagFlag100 && wParam <= kTagEditor) runCommand(wParam);
      break;
    case WM_SIZE:
      if (editWindow) placeEditWindow(LowWord(lParam) & 0xFFFF, HighWord(lParam) & 0xFFFF);
      break;
    case WM_NCRBUTTONDOWN: {
      // The base class sends this message with screen coordinates when a focused tag gets a right
      // press. The checks are refreshed just before the menu shows, since properties may have
      // changed meanwhile.
      initMenu();
      const QPoint p = hwnd->mapFromGlobal(QPoint(LowWord(lParam), HighWord(lParam)));
      if (hwnd->rect().contains(p)) handlePopupMenu(hwnd, POINT{p.x(), p.y()});
      break;
    }
    default:
      break;
  }
  return WinDragObject::winProc(msg, wParam, lParam);
}

void WinTagObject::handlePopupMenu(WindowHandle window, POINT p) {
  MenuHandle menu = GetSubMenu(popupMenu, 0);
  if (!menu || !IsWindow(window)) return;
  const QPoint screen = window->mapToGlobal(QPoint(p.x, p.y));
  TrackPopupMenu(menu, 0, screen.x(), screen.y(), window);
}

// The order matters. editWindow is set before placeEditWindow and repaint, which both read it.
// setFocus(0) clears the tag's own flag, so that repaint drops the handles, while edit->setFocus()
// takes the keyboard.
void WinTagObject::createEditWindow() {
  if (editWindow || !IsWindow(hwnd)) return;
  auto* edit = new QPlainTextEdit(hwnd);
  edit->setProperty("controlId", kTagEditControlId);
  edit->setFrameShape(QFrame::NoFrame);
  QTextOption option = edit->document()->defaultTextOption();
  option.setAlignment(alignment());
  edit->document()->setDefaultTextOption(option);
  editWindow = edit;
  placeEditWindow(hwnd->width(), hwnd->height());
  setFocus(0);
  edit->setFont(logFont);
  edit->setPlainText(QString::fromStdString(tagText));
  edit->show();
  repaint(nullptr);
  edit->setFocus();
  checkCommand(kTagEdit, true);
  editFilter_ = new TagEditFilter(this, edit);
  edit->installEventFilter(editFilter_);
}

// The text is fetched while editWindow is still set, and the pointer is cleared before repaint so
// that paint draws the text again. deleteLater keeps the edit alive until control returns to the
// event loop, so one of its own events may lead here.
void WinTagObject::destroyEditWindow() {
  if (!editWindow) return;
  tagText = getTagText();
  QPlainTextEdit* edit = editWindow;
  editWindow = nullptr;
  editFilter_ = nullptr;  // owned by the edit
  edit->hide();
  edit->deleteLater();
  setFocus(1);
  repaint(nullptr);
  checkCommand(kTagEdit, false);
}

RWCString WinTagObject::getTagText() {
  // The whole text: the edit's typing limit must not cut a longer text set by the host.
  if (editWindow) return RWCString(editWindow->toPlainText().toStdString());
  return tagText;
}

void WinTagObject::setTagText(const RWCString& text) {
  tagText = text;
  if (editWindow) editWindow->setPlainText(QString::fromStdString(text));
}

long WinTagObject::editProc(unsigned msg, unsigned wParam, long lParam) {
  switch (msg) {
    case WM_COMMAND:
      return wmCommandEdit(msg, wParam, lParam);
    case WM_RBUTTONDOWN:
      createPopupMenuCommand(LowWord(lParam), HighWord(lParam));
      return 1;
    default:
      return 0;
  }
}

// The caller deletes the menu. Each action carries its command id as data, and the enabled states
// are those of the moment, so the menu is built anew for each showing.
QMenu* WinTagObject::makeEditMenu() {
  auto* menu = new QMenu;
  auto add = [&](unsigned id, unsigned textId, bool enabled) {
    char text[255] = {};
    Val::loadString(static_cast<unsigned short>(textId), text, static_cast<int>(sizeof text));
    QAction* action = menu->addAction(QString::fromLocal8Bit(text));
    action->setData(id);
    action->setEnabled(enabled);
  };
  const bool editing = editWindow != nullptr;
  const bool selection = editing && editWindow->textCursor().hasSelection();
  add(EM_UNDO, 1020, editing && editWindow->document()->isUndoAvailable());
  menu->addSeparator();
  add(WM_CUT, 1021, selection);
  add(WM_COPY, 1022, selection);
  add(WM_PASTE, 1023, !platform::ui::ClipboardText().isEmpty());
  add(kTagEditDelete, 1024, selection);
  menu->addSeparator();
  add(kTagEditSelectAll, 1025, true);
  if (udManager) {
    menu->addSeparator();
    add(kTagEditKeyword, 1026, true);
  }
  addInheritanceMenuCommand(menu);
  return menu;
}

void WinTagObject::createPopupMenuCommand(long x, long y) {
  if (!editWindow) return;
  QMenu* menu = makeEditMenu();
  const QPoint screen = editWindow->viewport()->mapToGlobal(QPoint(static_cast<int>(x), static_cast<int>(y)));
  QAction* chosen = menu->exec(screen);
  // The id is read before the menu is deleted, since the menu owns the actions added to it. A
  // dismissed menu gives 0, and no command is sent.
  const unsigned id = chosen ? chosen->data().toUInt() : 0;
  delete menu;
  if (id) editProc(WM_COMMAND, id, 0);
}

long WinTagObject::wmCommandEdit(unsigned, unsigned id, long) {
  if (!editWindow) return 0;
  switch (id) {
    case EM_UNDO: editWindow->undo(); return 1;
    case WM_CUT: editWindow->cut(); return 1;
    case WM_COPY: editWindow->copy(); return 1;
    case WM_PASTE: editWindow->paste(); return 1;
    case kTagEditDelete: editWindow->textCursor().removeSelectedText(); return 1;
    case kTagEditSelectAll: editWindow->selectAll(); return 1;
    case kTagEditKeyword:
      if (!udManager) return 1;
      {
        SelectionTypeDlg dialog(udManager);
        // The keyword reaches the edit through the clipboard, so paste runs only when the dialog
        // returned 1 and setSelTokenToClip succeeded. It replaces the selection, if there is one.
        if (dialog.run(hwnd) == 1 && udManager->setSelTokenToClip()) editWindow->paste();
      }
      return 1;
    default:
      return 0;
  }
}

}  // namespace vessomir
