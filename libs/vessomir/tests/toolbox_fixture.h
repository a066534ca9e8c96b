#pragma once
// A host's module and main-module texts for the toolbox tests, and the
// class-wide state put back to what a freshly loaded library has.

#include <gtest/gtest.h>

#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/resource_module.h"
#include "platform/ui/message_answerer.h"

namespace vessomir::testing {

// Ids of the main module's texts (registered in the process's string table).
enum MainText : unsigned short {
  kMainOnly = 61001,     // "main %d"
  kShared = 61002,       // "main's shared text"
  kDashes = 61003,       // "-=-"
  kFourLetters = 61004,  // "abcd"
  kAsIs = 61005,         // "%s"
};
// Ids of the host module's texts.
enum HostText : unsigned short {
  kHostOnly = 61101,  // "host %s"
};

class ToolboxTest : public ::testing::Test {
 protected:
  ToolboxTest();
  ~ToolboxTest() override;

  ResourceModule host_;
  platform::ui::MessageAnswerer answerer_;
};

}  // namespace vessomir::testing
