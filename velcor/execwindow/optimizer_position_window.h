#pragma once
// The duct-bank optimiser's position-configuration window ("Configure
// optimizer") as permute mode reads and writes it while it is shown: one
// list row per cable, its current row, selection and tag (a chosen duct +
// 1, 0 none). It lives with the optimiser's front end; the program wires it
// there, and a window that asks before that throws ServiceNotWired.

#include <QtCore/QString>

#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

class OptimizerPositionWindow {
 public:
  virtual ~OptimizerPositionWindow() = default;
  virtual bool IsShown() = 0;
  virtual void Close() = 0;
  // The current row, -1 when none.
  virtual int CurrentRow() = 0;
  virtual QString RowText(int row) = 0;
  virtual bool IsRowSelected(int row) = 0;
  virtual int RowCount() = 0;
  virtual int ListTag() = 0;
  virtual void SetListTag(int tag) = 0;
  // Unselects every row; a row made selected and current.
  virtual void ClearSelection() = 0;
  virtual void SelectRow(int row) = 0;
  virtual void ListBoxClick() = 0;
  virtual void AllPositionsRBClick() = 0;
};

core::WiredService<OptimizerPositionWindow>& OptimizerPositionWindowService();

}  // namespace velcor::execwindow
