/*
 * Checks the text records that an installation contributes to a calculation deck, and the fitting
 * of a backfill box around cables. InstallationRecord turns a record type and a source into one
 * comma-separated line, reading the numbered general data through a pointer in the source. For
 * buried ducts the two parts meet: writing record 6 fits the box and stores its size and position
 * in the general data, where later records find it.
 */
#include <gtest/gtest.h>

#include "platform/ui/message_answerer.h"
#include "velcor/execution/backfill_box_fit.h"
#include "velcor/execution/installation_records.h"
#include "velcor/execution/tests/deck_fixtures.h"

using namespace velcor::execution;
using namespace velcor::execution::deck_fixtures;

namespace {

// A cable table of cables at the given positions, ended by circuit 0.
QVariantList CableTableAt(std::initializer_list<std::pair<double, double>> positions) {
  // Adding one QVariantList to another joins their items, so the table stays flat with 27 items
  // per cable. Circuit, x and y sit at offsets 0, 3 and 4.
  QVariantList table;
  int circuit = 1;
  for (const auto& [x, y] : positions) {
    QVariantList row(27, QVariant(0));
    row[0] = circuit++;
    row[3] = x;
    row[4] = y;
    table += row;
  }
  table += QVariantList(27, QVariant(0));
  return table;
}

// The source points at this object's own general data, so edits made after construction reach the
// next record. A copy would still point at the original's list; keep each instance in place.
struct Installation {
  QVariantList general = PlainGeneralData();
  InstallationDeckSource source;
  explicit Installation(InstallationKind kind) {
    source.generalData = &general;
    source.installation = kind;
  }
  QString Record(int type) { return InstallationRecord(type, source); }
};

}  // namespace

TEST(InstallationRecords, DuctBankInstallationWritesElevenRecords) {
  Installation bank(InstallationKind::Ductbank);
  QVariantList& g = bank.general;
  g[11] = 25.0;
  g[12] = 1.0;
  g[25] = 0.8;
  g[26] = 1.2;
  g[27] = 0.0;
  g[28] = 1.5;
  g[29] = 1.2;
  g[52] = 60.0;
  g[53] = 3.0;
  g[54] = 1.0;
  g[55] = 0.2;
  g[63] = "y";
  g[64] = 30;
  g[66] = 2.5;
  g[67] = 0.7;
  g[79] = 0.1;
  g[80] = 1.0;
  g[81] = 100;
  g[85] = 5.0;
  g[88] = 1;
  bank.source.deckStatus = 6;
  bank.source.cableDesignCount = 2;
  bank.source.hasDuctbank = true;
  QStringList deck;
  // Records are written in deck order. Record 6, for example, takes width 1.2 from item 26 before
  // height 0.8 from item 25, followed by the centre 0.0, 1.5.
  for (int type = 1; type <= 11; ++type) deck << bank.Record(type);
  const QStringList expected = {
      "1,0",
      "0,5.0,1",
      "6,2,0.1,1.0,100,1,0,0,0.1",
      "25.0,0.0,0.0,30,0.0,0.0,0,",
      "3.0,1.0,0.2,60.0",
      "1.2,0.8,0.0,1.5,0.0",
      "-2,0,0,0,0,1.0,2.5",
      "-2,0,0,0,0,1.2,0.7",
      "80,20,80,20,50",
      "1.0",
      "0",
  };
  EXPECT_EQ(deck, expected);
}

TEST(InstallationRecords, MoistureMigrationOnlyForDirectlyBuriedCables) {
  Installation buried(InstallationKind::DirectlyBuried);
  buried.general[65] = "y";
  EXPECT_TRUE(buried.Record(2).startsWith("1,"));
  Installation backfill(InstallationKind::Backfill);
  // The flag is set here as well, so the leading 0 comes from the installation kind alone.
  backfill.general[65] = "Y";
  EXPECT_TRUE(backfill.Record(2).startsWith("0,"));
}

TEST(InstallationRecords, ServerDeckTakesTheTransientStepAndNoShortCircuitTime) {
  Installation server(InstallationKind::DirectlyBuried);
  server.source.oracleBackend = true;
  server.source.transientStep = 2.0;
  server.source.shortCircuitDuration = 0.5;
  server.general[85] = 7.0;
  EXPECT_EQ(server.Record(2), "0,5.0,0");
  // Item 69 switches the server deck from the fixed 5.0 to the source's step of 2.0. Without the
  // server backend the same data give item 85, 7.0, and the short-circuit time 0.5 appears.
  server.general[69] = 1;
  EXPECT_EQ(server.Record(2), "0,2.0,0");
  EXPECT_TRUE(server.Record(3).endsWith(",0,0.0"));
  server.source.oracleBackend = false;
  EXPECT_EQ(server.Record(2), "0,7.0,0");
  EXPECT_TRUE(server.Record(3).endsWith(",0,0.5"));
}

