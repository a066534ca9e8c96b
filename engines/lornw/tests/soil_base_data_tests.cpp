/*
 * Checks how the soil, cable and resistance inputs become the run's base data and the ladder and
 * distances of one studied cable. Each test writes its input texts and calls the reader through
 * Read; the first call fills the run, and later calls for other cables work from what the run then
 * holds. The expected numbers follow from the texts built here, so a change to a column there
 * changes the expectations below.
 */
#include <gtest/gtest.h>

#include <string>

#include "engines/lornw/soil_base_data.h"
#include "engines/lornw/tests/transient_test_folder.h"

using namespace engines::lornw;
using namespace engines::common;

namespace {

// The part of BASEF.DAT that the base data reader reads: three cables, the
// second without bedding, the third with neither bedding nor jacket.
std::string BaseData(const std::string& cableCount = "3", const std::string& backfillSize = "0.3") {
  // After the count come the soil and backfill resistivities, the backfill's width, height and
  // centre depth, and the ambient temperature, then its geometric factor. A cable line holds
  // conductors, resistance, two loss factors, a value not checked here, T1 to T3, C1 to C4,
  // diameter, x, depth and the extra value.
  return " " + cableCount + "\r\n" +
         " 1.0 1.2 0.6 0.4 1.1 25.0\r\n"
         " " + backfillSize + "\r\n"
         " 1 2.0E-5 0.1 0.05 0.2 0.4 0.2 0.1 1000. 900. 800. 700. 0.05 0.0 1.0 0.0\r\n"
         " 3 3.0E-5 0.2 0.1 0.0 0.5 0.0 0.3 1100. 800. 600. 0.0 0.08 0.3 1.2 1.5\r\n"
         " 1 2.5E-5 0.0 0.0 0.0 0.4 0.0 0.0 1200. 700. 500. 0.0 0.04 -0.3 0.8 0.0\r\n";
}

// Three rows per cable, 5 degC apart.
std::string Resistances(const std::string& rowCount = "3") {
  std::string text = " " + rowCount + "\r\n";
  // The resistance spells out its place, cable before the point and row from 0 after it: cable 3,
  // second row is 3.1E-5 at 25 degC.
  for (int cable = 1; cable <= 3; ++cable)
    for (int row = 0; row < 3; ++row)
      text.append(" ").append(std::to_string(20 + 5 * row)).append(". ").append(std::to_string(cable))
          .append(".").append(std::to_string(row)).append("E-5 0.1 0.02\r\n");
  return text;
}

}  // namespace

class SoilBaseDataTest : public TransientFolderTest {
 protected:
  StudiedCable Read(int k, const std::string& base = BaseData(), const std::string& resistances = Resistances(),
                    HeatSourcePlacement heatSource = {}) {
    OpenInput(unit::kBaseData, kBaseDataFile, base);
    OpenInput(unit::kResistances, kResistancesFile, resistances);
    Open(unit::kXmlReport, kXmlReportFile, OpenStatus::Replaced);
    return READ_SOIL_AND_BACKFILL(run, k, heatSource);
  }
};

