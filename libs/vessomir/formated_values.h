/*
 * Joins a stored value to the format that renders it: getStringValue hands the object's own value
 * to its kind's getString, so a changed width or justification shows at the next call. Assigning a
 * plain value keeps the format, assigning a format of the kind keeps the value, and assigning
 * another formatted value copies both. The class without a format stores nothing and renders as
 * empty text.
 */
#pragma once
// A value together with its format: each formatted value is at the same time a
// format of its kind and a FormatedValue, sharing one FormatType part.

#include <string>

#include "libs/vessomir/no_format_type.h"
#include "libs/vessomir/number_format.h"
#include "libs/vessomir/real_format.h"
#include "libs/vessomir/string_format.h"

namespace vessomir {

// The virtual base lets code that holds only a FormatedValue call getWidth or setFormat and reach
// the kind's implementation, which comes from the sibling base class. With a plain base there
// would be two FormatType parts, and the pure functions of this one would stay unimplemented.
class FormatedValue : public virtual FormatType {
 public:
  FormatedValue() = default;
  // Copies nothing on purpose of the class split: the shared FormatType part is filled by the
  // derived class through its kind's format, and this class has no data of its own.
  FormatedValue(const FormatedValue&) : FormatType() {}
  FormatedValue& operator=(const FormatedValue&) { return *this; }
  ~FormatedValue() override = default;

  // The value rendered with the format.
  virtual std::string getStringValue() = 0;
};

class NumberFormatedValue : public NumberFormat, public FormatedValue {
 public:
  NumberFormatedValue() = default;
  NumberFormatedValue(const NumberFormatedValue& other);

  using NumberFormat::operator=;
  using NumberFormat::operator==;
  // Declaring an assignment here hides those of the base class, so the using line above is what
  // keeps assignment from a bare format available.
  const NumberFormatedValue& operator=(int v);
  const NumberFormatedValue& operator=(const NumberFormatedValue& other);
  // Equal formats and equal values.
  bool operator==(const NumberFormatedValue& other) const;
  bool operator!=(const NumberFormatedValue& other) const { return !(*this == other); }

  int getValue() const { return value; }
  void setValue(int v) { value = v; }
  const char* getClassName() const override { return "NumberFormatedValue"; }
  std::string getStringValue() override { return getString(value); }

 private:
  int value = 0;
};

class RealFormatedValue : public RealFormat, public FormatedValue {
 public:
  RealFormatedValue() = default;
  RealFormatedValue(const RealFormatedValue& other);

  using RealFormat::operator=;
  using RealFormat::operator==;
  const RealFormatedValue& operator=(double v);
  const RealFormatedValue& operator=(const RealFormatedValue& other);
  // Equal formats and values closer than 10^-precision (0.1 for no decimals).
  bool operator==(const RealFormatedValue& other) const;
  // Follows the tolerance of operator==, so 1.000 and 1.004 with 2 decimals do not count as
  // different.
  bool operator!=(const RealFormatedValue& other) const { return !(*this == other); }

  double getValue() const { return value; }
  void setValue(double v) { value = v; }
  const char* getClassName() const override { return "RealFormatedValue"; }
  std::string getStringValue() override { return getString(value); }

 private:
  double value = 0.0;
};

class StringFormatedValue : public StringFormat, public FormatedValue {
 public:
  StringFormatedValue() = default;
  StringFormatedValue(const StringFormatedValue& other);

  using StringFormat::operator=;
  using StringFormat::operator==;
  const StringFormatedValue& operator=(const std::string& v);
  const StringFormatedValue& operator=(const StringFormatedValue& other);
  // Equal formats; the texts are not compared.
  bool operator==(const StringFormatedValue& other) const { return StringFormat::operator==(other); }
  // Two different texts under equal formats do not count as different here; to detect a changed
  // text, compare getValue().
  bool operator!=(const StringFormatedValue& other) const { return !(*this == other); }

  // Returns a copy, which stays valid after a later setValue or the end of this object.
  const std::string getValue() const { return value; }
  void setValue(const std::string& v) { value = v; }
  const char* getClassName() const override { return "StringFormatedValue"; }
  std::string getStringValue() override { return getString(value); }

 private:
  std::string value;
};

// There is no value to carry, so copying and assigning do nothing and two objects are equal in
// every case.
class NoFormatedValue : public NoFormatType, public FormatedValue {
 public:
  NoFormatedValue() = default;
  NoFormatedValue(const NoFormatedValue&) : FormatType(), NoFormatType(), FormatedValue() {}

  using NoFormatType::operator=;
  using NoFormatType::operator==;
  const NoFormatedValue& operator=(const NoFormatedValue&) { return *this; }
  bool operator==(const NoFormatedValue&) const { return 1; }
  bool operator!=(const NoFormatedValue&) const { return 0; }

  std::string getStringValue() override { return std::string(); }
};

}  // namespace vessomir
