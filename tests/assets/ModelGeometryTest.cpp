/*
 * Checks LwoLoader's geometry work on models built by hand: face normals and plane constants, both
 * as loaded and for collision; vertex normals per group and per texture; the camera-space
 * rotations and their normals; the culling and lighting objects that share the model's arrays;
 * collision vertices under scale and matrix; and texture residency marking. Many cases also cover
 * missing, short, stale or out-of-range lists, which every member must survive without NaN or
 * stray reads. Matrices are applied to row vectors: (x, y, z, 1) times the 4x4, so the bottom row
 * is the translation. Each test builds its own model with null shared lists.
 */
#include "assets/LwoLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "assets/SGI.h"
#include "assets/SGIObject.h"
#include "render/BackFaceCull.h"
#include "render/LightHandler.h"
#include "render/LightingScene.h"

using modeltest::Triangle;
using modeltest::Vertex;
using modeltest::addCollisionLists;
using modeltest::floatsOf;
using modeltest::intsOf;
using modeltest::makeDrawable;
using modeltest::setGeometry;
using modeltest::squareTriangles;
using modeltest::squareVertices;

namespace {

const float kIdentity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

// Turns 90 degrees about z (x goes to y) and moves by (1, 2, 3).
const float kTurnAndMove[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}};

// Turns z into y and y into -z; moves by (10, 0, 0).
const float kTipOver[4][4] = {{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {10, 0, 0, 1}};

// The unit normal of the plane through (1,0,0), (0,1,0) and (0,0,1) has all three components equal
// to this, and its plane constant, n · (1,0,0), is the same value.
const float kInvSqrt3 = 1.0f / std::sqrt(3.0f);

struct Vec {
    float x, y, z;
};

// Entry i of three parallel lists, read as one vector.
Vec at(FloatArrayList* x, FloatArrayList* y, FloatArrayList* z, int i) {
    return {x->getFloat(i), y->getFloat(i), z->getFloat(i)};
}

// Each component is compared within 1e-6, and the case name is printed with any failure.
void expectVec(Vec got, Vec want, const std::string& context) {
    EXPECT_NEAR(got.x, want.x, 1e-6f) << context;
    EXPECT_NEAR(got.y, want.y, 1e-6f) << context;
    EXPECT_NEAR(got.z, want.z, 1e-6f) << context;
}

// Catches both NaN and infinity, for example from normalising a zero-length normal.
bool allFinite(FloatArrayList* list) {
    for (int i = 0; i < list->size; ++i)
        if (!std::isfinite(list->getFloat(i))) return false;
    return true;
}

// One triangle over three vertices, with its expected unit normal and plane
// constant. The corners may name vertices that do not exist.
struct PlaneCase {
    const char* name;
    std::vector<Vertex> vertices;
    Triangle corners;
    Vec normal;
    float distance;
};

// The normal is (b - a) x (c - a), normalised, and the constant is that normal dotted with any
// corner. For the reversed case, (0,0,-1) · (0,0,2) = -2. Degenerate triangles and corners outside
// the three vertices must give a zero normal and a zero constant. The table is built once and
// shared by the load and collision tests, so both routines are held to the same answers.
const std::vector<PlaneCase>& planeCases() {
    static const std::vector<PlaneCase> cases = {
        {"unit triangle", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 1, 2}, {0, 0, 1}, 0},
        {"unit triangle at z = 2", {{0, 0, 2}, {1, 0, 2}, {1, 1, 2}}, {0, 1, 2}, {0, 0, 1}, 2},
        {"reversed winding", {{0, 0, 2}, {1, 0, 2}, {1, 1, 2}}, {0, 2, 1}, {0, 0, -1}, -2},
        {"larger triangle", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, {0, 1, 2}, {0, 0, 1}, 0},
        {"tilted", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 1, 2}, {kInvSqrt3, kInvSqrt3, kInvSqrt3}, kInvSqrt3},
        {"collinear", {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}}, {0, 1, 2}, {0, 0, 0}, 0},
        {"coincident", {{3, 3, 3}, {3, 3, 3}, {3, 3, 3}}, {0, 1, 2}, {0, 0, 0}, 0},
        {"repeated corner", {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}}, {1, 1, 2}, {0, 0, 0}, 0},
        {"corner past the vertices", {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}}, {0, 1, 3}, {0, 0, 0}, 0},
        {"negative corner", {{0, 0, 5}, {1, 0, 5}, {1, 1, 5}}, {-1, 1, 2}, {0, 0, 0}, 0},
    };
    return cases;
}

}  // namespace

