/*
 * Tests a rectangle against points, rectangles and circles and lists where outlines meet. Several
 * tests reduce the other shape to its centre by growing or shrinking this rectangle by the other's
 * half size, which turns them into point tests. Touching, overlapping and containing are kept
 * apart: a shape nested inside another does not overlap it. The ContactPoints methods ask Touches
 * first and then work out which kind of contact it is, outside cases before inside ones.
 */
#include "libs/q7rova/geo_rect.h"

#include "libs/q7rova/compare_with_tolerance.h"
#include "libs/q7rova/geo_circle.h"

#include <algorithm>
#include <utility>

namespace q7rova {

CGeoRect::CGeoRect(double ax1, double ay1, double ax2, double ay2) : x1(ax1), y1(ay1), x2(ax2), y2(ay2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
}

void CGeoRect::Inflate(double dx, double dy)
{
    x1 -= dx;
    y1 -= dy;
    x2 += dx;
    y2 += dy;
}

bool CGeoRect::Contains(const CGeoPoint& p) const
{
    return TolLessEq(x1, p.x) && TolLessEq(p.x, x2) && TolLessEq(y1, p.y) && TolLessEq(p.y, y2);
}

bool CGeoRect::ContainsStrictly(const CGeoPoint& p) const
{
    return TolLess(x1, p.x) && TolLess(p.x, x2) && TolLess(y1, p.y) && TolLess(p.y, y2);
}

bool CGeoRect::IsOnBoundary(const CGeoPoint& p) const
{
    const bool onSide = (TolEqual(p.x, x1) || TolEqual(p.x, x2)) && TolLessEq(y1, p.y) && TolLessEq(p.y, y2);
    const bool onBottomOrTop = (TolEqual(p.y, y1) || TolEqual(p.y, y2)) && TolLessEq(x1, p.x) && TolLessEq(p.x, x2);
    return onSide || onBottomOrTop;
}

bool CGeoRect::Contains(const CGeoRect& r) const
{
    // The size test must come first, because Shrunk swaps reversed sides. A width of 2 shrunk by
    // half of 4 turns from 0..2 into 2..0, comes back as 0..2, and would accept the centre of a
    // rectangle that is too wide.
    if (TolLess(Width(), r.Width()) || TolLess(Height(), r.Height()))
        return false;
    return Shrunk(r.Width() / 2.0, r.Height() / 2.0).Contains(r.Centre());
}

bool CGeoRect::Contains(const CGeoCircle& c) const
{
    // The same guard against swapped sides as for rectangles, with the diameter as both width and
    // height.
    if (TolLess(Width(), 2.0 * c.radius) || TolLess(Height(), 2.0 * c.radius))
        return false;
    return Shrunk(c.radius, c.radius).Contains(c.centre);
}

bool CGeoRect::Touches(const CGeoRect& r) const
{
    const double halfWidth = r.Width() / 2.0;
    const double halfHeight = r.Height() / 2.0;
    const CGeoPoint centre = r.Centre();
    // The centre of r lies on the grown outline for contact from outside and on the shrunk outline
    // for contact from inside. Because Shrunk swaps reversed sides, the second test also finds an
    // r that encloses this rectangle and touches it.
    return Grown(halfWidth, halfHeight).IsOnBoundary(centre) || Shrunk(halfWidth, halfHeight).IsOnBoundary(centre);
}

bool CGeoRect::Overlaps(const CGeoRect& r) const
{
    // Equal rectangles are settled here, since each contains the other and the last line would
    // deny the overlap.
    if (TolEqual(x1, r.x1) && TolEqual(y1, r.y1) && TolEqual(x2, r.x2) && TolEqual(y2, r.y2))
        return true;
    return Grown(r.Width() / 2.0, r.Height() / 2.0).ContainsStrictly(r.Centre()) && !Contains(r) && !r.Contains(*this);
}

bool CGeoRect::Touches(const CGeoCircle& c) const
{
    const double r = c.radius;
    const double cx = c.centre.x;
    const double cy = c.centre.y;
    // Contact from inside: the centre is one radius from a side.
    if (Shrunk(r, r).IsOnBoundary(c.centre))
        return true;

    const bool withinX = TolLessEq(x1, cx) && TolLessEq(cx, x2);
    const bool withinY = TolLessEq(y1, cy) && TolLessEq(cy, y2);
    // Contact with a side from outside needs the centre one radius away and level with that side;
    // beyond its ends only the corner can be touched.
    if ((TolEqual(cy, y1 - r) && withinX) || (TolEqual(cx, x2 + r) && withinY) ||
        (TolEqual(cy, y2 + r) && withinX) || (TolEqual(cx, x1 - r) && withinY))
        return true;

    // Each box is the square of side r diagonally outside a corner. With the corner at (0,0) and r
    // = 5, a centre at (-3,-4) fails the side tests but is exactly 5 from the corner.
    const CGeoRect cornerBoxes[4] = {
        CGeoRect(x1 - r, y1 - r, x1, y1), CGeoRect(x2, y1 - r, x2 + r, y1),
        CGeoRect(x2, y2, x2 + r, y2 + r), CGeoRect(x1 - r, y2, x1, y2 + r)};
    const CGeoPoint corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (int i = 0; i < 4; ++i) {
        if (cornerBoxes[i].ContainsStrictly(c.centre) && TolEqual(c.centre.Distance(corners[i]), r))
            return true;
    }
    return false;
}

bool CGeoRect::Overlaps(const CGeoCircle& c) const
{
    // A rectangle wholly within the circle is nested, not overlapping; without this exit its
    // corners would report an overlap.
    if (c.Contains(*this))
        return false;
    const CGeoPoint corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (const CGeoPoint& corner : corners) {
        if (c.ContainsStrictly(corner))
            return true;
    }
    const double r = c.radius;
    // A centre less than r from a side, on either side of it, makes the circle cut that side. The
    // strict test leaves out circles that only touch, and also a circle lying wholly inside.
    const CGeoRect bands[4] = {
        CGeoRect(x1, y1 - r, x2, y1 + r), CGeoRect(x2 - r, y1, x2 + r, y2),
        CGeoRect(x1, y2 - r, x2, y2 + r), CGeoRect(x1 - r, y1, x1 + r, y2)};
    for (const CGeoRect& band : bands) {
        if (band.ContainsStrictly(c.centre))
            return true;
    }
    return false;
}

int CGeoRect::ContactPoints(const CGeoRect& b, CPointerList<CGeoPoint>& list) const
{
    if (!Touches(b))
        return 0;

    // Corner to corner from outside.
    const struct { bool meets; CGeoPoint at; } corners[4] = {
        {TolEqual(b.x2, x1) && TolEqual(b.y2, y1), {x1, y1}},
        {TolEqual(b.x1, x2) && TolEqual(b.y2, y1), {x2, y1}},
        {TolEqual(b.x1, x2) && TolEqual(b.y1, y2), {x2, y2}},
        {TolEqual(b.x2, x1) && TolEqual(b.y1, y2), {x1, y2}}};
    // Corner contacts are settled before the edges, as they satisfy an edge test too and would add
    // the same point twice.
    for (const auto& corner : corners) {
        if (corner.meets) {
            list.AddTail(corner.at);
            return 1;
        }
    }

    // Along an edge from outside: the two ends of the shared piece.
    auto addPiece = [&list](CGeoPoint from, CGeoPoint to) {
        list.AddTail(from);
        list.AddTail(to);
        return 2;
    };
    if (TolEqual(b.y2, y1))
        return addPiece({std::max(x1, b.x1), y1}, {std::min(x2, b.x2), y1});
    if (TolEqual(b.y1, y2))
        return addPiece({std::max(x1, b.x1), y2}, {std::min(x2, b.x2), y2});
    if (TolEqual(b.x2, x1))
        return addPiece({x1, std::max(y1, b.y1)}, {x1, std::min(y2, b.y2)});
    if (TolEqual(b.x1, x2))
        return addPiece({x2, std::max(y1, b.y1)}, {x2, std::min(y2, b.y2)});

    // From inside: this outline walked counter-clockwise, each shared piece in
    // walking order, without repeating a common corner.
    const struct { bool shared; CGeoPoint first; CGeoPoint last; } edges[4] = {
        {TolEqual(b.y1, y1), {std::max(x1, b.x1), y1}, {std::min(x2, b.x2), y1}},
        {TolEqual(b.x2, x2), {x2, std::max(y1, b.y1)}, {x2, std::min(y2, b.y2)}},
        {TolEqual(b.y2, y2), {std::min(x2, b.x2), y2}, {std::max(x1, b.x1), y2}},
        {TolEqual(b.x1, x1), {x1, std::min(y2, b.y2)}, {x1, std::max(y1, b.y1)}}};
    bool havePrevious = false;
    bool haveFirst = false;
    CGeoPoint previousLast;
    CGeoPoint firstAdded;
    // Equal rectangles give the four corners once each. For 0..4 by 0..4 holding 0..2 by 0..2 in
    // its lower left corner, the bottom gives (0,0) and (2,0), and the left side adds only (0,2).
    for (int i = 0; i < 4; ++i) {
        const auto& edge = edges[i];
        if (!edge.shared) {
            // A gap in the walk ends the chain, so the next shared piece adds its own first point.
            havePrevious = false;
            continue;
        }
        const bool sameAsPrevious =
            havePrevious && previousLast.x == edge.first.x && previousLast.y == edge.first.y;
        if (!sameAsPrevious) {
            list.AddTail(edge.first);
            if (!haveFirst) {
                haveFirst = true;
                firstAdded = edge.first;
            }
        }
        // Only the left side can lead back to the point where the walk began.
        const bool closesWalk = i == 3 && haveFirst && firstAdded.x == edge.last.x && firstAdded.y == edge.last.y;
        if (!closesWalk) {
            list.AddTail(edge.last);
            if (!haveFirst) {
                haveFirst = true;
                firstAdded = edge.last;
            }
        }
        havePrevious = true;
        previousLast = edge.last;
    }
    return static_cast<int>(list.GetCount());
}

int CGeoRect::ContactPoints(const CGeoCircle& c, CPointerList<CGeoPoint>& list) const
{
    if (!Touches(c))
        return 0;
    const double r = c.radius;
    const double cx = c.centre.x;
    const double cy = c.centre.y;

    // Clamps the centre's y to the side, so a circle beyond an end gets the corner.
    auto pointOnSide = [&](double x) {
        if (TolLessEq(cy, y1))
            return CGeoPoint(x, y1);
        if (TolLess(cy, y2))
            return CGeoPoint(x, cy);
        return CGeoPoint(x, y2);
    };
    if (TolLessEq(cx, x1)) {
        list.AddHead(pointOnSide(x1));
        return 1;
    }
    // Between the two sides, a circle that touches neither bottom nor top from outside falls
    // through to the inside cases.
    if (TolLess(cx, x2)) {
        if (TolEqual(cy, y1 - r)) {
            list.AddHead(CGeoPoint(cx, y1));
            return 1;
        }
        if (TolEqual(cy, y2 + r)) {
            list.AddHead(CGeoPoint(cx, y2));
            return 1;
        }
    } else {
        list.AddHead(pointOnSide(x2));
        return 1;
    }

    // From inside.
    if (TolEqual(cy, y1 + r))
        list.AddTail(CGeoPoint(cx, y1));
    if (TolEqual(cy, y2 - r))
        list.AddTail(CGeoPoint(cx, y2));
    if (TolEqual(cx, x1 + r))
        list.AddTail(CGeoPoint(x1, cy));
    if (TolEqual(cx, x2 - r))
        list.AddTail(CGeoPoint(x2, cy));
    // Several sides can be touched at once: radius 1 in a 2 by 2 square adds four points, in the
    // order bottom, top, left, right.
    return static_cast<int>(list.GetCount());
}

}  // namespace q7rova
