#pragma once
// How values sit in the fixed-width bytes of a record: numbers right-aligned
// with "." and a fixed number of decimals, logicals "T"/"F", dates YYYYMMDD,
// text blank-padded. Shared by the table, the expressions and the imports.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xbase/field.h"
#include "platform/xbase/value.h"

namespace platform::xbase {

// The number right-aligned in width characters with the given decimals;
// nothing when it does not fit (dBase would write asterisks).
std::optional<std::string> FormatFixed(double number, int width, int decimals);
// A number's text as a field holds it; blanks or text that is no number read as 0.
double ParseNumber(std::string_view text);
// The block number a memo field holds: 0 when blank; nothing when the bytes
// are no block number (a sign, a point, letters, or beyond 32 bits).
std::optional<std::uint32_t> ParseMemoBlock(std::string_view raw);
// A date text "mm/dd/yy", "mm/dd/yyyy" or "yyyymmdd" as YYYYMMDD; blank for an
// empty text; nothing when it is no date.
std::optional<std::string> ParseDate(std::string_view text);

// The field's bytes as a value (character fields keep their trailing blanks).
Value DecodeField(std::string_view raw, const FieldDef& field);
// Bytes for a field from Windows-1252 text: padded or cut for C; parsed for N, L, D.
std::string EncodeText(std::string_view bytes, const FieldDef& field);
// Bytes for a numeric value; throws FieldError when the field cannot hold it.
std::string EncodeNumber(double number, const FieldDef& field);
std::string EncodeLogical(bool value, const FieldDef& field);
// A field's blank bytes (what append-blank writes).
std::string BlankField(const FieldDef& field);

}  // namespace platform::xbase
