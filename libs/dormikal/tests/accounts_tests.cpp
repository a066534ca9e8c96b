// Accounts, the stored form of passwords, the text routines and the rights string.
#include <gtest/gtest.h>

#include "libs/dormikal/dormikal.h"
#include "libs/dormikal/stored_password.h"
#include "libs/dormikal/text_routines.h"
#include "libs/dormikal/user.h"

using namespace dormikal;

TEST(TextRoutines, PadToWidthAndRemoveTrailingBackslash) {
  EXPECT_EQ(PadToWidth("1", 2), "1 ");
  // Seventeen letters at width 15 come back whole: the width is a minimum, and longer text is not
  // cut.
  EXPECT_EQ(PadToWidth("ABCDEFGHIJKLMNOPQ", 15), "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(PadToWidth("", 3), "   ");

  const struct {
    const char* folder;
    const char* expected;
  } cases[] = {
      {"\\\\server\\share\\", "\\\\server\\share"},
      {"\\\\server\\share", "\\\\server\\share"},
      {"/srv/users/", "/srv/users"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RemoveTrailingBackslash(c.folder), c.expected) << c.folder;
}

TEST(TUser, AccessRightIsMinusOneWithoutRightsElseTheLastEntryOfTheDatabase) {
  TUser user("Ann", "ANN", {}, " ");
  // With no rights at all the answer is "-1"; once the user has an entry, a database that is not
  // listed gives "0" instead, as HEATLIB does below.
  EXPECT_EQ(user.GetAccessRight("CABLES"), "-1");
  user.AddAccessRight("CABLES", "0");
  user.AddAccessRight("CABLES", "1");
  EXPECT_EQ(user.GetAccessRight("CABLES"), "1");
  EXPECT_EQ(user.GetAccessRight("HEATLIB"), "0");
  // Names are compared with their case, so "cables" does not find the "1" of CABLES.
  EXPECT_EQ(user.GetAccessRight("cables"), "0");
}

TEST(StoredPassword, IsASaltedHashThatOnlyThePasswordMatches) {
  const QString first = MakeStoredPassword("secret");
  const QString second = MakeStoredPassword("secret");
  // Each call draws a new salt, so two stored forms of one password differ and cannot be compared
  // with each other.
  EXPECT_NE(first, second);
  EXPECT_FALSE(first.contains("secret"));
  EXPECT_LT(first.size(), kStoredPasswordWidth);
  EXPECT_TRUE(StoredPasswordMatches(first, "secret"));
  EXPECT_TRUE(StoredPasswordMatches(second, "secret"));
  EXPECT_FALSE(StoredPasswordMatches(first, "Secret"));
  EXPECT_FALSE(StoredPasswordMatches(first, ""));
  // A plain or empty stored text never lets anybody in.
  EXPECT_FALSE(StoredPasswordMatches("secret", "secret"));
  // Two empty texts are equal, yet they must not match: an empty stored form is turned down before
  // libsodium is asked.
  EXPECT_FALSE(StoredPasswordMatches("", ""));

  TUser user("Ann", "ANN", first, " ");
  // SetPassword hands back the stored form it replaces, here the hash given to the constructor.
  EXPECT_EQ(user.SetPassword("other"), first);
  EXPECT_TRUE(user.PasswordMatches("other"));
  EXPECT_FALSE(user.PasswordMatches("secret"));
}

TEST(GetAccessRightOfDatabase, ReadsTheLevelOfTheWholeName) {
  // Two hundred blanks are what the rights buffer holds before a logon has filled it.
  const std::string blanks(200, ' ');
  // WIN is the tail of both LOADWIN and SHAPEWIN, so a plain substring search would wrongly find
  // it. The last entry may lack its closing bar, and a level may have two digits. A listed name
  // with an unreadable level gives 0, while an absent name gives -1.
  const struct {
    const char* name;
    const char* rights;
    int expected;
  } cases[] = {
      {"CABLES", "STUDYHED,1|CABLES,0|LOADWIN,1|", 0},
      {"CABLES", "STUDYHED,0|CABLES,1|LOADWIN,0|", 1},
      {"STUDYHED", "STUDYHED,1|CABLES,0|", 1},
      {"HEATLIB", "STUDYHED,1|CABLES,0|", -1},
      {"HEATLIB", "CABLES,0|HEATLIB,1", 1},
      {"HEATLIB", "CABLES,0|HEATLIB,12", 12},
      {"CABLES", blanks.c_str(), -1},
      {"WIN", "LOADWIN,1|SHAPEWIN,1|", -1},
      {"CABLES", "CABLES,x|", 0},
      {"CABLES", "CABLES,|", 0},
      {"CABLES", "", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetAccessRightOfDatabase(c.name, c.rights), c.expected) << c.name << " in " << c.rights;
  EXPECT_EQ(GetAccessRightOfDatabase(nullptr, "CABLES,1|"), -1);
}
