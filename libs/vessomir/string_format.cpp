/*
 * Fits a text to a fixed width and routes copying, assignment and the settings dialog to shared
 * helpers. Both constructors here begin from left justification and then take over the other
 * format's settings.
 */
#include "libs/vessomir/string_format.h"

#include "libs/vessomir/format_dialogs.h"
#include "libs/vessomir/format_text.h"

namespace vessomir {

StringFormat::StringFormat(const StringFormat& other) : FormatType(), FieldFormat(LeftJustify) { *this = other; }

StringFormat::StringFormat(const FormatType& f) : FieldFormat(LeftJustify) { setFormat(f); }

const StringFormat& StringFormat::operator=(const StringFormat& other) {
  assignFields(other);
  return *this;
}

const StringFormat& StringFormat::operator=(const FormatType& f) {
  assignFields(f);
  return *this;
}

int StringFormat::setFormatDlg(WindowHandle parent, UDKeyData& key) {
  return RunFormatDialogOfKind(*this, FormatDialogKind::String, parent, key);
}

std::string StringFormat::getTypeName(WindowHandle window) const { return FormatTypeName(window, 1202); }

std::string StringFormat::getString(const std::string& value) const {
  const int width = getWidth();
  // Tested before the cast, as a negative width would become a huge unsigned one.
  if (width <= 0) return std::string();
  const std::size_t field = static_cast<std::size_t>(width);
  if (value.size() > field) return value.substr(0, field);
  const std::string blanks(field - value.size(), ' ');
  // With width 5, "ab" becomes "ab" and three blanks, or three blanks and "ab" for any
  // justification but left; "abcdefg" was already cut to "abcde".
  return getJustify() == LeftJustify ? value + blanks : blanks + value;
}

}  // namespace vessomir
