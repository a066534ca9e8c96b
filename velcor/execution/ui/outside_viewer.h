#pragma once
// The outside viewers of the program folder: the text viewer "notepad.exe" and
// the two-file difference viewer "vdiff32.exe". Each starts shown, by absolute
// path with one argument per file, and is not waited for.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::execution {

// False, after an error box, when the viewer cannot be started.
bool StartOutsideViewer(const QString& program, const QStringList& files);

}  // namespace velcor::execution
