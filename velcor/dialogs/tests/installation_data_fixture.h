#pragma once
// An execution window with a cable table of the test's rows, its
// installation data window, and recording neighbours of that window.

#include <gtest/gtest.h>

#include <QVariantList>

#include "platform/ui/message_answerer.h"
#include "velcor/core/record_layout.h"
#include "velcor/dialogs/change_circuit_number_dialog.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/dialogs/program_installation_data_windows.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_window_dialogs.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::dialogs::testing {

struct CableRow {
  int circuit = 1;
  QString phase = QStringLiteral("A");
  QString id = QStringLiteral("CAB1");
  double x = 0.0;
  double y = 1.0;
  int selected = 0;
  double reference = -1.0;
  QString layout = QStringLiteral("s");
};

inline QVariantList CableTable(const std::vector<CableRow>& rows) {
  QVariantList table;
  for (int i = 0; i < kMaxCables * kCableFieldCount; ++i) table.append(QVariant());
  for (int i = 0; i < kMaxCables; ++i) table[i * kCableFieldCount + cable::Circuit] = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int o = static_cast<int>(r) * kCableFieldCount;
    const CableRow& row = rows[r];
    table[o + cable::Circuit] = row.circuit;
    table[o + cable::PhaseId] = row.phase;
    table[o + cable::IdCab] = row.id;
    table[o + cable::XL] = row.x;
    table[o + cable::YL] = row.y;
    table[o + cable::AmpTemp] = 90.0;
    table[o + cable::RefFrac] = row.reference;
    table[o + cable::LoadFactor] = 1.0;
    table[o + cable::Layout] = row.layout;
    table[o + cable::Selected] = row.selected;
    table[o + cable::CablesPerPhase] = 1;
    table[o + cable::Beacon] = 0;
    table[o + cable::FeederId] = QStringLiteral("F") + QString::number(row.circuit);
    table[o + cable::LayerIndex] = -1;
  }
  return table;
}

// The neighbours the window hands its outside commands to: each call noted.
struct RecordingInstallationNeighbours : InstallationDataNeighbours {
  RecordingInstallationNeighbours() { InstallationDataNeighboursService().Wire(this); }
  ~RecordingInstallationNeighbours() override { InstallationDataNeighboursService().Wire(nullptr); }
  void EditSelectedCables(execwindow::TExecutionForm&) override { calls.append("edit"); }
  void DeleteSelectedCables(execwindow::TExecutionForm&) override { calls.append("delete"); }
  bool ChooseLibraryDuctbank(execwindow::TExecutionForm&, bool) override {
    calls.append("ductbank");
    return true;
  }
  void EditHeatSource(execwindow::TExecutionForm&) override { calls.append("heat source"); }
  void ShowLoadChooser(execwindow::TExecutionForm&, bool heat) override {
    calls.append(heat ? "heat source load" : "cable load");
  }
  bool IsLoadOffLine(const QString& loadId) override { return offLine.contains(loadId); }
  bool LibraryConductorTemperature(const QString& id, bool transient, double& value) override {
    if (!libraryTemperatures.contains(id)) return false;
    value = libraryTemperatures.value(id) + (transient ? 100 : 0);
    return true;
  }
  void ArrangeExecutionWindowsAfterClose(execwindow::TExecutionForm&) override { calls.append("arrange"); }
  void PrepareInAirPlacement(execwindow::TExecutionForm&, bool oneCable) override {
    calls.append(oneCable ? "in air one cable" : "in air many cables");
  }
  int DynamicRatingSimulationMethod() override { return simulationMethod; }
  int simulationMethod = 999;
  QStringList calls;
  QStringList offLine;
  QMap<QString, double> libraryTemperatures;
};

// The set-up dialog: each showing noted, answered as cancelled; the other
// dialogs as the execution window's tests answer them.
struct RecordingSetUpDialogs : execwindow::testing::TestDialogs {
  RecordingSetUpDialogs() { execwindow::ExecutionWindowDialogsService().Wire(this); }
  ~RecordingSetUpDialogs() override { execwindow::ExecutionWindowDialogsService().Wire(nullptr); }
  bool ShowSetUpInstallation(execwindow::TExecutionForm&, SetUpMode mode, int listed, int, bool& created) override {
    calls.append(mode == SetUpMode::NewSetUp ? QStringLiteral("new") : QStringLiteral("add %1").arg(listed));
    created = false;
    return false;
  }
};

// The set-up dialog answered with OK, leaving `rows` as the new cable table
// (or, without `create`, no new cables).
struct CreatingSetUpDialogs : execwindow::testing::TestDialogs {
  CreatingSetUpDialogs() { execwindow::ExecutionWindowDialogsService().Wire(this); }
  ~CreatingSetUpDialogs() override { execwindow::ExecutionWindowDialogsService().Wire(nullptr); }
  bool ShowSetUpInstallation(execwindow::TExecutionForm& window, SetUpMode, int, int, bool& created) override {
    created = create;
    if (create) window.GeneralData[general::CableTable] = CableTable(rows);
    return true;
  }
  std::vector<CableRow> rows;
  bool create = true;  // false: OK without a cable set up
};

// The real installation data window behind the execution window's companions.
struct WiredWindowCompanions {
  explicit WiredWindowCompanions(execwindow::ExecutionWindowCompanions& others) : others(others), wrapper(others) {
    execwindow::ExecutionWindowCompanionsService().Wire(&wrapper);
  }
  ~WiredWindowCompanions() { execwindow::ExecutionWindowCompanionsService().Wire(&others); }
  execwindow::ExecutionWindowCompanions& others;
  InstallationDataCompanions wrapper;
};

class InstallationWindow : public ::testing::Test {
 protected:
  InstallationWindow() : window(execwindow::testing::OpenNewExecution()) {}

  TInstallationDataForm& Show(const std::vector<CableRow>& rows) {
    window->GeneralData[general::CableTable] = CableTable(rows);
    TInstallationDataForm& form = TInstallationDataForm::Of(*window);
    form.FillCableList(true);
    return form;
  }
  QVariantList Table() const { return execution::CableTableOf(window->GeneralData); }
  QVariant At(int row, int field) const { return Table().at(row * kCableFieldCount + field); }
  QStringList Lines(TInstallationDataForm& form) const {
    QStringList lines;
    for (int i = 0; i < form.ListBox->count(); ++i) lines.append(form.ListBox->item(i)->text());
    return lines;
  }

  execwindow::testing::TestNeighbours neighbours;
  execwindow::testing::RecordingFeatures features;
  RecordingInstallationNeighbours outside;
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<execwindow::TExecutionForm> window;
};

}  // namespace velcor::dialogs::testing
