#pragma once
// Text files that engines and batch files write while the program waits for
// them, and the report files the program writes itself. Lines are written
// with CR LF; lines read may end with CR LF or LF.

#include <chrono>
#include <stdexcept>

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::core {

// An input/output error of a routine that reports errors to its caller.
class FileIoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How long WaitOpenTextFile keeps trying. A file that another program holds
// is waited for while it stays held, up to `heldLimit`; any other failure (a
// missing file) gets `otherAttempts` tries. Every retry pauses first.
struct FileOpenWait {
  std::chrono::milliseconds pause{10};
  int otherAttempts = 20;
  std::chrono::milliseconds heldLimit{60000};
};

// Opens `name` for reading into `file`. On failure, shows message 1247 with
// the Windows error code (2 missing, 32 held) when `showError` is set.
bool WaitOpenTextFile(QFile& file, const QString& name, bool showError, const FileOpenWait& wait = {});
// Writes the line in Windows-1252, as the report readers expect, and its line end; `result` receives the line written.
// Throws FileIoError when the write fails.
void WriteReportLine(QIODevice& file, const QString& line, QString& result);
// Every line of an open file without its line end, read as Windows-1252.
QStringList ReadReportLines(QIODevice& file);
// Appends every line of `source` to `target`; false when either is missing.
// Throws FileIoError when reading or writing fails.
bool AppendTextFile(const QString& source, const QString& target);
// Size in bytes; throws FileIoError when the file cannot be read.
qint64 FileSizeOf(const QString& name);

}  // namespace velcor::core
