#include "render/Clipping3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ClipScene.h"
#include "render/TPolytri.h"

namespace {

// A clipper set up as a 640 x 480 scene sets it, over a one-triangle model.
struct ClippingTest : ::testing::Test {
    Clipping3d clipper;
    ClipScene scene;
    TPolytri tri;

    void SetUp() override {
        clipper.init(640, 480, 0.0f, 1060.0f);
        scene.attach(clipper);
    }

    void clip(const float (&corners)[3][3], int channels = 2, int type = -1) {
        scene.setTriangle(corners);
        clipper.clipPolygonAgainst6Planes(0, channels, type);
    }

    void expectCorner(TMapareData* rec, int k, float x, float y, float z) {
        EXPECT_FLOAT_EQ(rec->cornerX->getFloat(k), x) << "corner " << k;
        EXPECT_FLOAT_EQ(rec->cornerY->getFloat(k), y) << "corner " << k;
        EXPECT_FLOAT_EQ(rec->cornerZ->getFloat(k), z) << "corner " << k;
    }
};

float channel(TMapareData* rec, int i, int k) { return rec->channels->getObject(i)->getFloat(k); }

}  // namespace

TEST_F(ClippingTest, InitSetsCentreAndSidePlanes) {
    EXPECT_EQ(clipper.viewWidth, 640.0f);
    EXPECT_EQ(clipper.viewHeight, 480.0f);
    EXPECT_EQ(clipper.centreX, 320.0f);
    EXPECT_EQ(clipper.centreY, 240.0f);
    EXPECT_EQ(clipper.nearZ, 0.0f);
    EXPECT_EQ(clipper.farZ, 1060.0f);
    EXPECT_FLOAT_EQ(clipper.planeSinX, 0.8944272f);
    EXPECT_FLOAT_EQ(clipper.planeCosX, 0.4472136f);
    // The slope is 1/2 whatever the size.
    clipper.init(320, 1000, 1.0f, 50.0f);
    EXPECT_FLOAT_EQ(clipper.planeSinY, 0.8944272f);
    EXPECT_FLOAT_EQ(clipper.planeCosY, 0.4472136f);
    EXPECT_EQ(clipper.centreY, 500.0f);
}

TEST_F(ClippingTest, ConstructionSetsPoolAndCount) {
    EXPECT_EQ(clipper.poolSize, Clipping3d::kPoolRecords);
    ASSERT_EQ(clipper.pool->size, 64);
    for (int i = 0; i < 64; ++i) {
        TMapareData* rec = pieceAt(clipper, i);
        ASSERT_NE(rec, nullptr);
        EXPECT_EQ(rec->index, i);
        EXPECT_EQ(rec->channelCount, 5);
        EXPECT_EQ(rec->inUse, 0);
    }
    EXPECT_EQ(clipper.clippedCount, 16);
    EXPECT_EQ(clipper.lastClipped, nullptr);
    EXPECT_EQ(clipper.projectionDistance, 320.0f);
    // Before any clip every slot the draw path may fetch is free.
    Clipping3d fresh;
    fresh.init(640, 480, 0.0f, 1060.0f);
    for (int slot = 0; slot < fresh.clippedCount; ++slot) EXPECT_EQ(fresh.getClippedData(&tri, slot, 0), 0);
}

