#pragma once
// A host of the keyword catalogue for the tests: its profile file lies in a
// temporary folder and its keyword values are set by the test. The catalogue
// is freed and the groups emptied when the host goes.

#include <map>
#include <string>
#include <variant>

#include "libs/vessomir/tokenizer_ud_manager.h"
#include "testing/temp_folder.h"

namespace vessomir::testing {

class KeywordHost : public TokenizerUDManager {
 public:
  explicit KeywordHost(std::string profile) : profile_(std::move(profile)) {}
  ~KeywordHost() override { freeUDApp(); }

  std::string getProfileFileName() const override { return profile_; }
  int getKeyValue(unsigned id, FormatedValue* value) override;
  std::string getKeyUnits(unsigned id) const override { return "units of " + std::to_string(id); }

  // Keywords without a value here get none.
  std::map<unsigned, std::variant<int, double, std::string>> values;

 private:
  std::string profile_;
};

// Registers "id|TYPE|description|format,header,units"; fails the test when refused.
void Register(UDManager& host, unsigned id, const std::string& definition);

}  // namespace vessomir::testing
