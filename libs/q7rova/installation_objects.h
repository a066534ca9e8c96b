#pragma once

#include "libs/q7rova/geo_circle.h"
#include "libs/q7rova/geo_rect.h"
#include "libs/q7rova/mesh_node.h"
#include "libs/q7rova/node_ring.h"
#include "libs/q7rova/pointer_list.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace q7rova {

class CBackfillObject;
class CCableObject;
class CCircularBoundaryObject;
class CDuctObject;

// A region or a circle of the installation's cross-section.
class CInstallationObject {
public:
    virtual ~CInstallationObject() = default;
    // One line naming the object, for collision messages.
    virtual std::string Describe() const = 0;
};

// A rectangle of the tree: the native soil at the root, backfills below it. It
// owns the backfills nested in it and the circles whose innermost rectangle it is.
class CRectangleObject : public CGeoRect, public CInstallationObject {
public:
    CRectangleObject(const CGeoRect& rect, double thermalResistivity, double nodeSpacing);
    ~CRectangleObject() override;

    double resistivity;
    double spacing;
    CRectangleObject* parent = nullptr;
    CPointerList<CBackfillObject> rectangles;
    CPointerList<CCableObject> cables;
    CPointerList<CDuctObject> ducts;
    CPointerList<CCircularBoundaryObject> circularBoundaries;
    // The nodes of the outline, filled by the model builder.
    std::vector<NodeNumber> outlineNodes;

    // Puts the backfill into the innermost rectangle that contains it, moving
    // under it whatever of that rectangle it contains.
    CBackfillObject& AddBackfill(std::unique_ptr<CBackfillObject> backfill);
    // Put into the innermost rectangle that contains the circle.
    CCableObject& AddCable(std::unique_ptr<CCableObject> cable);
    CDuctObject& AddDuct(std::unique_ptr<CDuctObject> duct);
    CCircularBoundaryObject& AddCircularBoundary(std::unique_ptr<CCircularBoundaryObject> boundary);

    // Its own ducts first, then those of the nested rectangles, depth first.
    CDuctObject* FindDuct(int number);

    // The first object that a new rectangle or circle would collide with, or none.
    const CInstallationObject* FindCollision(const CGeoRect& rect) const;
    const CInstallationObject* FindCollision(const CGeoCircle& circle) const;

private:
    template <class Shape>
    const CInstallationObject* FirstCollision(const Shape& shape) const;
    CRectangleObject& InnermostContaining(const CGeoRect& rect);
    CRectangleObject& InnermostContaining(const CGeoCircle& circle);
};

// A condition on one side of the native-soil rectangle: kind 0 none, 1 a fixed value.
struct CSideCondition {
    int kind = 0;
    std::vector<double> values;
};

class CNativeSoilObject : public CRectangleObject {
public:
    // Empty (x1 above x2) until objects widen it; the top stays at the ground surface.
    CNativeSoilObject(double thermalResistivity, double nodeSpacing);

    // Widens the rectangle to 3 m beyond an object's left and right edges and below its lowest point.
    void Grow(double left, double right, double lowest);

    // Top (the ground surface), right, bottom, left.
    std::array<CSideCondition, 4> sides;

    std::string Describe() const override;
};

class CBackfillObject : public CRectangleObject {
public:
    using CRectangleObject::CRectangleObject;
    std::string Describe() const override;
};

class CCableObject : public CGeoCircle, public CInstallationObject {
public:
    CCableObject(const CGeoCircle& circle, double nodeSpacing, std::string key, double heatShare, int cableNumber);

    CRectangleObject* parent = nullptr;
    std::unique_ptr<CNodeRing> ring;
    // For a cable in a duct: the duct and the circles of its cores.
    CDuctObject* duct = nullptr;
    std::vector<CGeoCircle> cores;
    double spacing;
    std::string cableKey;
    // The conductor's heat share per core, then insulation, sheath, concentric
    // wires, armour and pipe.
    std::array<double, 6> heat{};
    int number;
    int heatSourceCount = 0;
    double temperature = 0.0;

    // The ring whose nodes give the cable's temperature: its own, or its duct's.
    const CNodeRing* MeshRing() const;

    std::string Describe() const override;
};

class CDuctObject : public CGeoCircle, public CInstallationObject {
public:
    CDuctObject(const CGeoCircle& outer, int ductNumber, double innerRadius, double nodeSpacing,
                double wallResistivity);

    int number;
    double innerRadius;
    double spacing;
    double resistivity;
    CRectangleObject* parent = nullptr;
    CPointerList<CCableObject> cables;
    std::unique_ptr<CNodeRing> ring;

    // Every core within the duct and no two cores overlapping; the first fault is
    // written to standard error.
    bool CheckCables() const;
    // The equivalent thermal resistivity of the air around the cables; throws
    // CTextException when the cables fill the duct.
    double AirResistivity() const;

    std::string Describe() const override;
};

class CCircularBoundaryObject : public CGeoCircle, public CInstallationObject {
public:
    CCircularBoundaryObject(const CGeoCircle& circle, double nodeSpacing, int kind, double value);

    CRectangleObject* parent = nullptr;
    double spacing;
    // 1 a fixed temperature, 2 the solver's second boundary type.
    int conditionKind;
    double conditionValue;
    std::unique_ptr<CNodeRing> ring;

    std::string Describe() const override;
};

}  // namespace q7rova