// Each case gets a fresh model, so no lists carry over from the case before.
TEST(ModelGeometryTest, LoadNormalsAndPlaneConstants) {
    for (const PlaneCase& c : planeCases()) {
        LwoLoader model(nullptr, nullptr, nullptr);
        setGeometry(model, c.vertices, {c.corners});
        model.makeNormalsWithDistanceCollision(1);
        expectVec(at(model.polygonNormalX, model.polygonNormalY, model.polygonNormalZ, 0), c.normal, c.name);
        EXPECT_NEAR(model.planeDistance->getFloat(0), c.distance, 1e-6f) << c.name;
        // Loading alone leaves the camera-space normals at zero; only the rotation members fill
        // them.
        expectVec(at(model.rotatedNormalX, model.rotatedNormalY, model.rotatedNormalZ, 0), {0, 0, 0}, c.name);
    }
}

// With the identity matrix and unit scale, the collision vertices equal the object vertices, so
// the collision normals and constants must match the load table.
TEST(ModelGeometryTest, CollisionNormalsAndPlaneConstants) {
    for (const PlaneCase& c : planeCases()) {
        LwoLoader model(nullptr, nullptr, nullptr);
        setGeometry(model, c.vertices, {c.corners});
        addCollisionLists(model);
        model.calcCollisionRotationWithNormals(kIdentity, 1, 1, 1);
        expectVec(at(model.collisionNormalX, model.collisionNormalY, model.collisionNormalZ, 0), c.normal, c.name);
        EXPECT_NEAR(model.collisionDistance->getFloat(0), c.distance, 1e-6f) << c.name;
    }
}

TEST(ModelGeometryTest, UnnormalisedNormalsAndWorkLists) {
    LwoLoader model(nullptr, nullptr, nullptr);
    // The second polygon names vertex 3 three times and has no area.
    setGeometry(model, {{0, 0, 2}, {2, 0, 2}, {2, 2, 2}, {5, 5, 5}}, {{0, 1, 2}, {3, 3, 3}});
    model.makeNormalsWithDistance(2);
    // (2, 0, 0) x (0, 2, 0) = (0, 0, 4); the plane constant is still that of
    // the unit normal.
    expectVec(at(model.polygonNormalX, model.polygonNormalY, model.polygonNormalZ, 0), {0, 0, 4}, "triangle");
    EXPECT_FLOAT_EQ(model.planeDistance->getFloat(0), 2.0f);
    expectVec(at(model.polygonNormalX, model.polygonNormalY, model.polygonNormalZ, 1), {0, 0, 0}, "point");
    EXPECT_EQ(model.planeDistance->getFloat(1), 0.0f);
    // Each of the three distance-list arrays gets one list per polygon, here two.
    for (FloatArrayList* list : model.distanceLists1) ASSERT_EQ(list->size, 2);
    for (FloatArrayList* list : model.distanceLists2) ASSERT_EQ(list->size, 2);
    for (FloatArrayList* list : model.distanceLists3) ASSERT_EQ(list->size, 2);
}

// The lists are made with the count asked for, but only the polygons that
// exist are read.
TEST(ModelGeometryTest, PlaneListsLongerThanThePolygons) {
    LwoLoader model(nullptr, nullptr, nullptr);
    setGeometry(model, {{0, 0, 2}, {1, 0, 2}, {1, 1, 2}}, {{0, 1, 2}});
    model.makeNormalsWithDistanceCollision(4);
    ASSERT_EQ(model.planeDistance->size, 4);
    EXPECT_FLOAT_EQ(model.planeDistance->getFloat(0), 2.0f);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(model.planeDistance->getFloat(i), 0.0f);
        EXPECT_EQ(model.polygonNormalZ->getFloat(i), 0.0f);
    }

    // A model with no geometry still gets lists of the requested length, and zeros where no
    // polygon is read.
    LwoLoader bare(nullptr, nullptr, nullptr);
    bare.makeNormalsWithDistanceCollision(3);
    EXPECT_EQ(bare.polygonNormalX->size, 3);
    EXPECT_EQ(bare.planeDistance->getFloat(0), 0.0f);
}

TEST(ModelGeometryTest, VertexNormalsHaveNoNaN) {
    LwoLoader model(nullptr, nullptr, nullptr);
    // The square, a degenerate triangle on vertex 4 and vertex 5 unused.
    makeDrawable(model, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 2, 2}, {9, 9, 9}},
                 {{0, 1, 2}, {0, 2, 3}, {4, 4, 4}});
    FloatArrayList* nx = model.vertexNormalX->getObject(0);
    FloatArrayList* ny = model.vertexNormalY->getObject(0);
    FloatArrayList* nz = model.vertexNormalZ->getObject(0);
    IntArrayList* counts = model.vertexNormalCount->getObject(0);
    EXPECT_TRUE(allFinite(model.polygonNormalX) && allFinite(model.polygonNormalY) &&
                allFinite(model.polygonNormalZ));
    EXPECT_TRUE(allFinite(nx) && allFinite(ny) && allFinite(nz));
    // Each square vertex sums only (0,0,1) normals, whether from one triangle or two, so the
    // normalised result is (0,0,1).
    for (int v = 0; v < 4; ++v) expectVec(at(nx, ny, nz, v), {0, 0, 1}, "square vertex " + std::to_string(v));
    expectVec(at(nx, ny, nz, 4), {0, 0, 0}, "degenerate");
    expectVec(at(nx, ny, nz, 5), {0, 0, 0}, "unused");
    // Counts go per corner: vertex 0 is in two triangles, vertex 1 in one, and vertex 4 fills all
    // three corners of the degenerate triangle, giving 3. Its zero normal still stays zero rather
    // than becoming NaN.
    EXPECT_EQ(counts->getInt(0), 2);
    EXPECT_EQ(counts->getInt(1), 1);
    EXPECT_EQ(counts->getInt(4), 3);
    EXPECT_EQ(counts->getInt(5), 0);
}

