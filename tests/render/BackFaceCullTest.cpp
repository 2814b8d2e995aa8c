#include "render/BackFaceCull.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Three triangles seen by a camera at (0, 0, -10) looking along +z:
//   0: corners 0, 2, 1 in the plane z = 0, normal (0, 0, -1): faces the camera;
//   1: corners 3, 4, 5 in the plane z = 0, normal (0, 0, 1): faces away;
//   2: corners 0, 7, 8 in the plane x = 0, normal (1, 0, 0): edge-on, since
//      the camera lies in its plane.
// Vertex 6 and vertex 9 belong to no triangle; vertex 0 is shared by the
// facing and the edge-on triangle.
struct CullFixture {
    static constexpr int kVertices = 10;
    static constexpr int kPolygons = 3;

    float vertexX[kVertices] = {0, 1, 0, 2, 3, 2, 50, 0, 0, 60};
    float vertexY[kVertices] = {0, 0, 1, 0, 0, 1, 50, 1, 0, 60};
    float vertexZ[kVertices] = {0, 0, 0, 0, 0, 0, 50, 5, 6, 60};
    float transformedX[kVertices];
    float transformedY[kVertices];
    float transformedZ[kVertices];
    float boneX[kVertices] = {};
    float boneY[kVertices] = {};
    float boneZ[kVertices] = {};
    float polygonNormalX[kPolygons] = {0, 0, 1};
    float polygonNormalY[kPolygons] = {0, 0, 0};
    float polygonNormalZ[kPolygons] = {-1, 1, 0};
    float rotatedNormalX[kPolygons];
    float rotatedNormalY[kPolygons];
    float rotatedNormalZ[kPolygons];
    int corner1[kPolygons] = {0, 3, 0};
    int corner2[kPolygons] = {2, 4, 7};
    int corner3[kPolygons] = {1, 5, 8};
    int useCount[kVertices];
    int visible[kPolygons] = {-1, -1, -1};

    BackFaceCull cull;

    CullFixture()
        : cull(kPolygons, kVertices, vertexX, vertexY, vertexZ, transformedX, transformedY,
               transformedZ, boneX, boneY, boneZ, polygonNormalX, polygonNormalY, polygonNormalZ,
               rotatedNormalX, rotatedNormalY, rotatedNormalZ, corner1, corner2, corner3, useCount,
               visible) {
        // Camera space for check(): the camera moved to the origin.
        for (int v = 0; v < kVertices; ++v) {
            transformedX[v] = vertexX[v];
            transformedY[v] = vertexY[v];
            transformedZ[v] = vertexZ[v] + 10.0f;
            useCount[v] = 7;  // stale counts from an earlier frame
        }
        for (int i = 0; i < kPolygons; ++i) {
            rotatedNormalX[i] = polygonNormalX[i];
            rotatedNormalY[i] = polygonNormalY[i];
            rotatedNormalZ[i] = polygonNormalZ[i];
        }
    }

    void expectVisible(int v0, int v1, int v2) {
        EXPECT_EQ(visible[0], v0);
        EXPECT_EQ(visible[1], v1);
        EXPECT_EQ(visible[2], v2);
    }

    void expectUseCounts(const int (&expected)[kVertices]) {
        for (int v = 0; v < kVertices; ++v) EXPECT_EQ(useCount[v], expected[v]) << "vertex " << v;
    }
};

const float kIdentity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
// The camera item's world matrix: only its fourth row (its position) is read.
const float kCamera[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, -10, 1}};
// Half a turn about Y, which turns the two flat triangles around.
const float kHalfTurn[4][4] = {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}};

}  // namespace

TEST(BackFaceCullTest, ConstructorStoresItsArguments) {
    CullFixture f;
    EXPECT_EQ(f.cull.polygonCount, CullFixture::kPolygons);
    EXPECT_EQ(f.cull.vertexCount, CullFixture::kVertices);
    EXPECT_EQ(f.cull.vertexX, f.vertexX);
    EXPECT_EQ(f.cull.transformedZ, f.transformedZ);
    EXPECT_EQ(f.cull.boneY, f.boneY);
    EXPECT_EQ(f.cull.polygonNormalZ, f.polygonNormalZ);
    EXPECT_EQ(f.cull.rotatedNormalX, f.rotatedNormalX);
    EXPECT_EQ(f.cull.corner3, f.corner3);
    EXPECT_EQ(f.cull.useCount, f.useCount);
    EXPECT_EQ(f.cull.visible, f.visible);
    EXPECT_EQ(f.cull.state1 | f.cull.state2 | f.cull.state3, 0);
}

TEST(BackFaceCullTest, CameraSpaceCheckLeavesUseCountsAlone) {
    CullFixture f;
    f.cull.check();
    f.expectVisible(1, 0, 1);  // edge-on counts as visible
    f.expectUseCounts({7, 7, 7, 7, 7, 7, 7, 7, 7, 7});

    // A normal that is not a number gives no positive product: visible.
    f.rotatedNormalZ[1] = std::numeric_limits<float>::quiet_NaN();
    f.cull.check();
    f.expectVisible(1, 1, 1);
}

TEST(BackFaceCullTest, WorldSpaceCheckCountsVerticesOfVisibleTriangles) {
    CullFixture f;
    f.cull.check2(kIdentity, kCamera);
    f.expectVisible(1, 0, 1);
    // Vertices 3 to 5 are used only by the back face; 6 and 9 by nothing.
    f.expectUseCounts({2, 1, 1, 0, 0, 0, 0, 1, 1, 0});
}

TEST(BackFaceCullTest, WorldSpaceCheckTurnsTheNormalsWithTheObject) {
    CullFixture f;
    f.cull.check2(kHalfTurn, kCamera);
    // Turned around, triangle 0 faces away and triangle 1 the camera; the
    // edge-on one stays edge-on.
    f.expectVisible(0, 1, 1);
    f.expectUseCounts({1, 0, 0, 1, 1, 1, 0, 1, 1, 0});
}

TEST(BackFaceCullTest, WorldSpaceCheckMovesTheCornerButNotTheNormal) {
    CullFixture f;
    // Moved to z = -20, behind the camera: triangle 0's normal (0, 0, -1) now
    // points away from the eye, and triangle 1's towards it.
    const float moved[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, -20, 1}};
    f.cull.check2(moved, kCamera);
    f.expectVisible(0, 1, 1);
}

TEST(BackFaceCullTest, PreRotatedCheckTakesTheNormalsAsTheyAre) {
    CullFixture f;
    // The object matrix still moves the corners, but the rotated normals are
    // not turned again: with the unturned normals the half turn leaves
    // triangle 0 (whose corner 0 sits at the origin) facing the camera.
    f.cull.check3(kHalfTurn, kCamera);
    f.expectVisible(1, 0, 1);
    f.expectUseCounts({2, 1, 1, 0, 0, 0, 0, 1, 1, 0});

    // With normals turned as the half turn turns them, check3 agrees with
    // check2 on the original normals.
    for (int i = 0; i < CullFixture::kPolygons; ++i) {
        f.rotatedNormalX[i] = -f.polygonNormalX[i];
        f.rotatedNormalZ[i] = -f.polygonNormalZ[i];
    }
    f.cull.check3(kHalfTurn, kCamera);
    f.expectVisible(0, 1, 1);
    f.expectUseCounts({1, 0, 0, 1, 1, 1, 0, 1, 1, 0});
}
