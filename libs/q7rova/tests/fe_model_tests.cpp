// The model builder: records and GRID files, cable and duct interiors.
#include "libs/q7rova/fe_model.h"
#include "libs/q7rova/mesh_constants.h"
#include "libs/q7rova/node_ring.h"
#include "libs/q7rova/text_exception.h"

#include "model_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace q7rova {
namespace {

using namespace testing_fixtures;

// Coordinates as read from the file, with y growing downwards from the ground surface at 0.
struct Node {
    double x;
    double y;
};
// The numbers of the three corner nodes and the conductivity, the inverse of the resistivity that
// the installation and cable records give.
struct Element {
    unsigned a, b, c;
    double k;
};

// The records of a GRID file, by kind.
struct Grid {
    // Six numbers: the counts of nodes, elements, mesh edges, boundary records and heat records,
    // and a last one that the tests find to be 0.
    std::vector<long> header;
    std::map<unsigned, Node> nodes;
    std::map<unsigned, Element> elements;
    std::vector<std::string> boundaryLines;
    std::map<unsigned, double> heats;
    std::string last;

    // Takes the text of a whole file, which must hold at least the header line. The first number
    // of a later line tells its kind: 0 a node, 1 an element, 2 a boundary record, 3 a heat
    // source. The closing 9 matches none of them and is kept in last.
    explicit Grid(const std::string& text)
    {
        std::vector<std::string> lines = FileLines(text);
        std::string headerText = lines.front();
        // Stream extraction stops at a comma, so the loop below would end after the first number.
        for (char& c : headerText)
            c = c == ',' ? ' ' : c;
        std::istringstream header(headerText);
        for (long v; header >> v;)
            this->header.push_back(v);
        for (std::size_t k = 1; k < lines.size(); ++k) {
            std::istringstream in(lines[k]);
            // On an empty line the extraction leaves kind as it is, and -1 keeps such a line from
            // being taken for a node.
            int kind = -1;
            in >> kind;
            if (kind == 0) {
                unsigned n;
                Node node{};
                in >> n >> node.x >> node.y;
                nodes[n] = node;
            } else if (kind == 1) {
                unsigned e;
                Element element{};
                in >> e >> element.a >> element.b >> element.c >> element.k;
                elements[e] = element;
            } else if (kind == 2) {
                // Kept as text, because the tests compare the exact layout of these records.
                boundaryLines.push_back(lines[k]);
            } else if (kind == 3) {
                unsigned e;
                double heat;
                in >> e >> heat;
                // Several records for one element add up. Tests that compare the size of this map
                // with the header therefore also show that no element has two records.
                heats[e] += heat;
            }
            last = lines[k];
        }
    }

