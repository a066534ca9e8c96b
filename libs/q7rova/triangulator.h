#pragma once

#include "libs/q7rova/edge_hash_map.h"
#include "libs/q7rova/element_array.h"
#include "libs/q7rova/geo_point.h"
#include "libs/q7rova/node_array.h"
#include "libs/q7rova/node_neighbours.h"
#include "libs/q7rova/swap_queue.h"
#include "libs/q7rova/triangle_list.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace q7rova {

// Delaunay triangulation of the nodes of a node array by insertion into an
// enclosing rectangle, then refinement to the nodes' spacings, edge swaps
// towards degree six and smoothing. Failures show their message and throw
// CUserException; the triangulation is then not usable.
//
// The triangulator works on the caller's node array (new nodes are appended to
// it); triangles read their node positions from that array.
class CTriangulator {
public:
    explicit CTriangulator(CNodeArray& nodes);
    CTriangulator(const CTriangulator&) = delete;
    CTriangulator& operator=(const CTriangulator&) = delete;

    // Triangulates nodes 1..n in the enclosing rectangle (all when n is 0),
    // removes the rectangle, then inserts the remaining nodes.
    CTriangleList& Triangulate(unsigned n);
    // Refines (unless skipped), builds the element array, swaps edges and
    // smooths; the caller owns the array returned.
    std::unique_ptr<CElementArray> Refine(bool skipRefinement, int passes);

    // Steps of the two above.
    bool ComputeBoundingBox();
    void CreateEnclosingRectangle();
    void InsertNode(NodeNumber k);
    bool WidenCavity(NodeNumber k, unsigned& removed, CCavityEdgeSet& edges);
    // Adds the edge to the set when absent, removes it when present.
    static void ToggleEdge(NodeNumber i, NodeNumber j, CCavityEdgeSet& edges) { edges.Toggle(MakeEdgeKey(i, j)); }
    void RemoveEnclosingRectangle();
    bool InsertRefinementNode();
    void BuildElementArray();
    void RegisterEdge(NodeNumber i, NodeNumber j, ElementNumber element);
    // Swaps while a swap helps; true when the last search met an edge whose
    // swap was refused for a non-convex quadrilateral.
    bool SwapEdges();
    // One swap of the best edge; blocked tells whether a non-convex
    // quadrilateral refused a better swap.
    bool SwapBestEdge(bool& blocked);
    bool IsConvexQuad(NodeNumber a, NodeNumber b, NodeNumber c, NodeNumber f) const;
    void ReplaceEdgeElement(NodeNumber i, NodeNumber j, ElementNumber oldElement, ElementNumber newElement);
    void Smooth();

    CTriangleList& Triangles() { return triangles_; }
    CNodeArray& Nodes() { return nodes_; }
    NodeNumber NodeCount() const { return nodeCount_; }
    CGeoPoint BoundingBoxLowerLeft() const { return lowerLeft_; }
    CGeoPoint BoundingBoxUpperRight() const { return upperRight_; }
    bool EnclosingRectangleRemoved() const { return enclosingRemoved_; }
    const CNodeNeighbours* Neighbours() const { return neighbours_.get(); }
    const CEdgeElementMap& EdgeMap() const { return edgeMap_; }
    // The element array while the triangulator still holds it.
    CElementArray* Elements() { return elements_.get(); }

private:
    // Appends a node or abandons the mesh when the array is full.
    NodeNumber AppendNode(const CMeshNode& node);
    // Removes a cavity triangle and toggles its edges.
    CTriangleList::Position TakeIntoCavity(CTriangleList::Position position, CCavityEdgeSet& edges);
    // Rates an edge of the edge map for a swap; only a gain of 2 or more counts.
    EdgeRating RateEdge(EdgeKey key, const EdgeElements& elements) const;
    // Swaps the diagonal a-b of the quadrilateral a c b f for c-f.
    void FlipEdge(EdgeKey key, const EdgeElements& elements, NodeNumber c, NodeNumber f);
    // Every edge whose rating a swap around these nodes may have changed.
    void EdgesAround(std::initializer_list<NodeNumber> nodes, std::vector<EdgeKey>& edges) const;
    std::uint8_t Degree(NodeNumber node) const { return neighbours_->Counter(node); }
    std::uint8_t Marker(NodeNumber node) const { return nodes_.GetNode(node).marker; }

    CNodeArray& nodes_;
    NodeNumber nodeCount_;
    CTriangleList triangles_;
    std::unique_ptr<CElementArray> elements_;
    CGeoPoint lowerLeft_{0.0, 0.0};
    CGeoPoint upperRight_{1.0, 1.0};
    bool enclosingRemoved_ = false;
    bool elementArrayBuilt_ = false;
    std::unique_ptr<CNodeNeighbours> neighbours_;
    CEdgeElementMap edgeMap_;
    std::vector<CTriangleList::Position> cavity_;
};

}  // namespace q7rova
