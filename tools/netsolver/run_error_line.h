#pragma once
// The log line of a section run that failed: its code, the program's own text
// for that code and what the engine or the deck writer said of the failure.

#include <QtCore/QString>

namespace netsolver {

QString RunErrorLine(const QString& section, int code, const QString& detail);

}  // namespace netsolver
