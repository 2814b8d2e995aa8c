// Texture coordinates by projection: planar, front, cubic, cylindrical,
// spherical and UV maps, and the rotation of the planar projection along Y.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ImportFixture.h"
#include "foundation/StringArrayList.h"
#include "foundation/StringLinkedList.h"

using importtest::first;
using importtest::floatList;
using importtest::floatsOf;
using importtest::ImportModel;
using importtest::intList;

namespace {

struct Vec {
    float x, y, z;
};

// The values the constructor copies into surface 0 of the "COLR" lists. As the cases below use
// them, projection 1 is planar, 2 cylindrical, 3 spherical, 4 cubic, 5 front and 6 a UV map, while
// 0 and 7 give nothing; axis 1 is X, 2 Y and 3 Z, with 0 and 4 meaning no axis.
struct Setting {
    int projection;
    int axis;
    Vec size;
    Vec centre;
    // Copied to textureParameter0; the cylinder test shows it multiplying the angle part of u.
    float wrapWidth;
    float wrapHeight;
    Vec rotation;  // heading, pitch, bank
};

// An LWO2 model with one surface and the layer "COLR" set as given, and one
// triangle whose corners are the point at p and whose normal is n.
struct ProjectedModel : ImportModel {
    // surfaces(1) and addTextureLayer must come before set, because set writes into the lists they
    // create for "COLR".
    explicit ProjectedModel(const Setting& s) : ImportModel(true) {
        surfaces(1);
        model.addTextureLayer(String("COLR"));
        set(model.surfaceProjections, s.projection);
        set(model.textureAxis, s.axis);
        set(model.textureSizeX, s.size.x);
        set(model.textureSizeY, s.size.y);
        set(model.textureSizeZ, s.size.z);
        set(model.textureCentreX, s.centre.x);
        set(model.textureCentreY, s.centre.y);
        set(model.textureCentreZ, s.centre.z);
        set(model.textureParameter0, s.wrapWidth);
        set(model.textureParameter1, s.wrapHeight);
        set(model.textureRotationX, s.rotation.x);
        set(model.textureRotationY, s.rotation.y);
        set(model.textureRotationZ, s.rotation.z);
        // All three corners are point 0 and textureIndex ties the triangle to surface 0, so only
        // the point and the normal passed to uv decide the result.
        model.corner1 = intList({0});
        model.corner2 = intList({0});
        model.corner3 = intList({0});
        model.textureIndex = intList({0});
    }
    // Templated so that one helper fills both the int lists (projection, axis) and the float
    // lists; slot 0 is surface 0.
    template <typename T, typename V>
    void set(ObjectLinkedList<T>* lists, V value) {
        lists->getObject(String("COLR"))->data[0] = value;
    }
    // u and v of the point p with normal n; (-7, -7) when untouched.
    std::pair<float, float> uv(Vec p, Vec n = {0, 0, 1}) {
        // The point and normal lists are replaced on every call, so one model can be asked about
        // several points in turn.
        delete model.vertexX;
        delete model.vertexY;
        delete model.vertexZ;
        delete model.polygonNormalX;
        delete model.polygonNormalY;
        delete model.polygonNormalZ;
        model.vertexX = floatList({p.x});
        model.vertexY = floatList({p.y});
        model.vertexZ = floatList({p.z});
        model.polygonNormalX = floatList({n.x});
        model.polygonNormalY = floatList({n.y});
        model.polygonNormalZ = floatList({n.z});
        // -7 is a sentinel: a projection that writes nothing leaves it, which is what
        // WithoutAValidSettingNothingIsWritten checks for.
        float u = -7.0f;
        float v = -7.0f;
        model.calcUVForAVertices(0, 1, &u, &v, String("COLR"));
        return {u, v};
    }
};

// Default: size 2 on every axis, centred at the origin, wrap amounts 1 and no rotation.
Setting setting(int projection, int axis, Vec size = {2, 2, 2}) {
    return Setting{projection, axis, size, {0, 0, 0}, 1.0f, 1.0f, {0, 0, 0}};
}

}  // namespace

