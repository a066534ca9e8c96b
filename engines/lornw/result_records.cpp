/*
 * Formats single results as comma-separated records and returns them without writing. Rows of
 * options 1 to 3 begin with their cable number; those of options 4 to 6 carry none, so a
 * CableNumberRecord has to come before them.
 */
#include "engines/lornw/result_records.h"

#include "engines/common/record_format.h"

namespace engines::lornw {

using common::FormattedRecord;
using common::FreeFormRecord;

namespace {

// scale, value, value and the two "*" fields the viewer expects of options 4 and 5.
std::string ScaleRow(double scale, double current, double value) {
  // The stars are appended as plain text after the free-form part, bringing the row to five
  // fields.
  return FreeFormRecord().Add(scale).Add(",").Add(current).Add(",").Add(value).Str() + ",*,*";
}

}  // namespace

std::string OptionHeaderRecord(int option, int cables) {
  // Number and comma are added as one string, so no blank can come between them.
  return FreeFormRecord().Add(std::to_string(option) + ",").Add(cables).Str();
}

std::string Option1ResultRow(int cable, double scale, double current) {
  return std::string(FormattedRecord().I(cable, 3).Text(",").F(scale, 6, 2).Text(",").F(current, 7, 1).Str());
}

std::string Option2ResultRow(int cable, double temperature) {
  return std::string(FormattedRecord().I(cable, 3).Text(",").F(temperature, 6, 0).Str());
}

std::string Option3ResultRow(int cable, double hours) {
  return std::string(FormattedRecord().I(cable, 3).Text(",").F(hours, 9, 3).Str());
}

std::string CableNumberRecord(int cable) { return FreeFormRecord().Add(cable).Str(); }

std::string Option4ResultRow(double scale, double current, double temperature) {
  return ScaleRow(scale, current, temperature);
}

std::string Option5ResultRow(double scale, double current, double hours) { return ScaleRow(scale, current, hours); }

std::string Option6ResultRow(double hours, double temperature) {
  // The leading star fills the place of the scale, so this row also has five fields, with the
  // temperature third.
  return std::string(FormattedRecord().Text("*,").F(hours, 9, 3).Text(",").F(temperature, 9, 2).Text(",*,*").Str());
}

}  // namespace engines::lornw
