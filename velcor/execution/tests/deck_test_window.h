#pragma once
// Stand-ins for the execution window and the main program that a deck is
// written for: the record arrays, the tool buttons and the window's query
// answers are set by each test.

#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include "velcor/execution/deck_execution_window.h"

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

  // Appends the cables and ends the table with circuit 0.
  void SetCables(const QList<QVariantList>& rows);
  void SetCableField(int cable, int field, const QVariant& value);
  void AddDesign(const QVariantList& design, const QVariantList& specific);

  QVariantList& GeneralData() override { return general; }
  const QVariantList& SpecificData() const override { return specific; }
  const QVariantList& CableDesigns() const override { return designs; }
  const QVariantList& DuctPositions() const override { return ducts; }
  bool IsDuctbankButtonDown() const override { return button == Button::Ductbank; }
  bool IsBackfillButtonDown() const override { return button == Button::Backfill; }
  bool IsDirectlyBuriedButtonDown() const override { return button == Button::DirectlyBuried; }
  bool IsBuriedDuctsButtonDown() const override { return button == Button::BuriedDucts; }
  bool IsCablesInAirButtonDown() const override { return button == Button::CablesInAir; }
  bool IsMultipleDuctbanksButtonDown() const override { return button == Button::MultipleDuctbanks; }
  bool IsUnequallyLoadedChecked() const override { return unequallyLoaded; }
  int DeckExecutionNumber() const override { return executionNumber; }
  QString GetExecutionTitle() const override { return executionTitle; }
  bool IsConnectedToHistoricalLoad() const override { return historicalLoad; }
  QStringList& PositionOffsets() override { return offsets; }
  QStringList& PositionXs() override { return xs; }
  QStringList& PositionYs() override { return ys; }

  void GetCableIds(QStringList& ids) const override;
  int CircuitCount() const override;
  int CircuitsUsingCable(const QString& id) const override;
  bool IsSharedBondedSingleCore(const QString& id) const override { return sharedSingleCore.contains(id); }
  int SplitCircuitDesigns(const QString& id) override;
  bool FindCable(const QString& id, int& offset) const override;
  int FindCableDesign(const QString& id) const override;
  int FindSpecificData(const QString& id) const override;
  int GetCableInstallationCode(const QString&) const override { return installationCode; }
  bool HasMultipleCablesPerPhase() const override { return multipleCablesPerPhase; }
  bool HasArmouredSingleCoreCable() const override { return false; }
  bool IsHeatSourceOutsideBackfill() const override { return heatSourceOutsideBackfill; }
  bool HasDuctbank() const override { return hasDuctbank; }
  bool IsStandardDuctbank() const override { return standardDuctbank; }
  bool IsDuctConstruction21(const QString&) const override { return false; }
  void SetReferenceCircuit(int cable) override;

  enum class Button { Ductbank, Backfill, DirectlyBuried, BuriedDucts, CablesInAir, MultipleDuctbanks };
  Button button = Button::DirectlyBuried;
  QVariantList general;
  QVariantList specific;
  QVariantList designs;
  QVariantList ducts;
  bool unequallyLoaded = false;
  int executionNumber = 3;
  QString executionTitle = "Base case";
  bool historicalLoad = false;
  QStringList offsets, xs, ys;
  int installationCode = 2;
  bool multipleCablesPerPhase = false;
  bool heatSourceOutsideBackfill = false;
  bool hasDuctbank = false;
  bool standardDuctbank = false;
  QSet<QString> sharedSingleCore;
  QStringList splitDesigns;     // ids SplitCircuitDesigns was called with
  QList<int> referenceCalls;    // cables SetReferenceCircuit was called with
};

class TestProgramState : public DeckProgramState {
 public:
  QString StudyLabelText() const override { return studyLabel; }
  int SettingsFrequency() const override { return frequency; }
  int SettingsCableResistanceMethod() const override { return cableResistanceMethod; }
  QString CurrentUserId() const override { return "USER1"; }
  QString DataFolder() const override { return dataFolder; }
  int NavigatorAnalysisMode() const override { return 0; }
  int NavigatorDynamicRatingEvent() const override { return 0; }
  QString ExecutionFeederNetworks() const override { return QString(); }
  bool FindParameterSet(int, double&, int&, int&) const override { return false; }

  QString studyLabel = "Study 7";
  int frequency = 60;
  int cableResistanceMethod = 1;
  QString dataFolder;
};

}  // namespace velcor::execution::testing