TEST_F(ClippingTest, InsideTriangleProjectsUnchanged) {
    scene.u1[0] = 0.1f;
    scene.v1[0] = 0.2f;
    scene.u2[0] = 0.3f;
    scene.v2[0] = 0.4f;
    scene.u3[0] = 0.5f;
    scene.v3[0] = 0.6f;
    clip({{0, 0, 10}, {4, 0, 10}, {0, 4, 10}});
    ASSERT_EQ(clipper.clippedCount, 1);
    TMapareData* rec = pieceAt(clipper, 0);
    expectCorner(rec, 0, 0, 0, 10);
    expectCorner(rec, 1, 4, 0, 10);
    expectCorner(rec, 2, 0, 4, 10);
    EXPECT_EQ(rec->clipKind, -1);
    EXPECT_EQ(rec->clipPlane, -1);
    EXPECT_EQ(pieceAt(clipper, 1)->inUse, 0);

    ASSERT_EQ(clipper.getClippedData(&tri, 0, 0), 1);
    EXPECT_FLOAT_EQ(tri.x1, 320.0f);
    EXPECT_FLOAT_EQ(tri.y1, 240.0f);
    EXPECT_FLOAT_EQ(tri.x2, 576.0f);
    EXPECT_FLOAT_EQ(tri.y2, 240.0f);
    EXPECT_FLOAT_EQ(tri.x3, 320.0f);
    EXPECT_FLOAT_EQ(tri.y3, 432.0f);
    // z is the camera-space depth, not 1/z.
    EXPECT_EQ(tri.z1, 10.0f);
    EXPECT_EQ(tri.z2, 10.0f);
    EXPECT_EQ(tri.z3, 10.0f);
    EXPECT_EQ(tri.u1, 0.1f);
    EXPECT_EQ(tri.v1, 0.2f);
    EXPECT_EQ(tri.u2, 0.3f);
    EXPECT_EQ(tri.v2, 0.4f);
    EXPECT_EQ(tri.u3, 0.5f);
    EXPECT_EQ(tri.v3, 0.6f);
    EXPECT_EQ(clipper.lastClipped, rec);
    // Slot 1 holds nothing: no draw, lastClipped kept.
    EXPECT_EQ(clipper.getClippedData(&tri, 1, 0), 0);
    EXPECT_EQ(clipper.lastClipped, rec);
}

TEST_F(ClippingTest, FarPlaneSplitsOneCornerBeyond) {
    clip({{0, 0, 100}, {10, 0, 100}, {0, 10, 1100}});
    ASSERT_EQ(clipper.clippedCount, 2);
    TMapareData* rec = pieceAt(clipper, 0);
    TMapareData* added = pieceAt(clipper, 1);
    for (TMapareData* piece : {rec, added}) {
        EXPECT_EQ(piece->clipKind, 2);
        EXPECT_EQ(piece->clipPlane, 11);
    }
    // Corner 2 goes to the crossing on edge 2-0 in rec and on edge 2-1 in
    // the new record, whose corner 0 takes rec's crossing: both pieces keep
    // the triangle's corner order.
    expectCorner(rec, 0, 0, 0, 100);
    expectCorner(rec, 1, 10, 0, 100);
    expectCorner(rec, 2, 0, 9.6f, 1060);
    expectCorner(added, 0, 0, 9.6f, 1060);
    expectCorner(added, 1, 10, 0, 100);
    expectCorner(added, 2, 0.4f, 9.6f, 1060);
    EXPECT_EQ(rec->cornerZ->getFloat(2), 1060.0f);
    EXPECT_EQ(added->cornerZ->getFloat(2), 1060.0f);
    EXPECT_EQ(clipper.getClippedData(&tri, 0, 0), 1);
    EXPECT_EQ(clipper.getClippedData(&tri, 1, 0), 1);
    EXPECT_EQ(clipper.lastClipped, added);
}

TEST_F(ClippingTest, FarPlaneMovesTwoCornersBeyond) {
    clip({{0, 0, 100}, {10, 0, 1100}, {0, 10, 1100}});
    ASSERT_EQ(clipper.clippedCount, 1);
    TMapareData* rec = pieceAt(clipper, 0);
    EXPECT_EQ(rec->clipKind, 1);
    EXPECT_EQ(rec->clipPlane, 11);
    expectCorner(rec, 0, 0, 0, 100);
    expectCorner(rec, 1, 9.6f, 0, 1060);
    expectCorner(rec, 2, 0, 9.6f, 1060);
    // Snapped onto the plane exactly, not interpolated.
    EXPECT_EQ(rec->cornerZ->getFloat(1), 1060.0f);
    EXPECT_EQ(rec->cornerZ->getFloat(2), 1060.0f);
}

