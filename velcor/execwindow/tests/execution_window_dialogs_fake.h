#pragma once
// The dialogs service beside a window under test: the general data and
// heat source dialogs answer what the test sets and note each request; the
// title dialog answers through `answerTitles` (none: cancelled); the
// specific data dialogs as the window tests' fake answers them.

#include <gtest/gtest.h>

#include <functional>

#include "velcor/execwindow/execution_window_dialogs.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::execwindow::testing {

class FakeExecutionWindowDialogs : public TestDialogs {
 public:
  FakeExecutionWindowDialogs() { ExecutionWindowDialogsService().Wire(this); }
  ~FakeExecutionWindowDialogs() override { ExecutionWindowDialogsService().Wire(nullptr); }
  FakeExecutionWindowDialogs(const FakeExecutionWindowDialogs&) = delete;
  FakeExecutionWindowDialogs& operator=(const FakeExecutionWindowDialogs&) = delete;

  bool ShowGeneralData(TExecutionForm& form, const GeneralDataRequest& request) override {
    requests.append(request);
    if (onGeneralData) onGeneralData(form);
    return generalDataAnswer;
  }
  bool WasDifferentDuctSizesCleared() override { return false; }
  bool ShowHeatSource(TExecutionForm&) override {
    ++heatSourceShown;
    return heatSourceAnswer;
  }
  void ShowSolutionOptions() override { ADD_FAILURE() << "solution options"; }
  int SolutionSteadyStateChoice() override { return 0; }
  bool SolutionTransientChoice() override { return false; }
  void ClearSolutionTransientChoice() override { transientChoiceCleared = true; }
  bool AskExecutionTitles(QWidget*, ExecutionTitleUse, ExecutionTitleFields& fields) override {
    titlesShown = fields;
    if (!answerTitles) return false;
    answerTitles(fields);
    return true;
  }
  bool ShowSetUpInstallation(TExecutionForm&, SetUpMode, int, int, bool&) override {
    ADD_FAILURE() << "set-up dialog";
    return false;
  }
  void GetInAirRowsAndColumns(TExecutionForm&, int&, int&) override { ADD_FAILURE() << "rows and columns"; }

  bool generalDataAnswer = true;
  std::function<void(TExecutionForm&)> onGeneralData;
  QList<GeneralDataRequest> requests;
  bool heatSourceAnswer = true;
  int heatSourceShown = 0;
  bool transientChoiceCleared = false;
  std::function<void(ExecutionTitleFields&)> answerTitles;
  ExecutionTitleFields titlesShown;
};

}  // namespace velcor::execwindow::testing
