/*
 * Checks the Collision geometry routines through table-driven cases, each test building its own
 * Collision. Triangle-against-triangle results are measured against one fixed floor triangle in
 * both argument orders. The segment, line and plane queries share a right triangle in z = 0 with
 * normal +z, and the cases separate whether a routine reports a hit from whether it writes the
 * crossing point and the two signed distances. Outputs are pre-filled with markers so that a
 * surviving marker shows a field was left alone.
 */
#include "render/Collision.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Sets only x, y and z; the two distance fields keep the zero FPointStartsAtZero checks, so
// expected outputs built here compare cleanly.
FPoint point(float x, float y, float z) {
    FPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

// Corners are raw float[3] arrays, the form tri_tri_intersect takes, rather than FPoint.
struct Triangle {
    float a[3], b[3], c[3];
};

// A triangle in the plane z = 0 covering x, y >= -1 with x + y <= 2.
const Triangle kFloor = {{-1, -1, 0}, {3, -1, 0}, {-1, 3, 0}};

}  // namespace

// Later tests reset outputs with FPoint() and rely on every field, the distances included, reading
// zero afterwards.
TEST(CollisionTest, FPointStartsAtZero) {
    FPoint p;
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(p.distance0, 0.0f);
    EXPECT_EQ(p.distance1, 0.0f);
}

// Only a crossing through the floor's area counts. Coplanar pairs, even overlapping ones, a touch
// outside the floor and a zero-area triangle all give 0. A corner within a tiny tolerance of the
// plane still touches: 5e-8 does, 0.001 does not.
TEST(CollisionTest, TriangleTriangleTable) {
    const struct {
        const char* name;
        Triangle u;
        int expected;
    } cases[] = {
        {"upright triangle piercing the floor", {{0, 0, -1}, {0, 0, 1}, {0, 5, 0}}, 1},
        {"crossing with part of its edge inside", {{0.5f, 0.5f, -1}, {0.5f, 0.5f, 2}, {0.5f, -3, 0.5f}}, 1},
        {"crosses the plane beside the floor", {{0, 5, -1}, {0, 5, 1}, {0, 8, 0}}, 0},
        {"parallel plane above", {{-1, -1, 1}, {3, -1, 1}, {-1, 3, 1}}, 0},
        {"wholly below", {{0, 0, -3}, {1, 0, -2}, {0, 1, -2}}, 0},
        {"one corner exactly on the floor", {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}}, 1},
        {"one corner within the epsilon", {{0, 0, 0.00000005f}, {0, 1, 1}, {1, 0, 1}}, 1},
        {"one corner just off the floor", {{0, 0, 0.001f}, {0, 1, 1}, {1, 0, 1}}, 0},
        {"one corner on the plane outside the floor", {{5, 5, 0}, {5, 6, 1}, {6, 5, 1}}, 0},
        {"coplanar and overlapping", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 0},
        {"coplanar and apart", {{10, 10, 0}, {11, 10, 0}, {10, 11, 0}}, 0},
        {"no area, lying across the floor", {{0, 0, -1}, {0, 0, 1}, {0, 0, 0}}, 0},
    };
    Collision collision;
    for (const auto& c : cases) {
        EXPECT_EQ(collision.tri_tri_intersect(kFloor.a, kFloor.b, kFloor.c, c.u.a, c.u.b, c.u.c), c.expected)
            << c.name;
        // The test is symmetric in the two triangles.
        EXPECT_EQ(collision.tri_tri_intersect(c.u.a, c.u.b, c.u.c, kFloor.a, kFloor.b, kFloor.c), c.expected)
            << c.name << " (swapped)";
    }
}

TEST(CollisionTest, IntervalsOfCoplanarCornersAreLeftUnwritten) {
    Collision collision;
    float a = 7.0f;
    float b = 8.0f;
    // With all three distances zero the triangle is coplanar and neither bound is written, so 7
    // and 8 survive.
    collision.COMPUTE_INTERVALS(1, 2, 3, 0, 0, 0, 0, 0, &a, &b);
    EXPECT_EQ(a, 7.0f);
    EXPECT_EQ(b, 8.0f);
    // d0 alone on its side: the interval runs from its corner's crossings.
    collision.COMPUTE_INTERVALS(0, 4, 8, -1, 1, 1, -1, -1, &a, &b);
    EXPECT_FLOAT_EQ(a, 2.0f);
    EXPECT_FLOAT_EQ(b, 4.0f);
}

