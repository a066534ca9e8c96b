#pragma once

#include "libs/q7rova/boundary_segment.h"
#include "libs/q7rova/installation_objects.h"
#include "libs/q7rova/mesh_node.h"
#include "libs/q7rova/node_array.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace q7rova {

class CCableSet;
class CElementArray;
class CTriangleList;
struct CMeshElement;

// Node rows of sector outlines, with the marker given and their boundary state.
void AddLineNodes(CNodeArray& w, const CGeoPoint& p, const CGeoPoint& q, int parts, double h, std::uint8_t marker);
void AddArcNodes(CNodeArray& w, const CGeoPoint& centre, const CGeoPoint& p, const CGeoPoint& q, int parts, double h,
                 std::uint8_t marker, std::uint8_t state);
// The area of a sector outline made at position `first` with n parts per side.
double SectorArea(const CNodeArray& w, unsigned first, int n);

class CFeModel;
class CNodeRing;

// A ring's numbers shifted to model numbers while the object lives.
class ShiftedRing {
public:
    ShiftedRing(CNodeRing& ring, int offset);
    ~ShiftedRing();
    ShiftedRing(const ShiftedRing&) = delete;
    ShiftedRing& operator=(const ShiftedRing&) = delete;

private:
    CNodeRing& ring_;
    int offset_;
};
// Model numbers of W2's nodes (offset + position), which become the fixed boundary.
std::vector<NodeNumber> ShiftedNumbers(CNodeArray& w2, int offset);
// Meshes W2 between its outer ring and the rings inside, writes the records and
// cuts W2 back to n nodes.
void MeshGaps(CFeModel& model, CNodeArray& w2, unsigned firstPhase, unsigned n,
              const std::vector<NodeNumber>& numbers, const std::vector<CNodeRing*>& rings, double resistivity,
              double heatDensity);

// One triangular mesh of the whole cross-section, written as node, element,
// boundary and heat-source records into scratch files of the current folder, and
// joined into the solver's "GRID" file for each cable to be computed.
//
// Numbers written to the files are the model's own: the outline nodes first, then
// every node that a region or an interior adds, in the order written.
class CFeModel {
public:
    // The solver reads every count and number as a 32-bit signed integer and
    // reserves three connection entries per mesh edge of the header; a model
    // beyond these is refused rather than written.
    struct Limits {
        std::uint64_t records = std::numeric_limits<std::int32_t>::max();
        std::uint64_t meshEdges = std::numeric_limits<std::int32_t>::max() / 3;
    };

    CFeModel(CCableSet& cables, CNativeSoilObject& nativeSoil, std::string gridPath,
             std::vector<std::string> extraItems = {});
    ~CFeModel();
    CFeModel(const CFeModel&) = delete;
    CFeModel& operator=(const CFeModel&) = delete;

    // 1 on success, 0 when meshing was abandoned (its message shown, the model
    // files deleted). A CTextException (layer data, duct air, a file that cannot be
    // appended to, a model beyond the record counts) passes to the caller.
    int Generate(int cableInQuestion, unsigned& nodeCount, unsigned& elementCount, unsigned& boundaryCount);
    void MeshRegion(CRectangleObject& rect);

    // Appends the nodes from `first` to the last; they take the next model numbers.
    void WriteNodeRecord(const CNodeArray& nodes, unsigned first);
    // `numbers` maps local node k (1-based, entry 0 unused) to its model number;
    // a local node beyond it is one written after the nodes written so far.
    void WriteElementRecords(const CElementArray& elements, const CNodeArray& nodes,
                             const std::vector<NodeNumber>& numbers, const CEdgeValueMap* regionEdges,
                             double resistivity, double heatDensity);
    bool WriteGridFile(const CCableObject& cable);
    void DeleteScratchFiles();
    void DeleteModelFiles();
    void SetLimits(const Limits& limits) { limits_ = limits; }

    // Cable interiors: each layer an annulus meshed by itself; a ring's numbers
    // become model numbers when shifted by `offset`.
    // `source` holds the ring's nodes under the ring's numbers; the cable stands at
    // the ring's centre.
    void MeshCableInterior(CCableObject& cable, CNodeRing& ring, const CNodeArray& source, int offset);
    void MeshSingleCoreCable(CCableObject& cable, CNodeRing& ring, const CNodeArray& source, int offset);
    void MeshPipeTypeCable(CCableObject& cable, CNodeRing& ring, const CNodeArray& source, int offset);
    void MeshThreeCoreCable(CCableObject& cable, CNodeRing& ring, const CNodeArray& source, int offset);
    // One layer from the outer ring down to diameter d: the inner ring, whose nodes
    // W then holds from position 1, or none when the layer has no thickness.
    std::unique_ptr<CNodeRing> MeshAnnulus(double h, const CNodeRing& outer, CNodeArray& w, double d,
                                           double resistivity, double heat);
    void MeshAnnulusBetweenRings(double h, const CNodeRing& outer, const CNodeRing& inner, CNodeArray& w,
                                 const std::vector<NodeNumber>& numbers, double resistivity, double heat);
    static void AddAnnulusRings(CNodeArray& w, const CGeoCircle& outer, const CGeoCircle& inner, double h,
                                double startAngle);
    // The core centres and the wall contact points (the third only when cradled).
    struct PipeCores {
        std::array<CGeoPoint, 3> centres;
        std::array<CGeoPoint, 3> contacts;
        bool cradled = false;
    };
    PipeCores PlacePipeCores(const CGeoPoint& position, double pipeRadius, double coreRadius, bool cradled) const;
    void MeshCoreGaps(double h, CNodeArray& w2, int offset, const CNodeRing& outer,
                      const std::vector<CNodeRing*>& cores, double resistivity, double heatDensity);
    void MeshPipeCore(CCableObject& cable, CNodeRing& core, const CNodeArray& w2, int offset);
    void MeshThreeCoreCore(CCableObject& cable, CNodeRing& core, const CNodeArray& w2, int offset);
    void CommitCableHeatSources(CCableObject& cable);