TEST(ModelGeometryTest, CullingSetUp) {
    LwoLoader model(nullptr, nullptr, nullptr);
    makeDrawable(model, squareVertices(), squareTriangles());
    ASSERT_NE(model.backFaceCull, nullptr);
    EXPECT_EQ(model.backFaceCull->vertexCount, 4);
    EXPECT_EQ(model.backFaceCull->polygonCount, 2);
    // The culling object holds the model's own data pointers rather than copies, which is why the
    // later edits to transformedX are seen by check().
    EXPECT_EQ(model.backFaceCull->vertexX, model.vertexX->data);
    EXPECT_EQ(model.backFaceCull->rotatedNormalZ, model.rotatedNormalZ->data);
    EXPECT_EQ(model.firstU1, model.u1Layers->getObject(0));
    EXPECT_EQ(model.firstV3, model.v3Layers->getObject(0));
    EXPECT_EQ(model.visible->size, 2);
    EXPECT_EQ(model.transformedX->size, 4);
    EXPECT_EQ(model.boneZ->size, 4);
    ASSERT_EQ(model.useCount->size, 4);
    // Every vertex starts at 1, whether two polygons use it (vertex 0) or one (vertex 1).
    for (int v = 0; v < 4; ++v) EXPECT_EQ(model.useCount->getInt(v), 1);

    // The culling object reads the model's own camera-space lists: the
    // square at z = 5 faces away from the eye, its mirror image faces it.
    model.calculateRotation2(kIdentity);
    for (int i = 0; i < 4; ++i) model.transformedZ->setFloat(5.0f, i);
    model.makeNormalsForObjectNotProportional();
    model.backFaceCull->check();
    EXPECT_EQ(model.visible->getInt(0), 0);
    // Negating x mirrors the square and reverses its winding as seen from the eye, so both
    // triangles turn visible.
    for (int i = 0; i < 4; ++i) model.transformedX->setFloat(-model.transformedX->getFloat(i), i);
    model.makeNormalsForObjectNotProportional();
    model.backFaceCull->check();
    EXPECT_EQ(model.visible->getInt(0), 1);
    EXPECT_EQ(model.visible->getInt(1), 1);
}

// The lighting object works on the model's own arrays: the world-space
// vertex normals of group 0 in, group 0 of the light colours and the
// intensity list out.
TEST(ModelGeometryTest, LightingSetUp) {
    LwoLoader model(nullptr, nullptr, nullptr);
    makeDrawable(model, squareVertices(), squareTriangles());
    ASSERT_NE(model.lightHandler, nullptr);
    LightHandler& handler = *model.lightHandler;
    EXPECT_EQ(handler.vertexCount, 4);
    EXPECT_EQ(handler.polygonCount, 2);
    EXPECT_EQ(handler.vertexX, model.vertexX->data);
    EXPECT_EQ(handler.transformedZ, model.transformedZ->data);
    EXPECT_EQ(handler.boneY, model.boneY->data);
    EXPECT_EQ(handler.rotatedNormalX, model.rotatedNormalX->data);
    EXPECT_EQ(handler.corner3, model.corner3->data);
    EXPECT_EQ(handler.useCount, model.useCount->data);
    EXPECT_EQ(handler.visible, model.visible->data);
    EXPECT_EQ(handler.lightGreen, model.lightGreen->getObject(0)->data);
    EXPECT_EQ(handler.vertexNormalZ, model.vertexNormalZ->getObject(0)->data);
    EXPECT_EQ(handler.intensity, model.intensity->data);
    // The set-up does not fill this pointer.
    EXPECT_EQ(handler.currentX, nullptr);

    // The square's normals turned to +y; a point light at the origin aims
    // at each vertex itself: (0,0,0) has no direction, (1,0,0) is edge-on,
    // (1,1,0) gets 1/sqrt(2) and (0,1,0) gets 1.
    model.makeNormalsCalculated(kTipOver);
    lighttest::Lights lights;
    lights.add(lighttest::point({0, 0, 0}, {1, 0.5f, 0}));
    model.lightHandler->computeMultiplyLights(&lights.list, kTipOver, 1);
    model.lightHandler->computeMultiplyRGBLights(&lights.list, kTipOver, 1);
    // The cosine between (0,1,0) and each vertex's unit direction. Red takes it in full, green at
    // half and blue not at all, following the light colour (1, 0.5, 0).
    const float expected[4] = {0, 0, 0.70710678f, 1};
    for (int v = 0; v < 4; ++v) {
        EXPECT_NEAR(model.intensity->getFloat(v), expected[v], 1e-6f) << v;
        EXPECT_NEAR(model.lightRed->getObject(0)->getFloat(v), expected[v], 1e-6f) << v;
        EXPECT_NEAR(model.lightGreen->getObject(0)->getFloat(v), expected[v] * 0.5f, 1e-6f) << v;
        EXPECT_EQ(model.lightBlue->getObject(0)->getFloat(v), 0.0f) << v;
    }

    // Every call makes a new handler; the old one is freed (the sanitizer
    // build reports a leak otherwise).
    model.initLightHandler();
    ASSERT_NE(model.lightHandler, nullptr);
    EXPECT_EQ(model.lightHandler->intensity, model.intensity->data);
    // Release level 1 frees the handler and clears the pointer.
    model.remove(1);
    EXPECT_EQ(model.lightHandler, nullptr);
}

