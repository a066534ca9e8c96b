#include "engines/kestw/network_result_records.h"

#include <cstdlib>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/conductor_resistance.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

using common::FormattedRecord;

// Above this a temperature study reports the cable as failed, at the limit.
constexpr double kReportedTemperatureLimit = 150.0;
constexpr int kResultValues = 6;  // R, ys, yp, 1 + ys + yp, lambda1, lambda2

FormattedRecord& Comma(FormattedRecord& r) { return r.Text(","); }

FormattedRecord& Temperatures(FormattedRecord& r, double c, double s, double a, double j) {
  for (double t : {c, s, a, j}) Comma(r.F(t, 5, 1));
  return r;
}

void ResultValues(FormattedRecord& r, const double (&values)[kResultValues]) {
  for (int i = 0; i < kResultValues; ++i) {
    r.E(values[i], 10, 4);
    if (i + 1 < kResultValues) Comma(r);
  }
}

// The conductor temperature as a share above the design temperature, in percent;
// 0 unless the first cable carries an extra value and this cable a design temperature.
double DesignPercentage(SteadyStateRun& run, size_t cable, double temperature) {
  const double design = run.MAX_DESIGN_TEMP[cable];
  if (run.EXTRA_VALUE[1] == 0 || design == 0) return 0.0;
  return (temperature / design - 1.0) * 100.0;
}

// The standing-voltage file of a study: the variable's file, or fort.NN.
void OpenSolutionFile(int unit) {
  if (common::IsChannelOpen(unit)) return;
  const std::string variable = "FORT" + std::to_string(unit);
  const char* named = std::getenv(variable.c_str());
  const std::string name = named != nullptr && *named != '\0' ? named : "fort." + std::to_string(unit);
  common::OpenChannel(unit, name, common::OpenStatus::Replaced);
}

}  // namespace

void WRITE_SOLUTION_RECORD(SteadyStateRun& run, int cableNumber, double voltage, double angle, const std::string& phase,
                           int networkField) {
  const int study = NetworkStudyMode(run);
  if (study != 1 && study != 2) return;
  const int unit = study == 1 ? unit::kTemperatureSolutions : unit::kAmpacitySolutions;
  FormattedRecord r = NetworkRecordHead(run);
  Comma(r.I(cableNumber, 7));
  Comma(r.A(phase, 3));
  if (study == 2) Comma(r.I(networkField, 7));
  Comma(r.E(voltage, 10, 4));
  r.F(angle, 6, 1);
  OpenSolutionFile(unit);
  common::WriteRecord(unit, r.Str());
}

void WRITE_CABLE_RESULT_RECORDS(SteadyStateRun& run, double frequency, double cyclicFactor) {
  const int study = NetworkStudyMode(run);
  if (study != 1 && study != 2) return;
  const bool limitReached = run.STATUS_CODE == kIterationLimitReached;
  for (size_t k = 1; k <= static_cast<size_t>(run.CaseGeneralData.NCAB); ++k) {
    const CableWork& w = run.CABLE_WORK[k];
    const double theta = run.COND_TEMP[k];
    const ConductorFactors f = ConductorFactorsAt(run, k, frequency, theta);
    const double values[kResultValues] = {f.R, f.ys, f.yp, 1.0 + f.ys + f.yp, w.lambda1, w.lambda2};
    const double zeros[kResultValues] = {};
    const double current = w.I * cyclicFactor;

    FormattedRecord r = NetworkRecordHead(run);
    Comma(r.I(run.CABLE_ID[k], 7));
    Comma(r.A(run.PHASE_ID[k], 3));
    if (study == 1) {
      const bool failed = limitReached || theta > kReportedTemperatureLimit;
      const double reported = failed ? kReportedTemperatureLimit : theta;
      if (failed) Temperatures(r, kReportedTemperatureLimit, 0, 0, 0);
      else Temperatures(r, theta, w.sheathTemperature, w.armourTemperature, w.jacketTemperature);
      Comma(r.F(current, 5, 0));
      Comma(r.F(run.MAX_DESIGN_TEMP[k], 5, 0));
      Comma(r.F(DesignPercentage(run, k, reported), 5, 0));
      ResultValues(r, failed ? zeros : values);
      common::WriteRecord(unit::kNetworkTemperatureResults, r.Str());
    } else {
      Comma(r.I(run.CABLE_TAG[k], 3));
      if (limitReached) Temperatures(r, kReportedTemperatureLimit, 0, 0, 0);
      else Temperatures(r, theta, w.sheathTemperature, w.armourTemperature, w.jacketTemperature);
      Comma(r.F(limitReached ? 0.0 : current, 5, 0));
      ResultValues(r, limitReached ? zeros : values);
      common::WriteRecord(unit::kNetworkAmpacityResults, r.Str());
    }
  }
}

}  // namespace engines::kestw
