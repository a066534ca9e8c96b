#pragma once
// The program's data dialogs behind the execution window's dialogs service:
// wired for as long as this object lives. The singleton dialogs are made on
// first use and freed with it, before the application object.

#include <memory>

#include "velcor/execwindow/execution_window_dialogs.h"

namespace velcor::dialogs {

class TSpecDataForm;
class TSpecificCustomDataForm;

class ProgramExecutionDialogs : public execwindow::ExecutionWindowDialogs {
 public:
  ProgramExecutionDialogs();
  ~ProgramExecutionDialogs() override;
  ProgramExecutionDialogs(const ProgramExecutionDialogs&) = delete;
  ProgramExecutionDialogs& operator=(const ProgramExecutionDialogs&) = delete;

  void ShowSpecificData(execwindow::TExecutionForm& form) override;
  void ShowIncompleteSpecificData(execwindow::TExecutionForm& form) override;
  int FindIncompleteSpecificData(execwindow::TExecutionForm& form) override;
  void LoadCableSpecificData(execwindow::TExecutionForm& form, QVariantList& specificData, int index,
                             const QString& layoutLetter) override;

  TSpecDataForm& SpecDataForm();
  TSpecificCustomDataForm& SpecificCustomDataForm();

 private:
  std::unique_ptr<TSpecificCustomDataForm> customData_;
  std::unique_ptr<TSpecDataForm> specData_;
};

}  // namespace velcor::dialogs
