#include <gtest/gtest.h>

#include "velcor/core/units.h"
#include "velcor/execution/execution_record.h"
#include "velcor/execution/execution_window_state.h"
#include "velcor/execution/installation_data.h"
#include "velcor/core/record_layout.h"

namespace velcor::execution {
namespace {

class WindowState : public ExecutionWindowState {
 public:
  bool multipleDuctbankDown = false;
  bool cablesInAirWindow = false;
  bool cablesInAirAccepts = true;
  int analysisKind = 0;
  int refreshes = 0;

  bool IsMultipleDuctbankButtonDown() const override { return multipleDuctbankDown; }
  bool IsDuctbankButtonDown() const override { return false; }
  bool IsCablesInAirButtonDown() const override { return false; }
  bool IsBuriedDuctsButtonDown() const override { return false; }
  bool HasInstallationDrawing() const override { return false; }
  bool DrawingHasDuctbank() const override { return false; }
  bool IsCablesInAirWindowCreated() const override { return cablesInAirWindow; }
  bool CablesInAirWindowAcceptsInput() const override { return cablesInAirAccepts; }
  bool HasMultipleCablesPerPhase() const override { return false; }
  int AnalysisKind() const override { return analysisKind; }
  int ContingencyNumber() const override { return 7; }
  QVariantList ReadTransientResults(int option) const override { return {option}; }
  void RefreshCableListAfterUnitChange() override { ++refreshes; }
  void RefreshLayerListAfterUnitChange() override { ++refreshes; }
  void ClearBackfillSelectorAreas() override {}
  void FormResize() override {}
};

struct CableSpec {
  int circuit;
  const char* id;
  const char* layout = "s";
  double reference = 1.0;
  double scaling = 0.0;
  int layerIndex = -1;
};

// A record whose cable table holds the given cables and a terminating circuit 0.
class ExecutionRecordTest : public ::testing::Test {
 protected:
  ExecutionRecordTest() : record(window) {
    const TInstallationData fresh(QStringLiteral("S"), 1, 0, QString(), QString(), true, false);
    record.TakeRecord(fresh);
  }

  void SetCables(std::initializer_list<CableSpec> defs) {
    QVariantList cables;
    for (const CableSpec& s : defs) {
      QVariantList fields = UnassignedItems(kCableFieldCount);
      fields[cable::Circuit] = s.circuit;
      fields[cable::IdCab] = QString::fromLatin1(s.id);
      fields[cable::Layout] = QString::fromLatin1(s.layout);
      fields[cable::RefFrac] = s.reference;
      fields[cable::LoadAssignment] = QVariantList{QStringLiteral(" load "), 0, s.scaling, 0.0};
      fields[cable::LayerIndex] = s.layerIndex;
      fields[cable::Label] = DefaultCableLabel();
      cables += fields;
    }
    QVariantList end = UnassignedItems(kCableFieldCount);
    end[cable::Circuit] = 0;
    cables += end;
    record.GeneralData[general::CableTable] = cables;
  }