TEST(InstallationRecords, CablesInAirGiveSolarDataAndTheirArrangementGroup) {
  const struct {
    int configuration;
    const char* group;
  } cases[] = {{80, "0"}, {82, "1"}, {83, "3"}, {90, "2"}};
  // The groups do not rise with the configuration number: 83 gives 3 and 90 gives 2, so the
  // mapping has to be looked up case by case.
  for (const auto& c : cases) {
    Installation air(InstallationKind::CablesInAir);
    air.general[11] = 30.0;
    air.general[20] = QVariantList{c.configuration, 0.5, 10.0};
    air.general[21] = "N";
    air.general[22] = 1000.0;
    air.general[23] = 0.4;
    air.general[63] = "N";
    EXPECT_EQ(air.Record(4), QStringLiteral("30.0,1000.0,0.4,999,0.5,10.0,%1,").arg(c.group)) << c.configuration;
    EXPECT_EQ(air.Record(5), "0.0,0.0,0.0,0.0");
    EXPECT_EQ(air.Record(6), "0.0,0.0,0.0,0.0,0.0");
  }
  Installation shaded(InstallationKind::CablesInAir);
  shaded.general[21] = "y";
  shaded.general[22] = 1000.0;
  // Shading suppresses the stored intensity of 1000.0.
  EXPECT_TRUE(shaded.Record(4).startsWith("0.0,0.0,"));
}

TEST(InstallationRecords, InsulatedHeatSourceGivesTheTemperatureOutsideItsInsulation) {
  Installation buried(InstallationKind::DirectlyBuried);
  QVariantList& g = buried.general;
  g[11] = 20.0;
  g[12] = 1.0;
  g[52] = 60.0;
  g[53] = 2.0;
  g[54] = 1.0;
  g[55] = 0.2;
  EXPECT_EQ(buried.Record(5), "2.0,1.0,0.2,60.0");
  g[56] = 1;
  g[57] = 0.3;
  g[58] = 2.5;
  // Outer diameter 0.3 at depth 1.0 gives a soil term ln(6.667 + sqrt(6.667² - 1)) = 2.585, and
  // the insulation gives 2.5 * ln(0.3 / 0.2) = 1.014. The outside temperature is 20 + 40 * 2.585 /
  // 3.598 = 48.73.
  EXPECT_EQ(buried.Record(5), "2.0,1.0,0.2,48.73");

  // Its insulation reaching above the ground has no outside temperature.
  g[54] = 0.1;
  EXPECT_TRUE(RefusalOf([&] { buried.Record(5); }).contains("heat source"));
}

TEST(InstallationRecords, DuctBankWithUnequalOffsetsIsCentredFromItsLeftAndTopEdges) {
  Installation bank(InstallationKind::Ductbank);
  QVariantList& g = bank.general;
  g[25] = 0.8;
  g[26] = 1.2;
  g[27] = 1.0;
  g[28] = 1.0;
  g[33] = 0.2;
  g[34] = 0.4;
  g[35] = 0.3;
  g[36] = 0.3;
  g[37] = 0.3;
  g[38] = 0.2;
  g[39] = 2;
  g[40] = 3;
  bank.source.hasDuctbank = true;
  // The left edge is at 1.0 - 1.2 / 2 = 0.4. Three columns 0.3 apart that start 0.4 further in
  // have their middle at 1.1. Vertically, 0.6 + 0.3 + 0.2 / 2 gives 1.0, which equals the stored
  // depth.
  EXPECT_EQ(bank.Record(6), "1.2,0.8,1.1,1.0,0.0");
  bank.source.hasDuctbank = false;
  EXPECT_EQ(bank.Record(6), "1.2,0.8,1.0,1.0,0.0");
}

TEST(InstallationRecords, BuriedDuctsGetABoxFittedAroundTheirCables) {
  Installation ducts(InstallationKind::BuriedDucts);
  ducts.general[89] = CableTableAt({{-0.3, 1.0}, {0.0, 1.0}, {0.3, 1.0}});
  ducts.general[12] = 0.9;
  ducts.general[29] = 1.5;
  // Record 6 must be written before item 26 is read, because writing it is what fits the box.
  EXPECT_EQ(ducts.Record(6), "1.0,1.0,0.0,1.0,0.0");
  EXPECT_EQ(ducts.general[26].toDouble(), 1.0) << "the fitted box stays in the record";
  EXPECT_EQ(ducts.Record(8), "-2,0,0,0,0,0.9,0.0") << "buried ducts lie in native soil";
}

TEST(BackfillBoxFit, ShallowBoxLosesHeightUntilItsTopIsDeeperThanTwentyCentimetres) {
  const struct {
    double depth;
    double height;
  } cases[] = {{1.0, 1.0}, {0.5, 0.5}, {0.3, 0.1}};
  // The height shrinks from 1.0. At depth 0.5 a height of 0.6 puts the top at exactly 0.2, which
  // is not deep enough, so 0.5 remains; at depth 0.3 only 0.1 gives a top at 0.25.
  for (const auto& c : cases) {
    QVariantList general = PlainGeneralData();
    general[89] = CableTableAt({{0.0, c.depth}, {0.4, c.depth}});
    EXPECT_TRUE(FitBoxAroundCables(general));
    EXPECT_NEAR(general[25].toDouble(), c.height, 1e-9) << c.depth;
    EXPECT_EQ(general[26].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(general[27].toDouble(), 0.2);
  }
}

TEST(BackfillBoxFit, BoxTooCloseToTheSurfaceKeepsAPositiveHeightAndTellsTheUser) {
  // The answerer must exist before the fit so that it receives the message. At depth 0.2 no
  // positive height can keep the top below 0.2, hence the false result and the smallest height.
  platform::ui::MessageAnswerer answerer;
  QVariantList general = PlainGeneralData();
  general[89] = CableTableAt({{0.0, 0.2}, {1.0, 0.2}});
  EXPECT_FALSE(FitBoxAroundCables(general));
  EXPECT_NEAR(general[25].toDouble(), kSmallestFittedBoxHeight, 1e-9);
  EXPECT_EQ(answerer.Count(), 1u);
}
