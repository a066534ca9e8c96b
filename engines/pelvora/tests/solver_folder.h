#pragma once
// A test that calls solver routines which write to RUN.TXT: a fresh folder,
// current for the test, with RUN.TXT open on its channel.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engines/common/channel.h"
#include "engines/pelvora/fe_solver_run.h"
#include "testing/temp_folder.h"

class SolverFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    engines::common::OpenChannel(engines::pelvora::kRunLogUnit, "RUN.TXT", engines::common::OpenStatus::Created);
  }
  void TearDown() override {
    engines::common::CloseAllChannels();
    std::filesystem::current_path(previous_);
  }
  std::string RunLog() {
    engines::common::CloseAllChannels();
    return folder_.Read("RUN.TXT");
  }

  velcor::testing::TempFolder folder_;
  std::filesystem::path previous_;
};
