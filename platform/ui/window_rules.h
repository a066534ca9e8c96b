#pragma once
// The rules every window of the program keeps, whoever creates it: a modal
// window stays above every other window of the program (also the ones that
// stay on top), a window shows wholly on the screen that holds its owner,
// shrunk to fit when it is larger, and its title and its push buttons'
// captions show whole (platform/ui/caption_fit.h).

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace platform::ui {

// While it lives the rules apply to every window that shows.
class ProgramWindowRules : public QObject {
 public:
  ProgramWindowRules();
  ~ProgramWindowRules() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// `window` moved and, when larger, shrunk so that its frame lies on the
// screen that holds its owner (the active window when it has none).
void FitWindowOnScreen(QWidget& window);

// `window` placed so that its frame stands in the middle of the screen that
// holds its owner (the active window when it has none).
void CentreWindowOnScreen(QWidget& window);

// The frame the window manager puts round `window`: its own once shown,
// else its owner's (the active window's), which the program's windows share.
QMargins WindowFrameMargins(const QWidget& window);

// The width of `window`'s frame: its own width, at least what its layout
// needs (it grows to that when it shows), and the frame's borders.
int WindowFrameWidth(const QWidget& window);

// The width `window`'s frame takes at an edge of an area `areaWidth` wide,
// beside another window: its width out of the maximised and full-screen
// states (as its layout or a person left it), at least what its layout
// needs, and no more than half the area unless its layout needs more, so the
// window beside it keeps the other half whatever size an earlier showing left.
int SideWindowFrameWidth(const QWidget& window, int areaWidth);

// `window` out of the maximised, minimised or full-screen state, the rest of
// its state kept: a window inside another (an MDI child) set to no state at
// all would go back to the size it had before it was first maximised.
void ShowInNormalState(QWidget& window);

// `window` out of the maximised, minimised and full-screen states and placed
// so that its frame, title bar included, fills `outer` (screen coordinates),
// as far as `outer` lies within the available area of its screen: a window's
// left, top, width and height are its frame's.
void PlaceWindowFrame(QWidget& window, const QRect& outer);

// `window` placed as PlaceWindowFrame places it, and once more as soon as the
// window manager has framed it: a window placed before it was first shown is
// framed round its client area where that stands (X11), which puts its frame a
// title bar higher than asked. For a window whose place is a rule (a side
// window at an edge of the work area), not for one a person may have moved.
void PlaceWindowFrameOnceFramed(QWidget& window, const QRect& outer);

}  // namespace platform::ui
