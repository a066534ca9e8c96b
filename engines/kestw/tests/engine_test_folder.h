#pragma once
// A test that calls engine routines in-process: it works in a fresh folder made
// current for the test, with a fresh run state.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engines/common/channel.h"
#include "engines/kestw/steady_state_run.h"
#include "testing/temp_folder.h"

class EngineFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
  }
  void TearDown() override {
    engines::common::CloseAllChannels();
    std::filesystem::current_path(previous_);
  }
  // Opens the warning file as the driver leaves it: "    0", rewound.
  void OpenWarningFile() {
    using namespace engines::common;
    OpenChannel(21, "SSTATE.WRN", OpenStatus::Recreated);
    WriteRecord(21, "    0");
    RewindChannel(21);
  }
  void OpenRecreated(int unit, const std::string& name) {
    engines::common::OpenChannel(unit, name, engines::common::OpenStatus::Recreated);
  }
  // Back to the start values of one part of the run state (a case of a table).
  template <typename Part>
  void ResetPart() {
    static_cast<Part&>(run) = Part{};
  }
  std::string FileText(const std::string& name) {
    engines::common::CloseAllChannels();
    return folder_.Read(name);
  }

  std::unique_ptr<engines::kestw::SteadyStateRun> runState_ = std::make_unique<engines::kestw::SteadyStateRun>();
  engines::kestw::SteadyStateRun& run = *runState_;
  velcor::testing::TempFolder folder_;
  std::filesystem::path previous_;
};
