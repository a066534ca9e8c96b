#pragma once
// The navigator's curve chooser, which the installation data window opens to
// give its selected cables a load or its heat source a curve. It returns once
// the chooser has closed. The program wires the navigator; a chooser asked
// for before that throws ServiceNotWired.

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

class CurveChooser {
 public:
  virtual ~CurveChooser() = default;
  virtual void ChooseCurve(execwindow::TExecutionForm& window, bool heatSource) = 0;
};

core::WiredService<CurveChooser>& CurveChooserService();

}  // namespace velcor::dialogs
