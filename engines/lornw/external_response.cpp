#include "engines/lornw/external_response.h"

#include <cmath>

#include "engines/lornw/exponential_integral.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/report_records.h"
#include "engines/lornw/xml_report.h"

namespace engines::lornw {

namespace {

constexpr double kFourPi = 12.56637;
constexpr double kTwoPi = 6.283185;
constexpr double kLeastOuterResistivity = 0.0001;

bool HasOuterMedium(const SoilMedia& media) { return media.rho2 >= kLeastOuterResistivity; }

// arcosh(u) = ln(u + sqrt(u^2 - 1)); a circle that reaches the surface (u
// below 1) has no geometric factor rather than an undefined one.
double Arcosh(double u) {
  if (u <= 1.0) return 0.0;
  return std::log(u + std::sqrt(u * u - 1.0));
}

// The steady geometric factor of the backfill. b is the equivalent radius
// that the steady-state engine writes (2 Lb / e^G), so u = Lb / b.
double BackfillGeometricTerm(const SoilMedia& media) {
  if (!HasOuterMedium(media) || media.backfillSize <= 0.0) return 0.0;
  return (media.rho2 - media.rho1) * Arcosh(media.backfillDepth / media.backfillSize);
}

}  // namespace

double BACKFILL_CORRECTION(TransientRun& run, const SoilMedia& media, double t) {
  if (!HasOuterMedium(media)) return 0.0;
  const double spread = media.diffusivity2 * t;
  const double b = media.backfillSize, Lb = media.backfillDepth;
  return (media.rho2 - media.rho1) * (EXPINT(run, b * b / (4.0 * spread)) - EXPINT(run, Lb * Lb / spread));
}

double MUTUAL_UNIT_RISE(TransientRun& run, const SoilMedia& media, double t, double d2, double imageD2,
                        double correction) {
  const double spread = 4.0 * media.diffusivity1 * t;
  return ((EXPINT(run, d2 / spread) - EXPINT(run, imageD2 / spread)) * media.rho1 + correction) / kFourPi;
}

void EXTERNAL_TEMPERATURE_RISE(TransientRun& run, SoilMedia& media, double t, double W, double d2, double imageD2,
                               int /*k*/, int /*j*/, double& rise) {
  // The sixteenth value of a cable's base record is not taken as a soil
  // resistivity: the steady-state engine carries the deck's per-cable extra
  // value there, which a transient deck fills with the emergency temperature.
  rise += MUTUAL_UNIT_RISE(run, media, t, d2, imageD2, BACKFILL_CORRECTION(run, media, t)) * W;
}

void ATTAINMENT_FACTOR(TransientRun& run, const SoilMedia& media, double t, double De, double L, double W, double W1,
                       double W2, double alpha, std::array<double, 2>& pair, double& rise, bool hold, int mode,
                       double tStart) {
  const double correction = BACKFILL_CORRECTION(run, media, t);
  const double spread = media.diffusivity1 * t;
  const double surface = EXPINT(run, De * De / (16.0 * spread));
  const double image = EXPINT(run, L * L / spread);
  const double theta = ((surface - image) * media.rho1 + correction) * alpha / kFourPi;
  pair = {theta * W2, theta * W1};
  if (!hold) rise += theta * W;
  if (run.XML_FLAG == 1 && mode == 3 && t / 3600.0 - tStart >= 0.0)
    WRITE_LINES(unit::kXmlReport,
                XmlOwnExternalResponseLines({surface, image, alpha, theta, correction * alpha / kFourPi}));
}

void CLEAR_UNEVALUATED_DIELECTRIC_LOSSES(TransientRun& run, int coreOption, std::span<const double> scaleFactors,
                                        std::span<const int> ratingFlags) {
  if (coreOption == 0) return;
  for (size_t at = 0; at < run.BASE_CABLES.size() && at < scaleFactors.size() && at < ratingFlags.size(); ++at)
    if (scaleFactors[at] == 0.0 && ratingFlags[at] == 0) run.BASE_CABLES[at].dielectricLoss = 0.0;
}

void DIELECTRIC_TEMPERATURE_RISE(TransientRun& run, const SoilMedia& media, const StudiedCable& cable, int coreOption,
                                 std::span<const double> scaleFactors, std::span<const int> ratingFlags, double& own,
                                 std::vector<double>& mutual) {
  CLEAR_UNEVALUATED_DIELECTRIC_LOSSES(run, coreOption, scaleFactors, ratingFlags);
  const double geometric = BackfillGeometricTerm(media);
  const int entries = static_cast<int>(run.BASE_CABLES.size());
  mutual.assign(static_cast<size_t>(entries), 0.0);
  for (int j = 1; j <= entries; ++j) {
    const CableBaseRecord& entry = run.BaseCable(j);
    const size_t at = static_cast<size_t>(j - 1);
    if (j == cable.k) {
      const double soil = media.rho1 * Arcosh(2.0 * entry.y / entry.diameter) + geometric;
      own = entry.dielectricLoss *
            (0.5 * cable.T[0] + entry.conductors * (cable.T[1] + cable.T[2] + soil / kTwoPi));
      continue;
    }
    mutual[at] = (media.rho1 * std::log(cable.imageD2[at] / cable.d2[at]) + 2.0 * geometric) * entry.conductors *
                 entry.dielectricLoss / kFourPi;
  }
}

}  // namespace engines::lornw
