#pragma once
// The data dialogs an execution window opens (general installation data,
// heat source, specific data, set-up, titles, ...). They live in the dialogs
// module above this one, whose owner wires them at start; a window used
// before that throws ServiceNotWired.

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

class TExecutionForm;

class ExecutionWindowDialogs {
 public:
  virtual ~ExecutionWindowDialogs() = default;

  // The specific installation data dialog on the window's designs, starting
  // on the design of a selected cable.
  virtual void ShowSpecificData(TExecutionForm& form) = 0;
  // The same dialog starting on the first design with a missing entry.
  virtual void ShowIncompleteSpecificData(TExecutionForm& form) = 0;
  // The first design of the window with a missing specific entry, as that
  // dialog finds it over copies of the window's data; -1 when none.
  virtual int FindIncompleteSpecificData(TExecutionForm& form) = 0;
  // That dialog's touching rule on entry `index` of `specificData`.
  virtual void LoadCableSpecificData(TExecutionForm& form, QVariantList& specificData, int index,
                                     const QString& layoutLetter) = 0;
};

core::WiredService<ExecutionWindowDialogs>& ExecutionWindowDialogsService();

}  // namespace velcor::execwindow
