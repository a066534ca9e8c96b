/*
 * Pins down the tolerant comparisons and the plane geometry of points, lines, rectangles and
 * circles with small cases whose answers can be worked out by hand. Most relations are checked
 * from tables, with a trace that names the failing row. Contact points come back through a pointer
 * list that the caller passes in; two helpers copy it into plain values and compare them position
 * by position, so the order in which points are produced is part of what is checked, not just the
 * set.
 */
#include "libs/q7rova/compare_with_tolerance.h"
#include "libs/q7rova/geo_circle.h"
#include "libs/q7rova/geo_line.h"
#include "libs/q7rova/geo_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace q7rova {
namespace {

TEST(CompareWithTolerance, IsRelativeAndExactAgainstZero)
{
    // The tolerance scales with the operands: 1 and 1 + 5e-11 differ by less than 1e-10 of their
    // size and compare equal, while 1 + 2e-10 does not. Against zero nothing is forgiven, so even
    // 1e-300 counts as greater.
    const struct { double a, b; int expected; } cases[] = {
        {0.0, 1e-300, -1},  // no absolute tolerance
        {1e-300, 0.0, +1},
        {0.0, 0.0, 0},
        {-3.0, 0.0, -1},
        {1.0, 1.0 + 5e-11, 0},
        {1.0, 1.0 + 2e-10, -1},
        {1.0 + 2e-10, 1.0, +1},
        {-2.0, -1.0, -1},
        {-1.0, -2.0, +1},
        {-1.0, 2.0, -1},
        {1.0, -2.0, +1},
        {-1.0, -1.0 - 5e-11, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareWithTolerance(c.a, c.b, 1e-10), c.expected) << c.a << " vs " << c.b;

    // No tolerance is passed from here on, so the default applies. It has to stay below about
    // 2e-10 for TolNotEqual to tell the last pair apart.
    EXPECT_TRUE(TolLess(1.0, 2.0));
    EXPECT_TRUE(TolLessEq(1.0, 1.0 + 5e-11));
    EXPECT_TRUE(TolGreaterEq(1.0 + 5e-11, 1.0));
    EXPECT_TRUE(TolGreater(2.0, 1.0));
    EXPECT_TRUE(TolNotEqual(1.0, 1.0 + 2e-10));
    EXPECT_FALSE(TolGreater(1.0, 1.0 + 5e-11));
}

TEST(GeoPoint, ComparesXWithinToleranceThenYExactly)
{
    // The x values differ by 1e-12 and count as equal, so y decides: 2 is less than 3. With x
    // clearly different, as in 1 and 2 below, y plays no part.
    EXPECT_TRUE(CGeoPoint(1.0, 2.0) < CGeoPoint(1.0 + 1e-12, 3.0));
    EXPECT_FALSE(CGeoPoint(1.0 + 1e-12, 3.0) < CGeoPoint(1.0, 2.0));
    EXPECT_TRUE(CGeoPoint(1.0, 5.0) < CGeoPoint(2.0, 0.0));
    EXPECT_TRUE(CGeoPoint(1.0, 2.0) == CGeoPoint(1.0 + 1e-12, 2.0 - 1e-12));
    EXPECT_FALSE(CGeoPoint(0.0, 0.0) == CGeoPoint(1e-300, 0.0));
}

TEST(GeoPoint, FreeFunctions)
{
    // Both windings of the same triangle give 2 * 3 / 2 = 3, so the area carries no sign.
    EXPECT_DOUBLE_EQ(TriangleArea({0, 0}, {2, 0}, {0, 3}), 3.0);
    EXPECT_DOUBLE_EQ(TriangleArea({0, 0}, {0, 3}, {2, 0}), 3.0);
    // Straight down is three quarters of a turn, not -pi/2. The full turn is written as the
    // rounded decimal because EXPECT_DOUBLE_EQ allows only 4 units in the last place; 2 * pi from
    // the standard library is about 1.4e-14 away and would fail.
    EXPECT_DOUBLE_EQ(DirectionAngle({0, 0}, {0, -1}), 6.2831853071796 - std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(DirectionAngle({0, 0}, {-1, 0}), std::numbers::pi);
    const CGeoPoint polar = PolarPoint({1, 1}, 2.0, std::numbers::pi / 2);
    EXPECT_NEAR(polar.x, 1.0, 1e-15);
    EXPECT_DOUBLE_EQ(polar.y, 3.0);
    const CGeoPoint mid = Interpolate({0, 0}, {4, 2}, 0.25);
    EXPECT_EQ(mid.x, 1.0);
    EXPECT_EQ(mid.y, 0.5);
    EXPECT_EQ(CGeoPoint(0, 0).Distance({3, 4}), 5.0);
}

TEST(GeoLine, IntersectsBisectorsAtTheCircumcentre)
{
    // The bisectors are x = 1 and y = 2. They cross at (1, 2), which is equally far from all three
    // corners.
    const CGeoPoint centre =
        PerpendicularBisector({0, 0}, {2, 0}).Intersect(PerpendicularBisector({0, 0}, {0, 4}));
    EXPECT_DOUBLE_EQ(centre.x, 1.0);
    EXPECT_DOUBLE_EQ(centre.y, 2.0);
    const CGeoPoint crossing = CGeoLine(CGeoPoint(0, 0), CGeoPoint(2, 2)).Intersect(CGeoLine(CGeoPoint(0, 2), CGeoPoint(2, 0)));
    EXPECT_DOUBLE_EQ(crossing.x, 1.0);
    EXPECT_DOUBLE_EQ(crossing.y, 1.0);
}

TEST(GeoLine, DegenerateCasesReportAndGoOnWithAFixedResult)
{
    // Errors go to stderr and the call still returns a value, so each step captures the stream
    // around one call. A capture must be ended before the next begins, as gtest allows only one at
    // a time.
    testing::internal::CaptureStderr();
    const CGeoPoint parallel = CGeoLine(CGeoPoint(0, 0), CGeoPoint(1, 1)).Intersect(CGeoLine(CGeoPoint(0, 1), CGeoPoint(1, 2)));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(parallel.x, 1.5);
    EXPECT_EQ(parallel.y, 1.5);
    EXPECT_NE(err.find("ERROR: Attempt to calculate intersection\npoint of two parallel lines"), std::string::npos) << err;

    testing::internal::CaptureStderr();
    // Points 1e-13 apart already count as identical, and the fallback line has the coefficients 1,
    // 0, 0.
    const CGeoLine bisector = PerpendicularBisector({1, 1}, {1, 1 + 1e-13});
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(bisector.a, 1.0);
    EXPECT_EQ(bisector.b, 0.0);
    EXPECT_EQ(bisector.c, 0.0);
    EXPECT_NE(err.find("ERROR: Two identical points."), std::string::npos) << err;

    testing::internal::CaptureStderr();
    const CGeoLine point(CGeoPoint(2, 3), CGeoPoint(2, 3));
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(point.a, 0.0);
    EXPECT_EQ(point.b, 0.0);
    EXPECT_NE(err.find("ERROR in line creation."), std::string::npos) << err;
}

TEST(GeoRect, NormalisesAndRelatesToOtherRectangles)
{
    const CGeoRect swapped(2, 3, 0, 1);
    EXPECT_EQ(swapped.x1, 0.0);
    EXPECT_EQ(swapped.y1, 1.0);
    EXPECT_EQ(swapped.x2, 2.0);
    EXPECT_EQ(swapped.y2, 3.0);

    // Overlaps is not a general test for shared area: a rectangle lying inside the other gives
    // false, and only the crossing and the equal pair give true. Crossing outlines do not count as
    // touching either.
    const struct { CGeoRect a, b; bool contains, touches, overlaps; } cases[] = {
        {{0, 0, 2, 1}, {0, 0, 2, 1}, true, true, true},    // equal
        {{0, 0, 4, 4}, {1, 1, 2, 2}, true, false, false},  // inside, clear of the edges
        {{1, 1, 2, 2}, {0, 0, 4, 4}, false, false, false},
        {{0, 0, 4, 4}, {2, 0, 4, 1}, true, true, false},   // inside in a corner
        {{0, 0, 2, 2}, {1, 1, 3, 3}, false, false, true},  // crossing
        {{0, 0, 2, 1}, {2, 0, 3, 1}, false, true, false},  // side by side
        {{0, 0, 1, 1}, {1, 1, 2, 2}, false, true, false},  // corner to corner
        {{0, 0, 1, 1}, {3, 3, 4, 4}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.x1 << "," << c.b.y1 << "-" << c.b.x2 << "," << c.b.y2);
        EXPECT_EQ(c.a.Contains(c.b), c.contains);
        EXPECT_EQ(c.a.Touches(c.b), c.touches);
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps);
    }
}

TEST(GeoRect, PointTestsAreClosedOpenAndOnTheBoundary)
{
    const CGeoRect r(0, 0, 2, 1);
    EXPECT_TRUE(r.Contains(CGeoPoint(2, 1)));
    EXPECT_FALSE(r.ContainsStrictly(CGeoPoint(2, 0.5)));
    EXPECT_TRUE(r.ContainsStrictly(CGeoPoint(1, 0.5)));
    EXPECT_TRUE(r.IsOnBoundary(CGeoPoint(2, 0.5)));
    EXPECT_TRUE(r.IsOnBoundary(CGeoPoint(1, 1 + 1e-12)));
    EXPECT_FALSE(r.IsOnBoundary(CGeoPoint(1, 0.5)));
    // This point is level with the top edge but lies beyond its end at x = 2, so matching one
    // coordinate is not enough.
    EXPECT_FALSE(r.IsOnBoundary(CGeoPoint(3, 1)));
}

std::vector<CGeoPoint> Points(const CPointerList<CGeoPoint>& list)
{
    std::vector<CGeoPoint> points;
    for (const auto& p : list)
        points.push_back(*p);
    return points;
}

void ExpectPoints(const std::vector<CGeoPoint>& actual, const std::vector<CGeoPoint>& expected)
{
    // Stops this helper before the loop could index past the end of a shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-12) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-12) << "point " << i;
    }
}

TEST(GeoRect, ContactPointsOfTwoRectangles)
{
    // From outside, the result is the two ends of the shared edge, or one point for a corner. From
    // inside, {2, 0, 4, 1} shares the bottom from (2, 0) to (4, 0) and the right side up to (4,
    // 1), which makes three points. On the left side the walk runs downwards, so (0, 2) comes
    // before (0, 1).
    const struct { CGeoRect a, b; int count; std::vector<CGeoPoint> points; } cases[] = {
        {{0, 0, 2, 1}, {2, 0, 3, 1}, 2, {{2, 0}, {2, 1}}},
        {{0, 0, 4, 1}, {1, -1, 2, 0}, 2, {{1, 0}, {2, 0}}},
        {{0, 0, 4, 1}, {3, 1, 6, 5}, 2, {{3, 1}, {4, 1}}},
        {{0, 0, 1, 1}, {1, 1, 2, 2}, 1, {{1, 1}}},
        {{0, 0, 1, 1}, {-1, 1, 0, 2}, 1, {{0, 1}}},
        // From inside: shared pieces counter-clockwise, a common corner once.
        {{0, 0, 4, 4}, {2, 0, 4, 1}, 3, {{2, 0}, {4, 0}, {4, 1}}},
        {{0, 0, 4, 4}, {0, 0, 4, 4}, 4, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
        {{0, 0, 4, 4}, {0, 1, 1, 2}, 2, {{0, 2}, {0, 1}}},
        {{0, 0, 1, 1}, {3, 3, 4, 4}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.x1 << "," << c.b.y1 << "-" << c.b.x2 << "," << c.b.y2);
        // A fresh list for each case, since ContactPoints adds to what the list already holds.
        CPointerList<CGeoPoint> list;
        EXPECT_EQ(c.a.ContactPoints(c.b, list), c.count);
        ExpectPoints(Points(list), c.points);
    }
}

TEST(GeoRect, CircleContactsAndOverlaps)
{
    const CGeoRect square(-1, -1, 1, 1);
    // Puts the centre sqrt(0.5) beyond the corner (1, 1) on both axes, a distance of sqrt(0.5 +
    // 0.5) = 1, so a circle of radius 1 touches just that corner.
    const double diagonal = 1.0 + std::sqrt(0.5);
    const struct { CGeoCircle circle; bool touches, overlaps; std::vector<CGeoPoint> points; } cases[] = {
        {{0, 2, 1}, true, false, {{0, 1}}},
        {{-2, 0.5, 1}, true, false, {{-1, 0.5}}},
        {{diagonal, diagonal, 1}, true, false, {{1, 1}}},
        {{0, 0, 1}, true, false, {{0, -1}, {0, 1}, {-1, 0}, {1, 0}}},  // inside, all four sides
        {{0, 0, 0.5}, false, false, {}},
        {{1, 0, 0.5}, false, true, {}},
        {{0, 0, 5}, false, false, {}},  // the circle holds the square
        {{3, 3, 1}, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.circle.centre.x << "," << c.circle.centre.y << " r " << c.circle.radius);
        EXPECT_EQ(square.Touches(c.circle), c.touches);
        EXPECT_EQ(square.Overlaps(c.circle), c.overlaps);
        CPointerList<CGeoPoint> list;
        EXPECT_EQ(square.ContactPoints(c.circle, list), int(c.points.size()));
        ExpectPoints(Points(list), c.points);
    }
    EXPECT_TRUE(square.Contains(CGeoCircle(0, 0, 1)));
    EXPECT_FALSE(square.Contains(CGeoCircle(0, 0, 1.01)));
}

TEST(GeoRect, OutsideCircleContactGoesToTheHeadOfTheList)
{
    CPointerList<CGeoPoint> list;
    // The point already in the list must survive and end up second; the returned count covers only
    // the point added.
    list.AddTail(CGeoPoint(9, 9));
    EXPECT_EQ(CGeoRect(-1, -1, 1, 1).ContactPoints(CGeoCircle(0, 2, 1), list), 1);
    ExpectPoints(Points(list), {{0, 1}, {9, 9}});
}

TEST(GeoCircle, RelationsBetweenCircles)
{
    const CGeoCircle big(0, 0, 2);
    // With centre distance d, the other circle is contained while d + r <= 2 and apart once d >= 2
    // + r. For r = 1 and d = 2, neither holds (3 > 2 and 2 < 3), so the circles cross. The same
    // circle twice is contained, touching and crossing at once.
    const struct { CGeoCircle other; bool contains, touches, apart, crosses; } cases[] = {
        {{0, 0, 1}, true, false, false, false},
        {{1, 0, 1}, true, true, false, false},   // touching from inside
        {{3, 0, 1}, false, true, true, false},   // touching from outside counts as apart
        {{2, 0, 1}, false, false, false, true},
        {{5, 0, 1}, false, false, true, false},
        {{0, 0, 2}, true, true, false, true},    // the same circle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.centre.x << " r " << c.other.radius);
        EXPECT_EQ(big.Contains(c.other), c.contains);
        EXPECT_EQ(big.Touches(c.other), c.touches);
        EXPECT_EQ(big.IsApart(c.other), c.apart);
        EXPECT_EQ(big.Crosses(c.other), c.crosses);
    }
    CGeoPoint contact;
    ASSERT_TRUE(big.ContactPoint(CGeoCircle(3, 0, 1), contact));
    EXPECT_DOUBLE_EQ(contact.x, 2.0);
    // Crossing circles have two common points, so there is no single contact to return.
    EXPECT_FALSE(big.ContactPoint(CGeoCircle(2, 0, 1), contact));
}

TEST(GeoCircle, OnCircleToleranceIsTheSinglePrecisionValue)
{
    const CGeoCircle unit(0, 0, 1);
    EXPECT_TRUE(unit.IsOnCircle(CGeoPoint(1.0 + 4.9e-5, 0)));
    // Between 5e-5 as a float (4.9999998736...e-05) and as a double.
    EXPECT_FALSE(unit.IsOnCircle(CGeoPoint(1.0 + 4.99999995e-5, 0)));
    EXPECT_TRUE(unit.Contains(CGeoPoint(0, 1)));
    EXPECT_FALSE(unit.ContainsStrictly(CGeoPoint(0, 1)));
    // The centre is 5 away and the radius is 1, which leaves 4; outside the circle the distance is
    // positive.
    EXPECT_DOUBLE_EQ(unit.SignedDistance({3, 4}), 4.0);
    EXPECT_TRUE(unit.Contains(CGeoRect(-0.5, -0.5, 0.5, 0.5)));
}

}  // namespace
}  // namespace q7rova
