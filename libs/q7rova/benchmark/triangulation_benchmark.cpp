// Times CTriangulator against CGAL's constrained Delaunay triangulation on the
// same scattered nodes, and a refinement of a square outline.
//   q7rova_triangulation_benchmark [nodes] [repetitions]
#include "libs/q7rova/triangulator.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel>;
using Clock = std::chrono::steady_clock;

std::vector<q7rova::CGeoPoint> ScatteredPoints(int count, double side)
{
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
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
    double best = 1e300;
    for (int i = 0; i < repetitions; ++i)
        best = std::min(best, f());
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 3;
    const std::vector<q7rova::CGeoPoint> points = ScatteredPoints(count, 10.0);
    std::size_t ourTriangles = 0;
    std::size_t cgalTriangles = 0;

    const double ours = Best(repetitions, [&] {
        q7rova::CNodeArray nodes;
        for (const auto& p : points)
            nodes.Append(q7rova::CMeshNode(p, 1.0, q7rova::kMarkerFree));
        const auto start = Clock::now();
        q7rova::CTriangulator triangulator(nodes);
        ourTriangles = triangulator.Triangulate(0).GetCount();
        return Seconds(start);
    });

    const double cgal = Best(repetitions, [&] {
        std::vector<Kernel::Point_2> cgalPoints;
        for (const auto& p : points)
            cgalPoints.emplace_back(p.x, p.y);
        const auto start = Clock::now();
        Cdt cdt;
        for (const auto& p : cgalPoints)
            cdt.insert(p);
        cgalTriangles = cdt.number_of_faces();
        return Seconds(start);
    });

    // Refinement of a square outline of side 1 m, outline nodes every 1 cm.
    std::size_t refinedNodes = 0;
    std::size_t refinedElements = 0;
    const double refine = Best(repetitions, [&] {
        q7rova::CNodeArray nodes;
        const int steps = 100;
        const q7rova::CGeoPoint corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
        for (int side = 0; side < 4; ++side) {
            for (int i = 0; i < steps; ++i) {
                q7rova::CMeshNode node(q7rova::Interpolate(corners[side], corners[side + 1], double(i) / steps),
                                       1.0 / steps, q7rova::kMarkerOuterRing);
                node.AdvanceBoundaryStateTwice();
                nodes.Append(node);
            }
        }
        const auto start = Clock::now();
        q7rova::CTriangulator triangulator(nodes);
        triangulator.Triangulate(0);
        refinedElements = triangulator.Refine(false, 3)->Count();
        refinedNodes = nodes.Count();
        return Seconds(start);
    });

    std::printf("%d scattered nodes, best of %d\n", count, repetitions);
    std::printf("  CTriangulator::Triangulate  %8.3f s  %zu triangles\n", ours, ourTriangles);
    std::printf("  CGAL CDT insertion          %8.3f s  %zu triangles\n", cgal, cgalTriangles);
    std::printf("square outline refined to %zu nodes, %zu elements (Triangulate + Refine, 3 passes): %.3f s\n",
                refinedNodes, refinedElements, refine);
    return 0;
}
