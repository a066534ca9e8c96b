#pragma once
// A test that calls engine routines in-process: it works in a fresh folder made
// current for the test, with the run's globals back at their start values.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engines/common/channel.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/case_record.h"
#include "engines/kestw/installation.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/status_records.h"
#include "testing/temp_folder.h"

class EngineFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    engines::kestw::ResetRunControl();
    engines::kestw::ResetCableFlags();
    engines::kestw::ResetCaseStatus();
    engines::kestw::ResetCaseRecord();
    engines::kestw::ResetInstallation();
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
  std::string FileText(const std::string& name) {
    engines::common::CloseAllChannels();
    return folder_.Read(name);
  }

  velcor::testing::TempFolder folder_;
  std::filesystem::path previous_;
};
