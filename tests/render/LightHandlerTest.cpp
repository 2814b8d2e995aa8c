#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/LightingScene.h"

using namespace lighttest;

namespace {

const float kIdentity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
const float kMoveX[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 1}};

// A dispatcher call: the intensity or the RGB worker, and the lighting type
// (0 not proportional, 1 proportional, 2 bone vertices).
struct Call {
    bool rgb;
    int type;
};

const Call kAllWorkers[] = {{false, 0}, {false, 1}, {false, 2}, {true, 0}, {true, 1}, {true, 2}};

void light(LitModel& model, Lights& lights, const Call& call, const float m[4][4] = kIdentity) {
    if (call.rgb) {
        model.handler->computeMultiplyRGBLights(&lights.list, m, call.type);
    } else {
        model.handler->computeMultiplyLights(&lights.list, m, call.type);
    }
}

std::string nameOf(const Call& call) {
    return std::string(call.rgb ? "RGB" : "intensity") + " type " + std::to_string(call.type);
}

// Checks vertex j against one value per channel (the intensity worker has
// one channel, checked against the red value).
void expectLight(const LitModel& model, const Call& call, int j, Vec3 expected, float tolerance = 0.0f) {
    SCOPED_TRACE(nameOf(call) + ", vertex " + std::to_string(j));
    if (!call.rgb) {
        EXPECT_NEAR(model.intensity[j], expected.x, tolerance);
        return;
    }
    EXPECT_NEAR(model.red[j], expected.x, tolerance);
    EXPECT_NEAR(model.green[j], expected.y, tolerance);
    EXPECT_NEAR(model.blue[j], expected.z, tolerance);
}

// A vertex with the same position in object, camera and bone space.
VertexSpec at(Vec3 position, Vec3 normal) {
    return {position, normal, position, position};
}

}  // namespace

// One distant light along +z with ambient 0.3: a vertex facing it gets
// 1 + 0.15, clamped to 1; tinted by diffuse (1, 0.5, 0) it gets
// (1, 0.65, 0.15). A vertex facing away gets exactly the ambient share.
TEST(LightHandlerTest, WorkedExampleOfOneDistantLight) {
    for (const Call& call : kAllWorkers) {
        LitModel model({at({0, 0, 0}, {0, 0, -1}), at({0, 0, 0}, {0, 0, 1})});
        Lights lights;
        lights.add(distant({0, 0, 1}, {0.3f, 0.3f, 0.3f}, {1, 0.5f, 0}));
        light(model, lights, call);
        if (call.rgb) {
            expectLight(model, call, 0, {1.0f, 0.65f, 0.15f}, 1e-7f);
        } else {
            expectLight(model, call, 0, {1.0f, 0, 0});
        }
        expectLight(model, call, 1, {0.15f, 0.15f, 0.15f}, 1e-7f);
    }
}