TEST_F(ClippingTest, NearPlaneSplitCarriesChannelsWithTheCorners) {
    // Corner 0 in front of a near depth of 5: the split pieces meet the
    // plane halfway along the edges, and u, v follow the same fractions.
    clipper.init(640, 480, 5.0f, 1060.0f);
    scene.setTriangle({{0, 0, -5}, {2, 0, 15}, {0, 2, 15}});
    scene.channelsFollowCorners();
    clipper.clipPolygonAgainst6Planes(0, 2, -1);
    ASSERT_EQ(clipper.clippedCount, 2);
    TMapareData* rec = pieceAt(clipper, 0);
    TMapareData* added = pieceAt(clipper, 1);
    expectCorner(rec, 0, 1, 0, 5);
    expectCorner(rec, 1, 2, 0, 15);
    expectCorner(rec, 2, 0, 2, 15);
    expectCorner(added, 0, 0, 1, 5);
    expectCorner(added, 1, 1, 0, 5);
    expectCorner(added, 2, 0, 2, 15);
    for (TMapareData* piece : {rec, added}) {
        EXPECT_EQ(piece->clipKind, 2);
        EXPECT_EQ(piece->clipPlane, 10);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(channel(piece, 0, k), piece->cornerX->getFloat(k));
            EXPECT_EQ(channel(piece, 1, k), piece->cornerY->getFloat(k));
        }
    }
    EXPECT_EQ(clipper.getClippedData(&tri, 0, 0), 1);
    EXPECT_EQ(tri.u1, 1.0f);
    EXPECT_EQ(clipper.getClippedData(&tri, 1, 0), 1);
    EXPECT_EQ(tri.v1, 1.0f);
}

TEST_F(ClippingTest, SidePlaneSplitStaysInside) {
    // x/z = 0.4, 0.4 and 0.6 against x <= z/2.
    clip({{4, 0, 10}, {4, 3, 10}, {6, 0, 10}});
    ASSERT_EQ(clipper.clippedCount, 2);
    for (int slot = 0; slot < 2; ++slot) {
        TMapareData* piece = pieceAt(clipper, slot);
        EXPECT_EQ(piece->clipKind, 2);
        EXPECT_EQ(piece->clipPlane, 1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(piece->cornerX->getFloat(k), piece->cornerZ->getFloat(k) / 2 + 1e-5f);
        }
        EXPECT_EQ(clipper.getClippedData(&tri, slot, 0), 1);
        EXPECT_LE(std::max({tri.x1, tri.x2, tri.x3}), 640.0f + 1e-3f);
    }
    // Together the pieces cover the part with x <= 5: the trapezoid between
    // x = 4 and x = 5, of area (3 + 1.5) / 2 * 1 = 2.25.
    double area = 0;
    for (int slot = 0; slot < 2; ++slot) {
        TMapareData* p = pieceAt(clipper, slot);
        double ax = p->cornerX->getFloat(1) - p->cornerX->getFloat(0);
        double ay = p->cornerY->getFloat(1) - p->cornerY->getFloat(0);
        double bx = p->cornerX->getFloat(2) - p->cornerX->getFloat(0);
        double by = p->cornerY->getFloat(2) - p->cornerY->getFloat(0);
        double signedArea = (ax * by - ay * bx) / 2;
        EXPECT_LT(signedArea, 0.0) << "the triangle's own winding is clockwise in x, y";
        area += std::fabs(signedArea);
    }
    EXPECT_NEAR(area, 2.25, 1e-5);
}

