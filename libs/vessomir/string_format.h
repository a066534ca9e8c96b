#pragma once
// The format of texts ("STRING"): a width and a justification, left by default.

#include "libs/vessomir/field_format.h"

namespace vessomir {

class StringFormat : public FieldFormat {
 public:
  StringFormat() : FieldFormat(LeftJustify) {}
  StringFormat(const StringFormat& other);
  // The defaults, and `f`'s settings when it is a string format.
  explicit StringFormat(const FormatType& f);
  ~StringFormat() override = default;

  const StringFormat& operator=(const StringFormat& other);
  virtual const StringFormat& operator=(const FormatType& f);
  bool operator==(const StringFormat& other) const { return sameFields(other); }
  bool operator!=(const StringFormat& other) const { return !(*this == other); }
  bool operator==(const FormatType& f) const override { return sameFields(f); }

  using FieldFormat::setFormat;
  int setFormatDlg(WindowHandle parent, UDKeyData& key) override;
  const char* getClassName() const override { return "StringFormat"; }
  std::string getFormatName() override { return "STRING"; }
  int isA(const FormatType& f) const override { return f.isString(); }
  int isString() const override { return 1; }
  int isReal() const override { return 0; }
  int isNumber() const override { return 0; }
  int setPrecision(int) override { return 0; }
  std::string getTypeName(WindowHandle window) const override;

  // Cut to the width, or padded with blanks to it.
  std::string getString(const std::string& value) const;
};

}  // namespace vessomir