    // Half the cross product of two sides, made positive so that the turning direction of the
    // corners does not matter: (0,0), (1,0), (0,1) gives 0.5. A node number that is not in the
    // file makes at() throw.
    double Area(unsigned e) const
    {
        const Element& t = elements.at(e);
        const Node& p = nodes.at(t.a);
        const Node& q = nodes.at(t.b);
        const Node& r = nodes.at(t.c);
        return std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2.0;
    }
    // The mean of the corners lies inside the triangle, so it tells in which layer an element is,
    // where a corner could lie on the border of two.
    Node Centroid(unsigned e) const
    {
        const Element& t = elements.at(e);
        return {(nodes.at(t.a).x + nodes.at(t.b).x + nodes.at(t.c).x) / 3.0,
                (nodes.at(t.a).y + nodes.at(t.b).y + nodes.at(t.c).y) / 3.0};
    }
    // Conductivities of the elements whose centroid lies within the radius of the point.
    std::set<double> ConductivitiesWithin(double x, double y, double radius) const
    {
        // A set, so equal conductivities count once and its size is the number of different
        // materials found. The values come from the same decimal text and can be compared exactly.
        std::set<double> found;
        for (const auto& [e, element] : elements) {
            const Node c = Centroid(e);
            if (std::hypot(c.x - x, c.y - y) < radius)
                found.insert(element.k);
        }
        return found;
    }
    // Compared with the area of the soil rectangle: a gap makes the sum smaller, an overlap
    // larger.
    double TotalArea() const
    {
        double area = 0.0;
        for (const auto& [e, element] : elements)
            area += Area(e);
        return area;
    }
    // The tolerance of 1e-6 fits coordinates written with six decimals. A result of 1 shows that
    // parts meeting at the point share one node; 2 would mean that both brought their own.
    int NodesAt(double x, double y) const
    {
        int count = 0;
        for (const auto& [n, node] : nodes)
            count += std::fabs(node.x - x) < 1e-6 && std::fabs(node.y - y) < 1e-6;
        return count;
    }
};

// The row is taken by value, so the design passed in keeps its columns.
StudyCableRow Without(StudyCableRow row, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        row.numbers.erase(name);
    return row;
}

// Rounded to four decimals as in the file: 10000 / 3.5 = 2857.14 becomes 2857 and then 0.2857.
// Dividing the whole number by 10000 gives the same double as reading 0.2857 from text, which lets
// the tests look the value up in a set without a tolerance.
double Conductivity(double resistivity)
{
    return std::round(10000.0 / resistivity) / 10000.0;
}

class FeModelTest : public ModelFolderTest {
protected:
    // The model's rings live in the installation's objects.
    void TearDown() override
    {
        model.reset();
        ModelFolderTest::TearDown();
    }

    // Generates the model of the installation read; the GRID of the cable follows.
    void Generate(int expected = 1)
    {
        // A new model for each call, built on the installation that the test has read before. GRID
        // is the file that GridOf reads back.
        model = std::make_unique<CFeModel>(cables, *installation->NativeSoil(), ProgramFolder() + "GRID");
        unsigned nodes = 0, elements = 0, boundaries = 0;
        ::testing::internal::CaptureStderr();
        const int result = model->Generate(installation->CableInQuestion(), nodes, elements, boundaries);
        // What the model writes to the error stream is kept and shown when the result is not the
        // expected one.
        errors = ::testing::internal::GetCapturedStderr();
        // A fatal failure inside a helper ends the helper alone; the test that called it goes on.
        ASSERT_EQ(result, expected) << errors;
        if (result == 1) {
            EXPECT_EQ(nodes, model->NodesWritten());
            EXPECT_EQ(elements, model->ElementsWritten());
        }
    }
    // Needs a generated model. WriteGridFile puts the grid of this one cable into GRID, so the
    // file has to be read before another cable is written.
    Grid GridOf(const CCableObject& cable)
    {
        EXPECT_TRUE(model->WriteGridFile(cable));
        return Grid(Read("GRID"));
    }
    // Walks the soil's own list of cables, with k from 0 and below the number of cables. Cables in
    // a duct are held by the duct and are not reached here.
    const CCableObject& StandingCable(int k = 0)
    {
        auto it = installation->NativeSoil()->cables.begin();
        std::advance(it, k);
        return **it;
    }

