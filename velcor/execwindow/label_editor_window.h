#pragma once
// The single label editor a double-click on a result label opens. It lives
// in a module above this one; the program wires it once it exists, and a
// double-click before that says the editor is missing.

#include <QtCore/QVariantList>

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

class TExecutionForm;

// What the editor chose on OK.
struct LabelEditorChoice {
  int labelColor = 0;
  int textColor = 0;
  int connectionPort = 0;
  bool applyToAllLabels = false;
};

class LabelEditorWindow {
 public:
  virtual ~LabelEditorWindow() = default;
  // Modal on a copy of `label`; false when cancelled.
  virtual bool EditLabel(TExecutionForm& form, const QVariantList& label, LabelEditorChoice& choice) = 0;
};

core::WiredService<LabelEditorWindow>& LabelEditorWindowService();

}  // namespace velcor::execwindow
