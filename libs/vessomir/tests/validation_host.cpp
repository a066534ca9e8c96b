#include "libs/vessomir/tests/validation_host.h"

#include "libs/vessomir/class_library_resources.h"

namespace vessomir::testing {

ValidationTest::ValidationTest() {
  host_.SetString(1090, kDefaultRange);
  host_.SetString(1091, kTooLong);
  host_.SetString(1092, kNotANumber);
  host_.SetString(1093, kRuleRange);
  host_.SetString(1094, kStringRules);
  host_.SetString(1095, "and");
  host_.SetString(1096, "or");
  host_.SetString(1097, "to");
  AfxSetResourceHandle(&host_);
}

ValidationTest::~ValidationTest() { AfxSetResourceHandle(nullptr); }

unsigned ValidationTest::Descriptor(unsigned id, const char* text) {
  host_.SetString(id, text);
  return id;
}

}  // namespace vessomir::testing
