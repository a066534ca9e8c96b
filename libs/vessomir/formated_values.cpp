/*
 * Implements copying, assignment and comparison for the formatted number, real and string. Each
 * copy constructor builds default bases and then hands over to the assignment, which copies the
 * format through the kind's base class and the value itself. A field added to one of these classes
 * therefore has to be added to its assignment, which then serves both.
 */
#include "libs/vessomir/formated_values.h"

#include <cmath>

namespace vessomir {

NumberFormatedValue::NumberFormatedValue(const NumberFormatedValue& other)
    : FormatType(), NumberFormat(), FormatedValue() {
  *this = other;
}

// Only the value changes; width and justification stay as they were.
const NumberFormatedValue& NumberFormatedValue::operator=(int v) {
  setValue(v);
  return *this;
}

const NumberFormatedValue& NumberFormatedValue::operator=(const NumberFormatedValue& other) {
  NumberFormat::operator=(static_cast<const NumberFormat&>(other));
  value = other.value;
  return *this;
}

bool NumberFormatedValue::operator==(const NumberFormatedValue& other) const {
  return NumberFormat::operator==(static_cast<const NumberFormat&>(other)) && value == other.value;
}

RealFormatedValue::RealFormatedValue(const RealFormatedValue& other) : FormatType(), RealFormat(), FormatedValue() {
  *this = other;
}

const RealFormatedValue& RealFormatedValue::operator=(double v) {
  setValue(v);
  return *this;
}

const RealFormatedValue& RealFormatedValue::operator=(const RealFormatedValue& other) {
  RealFormat::operator=(static_cast<const RealFormat&>(other));
  value = other.value;
  return *this;
}

bool RealFormatedValue::operator==(const RealFormatedValue& other) const {
  // With 2 decimals the tolerance is 0.01, so 1.231 and 1.236 are equal and 1.23 and 1.25 are not.
  // No decimals would give 10^0 = 1 and make 1.0 equal to 1.9, hence the separate 0.1.
  const double tolerance = getPrecision() == 0 ? 0.1 : std::pow(10.0, -getPrecision());
  return RealFormat::operator==(static_cast<const RealFormat&>(other)) && std::fabs(value - other.value) < tolerance;
}

StringFormatedValue::StringFormatedValue(const StringFormatedValue& other)
    : FormatType(), StringFormat(), FormatedValue() {
  *this = other;
}

const StringFormatedValue& StringFormatedValue::operator=(const std::string& v) {
  setValue(v);
  return *this;
}

const StringFormatedValue& StringFormatedValue::operator=(const StringFormatedValue& other) {
  StringFormat::operator=(static_cast<const StringFormat&>(other));
  value = other.value;
  return *this;
}

}  // namespace vessomir
