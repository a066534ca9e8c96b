#pragma once
// The host of the validation tests: its string table holds the validation
// texts 1090 to 1097 and the descriptors of the tests, and is the class
// library's resource module while a test runs.

#include <gtest/gtest.h>

#include "libs/vessomir/tests/toolbox_fixture.h"

namespace vessomir::testing {

// The host's texts, as the tests read them back.
inline constexpr const char* kDefaultRange = "between %1 and %2";     // 1090
inline constexpr const char* kTooLong = "at most %d characters";      // 1091
inline constexpr const char* kNotANumber = "not a number";            // 1092
inline constexpr const char* kRuleRange = "rules %1, %2, %3";         // 1093
inline constexpr const char* kStringRules = "refused by its rules";   // 1094

class ValidationTest : public ToolboxTest {
 protected:
  ValidationTest();
  ~ValidationTest() override;

  // Adds descriptor `text` as host string `id`; returns `id`.
  unsigned Descriptor(unsigned id, const char* text);
};

}  // namespace vessomir::testing
