#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engines/lornw/external_response.h"
#include "engines/lornw/tests/transient_test_folder.h"

using namespace engines::lornw;
using namespace engines::common;

namespace {

constexpr double kHour = 3600.0;

// A studied cable and two others in the run's base data, placed by hand.
void PlaceCables(TransientRun& run, std::vector<CableBaseRecord> cables) {
  run.NCABLES = static_cast<int>(cables.size());
  run.BASE_CABLES = std::move(cables);
}

CableBaseRecord Cable(double x, double y, double diameter, double dielectricLoss = 0.0, int conductors = 1,
                      double extraValue = 0.0) {
  CableBaseRecord c;
  c.conductors = conductors;
  c.x = x, c.y = y, c.diameter = diameter;
  c.dielectricLoss = dielectricLoss;
  c.T = {0.4, 0.1, 0.05};
  c.extraValue = extraValue;
  return c;
}

StudiedCable Studied(const TransientRun& run, int k) {
  StudiedCable s;
  s.k = k;
  const CableBaseRecord& studied = run.BaseCable(k);
  s.T = studied.T;
  for (const CableBaseRecord& other : run.BASE_CABLES) {
    const double dx = studied.x - other.x;
    s.d2.push_back(dx * dx + (studied.y - other.y) * (studied.y - other.y));
    s.imageD2.push_back(dx * dx + (studied.y + other.y) * (studied.y + other.y));
  }
  return s;
}

SoilMedia NativeSoil(double rho, double diffusivity) {
  SoilMedia media;
  media.rho1 = rho;
  media.diffusivity1 = media.diffusivity2 = diffusivity;
  return media;
}

}  // namespace

using ExternalResponseTest = TransientFolderTest;

TEST_F(ExternalResponseTest, AnotherCableHeatsThroughTheSoilAndItsImage) {
  PlaceCables(run, {Cable(0.0, 1.0, 0.05), Cable(0.2, 1.0, 0.05)});
  // E1(1.0) = 0.219384 and E1(2.0) = 0.048901.
  SoilMedia media = NativeSoil(1.0, 1.0e-6);
  const double t = 1000.0;
  double rise = 0.5;
  EXTERNAL_TEMPERATURE_RISE(run, media, t, 12.56637, 4.0e-3, 8.0e-3, 1, 2, rise);
  EXPECT_NEAR(rise, 0.5 + (0.21938393439552027 - 0.04890051070806112), 1e-12);

  // Long after the loss came on, the steady mutual rise rho/(4 pi) ln(d'^2/d^2).
  rise = 0.0;
  const double d2 = 0.04, imageD2 = 0.04 + 4.0;
  EXTERNAL_TEMPERATURE_RISE(run, media, 1.0e5 * kHour, 1.0, d2, imageD2, 1, 2, rise);
  EXPECT_NEAR(rise, std::log(imageD2 / d2) / (4.0 * M_PI), 0.01 * rise);
}

TEST_F(ExternalResponseTest, ABackfillCorrectsByItsResistivityDifference) {
  PlaceCables(run, {Cable(0.0, 1.0, 0.05), Cable(0.2, 1.0, 0.05)});
  SoilMedia backfill = NativeSoil(1.0, 5.0e-7);
  backfill.backfillDepth = 1.0, backfill.backfillSize = 0.3, backfill.diffusivity2 = 4.0e-7;
  const double t = 1.0e5;
  // E1(0.09 / 0.16) = E1(0.5625) less E1(1 / 0.04) = E1(25).
  backfill.rho2 = 2.0;
  const double difference = 0.49047876893252979;
  EXPECT_NEAR(BACKFILL_CORRECTION(run, backfill, t), (2.0 - 1.0) * difference, 1e-12);

  // An outer resistivity below 0.0001 is no outer medium at all.
  const double d2 = 0.04, imageD2 = 4.04;
  double withCorrection = 0.0, none = 0.0, tiny = 0.0;
  EXTERNAL_TEMPERATURE_RISE(run, backfill, t, 1.0, d2, imageD2, 1, 2, withCorrection);
  backfill.rho2 = 0.0;
  EXTERNAL_TEMPERATURE_RISE(run, backfill, t, 1.0, d2, imageD2, 1, 2, none);
  backfill.rho2 = 0.00009;
  EXPECT_EQ(BACKFILL_CORRECTION(run, backfill, t), 0.0);
  EXTERNAL_TEMPERATURE_RISE(run, backfill, t, 1.0, d2, imageD2, 1, 2, tiny);
  EXPECT_EQ(tiny, none);
  EXPECT_NEAR(withCorrection - none, difference / 12.56637, 1e-12);
}

