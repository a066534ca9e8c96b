#pragma once
// A drag object showing a text label on a drawing: an optional title line
// and a multi-line text in a font of its own. The user edits the text in
// place in an edit laid over the tag, or in the editor dialog; a popup menu
// on the focused tag sets the alignment, border and flags. The border and
// opacity settings are kept for the host, which draws or prints tags as it
// sees fit.

#include <QFont>
#include <QPointer>
#include <string>

#include "libs/vessomir/toolbox_strings.h"
#include "libs/vessomir/win_drag_object.h"

class QMenu;
class QPlainTextEdit;

namespace vessomir {

class UDManager;

using Tag_Properties = unsigned;
constexpr Tag_Properties TAG_NOBORDER = 1;
constexpr Tag_Properties TAG_RECT = 2;
constexpr Tag_Properties TAG_ROUNDRECT = 4;  // implies TAG_OPAQUE
constexpr Tag_Properties TAG_OPAQUE = 8;
constexpr Tag_Properties TAG_LEFT = 16;
constexpr Tag_Properties TAG_RIGHT = 32;
constexpr Tag_Properties TAG_CENTER = 64;
constexpr Tag_Properties TAG_FLAG_80 = 128;
constexpr Tag_Properties TAG_FLAG_100 = 256;  // cleared whenever in-place editing is switched

// The tag's popup menu commands.
enum TagCommand : unsigned {
  kTagFlag100 = 1008,
  kTagLeft = 1009,
  kTagCenter = 1010,
  kTagRight = 1011,
  kTagOpaque = 1012,
  kTagRect = 1013,
  kTagRoundRect = 1014,
  kTagEdit = 1015,
  kTagFlag80 = 1016,
  kTagNoBorder = 1017,
  kTagEditor = 1018,
};

// The in-place edit's context menu commands beyond the edit's own messages.
constexpr unsigned EM_UNDO = 199;
constexpr unsigned WM_CUT = 768;
constexpr unsigned WM_COPY = 769;
constexpr unsigned WM_PASTE = 770;
constexpr unsigned kTagEditDelete = 10000;
constexpr unsigned kTagEditSelectAll = 10001;
constexpr unsigned kTagEditKeyword = 10002;

class WinTagObject : public WinDragObject {
 public:
  explicit WinTagObject(const char* menuName = "M_WTAGOBJECT");
  // A copy loads its own popup menu and has no edit of its own.
  WinTagObject(const WinTagObject& other);
  WinTagObject& operator=(const WinTagObject& other);
  ~WinTagObject() override;

  long winProc(unsigned msg, unsigned wParam, long lParam) override;
  void paint(HDC dc, RECT client) override;

  virtual RWCString getTagText();
  virtual void setTagText(const RWCString& text);
  virtual long editProc(unsigned msg, unsigned wParam, long lParam);
  virtual long wmCommandEdit(unsigned msg, unsigned id, long lParam);
  virtual void createPopupMenuCommand(long x, long y);
  // Lets a derived class add entries to the edit's context menu.
  virtual void addInheritanceMenuCommand(QMenu* menu) { (void)menu; }

  Tag_Properties getTagProperties() const { return properties; }
  void setTagProperties(Tag_Properties p) { properties = p; }
  void setUDManager(UDManager* manager) { udManager = manager; }
  UDManager* getUDManager() const { return udManager; }
  void setTagTitleText(const RWCString& title) { tagTitleText = title; }
  const RWCString& getTagTitleText() const { return tagTitleText; }
  // Ignored while the mapping is where it was at the last fit.
  void setFont(const QFont& font);
  const QFont& getFont() const { return logFont; }
  // Sets r.x2 and r.y2 so that the text fits from (r.x1, r.y1).
  void calcRect(R& r);

  // What paint draws and how: the title, then "\r\n" and the text unless
  // editing; the alignment as DrawText flags.
  std::string drawnString() const;
  unsigned drawFormat() const;
  QMenu* getPopupMenu() const { return popupMenu; }
  QPlainTextEdit* getEditWindow() const { return editWindow; }
  // The edit's context menu as it stands now; the caller owns it.
  QMenu* makeEditMenu();

 protected:
  void initMenu();
  void handlePopupMenu(WindowHandle window, POINT p);
  void createEditWindow();
  void destroyEditWindow();

 private:
  void checkCommand(unsigned id, bool on);
  void runCommand(unsigned id);
  void placeEditWindow(int clientWidth, int clientHeight);
  Qt::Alignment alignment() const;

  std::string menuName_;
  QMenu* popupMenu = nullptr;
  QFont logFont;
  QPointer<QPlainTextEdit> editWindow;
  RWCString tagText;
  RWCString tagTitleText;
  SIZE titleExtent;
  Tag_Properties properties = TAG_LEFT;
  UDManager* udManager = nullptr;
  QObject* editFilter_ = nullptr;
};

}  // namespace vessomir
