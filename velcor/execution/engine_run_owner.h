#pragma once
// What the engine-run window needs of the execution window that asked for a
// run (the result window) and of the main program around it. The execution
// window and the main window implement these; tests give small stand-ins.

#include <QtCore/QString>

#include <optional>

namespace velcor::execution {

class EngineRunResultWindow {
 public:
  virtual ~EngineRunResultWindow() = default;
  // Reads the engine's result files once the run has ended.
  virtual void ReadCalculationResults(int deckStatus) = 0;
  // The optimiser's exit status once it has ended (nothing when it is not
  // known); told before its results are read.
  virtual void SetOptimizerExitCode(std::optional<int> exitCode) { (void)exitCode; }
  // Reads "rovalin.dat" into the list of optimised layouts.
  virtual void ReadOptimizerResults(int deckStatus) = 0;
  // Configure Optimizer, Run Ductbank Optimizer, Apply and Cancel.
  virtual void EnableOptimizerButtons() = 0;
  // After a hidden run: through the installation painter when there is one.
  virtual void RedrawCables() = 0;
};

class EngineRunHost {
 public:
  virtual ~EngineRunHost() = default;
  virtual QString CurrentUserId() const = 0;
  virtual bool IsDebugMode() const = 0;
  // Open execution windows that can be solved.
  virtual int CountSolvableExecutions() const = 0;
};

}  // namespace velcor::execution
