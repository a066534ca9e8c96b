/*
 * Builds node sets for the mesh tests and reduces finished meshes to an area or to plain records
 * that can be compared.
 */
#include "mesh_fixtures.h"

namespace q7rova::testing_fixtures {

void AddNodes(CNodeArray& nodes, std::initializer_list<NodeSpec> entries)
{
    for (const NodeSpec& entry : entries)
        nodes.Append(CMeshNode(entry.x, entry.y, entry.spacing, entry.marker));
}

void AddScatteredNodes(CNodeArray& nodes, int count, double side, std::uint8_t marker, double spacing)
{
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    // The state wraps modulo 2^64, and its top 53 bits divided by 2^53 give a number from 0 up to
    // but not including 1.
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state >> 11) / double(1ULL << 53);
    };
    for (int i = 0; i < count; ++i) {
        // Two statements fix that x is drawn before y; as arguments of one call their order would
        // be left to the compiler.
        const double x = next() * side;
        const double y = next() * side;
        nodes.Append(CMeshNode(x, y, spacing, marker));
    }
}

double TotalArea(const CNodeArray& nodes, const CElementArray& elements)
{
    double area = 0.0;
    for (unsigned e = 1; e <= elements.Count(); ++e)
        area += elements.GetElement(e).Area(nodes);
    return area;
}

std::vector<ElementRecord> Records(const CElementArray& elements)
{
    // The records are copies, so they outlive the triangulator that owns the elements.
    std::vector<ElementRecord> records;
    for (unsigned e = 1; e <= elements.Count(); ++e) {
        const CMeshElement& element = elements.GetElement(e);
        records.push_back({element.node1, element.node2, element.node3, element.circumcentre.x,
                           element.circumcentre.y, element.squaredCircumradius});
    }
    return records;
}

}  // namespace q7rova::testing_fixtures