TEST_F(SoilBaseDataTest, TheFirstCallReadsTheInstallationAndTheResistanceTable) {
  const StudiedCable first = Read(1);
  EXPECT_EQ(run.NCABLES, 3);
  EXPECT_DOUBLE_EQ(run.RO_SOIL, 1.0);
  EXPECT_DOUBLE_EQ(run.RO_BACK, 1.2);
  EXPECT_DOUBLE_EQ(run.DEPTHCENTR_BACK, 1.1);
  EXPECT_DOUBLE_EQ(run.THETA_AMB_BASE, 25.0);
  EXPECT_DOUBLE_EQ(run.GEOM_FACT_BACK, 0.3);
  EXPECT_TRUE(run.BACKFILL_PRESENT);
  // The input text has no diffusivities; the reader sets them itself, here for resistivities of
  // 1.0 and 1.2.
  EXPECT_EQ(run.DIFFUSIVITY_SOIL, 5.0e-7);
  EXPECT_EQ(run.DIFFUSIVITY_BACK, 4.0e-7);

  const CableBaseRecord& second = run.BaseCable(2);
  EXPECT_EQ(second.conductors, 3);
  EXPECT_DOUBLE_EQ(second.resistance, 3.0e-5);
  EXPECT_DOUBLE_EQ(second.C[1], 800.0);
  EXPECT_DOUBLE_EQ(second.diameter, 0.08);
  EXPECT_DOUBLE_EQ(second.extraValue, 1.5);

  EXPECT_EQ(run.RESISTANCE_ROWS, 3);
  EXPECT_DOUBLE_EQ(run.RESISTANCE_TEMPERATURE_STEP, 5.0);
  EXPECT_DOUBLE_EQ(run.RESISTANCE_TABLE[2][1].resistance, 3.1e-5) << "cable 3, row 2";
  EXPECT_DOUBLE_EQ(run.RESISTANCE_TABLE[2][2].temperature, 30.0);

  // Later calls keep what was read (the files are not read again).
  run.RO_SOIL = 2.0;
  // The 2.0 is a marker: another reading of the file would put back 1.0.
  const StudiedCable again = READ_SOIL_AND_BACKFILL(run, 1, {});
  EXPECT_DOUBLE_EQ(run.RO_SOIL, 2.0);
  EXPECT_EQ(again.G, first.G);
}

TEST_F(SoilBaseDataTest, TheLadderTakesTheJacketInPlaceOfAMissingBedding) {
  const StudiedCable full = Read(1);
  // T1 is split into two equal halves, each of conductance 2n/T1: 2 * 1 / 0.4 = 5 for one
  // conductor.
  EXPECT_DOUBLE_EQ(full.G[0], 2.0 * 1 / 0.4);
  EXPECT_DOUBLE_EQ(full.G[1], full.G[0]);
  // Loss factors scale the outer resistances, since the sheath and armour losses cross them too:
  // 1.1 * 0.2 with the first factor, 1.15 * 0.1 with both.
  EXPECT_DOUBLE_EQ(full.G[2], 1.0 / (1.1 * 0.2));
  EXPECT_DOUBLE_EQ(full.G[3], 1.0 / (1.15 * 0.1));
  EXPECT_EQ(full.C, (std::array<double, 4>{1000.0, 900.0, 800.0, 700.0}));
  EXPECT_EQ(full.T, (std::array<double, 3>{0.4, 0.2, 0.1}));

  const StudiedCable noBedding = READ_SOIL_AND_BACKFILL(run, 2, {});
  EXPECT_DOUBLE_EQ(noBedding.G[0], 2.0 * 3 / 0.5);
  EXPECT_DOUBLE_EQ(noBedding.G[2], 1.0 / (1.3 * 0.3)) << "1/((1 + lambda1 + lambda2) T3)";
  EXPECT_EQ(noBedding.G[3], 0.0);

  // With T2 and T3 both 0 the outer conductances are 0, the mark of an absent section, and not the
  // result of a division by zero.
  const StudiedCable bare = READ_SOIL_AND_BACKFILL(run, 3, {});
  EXPECT_EQ(bare.G[2], 0.0);
  EXPECT_EQ(bare.G[3], 0.0);
}

