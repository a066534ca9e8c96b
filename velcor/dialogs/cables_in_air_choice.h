#pragma once
// What the set-up dialog needs of the cables-in-air dialog of an execution
// window: choosing an arrangement (through the general data dialog), putting
// back the arrangement it had when it was opened, and whether one-core
// cables were chosen. Its owner wires it at start; a set-up in air used
// before that throws ServiceNotWired.

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

class CablesInAirChoice {
 public:
  virtual ~CablesInAirChoice() = default;
  // Shows the window's cables-in-air dialog; true on OK, when it has written
  // the arrangement code and the pipe-type choice into the record.
  virtual bool ChooseInAirArrangement(execwindow::TExecutionForm& window) = 0;
  virtual void RestoreArrangement(execwindow::TExecutionForm& window) = 0;
  virtual bool InAirOneCoreChosen(execwindow::TExecutionForm& window) = 0;
};

core::WiredService<CablesInAirChoice>& CablesInAirChoiceService();

}  // namespace velcor::dialogs
