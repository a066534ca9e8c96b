// Times CTriangulator against CGAL's constrained Delaunay triangulation on the
// same scattered nodes, a refinement of a square outline, and the meshing of a
// 4 x 4 duct bank against scipy's Delaunay (python3-scipy) on the model's nodes.
//   q7rova_triangulation_benchmark [nodes] [repetitions] [soil spacing of the duct bank, m]
#include "libs/q7rova/cable_set.h"
#include "libs/q7rova/fe_model.h"
#include "libs/q7rova/installation.h"
#include "libs/q7rova/triangulator.h"
#include "testing/temp_folder.h"

#include "libs/q7rova/benchmark/duct_bank_deck.h"
#include "libs/q7rova/tests/study_cable_fixture.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel>;
using Clock = std::chrono::steady_clock;

std::vector<q7rova::CGeoPoint> ScatteredPoints(int count, double side)
{
    // The fixed start value gives the same sequence on each run, so timings of different runs
    // compare the same points.
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    auto next = [&state] {
        // A linear congruential step; the unsigned product wraps modulo 2^64, which is part of the
        // method.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits, as many as a double holds exactly, are scaled into the range from 0 up
        // to but not including 1. A state of 2^63 shifts to 2^52 and gives 0.5.
        return double(state >> 11) / double(1ULL << 53);
    };
    std::vector<q7rova::CGeoPoint> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(next() * side, next() * side);
    return points;
}

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Best of the repetitions.
template <class F>
double Best(int repetitions, F&& f)
{
    // The smallest time is kept because other load on the machine can only lengthen a run. The
    // function passed in returns its own seconds, so it decides what is timed. With no repetitions
    // the start value comes back.
    double best = 1e300;
    for (int i = 0; i < repetitions; ++i)
        best = std::min(best, f());
    return best;
}

// Our triangulator and CGAL's on the same points, best of the repetitions.
struct Triangulations {
    double ours = 0.0;
    std::size_t ourTriangles = 0;
    double cgal = 0.0;
    std::size_t cgalTriangles = 0;
};

// Both sides copy the points into their own node type before the clock starts, so the conversion
// is not timed. The triangle counts are those of the last repetition, while the seconds are the
// best of them.
Triangulations TimeTriangulations(const std::vector<q7rova::CGeoPoint>& points, int repetitions)
{
    Triangulations result;
    result.ours = Best(repetitions, [&] {
        q7rova::CNodeArray nodes;
        for (const auto& p : points)
            nodes.Append(q7rova::CMeshNode(p, 1.0, q7rova::kMarkerFree));
        const auto start = Clock::now();
        q7rova::CTriangulator triangulator(nodes);
        result.ourTriangles = triangulator.Triangulate(0).GetCount();
        return Seconds(start);
    });
    result.cgal = Best(repetitions, [&] {
        std::vector<Kernel::Point_2> cgalPoints;
        for (const auto& p : points)
            cgalPoints.emplace_back(p.x, p.y);
        const auto start = Clock::now();
        Cdt cdt;
        // Points go in one at a time in the given order, without CGAL's spatial sorting of a
        // range. No constraint is added, so the result is a plain Delaunay triangulation.
        for (const auto& p : cgalPoints)
            cdt.insert(p);
        // Counts the finite faces, without those at CGAL's infinite vertex.
        result.cgalTriangles = cdt.number_of_faces();
        return Seconds(start);
    });
    return result;
}

// The positions of the model's node records, in their order.
std::vector<q7rova::CGeoPoint> NodeRecords(const std::string& path)
{
    std::vector<q7rova::CGeoPoint> points;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream record(line);
        int kind = 0;
        unsigned number = 0;
        q7rova::CGeoPoint p;
        // A line that does not start with two whole numbers and two coordinates is skipped: "1 7
        // 0.25 1.5" gives the point (0.25, 1.5). The kind and number are read just to get past
        // them. A file that cannot be opened gives no points.
        if (record >> kind >> number >> p.x >> p.y)
            points.push_back(p);
    }
    return points;
}

