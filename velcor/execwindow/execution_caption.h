#pragma once
// The execution window's caption: an optional "Exec. " + number + " - "
// prefix, the execution title, then an optional status suffix.
#include <QString>

namespace velcor::execwindow {

// Where the status suffix starts: " (view" or else " (locked"; -1 without one.
int StatusSuffixStart(const QString& caption);

// The caption without its status suffix: the prefix and the title.
QString CaptionWithoutStatusSuffix(const QString& caption);

}  // namespace velcor::execwindow
