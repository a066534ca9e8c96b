#pragma once
// A new execution window holding one directly buried trefoil (deck records 1
// to 3) in ampacity mode, for the tests that read a run's result files into it.

#include <memory>

#include <QString>
#include <QVariantList>

#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::execwindow::testing {

inline std::unique_ptr<TExecutionForm> OpenTrefoilResultWindow() {
  std::unique_ptr<TExecutionForm> form = OpenNewExecution();
  form->DirectlyBuriedSpeedButton->setChecked(true);
  form->GeneralData[general::ModeCalc] = 1;
  form->GeneralData[general::Transient] = "N";
  QVariantList table;
  for (const char* phase : {"A", "B", "C"}) table += execution::testing::CableRow(1, phase, QString("C%1").arg(phase), 0.0, 1.0, 90.0, 1.0);
  QVariantList end(kCableFieldCount);
  end.front() = 0;
  form->GeneralData[general::CableTable] = table + end;
  return form;
}

}  // namespace velcor::execwindow::testing
