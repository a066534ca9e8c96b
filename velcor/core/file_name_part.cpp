/*
 * Turns a key into a file-name part byte by byte, with a predicate from each public function
 * choosing which bytes stay. Neither predicate keeps "%", which becomes "%25", so an escape cannot
 * be confused with typed text.
 */
#include "velcor/core/file_name_part.h"

#include <QtCore/QByteArray>

namespace velcor::core {

namespace {

bool Capital(unsigned char byte) { return byte >= 'A' && byte <= 'Z'; }
bool Digit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

template <class Kept>
QString Encode(const QString& key, Kept kept) {
  static const char kHex[] = "0123456789ABCDEF";
  const QByteArray bytes = key.toUtf8();
  QString part;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    // A lone "." is both first and last, so KeyFileNamePart turns it into "%2E".
    if (kept(byte, i == 0 || i + 1 == bytes.size())) {
      part += QLatin1Char(static_cast<char>(byte));
    } else {
      part += QLatin1Char('%');
      part += QLatin1Char(kHex[byte >> 4]);
      part += QLatin1Char(kHex[byte & 0x0F]);
    }
  }
  return part;
}

}  // namespace

QString KeyFileNamePart(const QString& key) {
  return Encode(key, [](unsigned char byte, bool atEnd) {
    return Capital(byte) || (byte >= 'a' && byte <= 'z') || Digit(byte) || byte == ' ' || byte == '-' ||
           byte == '_' || (byte == '.' && !atEnd);
  });
}

// Small letters are escaped: "a" gives "%61" and "A" stays, so the two differ even when case is
// ignored.
QString CaseSafeKeyFileNamePart(const QString& key) {
  return Encode(key, [](unsigned char byte, bool) { return Capital(byte) || Digit(byte) || byte == '-' || byte == '_'; });
}

}  // namespace velcor::core