// scipy's Delaunay of the points in the file, best of the repetitions: seconds
// and triangles, as python prints them; empty when scipy cannot be run.
std::string ScipyDelaunay(const std::string& pointsFile, int repetitions)
{
    const char* python = std::getenv("VELCOR_PYTHON");
    // Under -c, sys.argv[0] is "-c" itself, so the points file is argv[1] and the repetitions
    // argv[2]. The script starts its clock after loading, which leaves interpreter start, imports
    // and file reading out of the time. Error output is dropped, as a missing scipy is an expected
    // case.
    const std::string command = std::string(python != nullptr ? python : "/usr/bin/python3") +
                                " -c 'import sys, time, numpy\n"
                                "from scipy.spatial import Delaunay\n"
                                "p = numpy.loadtxt(sys.argv[1])\n"
                                "best = 1e300\n"
                                "for i in range(int(sys.argv[2])):\n"
                                "    t = time.perf_counter(); d = Delaunay(p)\n"
                                "    best = min(best, time.perf_counter() - t)\n"
                                "print(\"%.3f %d\" % (best, len(d.simplices)))' " +
                                pointsFile + " " + std::to_string(repetitions) + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    char buffer[128] = {};
    const bool read = std::fgets(buffer, sizeof buffer, pipe) != nullptr;
    // pclose stands first in the condition so that the pipe is closed even when nothing was read.
    // A failed python run gives an empty text whatever it printed.
    return pclose(pipe) == 0 && read ? std::string(buffer) : std::string();
}

