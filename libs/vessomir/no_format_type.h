/*
 * Answers the whole FormatType interface with constants, so that a value without a format can be
 * handled like the others. Since there is no state, copying or assigning from another format
 * changes nothing. The plain setters still report 1, while the dialog and the restoring of a text
 * report 0.
 */
#pragma once
// The format of values shown without one ("NONE"): no state, equal to every
// format, of no kind (not even its own), refusing every saved text.

#include "libs/vessomir/format_type.h"

namespace vessomir {

class NoFormatType : public virtual FormatType {
 public:
  NoFormatType() = default;
  NoFormatType(const NoFormatType&) : FormatType() {}
  explicit NoFormatType(const FormatType&) {}
  ~NoFormatType() override = default;

  const NoFormatType& operator=(const NoFormatType&) { return *this; }
  virtual const NoFormatType& operator=(const FormatType&) { return *this; }
  // The left operand decides: with another format on the left, that format's own comparison runs
  // and may say otherwise.
  bool operator==(const NoFormatType&) const { return 1; }
  bool operator!=(const NoFormatType&) const { return 0; }
  bool operator==(const FormatType&) const override { return 1; }
  bool operator!=(const FormatType&) const { return 0; }

  int setFormat(const FormatType&) override { return 1; }
  int setFormatDlg(WindowHandle, UDKeyData&) override { return 0; }
  std::string saveStringFormat() override { return std::string(); }
  // Even the empty text that saveStringFormat gives is refused.
  int restoreStringFormat(const std::string&) override { return 0; }
  const char* getClassName() const override { return "NoFormatType"; }
  std::string getFormatName() override { return "NONE"; }
  int isA(const FormatType&) const override { return 0; }
  int isString() const override { return 0; }
  int isReal() const override { return 0; }
  int isNumber() const override { return 0; }
  int getWidth() const override { return 0; }
  Justification getJustify() const override { return LeftJustify; }
  int getPrecision() const override { return 0; }
  int setWidth(int) override { return 1; }
  int setJustify(Justification) override { return 1; }
  int setPrecision(int) override { return 1; }
};

}  // namespace vessomir
