#include "engines/kestw/sheath_loss_factor.h"

#include <algorithm>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/parallel_resistance.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {

constexpr double kScreenSmallSpacing = 1e-5;

bool CarriesCirculatingCurrent(const std::array<int, kDesignFlags + 1>& flag) {
  const int arrangement = flag[kFlagBonding];
  return arrangement == 10 || flag[kFlagCrossBondingSections] == -1 || IsPipeType(flag) || arrangement == 1 || arrangement == 2 ||
         arrangement == 5 || arrangement == 6 || arrangement < 1;
}

// The screen element that carries the eddy currents: the outermost one given.
double EddyScreenResistance(const ScreenResistances& r, int sheathMaterial) {
  double screen = r.sheath;
  if (r.second != 0) screen = r.second;
  if (r.third != 0) screen = r.third;
  if (r.second != 0 && sheathMaterial == 3) screen = ParallelResistance(r.sheath, r.second);
  return screen;
}

void TraceLossFactors(const SheathLossFactors& f) {
  common::FreeFormRecord record;
  record.Add("    THIS IS SHLOSS, YSC,YSE,I=1,3");
  for (int i = 1; i <= 3; ++i) record.Add(f.circulating[i]).Add(f.eddy[i]);
  common::WriteRecord(unit::kDiagnosticPrint, record.Str());
}

}  // namespace

SheathLossFactors SHEATH_LOSS_FACTOR(SteadyStateRun& run, int mode, int design, const ScreenResistances& resistances,
                                     const ScreenGeometry& geometry, const SheathLossInputs& in,
                                     double& pipeFactor) {
  const auto& flag = run.DESIGN_FLAGS[design];
  SheathLossFactors f;
  const double s = geometry.spacing;
  if (s > kScreenSmallSpacing && CarriesCirculatingCurrent(flag))
    f.circulating = CIRCULATING_LOSS_FACTOR(run, mode, design, resistances, in.reactance, in.conductorResistance,
                                            in.frequency, in.longestRatio, in.longerRatio, pipeFactor);

  const double screen = EddyScreenResistance(resistances, flag[kFlagSheathMaterial]);
  if (s < kScreenSmallSpacing) {
    f.lambda1 = in.currentRatio * in.currentRatio * screen / in.conductorResistance;
    return f;
  }

  const bool pipeType = IsPipeType(flag);
  const int arrangement = flag[kFlagBonding];
  if (flag[kFlagConductorConstruction] == 5 || (!pipeType && ((arrangement >= 3 && arrangement != 10) || flag[kFlagConductorConstruction] == 3)))
    f.eddy = EDDY_LOSS_FACTOR(run, mode, design, in.frequency, in.conductorResistance, screen, geometry,
                              in.userResistivity, pipeFactor, in.reactance, in.userPermeability);
  if (run.CONTROL_FLAGS[kIcPrintLevel] == -1 && !run.TRIAL_SOLVE) TraceLossFactors(f);

  for (int i = 1; i <= 3; ++i) {
    f.lambda1 = std::max(f.lambda1, f.circulating[i] + f.eddy[i]);
    f.largestCirculating = std::max(f.largestCirculating, f.circulating[i]);
  }
  const bool transposed = flag[kFlagTransposition] == 1;
  const bool knownPhase = in.phase >= 1 && in.phase <= 3;
  if (arrangement == 2 && !transposed && knownPhase) f.lambda1 = f.circulating[in.phase] + f.eddy[in.phase];
  if (!transposed && (arrangement == 2 || flag[kFlagCrossBondingSections] == -1) && in.phase == 2)
    f.centreRatio = (1 + (f.circulating[1] + f.circulating[3]) / 2) / (1 + f.circulating[2]);
  return f;
}

}  // namespace engines::kestw
