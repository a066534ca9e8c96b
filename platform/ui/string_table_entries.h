#pragma once
// The entries that string_table_texts.cpp defines; read only by the table.

#include <span>

#include "platform/ui/string_table.h"

namespace platform::ui {

std::span<const StringTableEntry> StringTableEntries();

}  // namespace platform::ui
