#include "platform/ui/string_table.h"

#include <QHash>
#include <stdexcept>
#include <string>

namespace platform::ui {
namespace {

// Filled at start, read for the life of the process.
QHash<int, QString>& Texts() {
  static QHash<int, QString> texts;
  return texts;
}

}  // namespace

void StringTable::Register(std::span<const StringTableEntry> entries) {
  QHash<int, QString>& texts = Texts();
  for (const StringTableEntry& entry : entries) {
    const QString text = QString::fromUtf8(entry.text);
    const auto known = texts.constFind(entry.number);
    if (known != texts.cend() && *known != text)
      throw std::logic_error("String table text " + std::to_string(entry.number) + " is registered twice");
    texts.insert(entry.number, text);
  }
}

bool StringTable::Contains(int number) { return Texts().contains(number); }

QString StringTable::Text(int number) { return Texts().value(number); }

}  // namespace platform::ui
