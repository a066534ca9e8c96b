#pragma once
// Captions shown whole whatever the font: a push button placed by hand at a
// width its caption outgrows, and a window's title, which the window manager
// cuts short in a title bar narrower than it.

class QPushButton;
class QWidget;

namespace platform::ui {

// The width `button` needs to show its caption whole, at least `designWidth`.
int CaptionWidth(const QPushButton& button, int designWidth);

// Every push button of `window` narrower than its caption widened to it,
// kept inside its parent as laid out (moved left when it would stand past its
// right edge); a button of fixed width gets that width as its fixed width. A
// button that would so cover another control is left to its window, whose
// layout must make room for it.
void FitButtonCaptions(QWidget& window);

// The width a title bar needs to show `window`'s title whole, beside the
// window manager's icon and buttons; 0 for a window without a title.
int TitleBarWidth(const QWidget& window);

// `window` widened, when narrower, to show its title whole.
void FitTitle(QWidget& window);

}  // namespace platform::ui
