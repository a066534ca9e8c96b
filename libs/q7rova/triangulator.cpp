/*
 * Builds the mesh by inserting nodes one at a time into two triangles that cover an enlarged
 * bounding box. For each node, the triangles whose circumcircle contains it are removed, and the
 * outline of the cavity they leave is joined to the node. The rectangle's corners sit at the end
 * of the shared node array only while the first phase runs; they are then dropped with their
 * triangles. Nodes of the second phase must therefore fall inside circles of the mesh already
 * built.
 */
#include "libs/q7rova/triangulator.h"

#include "libs/q7rova/mesh_messages.h"

#include <algorithm>
#include <string>

namespace q7rova {

namespace {
constexpr const char* kNodeOutside =
    "ERROR IN TRIANGULATION:\nA node outside triangulation area.\n"
    "Check library models of cables or\nset higher node spacing parameters.";
constexpr const char* kResolutionTooLow =
    "ERROR IN TRIANGULATION:\nResolution of floating-point operations is too low for these data.\n"
    "Increase NodeSpacing parameters in the installation objects\nor check library models of cables.";
std::string NodeArrayFull(NodeNumber capacity)
{
    return "ERROR IN TRIANGULATION:\nToo many nodes: the node array holds at most " + std::to_string(capacity) +
           ".\nSet higher node spacing parameters.";
}
}  // namespace

// The count is taken here, so nodes must be in the array beforehand; the corners appended later
// are not inserted as mesh nodes.
CTriangulator::CTriangulator(CNodeArray& nodes) : nodes_(nodes), nodeCount_(nodes.Count())
{
}

CTriangleList& CTriangulator::Triangulate(unsigned n)
{
    // 0 puts all nodes in the first phase, and a larger n is cut to the count. With n = 3 and four
    // nodes, 1 to 3 go in before the rectangle is removed and 4 after.
    const unsigned first = n == 0 ? nodeCount_ : std::min<unsigned>(n, nodeCount_);
    ComputeBoundingBox();
    CreateEnclosingRectangle();
    for (unsigned k = 1; k <= first; ++k)
        InsertNode(NodeNumber(k));
    RemoveEnclosingRectangle();
    for (unsigned k = first + 1; k <= nodeCount_; ++k)
        InsertNode(NodeNumber(k));
    return triangles_;
}

// Covers whatever the array holds at the time, so it is called before the corners are added and
// again after they are dropped. An empty array gives a point at the origin and false.
bool CTriangulator::ComputeBoundingBox()
{
    if (nodes_.Count() == 0) {
        lowerLeft_ = upperRight_ = CGeoPoint(0.0, 0.0);
        return false;
    }
    lowerLeft_ = upperRight_ = nodes_.GetNode(1).Position();
    for (unsigned k = 2; k <= nodes_.Count(); ++k) {
        const CMeshNode& node = nodes_.GetNode(k);
        lowerLeft_.x = std::min(lowerLeft_.x, node.x);
        lowerLeft_.y = std::min(lowerLeft_.y, node.y);
        upperRight_.x = std::max(upperRight_.x, node.x);
        upperRight_.y = std::max(upperRight_.y, node.y);
    }
    return true;
}

void CTriangulator::CreateEnclosingRectangle()
{
    CGeoPoint d = upperRight_ - lowerLeft_;
    // Without an extent of its own, a single node or a straight row along an axis would give a
    // rectangle of no area.
    if (d.x == 0.0)
        d.x = 1.0;
    if (d.y == 0.0)
        d.y = 1.0;
    lowerLeft_ -= d;
    upperRight_ += d;
    const NodeNumber lowerLeftCorner =
        AppendNode(CMeshNode(lowerLeft_.x, lowerLeft_.y, kNoSpacing, kMarkerEnclosingCorner));
    const NodeNumber lowerRightCorner =
        AppendNode(CMeshNode(upperRight_.x, lowerLeft_.y, kNoSpacing, kMarkerEnclosingCorner));
    const NodeNumber upperLeftCorner =
        AppendNode(CMeshNode(lowerLeft_.x, upperRight_.y, kNoSpacing, kMarkerEnclosingCorner));
    const NodeNumber upperRightCorner =
        AppendNode(CMeshNode(upperRight_.x, upperRight_.y, kNoSpacing, kMarkerEnclosingCorner));
    CMeshElement triangle;
    triangle.Init(nodes_, lowerLeftCorner, lowerRightCorner, upperLeftCorner, 0);
    triangles_.AddHead(triangle);
    triangle.Init(nodes_, lowerRightCorner, upperLeftCorner, upperRightCorner, 0);
    triangles_.AddTail(triangle);
    enclosingRemoved_ = false;
}

NodeNumber CTriangulator::AppendNode(const CMeshNode& node)
{
    // The corners need four free places beyond the caller's own nodes.
    if (nodes_.IsFull())
        AbandonMesh(NodeArrayFull(nodes_.Capacity()));
    return nodes_.Append(node);
}

// An edge shared by two taken triangles is toggled twice and drops out, leaving the outline. The
// edges are read before RemoveAt, which destroys the slot that the reference points into.
CTriangleList::Position CTriangulator::TakeIntoCavity(CTriangleList::Position position, CCavityEdgeSet& edges)
{
    const CMeshElement& triangle = position->element;
    ToggleEdge(triangle.node1, triangle.node2, edges);
    ToggleEdge(triangle.node2, triangle.node3, edges);
    ToggleEdge(triangle.node1, triangle.node3, edges);
    return triangles_.RemoveAt(position);
}

void CTriangulator::InsertNode(NodeNumber k)
{
    const CGeoPoint p = nodes_.GetNode(k).Position();
    CCavityEdgeSet edges;
    unsigned removed = 0;
    triangles_.CircumcirclesContaining(p, cavity_);
    for (const CTriangleList::Position position : cavity_) {
        TakeIntoCavity(position, edges);
        ++removed;
    }
    if (removed == 0)
        AbandonMesh(kNodeOutside);
    // A simple polygon has two outline edges more than it held triangles.
    if (long(edges.GetCount()) - long(removed) != 2 && !WidenCavity(k, removed, edges))
        AbandonMesh(kResolutionTooLow);

    const std::uint8_t marker = Marker(k);
    edges.ForEach([&](EdgeKey key, NoValue) {
        const NodeNumber i = NodeNumber(EdgeLowNode(key));
        const NodeNumber j = NodeNumber(EdgeHighNode(key));
        // Three nodes of one boundary enclose a hole.
        const std::uint8_t markerI = Marker(i);
        // Edge nodes and new node all marked 7 leave a gap here; with a different marker on one of
        // them the triangle is built.
        if (markerI != kMarkerOuterRing && markerI != kMarkerFree && Marker(j) == markerI && marker == markerI)
            return;
        CMeshElement triangle;
        triangle.Init(nodes_, i, j, k, 0);
        triangles_.AddTail(triangle);
    });
}

// Repeats the circle test with growing slack, scanning the whole list because the index answers
// only the strict test. Triangles taken in one pass stay taken, so removed and edges carry on from
// the caller's values. The slack starts at 1e-14 and doubles, which allows at most 47 passes. On
// false the cavity is already torn open, so the mesh cannot be used further.
bool CTriangulator::WidenCavity(NodeNumber k, unsigned& removed, CCavityEdgeSet& edges)
{
    const CGeoPoint p = nodes_.GetNode(k).Position();
    double tolerance = 1.0;
    for (int i = 0; i < 14; ++i)
        tolerance /= 10.0;
    for (;;) {
        for (auto position = triangles_.begin(); position != triangles_.end();) {
            const CMeshElement& triangle = position->element;
            if (triangle.circumcentre.DistanceSquared(p) / triangle.squaredCircumradius < 1.0 + tolerance) {
                position = TakeIntoCavity(position, edges);
                ++removed;
            } else {
                ++position;
            }
        }
        if (long(edges.GetCount()) - long(removed) == 2)
            return true;
        tolerance *= 2.0;
        if (tolerance >= 1.0)
            return false;
    }
}

void CTriangulator::RemoveEnclosingRectangle()
{
    if (enclosingRemoved_)
        return;
    unsigned removed = 0;
    for (auto position = triangles_.begin(); position != triangles_.end();) {
        // The corners carry the largest numbers.
        if (Marker(position->element.node3) == kMarkerEnclosingCorner) {
            position = triangles_.RemoveAt(position);
            ++removed;
        } else {
            ++position;
        }
    }
    if (removed == 0)
        return;
    // The corners were appended last, so dropping four removes exactly them, and by now no
    // triangle refers to them.
    nodes_.DropLast(4);
    enclosingRemoved_ = true;
    // CreateEnclosingRectangle had enlarged the stored box, so it is brought back to the real
    // nodes.
    ComputeBoundingBox();
}

}  // namespace q7rova