    // Sector conductors and duct interiors.
    void MeshSectorCores(CCableObject& cable, CNodeRing& ring, CNodeArray& w, double resistivity, double heat);
    static int MakeSectorOutline(CNodeArray& w, double angle, const CGeoCircle& circle, double apexDistance,
                                 double h, std::uint8_t marker);
    void MeshSectorInterior(const CNodeArray& w, int offset, unsigned first, unsigned last, const CGeoPoint& centre,
                            int n, double resistivity, double heatDensity);
    void MeshDuctInterior(CDuctObject& duct);
    void MeshDuctAir(double h, CNodeArray& w2, int offset, const CNodeRing& inner,
                     const std::vector<CNodeRing*>& rings, double resistivity);
    // A ring closer than the distance (duct air); every ring farther (core gaps).
    static bool IsNearAnyRing(const CGeoPoint& p, const std::vector<CNodeRing*>& rings, double distance);
    static bool IsClearOfAllRings(const CGeoPoint& p, const std::vector<CNodeRing*>& rings, double distance);
    // Free nodes at the centre and on rings of six per spacing inside the circle,
    // where `accept` takes them; their spacing 1.0 leaves them to the fill.
    static void AppendFreeNodes(CNodeArray& w, const CGeoCircle& outer, int layers,
                                const std::function<bool(const CGeoPoint&)>& accept);
    static bool LiesOnAnyRing(const CNodeArray& nodes, const CMeshElement& element,
                              const std::vector<CNodeRing*>& rings);

    // Counters as the header states them.
    unsigned NodesWritten() const { return nodesWritten_; }
    unsigned ElementsWritten() const { return elementsWritten_; }
    unsigned BoundaryRecords() const { return boundaryRecords_; }
    unsigned OutlineNodeCount() const { return outlineNodeCount_; }
    const CNodeArray& Nodes() const { return nodes_; }
    // The mesh edges that the header states.
    std::uint64_t MeshEdgeCount() const;

    // Scratch file names in the current folder.
    static constexpr const char* kNodesFile = "nodes.f4w";
    static constexpr const char* kElementsFile = "elements.f4w";
    static constexpr const char* kBoundaryFile = "boundary.f4w";
    static constexpr const char* kHeatFile = "heat_src.f4w";
    static std::string CableHeatFile(int cableNumber);

private:
    struct RectangleOutline {
        CRectangleObject* rect = nullptr;
        std::array<NodeNumber, 4> corners{};
    };

    void GatherObjects(CRectangleObject& rect);
    void LowerSpacings();
    void PlaceOutlineNodes();
    void InsertOutlineNode(RectangleOutline& outline, NodeNumber node);
    double PerimeterDistance(const CRectangleObject& rect, const CGeoPoint& p) const;
    void AddSideEdges();
    void MeshTree(CRectangleObject& rect);
    void MarkOutline(const RectangleOutline& outline, bool own);
    const RectangleOutline& OutlineOf(const CRectangleObject& rect) const;
    int CircularBoundaryIndex(const CCircularBoundaryObject& boundary) const;
    void AddNodeCount(unsigned count);
    // Deletes the model files and throws the refusal when `needed` exceeds the limit.
    void RefuseIfBeyond(std::uint64_t needed, std::uint64_t limit, const char* what);
    void AddBoundaryRecord();
    // The rings of every cable, duct and circular boundary, with their spacings.
    struct RingOfObject {
        CGeoCircle* circle;
        CNodeRing* ring;
        double spacing;
    };
    std::vector<RingOfObject> Rings() const;

    CCableSet& cables_;
    CNativeSoilObject& nativeSoil_;
    std::string gridPath_;
    std::vector<std::string> extraItems_;

    std::vector<CRectangleObject*> rectangles_;
    std::vector<CCableObject*> cableObjects_;
    std::vector<CDuctObject*> ducts_;
    std::vector<CCircularBoundaryObject*> circularBoundaries_;
    std::vector<RectangleOutline> outlines_;

    CNodeArray nodes_;
    CSegmentMap segments_;
    CEdgeValueMap sideEdges_;
    unsigned outlineNodeCount_ = 0;
    unsigned nodesWritten_ = 0;
    unsigned elementsWritten_ = 0;
    unsigned boundaryRecords_ = 0;
    unsigned heatSourceRecords_ = 0;
    int cableInQuestion_ = -1;
    Limits limits_;
};

}  // namespace q7rova