// A transient deck carries each cable's emergency temperature as the extra
// value; taken for a resistivity it made the soil 100 times as resistive.
TEST_F(ExternalResponseTest, TheExtraValueOfTheLastCableLeavesTheSoilAlone) {
  PlaceCables(run, {Cable(0.0, 1.0, 0.05), Cable(0.2, 1.0, 0.05, 0.0, 1, 105.0), Cable(0.4, 1.0, 0.05)});
  SoilMedia media = NativeSoil(1.0, 5.0e-7);
  media.rho2 = 2.0, media.backfillDepth = 1.0, media.backfillSize = 0.3;
  const double t = 1.0e5, d2 = 0.04, imageD2 = 4.04;
  auto riseFrom = [&](SoilMedia& m, int k, int j) {
    double rise = 0.0;
    EXTERNAL_TEMPERATURE_RISE(run, m, t, 1.0, d2, imageD2, k, j, rise);
    return rise;
  };
  SoilMedia other = media;
  EXPECT_DOUBLE_EQ(riseFrom(media, 2, 3), riseFrom(other, 2, 1)) << "the last cable as any other";
  EXPECT_EQ(media.rho1, 1.0);
}

TEST_F(ExternalResponseTest, TheOwnResponseFillsThePairAndAddsUnlessHeld) {
  SoilMedia media = NativeSoil(1.0, 5.0e-7);
  const double t = 1000.0 * kHour, De = 0.1, L = 1.0, alpha = 0.8;
  std::array<double, 2> pair{};
  double rise = 2.0;
  ATTAINMENT_FACTOR(run, media, t, De, L, 3.0, 30.0, 20.0, alpha, pair, rise, false, 0, 0.0);
  const double theta = (rise - 2.0) / 3.0;
  EXPECT_GT(theta, 0.0);
  EXPECT_NEAR(pair[0], theta * 20.0, 1e-12) << "the old loss";
  EXPECT_NEAR(pair[1], theta * 30.0, 1e-12) << "the new loss";

  std::array<double, 2> held{};
  double unchanged = 2.0;
  ATTAINMENT_FACTOR(run, media, t, De, L, 3.0, 30.0, 20.0, alpha, held, unchanged, true, 0, 0.0);
  EXPECT_EQ(unchanged, 2.0);
  EXPECT_EQ(held, pair);
}

TEST_F(ExternalResponseTest, OneBuriedCableTendsToItsSteadyExternalResistance) {
  // L = 1 m, De = 0.1 m, rho = 1.0 (diffusivity 5e-7): after 50 000 h per W/m,
  // rho/(2 pi) ln(4L/De).
  SoilMedia media = NativeSoil(1.0, 5.0e-7);
  std::array<double, 2> pair{};
  double rise = 0.0;
  ATTAINMENT_FACTOR(run, media, 50000.0 * kHour, 0.1, 1.0, 1.0, 1.0, 0.0, 1.0, pair, rise, false, 0, 0.0);
  const double steady = 1.0 / (2.0 * M_PI) * std::log(4.0 * 1.0 / 0.1);
  EXPECT_NEAR(rise, steady, 0.01 * steady);
}

TEST_F(ExternalResponseTest, TheXmlReportGetsTheTermsOfReportedTimes) {
  Open(unit::kXmlReport, kXmlReportFile, OpenStatus::Replaced);
  run.XML_FLAG = 1;
  SoilMedia media = NativeSoil(1.0, 1.0e-6);
  media.rho2 = 2.0, media.backfillDepth = 2.0, media.backfillSize = 0.2, media.diffusivity2 = 1.0e-6;
  std::array<double, 2> pair{};
  double rise = 0.0;
  // With delta t = 1 m2: E1(0.16 / 16) = E1(0.01) = 4.038 by its series and
  // E1(1.0) = 0.219 from the table; the backfill: E1(0.04 / 4) and E1(4) = 0.
  const double t = 1.0e6, hours = t / kHour;
  ATTAINMENT_FACTOR(run, media, t, 0.4, 1.0, 1.0, 1.0, 0.0, 0.5, pair, rise, false, 3, hours + 0.5);
  ATTAINMENT_FACTOR(run, media, t, 0.4, 1.0, 1.0, 1.0, 0.0, 0.5, pair, rise, false, 0, 0.0);
  ATTAINMENT_FACTOR(run, media, t, 0.4, 1.0, 1.0, 1.0, 0.0, 0.5, pair, rise, false, 3, hours);
  EXPECT_EQ(FileText(kXmlReportFile),
            " <EXPINT_FIRST>     4.04  </EXPINT_FIRST>\r\n"
            " <EXPINT_SECOND>     0.22  </EXPINT_SECOND>\r\n"
            " <ATTAINM_FACTOR>     0.50  </ATTAINM_FACTOR>\r\n"
            " <THERM_RES_EXTERN>     0.31  </THERM_RES_EXTERN>\r\n"
            " <THERM_RES_EXTERN_BACK>     0.16  </THERM_RES_EXTERN_BACK>\r\n")
      << "only the call in mode 3 at or after its start";
}

