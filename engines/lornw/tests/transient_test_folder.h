#pragma once
// A test that calls transient-engine routines in-process: a fresh folder made
// current for the test, a fresh run state, and the run's warning file open.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engines/common/channel.h"
#include "engines/lornw/file_set.h"
#include "engines/lornw/transient_run.h"
#include "testing/temp_folder.h"

class TransientFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    Open(engines::lornw::unit::kWarnings, engines::lornw::kWarningFile, engines::common::OpenStatus::Recreated);
  }
  void TearDown() override {
    engines::common::CloseAllChannels();
    std::filesystem::current_path(previous_);
  }
  void Open(int unit, const std::string& name, engines::common::OpenStatus status) {
    engines::common::OpenChannel(unit, name, status);
  }
  // Writes an input file and opens it on its unit.
  void OpenInput(int unit, const std::string& name, const std::string& text) {
    folder_.Write(name, text);
    Open(unit, name, engines::common::OpenStatus::Created);
  }
  std::string FileText(const std::string& name) {
    engines::common::CloseAllChannels();
    return folder_.Read(name);
  }

  std::unique_ptr<engines::lornw::TransientRun> runState_ = std::make_unique<engines::lornw::TransientRun>();
  engines::lornw::TransientRun& run = *runState_;
  velcor::testing::TempFolder folder_;
  std::filesystem::path previous_;
};