TEST(Projection, PlanarFrontAndCubic) {
    struct Case {
        const char* what;
        Setting setting;
        Vec point;
        Vec normal;
        float u, v;
    };
    // Planar Z at size 2 traces as u = x/2 + 0.5 and v = 0.5 - y/2, with z ignored, so (1, 1, 5)
    // gives (1, 0). In the cubic ties Z wins over both X and Y, and X wins over Y: X would give u
    // = 5/2 + 0.5 = 3, and Y would give v = 0.5 - 5/2 = -2.
    const Case cases[] = {
        {"planar Z", setting(1, 3), {1, 1, 5}, {0, 0, 1}, 1.0f, 0.0f},
        {"planar Z other corner", setting(1, 3), {-1, -1, 0}, {0, 0, 1}, 0.0f, 1.0f},
        {"planar X", setting(1, 1), {1, 1, 5}, {0, 0, 1}, 3.0f, 0.0f},
        {"planar without axis", setting(1, 0), {1, 1, 5}, {0, 0, 1}, 0.0f, 0.0f},
        {"planar of size 0", setting(1, 3, {0, 2, 2}), {1, 1, 5}, {0, 0, 1}, 0.0f, 0.0f},
        {"front, whatever the axis", setting(5, 1), {1, 1, 5}, {0, 0, 1}, 1.0f, 0.0f},
        // Z wins a tie with X.
        {"cubic tie of X and Z", setting(4, 0), {1, 1, 5}, {0.6f, 0, 0.6f}, 1.0f, 0.0f},
        {"cubic tie of X and Y", setting(4, 0), {1, 1, 5}, {0.6f, 0.6f, 0}, 3.0f, 0.0f},
        {"cubic tie of Y and Z", setting(4, 0), {1, 1, 5}, {0, 0.6f, 0.6f}, 1.0f, 0.0f},
        {"cubic along Y", setting(4, 0), {1, 1, 5}, {0.1f, -0.9f, 0.2f}, 1.0f, -2.0f},
        {"cylinder along Y", setting(2, 2), {2, 0, 0}, {0, 0, 1}, 0.75f, 0.5f},
    };
    // Each case builds a fresh model, and SCOPED_TRACE names the failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectedModel m(c.setting);
        std::pair<float, float> uv = m.uv(c.point, c.normal);
        EXPECT_FLOAT_EQ(uv.first, c.u);
        EXPECT_FLOAT_EQ(uv.second, c.v);
    }
    // A centre moves the point.
    Setting centred = setting(1, 3);
    centred.centre = {1, 1, 0};
    // Subtracting the centre first gives (1 - 1)/2 + 0.5 = 0.5 on both axes.
    EXPECT_EQ(ProjectedModel(centred).uv({1, 1, 5}), std::make_pair(0.5f, 0.5f));
}

TEST(Projection, CylinderAndSphereUseTheWrapAmounts) {
    ProjectedModel cylinder(setting(2, 2));
    // The model divides by 3.14 rather than π, so a quarter turn gives 0.49987 instead of 0.5; the
    // next line pins that number.
    EXPECT_NEAR(cylinder.uv({0, 0, -2}).first, 1.0 - (0.5 * (M_PI / 2) / 3.14 + 0.25), 1e-6);
    EXPECT_NEAR(cylinder.uv({0, 0, -2}).first, 0.49987, 1e-5);
    Setting twice = setting(2, 3);
    twice.wrapWidth = 2.0f;
    // Along Z: t = atan2(1, 0); v from the height.
    std::pair<float, float> uv = ProjectedModel(twice).uv({0, 2, 1});
    // A wrap width of 2 doubles the angle term: 1 - (0.50025 + 0.25) = 0.24975.
    EXPECT_NEAR(uv.first, 1.0 - (0.5 * 2.0 * (M_PI / 2) / 3.14 + 0.25), 1e-6);
    // Height 1 along Z at size 2 gives v = 0.5 - 1/2 = 0.
    EXPECT_FLOAT_EQ(uv.second, 0.0f);

    ProjectedModel sphere(setting(3, 2));
    uv = sphere.uv({0, 3, 0});
    EXPECT_FLOAT_EQ(uv.first, -0.25f);
    EXPECT_NEAR(uv.second, 0.5 - 0.25 * M_PI / 2, 1e-6);
    // The sphere is not scaled by the size.
    Setting small = setting(3, 2, {0.001f, 0.001f, 0.001f});
    // Exact equality shows that size 0.001 changes nothing for the sphere.
    EXPECT_EQ(ProjectedModel(small).uv({0, 3, 0}), uv);
}

