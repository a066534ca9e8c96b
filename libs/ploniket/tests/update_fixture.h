#pragma once
// A data folder and a program folder for the structure update, DBF tables
// written from row lists, and an engine whose rebuild steps and confirmation
// are answered by the test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libs/ploniket/upd_dbf_engine.h"
#include "platform/ui/message_answerer.h"
#include "platform/xbase/field.h"
#include "testing/temp_folder.h"

namespace ploniket::testing {

struct RecordingOwner : UpdateRunOwner {
  void setChangeResult(int result) override { changeResult = result; }
  vessomir::WindowHandle jobWindow() const override { return nullptr; }
  int changeResult = -1;
};

// The rebuild steps record what they were given and succeed unless told.
class RecordingEngine : public UpdDbfEngine {
 public:
  RecordingEngine(UpdateRunOwner& owner, int mode, int versionCheck = 1, int versionWrite = 1, int backup = 0)
      : UpdDbfEngine(owner, mode, versionCheck, versionWrite, backup) {}

  struct Rebuild {
    std::string path;
    std::vector<std::string> descriptions;
  };
  std::vector<Rebuild> rebuilds;
  int confirmations = 0;
  int confirmAnswer = 1;
  // One step ("create", "copy", "remove" or "rename") that fails for the table whose path ends so.
  std::string failingStep;
  std::string failingTable;

 protected:
  int createNewStructure(const std::string& path, const std::string&, const std::string&) override {
    rebuilds.push_back({path, descriptions_});
    return Step("create", path);
  }
  int copyData(const std::string& path) override { return Step("copy", path); }
  int removeOldTable(const std::string& path) override { return Step("remove", path); }
  int renameNewTable(const std::string& path) override { return Step("rename", path); }
  int confirmUpdate(const std::string&, float, float, int, int&) override {
    ++confirmations;
    return confirmAnswer;
  }

 private:
  int Step(const std::string& step, const std::string& path) const {
    return step == failingStep && path.ends_with(failingTable) ? 0 : 1;
  }
};

class UpdateTest : public ::testing::Test {
 protected:
  UpdateTest();
  ~UpdateTest() override;

  // An empty table of the data folder, or one with rows (texts by field).
  void WriteTable(const std::string& name, const std::vector<platform::xbase::FieldDef>& fields,
                  const std::vector<std::vector<std::string>>& rows = {}) const;
  std::vector<platform::xbase::FieldDef> FieldsOf(const std::string& name) const;
  // The script "update.dat" of the program folder.
  void WriteScript(const std::string& text) const;
  std::string ScriptPath() const;
  std::string DataFolder() const;

  // A run of the data folder with the target version 4.2.
  int Run(RecordingEngine& engine, std::vector<std::string>& results);
  int Run(RecordingEngine& engine) {
    std::vector<std::string> results;
    return Run(engine, results);
  }

  velcor::testing::TempFolder data_{"ploniket-data"};
  velcor::testing::TempFolder program_{"ploniket-program"};
  platform::ui::MessageAnswerer answerer_;
  RecordingOwner owner_;
};

}  // namespace ploniket::testing
