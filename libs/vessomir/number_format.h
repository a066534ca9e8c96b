#pragma once
// The format of whole numbers ("NUM"): a width and a justification, right by default.

#include "libs/vessomir/field_format.h"

namespace vessomir {

class NumberFormat : public FieldFormat {
 public:
  NumberFormat() : FieldFormat(RightJustify) {}
  NumberFormat(const NumberFormat& other);
  // The defaults, and `f`'s settings when it is a number format.
  explicit NumberFormat(const FormatType& f);
  ~NumberFormat() override = default;

  const NumberFormat& operator=(const NumberFormat& other);
  virtual const NumberFormat& operator=(const FormatType& f);
  bool operator==(const NumberFormat& other) const { return sameFields(other); }
  bool operator!=(const NumberFormat& other) const { return !(*this == other); }
  bool operator==(const FormatType& f) const override { return sameFields(f); }

  using FieldFormat::setFormat;
  int setFormatDlg(WindowHandle parent, UDKeyData& key) override;
  const char* getClassName() const override { return "NumberFormat"; }
  std::string getFormatName() override { return "NUM"; }
  int isA(const FormatType& f) const override { return f.isNumber(); }
  int isString() const override { return 0; }
  int isReal() const override { return 0; }
  int isNumber() const override { return 1; }
  int setPrecision(int) override { return 1; }
  std::string getTypeName(WindowHandle window) const override;

  // Printed with "%*d"; a number too wide for the field in scientific notation.
  std::string getString(int value) const;
};

}  // namespace vessomir
