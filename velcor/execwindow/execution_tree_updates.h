#pragma once
// What a save asks of the navigator's study tree: the window's node made,
// renamed or given a fresh record after a save on a local backend, the
// former node of a Save As shown closed, and tag mode for the peak-rating
// executions. The navigator wires it when its window exists; a save before
// that throws ServiceNotWired.

#include <QtCore/QString>

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

class TExecutionForm;

class ExecutionTreeUpdates {
 public:
  virtual ~ExecutionTreeUpdates() = default;
  // How the execution was saved: a new study's first execution, a copy (Save
  // As, peak rating), in creation mode, with tree updates allowed.
  struct SavedExecution {
    bool wasNew = false;
    bool wasCopy = false;
    bool creationMode = false;
    bool treeUpdatesAllowed = true;
  };
  virtual void ExecutionSaved(TExecutionForm& window, const SavedExecution& saved) = 0;
  // Save As leaves the stored execution as it was: its node shows it closed.
  // A changed study title shows on the study node of a stored execution.
  virtual void SaveAsStarted(TExecutionForm& window, const QString& newStudyTitle) = 0;
  virtual void SwitchTagModeOn() = 0;
};

core::WiredService<ExecutionTreeUpdates>& ExecutionTreeUpdatesService();

}  // namespace velcor::execwindow