// Without a normal or light group the handler gets null pointers and lights
// nothing; its vertex count is that of the shortest list it is given.
TEST(ModelGeometryTest, LightingSetUpWithMissingOrShortLists) {
    LwoLoader model(nullptr, nullptr, nullptr);
    makeDrawable(model, squareVertices(), squareTriangles());
    delete model.vertexNormalY;
    model.vertexNormalY = new ObjectLinkedList<FloatArrayList>();
    delete model.intensity;
    // Three entries against four vertices makes the handler's count 3, the shortest length it is
    // given.
    model.intensity = new FloatArrayList(3);
    model.initLightHandler();
    EXPECT_EQ(model.lightHandler->vertexNormalY, nullptr);
    EXPECT_EQ(model.lightHandler->vertexCount, 3);

    lighttest::Lights lights;
    lights.add(lighttest::distant({0, 0, -1}, {1, 1, 1}));
    // A marker value of 7: it is still there afterwards only if nothing was lit.
    model.lightRed->getObject(0)->clearBuffer(7.0f);
    model.intensity->clearBuffer(7.0f);
    model.lightHandler->computeMultiplyLights(&lights.list, kIdentity, 0);
    model.lightHandler->computeMultiplyRGBLights(&lights.list, kIdentity, 0);
    EXPECT_EQ(model.intensity->getFloat(0), 7.0f);
    EXPECT_EQ(model.lightRed->getObject(0)->getFloat(0), 7.0f);

    // A model with no lists at all still gets a handler, with a count of 0 and null arrays, and
    // computing lights on it must not crash.
    LwoLoader empty(nullptr, nullptr, nullptr);
    empty.initLightHandler();
    ASSERT_NE(empty.lightHandler, nullptr);
    EXPECT_EQ(empty.lightHandler->vertexCount, 0);
    EXPECT_EQ(empty.lightHandler->vertexX, nullptr);
    empty.lightHandler->computeMultiplyLights(&lights.list, kIdentity, 1);
}

TEST(ModelGeometryTest, SecondCullingSetUpChangesNothing) {
    LwoLoader model(nullptr, nullptr, nullptr);
    setGeometry(model, squareVertices(), squareTriangles());
    model.makeNormalsWithDistanceCollision(2);
    // With an empty layer list, every cached first layer is null.
    model.u1Layers = new ObjectLinkedList<FloatArrayList>();  // an empty layer list
    model.initBackFaceCull();
    EXPECT_EQ(model.firstU1, nullptr);
    EXPECT_EQ(model.firstV1, nullptr);
    BackFaceCull* first = model.backFaceCull;
    FloatArrayList* transformed = model.transformedX;
    model.useCount->setInt(7, 0);

    model.u1Layers->addLast(new FloatArrayList(2), String("texture"));
    // Since a culling object already exists, the second call keeps the object, the working list,
    // the use-count marker 7 and the null cache. It does so even though u1Layers now has a layer.
    model.initBackFaceCull();
    EXPECT_EQ(model.backFaceCull, first);
    EXPECT_EQ(model.transformedX, transformed);
    EXPECT_EQ(model.firstU1, nullptr);
    EXPECT_EQ(model.useCount->getInt(0), 7);
}

// Releasing the layer lists must not leave the draw's cached first layers
// pointing into freed lists.
TEST(ModelGeometryTest, ReleaseDropsCachedFirstLayers) {
    LwoLoader model(nullptr, nullptr, nullptr);
    makeDrawable(model, squareVertices(), squareTriangles());
    // Level 2 keeps the layer lists, so the cache still points at them.
    model.remove(2);
    EXPECT_NE(model.firstU1, nullptr);
    EXPECT_EQ(model.firstU1, model.u1Layers->getObject(0));
    // Level 1 frees the layers and must clear all six cached pointers with them.
    model.remove(1);
    for (FloatArrayList* first : {model.firstU1, model.firstV1, model.firstU2, model.firstV2, model.firstU3,
                                  model.firstV3}) {
        EXPECT_EQ(first, nullptr);
    }
}

