// The range checks of the general data fields, on edits of a small bench
// that stands for the dialog's height, ambient and shaded controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "platform/ui/message_answerer.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/general_data_range_checks.h"

namespace velcor::dialogs {
namespace {

using Check = bool (GeneralDataRangeChecks::*)(QLineEdit&);

// Derives from the checks so that the constructor can set the installation type directly. The
// three controls are handed over by address in the constructor body, when they are already built,
// because the base class is constructed before them. A later edit of `height`, `ambient` or
// `shaded` therefore reaches the checks without another call.
struct CheckBench : GeneralDataRangeChecks {
  explicit CheckBench(int type) {
    installationType_ = type;
    SetCheckedControls(&height, &ambient, &shaded);
    // The unit text is set for the units in force at this moment, so a test that wants feet from
    // the start must switch the units before it builds the bench.
    SetLengthUnitText();
  }
  QLineEdit height;
  QLineEdit ambient;
  QCheckBox shaded;
  // The field under check. It is passed to each check as its argument and is not one of the
  // controls registered above.
  QLineEdit value;
};

// One edit with its expected outcome. `accepted` and `message` are independent: a value can be
// accepted and still raise a warning, as 400 does for the solar radiation with message 1455.
struct RangeCase {
  const char* what;
  Check check;
  int type;
  bool metric;
  const char* height;
  const char* text;
  bool accepted;
  int message;             // 0: none
  const char* inMessage;   // part of the message text
};

// The lowest depth depends on the installation type. With height 1, type 1 needs 0.5 + 0.1 = 0.6,
// so 0.65 passes and 0.55 is refused; type 2 needs 0.5 + 0.01 = 0.51; type 3 needs 0.01 whatever
// the height. Imperial limits are the metric ones converted: 0.01 m is 0.0328 feet, and 500 per
// square metre is 500 x 0.092903 = 46.4515 per square foot.
TEST(GeneralDataRangeChecks, AcceptOrRefuseWithTheirMessages) {
  const RangeCase cases[] = {
      {"duct bank depth at half height plus 0.1", &GeneralDataRangeChecks::CheckDuctbankDepth, 1, true, "1", "0.65",
       true, 0, ""},
      {"duct bank depth too shallow", &GeneralDataRangeChecks::CheckDuctbankDepth, 1, true, "1", "0.55", false, 2003,
       "0.6000 to 50.0000 m"},
      {"backfill depth adds half the height to 0.01", &GeneralDataRangeChecks::CheckDuctbankDepth, 2, true, "1", "0.5",
       false, 2003, "0.5100 to 50.0000 m"},
      {"directly buried depth", &GeneralDataRangeChecks::CheckDuctbankDepth, 3, true, "1", "0.01", true, 0, ""},
      {"directly buried depth in feet", &GeneralDataRangeChecks::CheckDuctbankDepth, 3, false, "", "0", false, 2003,
       "0.0328 to 164.0420 feet"},
      {"height in feet", &GeneralDataRangeChecks::CheckDuctbankHeight, 1, false, "", "17", false, 2003,
       "0.3281 to 16.4042 feet"},
      {"empty height", &GeneralDataRangeChecks::CheckDuctbankHeight, 1, true, "", "", false, 1030, ""},
      {"depth of a box whose height is no number", &GeneralDataRangeChecks::CheckDuctbankDepth, 1, true, "x", "1",
       false, 1030, ""},
      {"X centre", &GeneralDataRangeChecks::CheckDuctbankXCentre, 1, true, "", "-99", true, 0, ""},
      {"width", &GeneralDataRangeChecks::CheckDuctbankWidth, 1, true, "", "12.5", false, 2003, "m"},
      {"solar under 500 warns", &GeneralDataRangeChecks::CheckSolarRadiation, 6, true, "", "400", true, 1455, ""},
      {"solar above 1500", &GeneralDataRangeChecks::CheckSolarRadiation, 6, true, "", "1600", false, 2001,
       "500.0000 to 1500.0000"},
      {"solar in W/ft2", &GeneralDataRangeChecks::CheckSolarRadiation, 6, false, "", "140", false, 2001,
       "46.4515 to 139.3546"},
      {"air ambient lowest", &GeneralDataRangeChecks::CheckAirAmbientTemperature, 1, true, "", "-20", true, 0, ""},
      {"air ambient highest", &GeneralDataRangeChecks::CheckAirAmbientTemperature, 1, true, "", "100", true, 0, ""},
      {"air ambient too cold", &GeneralDataRangeChecks::CheckAirAmbientTemperature, 1, true, "", "-21", false, 2000,
       "-21 is out of range. Range allowed is -20 to 100"},
      {"air ambient not whole", &GeneralDataRangeChecks::CheckAirAmbientTemperature, 1, true, "", "2.5", false, 1030,
       ""},
      {"ambient", &GeneralDataRangeChecks::CheckAmbientTemperature, 1, true, "", "-51", false, 2001, ""},
      {"native soil", &GeneralDataRangeChecks::CheckNativeSoilResistivity, 1, true, "", "0.2", true, 0, ""},
      {"dry soil", &GeneralDataRangeChecks::CheckDrySoilResistivity, 1, true, "", "6.5", false, 2001, ""},
      {"duct bank resistivity", &GeneralDataRangeChecks::CheckDuctbankResistivity, 1, true, "", "40", true, 0, ""},
      {"absorption", &GeneralDataRangeChecks::CheckAbsorptionCoefficient, 6, true, "", "0", false, 2001, ""},
  };
  for (const RangeCase& c : cases) {
    // Must come before the bench is built, since its constructor takes the unit text.
    core::SetMetricUnits(c.metric);
    // A new answerer for each case keeps the count and the numbers below to the messages of that
    // case alone.
    platform::ui::MessageAnswerer answerer;
    CheckBench bench(c.type);
    bench.height.setText(QString::fromLatin1(c.height));
    bench.value.setText(QString::fromLatin1(c.text));
    EXPECT_EQ((bench.*c.check)(bench.value), c.accepted) << c.what;
    if (c.message == 0) {
      EXPECT_EQ(answerer.Count(), 0u) << c.what;
    } else {
      // Fatal on failure, because the next check reads the last message and needs one to be there.
      ASSERT_EQ(answerer.Numbers(), std::vector<int>{c.message}) << c.what;
      EXPECT_TRUE(answerer.Last().text.contains(QString::fromLatin1(c.inMessage))) << c.what << ": "
                                                                                     << answerer.Last().text.toStdString();
    }
  }
  // The unit setting outlives the test. The last case is metric as it stands, but the reset keeps
  // the tests that follow independent of the order of the cases.
  core::SetMetricUnits(true);
}

// With the box ticked, 1 passes without the 1455 warning that 400 raises when it is not ticked.
// The answerer is not cleared between the two checks, so the single 2001 at the end proves both
// that the first was silent and that 0.5 was refused with one message.
TEST(GeneralDataRangeChecks, ShadedCablesTakeAnyIntensityFromOne) {
  platform::ui::MessageAnswerer answerer;
  CheckBench bench(6);
  bench.shaded.setChecked(true);
  bench.value.setText("1");
  EXPECT_TRUE(bench.CheckSolarRadiation(bench.value));
  bench.value.setText("0.5");
  EXPECT_FALSE(bench.CheckSolarRadiation(bench.value));
  EXPECT_EQ(answerer.Numbers(), std::vector<int>{2001});
}

// Both limits are exclusive: with an ambient of 25, 25 itself and 90 are refused while 25.5 and
// 89.99 pass. A lone minus, which is no number yet, passes without a message.
TEST(GeneralDataRangeChecks, CriticalSoilTemperatureLiesBetweenTheAmbientAndNinety) {
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {{"", true}, {"-", true}, {"25", false}, {"25.5", true}, {"89.99", true}, {"90", false}};
  for (const Case& c : cases) {
    platform::ui::MessageAnswerer answerer;
    CheckBench bench(3);
    bench.ambient.setText("25");
    bench.value.setText(QString::fromLatin1(c.text));
    EXPECT_EQ(bench.CheckCriticalSoilTemperature(bench.value), c.accepted) << c.text;
    // The expected list follows from `accepted`: a refusal gives 1213 exactly once, and an
    // accepted text gives no message at all.
    EXPECT_EQ(answerer.Numbers(), c.accepted ? std::vector<int>{} : std::vector<int>{1213}) << c.text;
  }
}

TEST(GeneralDataRangeChecks, TheLengthUnitFollowsTheUnitsOfEachShowing) {
  CheckBench bench(1);
  EXPECT_EQ(bench.LengthUnitText(), "m");
  core::SetMetricUnits(false);
  // The bench was built in metric units, so the text is set again after the switch.
  bench.SetLengthUnitText();
  EXPECT_EQ(bench.LengthUnitText(), "feet");
  core::SetMetricUnits(true);
}

}  // namespace
}  // namespace velcor::dialogs
