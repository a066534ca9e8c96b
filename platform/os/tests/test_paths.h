#pragma once
#include <string>

#include "testing/temp_folder.h"

// Path text of a name in a test folder.
inline std::string At(const velcor::testing::TempFolder& folder, const std::string& name) {
  return (folder.Path() / name).string();
}
