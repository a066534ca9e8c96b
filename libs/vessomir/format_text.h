#pragma once
// What the value format kinds share: printf rendering cut to the field width,
// the saved format text ("  10-R", "  10-   3-R") and its reading back, and the
// type name shown to users.

#include <string>

#include "libs/vessomir/format_type.h"

namespace vessomir {

// printf of `format` with "." decimals, cut to its first `width` characters
// (none for a width of 0 or less).
std::string PrintCut(int width, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Width, "-", for real formats the precision and "-", then "L" or "R"; every
// number right-aligned in 4 characters.
std::string SaveFormatText(const FormatType& format);

// Reads a saved format text back into `format` through its checking setters:
// the width, the precision when `withPrecision` (set even when the width was
// refused), then the justification letter. 0 when the text does not hold
// every field (nothing changes), when a setter refused or the letter is
// neither "L" nor "R".
int RestoreFormatText(FormatType& format, const std::string& text, bool withPrecision);

// The type name of string `id` of the module owning `window`, at most 98 characters.
std::string FormatTypeName(WindowHandle window, unsigned id);

}  // namespace vessomir
