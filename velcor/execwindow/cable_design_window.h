#pragma once
// The cable design window as an execution window opens it over the
// execution's cable types. The window lives in a module above this one; the
// program wires it at start, and a command used before that throws
// ServiceNotWired.

#include <QtCore/QString>

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

class TExecutionForm;

class CableDesignWindow {
 public:
  virtual ~CableDesignWindow() = default;
  // Shows the window modally on the execution's cable types, positioned on
  // `cableId` (the first type when it is empty or absent).
  virtual void EditCableDesignData(TExecutionForm& form, const QString& cableId, int cableOffset) = 0;
};

core::WiredService<CableDesignWindow>& CableDesignWindowService();

}  // namespace velcor::execwindow
