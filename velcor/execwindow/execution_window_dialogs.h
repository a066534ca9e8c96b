#pragma once
// The data dialogs an execution window opens (general installation data,
// heat source, specific data, set-up, titles, ...). They live in the dialogs
// module above this one, whose owner wires them at start; a window used
// before that throws ServiceNotWired.

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

class TExecutionForm;

// What an installation-type command asks of the general data dialog.
struct GeneralDataRequest {
  int InstallationType = 1;  // 1 duct bank .. 6 cables in air, 7 multiple layers
  bool LayerEdit = false;    // a duct-bank or backfill layer of a multiple-layer installation
  int FocusField = 1;        // 1 ambient, 2 native soil, 3 height, 4 layer name
  bool QuickEdit = false;    // opened from the ambient or native-soil text of the drawing
};

class ExecutionWindowDialogs {
 public:
  virtual ~ExecutionWindowDialogs() = default;

  // The general installation data dialog, prepared for the request; true on
  // OK, the window's record then written.
  virtual bool ShowGeneralData(TExecutionForm& form, const GeneralDataRequest& request) = 0;
};

core::WiredService<ExecutionWindowDialogs>& ExecutionWindowDialogsService();

}  // namespace velcor::execwindow
