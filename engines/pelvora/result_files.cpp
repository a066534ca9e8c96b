#include "engines/pelvora/result_files.h"

#include <cmath>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/pelvora/run_log.h"

namespace engines::pelvora {

namespace {

constexpr int kTempsPerLine = 4;

}  // namespace

void WRITE_FINAL_TEMPERATURES(const FeModel& model, const std::vector<double>& temperatures) {
  using common::FormattedRecord;
  const std::string indent(10, ' ');
  for (const std::string& line :
       {std::string("1"), std::string(), indent + "FINAL STEADY STATE TEMPERATURE DISTRIBUTION",
        indent + std::string(43, '-'), std::string(), indent + "NODE   X-COORDINATE   Y-COORDINATE   TEMPERATURE",
        indent + "----   " + std::string(12, '-') + "   " + std::string(12, '-') + "   " + std::string(11, '-'),
        std::string()})
    WriteRunLog(line);
  for (int n = 1; n <= model.NN; ++n)
    WriteRunLog(FormattedRecord().X(9).I(n, 4).X(5).F(model.x[Slot(n)], 8, 3).X(7).F(model.y[Slot(n)], 8, 3).X(5)
                    .F(temperatures[Slot(n)], 10, 3).Str());
  WriteRunLog("");
}

std::string FreeFormatReal(double value) {
  const double magnitude = std::fabs(value);
  if (std::isfinite(value) && magnitude >= 0.1 && magnitude < 1.0e7) {
    const int integerDigits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    return common::FormatFixed(value, 11, integerDigits >= 7 ? 0 : 7 - integerDigits) + "    ";
  }
  return common::FormatExponent(value, 15, 7);
}

void WritePlotFile(const FeModel& model, const std::vector<double>& temperatures) {
  common::OpenChannel(kPlotUnit, "rova.grd", common::OpenStatus::Created);
  common::RewindChannel(kPlotUnit);
  common::WriteRecord(kPlotUnit, "rova");
  common::WriteRecord(kPlotUnit, "isothermal contours");
  common::WriteRecord(kPlotUnit, "steady-state temperature");
  common::WriteRecord(kPlotUnit, "0.,0.,0.,0.," + common::FormatInteger(model.NN, 6));
  for (int n = 1; n <= model.NN; ++n)
    common::WriteRecord(kPlotUnit, " " + common::FormatInteger(n, 12) + FreeFormatReal(model.x[Slot(n)]) +
                                       FreeFormatReal(model.y[Slot(n)]) + FreeFormatReal(temperatures[Slot(n)]));
  common::CloseChannel(kPlotUnit);
}

void WriteTemps(int NN, const std::vector<double>& temperatures) {
  common::RewindChannel(kTempsUnit);
  common::FormattedRecord line;
  for (int n = 1; n <= NN; ++n) {
    line.X(2).F(temperatures[Slot(n)], 8, 2);
    if (n % kTempsPerLine == 0 || n == NN) {
      common::WriteRecord(kTempsUnit, line.Str());
      line = common::FormattedRecord();
    }
  }
}

}  // namespace engines::pelvora