    std::unique_ptr<CFeModel> model;
    std::string errors;
};

// A soil rectangle of its own, without cables: records on the open rectangle.
class SoilOnlyModelTest : public ModelFolderTest {
protected:
    // Never opened: the model asks for a cable set even when its soil holds no cables.
    CCableSet noCables;
};

TEST_F(SoilOnlyModelTest, RecordsOfARegionAndItsGroundSurface)
{
    // 2 m x 1 m, spacing 1: the long sides get one middle node, so 6 outline edges
    // and 4 triangles; a resistivity of 0 stands for a near-perfect conductor.
    CNativeSoilObject soil(0.0, 1.0);
    soil.x1 = 0.0;
    soil.x2 = 2.0;
    soil.y2 = 1.0;
    CFeModel model(noCables, soil, ProgramFolder() + "GRID");
    unsigned nodes = 0, elements = 0, boundaries = 0;
    // No cable is in question here, which -1 stands for.
    ASSERT_EQ(model.Generate(-1, nodes, elements, boundaries), 1);
    EXPECT_EQ(nodes, 6u);
    ASSERT_EQ(elements, 4u);
    EXPECT_EQ(boundaries, 2u);  // the two edges of the ground surface
    // Four triangles have 12 sides. The 6 outline edges count once and the inner ones twice, so 6
    // + (12 - 6) / 2 = 9 edges.
    EXPECT_EQ(model.MeshEdgeCount(), 9);

    // This cable is not part of the soil. It is there because a grid is written for a cable, and
    // its number 1 leads to HS_Cab1.f4w, whose empty content gives the 0 heat records of the
    // header.
    CCableObject cable(CGeoCircle(1, 0.5, 0.01), 0.1, "X", 1.0, 1);
    folder.Write("HS_Cab1.f4w", "");
    ASSERT_TRUE(model.WriteGridFile(cable));
    const std::string text = Read("GRID");
    const std::vector<std::string> lines = FileLines(text);
    EXPECT_EQ(lines.front(), "6, 4, 9, 2, 0, 0");
    EXPECT_EQ(lines.back(), "9");
    // Lines end in a carriage return and a line feed, the closing one as well.
    EXPECT_EQ(text.substr(text.size() - 3), "9\r\n");
    EXPECT_EQ(lines[1], "0    1  0.000000  0.000000");
    EXPECT_EQ(lines[7].substr(0, 5), "1    ");
    const Grid grid(text);
    for (const auto& [e, element] : grid.elements) {
        EXPECT_EQ(element.k, 99.9999);
        EXPECT_EQ(lines[6 + e].substr(lines[6 + e].size() - 9), "  99.9999");
    }
    // Each record names an element and the side of it that lies on the surface.
    ASSERT_EQ(grid.boundaryLines.size(), 2u);
    for (const std::string& line : grid.boundaryLines) {
        unsigned e = 0;
        int side = 0;
        // A blank in the pattern matches a run of blanks of whatever length, so this reads the two
        // numbers loosely. The record is then printed again with its exact column widths and
        // compared as text.
        ASSERT_EQ(std::sscanf(line.c_str(), "2 %u 1 0.0000 0.0000 0.0000 %d", &e, &side), 2) << line;
        char expected[80];
        std::snprintf(expected, sizeof expected, "2  %4u  1   0.0000   0.0000   0.0000  %d", e, side);
        EXPECT_EQ(line, expected);
        const Element& t = grid.elements.at(e);
        // Side 1 joins the first and second corner, side 2 the first and third, side 3 the second
        // and third. Both ends of the named side must lie at y = 0.
        const unsigned ends[3][2] = {{t.a, t.b}, {t.a, t.c}, {t.b, t.c}};
        ASSERT_TRUE(side >= 1 && side <= 3);
        EXPECT_EQ(grid.nodes.at(ends[side - 1][0]).y, 0.0) << line;
        EXPECT_EQ(grid.nodes.at(ends[side - 1][1]).y, 0.0) << line;
    }
}

TEST_F(SoilOnlyModelTest, AScratchFileThatCannotTakeItsRecordsFailsTheModel)
{
    // A folder in the way of elements.f4w: its records could not be appended.
    folder.Write("elements.f4w/held", "");
    CNativeSoilObject soil(1.0, 1.0);
    soil.x1 = 0.0;
    soil.x2 = 2.0;
    soil.y2 = 1.0;
    CFeModel model(noCables, soil, ProgramFolder() + "GRID");
    unsigned nodes = 0, elements = 0, boundaries = 0;
    try {
        // The failure has to come out of Generate itself and not wait until a grid is written.
        model.Generate(-1, nodes, elements, boundaries);
        ADD_FAILURE() << "generated";
    } catch (const CTextException& error) {
        EXPECT_STREQ(error.what(), "\nERROR: cannot append to the model file elements.f4w\n");
    }
}

// The same 6 nodes and 9 edges against limits lowered in their place: the
// solver's 32-bit counts are never met by a test.
TEST_F(SoilOnlyModelTest, AModelBeyondTheSolversCountsIsRefusedWithoutFiles)
{
    // The first limit is for nodes, the second for edges. In each case the other one is 100, far
    // above the 6 nodes and 9 edges, so one limit alone can be exceeded.
    const struct {
        CFeModel::Limits limits;
        const char* error;
    } cases[] = {
        {{5, 100}, "\nERROR: the model needs more than 5 nodes, more than the solver's GRID file can hold.\n"},
        {{100, 8}, "\nERROR: the model needs more than 8 mesh edges, more than the solver's GRID file can hold.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        CNativeSoilObject soil(1.0, 1.0);
        soil.x1 = 0.0;
        soil.x2 = 2.0;
        soil.y2 = 1.0;
        CFeModel model(noCables, soil, ProgramFolder() + "GRID");
        // Has to come before Generate, which checks the counts.
        model.SetLimits(c.limits);
        unsigned nodes = 0, elements = 0, boundaries = 0;
        try {
            model.Generate(-1, nodes, elements, boundaries);
            ADD_FAILURE() << "generated";
        } catch (const CTextException& error) {
            EXPECT_EQ(std::string(error.what()), std::string(c.error) + "Set higher node spacing parameters.\n");
        }
        // After the refusal neither the grid nor one of the scratch files may be found in the
        // folder.
        for (const char* name : {"GRID", "nodes.f4w", "elements.f4w", "boundary.f4w", "heat_src.f4w"})
            EXPECT_FALSE(Exists(name)) << name;
    }
}

// Puts cable 1 of the design SC1 at x = 0 and a depth of 1, the point round which the tests
// measure their distances.
const std::string kCableSection = "[Cables]\r\nIDCAB1=SC1\r\nCable1=0,1,0";

TEST_F(FeModelTest, BareSingleCoreCableEndsInOneCentreNode)
{
    WriteCables({Without(SingleCoreDesign(), {"SHEAMAT", "JACKMAT", "SHEATHDI", "JACKDIA"})});
    ReadInstallation(InstallationFile(1, 0, 0, {kCableSection}));
    Generate();
    const Grid grid = GridOf(StandingCable());
    // Without a bore the rings shrink to the centre, which must be one node shared by the
    // innermost triangles.
    EXPECT_EQ(grid.NodesAt(0.0, 1.0), 1);
    // Insulation (XLPE 3.5) and conductor only; the conductor carries the 1 W/m.
    const std::set<double> inside = grid.ConductivitiesWithin(0.0, 1.0, 0.0118);
    EXPECT_EQ(inside.size(), 2u);
    EXPECT_TRUE(inside.count(Conductivity(3.5))) << *inside.begin();
    double heat = 0.0;
    for (const auto& [e, value] : grid.heats) {
        heat += value;
        const Node c = grid.Centroid(e);
        EXPECT_LT(std::hypot(c.x, c.y - 1.0), 0.009);
    }
    EXPECT_NEAR(heat, 1.0, 1e-3);
    // The fifth number of the header is the count of heat records, here one for each heated
    // element.
    EXPECT_EQ(grid.header[4], long(grid.heats.size()));
    // Every element once, the cross-section covered without gaps or overlaps.
    const CNativeSoilObject& soil = *installation->NativeSoil();
    EXPECT_NEAR(grid.TotalArea(), soil.Width() * soil.Height(), 1e-6);
    EXPECT_EQ(grid.header[0], long(grid.nodes.size()));
    EXPECT_EQ(grid.header[1], long(grid.elements.size()));
}

TEST_F(FeModelTest, HollowConductorEndsInABoreWithoutHeat)
{
    // The inner diameter of 0.008 gives a bore with a radius of 0.004.
    WriteCables({SingleCoreDesign().With({{"INSTALL", 2}, {"CONDCON", 4}, {"CONINDI", 0.008}})});
    ReadInstallation(InstallationFile(1, 0, 0, {kCableSection}));
    Generate();
    const Grid grid = GridOf(StandingCable());
    // The search radius of 0.003 stays well within the bore, so its 1 / 7.4, written as 0.1351,
    // must be the one conductivity found.
    const std::set<double> bore = grid.ConductivitiesWithin(0.0, 1.0, 0.003);
    EXPECT_EQ(bore, std::set<double>{Conductivity(7.4)});
    for (const auto& [e, value] : grid.heats) {
        const Node c = grid.Centroid(e);
        const double r = std::hypot(c.x, c.y - 1.0);
        // The bound lies a little below the bore's radius of 0.004, because the straight edges
        // between ring nodes cut inside the circle.
        EXPECT_GT(r, 0.0035);
        EXPECT_LT(r, 0.009);
    }
}

TEST_F(FeModelTest, OnlyTheCableInQuestionKeepsItsHeatSources)
{
    WriteCables({SingleCoreDesign()});
    // Three cables of one design, 0.5 apart, so that the number in question alone makes the
    // difference between them.
    ReadInstallation(InstallationFile(3, 0, 0,
                                      {"[Cables]\r\nIDCAB1=SC1\r\nCable1=0,1,0\r\nIDCAB2=SC1\r\nCable2=0.5,1,0\r\n"
                                       "IDCAB3=SC1\r\nCable3=1,1,0"},
                                      "CableInQuestion=2\r\n"));
    Generate();
    EXPECT_FALSE(Exists("HS_Cab1.f4w"));
    EXPECT_TRUE(Exists("HS_Cab2.f4w"));
    EXPECT_FALSE(Exists("HS_Cab3.f4w"));
    EXPECT_FALSE(Exists("heat_src.f4w"));
    const CCableObject& second = StandingCable(1);
    // List positions count from 0 and cable numbers from 1.
    ASSERT_EQ(second.number, 2);
    const Grid grid = GridOf(second);
    // The header must give as many heat sources as the scratch file of cable 2 has lines.
    const std::size_t records = FileLines(Read("HS_Cab2.f4w")).size();
    EXPECT_GT(records, 0u);
    EXPECT_EQ(grid.header[4], long(records));
    for (const auto& [e, value] : grid.heats) {
        const Node c = grid.Centroid(e);
        // The cable stands at (0.5, 1) and has a radius of 0.015, half its overall diameter of
        // 0.03; heat outside that circle would belong to another cable.
        EXPECT_LT(std::hypot(c.x - 0.5, c.y - 1.0), 0.015);
    }
}

TEST_F(FeModelTest, RoundThreeCoreCoresStandAroundTheCentre)
{
    // Cores 19.4 mm over their screens, touching one another and the laid-up circle.
    WriteCables({ThreeCoreDesign().With({{"CONSPAC", 0.0194}, {"CONDIAM", 0.0138}})});
    ReadInstallation(InstallationFile(1, 0, 0, {"[Cables]\r\nIDCAB1=TC1\r\nCable1=0,1,0"}));
    Generate();
    const Grid grid = GridOf(StandingCable());
    // The centres of three touching circles form a triangle whose side is their diameter, and its
    // corners lie at side / √3 from the middle: 0.0194 / 1.732 = 0.0112.
    const double d = 0.0194 / kRootOfThree;
    // As y grows downwards, the core at 270 degrees is the uppermost, at a depth of 1 - 0.0112 =
    // 0.9888, and the other two lie side by side below it. Each core must end in one centre node.
    for (double angle : {150.0, 30.0, 270.0}) {
        const double a = angle * M_PI / 180.0;
        EXPECT_EQ(grid.NodesAt(d * std::cos(a), 1.0 + d * std::sin(a)), 1) << angle;
    }
    double heat = 0.0;
    for (const auto& [e, value] : grid.heats)
        heat += value;
    EXPECT_NEAR(heat, 1.0, 1e-3);
    const CNativeSoilObject& soil = *installation->NativeSoil();
    EXPECT_NEAR(grid.TotalArea(), soil.Width() * soil.Height(), 1e-6);
}

TEST_F(FeModelTest, NeighboursShareTheNodesWhereTheyMeet)
{
    // Two backfills side by side at x = 0, two cables touching at (0.015, 1).
    WriteCables({SingleCoreDesign()});
    ReadInstallation(InstallationFile(2, 0, 2,
                                      {"[Backfills]\r\nBackfill1=-1,0,0.5,1.5,2.0\r\nBackfill2=0,1,0.5,1.5,0.5",
                                       "[Cables]\r\nIDCAB1=SC1\r\nCable1=-0.5,1,0\r\nIDCAB2=SC1\r\nCable2=-0.47,1,0"}));
    Generate();
    const Grid grid = GridOf(*installation->CablesToCompute().front());
    // Both cables have a radius of 0.015, so with centres at -0.5 and -0.47 they touch at x =
    // -0.485.
    EXPECT_EQ(grid.NodesAt(-0.485, 1.0), 1);
    // The two corners that the backfills have in common.
    EXPECT_EQ(grid.NodesAt(0.0, 0.5), 1);
    EXPECT_EQ(grid.NodesAt(0.0, 1.5), 1);
    // Every node of the shared side lies once in the model.
    int sideNodes = 0;
    for (const auto& [n, node] : grid.nodes) {
        // The strict comparisons leave out the two corners, which are checked above.
        if (node.x == 0.0 && node.y > 0.5 && node.y < 1.5) {
            ++sideNodes;
            EXPECT_EQ(grid.NodesAt(node.x, node.y), 1);
        }
    }
    // Without nodes on the shared side the loop above would check nothing and still pass.
    EXPECT_GT(sideNodes, 0);
    // The backfill on the right has a resistivity of 0.5 and so a conductivity of 2.0; the one on
    // the left has 2.0 and gives 0.5. The left point at 0.7 with a radius of 0.1 stays clear of
    // the cables at a depth of 1.
    EXPECT_EQ(grid.ConductivitiesWithin(0.5, 1.0, 0.2), std::set<double>{2.0});
    EXPECT_EQ(grid.ConductivitiesWithin(-0.5, 0.7, 0.1), std::set<double>{0.5});
    const CNativeSoilObject& soil = *installation->NativeSoil();
    EXPECT_NEAR(grid.TotalArea(), soil.Width() * soil.Height(), 1e-6);
}

TEST_F(FeModelTest, ACircularBoundaryHoldsItsEdgesAndCountsInTheHeader)
{
    WriteCables({SingleCoreDesign()});
    ReadInstallation(InstallationFile(1, 0, 0, {"[CircularBoundaries]\r\nCirBnd1=1,2,0.2,1,20", kCableSection},
                                      "NoCircBoundaries=1\r\n"));
    Generate();
    const Grid grid = GridOf(StandingCable());
    int onCircle = 0;
    for (const std::string& line : grid.boundaryLines)
        onCircle += line.find("  1  20.0000  20.0000   0.0000  ") != std::string::npos;
    int ringNodes = 0;
    for (const auto& [n, node] : grid.nodes)
        ringNodes += std::fabs(std::hypot(node.x - 1.0, node.y - 2.0) - 0.1) < 2e-6;  // a diameter of 0.2
    EXPECT_GT(ringNodes, 5);
    // A closed ring has as many edges as nodes, so equal counts mean one boundary record for each
    // edge of the circle.
    EXPECT_EQ(onCircle, ringNodes);
    // The header's edge count is that of the mesh: each edge once.
    std::set<std::pair<unsigned, unsigned>> edges;
    for (const auto& [e, t] : grid.elements) {
        // The lower number goes first, so that an edge shared by two triangles gives the same pair
        // from both and enters the set once.
        for (auto [a, b] : {std::pair{t.a, t.b}, std::pair{t.b, t.c}, std::pair{t.a, t.c}})
            edges.insert({std::min(a, b), std::max(a, b)});
    }
    EXPECT_EQ(grid.header[2], long(edges.size()));
    // Counts the records of the ground surface together with those of the circle.
    EXPECT_EQ(grid.header[3], long(grid.boundaryLines.size()));
}

TEST_F(FeModelTest, PipeTypeAndSectorCablesCarryTheirHeatAndFillTheirCircle)
{
    struct {
        const char* name;
        StudyCableRow design;
    } cases[] = {
        {"pipe cradled", PipeTypeDesign().With({{"CONDIAM", 0.03}, {"OVERDIAM", 0.24}})},
        {"pipe triangular", PipeTypeDesign().With({{"CONDIAM", 0.03}, {"OVERDIAM", 0.24}, {"PIPCONFI", 1}})},
        {"sectors", ThreeCoreDesign().With({{"CONDCON", 6}, {"RADCIRC", 0.012}, {"INSTHIC", 0.002}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Three designs share one test body, so the clearing between them is done by hand: first
        // the model, then the installation its rings live in, then the cable table, which is
        // written anew below.
        model.reset();
        installation.reset();
        cables.Close();
        WriteCables({c.design});
        ReadInstallation(InstallationFile(1, 0, 0, {"[Cables]\r\nIDCAB1=" + c.design.idCab + "\r\nCable1=0,1,0"}));
        Generate();
        const Grid grid = GridOf(StandingCable());
        double heat = 0.0;
        for (const auto& [e, value] : grid.heats)
            heat += value;
        // The heat is the same 1 W/m whatever the shape and number of the conductors.
        EXPECT_NEAR(heat, 1.0, 2e-3);
        const CNativeSoilObject& soil = *installation->NativeSoil();
        EXPECT_NEAR(grid.TotalArea(), soil.Width() * soil.Height(), 1e-6);
    }
}

TEST_F(FeModelTest, ThreeCoreCableWithoutALayerOverItsCoresIsRefused)
{
    WriteCables({Without(ThreeCoreDesign(), {"OVERSHEATH", "OVSHETDI", "ARMREIN", "WIARMDIA", "ARMBED", "JACKDIA"})});
    ReadInstallation(InstallationFile(1, 0, 0, {"[Cables]\r\nIDCAB1=TC1\r\nCable1=0,1,0"}));
    // Built here and not through the fixture's Generate, which expects a returned result and would
    // let the exception through.
    CFeModel refused(cables, *installation->NativeSoil(), ProgramFolder() + "GRID");
    unsigned nodes = 0, elements = 0, boundaries = 0;
    try {
        refused.Generate(-1, nodes, elements, boundaries);
        ADD_FAILURE() << "generated";
    } catch (const CTextException& error) {
        // Checks that the message names the cable, and leaves the rest of the wording free.
        EXPECT_NE(std::string(error.what()).find("TC1"), std::string::npos) << error.what();
    }
}

TEST_F(FeModelTest, CablesInADuctAreMeshedInsideItsAir)
{
    WriteCables({SingleCoreDesign()});
    ReadInstallation(InstallationFile(1, 1, 0, {"[Ducts]\r\nDuct1=0,1,0.1,0.12,6", "[Cables]\r\nIDCAB1=SC1\r\nCable1=0,0,1.3"}));
    Generate();
    // A cable in a duct is found through the duct.
    const CCableObject& cable = installation->NativeSoil()->ducts.GetHead().cables.GetHead();
    const Grid grid = GridOf(cable);
    double heat = 0.0;
    for (const auto& [e, value] : grid.heats)
        heat += value;
    EXPECT_NEAR(heat, 1.0, 2e-3);
    // The duct has an inner diameter of 0.1, so its wall, with 1 / 6 written as 0.1667, starts at
    // a radius of 0.05 and must not show up inside it.
    EXPECT_TRUE(grid.ConductivitiesWithin(0.0, 1.0, 0.05).count(Conductivity(6.0)) == 0);
    const CNativeSoilObject& soil = *installation->NativeSoil();
    EXPECT_NEAR(grid.TotalArea(), soil.Width() * soil.Height(), 1e-6);
}

// The order of the triangle list and the edge maps decides the mesh; a change of
// numbers, keys or containers must leave today's models byte for byte as they are.
TEST_F(FeModelTest, AModelsGridStaysByteForByteTheSame)
{
    WriteCables({SingleCoreDesign()});
    ReadInstallation(InstallationFile(
        1, 1, 0, {"[Ducts]\r\nDuct1=0,1,0.1,0.12,6", "[Cables]\r\nIDCAB1=SC1\r\nCable1=0,0,1.3"}));
    Generate();
    ASSERT_TRUE(model->WriteGridFile(installation->NativeSoil()->ducts.GetHead().cables.GetHead()));
    const std::string text = Read("GRID");
    // The counts fit together as they must for a triangulated area without holes: 1075 nodes -
    // 3182 edges + 2108 triangles = 1. A change in them says more about what went wrong than the
    // hash below.
    EXPECT_EQ(FileLines(text).front(), "1075, 2108, 3182, 12, 72, 0");
    std::uint64_t hash = 0xcbf29ce484222325u;  // FNV-1a
    // The bytes are taken as unsigned, since a negative char would be widened with set upper bits
    // and change the hash.
    for (const unsigned char c : text)
        hash = (hash ^ c) * 0x100000001b3u;
    EXPECT_EQ(text.size(), 107982u);
    EXPECT_EQ(hash, 0x00cc7ad77cfd0642u);
}

TEST(FreeNodeDistance, DuctAirKeepsANodeAtTheLimitAndCoreGapsDoNot)
{
    const double limit = kFreeNodeDistanceFactor * 1.0;
    // With a radius of 0 the distance to the ring is the distance to its centre, so the point lies
    // exactly at the limit.
    CNodeRing ring(CGeoPoint(0.0, 0.0), 0.0);
    std::vector<CNodeRing*> rings{&ring};
    // Both tests compare strictly: at the limit itself a point is not near a ring, but is not
    // clear of it either. The two are therefore not opposites, and replacing one by the negation
    // of the other would change which nodes are kept.
    EXPECT_FALSE(CFeModel::IsNearAnyRing(CGeoPoint(limit, 0.0), rings, limit));
    EXPECT_FALSE(CFeModel::IsClearOfAllRings(CGeoPoint(limit, 0.0), rings, limit));
    EXPECT_TRUE(CFeModel::IsClearOfAllRings(CGeoPoint(limit * 1.001, 0.0), rings, limit));
}

TEST(SectorOutline, OnePartPerSideGivesFourNodes)
{
    CNodeArray w;
    // With one part per side the outline has the tip, the two ends of the arc and one node between
    // them. The tip lies 0.001 from the centre, the value passed after the circle.
    const int n = CFeModel::MakeSectorOutline(w, kAngle90, CGeoCircle(0.0, 0.0, 0.01), 0.001, 0.05, 1);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(w.Count(), 4);
    EXPECT_NEAR(w.GetNode(1).y, 0.001, 1e-12);  // the tip
    // The other three nodes lie on the circle with the radius of 0.01.
    for (unsigned k = 2; k <= 4; ++k)
        EXPECT_NEAR(std::hypot(w.GetNode(k).x, w.GetNode(k).y), 0.01, 1e-12);
    EXPECT_NEAR(w.GetNode(3).x, 0.0, 1e-12);  // the arc node halfway
}

}  // namespace
}  // namespace q7rova
