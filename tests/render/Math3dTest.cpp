#include "render/Math3d.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Math3dTest, DivideGivesZeroWhenEitherSideIsZero) {
    Math3d math;
    const struct {
        float a, b, expected;
    } cases[] = {
        {0, 0, 0}, {5, 0, 0}, {0, 5, 0}, {-0.0f, 3, 0}, {1, 4, 0.25f}, {-6, 3, -2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(math.divide(c.a, c.b), c.expected) << c.a << " / " << c.b;
    }
}

TEST(Math3dTest, DistanceFromSegment) {
    Math3d math;
    const struct {
        const char* name;
        float p[3], a[3], b[3];
        float expected;
    } cases[] = {
        {"before A", {-3, 4, 0}, {0, 0, 0}, {10, 0, 0}, 5},
        {"beyond B", {13, 0, 4}, {0, 0, 0}, {10, 0, 0}, 5},
        {"beside the segment", {4, 3, 4}, {0, 0, 0}, {10, 0, 0}, 5},
        {"on the segment", {2.5f, 0, 0}, {0, 0, 0}, {10, 0, 0}, 0},
        {"at A", {1, 2, 3}, {1, 2, 3}, {4, 6, 3}, 0},
        {"at B", {4, 6, 3}, {1, 2, 3}, {4, 6, 3}, 0},
        {"segment of no length", {4, 6, 3}, {1, 2, 3}, {1, 2, 3}, 5},
        {"segment of no length, point on it", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, 0},
        // On the segment, but the rounding of w.w - t.t / d.d leaves a tiny
        // negative residue that must not turn into a NaN.
        {"on the segment with a negative residue", {80.568573f, 65.3053818f, 28.5736351f},
         {53.7142868f, 61.6153831f, 24.0f}, {122.571426f, 71.0769196f, 35.727272f}, 0},
    };
    for (const auto& c : cases) {
        float d = math.distanceFromLine(c.p[0], c.p[1], c.p[2], c.a[0], c.a[1], c.a[2], c.b[0],
                                        c.b[1], c.b[2]);
        EXPECT_FALSE(std::isnan(d)) << c.name;
        EXPECT_NEAR(d, c.expected, 1e-3f) << c.name;
    }
}

TEST(Math3dTest, GetDist) {
    Math3d math;
    EXPECT_EQ(math.getDist(1, 2, 1, 2), 0.0f);
    EXPECT_EQ(math.getDist(1, 2, 4, 6), 5.0f);
    EXPECT_EQ(math.getDist(4, 6, 1, 2), 5.0f);
}

TEST(Math3dTest, SignedPlaneDistance) {
    Math3d math;
    // Arguments: point, then x0, x1, y0, y1, z0, z1.
    // Only x differs: k = (0 + 0) / 2 guarded to 0, plane -y - z + 0 = 0.
    EXPECT_FLOAT_EQ(math.getDistBetweenPointAndLine(5, 1, 1, 0, 2, 0, 0, 0, 0),
                    -2.0f / std::sqrt(2.0f));
    // Only z differs: plane -x - y = 0, point on the other side.
    EXPECT_FLOAT_EQ(math.getDistBetweenPointAndLine(-1, -2, 7, 0, 0, 0, 0, 0, 3),
                    3.0f / std::sqrt(2.0f));
    // x and y differ: the y rule replaces the x rule. k = (0 + 1) / 1 = 1,
    // plane -x + y - z + (z0 + x0 - y0) = -x + y - z.
    EXPECT_FLOAT_EQ(math.getDistBetweenPointAndLine(0, 3, 0, 0, 1, 0, 1, 0, 0),
                    3.0f / std::sqrt(3.0f));
    // The same point twice: every coefficient is 0, and so is the result.
    EXPECT_EQ(math.getDistBetweenPointAndLine(1, 2, 3, 4, 4, 5, 5, 6, 6), 0.0f);
}

TEST(Math3dTest, DirectionAngleByQuadrant) {
    Math3d math;
    // The angle scale is 180 / 3.14, so a quarter turn counts 90.0456 degrees
    // and an eighth 45.0228.
    const struct {
        float x1, y1, x2, y2, expected;
    } cases[] = {
        {0, 0, 0, 1, 90.0f},
        {0, 0, 1, 0, 180.0456467f},
        {0, 0, 0, -1, 270.0f},
        {0, 0, -1, 0, -0.0456467f},
        {0, 0, 1, 1, 135.0228271f},
        {0, 0, 1, -1, 224.9771729f},
        {0, 0, -1, 1, 44.9771729f},
        {0, 0, -1, -1, 315.0228271f},
        {5, 5, 5, 8, 90.0f},  // only the difference counts
        {0, 0, 0, 0, 0.0f},
        {3, -2, 3, -2, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(math.calcXAngleBetween2Vertices(c.x1, c.y1, c.x2, c.y2), c.expected, 1e-4f)
            << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ")";
    }
}
