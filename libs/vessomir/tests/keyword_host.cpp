#include "libs/vessomir/tests/keyword_host.h"

#include <gtest/gtest.h>

namespace vessomir::testing {

int KeywordHost::getKeyValue(unsigned id, FormatedValue* value) {
  const auto found = values.find(id);
  if (found == values.end()) return 0;
  if (auto* number = dynamic_cast<NumberFormatedValue*>(value)) {
    number->setValue(std::get<int>(found->second));
  } else if (auto* real = dynamic_cast<RealFormatedValue*>(value)) {
    real->setValue(std::get<double>(found->second));
  } else if (auto* text = dynamic_cast<StringFormatedValue*>(value)) {
    text->setValue(std::get<std::string>(found->second));
  } else {
    return 0;
  }
  return 1;
}

void Register(UDManager& host, unsigned id, const std::string& definition) {
  UDKeyData data(definition);
  ASSERT_FALSE(data.getKeyStr().empty()) << definition;
  ASSERT_EQ(host.addKey(id, data), 1) << definition;
}

}  // namespace vessomir::testing
