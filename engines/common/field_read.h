#pragma once
// Fixed-column input of one record: texts (Aw), integers (Iw), reals (Fw.d),
// hexadecimal integers (Zw) and skipped columns (nX). A short record counts as
// padded with blanks, so missing fields at its end read as blank texts and 0.
// Blanks inside a numeric field are ignored; a comma ends a numeric field
// early (free-form decks put commas between fields). A real without a point
// is read as its digits times 10^-d, as the Fw.d edit does.

#include <string>
#include <string_view>

#include "engines/common/channel.h"
#include "engines/common/run_time_error.h"

namespace engines::common {

class FieldReader {
 public:
  // With a channel to stop on, a malformed field ends the process through the run-time error.
  explicit FieldReader(std::string record, const Channel* stopOnErrorOf = nullptr)
      : record_(std::move(record)), stopOnErrorOf_(stopOnErrorOf) {}

  ReadStatus A(std::string& text, int width);
  ReadStatus I(int& value, int width);
  ReadStatus F(double& value, int width, int decimals);
  ReadStatus Z(int& value, int width);
  void X(int columns) { position_ += static_cast<size_t>(columns > 0 ? columns : 0); }

 private:
  // The text of a numeric field without its blanks: up to width columns,
  // ended early by a comma. Valid until the next field is read.
  std::string_view NumericField(int width);
  ReadStatus Checked(ReadStatus status);

  std::string record_;
  std::string squeezed_;  // a field with blanks inside, without them
  size_t position_ = 0;
  const Channel* stopOnErrorOf_;
};

// Reads the next record of a channel for fixed-column fields; the end of the
// file, and later a malformed field, end the process.
FieldReader ReadFieldRecord(int unit);

}  // namespace engines::common
