#pragma once
// One file of the engine input deck: created anew when opened, one record per
// line ended by CR LF (a line break inside a record's text is written as a
// space), text in the Windows code page. A file that cannot be
// created or written raises DeckFileError; the deck then stays incomplete.

#include <QtCore/QString>
#include <fstream>
#include <stdexcept>

namespace velcor::execution {

class DeckFileError : public std::runtime_error {
 public:
  explicit DeckFileError(const QString& path);
};

// The text as one record: every line break in it (CR LF, CR, LF, and the
// vertical tab, form feed, next-line and line and paragraph separators) a space.
QString OneLineRecord(QString text);

class DeckFile {
 public:
  // Creates or truncates the file.
  void Open(const QString& path);
  void WriteLine(const QString& text);
  // Flushes and closes; closing a file that is not open does nothing.
  void Close();
  bool IsOpen() const { return stream_.is_open(); }

 private:
  std::ofstream stream_;
  QString path_;
};

}  // namespace velcor::execution