TEST_F(ClippingTest, EarlyRejectionKeepsCountAndFreesEverySlot) {
    clip({{0, 0, 100}, {10, 0, 100}, {0, 10, 1100}});
    ASSERT_EQ(clipper.clippedCount, 2);
    // Left of x = -z/2 by far more than 0.1, with marker texture coordinates
    // that must not be loaded.
    scene.u1[0] = scene.u2[0] = scene.u3[0] = 77.0f;
    const float before = channel(pieceAt(clipper, 0), 0, 0);
    clip({{-30, 0, 10}, {-30, 5, 10}, {-40, 0, 20}});
    EXPECT_EQ(clipper.clippedCount, 2);
    EXPECT_EQ(channel(pieceAt(clipper, 0), 0, 0), before);
    for (int slot = 0; slot < clipper.clippedCount; ++slot) {
        EXPECT_EQ(pieceAt(clipper, slot)->inUse, 0);
        EXPECT_EQ(clipper.getClippedData(&tri, slot, 0), 0);
        EXPECT_EQ(clipper.getClippedChannelData(&tri, slot, 0), 0);
    }
    // The next clip starts from a clean pool.
    clip({{0, 0, 10}, {4, 0, 10}, {0, 4, 10}});
    EXPECT_EQ(clipper.clippedCount, 1);
    EXPECT_EQ(pieceAt(clipper, 1)->inUse, 0);
}

TEST_F(ClippingTest, EarlyRejectionToleranceAndLeftoverPieces) {
    // All three corners outside x >= -z/2, but by less than 0.1: the early
    // test keeps the triangle and the plane-0 pass leaves it as it is. It is
    // drawn only while every corner projects to x' above -1.5.
    struct Case {
        float x;
        int drawn;
    } cases[] = {{-5.02f, 1}, {-5.05f, 0}};
    for (const Case& c : cases) {
        clip({{c.x, 0, 10}, {c.x, 1, 10}, {c.x, 0, 10.01f}});
        ASSERT_EQ(clipper.clippedCount, 1) << c.x;
        TMapareData* rec = pieceAt(clipper, 0);
        expectCorner(rec, 0, c.x, 0, 10);
        expectCorner(rec, 2, c.x, 0, 10.01f);
        EXPECT_EQ(clipper.getClippedData(&tri, 0, 0), c.drawn) << c.x;
    }
}

TEST_F(ClippingTest, CornerAtTheEyeIsKeptButNotDrawn) {
    clip({{0, 0, 0}, {1, 0, 10}, {0, 1, 10}});
    ASSERT_EQ(clipper.clippedCount, 1);
    expectCorner(pieceAt(clipper, 0), 0, 0, 0, 0);
    EXPECT_EQ(clipper.getClippedData(&tri, 0, 0), 0);
    EXPECT_EQ(clipper.getClippedChannelData(&tri, 0, 0), 0);
}

