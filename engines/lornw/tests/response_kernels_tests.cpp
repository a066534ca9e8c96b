#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engines/lornw/response_kernels.h"
#include "engines/lornw/tests/transient_test_folder.h"

using namespace engines::lornw;

namespace {

constexpr double kSecondsAnHour = 3600.0;

CableBaseRecord SpotCable(double x, double y) {
  CableBaseRecord c;
  c.conductors = 1;
  c.x = x, c.y = y, c.diameter = 0.05;
  c.T = {0.4, 0.2, 0.1};
  c.C = {1000.0, 900.0, 800.0, 700.0};
  return c;
}

SoilMedia UniformSoil() {
  SoilMedia media;
  media.rho1 = 1.0;
  media.diffusivity1 = media.diffusivity2 = 5.0e-7;
  return media;
}

}  // namespace

// Three cables whose base data the run holds; the third lies on the second.
class ResponseKernelsTest : public TransientFolderTest {
 protected:
  void SetUp() override {
    TransientFolderTest::SetUp();
    run.BASE_DATA_READ = run.SOIL_REPORTED = true;
    run.BASE_CABLES = {SpotCable(0.0, 1.0), SpotCable(0.2, 1.0), SpotCable(0.2, 1.0)};
    run.NCABLES = 3;
  }
  SoilMedia media_ = UniformSoil();
  ResponseKernels kernels_{3, media_, {}};
};

// Each response is the soil's or the ladder's own answer for one W/m after
// its elapsed time, numbered once whatever asks for it again; the soil
// between two cables heats each the same.
TEST_F(ResponseKernelsTest, EachResponseIsTheRoutinesAnswerForOneWattWorkedOutOnce) {
  const int tenHours = kernels_.ElapsedIndex(10.0), hundredHours = kernels_.ElapsedIndex(100.0);
  EXPECT_EQ(kernels_.ElapsedIndex(10.0), tenHours);
  EXPECT_EQ(hundredHours, tenHours + 1);

  for (const auto& [index, hours] : {std::pair{tenHours, 10.0}, std::pair{hundredHours, 100.0}}) {
    double mutual = 0.0;
    EXTERNAL_TEMPERATURE_RISE(run, media_, hours * kSecondsAnHour, 1.0, 0.04, 0.04 + 4.0, 1, 2, mutual);
    EXPECT_DOUBLE_EQ(kernels_.Mutual(run, index, 1, 2), mutual) << hours;
    EXPECT_EQ(kernels_.Mutual(run, index, 2, 1), kernels_.Mutual(run, index, 1, 2)) << hours;
    EXPECT_EQ(kernels_.MutualRises(run, 2, 1)[static_cast<size_t>(index)], kernels_.Mutual(run, index, 1, 2)) << hours;

    const StudiedCable cable = READ_SOIL_AND_BACKFILL(run, 1, {});
    const ThermalLadder ladder = NETW(run, cable.G, cable.C, false);
    LadderStepState inside;
    const double alpha = LADDER_STEP_RESPONSE(run, hours * kSecondsAnHour, ladder, 0.0, 1.0, inside);
    std::array<double, 2> pair{};
    double external = 0.0;
    ATTAINMENT_FACTOR(run, media_, hours * kSecondsAnHour, 0.05, 1.0, 1.0, 1.0, 0.0, alpha, pair, external, false, 0, 0.0);
    const OwnResponse own = kernels_.Own(run, index, 1);
    EXPECT_EQ(own.conductor, inside.conductor) << hours;
    EXPECT_EQ(own.sheath, inside.sheath) << hours;
    EXPECT_EQ(own.armour, inside.armour) << hours;
    EXPECT_EQ(own.external, external) << hours;
  }
  EXPECT_GT(kernels_.Mutual(run, hundredHours, 1, 2), kernels_.Mutual(run, tenHours, 1, 2));
  EXPECT_EQ(kernels_.OwnResponses(run, 1).size(), 2u);
}

using ResponseKernelsDeathTest = ResponseKernelsTest;

// Two entries on one spot have no mutual response (E1 of 0 ends the run):
// it is worked out only when a history joins them.
TEST_F(ResponseKernelsDeathTest, APairIsWorkedOutOnlyWhenAsked) {
  const int index = kernels_.ElapsedIndex(10.0);
  EXPECT_EQ(kernels_.MutualRises(run, 1, 3).size(), 1u);
  kernels_.OwnResponses(run, 3);
  EXPECT_EXIT(kernels_.Mutual(run, index, 3, 2), ::testing::ExitedWithCode(20101 % 256), "");
}
