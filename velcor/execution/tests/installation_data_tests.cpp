/*
 * Checks the state of an installation record before anything is loaded into it, and the small
 * operations that work on that state. The record keeps its values in numbered QVariant lists, so
 * the tests read items by index and compare types as well as values. The sixth constructor
 * argument decides the starting point: true gives a new execution with placeholder designs, false
 * a record whose designs stay unassigned until a load. The metric switch is global, so tests that
 * depend on units set it themselves.
 */
#include <gtest/gtest.h>

#include "velcor/core/units.h"
#include "velcor/execution/installation_data.h"
#include "velcor/core/record_layout.h"

namespace velcor::execution {
namespace {

// The cable table is one flat list with kCableFieldCount items per cable, so a bare field constant
// used as index addresses the first cable.
QVariantList Cables(const TInstallationData& record) { return record.GeneralData[general::CableTable].toList(); }

TEST(InstallationDataDefaults, NewExecutionHasAnEmptyTableAndPlaceholders) {
  core::SetMetricUnits(true);
  const TInstallationData record(QStringLiteral("S1"), 3, 0, QString(), QString(), true, false);
  // One cable's worth of fields is present although the count is 0: readers must go by CableCount,
  // not by the size of the list.
  EXPECT_EQ(record.CableCount(), 0);
  EXPECT_EQ(Cables(record).size(), kCableFieldCount);
  EXPECT_EQ(record.GeneralData[general::Ambient].toDouble(), 25.0);
  EXPECT_EQ(record.GeneralData[general::Rhos].toDouble(), 1.0);
  EXPECT_EQ(record.GeneralData[general::Rhob].toDouble(), 1.0);
  EXPECT_EQ(record.GeneralData[general::OptiCalc].toInt(), 10);
  EXPECT_EQ(record.SpecificData.size(), 1);
  EXPECT_EQ(record.SpecificData[0].toList()[0].toString(), "?");
  EXPECT_EQ(record.SpecificData[0].toList()[specific::DuctConstruction].toInt(), -1);
  EXPECT_EQ(record.SpacingData, (QVariantList{QVariant(QVariantList(10, 0))}));
  EXPECT_EQ(record.CableDesigns.toList(), (QVariantList{QVariant(QVariantList{QString()})}));
  EXPECT_EQ(record.GetLayerCount(), 0);
  EXPECT_EQ(record.GetPositionCount(), 0);
  EXPECT_EQ(record.GeneralData[general::LayerTable].toList().size(), 1);
  EXPECT_FALSE(record.GeneralData[general::LayerTable].toList()[0].isValid());
  // Iteration defaults, flags, unassigned items and nested defaults.
  const QVariantList expected{0.1, 1.0, 100, 6, 2, 0.5, 5.0, 50, QStringLiteral("N"), 0};
  // Items 79 to 88 are compared as QVariants, and the index is streamed so that a failure names
  // the item.
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(record.GeneralData[79 + i], expected[i]) << 79 + i;
  for (const int flag : {6, 7, 13, 19, 21, 24, 43, 46, 50, 59, 63, 65}) {
    EXPECT_EQ(record.GeneralData[flag].toString(), "N") << flag;
  }
  EXPECT_FALSE(record.GeneralData[77].isValid());
  EXPECT_FALSE(record.GeneralData[general::Fract].isValid());
  EXPECT_EQ(record.GeneralData[general::SunIntensity].toDouble(), 1000.0);
  EXPECT_EQ(record.GeneralData[general::InAirSettings], (QVariantList{0, 0.0, 0.0, false, 0}));
  EXPECT_EQ(record.GeneralData[75], (QVariantList{6, 0, 0.0, 0.0, 0.0, QString(), QString(), -1.0}));
  EXPECT_EQ(record.GeneralData[general::SensitivityRanges],
            (QVariantList{QVariant(QVariantList{90.0, 100.0, 0.0, false, QString(), 0})}));
  EXPECT_EQ(record.GeneralData[general::AxisX], (QVariantList{1, -2.0, 4.0, 0.5, true}));
  EXPECT_EQ(record.DuctbankRecord.size(), kDuctbankRecordSize);
}

TEST(InstallationDataDefaults, RecordToLoadHasNoDesignsAndAnUnfilledCable) {
  core::SetMetricUnits(false);
  const TInstallationData record(QStringLiteral("S1"), 3, 0, QString(), QString(), false, false);
  // Units are switched back straight after construction, which keeps later tests metric and shows
  // that the axes were fixed when the record was made.
  core::SetMetricUnits(true);
  EXPECT_FALSE(record.CableDesigns.isValid());
  EXPECT_FALSE(Cables(record)[cable::Circuit].isValid());
  EXPECT_EQ(record.CableCount(), 0);
  EXPECT_EQ(record.GeneralData[general::Ambient].toInt(), 0);
  // Axes made in imperial mode stay in feet after the switch.
  EXPECT_EQ(record.GeneralData[general::AxisX], (QVariantList{1, -6.0, 12.0, 1.0, false}));
  EXPECT_EQ(record.GeneralData[general::AxisY], (QVariantList{1, 0.0, 10.0, 1.0, false}));
}

TEST(InstallationDataLayers, AddKeepsTheUnassignedEntryResetReplacesIt) {
  TInstallationData record(QStringLiteral("S1"), 1, 0, QString(), QString(), false, false);
  // Adding appends behind the unassigned first entry, so one added layer gives a count of 2.
  // ResetLayers(1) below drops that entry and leaves exactly one layer.
  record.AddLayers(1);
  QVariantList layers = record.GeneralData[general::LayerTable].toList();
  ASSERT_EQ(layers.size(), 2);
  EXPECT_FALSE(layers[0].isValid());
  EXPECT_EQ(layers[1], QVariant(EmptyLayer()));
  EXPECT_EQ(record.GetLayerCount(), 2);

  record.ResetLayers(1);
  layers = record.GeneralData[general::LayerTable].toList();
  EXPECT_EQ(layers, (QVariantList{QVariant(EmptyLayer())}));
  EXPECT_EQ(record.GetLayerCount(), 1);

  record.InitDuctPositions(3);
  EXPECT_EQ(record.GetPositionCount(), 3);
  EXPECT_EQ(record.DuctPositions[2], (QVariantList{0.0, 0.0, 0.0, 0}));
}

TEST(InstallationDataHistoricalParameters, SplitAtBarsWithQuotes) {
  TInstallationData record(QStringLiteral("S1"), 1, 0, QString(), QString(), false, false);
  // The list starts with content to prove that a record without parameters clears it instead of
  // leaving old values behind.
  QStringList list{QStringLiteral("stale")};
  EXPECT_EQ(record.GetHistoricalParameters(list), 0);
  EXPECT_TRUE(list.isEmpty());
  // Only the two bars outside the quotes separate, giving three parts, and the quotes themselves
  // are dropped.
  record.SetHistoricalParameters(QStringLiteral("a|\"b|c\"|d"));
  EXPECT_EQ(record.GetHistoricalParameters(list), 3);
  EXPECT_EQ(list, (QStringList{"a", "b|c", "d"}));
}

TEST(InstallationDataQueries, HistoricalConnectionNeedsTransientOptionSix) {
  TInstallationData record(QStringLiteral("S1"), 1, 0, QString(), QString(), true, false);
  // Zero means the record qualifies. The flag is case sensitive, so "y" fails like "N" with 1433,
  // while a right flag with option 5 gives 1432.
  const struct {
    const char* transient;
    int option;
    int expected;
  } cases[] = {{"Y", 6, 0}, {"y", 6, 1433}, {"N", 6, 1433}, {"Y", 5, 1432}};
  for (const auto& c : cases) {
    record.GeneralData[general::Transient] = QString::fromLatin1(c.transient);
    record.GeneralData[general::TransientOption] = c.option;
    EXPECT_EQ(record.CheckHistoricalConnection(), c.expected) << c.transient << c.option;
  }
}

}  // namespace
}  // namespace velcor::execution
