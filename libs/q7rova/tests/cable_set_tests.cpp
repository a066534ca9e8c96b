/*
 * Tests the reading of one cable's row from the study-cable table and the resistivities and
 * diameters derived from it. A test writes rows into a temporary folder, opens the set there,
 * gives it the study and execution and looks up the cable; after that the getters answer for that
 * row. The cases start from three designs, single-core SC1, three-core TC1 and pipe-type PT1, and
 * change columns through With, so a table entry names only the columns in which it differs from
 * its design.
 */
#include "libs/q7rova/cable_set.h"
#include "libs/q7rova/text_exception.h"
#include "platform/xbase/table.h"
#include "testing/study_cable_reader_columns.h"
#include "testing/temp_folder.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/column_catalogue.h"

#include "study_cable_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace q7rova {
namespace {

using namespace testing_fixtures;

// The folder is declared before the set and so is destroyed after it, once the set is done with
// the table.
class CableSetTest : public ::testing::Test {
protected:
    // The set on the row of the one cable written.
    CCableSet& Load(const StudyCableRow& row)
    {
        // The order matters: the table has to exist before Open, and the study has to be set
        // before FindCable, which finds nothing without it. ST1 and 2 are the study and execution
        // that the designs carry. A failed lookup is reported, but the set is returned all the
        // same.
        WriteStudyCables(folder.Path(), {row});
        cables.Open(folder.Path().string());
        cables.SetStudy("ST1", 2);
        EXPECT_TRUE(cables.FindCable(row.idCab));
        return cables;
    }

