/*
 * Checks how rules read from a descriptor text decide whether a string is acceptable. Each test
 * registers descriptors under numbers, builds a QzString from such a number or parses it directly,
 * and compares what comes back: reason bits, message, fields or the cleaned text. Outputs are
 * often filled with marker values beforehand, so that one left alone can be told from one that was
 * written.
 */
#include <gtest/gtest.h>

#include "libs/vessomir/qz_string.h"
#include "libs/vessomir/tests/validation_host.h"

namespace vessomir::testing {
namespace {

class StringRuleTest : public ValidationTest {
 protected:
  // `text` checked by `rules`: its reason bits, with the message in `message_`.
  int Reasons(const QzString& rules, const char* text) {
    const CString tried = text;
    // Starts away from 0, so that a 0 result proves isValid wrote it. The marker in the message
    // likewise shows whether a refusal replaced it.
    char reasons = -1;
    message_ = "untouched";
    rules.isValid(&message_, &tried, &reasons);
    return reasons;
  }

  CString message_;
};

TEST_F(StringRuleTest, ChecksLengthsCharactersAndRefusedTexts) {
  const QzString lengths(Descriptor(3001, "QZSTRING|from %1 to %2 long|2| 5 "));
  const QzString digits(Descriptor(3002, "QZSTRING|digits only: %1||||[[09]]"));
  const QzString noBlanks(Descriptor(3003, "QZSTRING|not %1|||||\t "));
  // With an allowed and a forbidden set together isValid reports neither: "a b" has letters
  // outside 0 to 9 and a forbidden blank, yet gives 0.
  const QzString both(Descriptor(3004, "QZSTRING|m||||[[09]]| "));
  // The refused texts start at the seventh field after the tag and run to the end. The empty one
  // between NEW and ALL takes no number, so %2 is ALL.
  const QzString refused(Descriptor(3005, "QZSTRING|not %1 nor %2|||||||NEW||ALL"));
  const struct {
    const QzString& rules;
    const char* text;
    int reasons;
    const char* message;
  } cases[] = {
      {lengths, "a", 4, "from 2 to 5 long"},
      {lengths, "abcdef", 8, "from 2 to 5 long"},
      {lengths, "abc", 0, "untouched"},
      {digits, "12a", 16, "digits only: '0' to '9'"},
      {digits, "", 0, "untouched"},
      {noBlanks, "a b", 32, "not '{horizontal tab}' and ' '"},
      {noBlanks, "ab", 0, "untouched"},
      {both, "a b", 0, "untouched"},
      {refused, "NEW", 64, "not NEW nor ALL"},
      {refused, "new", 0, "untouched"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Reasons(c.rules, c.text), c.reasons) << c.text;
    EXPECT_EQ(message_, c.message) << c.text;
  }
}

TEST_F(StringRuleTest, ChecksItsOwnTextWhenGivenNone) {
  QzString rules(Descriptor(3010, "QZSTRING|too long|-1|3"));
  rules = "abcd";
  CString message;
  // A null text means the object's own value, here 4 characters against a maximum of 3. The
  // reasons pointer may be null as well.
  EXPECT_FALSE(rules.isValid(&message, static_cast<const CString*>(nullptr), nullptr));
  EXPECT_EQ(message, "too long");
  const CString shorter = "ab";
  EXPECT_TRUE(rules.isValid(&message, &shorter, nullptr));

  RWCString tools = "kept";
  const RWCString fine = "abc";
  EXPECT_TRUE(rules.isValid(&tools, &fine, nullptr));
  EXPECT_EQ(tools, "") << "the RWCString forms always set the message";
  RWCollectableString collectable;
  EXPECT_FALSE(rules.isValid(&collectable, static_cast<const RWCollectableString*>(nullptr), nullptr));
  EXPECT_EQ(collectable, "too long");
}

TEST_F(StringRuleTest, ADescriptorWithoutUsableRulesLeavesTheDefaults) {
  QzString messageOnly(Descriptor(3020, "QZSTRING|only a message"));
  EXPECT_TRUE(messageOnly.setToResStr(3020));
  EXPECT_EQ(Reasons(messageOnly, ""), 0);
  EXPECT_EQ(Reasons(messageOnly, "anything at all"), 0);

  QzString rules(Descriptor(3021, "QZSTRING|short|-1|1"));
  // Refused are 0, an unregistered number, a tag with no field after it and a tag in lower case.
  // The maximum of 1 from 3021 must survive all four.
  for (const unsigned id : {0u, 3022u, Descriptor(3023, "QZSTRING"), Descriptor(3024, "qzstring|m|-1|1")}) {
    EXPECT_FALSE(rules.setToResStr(id)) << id;
  }
  EXPECT_EQ(Reasons(rules, "ab"), 8) << "a refused descriptor keeps the rules";
  const QzString tagOnly(3023);
  EXPECT_EQ(Reasons(tagOnly, "ab"), 0);
  EXPECT_EQ(message_, "untouched");
}

TEST_F(StringRuleTest, ReadsDescriptorFieldsWithTheirFallbacks) {
  CString message = "m";
  CString spare = "s";
  CString allowed = "a";
  CString forbidden = "f";
  int minimum = 9;
  int maximum = 9;
  QzStringList excluded = {"old"};
  // An empty message takes text 1094; an unreadable number -1; the field after
  // the last one given takes its fallback, later ones stay untouched.
  EXPECT_EQ(QzStringParseResStr(Descriptor(3030, "QZSTRING||+7|x1|spare"), &message, &spare, &minimum, &maximum,
                                &allowed, &forbidden, &excluded),
            4 | 2);
  // The result has a bit for each field that was read, here 4 for the minimum and 2 for the spare
  // field. The empty message and the unreadable "x1" add none.
  EXPECT_EQ(message, kStringRules);
  EXPECT_EQ(minimum, 7);
  EXPECT_EQ(maximum, -1);
  EXPECT_EQ(spare, "spare");
  EXPECT_EQ(allowed, "");
  EXPECT_EQ(forbidden, "f");
  EXPECT_TRUE(excluded.empty());

  RWCString toolsMessage = "kept";
  // Blanks around the texts are kept, the empty field after the last bar adds no refused text, and
  // outputs passed as null are skipped.
  EXPECT_EQ(QzStringParseResStr(Descriptor(3031, "QZSTRING| msg |||||| a |"), &toolsMessage, nullptr, nullptr,
                                nullptr, nullptr, nullptr, &excluded),
            1 | 64);
  EXPECT_EQ(toolsMessage, " msg ");
  EXPECT_EQ(excluded, QzStringList{" a "});
  EXPECT_EQ(QzStringParseResStr(3099, &toolsMessage, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(toolsMessage, " msg ");
}

TEST_F(StringRuleTest, RemovesCharactersItsRulesDoNotAllow) {
  QzString digits(Descriptor(3040, "QZSTRING|m||||[[09]]"));
  digits = "a1b2";
  digits.removeInvalidChars();
  EXPECT_EQ(digits, "12");
  QzString both(Descriptor(3041, "QZSTRING|m||||[[09]]|[[57]]"));
  // The letters and the blank fall outside 0 to 9, and 5 falls inside the forbidden 5 to 7, which
  // leaves 1 and 9.
  both = "a1b5 9";
  both.removeInvalidChars();
  EXPECT_EQ(both, "19");
}

}  // namespace
}  // namespace vessomir::testing
