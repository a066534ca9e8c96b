#pragma once
// Output editing of the engines' text records: integers (Iw, Iw.m), fixed
// point (Fw.d), exponent form (Ew.d, mantissa "0.1234E+01"), texts (Aw) and
// blanks (nX) and tabs (Tn). A value that does not fit its field is written as w asterisks,
// because the readers of these files (and the users) rely on fixed columns.

#include <memory>
#include <string>
#include <string_view>

namespace engines::common {

// How many numbers this process wrote as no number: NaN, an infinity, or a
// real written as asterisks, too wide for its field (an integer's asterisks are
// a known look of some fields, e.g. cable numbers from 100). A run that wrote any has
// results no one can use and must not end as a success.
long long UnwritableNumberCount();

// Iw.m: right-aligned in width, at least minDigits digits (zero-filled).
std::string FormatInteger(long long value, int width, int minDigits = 1);
// Fw.d: right-aligned, rounded to decimals; Fw.0 keeps the point ("85.").
std::string FormatFixed(double value, int width, int decimals);
// Fw.d of a trace figure: a trial value of a search, which is no result.
// Too wide for its field it is written as asterisks all the same, but it
// does not count as unwritable; NaN and infinities still do.
std::string FormatFixedTrace(double value, int width, int decimals);
// Ew.d: "0.dddE+ee" right-aligned; a three-digit exponent drops the letter.
std::string FormatExponent(double value, int width, int decimals);
// Aw: cut to width or padded with blanks on the right (a text of width characters).
std::string FormatText(std::string_view text, int width);

// The same edits appended to a record being built.
void AppendInteger(std::string& out, long long value, int width, int minDigits = 1);
void AppendFixed(std::string& out, double value, int width, int decimals);
void AppendExponent(std::string& out, double value, int width, int decimals);
// The same edits put into the width characters before end.
void PutInteger(char* end, long long value, int width, int minDigits = 1);
void PutFixed(char* end, double value, int width, int decimals);
void PutExponent(char* end, double value, int width, int decimals);
// The same, for the width and decimals of a field known when compiled: the
// edit is made without a loop or a test on them (13 and 5, for now).
template <int Width, int Decimals>
void PutFixedField(char* end, double value);
template <int Width, int Decimals>
void PutExponentField(char* end, double value);

// Room for a printed line, taken at once rather than growing field by field.
inline constexpr std::size_t kLineRoom = 160;

// One output record built field by field, in the order of its layout.
class FormattedRecord {
 public:
  // A printed line fits the record's own room; a longer one grows on the heap.
  FormattedRecord() = default;
  FormattedRecord(const FormattedRecord& other);
  FormattedRecord& operator=(const FormattedRecord& other);
  FormattedRecord& I(long long value, int width, int minDigits = 1);
  FormattedRecord& F(double value, int width, int decimals);
  FormattedRecord& E(double value, int width, int decimals);
  FormattedRecord& A(std::string_view text, int width);
  FormattedRecord& X(int blanks);
  // A text written unchanged.
  FormattedRecord& Text(std::string_view text);

  // Tn: the next field starts at column n (from 1). Moving left, later fields
  // overwrite what was written; what they do not reach stays.
  FormattedRecord& T(int column);

  // The record's text, valid while the record lives unchanged.
  std::string_view Str() const { return {data_, size_ > reach_ ? size_ : reach_}; }

 private:
  // width characters at the write position, which moves past them; their start.
  char* Field(size_t width);
  // The same, filled with blanks.
  char* BlankField(int width);
  void Grow(size_t needed);

  char room_[kLineRoom];
  char* data_ = room_;
  size_t size_ = 0;   // the write position
  size_t reach_ = 0;  // the end of what was written before a move to the left
  size_t capacity_ = kLineRoom;
  std::unique_ptr<char[]> heap_;
};

// A free-form (list-directed) output record: it starts with a blank and
// separates its values by blanks; readers rely only on the separators.
class FreeFormRecord {
 public:
  // As a formatted record, it takes its room from the records gone.
  FreeFormRecord();
  ~FreeFormRecord();
  FreeFormRecord(const FreeFormRecord&) = default;
  FreeFormRecord(FreeFormRecord&&) = default;
  FreeFormRecord& operator=(const FreeFormRecord&) = default;
  FreeFormRecord& operator=(FreeFormRecord&&) = default;

  FreeFormRecord& Add(long long value);
  FreeFormRecord& Add(int value) { return Add(static_cast<long long>(value)); }
  FreeFormRecord& Add(double value);
  FreeFormRecord& Add(std::string_view text);

  const std::string& Str() const { return text_; }

 private:
  std::string text_;
};

}  // namespace engines::common
