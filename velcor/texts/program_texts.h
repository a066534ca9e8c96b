#pragma once
// The main program's numbered texts. They are registered with the string
// table when the program starts; every target that links velcor_texts (all
// of velcor does, through velcor_core) carries them whole.

#include <span>

#include "platform/ui/string_table.h"

namespace velcor::texts {

std::span<const platform::ui::StringTableEntry> ProgramTexts();

}  // namespace velcor::texts