TEST_F(ClippingTest, ChannelSets) {
    scene.u1[0] = 0.25f;
    scene.v1[0] = 0.5f;
    scene.u2[0] = 0.75f;
    scene.v2[0] = 1.0f;
    scene.u3[0] = 1.25f;
    scene.v3[0] = 1.5f;
    scene.polygonColour[0] = 0x00FF8000;  // red 255, green 128, blue 0
    for (int k = 0; k < 3; ++k) {
        scene.intensity[k] = 0.1f * (k + 1);
        scene.lightRed[k] = 1.0f;
        scene.lightGreen[k] = 1.0f;
        scene.lightBlue[k] = 1.0f;
    }
    const float kMarker = -99.0f;
    const float uv[2][3] = {{0.25f, 0.75f, 1.25f}, {0.5f, 1.0f, 1.5f}};
    const float light[3] = {1.0f, 1.0f, 1.0f};
    const float intensity[3] = {0.1f, 0.2f, 0.3f};
    const float colour[3][3] = {{1.0f, 1.0f, 1.0f}, {128 / 255.0f, 128 / 255.0f, 128 / 255.0f}, {0, 0, 0}};
    struct Case {
        int channels, type, count;
        const float* expected[5];  // per channel the three corner values; null: not loaded
    } cases[] = {
        {2, -1, 2, {uv[0], uv[1], nullptr, nullptr, nullptr}},
        {2, 3, 2, {uv[0], uv[1], nullptr, nullptr, nullptr}},  // channels 2 wins over the type
        {3, 1, 3, {colour[0], colour[1], colour[2], nullptr, nullptr}},
        {3, 2, 3, {uv[0], uv[1], intensity, nullptr, nullptr}},
        {1, 3, 1, {intensity, nullptr, nullptr, nullptr, nullptr}},
        {0, 4, 0, {nullptr, nullptr, nullptr, nullptr, nullptr}},
        {4, 4, 0, {nullptr, nullptr, nullptr, nullptr, nullptr}},
        {5, 5, 5, {uv[0], uv[1], light, light, light}},
        {4, 9, 4, {nullptr, nullptr, nullptr, nullptr, nullptr}},  // unknown type: count kept, nothing loaded
    };
    for (const Case& c : cases) {
        TMapareData* rec = pieceAt(clipper, 0);
        for (int i = 0; i < 5; ++i) rec->channels->getObject(i)->clearBuffer(kMarker);
        clip({{0, 0, 10}, {4, 0, 10}, {0, 4, 10}}, c.channels, c.type);
        EXPECT_EQ(clipper.channelCount, c.count) << c.channels << "," << c.type;
        for (int i = 0; i < 5; ++i) {
            for (int k = 0; k < 3; ++k) {
                const float want = c.expected[i] != nullptr ? c.expected[i][k] : kMarker;
                EXPECT_FLOAT_EQ(channel(rec, i, k), want) << c.channels << "," << c.type << " ch " << i;
            }
        }
    }
}

TEST_F(ClippingTest, ChannelCountBeyondTheRecordsIsCarriedAsFarAsTheyGo) {
    // An unknown type keeps the channel count it is given; the records hold
    // five channels, so a split carries those five and touches nothing more.
    clip({{4, 0, 10}, {4, 3, 10}, {6, 0, 10}}, 9, 9);
    EXPECT_EQ(clipper.channelCount, 9);
    EXPECT_EQ(clipper.clippedCount, 2);
    clip({{0, 0, 100}, {10, 0, 100}, {0, 10, 1100}}, 9, 9);
    EXPECT_EQ(clipper.clippedCount, 2);
}

TEST_F(ClippingTest, ChannelFetchLeavesTextureCoordinates) {
    scene.u1[0] = scene.u2[0] = scene.u3[0] = 3.0f;
    scene.v1[0] = scene.v2[0] = scene.v3[0] = 4.0f;
    clip({{0, 0, 10}, {4, 0, 10}, {0, 4, 10}});
    ASSERT_EQ(clipper.getClippedData(&tri, 0, 0), 1);
    // Another triangle with intensity only: u and v stay from the first.
    clip({{1, 1, 20}, {2, 1, 20}, {1, 2, 20}}, 1, 3);
    ASSERT_EQ(clipper.getClippedChannelData(&tri, 0, 0), 1);
    EXPECT_EQ(tri.u1, 3.0f);
    EXPECT_EQ(tri.v3, 4.0f);
    EXPECT_EQ(tri.z1, 20.0f);
    EXPECT_EQ(clipper.lastClipped, pieceAt(clipper, 0));
}

TEST_F(ClippingTest, FailedScreenTestKeepsLastClippedAndDepths) {
    clip({{0, 0, 20}, {4, 0, 20}, {0, 4, 20}});
    ASSERT_EQ(clipper.getClippedData(&tri, 0, 0), 1);
    TMapareData* drawn = clipper.lastClipped;
    clip({{-5.05f, 0, 10}, {-5.05f, 1, 10}, {-5.05f, 0, 10.01f}});
    EXPECT_EQ(clipper.getClippedData(&tri, 0, 0), 0);
    EXPECT_EQ(clipper.lastClipped, drawn);
    EXPECT_EQ(tri.z1, 20.0f);  // depth not written for the failed piece
    EXPECT_LT(tri.x1, -1.5f);  // its projected corners were
}