// Corners that do not name vertices come from damaged cache files: such a
// model gets no culling object or working lists, and no member reads or
// writes outside its lists.
TEST(ModelGeometryTest, CornersOutsideTheVerticesAreNeverFollowed) {
    // Corner 4 past three vertices, a negative corner in the second triangle, a very large corner,
    // and a corner equal to the vertex count.
    const std::vector<std::vector<Triangle>> damaged = {
        {{0, 1, 4}}, {{0, 1, 2}, {-1, 1, 2}}, {{0, 1000000, 2}}, {{3, 0, 1}}};
    for (const std::vector<Triangle>& triangles : damaged) {
        LwoLoader model(nullptr, nullptr, nullptr);
        makeDrawable(model, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, triangles);
        EXPECT_FALSE(model.cornersInRange());
        EXPECT_EQ(model.backFaceCull, nullptr);
        EXPECT_EQ(model.transformedX, nullptr);
        EXPECT_EQ(model.useCount, nullptr);
        // Every member is run on the damaged model; success here means none of them touches memory
        // outside its lists.
        model.calculateRotation(kTurnAndMove);
        model.calculateRotation2(kTurnAndMove);
        model.calculateRotationBones(kTurnAndMove);
        model.makeNormalsForObjectNotProportional();
        model.makeNormalsCalculated(kTurnAndMove);
        model.makeNormalsCalculatedNotProportionalBones(kTurnAndMove);
        model.makeNormalsCalculated();
        model.makeNormals();
        model.makeVerticesNormals();
        model.makeNormalsForObjectProportional();
        model.makeNormalsForBonesObjectProportional();
        // Texture 0 gives createNormalsForLayers a group to write, so its bounds are tested too.
        model.textureIndex->clearBuffer(0);
        model.createNormalsForLayers();
        addCollisionLists(model);
        model.calcCollisionRotationWithNormals(kTurnAndMove, 1, 1, 1);
        EXPECT_TRUE(allFinite(model.vertexNormalX->getObject(0)));
    }
    LwoLoader good(nullptr, nullptr, nullptr);
    // Geometry alone is enough for the range check to pass; no normals or set-up are needed.
    setGeometry(good, squareVertices(), squareTriangles());
    EXPECT_TRUE(good.cornersInRange());
}

// Every member on a model without lists does nothing.
TEST(ModelGeometryTest, MembersWithoutListsDoNothing) {
    LwoLoader model(nullptr, nullptr, nullptr);
    model.initBackFaceCull();
    model.initLightHandler();
    model.makeNormals();
    model.calculateRotation(kIdentity);
    model.calculateRotation2(kIdentity);
    model.calculateRotationBones(kIdentity);
    model.makeNormalsForObjectNotProportional();
    model.makeNormalsCalculated(kIdentity);
    model.makeNormalsCalculatedNotProportionalBones(kIdentity);
    model.calcCollisionRotation(kIdentity, 1, 1, 1);
    model.calcCollisionRotationWithNormals(kIdentity, 1, 1, 1);
    model.loadLwoAndTextures(false, false);
    model.makeNormalsForObjectProportional();
    model.makeNormalsForBonesObjectProportional();
    model.makeNormalsCalculated();
    model.makeVerticesNormals();
    model.createNormalsForLayers();
    EXPECT_FALSE(model.cornersInRange());
    EXPECT_EQ(model.backFaceCull, nullptr);
    EXPECT_EQ(model.transformedX, nullptr);
    // 1 is what the residency table gives flags (false, false) from state 0 or 1.
    EXPECT_EQ(model.residencyState, 1);
}

TEST(ModelGeometryTest, RotationIntoCameraSpace) {
    LwoLoader model(nullptr, nullptr, nullptr);
    makeDrawable(model, {{1, 0, 0}, {0, 1, 0}, {2, 3, 4}}, {{0, 1, 2}});
    model.calculateRotation(kTurnAndMove);
    // (x, y, z, 1) times the matrix, by hand.
    expectVec(at(model.transformedX, model.transformedY, model.transformedZ, 0), {1, 3, 3}, "vertex 0");
    expectVec(at(model.transformedX, model.transformedY, model.transformedZ, 1), {0, 2, 3}, "vertex 1");
    expectVec(at(model.transformedX, model.transformedY, model.transformedZ, 2), {-2, 4, 7}, "vertex 2");
}

