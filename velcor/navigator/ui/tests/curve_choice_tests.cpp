// What the chooser pages write into an execution: the selected cables' load
// assignments and the heat source's curve.

#include <gtest/gtest.h>

#include "velcor/core/record_layout.h"
#include "velcor/navigator/ui/curve_choice.h"

namespace velcor::navigator {
namespace {

// One row of the made-up cable table, with just the fields that the tests vary. WithCables fills
// in the rest of the row.
struct Cable {
  bool selected;
  QString load;
  double factor;
};

// GeneralData whose cable table holds the cables, circuit 1 each.
QVariantList WithCables(const std::vector<Cable>& cables) {
  // Both lists start out full of invalid variants, so any item a test does not set reads as empty
  // or zero.
  QVariantList general(kGeneralDataSize);
  QVariantList table(kCableFieldCount * kMaxCables);
  for (std::size_t n = 0; n < cables.size(); ++n) {
    const int offset = static_cast<int>(n) * kCableFieldCount;
    // Cables lie one after another in a flat list, kCableFieldCount items each, so cable n starts
    // at n * kCableFieldCount and the first item of its row is the circuit.
    table[offset] = 1;
    table[offset + cable::Selected] = cables[n].selected ? 1 : 0;
    // The assignment is itself a list inside one table item: load, 1, scaling factor, second
    // factor. The second factor starts at 0.0, which lets the dynamic rating test see it being
    // written.
    table[offset + cable::LoadAssignment] = QVariantList{cables[n].load, 1, cables[n].factor, 0.0};
  }
  // The table goes in after the loop because the variant takes a copy; later writes to the local
  // list would not reach it.
  general[general::CableTable] = table;
  return general;
}

// Returns a copy, so it serves for checking results only. An index past the table gives an empty
// list, as QList::value does not fail.
QVariantList AssignmentOf(const QVariantList& general, int cable) {
  return Read(general, general::CableTable).value(cable * kCableFieldCount + cable::LoadAssignment).toList();
}

TEST(LoadChooser, SelectedCablesShareAKeyOrNone) {
  struct Case {
    std::vector<Cable> cables;
    int selectedCount, listIndex;
    QString key;
  };
  // A shared key is reported only if all selected cables agree. In the third case B is not
  // selected, so A, A gives "A"; in the fourth an empty load counts as a different one, so A and
  // "" give "".
  const Case cases[] = {
      {{{true, "A", 1}, {true, "B", 1}}, 2, 0, ""},
      {{{true, "A", 1}, {true, "A", 1}}, 2, 0, "A"},
      {{{true, "A", 1}, {false, "B", 1}, {true, "A", 1}}, 2, 0, "A"},
      {{{true, "A", 1}, {true, "", 1}}, 2, 0, ""},
      // One selected cable: the one at the list index, selected or not.
      {{{false, "A", 1}, {true, "B", 1}}, 1, 0, "A"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SelectedCablesLoadKey(WithCables(c.cables), c.selectedCount, c.listIndex), c.key) << c.key.toStdString();
}

TEST(LoadChooser, NoLoadChangeWithAFactorKeepsEachLoad) {
  // Cable C is not selected and must come through with both its load and its 3.0 untouched.
  QVariantList general = WithCables({{true, "A", 1.0}, {true, "B", 2.0}, {false, "C", 3.0}});
  LoadChoice choice;
  // No key is set: with keepLoads the differing loads A and B stay, and only the factor is written
  // to the selected cables.
  choice.keepLoads = true;
  choice.factor = 1.5;
  EXPECT_TRUE(ApplyLoadChoice(general, choice));
  const char* loads[] = {"A", "B", "C"};
  const double factors[] = {1.5, 1.5, 3.0};
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(Read(AssignmentOf(general, n), load::LoadId), loads[n]);
    EXPECT_DOUBLE_EQ(Read(AssignmentOf(general, n), load::ScalingFactor), factors[n]);
  }
}

TEST(LoadChooser, FactorWithoutDataOnlyFillsAZeroWhileTheButtonShows) {
  // Both cables take load L7 in both rounds. With the button shown the 0.0 of the first becomes
  // 1.0, without it the 0.0 stays, and the 2.0 of the second is kept either way.
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    QVariantList general = WithCables({{true, "A", 0.0}, {true, "A", 2.0}});
    LoadChoice choice;
    choice.key = "L7";
    choice.dataButtonShown = shown;
    EXPECT_TRUE(ApplyLoadChoice(general, choice));
    EXPECT_EQ(Read(AssignmentOf(general, 0), load::LoadId), "L7");
    EXPECT_DOUBLE_EQ(Read(AssignmentOf(general, 0), load::ScalingFactor), shown ? 1.0 : 0.0);
    EXPECT_DOUBLE_EQ(Read(AssignmentOf(general, 1), load::ScalingFactor), 2.0);
  }
  // The same load and no factor: nothing changed.
  QVariantList general = WithCables({{true, "L7", 1.0}});
  LoadChoice same;
  same.key = "L7";
  // The return value tells whether anything was altered, so choosing the assigned load again must
  // give false.
  EXPECT_FALSE(ApplyLoadChoice(general, same));
}

TEST(LoadChooser, DynamicRatingFactorGoesToPositionThree) {
  QVariantList general = WithCables({{true, "A", 1.0}});
  LoadChoice choice;
  // The key is the load already assigned, so the true result can come from the factor alone.
  choice.key = "A";
  choice.factor = 0.8;
  choice.factorPosition = 3;
  EXPECT_TRUE(ApplyLoadChoice(general, choice));
  EXPECT_DOUBLE_EQ(Read(AssignmentOf(general, 0), load::ScalingFactor), 1.0);
  EXPECT_DOUBLE_EQ(Read(AssignmentOf(general, 0), load::SecondFactor), 0.8);
}

TEST(LoadChooser, DataDialogOpensOnTheFactorInForce) {
  QVariantList heat = WithCables({{true, "A", 2.0}});
  heat[general::HeatSourceScale] = 0.12345;
  struct Case {
    QVariantList general;
    std::optional<double> chosen;
    bool heatSource;
    int selectedCount, listIndex;
    const char* text;
  };
  // A factor chosen in this session wins and shows two decimals, 1.456 as "1.46"; a stored one
  // shows up to four, 1.23456 as "1.2346". A lone zero opens as "1.0", and so do selected cables
  // that differ, here 1.5 and 2.5 with the unselected 2.0 skipped.
  const Case cases[] = {
      {heat, 1.456, true, 1, 0, "1.46"},
      {heat, std::nullopt, true, 1, 0, "0.1235"},
      {WithCables({{false, "A", 0.0}, {true, "A", 1.23456}}), std::nullopt, false, 1, 1, "1.2346"},
      {WithCables({{true, "A", 0.0}}), std::nullopt, false, 1, 0, "1.0"},
      // Several cables: the factor they share, a zero one taking the next.
      {WithCables({{true, "A", 0.0}, {true, "B", 1.5}, {true, "C", 1.5}}), std::nullopt, false, 3, 0, "1.5"},
      {WithCables({{true, "A", 1.5}, {false, "B", 2.0}, {true, "C", 2.5}}), std::nullopt, false, 2, 0, "1.0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScalingFactorStartText(c.general, c.chosen, c.heatSource, c.selectedCount, c.listIndex), c.text)
        << c.text;
}

TEST(HeatSourceChooser, CurveKindMustSuitTheHeatSource) {
  struct Case {
    // In the last case this item is never set, because `any` is true; it then serves only the
    // trace.
    TextItem given;  // the item set to "Y", or none
    bool any;
    bool temperature, heat, perUnit;
  };
  const Case cases[] = {{general::SurfaceTemperatureNoBackfill, false, true, false, true},
                        {general::SurfaceTemperatureInBackfill, false, true, false, true},
                        {general::HeatGeneratedNoBackfill, false, false, true, true},
                        {general::HeatGeneratedInBackfill, false, false, true, true},
                        {general::SurfaceTemperatureNoBackfill, true, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given.index);
    QVariantList general(kGeneralDataSize);
    if (!c.any) general[c.given] = QStringLiteral("Y");
    // Kind 0 is a temperature curve, 1 a heat curve and 2 a per-unit curve. Per unit suits every
    // case, and with none of the items set to "Y" all three kinds fit.
    EXPECT_EQ(HeatSourceKindFits(general, 0), c.temperature);
    EXPECT_EQ(HeatSourceKindFits(general, 1), c.heat);
    EXPECT_EQ(HeatSourceKindFits(general, 2), c.perUnit);
  }
}

TEST(HeatSourceChooser, TheAssignedCurveWithoutANewFactorChangesNothing) {
  QVariantList general(kGeneralDataSize);
  general[general::HeatSourceId] = QStringLiteral("H1");
  general[general::HeatSourceScale] = 2.0;
  EXPECT_FALSE(ApplyHeatSourceChoice(general, "H1", std::nullopt));
  // The transient flag is written even though the call returned false, so false speaks only of the
  // curve and its factor.
  EXPECT_EQ(Read(general, general::TransientHeatSource), "Y");
  // A factor equal to the stored 2.0 is no change either, whereas 1.5 is.
  EXPECT_FALSE(ApplyHeatSourceChoice(general, "H1", 2.0));
  EXPECT_TRUE(ApplyHeatSourceChoice(general, "H1", 1.5));
  EXPECT_DOUBLE_EQ(Read(general, general::HeatSourceScale), 1.5);
  // A different curve counts as a change without any factor.
  EXPECT_TRUE(ApplyHeatSourceChoice(general, "H2", std::nullopt));
  EXPECT_EQ(Read(general, general::HeatSourceId), "H2");
}

}  // namespace
}  // namespace velcor::navigator