// Triangle (0,0,0), (4,0,0), (0,4,0) turning positively about n = +z, d = 0.
TEST(CollisionTest, SegmentAgainstTriangleTable) {
    const FPoint n = point(0, 0, 1);
    const FPoint c1 = point(0, 0, 0);
    const FPoint c2 = point(4, 0, 0);
    const FPoint c3 = point(0, 4, 0);
    const FPoint untouched = point(9, 9, 9);
    const struct {
        const char* name;
        FPoint p0, p1;
        int expected;
        // Rows where x, y, z must stay unwritten expect the untouched marker. The distances are
        // compared in every row, so they are stored whether or not a crossing is found.
        FPoint out;  // x, y, z expected; distance0 = n.p1, distance1 = n.p0
    } cases[] = {
        {"crossing inside", point(1, 1, -1), point(1, 1, 1), 1, point(1, 1, 0)},
        {"crossing downwards", point(1, 2, 3), point(1, 2, -1), 1, point(1, 2, 0)},
        {"crossing outside still writes the point", point(5, 5, -1), point(5, 5, 1), 0, point(5, 5, 0)},
        {"crossing on the long edge", point(2, 2, -1), point(2, 2, 1), 1, point(2, 2, 0)},
        {"both ends above", point(1, 1, 1), point(1, 1, 2), 0, untouched},
        {"both ends below", point(1, 1, -2), point(1, 1, -1), 0, untouched},
        {"p0 on the plane, p1 above", point(1, 1, 0), point(1, 1, 1), 0, untouched},
        {"p0 on the plane, p1 below", point(1, 1, 0), point(1, 1, -1), 1, point(1, 1, 0)},
        {"p1 on the plane, p0 below", point(1, 1, -1), point(3, 3, 0), 0, point(3, 3, 0)},
    };
    Collision collision;
    for (const auto& c : cases) {
        // Reset per case, so a marker still in place proves this call skipped the write.
        FPoint out = untouched;
        // An end lying on the plane matters by which end it is. With p0 on the plane, the point is
        // written and a hit reported only when p1 is below. With p1 on the plane, the point is
        // written but 0 is returned.
        EXPECT_EQ(collision.lineIntersectTriangleCalcPosition(n, 0.0f, c1, c2, c3, c.p0, c.p1, out), c.expected)
            << c.name;
        EXPECT_EQ(out.x, c.out.x) << c.name;
        EXPECT_EQ(out.y, c.out.y) << c.name;
        EXPECT_EQ(out.z, c.out.z) << c.name;
        EXPECT_EQ(out.distance0, c.p1.z) << c.name;
        EXPECT_EQ(out.distance1, c.p0.z) << c.name;

        // The plane constant may come first; same test.
        FPoint again = untouched;
        EXPECT_EQ(collision.lineIntersectTriangleCalcPosition(0.0f, n, c1, c2, c3, c.p0, c.p1, again), c.expected);
        EXPECT_EQ(again.x, out.x);
    }
}

TEST(CollisionTest, PlaneConstantShiftsTheDistances) {
    Collision collision;
    FPoint out;
    // Plane z = 2 with a triangle lifted onto it.
    int hit = collision.lineIntersectTriangleCalcPosition(point(0, 0, 1), 2.0f, point(0, 0, 2), point(4, 0, 2),
                                                          point(0, 4, 2), point(1, 1, 0), point(1, 1, 4), out);
    EXPECT_EQ(hit, 1);
    // With n = +z and d = 2, distance0 = n.p1 - d = 4 - 2 = 2 and distance1 = n.p0 - d = 0 - 2 =
    // -2.
    EXPECT_EQ(out.distance0, 2.0f);
    EXPECT_EQ(out.distance1, -2.0f);
    EXPECT_FLOAT_EQ(out.z, 2.0f);
}

TEST(CollisionTest, VariantsWithOtherSideRules) {
    const FPoint n = point(0, 0, 1);
    const FPoint c1 = point(0, 0, 0);
    const FPoint c2 = point(4, 0, 0);
    const FPoint c3 = point(0, 4, 0);
    Collision collision;

    // Wholly below: the object check extends the line up to the plane.
    FPoint out;
    EXPECT_EQ(collision.lineIntersectTriangleCalcPositionCheckObject(n, 0, c1, c2, c3, point(1, 1, -2),
                                                                     point(1, 1, -1), out), 1);
    EXPECT_FLOAT_EQ(out.z, 0.0f);
    out = FPoint();
    // Wholly above is not extended: 0 is returned and x keeps the zero FPoint() gave it.
    EXPECT_EQ(collision.lineIntersectTriangleCalcPositionCheckObject(n, 0, c1, c2, c3, point(1, 1, 1),
                                                                     point(1, 1, 2), out), 0);
    EXPECT_EQ(out.x, 0.0f);

    // Wholly above: the SP form goes on; a negative end stops it at once.
    out = FPoint();
    EXPECT_EQ(collision.lineIntersectTriangleCalcPositionSP(n, 0, c1, c2, c3, point(1, 1, 2), point(1, 1, 1), out),
              1);
    EXPECT_FLOAT_EQ(out.z, 0.0f);
    out = FPoint();
    out.distance1 = 42.0f;
    EXPECT_EQ(collision.lineIntersectTriangleCalcPositionSP(n, 0, c1, c2, c3, point(1, 1, 2), point(1, 1, -1), out),
              0);
    EXPECT_EQ(out.distance0, -1.0f);
    EXPECT_EQ(out.distance1, 42.0f) << "not stored after a negative distance0";
    // Here distance0 = 1 is not negative, so the routine stores distance1 = -2, yet still reports
    // no hit.
    EXPECT_EQ(collision.lineIntersectTriangleCalcPositionSP(n, 0, c1, c2, c3, point(1, 1, -2), point(1, 1, 1), out),
              0);
    EXPECT_EQ(out.distance1, -2.0f);
}

