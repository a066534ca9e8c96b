/*
 * Brings texts to a set width: the justify functions pad or cut, while the pad functions only add,
 * and AppendKeySuffix shortens the key to make room for its suffix.
 */
#include "velcor/core/fixed_width.h"

#include "velcor/core/words.h"

namespace velcor::core {

QString LeftJustify(const QString& text, int width) {
  if (text.size() > width) return text.left(width);
  return text.leftJustified(width, QLatin1Char(' '));
}

QString RightJustify(const QString& text, int width) {
  if (text.size() > width) return text.left(width);
  return text.rightJustified(width, QLatin1Char(' '));
}

QString PadLeft(const QString& text, const QString& fill, int width) {
  QString result = text;
  // Counting the rounds ends the loop for an empty fill; a longer fill may overshoot, as "xyz"
  // before "ab" at width 4 gives 5 characters.
  for (int i = 0; i < width && result.size() < width; ++i) result.prepend(fill);
  return result;
}

QString PadRight(const QString& text, const QString& fill, int width) {
  QString result = text;
  for (int i = 0; i < width && result.size() < width; ++i) result.append(fill);
  return result;
}

QString AppendKeySuffix(const QString& key, const QString& suffix) {
  QString base = key;
  // A 10-character key with a 2-character suffix loses 2 characters from position 8 on: 8 + 2 =
  // 10.
  if (key.size() + suffix.size() > KeyWidth)
    base = DeleteChars(key, static_cast<int>(key.size() - suffix.size()), static_cast<int>(suffix.size()));
  return base + suffix;
}

}  // namespace velcor::core