// Hand-worked contributions of single lights to single vertices (ambient 0).
TEST(LightHandlerTest, ContributionsOfEachLightType) {
    const float r = 1.0f / std::sqrt(5.0f);
    struct Case {
        const char* what;
        LightSpec light;
        VertexSpec vertex;
        const float (*m)[4];
        Call call;
        Vec3 expected;
    };
    const Case cases[] = {
        // Point lights aim at v + L: (3,0,0) + (0,4,0) gives 0.6 against +x,
        // where L - v would give nothing. Proportional workers take the
        // object vertex as it is, not placed by m.
        {"point, proportional, object vertex", point({0, 4, 0}), at({3, 0, 0}, {1, 0, 0}), kMoveX, {false, 1},
         {0.6f, 0, 0}},
        {"point facing away", point({0, 4, 0}), at({3, 0, 0}, {-1, 0, 0}), kIdentity, {false, 1}, {0, 0, 0}},
        // Not proportional: the vertex is first placed by m, (2,0,0) -> (3,0,0).
        {"point, not proportional, placed vertex", point({0, 4, 0}), at({2, 0, 0}, {1, 0, 0}), kMoveX,
         {false, 0}, {0.6f, 0, 0}},
        // Type 2 takes the bone-deformed vertex instead of the object vertex.
        {"point, bone vertex", point({0, 4, 0}), {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {2, 0, 0}}, kMoveX,
         {false, 2}, {0.6f, 0, 0}},
        // Diffuse tints points only in the proportional RGB worker.
        {"RGB point, proportional: tinted", point({0, 4, 0}, {1, 0.5f, 0.25f}), at({3, 0, 0}, {1, 0, 0}),
         kIdentity, {true, 1}, {0.6f, 0.3f, 0.15f}},
        {"RGB point, not proportional: white", point({0, 4, 0}, {1, 0.5f, 0.25f}), at({2, 0, 0}, {1, 0, 0}),
         kMoveX, {true, 0}, {0.6f, 0.6f, 0.6f}},
        // Distant lights are tinted by both RGB workers.
        {"RGB distant, proportional", distant({0, 0, 1}, {0, 0, 0}, {1, 0.5f, 0.25f}), at({0, 0, 0}, {0, 0, -0.5f}),
         kIdentity, {true, 1}, {0.5f, 0.25f, 0.125f}},
        {"RGB distant, not proportional", distant({0, 0, 1}, {0, 0, 0}, {1, 0.5f, 0.25f}),
         at({0, 0, 0}, {0, 0, -0.5f}), kIdentity, {true, 0}, {0.5f, 0.25f, 0.125f}},
        // A spot light at L = (1,0,1) pointing down -z, cone cosine 0.5, and
        // the vertex (1,0,0): the cone vector is (P.x - L.x, P.y - L.y,
        // P.z + L.z) = (0,0,1), so c = D.z = -1 < -0.525: lit. The
        // proportional term is unit(v + L) . n = 2/sqrt(5); the
        // not-proportional one runs t * n = (1,0,0) through the inverse light
        // matrix, giving (0,0,1), so 1. Spots add white.
        {"spot, proportional", spot({0, 0, -1}, {1, 0, 1}, 0.5f), at({1, 0, 0}, {1, 0, 0}), kIdentity, {false, 1},
         {2 * r, 0, 0}},
        {"spot, not proportional", spot({0, 0, -1}, {1, 0, 1}, 0.5f), at({1, 0, 0}, {1, 0, 0}), kIdentity,
         {false, 0}, {1, 0, 0}},
        {"RGB spot, proportional: white", spot({0, 0, -1}, {1, 0, 1}, 0.5f), at({1, 0, 0}, {1, 0, 0}), kIdentity,
         {true, 1}, {2 * r, 2 * r, 2 * r}},
        {"RGB spot, not proportional: white", spot({0, 0, -1}, {1, 0, 1}, 0.5f), at({1, 0, 0}, {1, 0, 0}),
         kIdentity, {true, 0}, {1, 1, 1}},
        // The cone test takes the vertex placed by m in every worker: the
        // origin moved to (1,0,0) gives c = -1, inside a cone of cosine 0.8
        // (the origin itself would give c = -0.707, outside). The spot term
        // is unit(v + L) . n = 1/sqrt(2).
        {"spot, proportional, cone at the placed vertex", spot({0, 0, -1}, {1, 0, 1}, 0.8f), at({0, 0, 0}, {1, 0, 0}),
         kMoveX, {false, 1}, {0.70710678f, 0, 0}},
        // The same spot turned up +z: c = 1, outside the cone.
        {"spot outside its cone", spot({0, 0, 1}, {1, 0, 1}, 0.5f), at({1, 0, 0}, {1, 0, 0}), kIdentity, {false, 1},
         {0, 0, 0}},
        {"unknown light type", {3, {0, 0, 1}, {0, 0, 0}, 0, {1, 1, 1}, {0, 0, 0}}, at({0, 0, 0}, {0, 0, -1}),
         kIdentity, {false, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LitModel model({c.vertex});
        Lights lights;
        lights.add(c.light);
        light(model, lights, c.call, c.m);
        expectLight(model, c.call, 0, c.expected, 1e-6f);
    }
}

// The cone test is strict: c exactly equal to -0.025 - C is not lit, one
// float step below it is. Vertex (0,0,1) and a spot at the origin give the
// cone vector (0,0,1), so c is exactly the light's D.z. The normal and the
// camera-space vertex make both spot terms positive (1 and -1/D.z).
TEST(LightHandlerTest, SpotConeBoundaryIsStrict) {
    const float coneCos = 0.5f;
    const float boundary = -0.025f - coneCos;
    const float inside = std::nextafter(boundary, -1.0f);
    for (const Call& call : kAllWorkers) {
        for (float directionZ : {boundary, inside}) {
            SCOPED_TRACE(directionZ == boundary ? "on the boundary" : "one step inside");
            LitModel model({VertexSpec{{0, 0, 1}, {0, 0, 1}, {0, 0, -1}, {0, 0, 1}}});
            Lights lights;
            lights.add(spot({0, 0, directionZ}, {0, 0, 0}, coneCos));
            light(model, lights, call);
            float expected = directionZ == boundary ? 0.0f : 1.0f;
            expectLight(model, call, 0, {expected, expected, expected});
        }
    }
}

// Per vertex the lights are summed in list order from 0 and the ambient
// share is added last. Two contributions of 2^-25 and an ambient share of
// 0.5: summed first they make 0.5 + 2^-24; added to 0.5 one by one each
// would round away.
TEST(LightHandlerTest, AmbientIsAddedAfterTheLightsInListOrder) {
    const float tiny = std::ldexp(1.0f, -25);
    for (const Call& call : kAllWorkers) {
        LitModel model({at({0, 0, 0}, {0, 0, -tiny})});
        Lights lights;
        lights.add(distant({0, 0, 1}, {1, 1, 1}));
        lights.add(distant({0, 0, 1}, {0, 0, 0}));
        light(model, lights, call);
        float expected = 0.5f + std::ldexp(1.0f, -24);
        expectLight(model, call, 0, {expected, expected, expected});
    }
}

// unit(w) divides each component by the length: for w = (3, 14, 0) that
// gives 3 / sqrt(205) = 0.209529087, where a multiplication by the
// reciprocal length would give 0.209529072.
TEST(LightHandlerTest, UnitVectorsDivideByTheirLength) {
    LitModel model({at({3, 0, 0}, {1, 0, 0})});
    Lights lights;
    lights.add(point({0, 14, 0}));
    model.handler->computeMultiplyLights(&lights.list, kIdentity, 1);
    EXPECT_EQ(model.intensity[0], 3.0f / std::sqrt(205.0f));
}

// The ambient colour comes from the first light of the list only, even when
// that light's type lights nothing.
TEST(LightHandlerTest, AmbientComesFromTheFirstLightOnly) {
    LightSpec unknown = {9, {0, 0, 0}, {0, 0, 0}, 0, {1, 1, 1}, {0.6f, 0.6f, 0.6f}};
    LightSpec away = distant({0, 0, -1}, {1, 1, 1});
    for (const Call& call : kAllWorkers) {
        for (bool unknownFirst : {true, false}) {
            SCOPED_TRACE(unknownFirst ? "unknown type first" : "distant light first");
            LitModel model({at({0, 0, 0}, {0, 0, -1})});
            Lights lights;
            lights.add(unknownFirst ? unknown : away);
            lights.add(unknownFirst ? away : unknown);
            light(model, lights, call);
            float share = unknownFirst ? 0.3f : 0.5f;
            expectLight(model, call, 0, {share, share, share}, 1e-7f);
        }
    }
}

// A type other than 0, 1 and 2 changes neither the outputs nor the vertex
// set of the last call.
TEST(LightHandlerTest, UnknownLightingTypeChangesNothing) {
    LitModel model({at({0, 0, 0}, {0, 0, -1})});
    Lights lights;
    lights.add(distant({0, 0, 1}, {0.3f, 0.3f, 0.3f}));
    for (int type : {3, -1}) {
        model.handler->computeMultiplyLights(&lights.list, kIdentity, type);
        model.handler->computeMultiplyRGBLights(&lights.list, kIdentity, type);
        EXPECT_EQ(model.intensity[0], 7.0f);
        EXPECT_EQ(model.red[0], 7.0f);
        EXPECT_EQ(model.handler->currentX, nullptr);
    }
    model.handler->computeMultiplyLights(&lights.list, kIdentity, 2);
    model.handler->computeMultiplyLights(&lights.list, kIdentity, 3);
    EXPECT_EQ(model.handler->currentX, model.bx.data());
    EXPECT_EQ(model.intensity[0], 1.0f);
}

// With no light to take the ambient colour from, nothing is lit: every
// output becomes 0, whether the list is empty, missing, or holds an entry
// without a light item.
TEST(LightHandlerTest, NoLightsLightNothing) {
    enum Kind { kEmpty, kMissing, kEntryWithoutItem };
    for (Kind kind : {kEmpty, kMissing, kEntryWithoutItem}) {
        for (const Call& call : kAllWorkers) {
            SCOPED_TRACE(kind);
            LitModel model({at({0, 0, 0}, {0, 0, -1}), at({1, 2, 3}, {0, 1, 0})});
            ObjectLinkedList<LightObject> list;
            if (kind == kEntryWithoutItem) list.addLast(new LightObject(nullptr));
            ObjectLinkedList<LightObject>* lights = kind == kMissing ? nullptr : &list;
            if (call.rgb) {
                model.handler->computeMultiplyRGBLights(lights, kIdentity, call.type);
            } else {
                model.handler->computeMultiplyLights(lights, kIdentity, call.type);
            }
            for (int j = 0; j < 2; ++j) expectLight(model, call, j, {0, 0, 0});
        }
    }
}

// A vector of length 0 has no direction: it lights nothing, and nothing
// becomes NaN. The first light's ambient (0.6 -> share 0.3 or 0.3 per
// channel) is still added.
TEST(LightHandlerTest, ZeroLengthVectorsLightNothing) {
    const float kMoveBack[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-2, -4, 0, 1}};
    struct Case {
        const char* what;
        LightSpec light;
        VertexSpec vertex;
        const float (*m)[4];
        int type;
    };
    const Case cases[] = {
        // v + L = 0.
        {"point at -v, proportional", point({-1, -2, 0}), at({1, 2, 0}, {1, 0, 0}), kIdentity, 1},
        // P + L = 0 with P = v x m = (0, 0, 0).
        {"point at -P, not proportional", point({0, 0, 0}), at({2, 4, 0}, {1, 0, 0}), kMoveBack, 0},
        // The cone vector (P.x - L.x, P.y - L.y, P.z + L.z) = 0, with a
        // positive spot term unit(v + L) . n and a cone wider than a half
        // turn, which c = 0 would pass.
        {"spot, cone vector 0", spot({0, 0, -1}, {1, 0, -1}, -0.5f), at({1, 0, 1}, {1, 0, 0}), kIdentity, 1},
        // The camera-space vertex t = 0, where the spot term would be the
        // sum of the inverse light matrix's translation row, (1, 0, 0), and
        // the cone test passes (c = -0.707).
        {"spot, camera-space vertex 0", spot({0, 0, -1}, {-1, 0, 0}, 0.5f),
         {{0, 0, 1}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}}, kIdentity, 0},
    };
    for (const Case& c : cases) {
        for (bool rgb : {false, true}) {
            SCOPED_TRACE(c.what);
            LitModel model({c.vertex});
            Lights lights;
            LightSpec spec = c.light;
            spec.ambient = {0.6f, 0.6f, 0.6f};
            lights.add(spec);
            Call call = {rgb, c.type};
            light(model, lights, call, c.m);
            expectLight(model, call, 0, {0.3f, 0.3f, 0.3f}, 1e-7f);
        }
    }
}

