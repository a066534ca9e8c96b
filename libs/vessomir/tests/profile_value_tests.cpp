/*
 * Checks that values written with GMSG::writeProfile come back through GMSG::getProfile, from the
 * registry as well as from an ini file. The last argument names the destination, a registry key or
 * an ini path; null stands for the one set with setDestName. GMSG keeps its choice of store,
 * default destination and instance in static state, so the fixture sets the store before each test
 * and resets all three afterwards. Registry data goes to a file in a temporary folder of the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "libs/vessomir/gmsg.h"
#include "platform/os/ini_file.h"
#include "platform/os/registry.h"
#include "testing/temp_folder.h"

namespace vessomir {
namespace {

using platform::os::Registry;
using platform::os::RegistryType;

constexpr const char* kDest = "Software\\Quom\\Tests";

class ProfileValuesTest : public ::testing::Test {
 protected:
  // The variable is set before the test body touches the registry, so that values land in the
  // temporary folder.
  ProfileValuesTest() {
    ::setenv("VELCOR_REGISTRY_FILE", (folder / "registry").c_str(), 1);
    GMSG::setUseRegistry(1);
  }
  // Runs before the members go, so the variable is cleared while its folder still exists. The
  // instance is reset because a test may have set a local module that is gone by now.
  ~ProfileValuesTest() override {
    GMSG::setUseRegistry(1);
    GMSG::setDestName("");
    GMSG::setInstance(nullptr);
    ::unsetenv("VELCOR_REGISTRY_FILE");
  }

  // Must be called before ini is used as a destination; until then the path is empty.
  void UseIni() {
    GMSG::setUseRegistry(0);
    ini = (folder / "settings.ini").string();
  }

  velcor::testing::TempFolder folder;
  std::string ini;
};

TEST_F(ProfileValuesTest, RegistryKeepsTheBinaryValues) {
  // The count of decimals matters for ini text only. The registry keeps all bits, so 1/3 compares
  // equal below in spite of the 2.
  ASSERT_EQ(GMSG::writeProfile("Sizes", "third", 1.0 / 3.0, 2, kDest), 1);
  ASSERT_EQ(GMSG::writeProfile("Sizes", "quarter", 0.25f, 1, kDest), 1);
  ASSERT_EQ(GMSG::writeProfile("Sizes", "count", -7, kDest), 1);
  ASSERT_EQ(GMSG::writeProfile("Sizes", "mask", 0xFFFFFFFFUL, kDest), 1);
  ASSERT_EQ(GMSG::writeProfile("Sizes", "name", std::string("Cable A"), kDest), 1);

  double third = 0;
  float quarter = 0;
  int count = 0;
  unsigned long mask = 0;
  std::string name;
  // The defaults differ from the stored values, so a fallback would show.
  EXPECT_EQ(GMSG::getProfile("Sizes", "third", 9.0, third, kDest), 1);
  EXPECT_EQ(third, 1.0 / 3.0);
  EXPECT_EQ(GMSG::getProfile("Sizes", "quarter", 9.0f, quarter, kDest), 1);
  EXPECT_EQ(quarter, 0.25f);
  EXPECT_EQ(GMSG::getProfile("Sizes", "count", 9, count, kDest), 1);
  EXPECT_EQ(count, -7);
  EXPECT_EQ(GMSG::getProfile("Sizes", "mask", 9UL, mask, kDest), 1);
  // The value must come back without sign extension: where unsigned long has 64 bits, a widened -1
  // would have the upper half set too.
  EXPECT_EQ(mask, 0xFFFFFFFFUL);
  EXPECT_EQ(GMSG::getProfile("Sizes", "name", std::string("none"), name, kDest), 1);
  EXPECT_EQ(name, "Cable A");

  const Registry registry;
  const std::string key = std::string(kDest) + "\\Sizes";
  struct Stored {
    const char* name;
    RegistryType type;
    unsigned size;
  } stored[] = {{"third", RegistryType::Binary, 8},
                {"quarter", RegistryType::Binary, 4},
                {"count", RegistryType::DWord, 4},
                {"name", RegistryType::String, 8}};
  // A double takes 8 bytes, and a float 4. "Cable A" has 7 characters and is stored with its
  // ending zero, which makes 8.
  for (const Stored& s : stored) {
    const auto info = registry.QueryValue(key, s.name);
    ASSERT_TRUE(info) << s.name;
    EXPECT_EQ(info->type, s.type) << s.name;
    EXPECT_EQ(info->size, s.size) << s.name;
  }
}

TEST_F(ProfileValuesTest, RegistryValuesOfAnotherSizeOrTypeGiveTheDefault) {
  GMSG::writeProfile("Sizes", "small", 0.5f, 1, kDest);
  double wide = 0;
  // The float was stored as 4 bytes and a double needs 8. The read fails with 0 but still delivers
  // the default.
  EXPECT_EQ(GMSG::getProfile("Sizes", "small", 2.5, wide, kDest), 0);
  EXPECT_EQ(wide, 2.5);

  unsigned char three[] = {1, 2, 3};
  ASSERT_EQ(GMSG::writeProfile("Sizes", "bytes", three, 3, kDest), 1);
  unsigned char def[4] = {9, 9, 9, 9};
  unsigned char out[4] = {};
  EXPECT_EQ(GMSG::getProfile("Sizes", "bytes", def, out, 4, kDest), 0);
  EXPECT_EQ(std::memcmp(out, def, 4), 0);
  GMSG::writeProfile("Sizes", "dword", 5, kDest);
  EXPECT_EQ(GMSG::getProfile("Sizes", "dword", def, out, 4, kDest), 0);  // 4 bytes, but no binary value
  unsigned char back[3] = {};
  // Read with its true length the same value is found, so the failed reads above did not harm it.
  EXPECT_EQ(GMSG::getProfile("Sizes", "bytes", def, back, 3, kDest), 1);
  EXPECT_EQ(std::memcmp(back, three, 3), 0);

  int number = 0;
  EXPECT_EQ(GMSG::getProfile("Sizes", "missing", 42, number, kDest), 0);
  EXPECT_EQ(number, 42);
}

TEST_F(ProfileValuesTest, IniTextsOfNumbers) {
  UseIni();
  ASSERT_EQ(GMSG::writeProfile("Sizes", "ratio", 1.234, 2, ini.c_str()), 1);
  EXPECT_EQ(platform::os::ReadIniString(ini, "Sizes", "ratio", ""), "1.23");
  double ratio = 0;
  EXPECT_NE(GMSG::getProfile("Sizes", "ratio", 0.0, ratio, ini.c_str()), 0);
  EXPECT_EQ(ratio, 1.23);

  double missing = 0;
  // In an ini file a missing number still gives a nonzero result. The default goes through a text
  // with ten decimals, so 1.234567890123 comes back as 1.2345678901.
  EXPECT_NE(GMSG::getProfile("Sizes", "missing", 1.234567890123, missing, ini.c_str()), 0);
  EXPECT_EQ(missing, 1.2345678901);

  platform::os::WriteIniString(ini, "Sizes", "word", "many");
  int word = 5;
  // The entry exists but is not a number: it reads as 0, not as the default 3.
  EXPECT_EQ(GMSG::getProfile("Sizes", "word", 3, word, ini.c_str()), 1);
  EXPECT_EQ(word, 0);
  int absent = 0;
  // The registry returns 0 for a missing number; the ini file returns 1 and delivers the default.
  EXPECT_EQ(GMSG::getProfile("Sizes", "absent", 3, absent, ini.c_str()), 1);
  EXPECT_EQ(absent, 3);

  ASSERT_EQ(GMSG::writeProfile("Sizes", "mask", 0xFFFFFFFFUL, ini.c_str()), 1);
  // The mask is written as a signed 32-bit number. Reading turns the -1 back into 0xFFFFFFFF.
  EXPECT_EQ(platform::os::ReadIniString(ini, "Sizes", "mask", ""), "-1");
  unsigned long mask = 0;
  EXPECT_EQ(GMSG::getProfile("Sizes", "mask", 0UL, mask, ini.c_str()), 1);
  EXPECT_EQ(mask, 0xFFFFFFFFUL);
  platform::os::WriteIniString(ini, "Sizes", "empty", "");
  unsigned long kept = 77;
  // An entry with an empty text leaves the variable alone: it keeps 77 and does not take the
  // default 5.
  EXPECT_EQ(GMSG::getProfile("Sizes", "empty", 5UL, kept, ini.c_str()), 1);
  EXPECT_EQ(kept, 77UL);
}

TEST_F(ProfileValuesTest, IniTexts) {
  UseIni();
  ASSERT_EQ(GMSG::writeProfile("Names", "cable", "XLPE 240", ini.c_str()), 1);
  std::string text;
  EXPECT_EQ(GMSG::getProfile("Names", "cable", std::string("none"), text, ini.c_str()), 1);
  EXPECT_EQ(text, "XLPE 240");
  EXPECT_EQ(GMSG::getProfile("Names", "missing", std::string("none"), text, ini.c_str()), 1);
  EXPECT_EQ(text, "none");
  // With an empty default there is no text to deliver. The result is 0, and the "none" left from
  // the call before is cleared.
  EXPECT_EQ(GMSG::getProfile("Names", "missing", std::string(), text, ini.c_str()), 0);
  EXPECT_EQ(text, "");
}

TEST_F(ProfileValuesTest, BytesAlwaysGoToTheRegistry) {
  UseIni();
  GMSG::setDestName(kDest);
  unsigned char data[] = {0, 1, 254};
  // The null destination falls back to kDest. The bytes are then looked up in the registry
  // directly, although the ini store is selected.
  ASSERT_EQ(GMSG::writeProfile("Blobs", "data", data, 3, nullptr), 1);
  const auto stored = Registry().ReadBinary(std::string(kDest) + "\\Blobs", "data");
  ASSERT_TRUE(stored);
  // The leading 0 shows that the data is kept by length and not cut at a zero byte.
  EXPECT_EQ(*stored, (std::vector<std::uint8_t>{0, 1, 254}));
  unsigned char back[3] = {};
  EXPECT_EQ(GMSG::getProfile("Blobs", "data", data, back, 3, nullptr), 1);
  EXPECT_EQ(std::memcmp(back, data, 3), 0);
}

TEST_F(ProfileValuesTest, WithoutADestinationNothingIsReadOrWritten) {
  // The rules are the same for both stores.
  for (int registry : {1, 0}) {
    GMSG::setUseRegistry(registry);
    EXPECT_EQ(GMSG::writeProfile("S", "k", 1, nullptr), 0);
    EXPECT_EQ(GMSG::writeProfile("S", "k", "text", nullptr), 0);
    // An empty key is refused even when a destination is given.
    EXPECT_EQ(GMSG::writeProfile("S", "", 1, kDest), 0);
    int number = 5;
    // Without a destination the variable is not touched at all, whereas a missing value would have
    // delivered the default 9.
    EXPECT_EQ(GMSG::getProfile("S", "k", 9, number, nullptr), 0);
    EXPECT_EQ(number, 5);
    double real = 5;
    EXPECT_EQ(GMSG::getProfile("S", "k", 9.0, real, nullptr), 0);
    EXPECT_EQ(real, 5);
    std::string text = "kept";
    EXPECT_EQ(GMSG::getProfile("S", "k", std::string("def"), text, nullptr), 0);
    EXPECT_EQ(text, "kept");
  }
  // The refused writes must not have created the section as a key at the top of the registry.
  EXPECT_FALSE(Registry().KeyExists("S"));
}

TEST_F(ProfileValuesTest, ADefaultDestinationAndAnEmptySection) {
  GMSG::setDestName(kDest);
  ASSERT_EQ(GMSG::writeProfile("", "top", 3, nullptr), 1);
  // With an empty section the value sits directly in the destination key, with no subkey below it.
  EXPECT_EQ(Registry().ReadDWord(kDest, "top"), 3u);
}

TEST_F(ProfileValuesTest, NamesByStringId) {
  ResourceModule host{{500, "Cables"}, {501, "width"}, {502, ""}};
  GMSG::setInstance(&host);
  // The type unsigned short selects the overloads that take string ids. The id 502 has an empty
  // text, and 599 has none.
  const unsigned short section = 500, key = 501, empty = 502, missing = 599;
  ASSERT_EQ(GMSG::writeProfile(section, key, 12, kDest), 1);
  EXPECT_EQ(Registry().ReadDWord(std::string(kDest) + "\\Cables", "width"), 12u);
  int width = 0;
  // A name and an id may be mixed in one call.
  EXPECT_EQ(GMSG::getProfile("Cables", key, 0, width, kDest), 1);
  EXPECT_EQ(width, 12);
  EXPECT_EQ(GMSG::getProfile(section, "width", 0, width, kDest), 1);

  // A write needs both names. An id without a text and a section id with an empty text are refused
  // alike.
  EXPECT_EQ(GMSG::writeProfile(section, missing, 1, kDest), 0);
  EXPECT_EQ(GMSG::writeProfile(empty, key, 1, kDest), 0);
  EXPECT_EQ(GMSG::getProfile(section, missing, 8, width, kDest), 0);
  EXPECT_EQ(width, 8);  // the default, as for a missing value
}

TEST_F(ProfileValuesTest, CharacterBuffersAreCutToTheirSize) {
  GMSG::writeProfile("Names", "long", "abcdefgh", kDest);
  char out[5];
  // The filling leaves no zero in the buffer, so the ending zero found below was written by
  // getProfile.
  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(GMSG::getProfile("Names", "long", "def", out, 5, kDest), 1);
  // Five bytes hold four characters and the ending zero.
  EXPECT_STREQ(out, "abcd");

  EXPECT_EQ(GMSG::getProfile("Names", "missing", "defaultvalue", out, 5, kDest), 0);
  // The default is cut by the same rule.
  EXPECT_STREQ(out, "defa");

  char untouched[1] = {'x'};
  // A size of 0 leaves no room even for the ending zero, so nothing is written. The result still
  // tells that the value exists.
  EXPECT_EQ(GMSG::getProfile("Names", "long", "def", untouched, 0, kDest), 1);
  EXPECT_EQ(untouched[0], 'x');
}

}  // namespace
}  // namespace vessomir
