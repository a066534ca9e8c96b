#pragma once
// Geometric factor Gb of a rectangular backfill or duct bank and the correction
// N (rho_soil - rho_backfill) Gb / 2 pi that it adds to every cable's external
// thermal resistance. Inside the range of the IEC 60287-2-1 formula the factor
// is the formula's; outside it, it is interpolated in the extended table.

namespace engines::kestw {

struct SteadyStateRun;

// What the XML report shows of a formula result.
struct BackfillFormulaValues {
  bool used = false;
  double u = 0;       // depth / rb
  double depth = 0;   // of the centre, m
  double rb = 0;      // equivalent radius, m
  double x = 0;       // shorter side, m
  double y = 0;       // longer side, m
};

// Part of the run state (SteadyStateRun).
struct BackfillGbFactorState {
  BackfillFormulaValues BACKFILL_FORMULA_VALUES{};
};

// Exchanges xb and yb (the caller's values) when the formula is tried with the
// wider side first, so that xb holds the shorter side afterwards. Result 0.
int BACKFILL_GB_FACTOR(SteadyStateRun& run, double& xb, double& yb, double alb, int groups, double rhob, double rhos, double& gb,
                       double& correction);

// Gb interpolated in the extended table at p = height / width and q = depth of
// the centre / height, both clamped to the table.
double ExtendedGbValue(double p, double q);

}  // namespace engines::kestw
