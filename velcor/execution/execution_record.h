#pragma once
// The working record of an open execution, as the execution window holds
// it, with the queries that every other window asks of it: counts, lookups,
// lists of ids, layer and duct counts, per-circuit load values and tests.
// The execution window derives from it; the window state the queries read
// comes through ExecutionWindowState.

#include <QtCore/QStringList>
#include <QtCore/QVariantList>

namespace velcor::execution {

class ExecutionWindowState;
class TInstallationData;

class TExecutionRecord {
 public:
  explicit TExecutionRecord(ExecutionWindowState& window) : window_(&window) {}

  // Takes copies of the loaded record's arrays and counts, as the window
  // does when it opens an execution.
  void TakeRecord(const TInstallationData& record);

  // Counts and state.
  void SetDuctCount(int n) { DuctCount = n; }
  int GetDuctCount() const { return DuctCount; }
  void SetLayerCount(int n) { LayerCount = n; }
  int GetLayerCount() const { return LayerCount; }
  void SetSelectedLayer(int i) { SelectedLayer = i; }
  int GetSelectedLayer() const { return SelectedLayer; }
  void MarkCablesUnsorted() { CablesSorted = false; }
  void MarkCablesSorted() { CablesSorted = true; }
  int CableCount() const;
  int SelectedCableCount() const;
  int SelectedCircuitCount() const;
  int CircuitCount() const;
  int CircuitCountOfCable(const QString& cableId) const;
  int CableDesignCount() const;
  int CircuitCableCount(int circuit) const;
  int ExpandedCableCount() const;
  int DuctedCableCount() const;
  double MaxCableOverallDiameter() const;
  int GetInAirConfiguration() const;
  bool IsInAirConfigurationOutside48To52() const;
  bool IsCablesInAirInputValid() const;

  // Layers.
  int NamedLayerCount() const;
  int MarkedLayerCount() const;
  int AllMarkedLayerCount() const;
  int FirstMarkedLayerIndex() const;
  int FirstMarkedNamedLayerIndex() const;
  int BackfillLayerCount() const;
  int LayerCableCount(int layerIndex) const;
  int LayerSelectedCableCount(int layerIndex) const;
  int FreeDuctCountOfLayer(int layerIndex) const;
  void ClearLayerDucts();
  bool IsSelectedLayerStandardDuctbank() const;

  // Lists: each appends to the caller's list.
  void GetCableIds(QStringList& list) const;
  void GetDuctedCableIds(QStringList& list) const;
  void GetNonStandardLayerCableIds(QStringList& list) const;
  void GetBackfillLayerCableIds(QStringList& list) const;
  void GetCableLayerKeys(QStringList& list) const;
  void GetCircuitNumbers(QStringList& list) const;
  void GetCircuitCableKeys(QStringList& list) const;
  void GetCableOffsetsByReference(QStringList& list) const;
  QStringList GetLoadIds() const;

  // Tests.
  bool HasDuctbank() const;
  bool IsDuctbankMode() const;
  bool IsStandardDuctbank() const;
  bool HasPipeTypeCable() const;
  bool HasCableWithReference9() const;
  bool HasSeveralReferenceCircuits() const;
  bool IsCableIdSelected(const QString& cableId) const;
  bool DesignVoltageAbove1000(int designIndex) const;
  bool IsBondingAtMost2(const QString& cableId) const;
  bool IsSingleTouchingDesign(const QString& cableId) const;
  bool IsMultiCircuitBondedDesign(const QString& cableId) const;
  bool IsDuctConstruction21(const QString& cableId) const;

  // Lookups.
  bool FindCable(const QString& cableId, int& offset) const;
  int FindCableDesign(const QString& cableId) const;
  int FindSpecificData(const QString& cableId) const;
  int FindLoadCurve(const QString& key) const;
  int FindHeatSourceCurve(const QString& key) const;
  int FindShape(const QString& key) const;

  // Per-circuit load values and results.
  void SetCircuitLoadScalingFactor(int circuit, double value);
  void SetCircuitSecondScalingFactor(int circuit, double value);
  double GetCircuitLoadScalingFactor(int circuit) const;
  double GetCircuitSecondScalingFactor(int circuit) const;
  int GetCircuitEmergencyTemperature(int circuit) const;
  QString GetQaResultPrefix(const QString& base) const;
  void CollectQaResults(QVariantList& results) const;

  // Unit switches.
  void ResetDrawingAxes();
  void ConvertLabelUnits();
  void RefreshLayerViewsAfterUnitChange();

  QVariantList GeneralData;
  QVariantList SpecificData;
  QVariantList SpacingData;
  QVariantList CableDesigns;
  QVariantList DuctPositions;
  QVariantList DuctbankRecord;
  QVariantList LoadCurves;
  QVariantList Shapes;
  QVariantList HeatSourceCurves;
  int DuctCount = 0;
  int LayerCount = 0;
  int SelectedLayer = -1;
  QVariant CurrentLayer;  // unassigned until the window takes a layer
  bool CablesSorted = true;

 private:
  QVariantList Cables() const;
  QVariantList Layers() const;
  QList<int> CableOffsets() const;
  int LayerTypeOfCable(const QVariantList& cables, int offset) const;
  void SetCircuitLoadItem(int circuit, int item, double value);
  double GetCircuitLoadItem(int circuit, int item) const;
  template <class Test>
  void AppendCableIdsWhere(QStringList& list, Test test) const;
  template <class Test>
  int CountLayersWhere(Test test) const;

  ExecutionWindowState* window_;
};

}  // namespace velcor::execution