TEST_F(ExternalResponseTest, DielectricRisesOfTheStudiedCableAndItsNeighbours) {
  PlaceCables(run, {Cable(0.0, 1.0, 0.05, 2.0), Cable(0.3, 1.2, 0.08, 1.0, 3), Cable(-0.3, 0.8, 0.04, 0.5)});
  const StudiedCable studied = Studied(run, 1);
  SoilMedia media = NativeSoil(1.0, 5.0e-7);
  media.rho2 = 2.0, media.backfillDepth = 1.1, media.backfillSize = 0.3;
  double own = 0.0;
  std::vector<double> mutual;
  const std::vector<double> scale = {1.0, 1.0, 1.0};
  const std::vector<int> rating = {1, 1, 1};
  DIELECTRIC_TEMPERATURE_RISE(run, media, studied, 1, scale, rating, own, mutual);

  // The backfill term with b the equivalent radius: arcosh(Lb / b).
  const double Gb = (2.0 - 1.0) * std::acosh(1.1 / 0.3);
  EXPECT_NEAR(own, 2.0 * (0.5 * 0.4 + 1 * (0.1 + 0.05 + (1.0 * std::acosh(2.0 * 1.0 / 0.05) + Gb) / 6.283185)), 1e-9);
  ASSERT_EQ(mutual.size(), 3u);
  EXPECT_EQ(mutual[0], 0.0);
  EXPECT_NEAR(mutual[1], (std::log((0.09 + 4.84) / (0.09 + 0.04)) + 2.0 * Gb) * 3 * 1.0 / 12.56637, 1e-9);
  EXPECT_NEAR(mutual[2], (std::log((0.09 + 3.24) / (0.09 + 0.04)) + 2.0 * Gb) * 1 * 0.5 / 12.56637, 1e-9);

  // Without an outer medium there is no backfill term.
  double plainOwn = 0.0;
  DIELECTRIC_TEMPERATURE_RISE(run, NativeSoil(1.0, 5.0e-7), studied, 1, scale, rating, plainOwn, mutual);
  EXPECT_NEAR(plainOwn, 2.0 * (0.2 + 0.15 + std::acosh(40.0) / 6.283185), 1e-9);
}

TEST_F(ExternalResponseTest, ACableThatIsNotEvaluatedLosesItsDielectricLossForTheRun) {
  PlaceCables(run, {Cable(0.0, 1.0, 0.05, 2.0), Cable(0.3, 1.0, 0.05, 1.0)});
  const StudiedCable studied = Studied(run, 1);
  const SoilMedia media = NativeSoil(1.0, 5.0e-7);
  double own = 0.0;
  std::vector<double> mutual;
  const std::vector<double> scale = {1.0, 0.0};
  const std::vector<int> evaluated = {1, 1}, fixed = {1, 0};

  DIELECTRIC_TEMPERATURE_RISE(run, media, studied, 1, scale, evaluated, own, mutual);
  EXPECT_GT(mutual[1], 0.0) << "rated with the scale searched";
  DIELECTRIC_TEMPERATURE_RISE(run, media, studied, 0, scale, fixed, own, mutual);
  EXPECT_GT(mutual[1], 0.0) << "option 0 keeps every loss";

  DIELECTRIC_TEMPERATURE_RISE(run, media, studied, 2, scale, fixed, own, mutual);
  EXPECT_EQ(mutual[1], 0.0);
  EXPECT_EQ(run.BaseCable(2).dielectricLoss, 0.0);
  DIELECTRIC_TEMPERATURE_RISE(run, media, studied, 0, scale, evaluated, own, mutual);
  EXPECT_EQ(mutual[1], 0.0) << "for the rest of the run";
  EXPECT_GT(own, 0.0);
}
