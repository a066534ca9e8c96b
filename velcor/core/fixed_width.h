#pragma once
// Fixed-width texts: library and study keys are blank-padded to 10 characters
// in the xBase indexes, and report columns are padded to their width.

#include <QtCore/QString>

namespace velcor::core {

constexpr int KeyWidth = 10;

// The first `width` characters of a longer text; a shorter one padded with blanks on the right.
QString LeftJustify(const QString& text, int width);
// The first `width` characters of a longer text; a shorter one padded with blanks on the left.
QString RightJustify(const QString& text, int width);
// `fill` prepended (appended) until the length reaches `width`, at most `width` times.
QString PadLeft(const QString& text, const QString& fill, int width);
QString PadRight(const QString& text, const QString& fill, int width);
// key + suffix kept within the key width: when too long, Length(suffix)
// characters go from the key just before its last character.
QString AppendKeySuffix(const QString& key, const QString& suffix);

}  // namespace velcor::core
