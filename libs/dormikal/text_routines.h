#pragma once
// Small text routines of the user tables.

#include <QString>

namespace dormikal {

// The text with blanks appended up to the width; a longer text stays as it is.
QString PadToWidth(const QString& text, int width);

// The folder less one final separator ("\" or "/").
QString RemoveTrailingBackslash(const QString& folder);

// The path of a file in a folder; the folder may end with a separator or not (empty: the current folder).
QString PathInFolder(const QString& folder, const QString& fileName);

// Whether the folder holds that file (its name in any letter case).
bool FileInFolder(const QString& folder, const QString& fileName);

}  // namespace dormikal
