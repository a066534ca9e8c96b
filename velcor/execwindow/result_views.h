#pragma once
// What the result reader hands to the views that show a run's results: the
// installation painter's result labels and the transient results window.
// Their owners implement these; the window keeps the result state itself,
// so a window without a painter loses nothing.

#include <QtCore/QVariantList>

#include "velcor/core/record_layout.h"
#include "velcor/core/wired_service.h"

namespace velcor::execwindow {

class TExecutionForm;

class InstallationResultDisplay {
 public:
  virtual ~InstallationResultDisplay() = default;
  virtual void SetShowResults(bool show) = 0;
  virtual void SetHottestTemperature(float temperature) = 0;
  // Cable record offsets sorted by depth, then x, and the number of rows.
  virtual void SetLabelOrder(const QVariantList& order, int rowCount) = 0;
};

// Where LoadTransientResults says whether the run left results.
namespace transientresults {
inline constexpr ArrayItem First{1};
inline constexpr IntegerItem Check{0};  // -1: no results
}  // namespace transientresults

// What the execution window keeps of its report window.
struct TransientReportModes {
  bool SteadyStateReportMode = false;  // the steady-state report is wanted
  bool TransientTextMode = false;      // options 4 to 6 shown as text, not as a graph
  bool TransientWindowShown = false;
  bool TransientWindowHiddenOnMinimise = false;
};

class TransientResultsWindow {
 public:
  virtual ~TransientResultsWindow() = default;
  // The results of a transient run of option 4 to 6 from the work folder;
  // item 0 of entry 1 is -1 when the run left none.
  virtual QVariantList LoadTransientResults(TExecutionForm& window, int option) = 0;
  // After an option-6 run: the exposure report of every cable into the work folder.
  virtual void PrepareOptionSixView(TExecutionForm& window) = 0;
  // The report window beside the execution window, set up for the report its modes ask.
  virtual void ShowReportWindow(TExecutionForm& window) = 0;
  virtual bool IsReportWindowShown(TExecutionForm& window) = 0;
  virtual void HideReportWindow(TExecutionForm& window) = 0;
  // The report shown for `window` follows its cable selection and id column
  // once the events in hand are done; nothing when it shows no report.
  virtual void FollowData(TExecutionForm& window) = 0;
};

core::WiredService<TransientResultsWindow>& TransientResultsWindowService();

}  // namespace velcor::execwindow
