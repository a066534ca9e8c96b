#pragma once

#include "libs/q7rova/geo_point.h"
#include "libs/q7rova/mesh_element.h"

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace q7rova {

// The triangles of a triangulation in list order: the first one put at the head,
// the rest appended at the tail, removals in place. The order decides the mesh.
//
// An index of the circumcircles finds the triangles whose circle contains a point
// without scanning the list; it answers exactly what a scan would, in list order.
class CTriangleList {
public:
    struct Slot {
        CMeshElement element;
        std::int64_t sequence = 0;  // ascending in list order
        std::uint64_t cell = 0;
        std::uint32_t indexInCell = 0;
    };
    using Position = std::list<Slot>::iterator;

    CTriangleList() = default;
    CTriangleList(const CTriangleList&) = delete;
    CTriangleList& operator=(const CTriangleList&) = delete;

    CMeshElement& AddHead(const CMeshElement& element);
    CMeshElement& AddTail(const CMeshElement& element);
    // Deletes the triangle; the position after it is returned.
    Position RemoveAt(Position position);
    void RemoveAll();

    std::size_t GetCount() const { return slots_.size(); }
    bool IsEmpty() const { return slots_.empty(); }
    Position begin() { return slots_.begin(); }
    Position end() { return slots_.end(); }

    // The triangles whose squared circumradius exceeds the squared distance from
    // their circumcentre to p, in list order.
    void CircumcirclesContaining(const CGeoPoint& p, std::vector<Position>& found);

    // The first triangle not yet marked done by refinement; every one before it
    // is. Refinement only ever sets the mark.
    Position FirstNotRefined();

private:
    static constexpr int kMinLevel = -40;
    static constexpr int kMaxLevel = 60;
    static constexpr std::uint64_t kOverflowCell = ~std::uint64_t(0);

    Position Insert(Position where, const CMeshElement& element, std::int64_t sequence);
    void IndexSlot(Position position);
    void UnindexSlot(Slot& slot);
    double CellSize(int level) const;
    bool CellIndex(double coordinate, double origin, double size, double limit, std::int64_t& index) const;
    static std::uint64_t CellKey(int level, std::int64_t ix, std::int64_t iy);

    std::list<Slot> slots_;
    std::int64_t headSequence_ = 0;
    std::int64_t tailSequence_ = 0;
    Position refinementScan_ = slots_.end();

    bool haveScale_ = false;
    double baseCellSize_ = 1.0;
    CGeoPoint origin_;
    std::unordered_map<std::uint64_t, std::vector<Position>> cells_;
    int levelCounts_[kMaxLevel - kMinLevel + 1] = {};
};

}  // namespace q7rova
