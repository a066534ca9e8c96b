/*
 * Builds the finite-element mesh of the soil and the objects in it, and writes it out as node and
 * element records. The constructor flattens the tree of rectangles into lists and hangs a node
 * ring on each listed circle. Generate then places and divides all outline nodes in nodes_, writes
 * them, and walks the tree region by region. Each region works on a local copy of the outline
 * nodes it needs and maps them back by number. The outlines must therefore be complete before the
 * first region is meshed.
 */
#include "libs/q7rova/fe_model.h"

#include "libs/q7rova/mesh_constants.h"

#include "libs/q7rova/cable_set.h"
#include "libs/q7rova/element_array.h"
#include "libs/q7rova/mesh_messages.h"
#include "libs/q7rova/node_ring.h"
#include "libs/q7rova/text_exception.h"
#include "libs/q7rova/triangulator.h"

#include <algorithm>
#include <numbers>

namespace q7rova {

namespace {
// Codes of the native-soil sides in the side edge map: top, right, bottom, left.
constexpr std::array<std::uint16_t, 4> kSideCodes = {65535, 65534, 65533, 65532};
}  // namespace

CFeModel::CFeModel(CCableSet& cables, CNativeSoilObject& nativeSoil, std::string gridPath,
                   std::vector<std::string> extraItems)
    : cables_(cables), nativeSoil_(nativeSoil), gridPath_(std::move(gridPath)), extraItems_(std::move(extraItems))
{
    // The soil goes in first, so its outline is also the first of outlines_, which OutlineOf falls
    // back on.
    rectangles_.push_back(&nativeSoil_);
    GatherObjects(nativeSoil_);
    // Rings are made only for the gathered objects. Cables inside ducts are not among them;
    // MeshDuctInterior makes a ring for each of their cores.
    for (CCableObject* cable : cableObjects_)
        cable->ring = std::make_unique<CNodeRing>(static_cast<const CGeoCircle&>(*cable));
    for (CDuctObject* duct : ducts_)
        duct->ring = std::make_unique<CNodeRing>(static_cast<const CGeoCircle&>(*duct));
    for (CCircularBoundaryObject* boundary : circularBoundaries_)
        boundary->ring = std::make_unique<CNodeRing>(static_cast<const CGeoCircle&>(*boundary));
}

// The objects belong to the soil's tree and outlive the model, so the rings and node lists it left
// on them are taken off again.
CFeModel::~CFeModel()
{
    for (CCableObject* cable : cableObjects_)
        cable->ring.reset();
    for (CDuctObject* duct : ducts_)
        duct->ring.reset();
    for (CCircularBoundaryObject* boundary : circularBoundaries_)
        boundary->ring.reset();
    for (CRectangleObject* rect : rectangles_)
        rect->outlineNodes.clear();
}

// Walks depth first, so a rectangle stands before its children in rectangles_.
void CFeModel::GatherObjects(CRectangleObject& rect)
{
    for (auto& cable : rect.cables)
        cableObjects_.push_back(cable.get());
    for (auto& duct : rect.ducts)
        ducts_.push_back(duct.get());
    for (auto& boundary : rect.circularBoundaries)
        circularBoundaries_.push_back(boundary.get());
    for (auto& child : rect.rectangles) {
        rectangles_.push_back(child.get());
        GatherObjects(*child);
    }
}

// The order is cables, ducts, boundaries. The ring pointers stay owned by their objects.
std::vector<CFeModel::RingOfObject> CFeModel::Rings() const
{
    std::vector<RingOfObject> rings;
    for (CCableObject* cable : cableObjects_)
        rings.push_back({cable, cable->ring.get(), cable->spacing});
    for (CDuctObject* duct : ducts_)
        rings.push_back({duct, duct->ring.get(), duct->spacing});
    for (CCircularBoundaryObject* boundary : circularBoundaries_)
        rings.push_back({boundary, boundary->ring.get(), boundary->spacing});
    return rings;
}

// Returns 1 with the three counts set, or 0 when a CUserException stops the meshing; the counts
// are then left as they were. Other exceptions reach the caller.
int CFeModel::Generate(int cableInQuestion, unsigned& nodeCount, unsigned& elementCount, unsigned& boundaryCount)
{
    cableInQuestion_ = cableInQuestion;
    LowerSpacings();
    DeleteScratchFiles();
    PlaceOutlineNodes();

    for (RectangleOutline& outline : outlines_) {
        const std::vector<NodeNumber>& list = outline.rect->outlineNodes;
        // The modulo closes the outline: with 5 nodes, the last segment joins list[4] to list[0].
        for (std::size_t k = 0; k < list.size(); ++k)
            segments_.FindOrCreate(list[k], list[(k + 1) % list.size()], nodes_);
    }
    for (RectangleOutline& outline : outlines_) {
        for (NodeNumber node : outline.rect->outlineNodes) {
            CMeshNode& n = nodes_.GetNode(node);
            // A node on several outlines ends with the smallest of their spacings. Corners start
            // at kNoSpacing, so this has to run before the segments are divided.
            n.spacing = std::min(n.spacing, outline.rect->spacing);
        }
    }
    for (const RingOfObject& object : Rings())
        object.ring->SetSpacing(nodes_, object.spacing);
    segments_.DivideAll(nodes_);
    for (const RingOfObject& object : Rings())
        object.ring->Divide(nodes_, object.spacing, kAngle90);
    // Runs after DivideAll, so that the side edges follow the divided segments.
    AddSideEdges();

    // Nodes 1 to this count are the outline nodes that MeshRegion picks from.
    outlineNodeCount_ = nodes_.Count();
    // A full array has handed out node 1 for the nodes it could not take.
    if (nodes_.IsFull())
        throw CTextException("\nERROR: the model needs more than " + std::to_string(nodes_.Capacity()) +
                             " outline nodes.\nSet higher node spacing parameters.\n");
    // The outline nodes are written first, so their numbers in nodes_ are also their model
    // numbers, and MeshTree can pass an offset of 0.
    WriteNodeRecord(nodes_, 1);

    try {
        MeshTree(nativeSoil_);
    } catch (const CUserException&) {
        DeleteModelFiles();
        return 0;
    }
    // The edge count is derived from the elements written, so it can be checked only after
    // meshing.
    RefuseIfBeyond(MeshEdgeCount(), limits_.meshEdges, "mesh edges");
    nodeCount = nodesWritten_;
    elementCount = elementsWritten_;
    boundaryCount = boundaryRecords_;
    return 1;
}

void CFeModel::LowerSpacings()
{
    // A rectangle of 2 by 0.5 with a spacing of 0.8 comes down to 0.5.
    for (CRectangleObject* rect : rectangles_)
        rect->spacing = std::min({rect->spacing, rect->Width(), rect->Height()});
    auto lowerCable = [this](CCableObject& cable) {
        // FindCable moves the table to the cable's row, which GetSpacingRadius then reads. A cable
        // without a row is limited by its own radius.
        const double limit = cables_.FindCable(cable.cableKey) ? cables_.GetSpacingRadius() : cable.radius;
        cable.spacing = std::min(cable.spacing, limit);
    };
    for (CCableObject* cable : cableObjects_)
        lowerCable(*cable);
    for (CDuctObject* duct : ducts_) {
        for (auto& cable : duct->cables) {
            lowerCable(*cable);
            // A cable in a duct is never meshed more coarsely than the duct asks for.
            cable->spacing = std::min(cable->spacing, duct->spacing);
        }
    }
    for (CCircularBoundaryObject* boundary : circularBoundaries_)
        boundary->spacing = std::min(boundary->spacing, boundary->radius);
}

// Distance along the outline from corner (x1, y1), by way of (x2, y1), (x2, y2) and (x1, y2). For
// a width of 4 and a height of 3 the corners lie at 0, 4, 7 and 11. The comparisons are exact, and
// a point that fits none of the first three sides counts as lying on the x1 side.
double CFeModel::PerimeterDistance(const CRectangleObject& r, const CGeoPoint& p) const
{
    const double width = r.Width();
    const double height = r.Height();
    if (p.y == r.y1 && p.x >= r.x1 && p.x < r.x2)
        return p.x - r.x1;
    if (p.x == r.x2 && p.y >= r.y1 && p.y < r.y2)
        return width + (p.y - r.y1);
    if (p.y == r.y2 && p.x > r.x1 && p.x <= r.x2)
        return width + height + (r.x2 - p.x);
    return 2.0 * width + height + (r.y2 - p.y);
}

// Keeps the list strictly ascending by perimeter distance, as the segments are made from
// neighbours in it. With corners at 0, 4, 7 and 11, a node at 5 goes in before the third. A node
// already listed, or one at a distance already taken, is dropped.
void CFeModel::InsertOutlineNode(RectangleOutline& outline, NodeNumber node)
{
    std::vector<NodeNumber>& list = outline.rect->outlineNodes;
    if (std::find(list.begin(), list.end(), node) != list.end())
        return;
    const double distance = PerimeterDistance(*outline.rect, nodes_.GetNode(node).Position());
    auto it = list.begin();
    for (; it != list.end(); ++it) {
        const double listed = PerimeterDistance(*outline.rect, nodes_.GetNode(*it).Position());
        if (listed == distance)
            return;
        if (listed > distance)
            break;
    }
    list.insert(it, node);
}

void CFeModel::PlaceOutlineNodes()
{
    outlines_.clear();
    for (CRectangleObject* rect : rectangles_) {
        RectangleOutline outline{rect, {}};
        // The corners run in the direction PerimeterDistance measures, so the list starts out
        // sorted.
        const CGeoPoint corners[4] = {{rect->x1, rect->y1}, {rect->x2, rect->y1}, {rect->x2, rect->y2},
                                      {rect->x1, rect->y2}};
        rect->outlineNodes.clear();
        for (int k = 0; k < 4; ++k) {
            // Corners at the same place in two rectangles share one node.
            outline.corners[k] = nodes_.FindOrAppend(corners[k]);
            nodes_.GetNode(outline.corners[k]).spacing = kNoSpacing;
            rect->outlineNodes.push_back(outline.corners[k]);
        }
        outlines_.push_back(outline);
    }
    // Corners of all rectangles exist by now, so a contact at a corner finds that node instead of
    // making another.
    for (std::size_t a = 0; a < outlines_.size(); ++a) {
        for (std::size_t b = a + 1; b < outlines_.size(); ++b) {
            CPointerList<CGeoPoint> points;
            outlines_[a].rect->ContactPoints(static_cast<const CGeoRect&>(*outlines_[b].rect), points);
            for (const auto& point : points) {
                const NodeNumber node = nodes_.FindOrAppend(*point);
                InsertOutlineNode(outlines_[a], node);
                InsertOutlineNode(outlines_[b], node);
            }
        }
    }
    const std::vector<RingOfObject> rings = Rings();
    for (RectangleOutline& outline : outlines_) {
        for (const RingOfObject& object : rings) {
            CPointerList<CGeoPoint> points;
            outline.rect->ContactPoints(*object.circle, points);
            for (const auto& point : points) {
                // The ring puts the node into nodes_ first; the outline then looks up the same
                // number, so both share the node.
                object.ring->AddNodeAt(*point, nodes_);
                InsertOutlineNode(outline, nodes_.Find(*point));
            }
        }
    }
    for (std::size_t a = 0; a < rings.size(); ++a) {
        for (std::size_t b = a + 1; b < rings.size(); ++b) {
            CGeoPoint point;
            if (rings[a].circle->ContactPoint(*rings[b].circle, point)) {
                rings[a].ring->AddNodeAt(point, nodes_);
                rings[b].ring->AddNodeAt(point, nodes_);
            }
        }
    }
}

// Gives the edges along each soil side of nonzero kind that side's code. Side k runs from corner k
// to the next, and side 3 ends at corner 0.
void CFeModel::AddSideEdges()
{
    const RectangleOutline& soil = OutlineOf(nativeSoil_);
    const std::vector<NodeNumber>& list = nativeSoil_.outlineNodes;
    for (int side = 0; side < 4; ++side) {
        if (nativeSoil_.sides[side].kind == 0)
            continue;
        const NodeNumber from = soil.corners[side];
        const NodeNumber to = soil.corners[(side + 1) % 4];
        std::size_t k = std::find(list.begin(), list.end(), from) - list.begin();
        // Ends because both corners are always in the list; the wrap of k lets the last side reach
        // the list's first node.
        while (list[k] != to) {
            const NodeNumber next = list[(k + 1) % list.size()];
            if (const CBoundarySegment* segment = segments_.Find(list[k], next))
                segment->AddEdges(sideEdges_, kSideCodes[side]);
            k = (k + 1) % list.size();
        }
    }
}

const CFeModel::RectangleOutline& CFeModel::OutlineOf(const CRectangleObject& rect) const
{
    for (const RectangleOutline& outline : outlines_) {
        if (outline.rect == &rect)
            return outline;
    }
    return outlines_.front();
}

// Position in the gathered list, also used as the edge value of the boundary; an unlisted boundary
// gives the list's size.
int CFeModel::CircularBoundaryIndex(const CCircularBoundaryObject& boundary) const
{
    return int(std::find(circularBoundaries_.begin(), circularBoundaries_.end(), &boundary) -
               circularBoundaries_.begin());
}

// Parents come before children. A region leaves its cables, ducts and child rectangles as holes,
// which the later steps fill; circular boundaries stay empty.
void CFeModel::MeshTree(CRectangleObject& rect)
{
    MeshRegion(rect);
    for (auto& cable : rect.cables) {
        MeshCableInterior(*cable, *cable->ring, nodes_, 0);
        CommitCableHeatSources(*cable);
    }
    for (auto& duct : rect.ducts)
        MeshDuctInterior(*duct);
    for (auto& child : rect.rectangles)
        MeshTree(*child);
}

// Marks the outline's nodes as part of the region and advances their boundary states. With own
// set, the region lies inside the outline; otherwise it lies around it, which matters only at the
// corners.
void CFeModel::MarkOutline(const RectangleOutline& outline, bool own)
{
    const std::vector<NodeNumber>& list = outline.rect->outlineNodes;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const CBoundarySegment* segment = segments_.Find(list[k], list[(k + 1) % list.size()]);
        if (segment == nullptr)
            continue;
        segment->SetMarker(nodes_, 0);
        // A firstInner of 0 means an undivided segment. Otherwise its inner nodes are numbered
        // without gaps, lastInner included.
        if (segment->firstInner != 0) {
            for (unsigned n = segment->firstInner; n <= segment->lastInner; ++n)
                nodes_.GetNode(n).AdvanceBoundaryStateTwice();
        }
    }
    for (NodeNumber node : list) {
        const bool corner = std::find(outline.corners.begin(), outline.corners.end(), node) != outline.corners.end();
        if (corner)
            nodes_.GetNode(node).AdvanceBoundaryState(own);
        else
            nodes_.GetNode(node).AdvanceBoundaryStateTwice();
    }
}

