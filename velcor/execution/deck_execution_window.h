#pragma once
// What the deck writer reads of its neighbours: the execution window whose
// execution it writes (its working record with the record's queries, its
// tool buttons, menu items and the queries of its own) and the main program
// around it (settings, study label, backend, navigator). The execution window
// and the main window implement these; tests give small stand-ins.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

#include "velcor/core/wired_service.h"
#include "velcor/execution/execution_window_state.h"

namespace velcor::execution {

class TExecutionRecord;

class DeckExecutionWindow : public ExecutionWindowState {
 public:
  // The working record. The writer reads it and edits it where a deck says
  // so (a standard layer's duct construction stays in GeneralData item 30).
  virtual TExecutionRecord& Record() = 0;

  // The other installation tool buttons (exactly one is down) and the Unequally loaded item.
  virtual bool IsBackfillButtonDown() const = 0;
  virtual bool IsDirectlyBuriedButtonDown() const = 0;
  virtual bool IsUnequallyLoadedChecked() const = 0;

  // The study and the execution number of the execution.
  virtual QString DeckStudyId() const = 0;
  virtual int StoredExecutionNumber() const = 0;
  // The execution number, or the section number of a network section.
  virtual int DeckExecutionNumber() const = 0;
  virtual QString GetExecutionTitle() const = 0;
  // The navigator's historical-load connection of this execution.
  virtual bool IsConnectedToHistoricalLoad() const = 0;

  // The three hidden position lists, one item each per D2PC line.
  virtual QStringList& PositionOffsets() = 0;
  virtual QStringList& PositionXs() = 0;
  virtual QStringList& PositionYs() = 0;
  // The cable-table offset of every line of the transient results.
  virtual QStringList& TransientReferenceCables() = 0;

  // The window's own queries.
  virtual int GetCableInstallationCode(const QString& id) const = 0;
  // Gives each further circuit of a shared single-core design its own copy; the number of copies.
  virtual int SplitCircuitDesigns(const QString& id) = 0;
  virtual bool HasArmouredSingleCoreCable() const = 0;
  virtual bool IsHeatSourceOutsideBackfill() const = 0;
  // The circuit of the cable becomes the reference circuit.
  virtual void SetReferenceCircuit(int cable) = 0;
};

// What a deck needs of the main program beyond the execution window.
class DeckProgramState {
 public:
  virtual ~DeckProgramState() = default;

  // The text of the main window's study label, as it stands.
  virtual QString StudyLabelText() const = 0;
  // F and CABLERESIS of the settings (the server SETTINGS table with the
  // Oracle engine, 0 when absent there).
  virtual int SettingsFrequency() const = 0;
  virtual int SettingsCableResistanceMethod() const = 0;
  // SHORTCIRCUIT_DURATION of the settings (local engines), in seconds.
  virtual double SettingsShortCircuitDuration() const = 0;
  virtual QString CurrentUserId() const = 0;
  virtual QString DataFolder() const = 0;
  // The navigator's mode of analysis and dynamic-rating event (dynamic-rating editions).
  virtual int NavigatorAnalysisMode() const = 0;
  virtual int NavigatorDynamicRatingEvent() const = 0;

  // Oracle engine only: the names of the networks whose feeders cross the
  // execution's section, joined by ", ", and a server simulation parameter
  // set (false when not found).
  virtual QString ExecutionFeederNetworks(const QString& idStudy, int execuNo) const = 0;
  virtual bool FindParameterSet(int index, double& tolerance, int& iterations, int& temperatureSteps) const = 0;
  // HEORTE of the heat-source library record with this key; none when the library does not hold it.
  virtual std::optional<int> HeatSourceHeorte(const QString& key) const = 0;
};

// The main window's list of execution windows: the active one, nullptr when none is open.
class ActiveExecutionWindowSource {
 public:
  virtual ~ActiveExecutionWindowSource() = default;
  virtual DeckExecutionWindow* ActiveExecutionWindow() = 0;
};

// Wired by their owners when they land (the main window and its execution
// windows); a deck written before that throws ServiceNotWired.
core::WiredService<ActiveExecutionWindowSource>& ActiveExecutionWindowService();
core::WiredService<DeckProgramState>& DeckProgramStateService();

}  // namespace velcor::execution
