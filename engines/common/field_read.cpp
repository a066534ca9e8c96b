#include "engines/common/field_read.h"

#include <cctype>
#include <cmath>

#include "engines/common/list_read.h"

namespace engines::common {

namespace {

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\t') out += c;
  return out;
}

}  // namespace

std::string FieldReader::NumericField(int width) {
  std::string field;
  for (int i = 0; i < width; ++i, ++position_) {
    if (position_ >= record_.size()) break;  // padded with blanks
    if (record_[position_] == ',') {
      ++position_;
      break;
    }
    field += record_[position_];
  }
  return WithoutBlanks(field);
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
  std::string field = NumericField(width);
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
  std::string field = NumericField(width);
  if (field.empty()) {
    value = 0.0;
    return ReadStatus::Ok;
  }
  double parsed = 0.0;
  if (!ParseReal(field, parsed)) return Checked(ReadStatus::BadValue);
  if (field.find('.') == std::string::npos) parsed *= std::pow(10.0, -decimals);
  value = parsed;
  return ReadStatus::Ok;
}

ReadStatus FieldReader::Z(int& value, int width) {
  std::string field = NumericField(width);
  unsigned long long parsed = 0;
  for (char c : field) {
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
