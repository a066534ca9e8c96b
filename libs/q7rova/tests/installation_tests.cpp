/*
 * Feeds small .DAT texts to the installation reader and checks the object tree, the list of cables
 * to compute and the exact error text that come out. The fixture writes a cable database with
 * three designs into a temporary folder and opens it before each test; its Read then writes the
 * text, builds a fresh installation and reads it with standard error captured. Faulty input must
 * make the read return false and leave the expected message. The last test builds a duct by hand,
 * without a folder or file, and checks the resistivity computed for its air.
 */
#include "libs/q7rova/cable_set.h"
#include "libs/q7rova/installation.h"
#include "libs/q7rova/text_exception.h"
#include "testing/temp_folder.h"

#include "study_cable_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace q7rova {
namespace {

using namespace testing_fixtures;

// The globals of a study with the three designs; sections follow.
std::string Globals(const std::string& counts)
{
    // Counts that already end in CR LF leave an empty line here, which the reader has to pass
    // over. The text ends its last line, so a section can be appended directly.
    return "[Globals]\r\nIDSTUDY=ST1\r\nEXECUNO=2\r\nNativeSoilThRes=1.0\r\n" + counts + "\r\n";
}

class InstallationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database has to be on disk before the set opens it.
        WriteStudyCables(folder.Path(), {SingleCoreDesign(), ThreeCoreDesign(), PipeTypeDesign()});
        cables.Open(folder.Path().string());
    }

    // Reads the file (written under another letter case than the reader asks for);
    // what went to standard error lands in errors.
    bool Read(const std::string& contents)
    {
        folder.Write("q7rova.DAT", contents);
        // The new installation replaces that of the call before, so pointers and references into
        // the old tree end here. Fetch NativeSoil() again after each Read.
        installation = std::make_unique<CInstallation>(folder.Path().string());
        ::testing::internal::CaptureStderr();
        const bool ok = installation->ReadDatFile(cables);
        // Ends the capture after a failed reading as well, since gtest allows one capture of
        // standard error at a time.
        errors = ::testing::internal::GetCapturedStderr();
        return ok;
    }

    std::vector<int> ComputedCables() const
    {
        std::vector<int> numbers;
        for (const CCableObject* cable : installation->CablesToCompute())
            numbers.push_back(cable->number);
        return numbers;
    }

    // Members are destroyed in reverse order, so the installation and the cable set are gone
    // before the folder.
    velcor::testing::TempFolder folder{"q7rova-installation"};
    CCableSet cables;
    std::unique_ptr<CInstallation> installation;
    std::string errors;
};

const char kTwoCables[] = "[Cables]\r\nIDCAB1=SC1\r\nCable1=0,1,0\r\nIDCAB2=TC1\r\nCable2=1,1,0\r\n";

// Zero and a number beyond the two cables both select all cables, for which CableInQuestion()
// gives -1. The number 2 selects that cable alone, and the key is found in lower case too.
TEST_F(InstallationTest, GlobalsChooseTheCablesToCompute)
{
    struct { const char* line; std::vector<int> computed; } cases[] = {
        {"", {1, 2}}, {"CableInQuestion=0", {1, 2}}, {"CableInQuestion=3", {1, 2}}, {"cableinquestion=2", {2}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Read(Globals("NoCables=2\r\nNoDucts=0\r\nNoBackfills=0\r\nNoCircBoundaries=0\r\n" +
                                 std::string(c.line)) + kTwoCables)) << errors;
        EXPECT_EQ(ComputedCables(), c.computed) << c.line;
        EXPECT_EQ(installation->CableInQuestion(), c.computed.size() == 1 ? 2 : -1);
    }
    const CNativeSoilObject& soil = *installation->NativeSoil();
    // 0.5 is the default, as these files give no NativeSoilNodeSpac; the file further down sets
    // 0.25.
    EXPECT_EQ(soil.spacing, 0.5);
    EXPECT_EQ(soil.resistivity, 1.0);
    // 3 m beyond the outermost cables, from the ground surface down.
    EXPECT_DOUBLE_EQ(soil.x1, -0.015 - 3.0);
    // Cable 2 has its centre at (1,1) and a radius of 0.0325, so it reaches 1.0325 to the right
    // and, as y grows downwards, also in depth, further than the 1.015 of cable 1.
    EXPECT_DOUBLE_EQ(soil.x2, 1.0325 + 3.0);
    EXPECT_EQ(soil.y1, 0.0);
    EXPECT_DOUBLE_EQ(soil.y2, 1.0325 + 3.0);
    EXPECT_EQ(soil.sides[0].kind, 1);
    EXPECT_EQ(soil.sides[2].kind, 0);
    // The last case computes cable 2 only, yet both cables stand in the soil.
    ASSERT_EQ(soil.cables.GetCount(), 2u);
    // A cable alone gets a third of its radius as its spacing.
    EXPECT_DOUBLE_EQ(soil.cables.GetHead().spacing, 0.005);
    EXPECT_EQ(soil.cables.GetHead().heat[0], 1.0);

    ASSERT_TRUE(Read(Globals("NativeSoilNodeSpac=0.25\r\nNoCables=0\r\nNoDucts=0\r\nNoBackfills=0\r\nNoCircBoundaries=0")));
    EXPECT_TRUE(installation->CablesToCompute().empty());
    EXPECT_EQ(installation->NativeSoil()->spacing, 0.25);
}

