#pragma once
// What the library windows share: the rights rule that makes a window
// view-only, the list glyph of an entry another user holds, and the
// hourglass of a long command.

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace velcor::libraries {

// The list glyph of an entry locked by another user: the lock before the entry's own picture.
inline constexpr int kLockedGlyphWidth = 34;
QIcon LockBeforeGlyph(const QPixmap& glyph);

// True when the user's right on a library (`level` as the logon gives it: -1
// absent, 0 view, 1 change) allows no change. Under a logon an absent
// right gives none.
bool IsViewOnlyRight(int level, bool loggedOn);

// "<caption>", "<caption> (view mode)", "<caption> (<what> locked by <holder>)" or both.
QString AccessCaption(const QString& caption, const QString& what, bool viewOnly, const QString& holder);

// The hourglass for the time of a command.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace velcor::libraries
