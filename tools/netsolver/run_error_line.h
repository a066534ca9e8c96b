#pragma once
// The log line of a section run that failed: its code, the program's own text
// for that code and what the engine or the deck writer said of the failure.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace netsolver {

QString RunErrorLine(const QString& section, int code, const QString& detail);

// The program's text of an engine code with the figures the engine's status
// file gives after it in place of its own ("ERROR! SYSTEM ERROR IN FILE UNIT
// 3"); a figure it does not give is left out. Empty for another code.
QString EngineCodeText(int code, const QStringList& figures = {});

}  // namespace netsolver
