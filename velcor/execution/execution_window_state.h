#pragma once
// What the record queries of the execution window ask of the window itself:
// its tool buttons, its companion windows and drawing, and its analysis.
// The execution window implements it; until it lands, callers and tests
// give their own answers.

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace velcor::execution {

class ExecutionWindowState {
 public:
  virtual ~ExecutionWindowState() = default;

  virtual bool IsMultipleDuctbankButtonDown() const = 0;
  virtual bool IsDuctbankButtonDown() const = 0;
  virtual bool IsCablesInAirButtonDown() const = 0;
  virtual bool IsBuriedDuctsButtonDown() const = 0;

  // The installation drawing, when the window has one, answers HasDuctbank.
  virtual bool HasInstallationDrawing() const = 0;
  virtual bool DrawingHasDuctbank() const = 0;
  // The cables-in-air window: created at all, and its own input test.
  virtual bool IsCablesInAirWindowCreated() const = 0;
  virtual bool CablesInAirWindowAcceptsInput() const = 0;
  // The window's test of circuits with several cables per phase.
  virtual bool HasMultipleCablesPerPhase() const = 0;

  virtual int AnalysisKind() const = 0;
  // The network contingency the window solves (0 outside the network edition).
  virtual int ContingencyNumber() const = 0;
  // The transient result extract of option 1 or 6 from the program folder.
  virtual QVariantList ReadTransientResults(int option) const = 0;

  // The companion windows after a unit switch: the installation-data
  // window's cable list and the multiple-installation window's layer list
  // rebuilt with drawing suspended (when shown), the backfill selector's free
  // areas cleared (when visible), and the window laid out again.
  virtual void RefreshCableListAfterUnitChange() = 0;
  virtual void RefreshLayerListAfterUnitChange() = 0;
  virtual void ClearBackfillSelectorAreas() = 0;
  virtual void FormResize() = 0;
};

}  // namespace velcor::execution
