// The engines' readers of deck records on any input: fixed-column fields read
// by a format the input gives, and list-directed values over several records.
// Input: a format line (letters A I F Z X, each followed by a width digit and
// for F a decimals digit), a newline, then the records.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engines/common/field_read.h"
#include "engines/common/list_read.h"

using namespace engines::common;

namespace {

class Lines : public RecordSource {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool NextRecord(std::string& record) override {
    if (done_) return false;
    auto end = text_.find('\n');
    record = std::string(text_.substr(0, end));
    if (end == std::string_view::npos)
      done_ = true;
    else
      text_.remove_prefix(end + 1);
    return true;
  }

 private:
  std::string_view text_;
  bool done_ = false;
};

int Digit(std::string_view format, std::size_t at) {
  return at < format.size() && format[at] >= '0' && format[at] <= '9' ? (format[at] - '0') * 3 : 1;
}

void ReadFixedColumns(std::string_view format, std::string_view record) {
  FieldReader reader{std::string(record)};
  std::string text;
  int integer = 0;
  double real = 0;
  for (std::size_t at = 0; at < format.size(); ++at) {
    int width = Digit(format, at + 1);
    switch (format[at]) {
      case 'A': (void)reader.A(text, width); break;
      case 'I': (void)reader.I(integer, width); break;
      case 'F': (void)reader.F(real, width, Digit(format, at + 2) / 3); break;
      case 'Z': (void)reader.Z(integer, width); break;
      case 'X': reader.X(width); break;
      default: break;
    }
  }
}

void ReadList(std::string_view format, std::string_view records) {
  Lines lines(records);
  ListReader reader(lines);
  int integer = 0;
  double real = 0;
  char letter = 0;
  int integers[4] = {};
  double reals[5] = {};
  for (char kind : format) {
    ReadStatus status = ReadStatus::Ok;
    switch (kind) {
      case 'I': status = reader.Read(integer); break;
      case 'F': status = reader.Read(real); break;
      case 'A': status = reader.Read(letter); break;
      case 'Z': status = reader.Read(std::span<int>(integers)); break;
      case 'X': status = reader.Read(std::span<double>(reals)); break;
      default: break;
    }
    if (status != ReadStatus::Ok) return;
  }
  (void)ParseInteger(records, integer);
  (void)ParseReal(records, real);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  auto newline = input.find('\n');
  std::string_view format = input.substr(0, newline);
  std::string_view records = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
  ReadFixedColumns(format, records.substr(0, records.find('\n')));
  ReadList(format, records);
  return 0;
}
