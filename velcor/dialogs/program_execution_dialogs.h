#pragma once
// The program's data dialogs behind the execution window's dialogs service:
// wired for as long as this object lives. Each dialog is made once, at its
// first use, and lives until this object goes.

#include <memory>

#include "velcor/dialogs/general_data_neighbours.h"
#include "velcor/execwindow/execution_window_dialogs.h"

namespace velcor::dialogs {

class TGendataForm;

class ProgramExecutionDialogs : public execwindow::ExecutionWindowDialogs {
 public:
  ProgramExecutionDialogs();
  ~ProgramExecutionDialogs() override;
  ProgramExecutionDialogs(const ProgramExecutionDialogs&) = delete;
  ProgramExecutionDialogs& operator=(const ProgramExecutionDialogs&) = delete;

  bool ShowGeneralData(execwindow::TExecutionForm& form, const execwindow::GeneralDataRequest& request) override;
  TGendataForm& GendataForm();

 private:
  std::unique_ptr<TGendataForm> gendataForm_;
  GeneralDataNeighbourStandIns generalDataStandIns_;
};

}  // namespace velcor::dialogs