    velcor::testing::TempFolder folder{"q7rova-studcab"};
    CCableSet cables;
};

TEST_F(CableSetTest, FindsTheRowOfTheStudyExecutionAndCable)
{
    // Two rows with the same cable name SC1, one of another execution and one of another study,
    // stand before the wanted row. Their diameters of 0.07 and 0.08 would give away a lookup that
    // left out one of the keys, as the wanted row has 0.03.
    StudyCableRow otherExecution = SingleCoreDesign().With({{"OVERDIAM", 0.07}});
    otherExecution.execuNo = 1;
    StudyCableRow otherStudy = SingleCoreDesign().With({{"OVERDIAM", 0.08}});
    otherStudy.idStudy = "ST2";
    WriteStudyCables(folder.Path(),
                     {otherExecution, otherStudy, SingleCoreDesign(), ThreeCoreDesign(), PipeTypeDesign()});
    cables.Open(folder.Path().string());

    // Nothing is looked up before the installation gives the study.
    EXPECT_FALSE(cables.FindCable("SC1"));
    EXPECT_FALSE(cables.IsOnRow());

    cables.SetStudy("ST1", 2);
    ASSERT_TRUE(cables.FindCable("SC1"));
    EXPECT_EQ(cables.GetOverallDiameter(), 0.03);
    EXPECT_EQ(cables.Text(studcab::IDCAB), "SC1");
    EXPECT_TRUE(cables.IsSingleCore());
    EXPECT_FALSE(cables.IsThreeCore() || cables.IsPipeType());

    ASSERT_TRUE(cables.FindCable("TC1"));
    EXPECT_TRUE(cables.IsThreeCore());
    EXPECT_TRUE(cables.IsRoundThreeCore());
    EXPECT_FALSE(cables.IsSingleCore() || cables.IsPipeType());

    ASSERT_TRUE(cables.FindCable("PT1"));
    EXPECT_TRUE(cables.IsPipeType());
    EXPECT_TRUE(cables.HasSkidWires());
    EXPECT_FALSE(cables.IsSingleCore() || cables.IsThreeCore());

    // Past the last row: no diameters or resistivities, a spacing radius of 1.
    EXPECT_FALSE(cables.FindCable("sc1"));
    // The lookup tells upper from lower case, so sc1 does not find SC1, and the set leaves the PT1
    // row it was on instead of keeping its values.
    EXPECT_FALSE(cables.IsOnRow());
    EXPECT_EQ(cables.GetSpacingRadius(), 1.0);
    EXPECT_EQ(cables.GetInsulationDiameter(), 0.0);
    EXPECT_EQ(cables.GetConductorResistivity(), 0.0);
    EXPECT_EQ(cables.GetSheathResistivity(), 0.0);
}

TEST_F(CableSetTest, EveryBoundColumnMustExist)
{
    // The columns that the table's writers are tested to hold.
    ASSERT_EQ(std::size(velcor::testing::kStudyCableReaderColumns), std::size(studcab::kColumnNames));
    // The ASSERT above ends the test when the lengths differ, since the shared index could
    // otherwise run past the shorter array. Names are compared place by place, so two swapped
    // columns fail as well.
    for (std::size_t i = 0; i < studcab::kColumnNames.size(); ++i)
        EXPECT_STREQ(velcor::testing::kStudyCableReaderColumns[i], studcab::kColumnNames[i]);


    // The full field list of the table with AN taken out: one missing column is enough for Open to
    // throw, and the set must not count as open afterwards.
    std::vector<platform::xbase::FieldDef> fields = velcor::tables::DbfFields(velcor::tables::StudCabCatalogue());
    std::erase_if(fields, [](const platform::xbase::FieldDef& field) { return field.name == "AN"; });
    platform::xbase::Table::Create((folder / "STUDCAB.DBF").string(), fields);
    EXPECT_THROW(cables.Open(folder.Path().string()), CDatabaseException);
    EXPECT_FALSE(cables.IsOpen());

    // A folder without the table raises the same exception type as a table that lacks a column.
    velcor::testing::TempFolder empty("q7rova-nostudcab");
    EXPECT_THROW(cables.Open(empty.Path().string()), CDatabaseException);
}

// One getter, held as a pointer to member, with the row it reads and the value it must return.
struct ValueCase {
    const char* what;
    StudyCableRow row;
    double (CCableSet::*get)() const;
    double expected;
};

TEST_F(CableSetTest, LayerResistivitiesAndDiameters)
{
    const StudyCableRow single = SingleCoreDesign();
    const StudyCableRow three = ThreeCoreDesign();
    const StudyCableRow pipe = PipeTypeDesign();
    // Some of the arithmetic: half the overall diameter of 0.03 gives the single core's spacing
    // radius of 0.015, and half of 0.05 gives the pipe core's 0.025. A corrugated sheath takes
    // twice SHOUTRAD, 2 * 0.014 = 0.028. JACKMAT 5 goes from 5.0 to 6.0 at exactly 35000 V. A flag
    // of -1, or -3 for the armour, takes the resistivity from the record itself, here RHC, RHI or
    // RHA.
    const ValueCase cases[] = {
        {"jacket 5 below 35 kV", single.With({{"JACKMAT", 5}, {"VOLTAGE", 34999}}), &CCableSet::GetJacketResistivity, 5.0},
        {"jacket 5 at 35 kV", single.With({{"JACKMAT", 5}, {"VOLTAGE", 35000}}), &CCableSet::GetJacketResistivity, 6.0},
        {"oversheath 5 at 11 kV", three, &CCableSet::GetOversheathResistivity, 5.0},
        {"aluminium conductor", single, &CCableSet::GetConductorResistivity, 0.0042},
        {"custom conductor", single.With({{"CONDMAT", -1}, {"RHC", 0.003}}), &CCableSet::GetConductorResistivity, 0.003},
        {"XLPE", single, &CCableSet::GetInsulationResistivity, 3.5},
        {"custom insulation, no sign test", single.With({{"INSTYP", -1}, {"RHI", -2}}), &CCableSet::GetInsulationResistivity, -2},
        {"lead sheath", single, &CCableSet::GetSheathResistivity, 0.0042},
        {"custom armour", three.With({{"ARMREIN", -3}, {"RHA", 0.5}}), &CCableSet::GetArmourResistivity, 0.5},
        {"steel armour wires", three, &CCableSet::GetArmourResistivity, 0.0667},
        {"no pipe", single, &CCableSet::GetPipeResistivity, 0.0},
        {"steel pipe", pipe, &CCableSet::GetPipeResistivity, 0.0667},
        {"bore", single, &CCableSet::GetBoreResistivity, 7.4},
        {"fill of a cable without pipe", single, &CCableSet::GetPipeFillResistivity, 1.0},
        {"over the sheath", single, &CCableSet::GetDiameterOverSheath, 0.0266},
        {"corrugated sheath", single.With({{"CORRUG", 2}, {"SHOUTRAD", 0.014}}), &CCableSet::GetDiameterOverSheath, 0.028},
        {"insulation under its screen", single, &CCableSet::GetInsulationDiameter, 0.0246},
        {"spacing radius of a single core", single, &CCableSet::GetSpacingRadius, 0.015},
        {"round laid-up cores", three, &CCableSet::GetLaidUpDiameter, 2 * (0.0236 / std::sqrt(3.0) + 0.0077 + 0.002)},
        {"over the oversheath", three, &CCableSet::GetDiameterOverOversheath, 0.056},
        {"over the armour bedding", three, &CCableSet::GetDiameterOverArmourBedding, 0.058},
        {"armour wires", three, &CCableSet::GetArmourSize, 0.061},
        {"pipe core over skid wires", pipe, &CCableSet::GetPipeCoreDiameter, 0.05},
        {"pipe core without skid wires", pipe.With({{"SKIDCON", 0}}), &CCableSet::GetPipeCoreDiameter, 0.045},
        {"spacing radius of a pipe core", pipe, &CCableSet::GetSpacingRadius, 0.025},
    };
    for (const ValueCase& c : cases) {
        CCableSet& set = Load(c.row);
        EXPECT_NEAR((set.*c.get)(), c.expected, 1e-12) << c.what;
        // The fixture has one set for all cases, so it is closed before the next row is written to
        // the same folder and opened.
        set.Close();
    }
}

// A row on which the getter must throw; problem is the part of the message that follows the
// record's keys.
struct ErrorCase {
    StudyCableRow row;
    double (CCableSet::*get)() const;
    std::string problem;
};

TEST_F(CableSetTest, RecordErrorsNameTheRecordAndTheColumn)
{
    const StudyCableRow single = SingleCoreDesign();
    const StudyCableRow three = ThreeCoreDesign();
    // A flag of 0 means that there is no sheath, but for the conductor, which a cable cannot lack,
    // it is illegal. Custom resistivities of 0 or below are refused for armour and conductor.
    // Where the message shows a value, resistivities have six decimals and flags are whole
    // numbers.
    const ErrorCase cases[] = {
        {three.With({{"ARMREIN", -3}, {"RHA", 0}}), &CCableSet::GetArmourResistivity, "problem: RHA=0.000000"},
        {three.With({{"ARMREIN", 7}}), &CCableSet::GetArmourResistivity, "problem: ARMREIN=7"},
        {single.With({{"SHEAMAT", 0}}), &CCableSet::GetSheathResistivity, "expected layer not found: Sheath"},
        {single.With({{"SHEAMAT", 5}}), &CCableSet::GetSheathResistivity, "Illegal flag for Sheath material"},
        {single.With({{"CONDMAT", 0}}), &CCableSet::GetConductorResistivity, "Illegal flag for conductor material"},
        {single.With({{"CONDMAT", -1}, {"RHC", -0.5}}), &CCableSet::GetConductorResistivity, "problem: RHC=-0.500000"},
        {single, &CCableSet::GetArmourServingResistivity, "expected layer not found: Armour Serving"},
        {single.With({{"JACKMAT", 9}}), &CCableSet::GetJacketResistivity, "problem: JACKMAT=9"},
        {single.With({{"PIPEMAT", 4}}), &CCableSet::GetPipeResistivity, "Illegal flag for pipe material"},
    };
    for (const ErrorCase& c : cases) {
        CCableSet& set = Load(c.row);
        try {
            (set.*c.get)();
            // Reached when the getter returned instead of throwing; the failure is recorded and
            // the loop goes on with the next case.
            ADD_FAILURE() << c.problem;
        } catch (const CTextException& error) {
            // The whole text is compared, line breaks included. For the second case the line
            // reads: ERROR: record IDSTUDY=ST1, EXECUNO=2, IDCAB=TC1; problem: ARMREIN=7.
            EXPECT_EQ(error.what(), "\nERROR: record IDSTUDY=ST1, EXECUNO=2, IDCAB=" + c.row.idCab + "; " + c.problem + "\n");
        }
        set.Close();
    }
}

TEST_F(CableSetTest, SheathsOfThreeCoreCablesPerCoreOrOverall)
{
    // SLCSHTH decides what the same sheath columns describe: with 1 they belong to a sheath on
    // each core, with 2 to one sheath for the whole cable.
    const StudyCableRow three = ThreeCoreDesign().With({{"SHEAMAT", 1}, {"SHEATHDI", 0.022}});
    CCableSet& perCore = Load(three.With({{"SLCSHTH", 1}}));
    EXPECT_TRUE(perCore.HasCoreSheaths());
    EXPECT_FALSE(perCore.HasSheath());
    EXPECT_TRUE(perCore.HasCoreMetalLayers());
    EXPECT_EQ(perCore.GetCoreScreenDiameter(), 0.022);
    perCore.Close();

    CCableSet& overall = Load(three.With({{"SLCSHTH", 2}}));
    EXPECT_FALSE(overall.HasCoreSheaths());
    EXPECT_TRUE(overall.HasSheath());
    // An overall sheath does not count for a core, so the diameter comes from the layers below it:
    // 0.0154 + 2 * 0.004 = 0.0234, not the 0.022 of SHEATHDI.
    EXPECT_NEAR(overall.GetCoreScreenDiameter(), 0.0154 + 2 * 0.004, 1e-12);
}

TEST_F(CableSetTest, PipeFillNeedsRoomButNotTheValidGeometryMargin)
{
    // 2.15 times the core diameter (the factor in single precision, as the fill uses it).
    const double d = 0.05;
    // 2.15f is about 2.1500001, a little more than 2.15, so the product has to be formed from the
    // same single-precision factor to reach the limit of the fill. The diameter is then about
    // 0.1075, which is room enough for the fill but still fails the geometry check.
    CCableSet& tight = Load(PipeTypeDesign().With({{"DUPIINDI", static_cast<double>(2.15f) * d}}));
    EXPECT_FALSE(tight.IsPipeGeometryValid());
    const double de = static_cast<double>(2.15f) * d;
    const double t = static_cast<double>(0.26f) / (1 + static_cast<double>(36.34f) * d);
    // The expected value is worked out from the diameter read back from the record, since that is
    // the number the getter sees after the table has stored it.
    const double dupiindi = tight.Value(studcab::DUPIINDI);
    ASSERT_GE(dupiindi, de);
    EXPECT_DOUBLE_EQ(tight.GetPipeFillResistivity(), 2 * std::numbers::pi * t / std::log(dupiindi / de));
    tight.Close();

    // 2.2 * 0.05 = 0.11 passes the geometry check that 0.1075 fails.
    CCableSet& roomy = Load(PipeTypeDesign().With({{"DUPIINDI", 2.2 * d}}));
    EXPECT_TRUE(roomy.IsPipeGeometryValid());
    roomy.Close();

    // At 2.1 * 0.05 = 0.105 the cores leave no room, and the fill falls back to 1.0, the value of
    // a cable without a pipe.
    CCableSet& crammed = Load(PipeTypeDesign().With({{"DUPIINDI", 2.1 * d}}));
    EXPECT_FALSE(crammed.IsPipeGeometryValid());
    EXPECT_EQ(crammed.GetPipeFillResistivity(), 1.0);
}

}  // namespace
}  // namespace q7rova
