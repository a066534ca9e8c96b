#pragma once
// The few numbered texts the platform tests show, registered by the tests
// themselves: the program's own texts belong to the program.

#include "platform/ui/string_table.h"

namespace platform::ui::testing {

inline void RegisterTestTexts() {
  static constexpr StringTableEntry kTexts[] = {
      {1129, "Heat source: %s C"},
      {1264, "\tCreate: %s\n\tEdit: %s\n\tDelete: %s\n\n"},
      {2000, "%d is out of range. Range allowed is %d to %d"},
      {2002, "%f is too big. Maximum value allowed here is %f"},
      {2003, "%.4f is out of range. Range allowed is %.4f to %.4f %s"},
      {2004, "%.4f is out of range but accepted. Range is %.4f to %.4f %s"},
  };
  StringTable::Register(kTexts);
}

}  // namespace platform::ui::testing