TEST(Projection, WithoutAValidSettingNothingIsWritten) {
    const std::pair<float, float> untouched(-7.0f, -7.0f);
    struct Case {
        const char* what;
        Setting setting;
        Vec point;
    };
    // Planar with size 0 still writes (0, 0), but front, cubic and cylinder with size 0 leave the
    // sentinel. Axis 4 counts as no axis for the cylinder.
    const Case cases[] = {
        {"front of size 0", setting(5, 3, {2, 0, 2}), {1, 1, 1}},
        {"cubic of size 0", setting(4, 3, {0, 0, 0}), {1, 1, 1}},
        {"cylinder of size 0", setting(2, 2, {2, 2, 0}), {1, 1, 1}},
        {"cylinder without axis", setting(2, 4), {1, 1, 1}},
        {"sphere without axis", setting(3, 0), {1, 1, 1}},
        {"sphere at its centre", setting(3, 1), {0, 0, 0}},
        {"no projection", setting(0, 3), {1, 1, 1}},
        {"an unknown projection", setting(7, 3), {1, 1, 1}},
        {"UV map the surface does not name", setting(6, 3), {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectedModel m(c.setting);
        EXPECT_EQ(m.uv(c.point), untouched);
    }
    // A layer that does not exist.
    ProjectedModel m(setting(1, 3));
    // m.uv first fills in the point and normal lists, so the direct call fails only because no
    // layer is named "BUMP".
    float u = -7.0f, v = -7.0f;
    m.uv({1, 1, 1});
    m.model.calcUVForAVertices(0, 0, &u, &v, String("BUMP"));
    EXPECT_EQ(std::make_pair(u, v), untouched);
}

TEST(Projection, UvMapsGiveTheFirstEntryOfThePointUpsideDown) {
    ProjectedModel m(setting(6, 0));
    LwoLoader& model = m.model;
    // Names the map "uv" for surface 0 of the colour layer, which projection 6 needs in order to
    // look anything up.
    model.vertexMapNames->getObject(String("COLR"))->setString("uv", 0);
    first(model.vmapFloats1)->addLast(floatList({0.5f, 0.25f, 0.75f}), String("uv"));
    first(model.vmapFloats2)->addLast(floatList({1.3f, 0.2f, 0.9f}), String("uv"));
    first(model.vmapInts1)->addLast(intList({1, 0, 0}), String("uv"));
    // Point 0 has entries 1 and 2; only entry 1 is used, giving u 0.25 and v 1 - 0.2 = 0.8.
    std::pair<float, float> uv = m.uv({0, 0, 0});
    EXPECT_FLOAT_EQ(uv.first, 0.25f);
    EXPECT_FLOAT_EQ(uv.second, 0.8f);
    // Point 1 is the first corner of a second triangle.
    model.corner1->data[0] = 1;
    // Adds a second point so that index 1 exists in vertexX.
    model.vertexX->addLast(0.0f);
    float u = 0, v = 0;
    model.calcUVForAVertices(0, 0, &u, &v, String("COLR"));
    EXPECT_FLOAT_EQ(u, 0.5f);
    // Entry 0 is point 1's only entry; its stored v of 1.3 comes out as 0.3.
    EXPECT_NEAR(v, 0.3f, 1e-6);
}

TEST(Projection, RotationTurnsBankThenPitchThenHeading) {
    ImportModel m(true);
    float x, y, z;
    // A heading of 90° should send (1, 0, 0) to (0, 0, -1). x comes out near 0.0008 because the
    // degrees are converted with 3.14 instead of π.
    m.model.initRotate(1.0f, 0.0f, 0.0f, 90.0f, 0.0f, 0.0f, &x, &y, &z);
    EXPECT_NEAR(x, 0.0008, 1e-4);
    EXPECT_NEAR(y, 0.0, 1e-7);
    EXPECT_NEAR(z, -1.0, 1e-6);

    // The same rotation written out, for any angles (converted to radians
    // as the model converts them).
    std::mt19937 random(7);
    // The seed is fixed at 7, so the 200 cases are the same on every run.
    std::uniform_real_distribution<float> angle(-360.0f, 360.0f);
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    // Mirrors the model's conversion, in float arithmetic, so the expected values carry the same
    // 3.14 error.
    auto radians = [](float degrees) { return static_cast<double>((degrees * 3.14f) / 180.0f); };
    for (int i = 0; i < 200; ++i) {
        float h = angle(random), p = angle(random), b = angle(random);
        double px = coordinate(random), py = coordinate(random), pz = coordinate(random);
        // Bank turns within x-y, pitch then turns within y-z, and heading last turns within x-z.
        double x1 = px * std::cos(radians(b)) - py * std::sin(radians(b));
        double y1 = px * std::sin(radians(b)) + py * std::cos(radians(b));
        double z1 = pz;
        double y2 = y1 * std::cos(radians(p)) - z1 * std::sin(radians(p));
        double z2 = y1 * std::sin(radians(p)) + z1 * std::cos(radians(p));
        double ex = x1 * std::cos(radians(h)) + z2 * std::sin(radians(h));
        double ez = -x1 * std::sin(radians(h)) + z2 * std::cos(radians(h));
        m.model.initRotate(static_cast<float>(px), static_cast<float>(py), static_cast<float>(pz), h, p, b, &x, &y,
                           &z);
        EXPECT_NEAR(x, ex, 1e-6);
        EXPECT_NEAR(y, y2, 1e-6);
        EXPECT_NEAR(z, ez, 1e-6);
    }

    // Planar along Y turns the point by the layer's rotation, its height
    // left out.
    Setting turned = setting(1, 2, {1, 1, 1});
    turned.rotation = {90.0f, 0.0f, 0.0f};
    // Heading 90 turns (1, 5, 0) to about (0.0008, 5, -1). At size 1 that gives u = 0.0008 + 0.5
    // and v = 0.5 - (-1) = 1.5, with y (5) unused.
    std::pair<float, float> uv = ProjectedModel(turned).uv({1, 5, 0});
    EXPECT_NEAR(uv.first, 0.5008, 1e-4);
    EXPECT_NEAR(uv.second, 1.5, 1e-6);
}

TEST(Projection, EveryLayerGetsCoordinatesForEveryCorner) {
    ProjectedModel m(setting(1, 3));
    LwoLoader& model = m.model;
    model.addTextureLayer(String("BUMP"));
    // Only fills the point and normal lists; the returned pair is not needed.
    m.uv({1, 1, 5});
    model.calcTextureMapping();
    // One list per layer, in the order the layers were added: "COLR" first, "BUMP" last.
    ASSERT_EQ(model.u1Layers->count, 2);
    EXPECT_TRUE(*model.v3Layers->tail->name == "BUMP");
    // Every corner is point 0, so each corner of "COLR" gets the planar Z result (1, 0) seen in
    // the first test.
    EXPECT_EQ(floatsOf(first(model.u2Layers)), (std::vector<float>{1.0f}));
    EXPECT_EQ(floatsOf(first(model.v3Layers)), (std::vector<float>{0.0f}));
    // The bump layer has no projection: (0, 0).
    EXPECT_EQ(floatsOf(model.u1Layers->getObject(1)), (std::vector<float>{0.0f}));
}
