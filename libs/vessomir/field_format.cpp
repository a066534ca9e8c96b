/*
 * Copies, saves and restores a format's width and justification, leaving the text form to the
 * shared format-text functions.
 */
#include "libs/vessomir/field_format.h"

#include "libs/vessomir/format_text.h"

namespace vessomir {

int FieldFormat::setFormat(const FormatType& f) {
  if (!isA(f)) return 0;
  // Written straight to the fields, so overridden setters get no say; assignFields goes through
  // them.
  width = f.getWidth();
  justify = f.getJustify();
  return 1;
}

std::string FieldFormat::saveStringFormat() { return SaveFormatText(*this); }

int FieldFormat::restoreStringFormat(const std::string& text) { return RestoreFormatText(*this, text, false); }

int FieldFormat::setWidth(int w) {
  width = w;
  return 1;
}

int FieldFormat::setJustify(Justification j) {
  justify = j;
  return 1;
}

void FieldFormat::assignFields(const FormatType& f) {
  if (!isA(f)) return;
  setWidth(f.getWidth());
  setJustify(f.getJustify());
}

}  // namespace vessomir