// A worker whose arrays are missing does nothing, and a model without
// vertices writes nothing.
TEST(LightHandlerTest, MissingArraysAndNoVertices) {
    Lights lights;
    lights.add(distant({0, 0, 1}, {0.3f, 0.3f, 0.3f}));
    lights.add(spot({0, 0, -1}, {0, 0, 0}, 0.5f));

    LitModel noBones({at({0, 0, 0}, {0, 0, -1})});
    noBones.handler->boneX = nullptr;
    noBones.handler->computeMultiplyLights(&lights.list, kIdentity, 2);
    noBones.handler->computeMultiplyRGBLights(&lights.list, kIdentity, 2);
    EXPECT_EQ(noBones.intensity[0], 7.0f);
    EXPECT_EQ(noBones.red[0], 7.0f);

    LitModel noNormals({at({0, 0, 0}, {0, 0, -1})});
    noNormals.handler->vertexNormalY = nullptr;
    noNormals.handler->computeMultiplyLights(&lights.list, kIdentity, 1);
    EXPECT_EQ(noNormals.intensity[0], 7.0f);

    // The not-proportional spot term reads the camera-space vertices.
    LitModel noCameraSpace({at({0, 0, 1}, {0, 0, 1})});
    noCameraSpace.handler->transformedZ = nullptr;
    noCameraSpace.handler->computeMultiplyLights(&lights.list, kIdentity, 0);
    noCameraSpace.handler->computeMultiplyRGBLights(&lights.list, kIdentity, 0);
    EXPECT_EQ(noCameraSpace.intensity[0], 7.0f);
    EXPECT_EQ(noCameraSpace.red[0], 7.0f);

    LitModel noOutputs({at({0, 0, 0}, {0, 0, -1})});
    noOutputs.handler->intensity = nullptr;
    noOutputs.handler->lightBlue = nullptr;
    for (int type : {0, 1, 2}) {
        noOutputs.handler->computeMultiplyLights(&lights.list, kIdentity, type);
        noOutputs.handler->computeMultiplyRGBLights(&lights.list, kIdentity, type);
    }
    EXPECT_EQ(noOutputs.red[0], 7.0f);

    LitModel empty({at({0, 0, 0}, {0, 0, -1})});
    empty.handler->vertexCount = 0;
    empty.handler->computeMultiplyLights(&lights.list, kIdentity, 0);
    empty.handler->computeMultiplyRGBLights(&lights.list, kIdentity, 1);
    EXPECT_EQ(empty.intensity[0], 7.0f);
    EXPECT_EQ(empty.red[0], 7.0f);
}