// calculateRotation skips vertices whose use count is 0, while calculateRotation2 turns all of
// them.
TEST(ModelGeometryTest, RotationSkipsVerticesNoVisiblePolygonUses) {
    LwoLoader model(nullptr, nullptr, nullptr);
    makeDrawable(model, {{1, 0, 0}, {0, 1, 0}, {2, 3, 4}}, {{0, 1, 2}});
    model.calculateRotation(kIdentity);
    // Value 0 at index 1: vertex 1 becomes unused, keeping (0,1,0) from the identity pass.
    model.useCount->setInt(0, 1);
    model.calculateRotation(kTurnAndMove);
    // Vertex 1 keeps its earlier frame's value.
    expectVec(at(model.transformedX, model.transformedY, model.transformedZ, 1), {0, 1, 0}, "unused vertex");
    expectVec(at(model.transformedX, model.transformedY, model.transformedZ, 0), {1, 3, 3}, "used vertex");
    model.calculateRotation2(kTurnAndMove);
    expectVec(at(model.transformedX, model.transformedY, model.transformedZ, 1), {0, 2, 3}, "every vertex");
}

TEST(ModelGeometryTest, BoneRotationReadsTheBoneVertices) {
    LwoLoader model(nullptr, nullptr, nullptr);
    makeDrawable(model, {{1, 0, 0}, {0, 1, 0}, {2, 3, 4}}, {{0, 1, 2}});
    // Every count is zeroed, to show the bone pass ignores them.
    model.useCount->clearBuffer(0);
    model.boneX->setFloat(0.0f, 0);
    model.boneY->setFloat(1.0f, 0);
    model.boneZ->setFloat(0.0f, 0);
    model.calculateRotationBones(kTurnAndMove);
    // Use counts are not consulted; vertex 0 moves from its bone position.
    expectVec(at(model.transformedX, model.transformedY, model.transformedZ, 0), {0, 2, 3}, "bone vertex");
    // Vertex 1's bone position is still (0,0,0), so it lands on the translation row (1,2,3).
    // Vertex 0 goes from (0,1,0) to (-1 + 1, 0 + 2, 0 + 3) = (0,2,3).
    expectVec(at(model.transformedX, model.transformedY, model.transformedZ, 1), {1, 2, 3}, "origin");
}

TEST(ModelGeometryTest, NormalsOfTheCameraSpaceTriangles) {
    LwoLoader model(nullptr, nullptr, nullptr);
    makeDrawable(model, squareVertices(), squareTriangles());
    // Moving z to y turns the square's camera-space triangles to face +y. The translation drops
    // out because the normals come from edge differences.
    model.calculateRotation2(kTipOver);
    model.makeNormalsForObjectNotProportional();
    for (int i = 0; i < 2; ++i) {
        expectVec(at(model.rotatedNormalX, model.rotatedNormalY, model.rotatedNormalZ, i), {0, 1, 0},
                  "polygon " + std::to_string(i));
    }
    // The object-space normals stay.
    expectVec(at(model.polygonNormalX, model.polygonNormalY, model.polygonNormalZ, 0), {0, 0, 1}, "object");
}

TEST(ModelGeometryTest, NormalsTurnedByTheWorldMatrix) {
    LwoLoader model(nullptr, nullptr, nullptr);
    makeDrawable(model, squareVertices(), squareTriangles());
    model.makeNormalsCalculated(kTipOver);
    // The translation row does not move a normal.
    expectVec(at(model.rotatedNormalX, model.rotatedNormalY, model.rotatedNormalZ, 0), {0, 1, 0}, "rotated");
    FloatArrayList* nx = model.vertexNormalX->getObject(0);
    FloatArrayList* ny = model.vertexNormalY->getObject(0);
    FloatArrayList* nz = model.vertexNormalZ->getObject(0);
    for (int v = 0; v < 4; ++v) expectVec(at(nx, ny, nz, v), {0, 1, 0}, "vertex " + std::to_string(v));

    LwoLoader bones(nullptr, nullptr, nullptr);
    makeDrawable(bones, squareVertices(), squareTriangles());
    bones.makeNormalsCalculatedNotProportionalBones(kTipOver);
    for (int i = 0; i < 2; ++i) {
        // For these two polygons and the first two vertices, the bone variant agrees exactly with
        // makeNormalsCalculated.
        EXPECT_EQ(bones.rotatedNormalY->getFloat(i), model.rotatedNormalY->getFloat(i));
        EXPECT_EQ(bones.vertexNormalY->getObject(0)->getFloat(i), ny->getFloat(i));
    }
}

TEST(ModelGeometryTest, NormalsTurnedWithoutAGroupLeaveTheRotatedNormals) {
    LwoLoader model(nullptr, nullptr, nullptr);
    makeDrawable(model, squareVertices(), squareTriangles());
    delete model.vertexNormalX;
    model.vertexNormalX = new ObjectLinkedList<FloatArrayList>();
    model.rotatedNormalX->clearBuffer(0.5f);
    model.makeNormalsCalculated(kTipOver);
    // Turned, the y component would be 1. Both markers surviving shows that nothing is turned when
    // the x normal group is missing.
    EXPECT_EQ(model.rotatedNormalX->getFloat(0), 0.5f);
    EXPECT_EQ(model.rotatedNormalY->getFloat(0), 0.0f);
}

