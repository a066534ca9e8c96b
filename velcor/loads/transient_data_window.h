#pragma once
// What the transient data dialog asks of the execution window whose record
// it edits. The program answers it over its execution window; tests give
// their own record.

#include <QtCore/QStringList>

namespace velcor::execution {
class TExecutionRecord;
}

namespace velcor::loads {

class TransientDataWindow {
 public:
  virtual ~TransientDataWindow() = default;

  virtual execution::TExecutionRecord& Record() = 0;
  // Item 69 is 2, 3 or 6: the options whose factors are the load assignments.
  virtual bool IsCurrentGivenTransientOption() const = 0;
  virtual void SetModified() = 0;
  virtual void ClearResults() = 0;
  // The installation data window's buttons, when the window has one.
  virtual void UpdateInstallationDataButtons() = 0;
  virtual void Repaint() = 0;
  // The network section's analysis kind (15: a dynamic-rating event).
  virtual int AnalysisKind() const = 0;
  // Event list `column` of a dynamic-rating event, one entry per circuit row:
  // 0 FET factor, 1 FEV factor, 2 pre-event flows, 3 post-event flows,
  // 4 revised amps, 5 PNF factor.
  virtual QStringList CircuitEventList(int column) const = 0;
  // The navigator's dynamic-rating simulation method (999, 1001, 1003, ...).
  virtual int SimulationMethod() const = 0;
};

}  // namespace velcor::loads
