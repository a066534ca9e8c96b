// A duct's wall, the air around the cables in it, and the cables' interiors.
#include "libs/q7rova/fe_model.h"

#include "libs/q7rova/mesh_constants.h"

#include "libs/q7rova/element_array.h"
#include "libs/q7rova/mesh_element.h"
#include "libs/q7rova/node_ring.h"
#include "libs/q7rova/triangulator.h"

#include <numbers>

namespace q7rova {

namespace {
constexpr double kContactTolerance = 1e-4;
}  // namespace

// The wall, the air and the cable interiors share the ring nodes of w2, which count from 1
// locally; g0 turns them into model numbers.
void CFeModel::MeshDuctInterior(CDuctObject& duct)
{
    // Cables that fill the duct end the model before any of it is meshed.
    const double airResistivity = duct.AirResistivity();
    const double hd = duct.spacing;
    CNodeRing inner(duct.centre, duct.innerRadius);
    CNodeArray w2;

    // One ring per core of every cable, in cable order.
    std::vector<std::unique_ptr<CNodeRing>> owned;
    std::vector<CNodeRing*> rings;
    // Each cable with the index of its first core ring. A single-core cable followed by a
    // three-core one gives 0 and 1, and the second range ends at 4.
    std::vector<std::pair<CCableObject*, std::size_t>> firstRingOfCable;
    for (auto& cable : duct.cables) {
        firstRingOfCable.emplace_back(cable.get(), owned.size());
        for (const CGeoCircle& core : cable->cores) {
            owned.push_back(std::make_unique<CNodeRing>(core));
            rings.push_back(owned.back().get());
        }
    }
    for (std::size_t j = 0; j < rings.size(); ++j) {
        CNodeRing& g = *rings[j];
        // A core that fills the whole duct touches it everywhere, at no single point.
        if (g.Touches(inner, kContactTolerance) && g.centre != inner.centre) {
            // The contact lies on the line from the duct's centre through the core's, one core
            // radius further out. A core of radius 0.02 centred 0.03 from the duct's centre gives
            // the factor 2/3 and a point 0.05 out.
            const CGeoPoint point = g.centre + (g.centre - inner.centre) * (g.radius / g.centre.Distance(inner.centre));
            g.AddNodeAt(point, w2);
            inner.AddNodeAt(point, w2);
        }
        for (std::size_t k = j + 1; k < rings.size(); ++k) {
            CNodeRing& other = *rings[k];
            if (!other.Touches(g, kContactTolerance))
                continue;
            // Splits the centre distance in the ratio of the radii: 0.02 and 0.03 put the point
            // 0.4 of the way from g to other.
            const CGeoPoint point = g.centre + (other.centre - g.centre) * (g.radius / (g.radius + other.radius));
            g.AddNodeAt(point, w2);
            other.AddNodeAt(point, w2);
        }
    }
    // Division waits until every contact is in, so that touching rings are divided with their
    // common node in place.
    inner.Divide(w2, hd, kAngle90);
    for (CNodeRing* ring : rings)
        ring->Divide(w2, hd, kAngle90);
    // Read before w2 is written, so it counts only the nodes ahead of w2.
    const int g0 = int(NodesWritten());
    WriteNodeRecord(w2, 1);

    {
        CNodeArray w;
        duct.ring->CopyNodesTo(nodes_, w);
        inner.CopyNodesTo(w2, w);
        std::vector<NodeNumber> numbers;
        duct.ring->ListNodes(numbers);
        // The inner ring is copied under its w2 numbers before the shift and listed after it. w
        // and numbers must keep the same order, duct ring first.
        const ShiftedRing shifted(inner, g0);
        inner.ListNodes(numbers);
        MeshAnnulusBetweenRings(hd, *duct.ring, inner, w, numbers, duct.resistivity, 0.0);
    }
    MeshDuctAir(hd, w2, g0, inner, rings, airResistivity);

    for (std::size_t c = 0; c < firstRingOfCable.size(); ++c) {
        CCableObject& cable = *firstRingOfCable[c].first;
        const std::size_t end = c + 1 < firstRingOfCable.size() ? firstRingOfCable[c + 1].second : rings.size();
        for (std::size_t k = firstRingOfCable[c].second; k < end; ++k) {
            // The cable's centre follows the core being meshed and stays on the last one after the
            // loop.
            cable.centre = rings[k]->centre;
            MeshCableInterior(cable, *rings[k], w2, g0);
        }
        CommitCableHeatSources(cable);
    }
}

void CFeModel::MeshDuctAir(double h, CNodeArray& w2, int offset, const CNodeRing& inner,
                           const std::vector<CNodeRing*>& rings, double resistivity)
{
    // Count and numbers are taken before free nodes are appended, so they cover the ring nodes
    // alone.
    const unsigned n = w2.Count();
    const std::vector<NodeNumber> numbers = ShiftedNumbers(w2, offset);
    const double threshold = kFreeNodeDistanceFactor * h;
    AppendFreeNodes(w2, inner, inner.LayerCount(h),
                    [&](const CGeoPoint& p) { return !IsNearAnyRing(p, rings, threshold); });
    MeshGaps(*this, w2, inner.MaxNodeNumber(), n, numbers, rings, resistivity, 0.0);
}

}  // namespace q7rova
