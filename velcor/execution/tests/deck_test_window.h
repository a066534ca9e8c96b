#pragma once
// Stand-ins for the execution window and the main program that a deck is
// written for: a working record with the defaults of a new execution, and the
// tool buttons and window answers that each test sets.

#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/execution_record.h"

namespace velcor::execution::testing {

// A cable row of 27 fields: circuit, phase, design id, X, Y, current or
// temperature, reference fraction, load factor, layout letter, duct number.
QVariantList CableRow(int circuit, const QString& phase, const QString& id, double x, double y, double current,
                      double reference = -1.0, double loadFactor = 1.0, const QString& layout = "s", int duct = -1);
// A 128-item cable record of a single-core copper XLPE design.
QVariantList Design(const QString& id);
// The 21 SpecificData items of a design: bonding 1, loss-load 0.3, cables touching `touching`.
QVariantList Specific(const QString& id, int touching = 1);

class TestExecutionWindow : public DeckExecutionWindow {
 public:
  TestExecutionWindow();

  // Sets the cables and ends the table with circuit 0.
  void SetCables(const QList<QVariantList>& rows);
  void SetCableField(int cable, int field, const QVariant& value);
  void AddDesign(const QVariantList& design, const QVariantList& specific);
  QVariantList& General() { return record.GeneralData; }

  // ExecutionWindowState
  bool IsMultipleDuctbankButtonDown() const override { return button == Button::MultipleDuctbanks; }
  bool IsDuctbankButtonDown() const override { return button == Button::Ductbank; }
  bool IsCablesInAirButtonDown() const override { return button == Button::CablesInAir; }
  bool HasInstallationDrawing() const override { return false; }
  bool DrawingHasDuctbank() const override { return false; }
  bool IsCablesInAirWindowCreated() const override { return false; }
  bool CablesInAirWindowAcceptsInput() const override { return true; }
  bool HasMultipleCablesPerPhase() const override { return false; }
  int AnalysisKind() const override { return 0; }
  int ContingencyNumber() const override { return contingencyNumber; }
  QVariantList ReadTransientResults(int) const override { return {}; }
  void RefreshCableListAfterUnitChange() override {}
  void RefreshLayerListAfterUnitChange() override {}
  void ClearBackfillSelectorAreas() override {}
  void FormResize() override {}

  // DeckExecutionWindow
  TExecutionRecord& Record() override { return record; }
  bool IsBackfillButtonDown() const override { return button == Button::Backfill; }
  bool IsDirectlyBuriedButtonDown() const override { return button == Button::DirectlyBuried; }
  bool IsBuriedDuctsButtonDown() const override { return button == Button::BuriedDucts; }
  bool IsUnequallyLoadedChecked() const override { return unequallyLoaded; }
  QString DeckStudyId() const override { return studyId; }
  int StoredExecutionNumber() const override { return executionNumber; }
  int DeckExecutionNumber() const override { return executionNumber; }
  QString GetExecutionTitle() const override { return executionTitle; }
  bool IsConnectedToHistoricalLoad() const override { return historicalLoad; }
  QStringList& PositionOffsets() override { return offsets; }
  QStringList& PositionXs() override { return xs; }
  QStringList& PositionYs() override { return ys; }
  QStringList& TransientReferenceCables() override { return transientCables; }
  int GetCableInstallationCode(const QString&) const override { return installationCode; }
  int SplitCircuitDesigns(const QString& id) override;
  bool HasArmouredSingleCoreCable() const override { return false; }
  bool IsHeatSourceOutsideBackfill() const override { return heatSourceOutsideBackfill; }
  void SetReferenceCircuit(int cable) override;

  enum class Button { Ductbank, Backfill, DirectlyBuried, BuriedDucts, CablesInAir, MultipleDuctbanks };
  TExecutionRecord record{*this};
  Button button = Button::DirectlyBuried;
  bool unequallyLoaded = false;
  int contingencyNumber = 0;  // a network section's contingency
  QString studyId = "ST1";
  int executionNumber = 3;
  QString executionTitle = "Base case";
  bool historicalLoad = false;
  QStringList offsets, xs, ys;
  QStringList transientCables;
  int installationCode = 2;
  bool heatSourceOutsideBackfill = false;
  QList<int> referenceCalls;  // cables SetReferenceCircuit was called with
};

class TestProgramState : public DeckProgramState {
 public:
  QString StudyLabelText() const override { return studyLabel; }
  std::optional<int> HeatSourceHeorte(const QString& key) const override {
    if (key != heatSourceKey) return std::nullopt;
    return heatSourceHeorte;
  }
  int SettingsFrequency() const override { return frequency; }
  int SettingsCableResistanceMethod() const override { return cableResistanceMethod; }
  double SettingsShortCircuitDuration() const override { return shortCircuitDuration; }
  QString CurrentUserId() const override { return userId; }
  QString DataFolder() const override { return dataFolder; }
  int NavigatorAnalysisMode() const override { return analysisMode; }
  int NavigatorDynamicRatingEvent() const override { return dynamicRatingEvent; }
  QString ExecutionFeederNetworks(const QString& idStudy, int execuNo) const override {
    feederNetworksAsked = idStudy + u',' + QString::number(execuNo);
    return feederNetworks;
  }
  bool FindParameterSet(int index, double& tolerance, int& iterations, int& temperatureSteps) const override {
    if (index != parameterSet) return false;
    tolerance = 0.4;
    iterations = 40;
    temperatureSteps = parameterSetStep;
    return true;
  }

  QString studyLabel = "Study 7";
  int frequency = 60;
  int analysisMode = 0;        // the network page's
  int dynamicRatingEvent = 0;  // the event loaded on the network page
  int cableResistanceMethod = 1;
  double shortCircuitDuration = 0.0;
  QString dataFolder;
  QString userId = "USER1";
  QString feederNetworks = "NET1, NET2";
  mutable QString feederNetworksAsked;  // "IDSTUDY,EXECUNO" of the last question
  int parameterSet = 4;  // the only server parameter set
  int parameterSetStep = 2;  // its TEMPSTEPS, deg C
  QString heatSourceKey = "HS1       ";  // the only heat source of the library
  int heatSourceHeorte = 1;
};

// The window (none: nullptr) and the program state wired as the deck
// writer's neighbours while this lives.
class WiredDeckNeighbours : public ActiveExecutionWindowSource {
 public:
  WiredDeckNeighbours(DeckExecutionWindow* window, DeckProgramState& program) : window_(window) {
    ActiveExecutionWindowService().Wire(this);
    DeckProgramStateService().Wire(&program);
  }
  ~WiredDeckNeighbours() override {
    ActiveExecutionWindowService().Wire(nullptr);
    DeckProgramStateService().Wire(nullptr);
  }
  WiredDeckNeighbours(const WiredDeckNeighbours&) = delete;
  WiredDeckNeighbours& operator=(const WiredDeckNeighbours&) = delete;
  DeckExecutionWindow* ActiveExecutionWindow() override { return window_; }

 private:
  DeckExecutionWindow* window_;
};

}  // namespace velcor::execution::testing
