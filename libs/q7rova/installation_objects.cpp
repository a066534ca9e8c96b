/*
 * Keeps the cross-section as a tree of rectangles and tells whether a new shape fits into it. The
 * collision search walks down from the root through rectangles that contain the shape; the add
 * methods walk down likewise to the innermost one, which takes ownership and becomes the parent.
 * Adding makes no collision test, so the search has to come first, and before that the native soil
 * must have grown around the shape, since a root that does not contain it counts as the collision.
 * Ducts check their cores and derive the resistivity of their air.
 */
#include "libs/q7rova/installation_objects.h"

#include "libs/q7rova/compare_with_tolerance.h"
#include "libs/q7rova/number_text.h"
#include "libs/q7rova/text_exception.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <numbers>
#include <type_traits>

namespace q7rova {

namespace {
constexpr double kCoreTolerance = 1e-4;

// "(%.3lf,%.3lf)"
std::string PositionText(const CGeoPoint& p)
{
    return "(" + FixedText(p.x, 3) + "," + FixedText(p.y, 3) + ")";
}

// "%7.4f"
std::string Coordinate(double value)
{
    std::string text = FixedText(value, 4);
    return text.size() < 7 ? std::string(7 - text.size(), ' ') + text : text;
}

// Hands over the items that lie within the region and points them to their new owner. The loop
// does not step after Detach, so it relies on Detach to move the iterator on to the next item.
template <class T>
bool MoveContained(CPointerList<T>& from, CPointerList<T>& to, const CGeoRect& region, CRectangleObject& owner)
{
    bool moved = false;
    for (auto it = from.begin(); it != from.end();) {
        if (region.Contains(**it)) {
            std::unique_ptr<T> item = from.Detach(it);
            item->parent = &owner;
            to.AddTail(std::move(item));
            moved = true;
        } else {
            ++it;
        }
    }
    return moved;
}

// The shape's type picks the test at compile time: a new rectangle meets circles that it overlaps
// or that enclose it, a new circle meets those not apart from it. The list order decides which one
// is reported.
template <class List, class Shape>
const CInstallationObject* FirstCircleMeeting(const List& list, const Shape& shape)
{
    for (const auto& item : list) {
        const CGeoCircle& circle = *item;
        bool meets;
        if constexpr (std::is_same_v<Shape, CGeoRect>)
            meets = shape.Overlaps(circle) || circle.Contains(shape);
        else
            meets = !shape.IsApart(circle);
        if (meets)
            return item.get();
    }
    return nullptr;
}
}  // namespace

// Rectangles of the tree.

CRectangleObject::CRectangleObject(const CGeoRect& rect, double thermalResistivity, double nodeSpacing)
    : CGeoRect(rect), resistivity(thermalResistivity), spacing(nodeSpacing)
{
}

CRectangleObject::~CRectangleObject() = default;

// Descends into the first child that contains the rectangle and does not look at later ones, so it
// relies on siblings not overlapping.
CRectangleObject& CRectangleObject::InnermostContaining(const CGeoRect& rect)
{
    for (const auto& child : rectangles) {
        if (child->Contains(rect))
            return child->InnermostContaining(rect);
    }
    return *this;
}

CRectangleObject& CRectangleObject::InnermostContaining(const CGeoCircle& circle)
{
    for (const auto& child : rectangles) {
        if (child->Contains(circle))
            return child->InnermostContaining(circle);
    }
    return *this;
}

CBackfillObject& CRectangleObject::AddBackfill(std::unique_ptr<CBackfillObject> backfill)
{
    CRectangleObject& home = InnermostContaining(static_cast<const CGeoRect&>(*backfill));
    const CGeoRect region = *backfill;
    // Only what lies directly in the home rectangle is tested; deeper objects come along with
    // their rectangle. The backfill joins the home list after these moves, otherwise it would be
    // tested against its own region.
    MoveContained(home.rectangles, backfill->rectangles, region, *backfill);
    MoveContained(home.cables, backfill->cables, region, *backfill);
    MoveContained(home.ducts, backfill->ducts, region, *backfill);
    MoveContained(home.circularBoundaries, backfill->circularBoundaries, region, *backfill);
    backfill->parent = &home;
    return home.rectangles.AddTail(std::move(backfill));
}

CCableObject& CRectangleObject::AddCable(std::unique_ptr<CCableObject> cable)
{
    CRectangleObject& home = InnermostContaining(static_cast<const CGeoCircle&>(*cable));
    // The parent is set while the pointer still owns the cable; after the move it is empty.
    cable->parent = &home;
    return home.cables.AddTail(std::move(cable));
}

CDuctObject& CRectangleObject::AddDuct(std::unique_ptr<CDuctObject> duct)
{
    CRectangleObject& home = InnermostContaining(static_cast<const CGeoCircle&>(*duct));
    duct->parent = &home;
    return home.ducts.AddTail(std::move(duct));
}

CCircularBoundaryObject& CRectangleObject::AddCircularBoundary(std::unique_ptr<CCircularBoundaryObject> boundary)
{
    CRectangleObject& home = InnermostContaining(static_cast<const CGeoCircle&>(*boundary));
    boundary->parent = &home;
    return home.circularBoundaries.AddTail(std::move(boundary));
}

CDuctObject* CRectangleObject::FindDuct(int number)
{
    for (const auto& duct : ducts) {
        if (duct->number == number)
            return duct.get();
    }
    for (const auto& child : rectangles) {
        if (CDuctObject* found = child->FindDuct(number))
            return found;
    }
    return nullptr;
}

namespace {
// A nested rectangle in the way of a new shape: crossed by it, or enclosed by a circle.
bool Blocks(const CBackfillObject& child, const CGeoRect& rect)
{
    return child.Overlaps(rect);
}

bool Blocks(const CBackfillObject& child, const CGeoCircle& circle)
{
    return child.Overlaps(circle) || circle.Contains(static_cast<const CGeoRect&>(child));
}
}  // namespace

// Returns null when the shape fits. A circle inside backfill A is tested against the circles
// directly in the soil, then against those in A; the contents of a sibling that does not contain
// the circle are not searched.
template <class Shape>
const CInstallationObject* CRectangleObject::FirstCollision(const Shape& shape) const
{
    // Only the root must hold everything.
    if (!parent && !Contains(shape))
        return this;
    for (const auto* found : {FirstCircleMeeting(cables, shape), FirstCircleMeeting(ducts, shape),
                              FirstCircleMeeting(circularBoundaries, shape)}) {
        if (found)
            return found;
    }
    for (const auto& child : rectangles) {
        if (Blocks(*child, shape))
            return child.get();
        if (child->Contains(shape)) {
            if (const CInstallationObject* found = child->FirstCollision(shape))
                return found;
        }
    }
    return nullptr;
}

const CInstallationObject* CRectangleObject::FindCollision(const CGeoRect& rect) const
{
    return FirstCollision(rect);
}

const CInstallationObject* CRectangleObject::FindCollision(const CGeoCircle& circle) const
{
    return FirstCollision(circle);
}

// The native soil.

CNativeSoilObject::CNativeSoilObject(double thermalResistivity, double nodeSpacing)
    : CRectangleObject(CGeoRect(), thermalResistivity, nodeSpacing)
{
    // The limits start out reversed so that the first call of Grow replaces both, wherever the
    // object lies.
    x1 = std::numeric_limits<double>::max();
    x2 = -std::numeric_limits<double>::max();
    y1 = 0.0;
    y2 = 0.0;
    // The top side is held at the value 0; the other three keep kind 0.
    sides[0] = CSideCondition{1, {0.0}};
}

// Depth grows with y. A circle of radius 0.1 centred at (1, 2) asks for x from -2.1 to 4.1 and a
// y2 of 5.1; edges that already reach further stay.
void CNativeSoilObject::Grow(double left, double right, double lowest)
{
    x1 = std::min(x1, left - 3.0);
    x2 = std::max(x2, right + 3.0);
    y2 = std::max(y2, lowest + 3.0);
}

// The cable's own ring takes precedence; the result is null while neither it nor its duct has one.
const CNodeRing* CCableObject::MeshRing() const
{
    return ring ? ring.get() : duct != nullptr ? duct->ring.get() : nullptr;
}

std::string CNativeSoilObject::Describe() const
{
    return "NATIVE SOIL RECTANGLE:\n    (" + Coordinate(x1) + ", " + Coordinate(y1) + ") x (" + Coordinate(x2) + ", " +
           Coordinate(y2) + ")";
}

std::string CBackfillObject::Describe() const
{
    return "Backfill: " + PositionText({x1, y1}) + " -> (" + FixedText(x2, 3) + ", " + FixedText(y2, 3) + ")";
}

// Circles.

CCableObject::CCableObject(const CGeoCircle& circle, double nodeSpacing, std::string key, double heatShare,
                           int cableNumber)
    : CGeoCircle(circle), spacing(nodeSpacing), cableKey(std::move(key)), number(cableNumber)
{
    heat[0] = heatShare;
}

std::string CCableObject::Describe() const
{
    return "Cable" + std::to_string(number) + " @ " + PositionText(centre);
}

CDuctObject::CDuctObject(const CGeoCircle& outer, int ductNumber, double inner, double nodeSpacing,
                         double wallResistivity)
    : CGeoCircle(outer), number(ductNumber), innerRadius(inner), spacing(nodeSpacing), resistivity(wallResistivity)
{
}

std::string CDuctObject::Describe() const
{
    return "Duct" + std::to_string(number) + " @ " + PositionText(centre);
}

// Collects the cores of all cables first, so that the pair test also covers cores of different
// cables. A duct without cores passes.
bool CDuctObject::CheckCables() const
{
    std::vector<const CGeoCircle*> cores;
    for (const auto& cable : cables) {
        for (const CGeoCircle& core : cable->cores)
            cores.push_back(&core);
    }
    auto at = [](const CGeoCircle& core) {
        return "@(" + GeneralText(core.centre.x) + "," + GeneralText(core.centre.y) + ")";
    };
    const std::string prefix = "\nERROR in Duct" + std::to_string(number) + ": cable ";
    for (const CGeoCircle* core : cores) {
        // A core's centre may be as far out as the inner radius less the core's own: with 0.05 and
        // 0.02 that is 0.03, give or take the tolerance.
        if (!TolLessEq(centre.Distance(core->centre), innerRadius - core->radius, kCoreTolerance)) {
            std::cerr << prefix << at(*core) << " is not within duct pipe.\n";
            return false;
        }
    }
    for (std::size_t i = 0; i < cores.size(); ++i) {
        for (std::size_t j = i + 1; j < cores.size(); ++j) {
            const CGeoCircle& a = *cores[i];
            const CGeoCircle& b = *cores[j];
            // Cores may touch: with radii of 0.02 each, centres 0.04 apart pass.
            if (a.centre != b.centre && !TolLessEq(a.radius + b.radius, a.centre.Distance(b.centre), kCoreTolerance)) {
                std::cerr << prefix << at(a) << " overlaps with cable " << at(b) << "\n";
                return false;
            }
        }
    }
    return true;
}

// Replaces the cores by one circle of the same total area, with diameter de, inside the inner
// diameter dd. Three cores of radius 0.01 give de = sqrt(3 * 0.0004), about 0.0346; with an inner
// radius of 0.05, dd is 0.1, t about 0.774 and the result about 4.59.
double CDuctObject::AirResistivity() const
{
    double sum = 0.0;
    for (const auto& cable : cables) {
        if (cable->cores.empty())
            continue;
        // The first core stands for all cores of the cable, so they are taken to share one radius.
        const double d = 2.0 * cable->cores.front().radius;
        sum += static_cast<double>(cable->cores.size()) * d * d;
    }
    const double de = std::sqrt(sum);
    // Without cores the ratio dd / de below would divide by zero.
    if (de == 0.0)
        return 5.2;
    const double dd = 2.0 * innerRadius;
    // At de = dd the logarithm would be zero, and beyond that negative.
    if (de >= dd)
        throw CTextException("\nERROR in Duct" + std::to_string(number) +
                             " (computing thermal res. of air): duct too small for cables?\n");
    const double t = static_cast<double>(5.2f) / (1.0 + 165.0 * de);
    return 2.0 * std::numbers::pi * t / std::log(dd / de);
}

CCircularBoundaryObject::CCircularBoundaryObject(const CGeoCircle& circle, double nodeSpacing, int kind, double value)
    : CGeoCircle(circle), spacing(nodeSpacing), conditionKind(kind), conditionValue(value)
{
}

std::string CCircularBoundaryObject::Describe() const
{
    return "Circular boundary @ " + PositionText(centre);
}

}  // namespace q7rova
