#pragma once
// A window handle of the toolbox library is a QWidget*. A handle is only
// compared, never followed, until it is known to name a live widget: a
// dialog the host deleted leaves a stale handle in the class-wide state.

class QWidget;

namespace vessomir {

using WindowHandle = QWidget*;

// True when `handle` names a widget that still exists.
bool IsWindow(WindowHandle handle);

// After this, `window` is no window any more, though its widget waits for
// Qt to delete it.
void MarkWindowDestroyed(QWidget* window);

// Sets a stale `handle` to null; true when it still names a widget.
bool ForgetDeadWindow(WindowHandle& handle);

}  // namespace vessomir