TEST(CollisionTest, LineAgainstTriangleAndPlane) {
    const FPoint n = point(0, 0, 1);
    const FPoint c1 = point(0, 0, 0);
    const FPoint c2 = point(4, 0, 0);
    const FPoint c3 = point(0, 4, 0);
    Collision collision;

    // Both points lie above the plane, so the hit shows that the line through them reaches z = 0
    // beyond both ends.
    EXPECT_EQ(collision.lineIntersectTriangle(n, 0, c1, c2, c3, point(1, 1, 5), point(1, 1, 6)), 1)
        << "a line, not a segment";
    EXPECT_EQ(collision.lineIntersectTriangle(n, 0, c1, c2, c3, point(5, 5, 5), point(5, 5, 6)), 0);
    EXPECT_EQ(collision.lineIntersectTriangle(n, 0, c1, c2, c3, point(1, 1, 1), point(2, 1, 1)), 0) << "parallel";

    FPoint out = point(9, 9, 9);
    // For the plane z = 1 the crossing is at t = (1 - (-1)) / (3 - (-1)) = 1/2 along the segment,
    // giving (1, 2, 1).
    EXPECT_EQ(collision.lineIntersectPlane(n, 1.0f, point(0, 0, -1), point(2, 4, 3), out), 1);
    EXPECT_FLOAT_EQ(out.x, 1.0f);
    EXPECT_FLOAT_EQ(out.y, 2.0f);
    EXPECT_FLOAT_EQ(out.z, 1.0f);

    out = point(9, 9, 9);
    EXPECT_EQ(collision.lineIntersectPlane(n, 1.0f, point(0, 0, 0), point(1, 1, 0), out), 0) << "parallel";
    EXPECT_EQ(out.x, 9.0f);

    // The plane through three corners, here z = 2.
    out = point(9, 9, 9);
    EXPECT_EQ(collision.lineIntersectPlane(point(0, 0, 2), point(1, 0, 2), point(0, 1, 2), point(3, 3, 0),
                                           point(3, 3, 4), out),
              1);
    EXPECT_FLOAT_EQ(out.z, 2.0f);
    out = point(9, 9, 9);
    EXPECT_EQ(collision.lineIntersectPlane(point(0, 0, 0), point(1, 1, 1), point(2, 2, 2), point(3, 3, 0),
                                           point(3, 3, 4), out),
              0)
        << "corners on one line span no plane";
    // The marker 9 shows nothing is written when the corners are collinear.
    EXPECT_EQ(out.z, 9.0f);
}

TEST(CollisionTest, SameClockDirectionCountsTheEdgeAsInside) {
    Collision collision;
    const FPoint n = point(0, 0, 1);
    EXPECT_TRUE(collision.checkSameClockDirection(point(0, 0, 0), point(4, 0, 0), point(1, 1, 0), n));
    // A point on the edge itself passes, so the edge counts as inside. Reversing the normal turns
    // the same left-hand point into a failure.
    EXPECT_TRUE(collision.checkSameClockDirection(point(0, 0, 0), point(4, 0, 0), point(2, 0, 0), n));
    EXPECT_FALSE(collision.checkSameClockDirection(point(0, 0, 0), point(4, 0, 0), point(1, -1, 0), n));
    EXPECT_FALSE(collision.checkSameClockDirection(point(0, 0, 0), point(4, 0, 0), point(1, 1, 0), point(0, 0, -1)));
}

TEST(CollisionTest, VectorHelpers) {
    Collision collision;
    float p[3] = {1, 2, 3};
    float q[3] = {4, 5, 6};
    float r[3];
    // (1,2,3) x (4,5,6) = (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3), and the dot product is
    // 4 + 10 + 18 = 32.
    collision.CROSS(r, p, q);
    EXPECT_EQ(r[0], -3.0f);
    EXPECT_EQ(r[1], 6.0f);
    EXPECT_EQ(r[2], -3.0f);
    EXPECT_EQ(collision.DOT(p, q), 32.0f);
    // SUB stores q - p, so every element is 3. MULT then overwrites r with p times 2.
    collision.SUB(r, q, p);
    EXPECT_EQ(r[2], 3.0f);
    collision.MULT(r, p, 2.0f);
    EXPECT_EQ(r[1], 4.0f);
    float a = 5.0f;
    float b = 2.0f;
    collision.SORT(&a, &b);
    EXPECT_EQ(a, 2.0f);
    EXPECT_EQ(b, 5.0f);
    EXPECT_EQ(collision.FABS(-1.5f), 1.5f);
}
