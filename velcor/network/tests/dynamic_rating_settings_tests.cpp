// A dynamic-rating event's settings in a private registry file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/os/registry.h"
#include "testing/temp_folder.h"
#include "velcor/network/dynamic_rating_settings.h"

namespace velcor::network {
namespace {

// Checks that an event's dynamic-rating settings survive a trip through the registry, and that a
// setting which is absent or unreadable falls back to a default. Each test of the fixture works on
// a registry file in its own temporary folder and builds its settings objects from the same three
// default values. Saved settings are read back twice: as raw text under the path of event 7, which
// fixes the key names and number format, and through a second object that can only know them from
// the registry.
const std::string kEvent7 = "Software\\Quom\\Lumera\\Tavoro prototype data\\Event 7\\";

class PrototypeSettings : public ::testing::Test {
 protected:
  // The variable must be set before a test makes its first Registry. The folder is a member, so it
  // already exists when this body runs.
  PrototypeSettings() {
    setenv("VELCOR_REGISTRY_FILE", (folder.Path() / "registry").c_str(), 1);
    // The order matters: the tests read these back as the post-mortem flag, the ambient and the
    // native soil value.
    defaults = {1, 18.5, 1.2};
  }
  // Runs before the folder member is destroyed, so the variable does not outlive the path it
  // names.
  ~PrototypeSettings() override { unsetenv("VELCOR_REGISTRY_FILE"); }

  // A value that cannot be read becomes "<missing>", so a failed comparison shows it as text
  // instead of throwing.
  static std::string Stored(const std::string& setting) {
    return platform::os::Registry().ReadString(kEvent7 + setting, "").value_or("<missing>");
  }

  velcor::testing::TempFolder folder;
  QVariantList defaults;
};

TEST_F(PrototypeSettings, AnEventNeverSavedReadsTheDefaultsAndTheNetworkConditions) {
  TTavoroPrototypeData data(defaults);
  data.LoadFromRegistry(7);
  // Of the values below, only this flag, the ambient and the native soil come from the fixture's
  // list. The others, such as the 24 to 48 hour range, are the class's own.
  EXPECT_EQ(data.GetPostMortem(), 1);
  EXPECT_EQ(data.GetThermalSolveOption(), 0);
  EXPECT_DOUBLE_EQ(data.GetPnfFactor(), 1.0);
  EXPECT_EQ(data.GetEventTime(), "00h00");
  EXPECT_EQ(data.GetEventTimeIndex(), 0);
  EXPECT_DOUBLE_EQ(data.GetExtendedRangeTimeFrom(), 24.0);
  EXPECT_DOUBLE_EQ(data.GetExtendedRangeTimeTo(), 48.0);
  EXPECT_DOUBLE_EQ(data.GetExtendedResolutionHours(), 1.0);
  EXPECT_DOUBLE_EQ(data.GetTavoroRangeTimeFrom(), 0.0);
  EXPECT_DOUBLE_EQ(data.GetTavoroRangeTimeTo(), 24.0);
  EXPECT_DOUBLE_EQ(data.GetTavoroResolutionHours(), 1.0);
  EXPECT_EQ(data.GetExtendedComponentType(), 1);
  EXPECT_EQ(data.GetTavoroComponentType(), 1);
  EXPECT_DOUBLE_EQ(data.GetAmbient(), 18.5);
  EXPECT_DOUBLE_EQ(data.GetNativeSoil(), 1.2);
  // The three groups are made on the way.
  EXPECT_TRUE(platform::os::Registry().KeyExists(kEvent7 + "Tavoro transient simulation data"));
}

TEST_F(PrototypeSettings, SavedSettingsSitUnderTheEventAndReadBackEqual) {
  TTavoroPrototypeData saved(defaults);
  // Every value set here differs from what an unsaved event reads, so a setting lost on the way
  // cannot pass as its default.
  saved.SetPostMortem(0);
  saved.SetThermalSolveOption(1);
  saved.SetAmbient(31.25);
  saved.SetNativeSoil(0.9);
  saved.SetPnfFactor(1.35);
  saved.SetExtendedComponentType(3);
  saved.SetEventTimeIndex(14);
  // The index and the text are two separate settings, and each is stored and read back by itself.
  saved.SetEventTime(EventTimeText(14));
  saved.SetExtendedRangeTimeFrom(72.0);
  saved.SetExtendedRangeTimeTo(96.0);
  saved.SetExtendedResolutionHours(0.5);
  saved.SetTavoroComponentType(4);
  saved.SetTavoroRangeTimeFrom(2.0);
  saved.SetTavoroRangeTimeTo(12.0);
  saved.SetTavoroResolutionHours(0.25);
  saved.SaveToRegistry(7);

  EXPECT_EQ(Stored("Tavoro general data\\Ambient"), "31.25");
  EXPECT_EQ(Stored("Tavoro general data\\Post Mortem"), "0");
  EXPECT_EQ(Stored("Extended time simulation data\\Event time"), "14h00");
  EXPECT_EQ(Stored("Extended time simulation data\\PNF Factor"), "1.35");
  EXPECT_EQ(Stored("Tavoro transient simulation data\\Resolution hours"), "0.25");

  TTavoroPrototypeData read(defaults);
  read.LoadFromRegistry(7);
  EXPECT_EQ(read.GetPostMortem(), 0);
  EXPECT_EQ(read.GetThermalSolveOption(), 1);
  EXPECT_DOUBLE_EQ(read.GetAmbient(), 31.25);
  EXPECT_DOUBLE_EQ(read.GetNativeSoil(), 0.9);
  EXPECT_DOUBLE_EQ(read.GetPnfFactor(), 1.35);
  EXPECT_EQ(read.GetExtendedComponentType(), 3);
  EXPECT_EQ(read.GetEventTimeIndex(), 14);
  EXPECT_EQ(read.GetEventTime(), "14h00");
  EXPECT_DOUBLE_EQ(read.GetExtendedRangeTimeFrom(), 72.0);
  EXPECT_DOUBLE_EQ(read.GetExtendedRangeTimeTo(), 96.0);
  EXPECT_DOUBLE_EQ(read.GetExtendedResolutionHours(), 0.5);
  EXPECT_EQ(read.GetTavoroComponentType(), 4);
  EXPECT_DOUBLE_EQ(read.GetTavoroRangeTimeFrom(), 2.0);
  EXPECT_DOUBLE_EQ(read.GetTavoroRangeTimeTo(), 12.0);
  EXPECT_DOUBLE_EQ(read.GetTavoroResolutionHours(), 0.25);

  // Another event keeps its own settings.
  TTavoroPrototypeData other(defaults);
  other.LoadFromRegistry(8);
  EXPECT_EQ(other.GetPostMortem(), 1);
  EXPECT_DOUBLE_EQ(other.GetAmbient(), 18.5);
}

TEST_F(PrototypeSettings, AnUnreadableIntegerTakesItsDefault) {
  // "yes" is no integer, so the load must give the 1 at the head of the defaults and not a 0 from
  // a failed conversion.
  platform::os::Registry().WriteString(kEvent7 + "Tavoro general data\\Post Mortem", "", "yes");
  TTavoroPrototypeData data(defaults);
  data.LoadFromRegistry(7);
  EXPECT_EQ(data.GetPostMortem(), 1);
}

TEST(EventTimeText, HoursHaveTwoDigits) {
  EXPECT_EQ(EventTimeText(7), "07h00");
  EXPECT_EQ(EventTimeText(14), "14h00");
  EXPECT_EQ(EventTimeText(0), "00h00");
}

}  // namespace
}  // namespace velcor::network
