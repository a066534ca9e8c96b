#pragma once
// A test whose deck is written into a fresh program folder for a stand-in
// execution window and program, wired as the deck writer's neighbours.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/units.h"
#include "velcor/execution/tests/deck_test_window.h"

namespace velcor::execution::testing {

class DeckWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::SetProgramFolder(QString::fromStdString(folder_.Path().string()));
    core::SetMetricUnits(true);
    program_.dataFolder = QString::fromStdString(folder_.Path().string());
    wired_.emplace(&window_, program_);
  }
  void TearDown() override { wired_.reset(); }

  std::string Deck(const std::string& file) const { return folder_.Read(file); }

  velcor::testing::TempFolder folder_;
  TestExecutionWindow window_;
  TestProgramState program_;
  std::optional<WiredDeckNeighbours> wired_;
  platform::ui::MessageAnswerer messages_;
};

}  // namespace velcor::execution::testing
