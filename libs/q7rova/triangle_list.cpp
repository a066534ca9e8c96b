/*
 * Keeps triangles in an ordered list and, beside it, a hashed grid of their circumcircles, so that
 * a point query looks into a few cells rather than at each triangle. Insert and RemoveAt update
 * both structures together, and the cells hold list iterators, which stay valid until their own
 * slot is erased. A triangle's circle must not change while it is in the list, since its cell is
 * worked out once on insertion. Sequence numbers let a query restore list order, and a separate
 * cursor remembers where refinement has got to.
 */
#include "libs/q7rova/triangle_list.h"

#include <algorithm>
#include <cmath>

namespace q7rova {

namespace {
// Cell indices stay within ±2^26 so that a level and two indices pack into one key.
constexpr double kIndexLimit = 67108864.0;
}  // namespace

// Head numbers run -1, -2 and so on while tail numbers run 1, 2, so sequence ascends along the
// list without renumbering. The cursor goes back to the new head, as that triangle may still need
// refining.
CMeshElement& CTriangleList::AddHead(const CMeshElement& element)
{
    const Position position = Insert(slots_.begin(), element, --headSequence_);
    refinementScan_ = slots_.begin();
    return position->element;
}

CMeshElement& CTriangleList::AddTail(const CMeshElement& element)
{
    const Position position = Insert(slots_.end(), element, ++tailSequence_);
    // A cursor short of the end already stands before the new triangle and will reach it.
    if (refinementScan_ == slots_.end())
        refinementScan_ = position;
    return position->element;
}

CTriangleList::Position CTriangleList::Insert(Position where, const CMeshElement& element, std::int64_t sequence)
{
    const Position position = slots_.insert(where, Slot{element, sequence, 0, 0});
    IndexSlot(position);
    return position;
}

CTriangleList::Position CTriangleList::RemoveAt(Position position)
{
    // Must come before the erase, or the cell would keep an iterator to a slot that no longer
    // exists.
    UnindexSlot(*position);
    const bool scanHere = refinementScan_ == position;
    const Position next = slots_.erase(position);
    if (scanHere)
        refinementScan_ = next;
    return next;
}

// The grid's scale and origin and the sequence counters are kept, so later triangles go on using
// the same grid.
void CTriangleList::RemoveAll()
{
    slots_.clear();
    cells_.clear();
    std::fill(std::begin(levelCounts_), std::end(levelCounts_), 0);
    refinementScan_ = slots_.end();
}

CTriangleList::Position CTriangleList::FirstNotRefined()
{
    while (refinementScan_ != slots_.end() && refinementScan_->element.refinementDone == 1)
        ++refinementScan_;
    return refinementScan_;
}

double CTriangleList::CellSize(int level) const
{
    return std::ldexp(baseCellSize_, level);
}

bool CTriangleList::CellIndex(double coordinate, double origin, double size, double limit, std::int64_t& index) const
{
    const double scaled = std::floor((coordinate - origin) / size);
    // Written as a negated comparison so that NaN is rejected too, and done before the cast, which
    // is undefined for values out of range.
    if (!(std::fabs(scaled) <= limit))
        return false;
    index = std::int64_t(scaled);
    return true;
}

// The offset turns indices from -2^26 to 2^26 into 1 to 2^27 + 1, which fit in 28 bits. The level
// takes the top byte with values 0 to 100, so no key can equal kOverflowCell, whose top byte is
// 255.
std::uint64_t CTriangleList::CellKey(int level, std::int64_t ix, std::int64_t iy)
{
    const auto offset = std::int64_t(kIndexLimit) + 1;
    return std::uint64_t(level - kMinLevel) << 56 | std::uint64_t(ix + offset) << 28 | std::uint64_t(iy + offset);
}

// A circle goes to the coarsest-needed level whose cells are at least its
// diameter wide, in the cell of its centre: a point inside it then lies in that
// cell or one of its eight neighbours.
void CTriangleList::IndexSlot(Position position)
{
    Slot& slot = *position;
    const CMeshElement& element = slot.element;
    const double radius = std::sqrt(element.squaredCircumradius);
    // The first usable circle fixes the grid for good: its diameter is 4096 base cells, which puts
    // it at level 12 and leaves room for smaller and larger ones.
    if (!haveScale_ && std::isfinite(radius) && radius > 0.0 && std::isfinite(element.circumcentre.x) &&
        std::isfinite(element.circumcentre.y)) {
        haveScale_ = true;
        baseCellSize_ = 2.0 * radius / 4096.0;
        origin_ = element.circumcentre;
    }

    // Circles that fit no level or index range stay in the overflow cell, which each query
    // examines.
    slot.cell = kOverflowCell;
    if (haveScale_ && std::isfinite(radius)) {
        int level = kMinLevel;
        if (radius > 0.0) {
            int exponent = 0;
            // Gives the smallest power of two not below the ratio. A diameter of 3 base cells
            // yields 0.75 and 2, so level 2; 4 yields exactly 0.5 and 3, so also level 2. The loop
            // after it makes up for rounding in the division.
            const double mantissa = std::frexp(2.0 * radius / baseCellSize_, &exponent);
            level = mantissa == 0.5 ? exponent - 1 : exponent;
            while (level <= kMaxLevel && CellSize(level) < 2.0 * radius)
                ++level;
            level = std::max(level, kMinLevel);
        }
        std::int64_t ix = 0;
        std::int64_t iy = 0;
        if (level <= kMaxLevel && CellIndex(element.circumcentre.x, origin_.x, CellSize(level), kIndexLimit, ix) &&
            CellIndex(element.circumcentre.y, origin_.y, CellSize(level), kIndexLimit, iy)) {
            slot.cell = CellKey(level, ix, iy);
            ++levelCounts_[level - kMinLevel];
        }
    }
    std::vector<Position>& cell = cells_[slot.cell];
    slot.indexInCell = std::uint32_t(cell.size());
    cell.push_back(position);
}

// Fills the gap with the cell's last entry and corrects that entry's index, so removal takes no
// search within the cell. When the slot is itself the last one, the two assignments change
// nothing.
void CTriangleList::UnindexSlot(Slot& slot)
{
    const auto found = cells_.find(slot.cell);
    std::vector<Position>& cell = found->second;
    cell[slot.indexInCell] = cell.back();
    cell[slot.indexInCell]->indexInCell = slot.indexInCell;
    cell.pop_back();
    if (cell.empty())
        cells_.erase(found);
    if (slot.cell != kOverflowCell)
        --levelCounts_[int(slot.cell >> 56)];
}

void CTriangleList::CircumcirclesContaining(const CGeoPoint& p, std::vector<Position>& found)
{
    found.clear();
    auto collect = [&](std::uint64_t key) {
        const auto cell = cells_.find(key);
        if (cell == cells_.end())
            return;
        for (const Position position : cell->second) {
            const CMeshElement& element = position->element;
            // The strict comparison leaves out a point exactly on the circle, and a NaN radius
            // matches nothing.
            if (element.squaredCircumradius > element.circumcentre.DistanceSquared(p))
                found.push_back(position);
        }
    };
    collect(kOverflowCell);
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
        if (levelCounts_[level - kMinLevel] == 0)
            continue;
        const double size = CellSize(level);
        std::int64_t ix = 0;
        std::int64_t iy = 0;
        // A point more than one cell beyond the index range is outside every
        // circle of this level.
        if (!CellIndex(p.x, origin_.x, size, kIndexLimit + 1.0, ix) ||
            !CellIndex(p.y, origin_.y, size, kIndexLimit + 1.0, iy))
            continue;
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const std::int64_t cx = ix + dx;
                const std::int64_t cy = iy + dy;
                if (std::fabs(double(cx)) <= kIndexLimit && std::fabs(double(cy)) <= kIndexLimit)
                    collect(CellKey(level, cx, cy));
            }
        }
    }
    // Cells are visited in grid order, so list order has to be restored here.
    std::sort(found.begin(), found.end(),
              [](Position a, Position b) { return a->sequence < b->sequence; });
}

}  // namespace q7rova