// A normal group shorter than the vertices is skipped rather than written
// past its end.
TEST(ModelGeometryTest, ShortNormalGroupIsNotOverrun) {
    LwoLoader model(nullptr, nullptr, nullptr);
    makeDrawable(model, squareVertices(), squareTriangles());
    // A second group only two entries long, with a full-length count list beside it.
    model.vertexNormalX->addLast(new FloatArrayList(2));
    model.vertexNormalY->addLast(new FloatArrayList(2));
    model.vertexNormalZ->addLast(new FloatArrayList(2));
    model.vertexNormalCount->addLast(new IntArrayList(4));
    model.makeNormalsCalculated();
    model.makeNormalsCalculated(kTipOver);
    model.makeNormals();
    EXPECT_EQ(model.vertexNormalY->getObject(1)->getFloat(0), 0.0f);
    // The count list of group 1 is full length but stays 0, because the group is skipped for its
    // short float lists.
    EXPECT_EQ(model.vertexNormalCount->getObject(1)->getInt(0), 0);
    // The full group is still computed.
    EXPECT_NEAR(model.vertexNormalZ->getObject(0)->getFloat(0), 1.0f, 1e-6f);
}

// The per-axis scale sx, sy, sz is applied to the object vertex before the matrix.
struct CollisionCase {
    const char* name;
    float m[4][4];
    float sx, sy, sz;
    Vec expected[2];  // for the vertices (1, 2, 3) and (-1, 0, 4)
};

TEST(ModelGeometryTest, CollisionVertices) {
    const CollisionCase cases[] = {
        {"identity", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1, 1, 1, {{1, 2, 3}, {-1, 0, 4}}},
        {"scale x by 2", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 2, 1, 1, {{2, 2, 3}, {-2, 0, 4}}},
        {"scale, then move by (5, 0, 0)",
         {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 0, 0, 1}},
         2,
         1,
         1,
         {{7, 2, 3}, {3, 0, 4}}},
        // The scale acts along the model's own axes, before the turn.
        {"scale x by 2, then turn", {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}}, 2, 1, 3,
         {{-1, 4, 12}, {1, 0, 15}}},
    };
    for (const CollisionCase& c : cases) {
        LwoLoader model(nullptr, nullptr, nullptr);
        setGeometry(model, {{1, 2, 3}, {-1, 0, 4}, {0, 0, 0}}, {{0, 1, 2}});
        addCollisionLists(model);
        model.calcCollisionRotation(c.m, c.sx, c.sy, c.sz);
        for (int i = 0; i < 2; ++i) {
            expectVec(at(model.collisionX, model.collisionY, model.collisionZ, i), c.expected[i],
                      std::string(c.name) + " vertex " + std::to_string(i));
        }
        // The object vertices stay as they are.
        expectVec(at(model.vertexX, model.vertexY, model.vertexZ, 0), {1, 2, 3}, c.name);
    }
}

// Collision lists left from an earlier, larger geometry: only the vertices
// that exist are moved, and the planes use only the moved vertices.
TEST(ModelGeometryTest, StaleCollisionListsAreReadOnlyAsFarAsTheVertices) {
    LwoLoader model(nullptr, nullptr, nullptr);
    // The first geometry leaves collision lists of six vertices and two polygons behind.
    setGeometry(model, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 5, 5}, {6, 6, 6}},
                {{0, 1, 2}, {3, 4, 5}});
    addCollisionLists(model);
    // Three vertices now, and the second triangle names vertex 4, which no longer exists.
    setGeometry(model, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, {{0, 1, 2}, {0, 1, 4}});
    for (int i = 0; i < 6; ++i) model.collisionX->setFloat(-9.0f, i);
    model.calcCollisionRotationWithNormals(kIdentity, 1, 1, 1);
    EXPECT_EQ(model.collisionX->getFloat(1), 1.0f);
    // Entry 3 is past the three current vertices, so it keeps the -9 written above.
    EXPECT_EQ(model.collisionX->getFloat(3), -9.0f);
    EXPECT_FLOAT_EQ(model.collisionDistance->getFloat(0), 1.0f);
    // Vertex 4 was not moved, so the triangle that uses it gets a zero normal.
    expectVec(at(model.collisionNormalX, model.collisionNormalY, model.collisionNormalZ, 1), {0, 0, 0},
              "polygon on a vertex that was not moved");
}

