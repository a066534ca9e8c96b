#pragma once
// "PRTF.DAT", the scratch file of temperature rows that the transient core
// writes for a time range and the searches read back: per time step the time
// (hours, offset included) and the temperatures of the four components.

#include <array>
#include <string>
#include <vector>

namespace engines::lornw {

struct TemperatureRow {
  double hours = 0.0;
  double temperature = 0.0;
};

// F10.3, then four times 1X, F9.3.
std::string TemperatureRowRecord(double hours, const std::array<double, 4>& temperatures);
void WRITE_TEMPERATURE_ROW(double hours, const std::array<double, 4>& temperatures);
// Rewinds the file, reads every row for the component (1 to 4) and rewinds it again.
std::vector<TemperatureRow> READ_TEMPERATURE_ROWS(int component);

}  // namespace engines::lornw
