#include "engines/lornw/temperature_rows.h"

#include "engines/common/channel.h"
#include "engines/common/list_read.h"
#include "engines/common/record_format.h"
#include "engines/lornw/file_set.h"

namespace engines::lornw {

std::string TemperatureRowRecord(double hours, const std::array<double, 4>& temperatures) {
  common::FormattedRecord record;
  record.F(hours, 10, 3);
  for (double temperature : temperatures) record.X(1).F(temperature, 9, 3);
  return std::string(record.Str());
}

void WRITE_TEMPERATURE_ROW(double hours, const std::array<double, 4>& temperatures) {
  common::WriteRecord(unit::kTemperatureRows, TemperatureRowRecord(hours, temperatures));
}

std::vector<TemperatureRow> READ_TEMPERATURE_ROWS(int component) {
  common::Channel& channel = common::ChannelOf(unit::kTemperatureRows);
  channel.Rewind();
  std::vector<TemperatureRow> rows;
  std::string record;
  while (channel.ReadRecord(record)) {
    common::TextRecord text(record);
    common::ListReader reader(text, &channel);
    std::array<double, 5> values{};
    reader.Read(std::span<double>(values));
    rows.push_back({values[0], values[static_cast<size_t>(component)]});
  }
  channel.Rewind();
  return rows;
}

}  // namespace engines::lornw
