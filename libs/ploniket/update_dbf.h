#pragma once
// One call of the structure update: the argument line read, every folder of
// it run under a hidden job window that owns the run's dialogs and boxes, and
// the result list of each folder shown. The run takes place in the
// constructor, on the caller's thread.

#include <memory>
#include <string>
#include <vector>

#include "libs/ploniket/upd_dbf_engine.h"
#include "libs/vessomir/window_handle.h"

class QWidget;

namespace ploniket {

// The seven fields of an argument line; "|" in the script path and the
// folder list stands for a blank.
struct UpdateArguments {
  int fields = 0;  // how many were read
  int mode = 0;
  std::string scriptPath;
  std::string folders;  // separated by ";"
  float targetVersion = 0;
  int versionCheck = 1;
  int versionWrite = 1;
  int backup = 0;
};

// Fields of any length are taken whole.
UpdateArguments ParseUpdateArguments(const std::string& line);
// The folders of the list in order, empty pieces and repeats (letter case
// ignored) left out, each as spelled first.
std::vector<std::string> FoldersToRun(const std::string& list);

class UpdateDbf : public UpdateRunOwner {
 public:
  UpdateDbf(vessomir::WindowHandle parent, const std::string& argumentLine);
  ~UpdateDbf() override;

  int isUpdateOk() const { return updateOk_; }
  int hasUpdatedDatabaseSucc() const { return changeResult_; }
  std::vector<std::string> getListUpdatedDBFNames() const { return results_; }
  const UpdateArguments& arguments() const { return arguments_; }
  // The folders in the order they were run.
  const std::vector<std::string>& foldersRun() const { return foldersRun_; }

  void setChangeResult(int result) override { changeResult_ = result; }
  vessomir::WindowHandle jobWindow() const override { return jobWindow_.get(); }

 private:
  void run();

  UpdateArguments arguments_;
  std::string logFileName_ = "UpdateDBF.log";
  std::string applicationName_;
  std::string windowTitle_;
  int updateOk_ = 0;
  int changeResult_ = -1;
  std::vector<std::string> results_;
  std::vector<std::string> foldersRun_;
  std::unique_ptr<QWidget> jobWindow_;
  vessomir::WindowHandle parent_;
};

}  // namespace ploniket
