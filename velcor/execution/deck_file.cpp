#include "velcor/execution/deck_file.h"

#include "platform/os/paths.h"
#include "platform/os/windows1252.h"

namespace velcor::execution {

DeckFileError::DeckFileError(const QString& path)
    : std::runtime_error(("Cannot write the deck file " + path).toStdString()) {}

QString OneLineRecord(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  for (const char16_t lineBreak : {u'\r', u'\n', u'\v', u'\f', u'\u0085', u'\u2028', u'\u2029'})
    text.replace(QChar(lineBreak), QLatin1Char(' '));
  return text;
}

void DeckFile::Open(const QString& path) {
  Close();
  path_ = path;
  stream_.open(platform::os::NativePath(path.toStdString()), std::ios::binary | std::ios::trunc);
  if (!stream_) throw DeckFileError(path_);
}

void DeckFile::WriteLine(const QString& text) {
  if (!stream_.is_open()) throw DeckFileError(path_);
  // A line break typed inside a value (a cable's title) would split the
  // record and shift every later one for the engine: it goes in as a space.
  stream_ << platform::os::ToWindows1252(OneLineRecord(text).toStdString()) << "\r\n";
  if (!stream_) throw DeckFileError(path_);
}

void DeckFile::Close() {
  if (!stream_.is_open()) return;
  stream_.flush();
  const bool written = static_cast<bool>(stream_);
  stream_.close();
  if (!written) throw DeckFileError(path_);
}

}  // namespace velcor::execution
