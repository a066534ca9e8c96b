#pragma once
// The parts every job log file shares: its heading, the solver's log texts
// laid out one piece per line, and the write of the lines.

#include <QtCore/QIODevice>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::network {

class TDBBaseTableParvoErrorLog;

// "Error file name: ", the date and time and the rule of "=", with
// `between` (lines and their empty line) after the file name.
QStringList CommandLogHeading(const QString& logFile, const QStringList& between = {});

// The TEXT of the command's log rows in ERRORINDEX order; false without rows.
bool ReadCommandLogTexts(TDBBaseTableParvoErrorLog& log, qint64 commandId, QStringList& texts);

// Each text cut at its carriage returns (the first line feed of a piece
// dropped, later pieces indented by six blanks), then an empty line.
void AppendCommandLogTexts(QStringList& lines, const QStringList& texts);

// False when the file cannot be opened.
bool WriteCommandLogLines(const QString& logFile, const QStringList& lines, QIODevice::OpenMode mode);

}  // namespace velcor::network
