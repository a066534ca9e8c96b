// The transient options of the server's solver in a private registry file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/os/registry.h"
#include "testing/temp_folder.h"
#include "velcor/network/transient_options.h"

namespace velcor::network {
namespace {

// Both keys end in a backslash so that a setting's name can be appended directly; the KeyExists
// check has to cut it off again.
const std::string kOption1 = "Software\\Quom\\Lumera\\Transient Data\\Option 1\\";
const std::string kOption6 = "Software\\Quom\\Lumera\\Transient Data\\Option 6\\";

// Gives each test a registry file of its own. The folder member exists before the constructor body
// uses its path, and the destructor clears the variable before the folder goes, so no later test
// is pointed at a deleted file.
class TransientOptions : public ::testing::Test {
 protected:
  TransientOptions() { setenv("VELCOR_REGISTRY_FILE", (folder.Path() / "registry").c_str(), 1); }
  ~TransientOptions() override { unsetenv("VELCOR_REGISTRY_FILE"); }

  // A setting that was never written reads "<missing>", which makes a failed comparison plain to
  // read.
  static std::string Stored(const std::string& setting) {
    return platform::os::Registry().ReadString(setting, "").value_or("<missing>");
  }
  static void Store(const std::string& setting, const std::string& text) {
    platform::os::Registry().WriteString(setting, "", text);
  }

  velcor::testing::TempFolder folder;
};

// Nothing is stored beforehand, so every value checked here is a default, and loading must succeed
// without any key.
TEST_F(TransientOptions, AnEmptyRegistryGivesTheDefaults) {
  TTransientDataForLumera options;
  options.LoadFromRegistry();
  EXPECT_FALSE(options.GetOption1Checked());
  EXPECT_EQ(options.GetOption1ComponentType(), 1);
  EXPECT_DOUBLE_EQ(options.GetOption1TimeRequired(), 1.0);
  EXPECT_FALSE(options.GetOption1ForceSolve());
  EXPECT_FALSE(options.GetOption6Checked());
  EXPECT_EQ(options.GetOption6ComponentType(), 1);
  EXPECT_DOUBLE_EQ(options.GetOption6RangeTimeFrom(), 1.0);
  EXPECT_DOUBLE_EQ(options.GetOption6RangeTimeTo(), 5.0);
  EXPECT_DOUBLE_EQ(options.GetOption6ResolutionHours(), 1.0);
  EXPECT_FALSE(options.GetOption6ForceSolve());
  // The option keys are made on the way.
  EXPECT_TRUE(platform::os::Registry().KeyExists(kOption6.substr(0, kOption6.size() - 1)));

  QString text;
  // Option 1 gives component type and hours, option 6 type, from, to and resolution. Whole hours
  // keep one decimal: 1 becomes "1.0".
  options.GetOption1InputParam(text);
  EXPECT_EQ(text, "1,1.0");
  options.GetOption6InputParam(text);
  EXPECT_EQ(text, "1,1.0,5.0,1.0");
}

TEST_F(TransientOptions, SavedSettingsReadBack) {
  TTransientDataForLumera options;
  options.SetOption1Checked(true);
  options.SetOption1ComponentType(3);
  options.SetOption1TimeRequired(2.50);
  options.SetOption6ComponentType(2);
  options.SetOption6RangeTimeFrom(1.0);
  options.SetOption6RangeTimeTo(5.5);
  options.SetOption6ResolutionHours(0.25);
  options.SetOption6ForceSolve(true);
  options.SaveToRegistry();
  // The text carries no needless zeros: 2.50 is stored as "2.5".
  EXPECT_EQ(Stored(kOption1 + "Time required"), "2.5");
  EXPECT_EQ(Stored(kOption1 + "Checked"), "1");
  // Never set in this test: saving writes the unchecked state as "0" too instead of leaving the
  // setting out.
  EXPECT_EQ(Stored(kOption6 + "Checked"), "0");
  EXPECT_EQ(Stored(kOption6 + "Component type"), "2");

  // A second object, so that the values can only have come through the registry and not from the
  // setters above.
  TTransientDataForLumera read;
  read.LoadFromRegistry();
  QString text;
  read.GetOption1InputParam(text);
  EXPECT_EQ(text, "3,2.5");
  EXPECT_TRUE(read.GetOption1Checked());
  read.GetOption6InputParam(text);
  EXPECT_EQ(text, "2,1.0,5.5,0.25");
  EXPECT_TRUE(read.GetOption6ForceSolve());
  EXPECT_FALSE(read.GetOption6Checked());

  // The job takes over the same parameter texts and the force flags. Option 1's flag was not set
  // and stays false, option 6's was saved as true.
  const TTransientJobOptions job = read.JobOptions();
  EXPECT_EQ(job.Option1InputParam, "3,2.5");
  EXPECT_FALSE(job.Option1ForceSolve);
  EXPECT_EQ(job.Option6InputParam, "2,1.0,5.5,0.25");
  EXPECT_TRUE(job.Option6ForceSolve);
}

TEST_F(TransientOptions, OnlyOneReadsTrueAndAnUnreadableTimeReadsItsDefault) {
  // Written directly to the registry, because the setters take typed values and could not produce
  // "yes" or "abc". Only "1" counts as checked, so "yes" reads false, and "abc" falls back to 1.0
  // hours.
  Store(kOption1 + "Checked", "yes");
  Store(kOption1 + "Time required", "abc");
  Store(kOption1 + "Force To Solve", "1");
  Store(kOption6 + "Range time to", "8.5");
  TTransientDataForLumera options;
  options.LoadFromRegistry();
  EXPECT_FALSE(options.GetOption1Checked());
  EXPECT_DOUBLE_EQ(options.GetOption1TimeRequired(), 1.0);
  // The settings after the bad one still load.
  EXPECT_TRUE(options.GetOption1ForceSolve());
  // The stored 8.5 replaces the default of 5.0, so the bad time in option 1 does not stop option 6
  // either.
  EXPECT_DOUBLE_EQ(options.GetOption6RangeTimeTo(), 8.5);
}

}  // namespace
}  // namespace velcor::network