// The faults in order: no IDSTUDY, no NoCircBoundaries, a design that the database lacks, no
// design name, and two values where Cable1 needs three. NoCircBoundaries has to be written even
// when it is 0.
TEST_F(InstallationTest, MissingGlobalsAndCablesAreReported)
{
    struct { std::string file; std::string error; } cases[] = {
        {"[Globals]\r\nEXECUNO=2\r\nNativeSoilThRes=1\r\nNoCables=0\r\nNoDucts=0\r\nNoBackfills=0\r\nNoCircBoundaries=0\r\n",
         "\nERROR in section \"Globals\" in .DAT file.\n"},
        {Globals("NoCables=0\r\nNoDucts=0\r\nNoBackfills=0"), "\nERROR in section \"Globals\" in .DAT file.\n"},
        {Globals("NoCables=1\r\nNoDucts=0\r\nNoBackfills=0\r\nNoCircBoundaries=0") + "[Cables]\r\nIDCAB1=XX9\r\nCable1=0,1,0\r\n",
         "\nERROR: IDCAB=XX9 not found in DBF database.\n"},
        {Globals("NoCables=1\r\nNoDucts=0\r\nNoBackfills=0\r\nNoCircBoundaries=0") + "[Cables]\r\nCable1=0,1,0\r\n",
         "\nERROR while reading value of IDCAB1 from .DAT file.\n"},
        {Globals("NoCables=1\r\nNoDucts=0\r\nNoBackfills=0\r\nNoCircBoundaries=0") + "[Cables]\r\nIDCAB1=SC1\r\nCable1=0,1\r\n",
         "\nERROR while reading parameters of Cable1 from .DAT file.\n"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Read(c.file));
        // The whole text is compared, so a second message would fail the test too.
        EXPECT_EQ(errors, c.error);
    }
}

// Backfill values are x1, x2, y1, y2 and the resistivity. Backfills 2 and 3 lie in Backfill1 and
// may share an edge with it: 2 ends at y = 3 and 3 starts at y = 0.5, as the outer one does. The
// cable at (0,1) goes to the innermost rectangle around it, Backfill3.
TEST_F(InstallationTest, BackfillsNestAndTakeTheObjectsTheyHold)
{
    ASSERT_TRUE(Read(Globals("NoCables=1\r\nNoDucts=0\r\nNoBackfills=3\r\nNoCircBoundaries=0") +
                     "[Backfills]\r\nBackfill1=-2,2,0.5,3,1.5\r\nBackfill2=-1,-0.95,1,3,0.8\r\n"
                     "Backfill3=-0.5,0.5,0.5,1.5,0.9\r\n"
                     "[Cables]\r\nIDCAB1=SC1\r\nCable1=0,1,0\r\n")) << errors;
    const CNativeSoilObject& soil = *installation->NativeSoil();
    ASSERT_EQ(soil.rectangles.GetCount(), 1u);
    const CBackfillObject& outer = soil.rectangles.GetHead();
    // 0.1 is the spacing of a backfill with room for it. The narrow one below is held to -0.95 + 1
    // = 0.05, which rounds in floating point and so needs a tolerance.
    EXPECT_EQ(outer.spacing, 0.1);
    ASSERT_EQ(outer.rectangles.GetCount(), 2u);
    // Children keep the order of the file: the head is Backfill2, the tail Backfill3.
    const CBackfillObject& narrow = outer.rectangles.GetHead();
    EXPECT_NEAR(narrow.spacing, 0.05, 1e-12);  // its width
    EXPECT_EQ(narrow.parent, &outer);
    const CBackfillObject& inner = outer.rectangles.GetTail();
    ASSERT_EQ(inner.cables.GetCount(), 1u);
    EXPECT_EQ(inner.cables.GetHead().parent, &inner);
    // The finer spacing of the cable does not lower that of the backfill around it, unlike in a
    // duct.
    EXPECT_DOUBLE_EQ(inner.spacing, 0.1);
}