  WindowState window;
  TExecutionRecord record;
};

TEST_F(ExecutionRecordTest, OffsetsByReferencePutWhatIfCablesLast) {
  SetCables({{1, "A", "s", 9.0}, {1, "B", "s", 1.0}, {2, "C", "s", -1.0}});
  QStringList offsets;
  record.GetCableOffsetsByReference(offsets);
  EXPECT_EQ(offsets, (QStringList{"27", "54", "0", "-1"}));
  EXPECT_TRUE(record.HasCableWithReference9());
  EXPECT_FALSE(record.HasSeveralReferenceCircuits());
}

TEST_F(ExecutionRecordTest, CircuitCableCountStopsAfterASingleCable) {
  SetCables({{5, "X"}, {6, "X"}, {5, "X"}});
  EXPECT_EQ(record.CircuitCableCount(5), 1);
  SetCables({{5, "X", "t"}, {5, "X", "t"}, {6, "X"}, {5, "X", "t"}});
  EXPECT_EQ(record.CircuitCableCount(5), 3);
}

TEST_F(ExecutionRecordTest, CountsAndListsWalkUpToTheFirstCircuitZero) {
  SetCables({{1, "X"}, {2, "x"}, {2, "<none>"}, {0, "Y"}, {3, "Z"}});
  EXPECT_EQ(record.CableCount(), 3);
  EXPECT_EQ(record.CableDesignCount(), 1);  // "x" is "X"; "<none>" does not count
  EXPECT_EQ(record.CircuitCount(), 2);
  QStringList keys;
  record.GetCircuitCableKeys(keys);
  EXPECT_EQ(keys, (QStringList{"1,X", "2,x", "2,<none>"}));
  EXPECT_EQ(record.GetLoadIds(), QStringList{"LOAD"});

  // A full table has no terminating circuit 0.
  QVariantList full;
  for (int k = 0; k < kMaxCables; ++k) {
    QVariantList fields = UnassignedItems(kCableFieldCount);
    fields[cable::Circuit] = k + 1;
    full += fields;
  }
  record.GeneralData[general::CableTable] = full;
  EXPECT_EQ(record.CableCount(), 45);
}

TEST_F(ExecutionRecordTest, CircuitLoadValuesDefaultToOne) {
  SetCables({{4, "X", "s", 1.0, 0.0}, {4, "X", "s", 1.0, 2.0}});
  EXPECT_EQ(record.GetCircuitLoadScalingFactor(4), 1.0);
  EXPECT_EQ(record.GetCircuitLoadScalingFactor(9), 1.0);
  record.SetCircuitSecondScalingFactor(4, 1.5);
  EXPECT_EQ(record.GetCircuitSecondScalingFactor(4), 1.5);

  EXPECT_EQ(record.GetCircuitEmergencyTemperature(9), 110);
  QVariantList design = UnassignedItems(kCableRecordSize);
  design[design::IdCab] = QStringLiteral("X");
  design[design::TrTemp] = 0;
  record.CableDesigns = {QVariant(design)};
  EXPECT_EQ(record.GetCircuitEmergencyTemperature(4), 110);
  design[design::TrTemp] = 130;
  record.CableDesigns = {QVariant(design)};
  EXPECT_EQ(record.GetCircuitEmergencyTemperature(4), 130);
}

TEST_F(ExecutionRecordTest, LargestDiameterOverTheCablesWithADesign) {
  EXPECT_EQ(record.MaxCableOverallDiameter(), 0.0);
  SetCables({{1, "A"}, {2, "B"}, {3, "NONE"}});
  QVariantList a = UnassignedItems(kCableRecordSize);
  a[design::IdCab] = QStringLiteral("A");
  a[77] = 0.05;
  QVariantList b = a;
  b[design::IdCab] = QStringLiteral("B");
  b[77] = 0.08;
  record.CableDesigns = {a, b};
  EXPECT_DOUBLE_EQ(record.MaxCableOverallDiameter(), 0.08);
}

TEST_F(ExecutionRecordTest, InAirConfigurationBoundsAndWindowTest) {
  const struct {
    int configuration;
    bool outside;
  } cases[] = {{47, true}, {48, false}, {52, false}, {53, true}};
  for (const auto& c : cases) {
    record.GeneralData[general::InAirSettings] = QVariantList{c.configuration, 0.0, 0.0, false, 0};
    EXPECT_EQ(record.IsInAirConfigurationOutside48To52(), c.outside) << c.configuration;
  }
  window.cablesInAirAccepts = false;
  EXPECT_TRUE(record.IsCablesInAirInputValid());
  window.cablesInAirWindow = true;
  EXPECT_FALSE(record.IsCablesInAirInputValid());
}

TEST_F(ExecutionRecordTest, LookupsTrimCurveKeysButNotDesignIds) {
  record.LoadCurves = {QVariantList{QStringLiteral("?")}, QVariantList{QStringLiteral("PEAK")}};
  EXPECT_EQ(record.FindLoadCurve(QStringLiteral("  PEAK ")), 1);
  EXPECT_EQ(record.FindShape(QStringLiteral("PEAK")), -1);
  EXPECT_EQ(record.FindSpecificData(QStringLiteral("?")), 0);
  EXPECT_EQ(record.FindSpecificData(QStringLiteral(" ?")), -1);
  SetCables({{1, "A"}, {2, "B"}});
  int offset = 0;
  EXPECT_TRUE(record.FindCable(QStringLiteral("B"), offset));
  EXPECT_EQ(offset, 27);
  EXPECT_FALSE(record.FindCable(QStringLiteral("b"), offset));
  EXPECT_EQ(offset, -1);
}

TEST_F(ExecutionRecordTest, LayerCountsAndDucts) {
  QVariantList standard = EmptyLayer();
  standard[layer::Number] = 1;
  standard[layer::Name] = QStringLiteral("Bank");
  standard[layer::Type] = layer::StandardDuctbank;
  standard[layer::Mark] = 1;
  standard[layer::DuctPositions] = QVariantList{QVariantList{0.0, 0.0, 1.0, 1}, QVariantList{0.0, 0.0, 0.0, 2}};
  QVariantList nonStandard = EmptyLayer();
  nonStandard[layer::Number] = 2;
  nonStandard[layer::Name] = QStringLiteral("Other");
  nonStandard[layer::Type] = layer::NonStandardDuctbank;
  QVariantList backfill = EmptyLayer();
  backfill[layer::Number] = 3;
  backfill[layer::Type] = layer::Backfill;
  backfill[layer::Mark] = 1;
  record.GeneralData[general::LayerTable] = QVariantList{standard, nonStandard, backfill};
  record.SetLayerCount(3);
  SetCables({{1, "A", "s", 1.0, 0.0, 0}, {1, "B", "s", 1.0, 0.0, 1}, {2, "C", "s", 1.0, 0.0, 2}});

  EXPECT_EQ(record.FreeDuctCountOfLayer(0), 1);
  EXPECT_EQ(record.FreeDuctCountOfLayer(1), -1);
  EXPECT_EQ(record.NamedLayerCount(), 2);
  EXPECT_EQ(record.MarkedLayerCount(), 1);
  EXPECT_EQ(record.AllMarkedLayerCount(), 2);
  EXPECT_EQ(record.FirstMarkedNamedLayerIndex(), 0);
  EXPECT_EQ(record.BackfillLayerCount(), 1);
  QStringList layerKeys;
  record.GetCableLayerKeys(layerKeys);
  EXPECT_EQ(layerKeys, (QStringList{"A|1", "B|2", "C|3"}));
  // A backfill cable without a design is not in a duct of the model.
  EXPECT_EQ(record.DuctedCableCount(), 2);

  record.ClearLayerDucts();
  EXPECT_EQ(record.FreeDuctCountOfLayer(0), 2);
  window.multipleDuctbankDown = true;
  record.SetSelectedLayer(0);
  EXPECT_TRUE(record.IsSelectedLayerStandardDuctbank());
  EXPECT_FALSE(record.IsStandardDuctbank());  // no current layer taken yet
}

TEST_F(ExecutionRecordTest, LabelUnitsConvertButKeepUnsetLengths) {
  SetCables({{1, "A"}});
  QVariantList cables = record.GeneralData[general::CableTable].toList();
  QVariantList label = DefaultCableLabel();
  label[0] = 10.0;
  label[2] = 2.0;
  cables[cable::Label] = label;
  record.GeneralData[general::CableTable] = cables;
  core::SetMetricUnits(false);
  record.ConvertLabelUnits();
  core::SetMetricUnits(true);
  label = record.GeneralData[general::CableTable].toList()[cable::Label].toList();
  EXPECT_NEAR(label[0].toDouble(), 32.808398950131235, 1e-12);
  EXPECT_NEAR(label[2].toDouble(), 6.561679790026247, 1e-12);
  EXPECT_EQ(label[3].toDouble(), 99.0);
  EXPECT_EQ(window.refreshes, 1);
}

TEST_F(ExecutionRecordTest, QaResultsPairTheCablesAndTheirPhases) {
  SetCables({{1, "A"}, {2, "B"}});
  QVariantList cables = record.GeneralData[general::CableTable].toList();
  cables[cable::Results] = QVariantList{400.0, 80.0};
  QVariantList threePhase = UnassignedItems(15);
  threePhase[0] = 300.0;
  threePhase[1] = 70.0;
  threePhase[13] = QVariantList{310.0, 71.0};
  threePhase[14] = QVariantList{320.0, 72.0};
  cables[kCableFieldCount + cable::Results] = threePhase;
  record.GeneralData[general::CableTable] = cables;
  QVariantList results;
  record.CollectQaResults(results);
  ASSERT_EQ(results.size(), 4);
  EXPECT_EQ(results[0].toList()[0].toFloat(), 80.0f);
  EXPECT_EQ(results[3].toList()[1].toFloat(), 320.0f);
  window.analysisKind = 3;
  record.CollectQaResults(results);
  EXPECT_EQ(results, QVariantList{QVariant()});
}

}  // namespace
}  // namespace velcor::execution