TEST(ModelGeometryTest, TextureResidencyTable) {
    struct Flags {
        bool permanent;
        bool preload;
    };
    const Flags flags[4] = {{false, false}, {true, false}, {false, true}, {true, true}};
    struct Row {
        int state;
        int expected[4];
    };
    // From state 0 or 1, the model and each referenced texture become 1 with no flags, 2 with
    // permanent alone and 3 whenever preload is set. States 2, 3 and -1 stay as they are.
    // expected[f] follows the order of flags.
    const Row rows[] = {{0, {1, 2, 3, 3}}, {1, {1, 2, 3, 3}}, {2, {2, 2, 2, 2}}, {3, {3, 3, 3, 3}}, {-1, {-1, -1, -1, -1}}};
    for (const Row& row : rows) {
        for (int f = 0; f < 4; ++f) {
            SGI first, second;
            first.residencyState = row.state;
            second.residencyState = row.state;
            LwoLoader model(nullptr, nullptr, nullptr);
            model.modelTextures = new ObjectLinkedList<SGIObject>();
            model.modelTextures->addLast(new SGIObject(&first));
            // The null reference must be skipped without ending the walk; the texture after it is
            // still marked.
            model.modelTextures->addLast(new SGIObject(nullptr));  // a reference without a texture
            model.modelTextures->addLast(new SGIObject(&second));
            model.residencyState = row.state;
            model.loadLwoAndTextures(flags[f].permanent, flags[f].preload);
            std::string context = "state " + std::to_string(row.state) + " flags " + std::to_string(f);
            EXPECT_EQ(model.residencyState, row.expected[f]) << context;
            EXPECT_EQ(first.residencyState, row.expected[f]) << context;
            EXPECT_EQ(second.residencyState, row.expected[f]) << context;
            // The walk leaves the list's cursor past the last element.
            EXPECT_EQ(model.modelTextures->cursor, nullptr) << context;
        }
    }
}

// A model read from its cache files has no texture references: the
// textures it names in the shared list are not marked.
TEST(ModelGeometryTest, TexturesOfAModelWithoutReferencesStay) {
    ObjectLinkedList<SGI> second;
    // addLast returns the stored pointer. The list is the loader's second constructor argument.
    SGI* texture = second.addLast(new SGI(), String("data/texturer/a.rgb"));
    LwoLoader model(nullptr, &second, nullptr);
    makeDrawable(model, squareVertices(), squareTriangles());
    // Every polygon names texture 0, yet with no modelTextures list nothing is marked. The model
    // itself still reaches 3 because preload is set.
    model.textureIndex->clearBuffer(0);
    model.loadLwoAndTextures(true, true);
    EXPECT_EQ(model.residencyState, 3);
    EXPECT_EQ(texture->residencyState, 0);
}

TEST(ModelGeometryTest, VertexNormalsPerTexture) {
    LwoLoader model(nullptr, nullptr, nullptr);
    // Triangle 0 faces +z (texture 0), triangle 1 faces -z (texture 1),
    // triangle 2 is untextured and triangle 3 names a texture without a group.
    setGeometry(model, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 3, 2}, {0, 1, 3}, {1, 2, 3}});
    // Triangle 1, (0,1,0) x (1,1,0), gives (0,0,-1); the others give (0,0,1).
    model.makeNormalsWithDistanceCollision(4);
    model.textureIndex = intsOf({0, 1, -1, 5});
    model.vertexNormalX = new ObjectLinkedList<FloatArrayList>();
    model.vertexNormalY = new ObjectLinkedList<FloatArrayList>();
    model.vertexNormalZ = new ObjectLinkedList<FloatArrayList>();
    model.vertexNormalCount = new ObjectLinkedList<IntArrayList>();
    for (int g = 0; g < 2; ++g) {
        model.vertexNormalX->addLast(new FloatArrayList(4));
        model.vertexNormalY->addLast(new FloatArrayList(4));
        model.vertexNormalZ->addLast(new FloatArrayList(4));
        model.vertexNormalCount->addLast(new IntArrayList(4));
    }
    // Each textured polygon adds to the group of its texture index. Index -1, and index 5 with no
    // group, are left out.
    model.createNormalsForLayers();
    FloatArrayList* z0 = model.vertexNormalZ->getObject(0);
    FloatArrayList* z1 = model.vertexNormalZ->getObject(1);
    IntArrayList* c0 = model.vertexNormalCount->getObject(0);
    EXPECT_FLOAT_EQ(z0->getFloat(0), 1.0f);
    EXPECT_FLOAT_EQ(z0->getFloat(1), 1.0f);
    // Vertex 3 sits only in triangles 1, 2 and 3, none of them texture 0.
    EXPECT_EQ(z0->getFloat(3), 0.0f);  // touched by no polygon of texture 0
    EXPECT_EQ(c0->getInt(3), 0);
    EXPECT_EQ(c0->getInt(0), 1);
    EXPECT_FLOAT_EQ(z1->getFloat(3), -1.0f);
    // Vertex 1 is not in triangle 1, the only texture-1 polygon.
    EXPECT_EQ(z1->getFloat(1), 0.0f);
    for (int g = 0; g < 2; ++g) {
        EXPECT_TRUE(allFinite(model.vertexNormalX->getObject(g)));
        EXPECT_TRUE(allFinite(model.vertexNormalZ->getObject(g)));
    }
}
