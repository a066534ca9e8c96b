#pragma once
// A value format: how one value becomes a fixed-width text for a table column
// or a report (field width, justification and, for real numbers, decimals).
// The kinds derive virtually from FormatType, so that a formatted value, which
// is both a format of its kind and a FormatedValue, holds one FormatType part.

#include <string>

#include "libs/vessomir/window_handle.h"

namespace vessomir {

class UDKeyData;

enum Justification { LeftJustify = 0, RightJustify = 1 };

class FormatType {
 public:
  FormatType() = default;
  FormatType(const FormatType&) = default;
  FormatType& operator=(const FormatType&) = default;
  virtual ~FormatType() = default;

  virtual bool operator==(const FormatType& f) const = 0;
  // Copies the settings of a format of the same kind; 0 (nothing changes) otherwise.
  virtual int setFormat(const FormatType& f) = 0;
  // Runs the kind's editing dialog on `key` when its format is of this kind.
  virtual int setFormatDlg(WindowHandle parent, UDKeyData& key) = 0;
  // The settings as a short text ("  10-   3-R") and back; 1 when fully accepted.
  virtual std::string saveStringFormat() = 0;
  virtual int restoreStringFormat(const std::string& text) = 0;
  virtual const char* getClassName() const = 0;
  virtual std::string getFormatName() = 0;
  // Whether `f` is of this object's kind.
  virtual int isA(const FormatType& f) const = 0;
  virtual int isString() const = 0;
  virtual int isReal() const = 0;
  virtual int isNumber() const = 0;
  virtual int getWidth() const = 0;
  virtual Justification getJustify() const = 0;
  virtual int getPrecision() const = 0;
  // 1 when accepted; a refused value keeps the old one.
  virtual int setWidth(int width) = 0;
  virtual int setJustify(Justification justify) = 0;
  virtual int setPrecision(int precision) = 0;
  // The type name shown to users, from the string table of the module that
  // owns `window`; empty for a format without a kind.
  virtual std::string getTypeName(WindowHandle window) const;
};

}  // namespace vessomir