// Meshes the duct bank (Generate, as a run does), then triangulates the model's
// nodes by CTriangulator, CGAL and scipy.
void DuctBankAgainstScipy(double soilSpacing, int repetitions)
{
    namespace fs = std::filesystem;
    velcor::testing::TempFolder folder("q7rova-benchmark");
    q7rova::testing_fixtures::WriteStudyCables(folder.Path(), {q7rova::testing_fixtures::SingleCoreDesign()});
    const std::string spacing = "NativeSoilNodeSpac=" + std::to_string(soilSpacing) + "\r\n";
    folder.Write("Q7ROVA.dat", q7rova::benchmark::DuctBankDeck(4, 4, "-0.6,0.6,0.8,1.95,0.8", spacing));
    const fs::path previous = fs::current_path();
    // The node file and points.txt are opened below by name without a folder, so the temporary
    // folder must be current until both are done.
    fs::current_path(folder.Path());
    const std::string programFolder = folder.Path().string() + "/";
    q7rova::CCableSet cables;
    cables.Open(programFolder);
    q7rova::CInstallation installation(programFolder);
    if (!installation.ReadDatFile(cables)) {
        std::printf("duct bank: the installation cannot be read\n");
        return;
    }
    unsigned nodes = 0, elements = 0, boundaries = 0;
    // Each repetition meshes with a new model, built before the clock starts. The three counts are
    // overwritten each time and end with the last repetition's values. A failed Generate ends the
    // whole program.
    const double meshing = Best(repetitions, [&] {
        q7rova::CFeModel model(cables, *installation.NativeSoil(), programFolder + "GRID");
        const auto start = Clock::now();
        if (model.Generate(installation.CableInQuestion(), nodes, elements, boundaries) != 1)
            std::exit(1);
        return Seconds(start);
    });
    const std::vector<q7rova::CGeoPoint> points = NodeRecords(q7rova::CFeModel::kNodesFile);
    {
        // The enclosing block closes the stream, so the points are completely written before
        // python opens the file.
        std::ofstream out("points.txt");
        // 17 significant digits bring a double back exactly, so scipy works on the same
        // coordinates as the other two.
        out.precision(17);
        for (const auto& p : points)
            out << p.x << ' ' << p.y << '\n';
    }
    const Triangulations timed = TimeTriangulations(points, repetitions);
    const std::string scipy = ScipyDelaunay(folder.Path().string() + "/points.txt", repetitions);
    fs::current_path(previous);

    std::printf("4 x 4 duct bank, soil spacing %g m: %u nodes, %u elements, best of %d\n", soilSpacing, nodes, elements,
                repetitions);
    std::printf("  CFeModel::Generate (whole mesh)       %8.3f s\n", meshing);
    std::printf("  CTriangulator::Triangulate, its nodes %8.3f s  %zu triangles\n", timed.ours, timed.ourTriangles);
    std::printf("  CGAL CDT insertion, its nodes         %8.3f s  %zu triangles\n", timed.cgal, timed.cgalTriangles);
    double scipySeconds = 0.0;
    std::size_t scipyTriangles = 0;
    // Both numbers must be there, and the seconds above zero because the ratios divide by them.
    // The script prints three decimals, so a time under half a millisecond arrives as 0.000 and
    // also counts as not available.
    if (std::sscanf(scipy.c_str(), "%lf %zu", &scipySeconds, &scipyTriangles) != 2 || scipySeconds <= 0.0) {
        std::printf("  scipy.spatial.Delaunay: not available\n");
        return;
    }
    std::printf("  scipy.spatial.Delaunay, its nodes     %8.3f s  %zu triangles\n", scipySeconds, scipyTriangles);
    std::printf("  ratios to scipy: Generate %.1f, Triangulate %.1f, CGAL %.1f\n", meshing / scipySeconds,
                timed.ours / scipySeconds, timed.cgal / scipySeconds);
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 3;
    const double soilSpacing = argc > 3 ? std::atof(argv[3]) : 0.0125;
    const std::vector<q7rova::CGeoPoint> points = ScatteredPoints(count, 10.0);
    const Triangulations scattered = TimeTriangulations(points, repetitions);

    // Refinement of a square outline of side 1 m, outline nodes every 1 cm.
    std::size_t refinedNodes = 0;
    std::size_t refinedElements = 0;
    const double refine = Best(repetitions, [&] {
        q7rova::CNodeArray nodes;
        const int steps = 100;
        // The first corner is repeated at the end, so that corners[side + 1] also works for the
        // fourth side.
        const q7rova::CGeoPoint corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
        for (int side = 0; side < 4; ++side) {
            // Stops one step short of the next corner, which the following side adds as its own
            // start. Each corner thus enters once, and the outline has 4 x 100 = 400 nodes.
            for (int i = 0; i < steps; ++i) {
                q7rova::CMeshNode node(q7rova::Interpolate(corners[side], corners[side + 1], double(i) / steps),
                                       1.0 / steps, q7rova::kMarkerOuterRing);
                node.AdvanceBoundaryStateTwice();
                nodes.Append(node);
            }
        }
        // The outline is ready by now; the time covers Triangulate and Refine together.
        const auto start = Clock::now();
        q7rova::CTriangulator triangulator(nodes);
        triangulator.Triangulate(0);
        refinedElements = triangulator.Refine(false, 3)->Count();
        // Taken after Refine, so that it is the refined mesh whose nodes are counted.
        refinedNodes = nodes.Count();
        return Seconds(start);
    });

    std::printf("%d scattered nodes, best of %d\n", count, repetitions);
    std::printf("  CTriangulator::Triangulate  %8.3f s  %zu triangles\n", scattered.ours, scattered.ourTriangles);
    std::printf("  CGAL CDT insertion          %8.3f s  %zu triangles\n", scattered.cgal, scattered.cgalTriangles);
    std::printf("square outline refined to %zu nodes, %zu elements (Triangulate + Refine, 3 passes): %.3f s\n",
                refinedNodes, refinedElements, refine);
    // Shows the results so far before the slower duct bank part, even when the output is piped and
    // therefore buffered in blocks.
    std::fflush(stdout);
    DuctBankAgainstScipy(soilSpacing, repetitions);
    return 0;
}