TEST_F(SoilBaseDataTest, DistancesFromEveryEntryAndItsImage) {
  // Entry 4 at x 0.5, depth 0.7, diameter 0.2. From cable 2 at (0.3, 1.2) it lies 0.2 across and
  // 0.5 up, and its image above the surface is 1.2 + 0.7 = 1.9 away vertically.
  const HeatSourcePlacement heatSource{4, 0.5, 0.7, 0.2};
  const StudiedCable cable = Read(2, BaseData(), Resistances(), heatSource);
  ASSERT_EQ(cable.d2.size(), 4u) << "three cables and the heat source";
  EXPECT_EQ(cable.d2[1], 0.0) << "the studied cable itself";
  EXPECT_DOUBLE_EQ(cable.imageD2[1], 2.4 * 2.4);
  EXPECT_DOUBLE_EQ(cable.d2[0], 0.3 * 0.3 + 0.2 * 0.2);
  EXPECT_DOUBLE_EQ(cable.imageD2[0], 0.3 * 0.3 + 2.2 * 2.2);
  EXPECT_DOUBLE_EQ(cable.d2[2], 0.6 * 0.6 + 0.4 * 0.4);
  EXPECT_DOUBLE_EQ(cable.d2[3], 0.2 * 0.2 + 0.5 * 0.5);
  EXPECT_DOUBLE_EQ(cable.imageD2[3], 0.2 * 0.2 + 1.9 * 1.9);
  EXPECT_DOUBLE_EQ(run.BaseCable(4).diameter, 0.2);
}

TEST_F(SoilBaseDataTest, WithoutABackfillBothDiffusivitiesAreTheNativeSoils) {
  // A geometric factor of 0 means no backfill, even though its resistivity and size are still in
  // the text.
  Read(1, BaseData("3", "0.0"));
  EXPECT_FALSE(run.BACKFILL_PRESENT);
  EXPECT_EQ(run.DIFFUSIVITY_SOIL, 5.0e-7);
  EXPECT_EQ(run.DIFFUSIVITY_BACK, 5.0e-7) << "whatever the backfill's resistivity";
}

TEST_F(SoilBaseDataTest, TheSoilBlockOfTheXmlReport) {
  run.XML_FLAG = 1;
  Read(1);
  EXPECT_EQ(FileText(kXmlReportFile),
            "\r\n"
            " <SOIL_AND_BACKFILL_INFORMATION>\r\n"
            "\r\n"
            " <RO_SOIL>   0.1000E+01  </RO_SOIL>\r\n"
            " <DIFFUSIVITY_SOIL>   0.5000E-06  </DIFFUSIVITY_SOIL>\r\n"
            " <DIFFUSIVITY_BACK>   0.4000E-06  </DIFFUSIVITY_BACK>\r\n"
            " <RO_BACK>   0.1200E+01  </RO_BACK>\r\n"
            " <WIDTH_BACK>   0.6000E+00  </WIDTH_BACK>\r\n"
            " <HEIGHT_BACK>   0.4000E+00  </HEIGHT_BACK>\r\n"
            " <DEPTHCENTR_BACK>   0.1100E+01  </DEPTHCENTR_BACK>\r\n"
            " <GEOM_FACT_BACK>   0.3000E+00  </GEOM_FACT_BACK>\r\n"
            "\r\n"
            " </SOIL_AND_BACKFILL_INFORMATION>\r\n");
}

TEST_F(SoilBaseDataTest, WithoutTheXmlFlagNoReport) {
  // Read opens the report as a new file, so an empty text shows that nothing was written to it.
  Read(1);
  EXPECT_EQ(FileText(kXmlReportFile), "");
}

using SoilBaseDataDeathTest = SoilBaseDataTest;

TEST_F(SoilBaseDataDeathTest, CountsBeyondTheTablesEndTheRun) {
  // The child does the reading, so the run in this process stays unread and each Read below starts
  // from the beginning.
  EXPECT_EXIT(Read(1, BaseData("201")), ::testing::ExitedWithCode(20102 % 256), "");
  EXPECT_EQ(FileText(kWarningFile), "20102\r\n");
  // Recreated empties the file, so the code of an earlier failure cannot satisfy a later check.
  Open(unit::kWarnings, kWarningFile, OpenStatus::Recreated);
  EXPECT_EXIT(Read(1, BaseData("-2")), ::testing::ExitedWithCode(20102 % 256), "");
  Open(unit::kWarnings, kWarningFile, OpenStatus::Recreated);
  EXPECT_EXIT(Read(1, BaseData(), Resistances("501")), ::testing::ExitedWithCode(20103 % 256), "");
  EXPECT_EQ(FileText(kWarningFile), "20103\r\n");
}