// Partly overlapping rectangles collide, while nested ones are accepted. Backfill1=1,0,1,2 has x1
// beyond x2. The first circle, centred at depth 0.1, would reach above the ground at y = 0; the
// second differs from the legal one after it only in its fourth value, 3 instead of 2. Duct1 lies
// wholly inside its circle and still collides. Circles are added before ducts, so the message
// names the duct as the newcomer.
TEST_F(InstallationTest, IllegalAndCollidingObjectsEndTheReading)
{
    const std::string none = "NoCables=0\r\nNoDucts=0\r\nNoCircBoundaries=0\r\n";
    struct { std::string file; std::string error; } cases[] = {
        {Globals(none + "NoBackfills=2") + "[Backfills]\r\nBackfill1=0,1,1,2,1.2\r\nBackfill2=0.5,1.5,1.5,2.5,1.2\r\n",
         "\nERROR while adding Backfill2; collision with:\nBackfill: (0.000,1.000) -> (1.000, 2.000)\n"},
        {Globals(none + "NoBackfills=1") + "[Backfills]\r\nBackfill1=1,0,1,2,1.2\r\n",
         "\nERROR: illegal geometric parameters of Backfill1\n"},
        {Globals(none + "NoBackfills=1") + "[Backfills]\r\nBackfill1=0,1,1,2\r\n",
         "\nERROR while reading parameters of Backfill1 from .DAT file.\n"},
        {Globals("NoCables=0\r\nNoDucts=0\r\nNoBackfills=0\r\nNoCircBoundaries=1") +
             "[CircularBoundaries]\r\nCirBnd1=0,0.1,0.4,1,20\r\n",
         "\nERROR: illegal parameters of CirBnd1\n"},
        {Globals("NoCables=0\r\nNoDucts=0\r\nNoBackfills=0\r\nNoCircBoundaries=1") +
             "[CircularBoundaries]\r\nCirBnd1=0,1,0.4,3,20\r\n",
         "\nERROR: illegal parameters of CirBnd1\n"},
        {Globals("NoCables=0\r\nNoDucts=1\r\nNoBackfills=0\r\nNoCircBoundaries=1") +
             "[CircularBoundaries]\r\nCirBnd1=0,1,0.4,2,20\r\n[Ducts]\r\nDuct1=0.1,1,0.1,0.12,6\r\n",
         "\nERROR while adding Duct1; collision with:\nCircular boundary @ (0.000,1.000)\n"},
        {Globals("NoCables=0\r\nNoDucts=1\r\nNoBackfills=0\r\nNoCircBoundaries=0") + "[Ducts]\r\nDuct1=0,1,0.1,0.12,0\r\n",
         "\nERROR: illegal parameters of Duct1\n"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Read(c.file));
        EXPECT_EQ(errors, c.error);
    }
    // A circle of the tree stays there until the installation goes.
    EXPECT_EQ(installation->NativeSoil()->circularBoundaries.GetCount(), 0u);
}

// The third value of the position is the duct number with the configuration as its decimal: 2.3 is
// duct 2, configuration 3. Optional points follow. Duct2 is centred at (1,1) with an inner
// diameter of 0.1 and an outer one of 0.12.
std::string OneCableInDuct2(const std::string& position)
{
    return Globals("NoCables=1\r\nNoDucts=2\r\nNoBackfills=0\r\nNoCircBoundaries=0") +
           "[Ducts]\r\nDuct1=0,1,0.1,0.12,6\r\nDuct2=1,1,0.1,0.12,6\r\n[Cables]\r\nIDCAB1=SC1\r\nCable1=" + position +
           "\r\n";
}

