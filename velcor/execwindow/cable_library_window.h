#pragma once
// The cable library window as the own cable drawing reaches it: while it is
// shown, its OK button is enabled only while every drawn cable lies inside
// its backfill or duct-bank box. Its owner wires it while the window is
// open; unwired, the window is not shown.

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

class CableLibraryWindow {
 public:
  virtual ~CableLibraryWindow() = default;
  virtual bool IsShown() = 0;
  virtual void SetOkEnabled(bool enabled) = 0;
};

core::WiredService<CableLibraryWindow>& CableLibraryWindowService();
bool CableLibraryWindowShown();

}  // namespace velcor::execwindow
