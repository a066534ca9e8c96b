#pragma once
// The user's configuration folder of a test program (Qt's file dialog state,
// the program's own settings files) lies in a temporary folder of its own,
// for the program and every process it starts: a test never writes into the
// home folder.

#include <cstdlib>

#include "testing/temp_folder.h"

namespace velcor::testing {

class PrivateUserConfig {
 public:
  PrivateUserConfig() : folder_("velcor-test-config") {
    ::setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
  }

 private:
  TempFolder folder_;
};

}  // namespace velcor::testing