TEST_F(InstallationTest, CoresRestOnTheBottomOfTheirDuct)
{
    struct { const char* position; int configuration; std::vector<CGeoPoint> cores; } cases[] = {
        {"0,0,2.3", 3, {{-0.015, 0.031623}, {0.015, 0.031623}, {0, 0.005642}}},
        {"0,0,2.0", 1, {{0, 0.035}}},
        {"0,0,2.1", 1, {{0, 0.035}}},
        // Around given points: one core each, or a trefoil each.
        {"0,0,2.2,0.98,1.0,1.02,1.0", 2, {{-0.02, 0}, {0.02, 0}}},
        {"0,0,2.3,1,1.005", 3, {{0, 0.005 - 0.03 / std::sqrt(3.0)}, {-0.015, 0.005 + 0.015 / std::sqrt(3.0)},
                             {0.015, 0.005 + 0.015 / std::sqrt(3.0)}}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Read(OneCableInDuct2(c.position))) << c.position << errors;
        const CDuctObject* duct = installation->NativeSoil()->FindDuct(2);
        ASSERT_NE(duct, nullptr);
        ASSERT_EQ(duct->cables.GetCount(), 1u);
        const CCableObject& cable = duct->cables.GetHead();
        EXPECT_EQ(cable.duct, duct);
        // heat[0] is the share of one core: 1/3 in a trefoil, 1/2 with two cores.
        EXPECT_DOUBLE_EQ(cable.heat[0], 1.0 / c.configuration);
        EXPECT_DOUBLE_EQ(duct->spacing, 0.005);  // lowered to a third of the core radius
        ASSERT_EQ(cable.cores.size(), c.cores.size()) << c.position;
        for (std::size_t k = 0; k < c.cores.size(); ++k) {
            // The expected centres are relative to the duct centre at (1,1).
            EXPECT_NEAR(cable.cores[k].centre.x - 1.0, c.cores[k].x, 1e-6) << c.position << " #" << k;
            EXPECT_NEAR(cable.cores[k].centre.y - 1.0, c.cores[k].y, 1e-6) << c.position << " #" << k;
            EXPECT_EQ(cable.cores[k].radius, 0.015);
        }
        EXPECT_EQ(ComputedCables(), std::vector<int>{1});
    }
}

// Configuration 2 needs one pair of coordinates for each core, so no pair and a single pair both
// fail. The point (1.1,1) is 0.1 from the duct centre, where 0.035 is the limit. Cores at 0.99 and
// 1.01 are 0.02 apart, less than their two radii of 0.03; the 0.98 and 1.02 of the test above
// pass.
TEST_F(InstallationTest, FaultyCablePositionsInDucts)
{
    struct { const char* position; std::string error; } cases[] = {
        {"0,0,2.1,0.5", "\nERROR in Duct2: odd number of parameters when list of X,Y pairs expected.\n"},
        {"0,0,3.1", "\nERROR: illegal duct number of Cable1 in .DAT file.\n"},
        {"0,0,2.2", "\nERROR: illegal duct configuration of Cable1\n"},
        {"0,0,2.2,1,1", "\nERROR: cannot interprete coordinates in Cable1\n"},
        {"0,0,2.1,1,x", "\nERROR: illegal coordinates in Cable1\n"},
        {"0,0,2.1,1.1,1", "\nERROR in Duct2: cable @(1.1,1) is not within duct pipe.\n"},
        {"0,0,2.2,0.99,1,1.01,1", "\nERROR in Duct2: cable @(0.99,1) overlaps with cable @(1.01,1)\n"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Read(OneCableInDuct2(c.position))) << c.position;
        EXPECT_EQ(errors, c.error);
    }
}

TEST(DuctObject, AirResistivityFromTheCablesInIt)
{
    CDuctObject duct(CGeoCircle(0, 1, 0.06), 4, 0.05, 0.02, 6.0);
    // An empty duct returns the double 5.2 itself, so exact comparison holds.
    EXPECT_EQ(duct.AirResistivity(), 5.2);

    auto& cable = duct.cables.AddTail(CGeoCircle(0, 0, 0.015), 0.005, "SC1", 1.0 / 3, 1);
    // The three cores share one centre: their count and radii enter the result, not their places.
    for (int k = 0; k < 3; ++k)
        cable.cores.emplace_back(0, 1, 0.015);
    // Three diameters of 0.03 combine to sqrt(3 × 0.03²) = 0.05196. Then t = 5.2 / (1 + 165 ×
    // 0.05196) = 0.5432, and 2π × 0.5432 / ln(0.1 / 0.05196) = 5.213.
    const double de = std::sqrt(3 * 0.03 * 0.03);
    // The formula works with 5.2 as a float; the double 5.2 differs by about 2e-7, too much for
    // EXPECT_DOUBLE_EQ.
    const double t = static_cast<double>(5.2f) / (1 + 165 * de);
    EXPECT_DOUBLE_EQ(duct.AirResistivity(), 2 * std::numbers::pi * t / std::log(0.1 / de));
    EXPECT_NEAR(duct.AirResistivity(), 5.213, 1e-3);

    for (auto& core : cable.cores)
        core.radius = 0.03;  // 3 × 0.06² ≥ 0.1²
    // The combined diameter is now 0.1039 in a pipe of 0.1, so the logarithm would be negative and
    // the call has to throw. ADD_FAILURE is reached only when it does not.
    try {
        duct.AirResistivity();
        ADD_FAILURE();
    } catch (const CTextException& error) {
        EXPECT_STREQ(error.what(), "\nERROR in Duct4 (computing thermal res. of air): duct too small for cables?\n");
    }
}

}  // namespace
}  // namespace q7rova
