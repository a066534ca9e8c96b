#include "platform/ui/string_table.h"

#include <QHash>

#include "platform/ui/string_table_entries.h"

namespace platform::ui {
namespace {

// Built once, on first use, and shared for the life of the process.
const QHash<int, QString>& LoadedStringTable() {
  static const QHash<int, QString> table = [] {
    QHash<int, QString> texts;
    for (const StringTableEntry& entry : StringTableEntries()) {
      Q_ASSERT_X(!texts.contains(entry.number), "StringTable", "a number appears twice");
      texts.insert(entry.number, QString::fromUtf8(entry.text));
    }
    return texts;
  }();
  return table;
}

}  // namespace

bool StringTable::Contains(int number) {
  return LoadedStringTable().contains(number);
}

QString StringTable::Text(int number) {
  return LoadedStringTable().value(number);
}

}  // namespace platform::ui
