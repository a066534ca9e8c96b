/*
 * Paints two pixmaps on one canvas for the lock icon, and derives the view-only flag and window
 * caption from plain values, keeping no state.
 */
#include "velcor/libraries/library_access.h"

#include <QPainter>

#include "velcor/core/ui/image_lists.h"

namespace velcor::libraries {

QIcon LockBeforeGlyph(const QPixmap& glyph) {
  QPixmap both(kLockedGlyphWidth, 16);
  both.fill(Qt::transparent);
  QPainter painter(&both);
  painter.drawPixmap(0, 0, core::BitmapResource(QStringLiteral("LOCKSHUT")));
  // Starting at 18 leaves 16 of the 34 pixels for the glyph.
  painter.drawPixmap(18, 0, glyph);
  painter.end();
  return QIcon(both);
}

// Level -1 without a logon still allows changes.
bool IsViewOnlyRight(int level, bool loggedOn) { return level == 0 || (level == -1 && loggedOn); }

QString AccessCaption(const QString& caption, const QString& what, bool viewOnly, const QString& holder) {
  QString text = caption;
  if (viewOnly) text += QStringLiteral(" (view mode)");
  if (!holder.isEmpty()) text += QStringLiteral(" (") + what + QStringLiteral(" locked by ") + holder + QLatin1Char(')');
  return text;
}

}  // namespace velcor::libraries