TEST_F(ClippingTest, FetchOutsideThePoolDrawsNothing) {
    clip({{0, 0, 10}, {4, 0, 10}, {0, 4, 10}});
    for (int slot : {-1, 64, 1000}) {
        EXPECT_EQ(clipper.getClippedData(&tri, slot, 0), 0);
        EXPECT_EQ(clipper.getClippedChannelData(&tri, slot, 0), 0);
    }
}

// Screen test corner by corner: X = trunc(x' + 0.5) must lie in 0..640 and
// Y = trunc(y' + 0.5) in 0..480. Values that cannot become an int fail
// without being converted (the sanitizer build checks the conversions).
TEST_F(ClippingTest, ScreenTestBoundaries) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float x, y;
        bool passes;
    } cases[] = {
        {640.0f, 100.0f, true},
        {640.4f, 100.0f, true},
        {640.6f, 100.0f, false},
        {-1.4f, 100.0f, true},   // -0.9 truncates to 0
        {-1.6f, 100.0f, false},  // -1.1 truncates to -1
        {0.0f, 480.0f, true},
        {0.0f, 480.6f, false},
        {0.0f, -1.49f, true},
        {0.0f, -1.51f, false},
        {nan, 100.0f, false},
        {100.0f, nan, false},
        {inf, 100.0f, false},
        {-inf, 100.0f, false},
        {100.0f, inf, false},
        {1e12f, 100.0f, false},
        {-1e12f, 100.0f, false},
        {100.0f, -1e12f, false},
        {2147483520.0f, 100.0f, false},   // largest float below 2^31: converts, then too wide
        {2147483647.5f, 100.0f, false},   // rounds to 2^31: not converted
        {-2147483648.0f, 100.0f, false},  // + 0.5 still -2^31: converts, negative
        {-2147483904.0f, 100.0f, false},  // below the int range
    };
    for (const Case& c : cases) {
        for (int k = 0; k < 3; ++k) {
            TPolytri t;
            t.x1 = t.x2 = t.x3 = 10.0f;
            t.y1 = t.y2 = t.y3 = 10.0f;
            float* xs[3] = {&t.x1, &t.x2, &t.x3};
            float* ys[3] = {&t.y1, &t.y2, &t.y3};
            *xs[k] = c.x;
            *ys[k] = c.y;
            EXPECT_EQ(clipper.removePolygon2d(&t, 0), c.passes) << "x' " << c.x << " y' " << c.y << " corner " << k;
        }
    }
}

TEST_F(ClippingTest, ProjectedCornerOnTheRightEdgePasses) {
    // x/z = 1/2 projects to x' = 640 exactly.
    clip({{5, 0, 10}, {0, 0, 10}, {0, 4, 10}});
    ASSERT_EQ(clipper.getClippedData(&tri, 0, 0), 1);
    EXPECT_FLOAT_EQ(tri.x1, 640.0f);
}

TEST_F(ClippingTest, NotANumberCornerIsNeverDrawn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float bad[] = {nan, inf, -inf};
    for (float v : bad) {
        for (int axis = 0; axis < 3; ++axis) {
            float corners[3][3] = {{0, 0, 10}, {4, 0, 10}, {0, 4, 10}};
            corners[1][axis] = v;
            clip(corners);
            ASSERT_GE(clipper.clippedCount, 0);
            ASSERT_LE(clipper.clippedCount, Clipping3d::kPoolRecords);
            for (int slot = 0; slot < clipper.clippedCount; ++slot) {
                if (clipper.getClippedData(&tri, slot, 0) == 1) {
                    // Whatever is drawn has finite corners on the screen.
                    for (float c : {tri.x1, tri.y1, tri.z1, tri.x2, tri.y2, tri.z2, tri.x3, tri.y3, tri.z3}) {
                        EXPECT_TRUE(std::isfinite(c)) << "value " << v << " axis " << axis;
                    }
                }
            }
        }
    }
}

