#pragma once
// Free-form (list-directed) input: values separated by commas or blanks, read
// over as many records as the list needs; what is left of the last record is
// skipped, since the next read starts with a new record. Two commas in a row
// give a null value, which leaves its variable unchanged.

#include <span>
#include <string>
#include <string_view>

#include "engines/common/channel.h"
#include "engines/common/run_time_error.h"

namespace engines::common {

// Where the records of a read come from: a channel, or a text (an internal read).
class RecordSource {
 public:
  virtual ~RecordSource() = default;
  virtual bool NextRecord(std::string& record) = 0;
};

class ChannelRecords : public RecordSource {
 public:
  explicit ChannelRecords(Channel& channel) : channel_(channel) {}
  bool NextRecord(std::string& record) override { return channel_.ReadRecord(record); }

 private:
  Channel& channel_;
};

class TextRecord : public RecordSource {
 public:
  explicit TextRecord(std::string_view text) : text_(text) {}
  bool NextRecord(std::string& record) override;

 private:
  std::string text_;
  bool read_ = false;
};

// One list-directed read statement. With a channel to stop on, a failed read
// ends the process through the run-time error; otherwise the status tells.
class ListReader {
 public:
  explicit ListReader(RecordSource& source, const Channel* stopOnErrorOf = nullptr)
      : source_(source), stopOnErrorOf_(stopOnErrorOf) {}

  ReadStatus Read(int& value);
  ReadStatus Read(double& value);
  // A one-character text: the first character of the value.
  ReadStatus Read(char& value);
  // A logical value: T or F, after an optional point (".TRUE.", "t", "F").
  ReadStatus Read(bool& value);
  ReadStatus Read(std::span<int> values);
  ReadStatus Read(std::span<double> values);
  ReadStatus Read(std::span<bool> values);

 private:
  // The next value's text; null is set for an empty value between two commas.
  ReadStatus NextValue(std::string_view& text, bool& null);
  ReadStatus Checked(ReadStatus status);
  template <typename T>
  ReadStatus ReadConverted(T& value);

  RecordSource& source_;
  const Channel* stopOnErrorOf_;
  std::string record_;
  size_t position_ = 0;
  bool haveRecord_ = false;
  bool separatorPending_ = false;  // a value was read and its comma not yet passed
};

// Conversions of one value text, as the free-form and the fixed-column readers take them.
bool ParseInteger(std::string_view text, int& value);
bool ParseReal(std::string_view text, double& value);
bool ParseLogical(std::string_view text, bool& value);

// Reads the values from the next records of a channel; a failure ends the process.
template <typename... Values>
void ReadList(int unit, Values&&... values) {
  Channel& channel = ChannelOf(unit);
  ChannelRecords records(channel);
  ListReader reader(records, &channel);
  (reader.Read(values), ...);
}

// An internal read of one value from a text.
template <typename Value>
ReadStatus ReadListFromText(std::string_view text, Value& value) {
  TextRecord record(text);
  ListReader reader(record);
  return reader.Read(value);
}

}  // namespace engines::common
