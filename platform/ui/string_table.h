#pragma once
// The program's string table: numbered texts shared by every window, the
// message boxes and the report windows. The engines' status codes are numbers
// of the same table. The table is the mechanism; a program registers its own
// texts at start.

#include <QString>
#include <span>

#include "platform/ui/text_format.h"

namespace platform::ui {

struct StringTableEntry {
  int number;
  const char* text;  // UTF-8
};

class StringTable {
 public:
  // Adds numbered texts. Registering a text again changes nothing; a number
  // registered with another text is a std::logic_error naming it.
  static void Register(std::span<const StringTableEntry> entries);
  static bool Contains(int number);
  // The text of `number`; a null QString when the table has none.
  static QString Text(int number);
  // The text of `number` formatted with printf arguments; empty when the
  // table has none. Without arguments the text stands as written, "%" and all.
  template <class... Arguments>
  static QString Format(int number, const Arguments&... arguments) {
    if constexpr (sizeof...(Arguments) == 0)
      return Text(number);
    else
      return FormatText(Text(number), {MessageArgument(arguments)...});
  }
};

}  // namespace platform::ui
