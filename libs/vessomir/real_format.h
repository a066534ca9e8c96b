#pragma once
// The format of real numbers ("REAL"): a width of at least 2, a justification
// (right by default) and a number of decimals below width - 1.

#include "libs/vessomir/format_type.h"

namespace vessomir {

class RealFormat : public virtual FormatType {
 public:
  RealFormat() = default;
  RealFormat(const RealFormat& other);
  // The defaults, and `f`'s settings when it is a real format.
  explicit RealFormat(const FormatType& f);
  ~RealFormat() override = default;

  const RealFormat& operator=(const RealFormat& other);
  virtual const RealFormat& operator=(const FormatType& f);
  bool operator==(const RealFormat& other) const;
  bool operator!=(const RealFormat& other) const { return !(*this == other); }
  bool operator==(const FormatType& f) const override;

  // The width, then the precision, then the justification, each only when
  // the one before was accepted.
  int setFormat(int width, int precision, Justification justify);
  int setFormat(const FormatType& f) override;
  int setFormatDlg(WindowHandle parent, UDKeyData& key) override;
  std::string saveStringFormat() override;
  int restoreStringFormat(const std::string& text) override;
  const char* getClassName() const override { return "RealFormat"; }
  std::string getFormatName() override { return "REAL"; }
  int isA(const FormatType& f) const override { return f.isReal(); }
  int isString() const override { return 0; }
  int isReal() const override { return 1; }
  int isNumber() const override { return 0; }
  int getWidth() const override { return width; }
  Justification getJustify() const override { return justify; }
  int getPrecision() const override { return precision; }
  int setWidth(int w) override;
  int setJustify(Justification j) override;
  int setPrecision(int p) override;
  std::string getTypeName(WindowHandle window) const override;

  // Fixed notation with fewer decimals when the field is short, scientific
  // notation when the integer part does not fit.
  virtual std::string getString(double value) const;

 private:
  int width = 0;
  Justification justify = RightJustify;
  int precision = 0;
};

}  // namespace vessomir