TEST_F(ClippingTest, SidePlaneDistancesAndEarlyTest) {
    // removePolygonXY leaves plane 3 current when it keeps the triangle.
    scene.setTriangle({{0, 0, 10}, {4, 0, 10}, {0, 4, 10}});
    TMapareData* rec = pieceAt(clipper, 0);
    for (int k = 0; k < 3; ++k) {
        rec->cornerX->setFloat(scene.x[k], k);
        rec->cornerY->setFloat(scene.y[k], k);
        rec->cornerZ->setFloat(scene.z[k], k);
    }
    EXPECT_FALSE(clipper.removePolygonXY(rec));
    EXPECT_EQ(clipper.planeNormalX, 0.0f);
    EXPECT_EQ(clipper.planeNormalY, -clipper.planeSinY);
    EXPECT_EQ(clipper.planeNormalZ, clipper.planeCosY);
    EXPECT_FLOAT_EQ(clipper.planeDistances->getFloat(2), -clipper.planeSinY * 4 + clipper.planeCosY * 10);
}

TEST_F(ClippingTest, UnusedVisibilityTestAndNormal) {
    TMapareData* rec = pieceAt(clipper, 0);
    auto set = [&](const float (&c)[3][3]) {
        for (int k = 0; k < 3; ++k) {
            rec->cornerX->setFloat(c[k][0], k);
            rec->cornerY->setFloat(c[k][1], k);
            rec->cornerZ->setFloat(c[k][2], k);
        }
    };
    // Edges at x = +-z (640 * z / 640) and y = +-0.75 z.
    struct Case {
        float corners[3][3];
        int visible;
    } cases[] = {
        {{{0, 0, 10}, {1, 0, 10}, {0, 1, 10}}, 1},
        {{{10, 0, 10}, {11, 0, 10}, {12, 1, 10}}, 0},     // all right of x = z
        {{{-10, 0, 10}, {-11, 0, 10}, {-12, 1, 10}}, 0},  // all left
        {{{0, -8, 10}, {1, -9, 10}, {0, -7.5f, 10}}, 0},  // all below
        {{{0, 8, 10}, {1, 9, 10}, {0, 7.5f, 10}}, 0},     // all above
        {{{11, 0, 10}, {0, 8, 10}, {0, 0, 10}}, 1},       // beyond different edges
    };
    for (const Case& c : cases) {
        set(c.corners);
        EXPECT_EQ(clipper.checkIfPolygonIsVisibly(rec), c.visible);
    }
    set({{0, 0, 10}, {1, 0, 10}, {0, 1, 10}});
    float nx, ny, nz;
    clipper.calcNormal(rec, &nx, &ny, &nz);
    EXPECT_FLOAT_EQ(nx, 0.0f);
    EXPECT_FLOAT_EQ(ny, 0.0f);
    EXPECT_FLOAT_EQ(nz, 1.0f);
}

TEST_F(ClippingTest, RemovePolygonFreesRejectedRecords) {
    TMapareData* a = pieceAt(clipper, 0);
    TMapareData* b = pieceAt(clipper, 1);
    const float inside[3][3] = {{0, 0, 10}, {1, 0, 10}, {0, 1, 10}};
    const float left[3][3] = {{-30, 0, 10}, {-31, 0, 10}, {-30, 1, 10}};
    for (int k = 0; k < 3; ++k) {
        a->cornerX->setFloat(inside[k][0], k);
        a->cornerY->setFloat(inside[k][1], k);
        a->cornerZ->setFloat(inside[k][2], k);
        b->cornerX->setFloat(left[k][0], k);
        b->cornerY->setFloat(left[k][1], k);
        b->cornerZ->setFloat(left[k][2], k);
    }
    a->inUse = b->inUse = 1;
    clipper.removePolygon(clipper.pool);
    EXPECT_EQ(a->inUse, 1);
    EXPECT_EQ(b->inUse, 0);
}

TEST(ClippingSingletonTest, OneSharedClipper) {
    Clipping3d* first = Clipping3d::getInstance();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(Clipping3d::getInstance(), first);
}