void CFeModel::MeshRegion(CRectangleObject& rect)
{
    // Markers and states still hold those of the region meshed before, so all outline nodes are
    // reset first.
    for (unsigned n = 1; n <= outlineNodeCount_; ++n) {
        nodes_.GetNode(n).marker = kMarkerUnassigned;
        nodes_.GetNode(n).boundaryState = kStateNotCounted;
    }
    MarkOutline(OutlineOf(rect), true);
    for (auto& child : rect.rectangles)
        MarkOutline(OutlineOf(*child), false);
    std::vector<const CGeoCircle*> holes;
    auto markRing = [&](const CGeoCircle& circle, const CNodeRing& ring) {
        ring.MarkNodes(nodes_, 0);
        ring.EnsureStates(nodes_);
        holes.push_back(&circle);
    };
    for (auto& cable : rect.cables)
        markRing(*cable, *cable->ring);
    for (auto& duct : rect.ducts)
        markRing(*duct, *duct->ring);
    for (auto& boundary : rect.circularBoundaries)
        markRing(*boundary, *boundary->ring);

    CNodeArray local;
    // Entry 0 is a filler because local numbers start at 1. If nodes 1, 2 and 7 are marked, the
    // list is 0, 1, 2, 7 and local node 3 is model node 7.
    std::vector<NodeNumber> numbers{0};
    for (unsigned n = 1; n <= outlineNodeCount_; ++n) {
        if (nodes_.GetNode(n).marker == kMarkerUnassigned)
            continue;
        local.Append(nodes_.GetNode(n));
        numbers.push_back(NodeNumber(n));
    }

    CEdgeValueMap regionEdges;
    // Boundary indexes count up from 0, while the side codes sit at the top of the 16-bit range.
    for (auto& boundary : rect.circularBoundaries)
        boundary->ring->AddEdges(regionEdges, std::uint16_t(CircularBoundaryIndex(*boundary)));

    CTriangulator triangulator(local);
    CTriangleList& triangles = triangulator.Triangulate(0);
    // The first triangulation also covers the holes. Triangles spanning a child rectangle or a
    // circle are removed before Refine, so that it does not work on them.
    for (auto position = triangles.begin(); position != triangles.end();) {
        const CMeshElement& element = position->element;
        bool hole = false;
        for (auto& child : rect.rectangles)
            hole = hole || element.LiesOnRectBoundary(local, *child);
        for (const CGeoCircle* circle : holes)
            hole = hole || element.LiesOnCircle(local, *circle);
        position = hole ? triangles.RemoveAt(position) : std::next(position);
    }
    const std::unique_ptr<CElementArray> elements = triangulator.Refine(false, 3);
    WriteElementRecords(*elements, local, numbers, &regionEdges, rect.resistivity, 0.0);
    // numbers holds the filler and the outline nodes, so its size is the first local number not
    // yet written: three outline nodes give 4.
    WriteNodeRecord(local, unsigned(numbers.size()));
}

// Each triangle brings three edges; inner edges are met twice and outline edges once, so adding
// the outline and halving counts each edge once. Two triangles forming a square give (4 + 6) / 2 =
// 5. The 64-bit sum keeps the tripled element count from overflowing.
std::uint64_t CFeModel::MeshEdgeCount() const
{
    std::uint64_t outline = 0;
    const std::vector<NodeNumber>& list = nativeSoil_.outlineNodes;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const CBoundarySegment* segment =
            const_cast<CSegmentMap&>(segments_).Find(list[k], list[(k + 1) % list.size()]);
        // NodeCount includes both ends, so a segment has one edge fewer than nodes.
        outline += segment != nullptr ? segment->NodeCount() - 1 : 1;
    }
    // Circular boundaries are unmeshed inside, so their edges belong to one triangle too. A closed
    // ring has as many edges as nodes.
    for (const CCircularBoundaryObject* boundary : circularBoundaries_)
        outline += boundary->ring->NodeCount();
    return (outline + 3 * std::uint64_t(elementsWritten_)) / 2;
}

}  // namespace q7rova
