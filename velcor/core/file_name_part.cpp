#include "velcor/core/file_name_part.h"

namespace velcor::core {

QString KeyFileNamePart(const QString& key) {
  static const char kHex[] = "0123456789ABCDEF";
  QString part;
  for (const unsigned char byte : key.toUtf8()) {
    const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == '-' || byte == '_';
    if (kept) {
      part += QLatin1Char(static_cast<char>(byte));
    } else {
      part += QLatin1Char('%');
      part += QLatin1Char(kHex[byte >> 4]);
      part += QLatin1Char(kHex[byte & 0x0F]);
    }
  }
  return part;
}

}  // namespace velcor::core
