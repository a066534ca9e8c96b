/*
 * Cuts one record into columns and converts each piece, moving one position rightwards, so calls
 * must follow the order of the columns. The numeric edits take their text from NumericField and
 * pass failures to Checked, which stops the run if a channel was given and otherwise returns the
 * status. A failed conversion leaves the caller's variable as it was, though the position has
 * already moved on.
 */
#include "engines/common/field_read.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engines/common/list_read.h"

namespace engines::common {

namespace {

bool IsFieldBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view FieldReader::NumericField(int width) {
  const size_t start = std::min(position_, record_.size());
  const size_t limit = std::min(record_.size(), start + static_cast<size_t>(width > 0 ? width : 0));
  size_t end = start;
  while (end < limit && record_[end] != ',') ++end;
  // The comma is passed too: in "12,345" with width 5 the field is "12" and the next one starts at
  // the 3. Without a comma the field uses up its columns, and a position already beyond the
  // record's end does not move back.
  position_ = end < limit ? end + 1 : (width > 0 ? std::max(position_, limit) : position_);
  std::string_view field(record_.data() + start, end - start);
  while (!field.empty() && IsFieldBlank(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsFieldBlank(field.back())) field.remove_suffix(1);
  // One pass over the field: a set search would look up each character.
  if (std::none_of(field.begin(), field.end(), IsFieldBlank)) return field;
  squeezed_.clear();
  for (char c : field)
    if (!IsFieldBlank(c)) squeezed_ += c;
  return squeezed_;
}

ReadStatus FieldReader::Checked(ReadStatus status) {
  if (status != ReadStatus::Ok && stopOnErrorOf_) StopOnReadError(*stopOnErrorOf_, status);
  return status;
}

ReadStatus FieldReader::A(std::string& text, int width) {
  text = position_ < record_.size() ? record_.substr(position_, static_cast<size_t>(width)) : "";
  text.resize(static_cast<size_t>(width), ' ');
  position_ += static_cast<size_t>(width);
  return ReadStatus::Ok;
}

ReadStatus FieldReader::I(int& value, int width) {
  const std::string_view field = NumericField(width);
  if (field.empty()) {
    value = 0;
    return ReadStatus::Ok;
  }
  int parsed = 0;
  if (!ParseInteger(field, parsed)) return Checked(ReadStatus::BadValue);
  value = parsed;
  return ReadStatus::Ok;
}

ReadStatus FieldReader::F(double& value, int width, int decimals) {
  const std::string_view field = NumericField(width);
  if (field.empty()) {
    value = 0.0;
    return ReadStatus::Ok;
  }
  double parsed = 0.0;
  if (!ParseReal(field, parsed)) return Checked(ReadStatus::BadValue);
  // With decimals 2, "1234" gives 12.34; an exponent does not prevent the scaling, so "12E3" gives
  // 120.
  if (field.find('.') == std::string_view::npos) parsed *= std::pow(10.0, -decimals);
  value = parsed;
  return ReadStatus::Ok;
}

ReadStatus FieldReader::Z(int& value, int width) {
  const std::string_view field = NumericField(width);
  unsigned long long parsed = 0;
  for (char c : field) {
    // Testing before the multiplication lets at most eight significant digits through; FFFFFFFF is
    // accepted and becomes -1 in the int.
    if (!std::isxdigit(static_cast<unsigned char>(c)) || parsed > 0xFFFFFFFULL)
      return Checked(ReadStatus::BadValue);
    int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
    parsed = parsed * 16 + static_cast<unsigned>(digit);
  }
  value = static_cast<int>(parsed);
  return ReadStatus::Ok;
}

FieldReader ReadFieldRecord(int unit) {
  Channel& channel = ChannelOf(unit);
  std::string record;
  if (!channel.ReadRecord(record)) StopOnReadError(channel, ReadStatus::EndOfFile);
  return FieldReader(std::move(record), &channel);
}

}  // namespace engines::common
