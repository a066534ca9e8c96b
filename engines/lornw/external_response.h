#pragma once
// The soil side of the transient response (IEC 60853-1): the rise at the
// studied cable caused by another cable's loss (a line source and its image
// above the isothermal ground surface), the cable's own external rise with its
// attainment factor, the correction for a backfill whose resistivity differs
// from the native soil's, and the steady rises due to the dielectric losses.

#include <array>
#include <span>
#include <vector>

#include "engines/lornw/soil_base_data.h"
#include "engines/lornw/transient_run.h"

namespace engines::lornw {

// The two media of the responses.
struct SoilMedia {
  double rho1 = 0.0;          // resistivity round the cables, K.m/W
  double rho2 = 0.0;          // of the outer medium; below 0.0001 there is none
  double backfillDepth = 0.0; // Lb, depth of the backfill's centre, m
  double backfillSize = 0.0;  // b, the backfill's equivalent radius, m
  double diffusivity1 = 0.0;  // of the main terms, m2/s
  double diffusivity2 = 0.0;  // of the backfill correction, m2/s
};

// The backfill correction Bf after the time t (s); 0 without an outer medium.
double BACKFILL_CORRECTION(TransientRun& run, const SoilMedia& media, double t);

// The rise at a cable after the time t per W/m of another entry's loss, d2
// and imageD2 apart from that entry and its image, with the backfill
// correction of that time.
double MUTUAL_UNIT_RISE(TransientRun& run, const SoilMedia& media, double t, double d2, double imageD2,
                        double correction);

// Adds to rise the rise at cable k after the time t caused by load entry j
// delivering W (W/m); d2 and imageD2 are the squared distances from j and its
// image to k.
void EXTERNAL_TEMPERATURE_RISE(TransientRun& run, SoilMedia& media, double t, double W, double d2, double imageD2, int k,
                               int j, double& rise);

// The studied cable's own external response after the time t: diameter De,
// depth L, the loss step W, its new and old totals W1 and W2, and the
// attainment factor alpha of its ladder. pair gets the response to the old and
// to the new loss; unless hold, rise grows by the response to W. With the XML
// report on, mode 3 and t at or after tStart (hours) it reports its terms.
void ATTAINMENT_FACTOR(TransientRun& run, const SoilMedia& media, double t, double De, double L, double W, double W1,
                       double W2, double alpha, std::array<double, 2>& pair, double& rise, bool hold, int mode,
                       double tStart);

// Under a core option other than 0, an entry with scale factor 0.0 and
// rating flag 0 (a cable that is not evaluated) loses its dielectric loss
// for the rest of the run.
void CLEAR_UNEVALUATED_DIELECTRIC_LOSSES(TransientRun& run, int coreOption, std::span<const double> scaleFactors,
                                        std::span<const int> ratingFlags);

// The steady rises of the dielectric losses at the studied cable: own from its
// own loss, mutual[j - 1] from load entry j, after clearing the dielectric
// losses of the cables not evaluated.
void DIELECTRIC_TEMPERATURE_RISE(TransientRun& run, const SoilMedia& media, const StudiedCable& cable, int coreOption,
                                 std::span<const double> scaleFactors, std::span<const int> ratingFlags, double& own,
                                 std::vector<double>& mutual);

}  // namespace engines::lornw
