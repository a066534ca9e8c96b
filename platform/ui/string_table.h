#pragma once
// The program's string table: numbered texts shared by every window, the
// message boxes and the report windows. The engines' status codes are numbers
// of the same table. The texts themselves live in string_table_texts.cpp.

#include <QString>

#include "platform/ui/text_format.h"

namespace platform::ui {

struct StringTableEntry {
  int number;
  const char* text;  // UTF-8
};

class StringTable {
 public:
  static bool Contains(int number);
  // The text of `number`; a null QString when the table has none.
  static QString Text(int number);
  // The text of `number` formatted with printf arguments; empty when the
  // table has none.
  template <class... Arguments>
  static QString Format(int number, const Arguments&... arguments) {
    return FormatText(Text(number), {MessageArgument(arguments)...});
  }
};

}  // namespace platform::ui
