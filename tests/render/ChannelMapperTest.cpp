/*
 * Checks the ten channel mappers, a low- and a medium-precision class for each of five kinds, by
 * drawing triangles whose per-corner channels come from a MapperRecord into MapperBuffers. The
 * Traits of each Kind tell how many record channels the class reads, whether it is textured and
 * which ReferenceMapper colour mode matches it, and cornerValues turns the record into the
 * reference's attribute values. The draw helper sets only the inputs a class actually has, so one
 * template drives every class. The checks are: fixed pixel rules on constant-channel triangles,
 * random triangles compared bit for bit with the reference, each pair compared with itself, and
 * some single-purpose cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "MapperFixtures.h"
#include "ReferenceMapper.h"
#include "render/TColourMapareFLow.h"
#include "render/TColourMapareFMedium.h"
#include "render/TGMapareFLow.h"
#include "render/TGMapareFMedium.h"
#include "render/TGRGBMapareFLow.h"
#include "render/TGRGBMapareFMedium.h"
#include "render/TUVGMapareFLow.h"
#include "render/TUVGMapareFMedium.h"
#include "render/TUVGRGBMapareFLow.h"
#include "render/TUVGRGBMapareFMedium.h"

namespace {

using Colour = ReferenceMapper::Colour;
// Used by the rule tables to show that a light or intensity that is not a number yields channel 0.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// What the draw path hands each kind of channel mapper, and what the
// reference needs to draw the same triangle.
enum class Kind { LitTexel, RGBLitTexel, Flat, Shaded, RGBSum };

// Only the five specialisations exist, so a Kind without one fails to compile. In each of them
// attributes is channels plus one, because attribute 0 is the constant 1 that cornerValues writes.
template <Kind K>
struct Traits;
template <>
struct Traits<Kind::LitTexel> {
    // Textured: record channels 0 and 1 are u and v, and channel 2 is the intensity that these
    // classes read.
    static constexpr int channels = 3, attributes = 4;
    static constexpr bool textured = true;
    static constexpr Colour colour = Colour::LitTexel;
};
template <>
struct Traits<Kind::RGBLitTexel> {
    // Channels 0 and 1 are u and v, and channels 2 to 4 are one light factor per colour.
    static constexpr int channels = 5, attributes = 6;
    static constexpr bool textured = true;
    static constexpr Colour colour = Colour::RGBLitTexel;
};
template <>
struct Traits<Kind::Flat> {
    // No record channel is read; the pixel comes from flatColour alone, so the record can even be
    // null.
    static constexpr int channels = 0, attributes = 1;
    static constexpr bool textured = false;
    static constexpr Colour colour = Colour::Flat;
};
template <>
struct Traits<Kind::Shaded> {
    static constexpr int channels = 1, attributes = 2;
    static constexpr bool textured = false;
    static constexpr Colour colour = Colour::Shaded;
};
template <>
struct Traits<Kind::RGBSum> {
    // Three untextured channels, which the reference receives scaled by 255.
    static constexpr int channels = 3, attributes = 4;
    static constexpr bool textured = false;
    static constexpr Colour colour = Colour::RGBSum;
};

// The corner values of the attributes after W, as the classes form them
// from the record.
template <Kind K>
void cornerValues(const MapperRecord& r, int tw, int th, float (&v)[3][ReferenceMapper::kMaxAttributes]) {
    for (int k = 0; k < 3; ++k) {
        // Every corner gets 1 in slot 0, which shifts each record channel c to slot c + 1.
        v[k][0] = 1.0f;
        if (Traits<K>::textured) {
            // u and v are stored as fractions of the texture and turned into texel units here; for
            // example u = 0.25 on a texture 32 wide gives 8.
            v[k][1] = r.get(0, k) * static_cast<float>(tw);
            v[k][2] = r.get(1, k) * static_cast<float>(th);
            // Channels past u and v, such as the intensity or the light factors, are passed
            // through unscaled.
            for (int c = 2; c < Traits<K>::channels; ++c) v[k][c + 1] = r.get(c, k);
        } else {
            // Only RGBSum is scaled, so a green channel of 0.5 reaches the reference as 127.5,
            // which truncates to 0x7f.
            const float scale = K == Kind::RGBSum ? 255.0f : 1.0f;
            for (int c = 0; c < Traits<K>::channels; ++c) v[k][c + 1] = scale * r.get(c, k);
        }
    }
}

// Colour inputs the class has (lightColour, polygonColour, flatColour).
template <class Mapper>
auto setLight(Mapper& m, const float (&c)[3], int) -> decltype(m.lightColour, void()) {
    for (int i = 0; i < 3; ++i) m.lightColour[i] = c[i];
}
template <class Mapper>
void setLight(Mapper&, const float (&)[3], long) {}
template <class Mapper>
auto setPolygon(Mapper& m, const float (&c)[3], int) -> decltype(m.polygonColour, void()) {
    for (int i = 0; i < 3; ++i) m.polygonColour[i] = c[i];
}
template <class Mapper>
void setPolygon(Mapper&, const float (&)[3], long) {}
template <class Mapper>
auto setFlat(Mapper& m, unsigned int c, int) -> decltype(m.flatColour, void()) {
    m.flatColour = c;
}
template <class Mapper>
void setFlat(Mapper&, unsigned int, long) {}
// Only classes with a textureWidth member get the texture attached; attach also takes the
// triangle.
template <class Mapper>
auto setTexture(Mapper& m, MapperTexture& t, TPolytri& tri, int) -> decltype(m.textureWidth, void()) {
    t.attach(m, tri);
}
template <class Mapper>
void setTexture(Mapper&, MapperTexture&, TPolytri&, long) {}

// The inputs of one triangle.
struct Inputs {
    // Zero by default, so a rule case that leaves out an input draws with black light, polygon and
    // flat colour.
    float light[3] = {0.0f, 0.0f, 0.0f};
    float polygon[3] = {0.0f, 0.0f, 0.0f};
    unsigned int flat = 0;
};

template <class Mapper>
void draw(Mapper& m, MapperBuffers& b, MapperTexture& t, TPolytri& tri, MapperRecord& r, const Inputs& in) {
    // The buffers go first, then texture and colour inputs, and only then the draw. The mapper
    // keeps these inputs between triangles, so each call sets all of them again.
    b.attach(m);
    setTexture(m, t, tri, 0);
    setLight(m, in.light, 0);
    setPolygon(m, in.polygon, 0);
    setFlat(m, in.flat, 0);
    m.drawtpolyperspsubtri(&tri, &r.data);
}

// A fixed triangle spanning about x 0.3 to 19.1 and y 0.2 to 11.4, which fits inside the 20 x 12
// buffers; only the corner depths vary.
void setTriangle(TPolytri& tri, float z1, float z2, float z3) {
    tri.x1 = 0.3f; tri.y1 = 0.2f; tri.z1 = z1;
    tri.x2 = 19.1f; tri.y2 = 0.9f; tri.z2 = z2;
    tri.x3 = 2.2f; tri.y3 = 11.4f; tri.z3 = z3;
}

// One pixel-rule case: constant channels at every corner of a triangle at
// z = 1, so every covered pixel carries exactly the channel values (W = 1
// and 65536 / W = 65536 are exact); the texture is one colour.
struct RuleCase {
    const char* what;
    float channel[5];  // after u and v for the textured classes
    Inputs in;
    unsigned int texel, old, expected;
};

template <class Mapper, Kind K>
void checkRules(const std::vector<RuleCase>& cases) {
    // Each case gets fresh buffers cleared to old and a 2 x 2 texture of a single colour, so any u
    // and v sample the same texel. The constant u of 0.25 and v of 0.75 only keep the address
    // fixed.
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        MapperBuffers buffers(20, 12);
        buffers.clear(c.old);
        MapperTexture texture(2, 2, c.texel);
        MapperRecord record(Traits<K>::channels);
        // For the textured kinds, RuleCase channel[0] fills record channel 2; for RGBLitTexel,
        // channel[0..2] fill channels 2 to 4.
        const int first = Traits<K>::textured ? 2 : 0;
        if (Traits<K>::textured) {
            record.setAll(0, 0.25f);
            record.setAll(1, 0.75f);
        }
        for (int i = first; i < Traits<K>::channels; ++i) record.setAll(i, c.channel[i - first]);
        TPolytri tri;
        setTriangle(tri, 1.0f, 1.0f, 1.0f);
        Mapper mapper;
        draw(mapper, buffers, texture, tri, record, c.in);
        int drawn = 0;
        for (int i = 0; i < 20 * 12; ++i) {
            // A pixel whose depth is still clear was not drawn and must keep the cleared colour,
            // which also catches colour writes that skip the depth write.
            if (buffers.depth()[i] == MapperBuffers::kClear) {
                EXPECT_EQ(buffers.frame()[i], c.old);
            } else {
                EXPECT_EQ(buffers.depth()[i], 65536.0f);
                EXPECT_EQ(buffers.frame()[i], c.expected) << std::hex << buffers.frame()[i];
                ++drawn;
            }
        }
        // More than 60 drawn pixels keeps a case from passing by drawing nothing; guardsIntact
        // then checks that nothing was written outside the buffers.
        EXPECT_GT(drawn, 60);
        EXPECT_TRUE(buffers.guardsIntact());
    }
}

// channel = low 8 bits of trunc((I x light) x texel); top byte kept.
const std::vector<RuleCase> kLitTexelRules = {
    {"red light: green and blue 0", {1.0f}, {{1, 0, 0}}, 0x00c08040u, 0x00000000u, 0x00c00000u},
    {"300 wraps to 44, top byte kept", {1.0f}, {{1.5f, 1, 0.5f}}, 0x00c8ffffu, 0xab000000u, 0xab2cff7fu},
    {"intensity 0: black, top byte kept", {0.0f}, {{1, 1, 1}}, 0x00ffffffu, 0xab123456u, 0xab000000u},
    {"half intensity truncates", {0.5f}, {{1, 1, 1}}, 0x00ff0301u, 0x00000000u, 0x007f0100u},
    {"small negative truncates to 0", {-0.001f}, {{1, 1, 1}}, 0x00ffffffu, 0x00000000u, 0x00000000u},
    {"larger negative wraps", {-1.0f}, {{1, 1, 1}}, 0x00ff0100u, 0x7f000000u, 0x7f01ff00u},
    {"a light that is no number gives 0", {1.0f}, {{kNaN, 1, 1}}, 0x00ffffffu, 0x00000000u, 0x0000ffffu},
};

// channel = trunc(texel x light) & 255; the whole word, top byte 0.
const std::vector<RuleCase> kRGBLitTexelRules = {
    {"red light only, top byte cleared", {1, 0, 0}, {}, 0x00c08040u, 0xab000000u, 0x00c00000u},
    {"300 wraps to 44, 256 to 0", {1.5f, 1, 2}, {}, 0x00c88080u, 0x00000000u, 0x002c8000u},
    {"negatives: -0.25 to 0, -128 to 128", {-0.001f, -1, 0.5f}, {}, 0x00ff8041u, 0x00000000u, 0x00008020u},
    {"light that is no number gives 0", {kNaN, 1, 1}, {}, 0x00ffffffu, 0x00000000u, 0x0000ffffu},
};

// The pixel is flatColour, the whole word.
const std::vector<RuleCase> kFlatRules = {
    {"whole word, top byte included", {}, {{}, {}, 0xab123456u}, 0, 0x00000000u, 0xab123456u},
    {"black", {}, {{}, {}, 0u}, 0, 0xffffffffu, 0x00000000u},
};

// channel = trunc(I x (polygon + light)) & 255, top byte 0.
const std::vector<RuleCase> kShadedRules = {
    {"255 + 1.0 at I = 1 wraps to 0", {1.0f}, {{1, 0, 0}, {255, 100, 0}}, 0, 0xab000000u, 0x00006400u},
    {"light 0: polygon x I, truncated", {0.5f}, {{0, 0, 0}, {255, 100, 7}}, 0, 0x00000000u, 0x007f3203u},
    {"light is added, not multiplied", {0.5f}, {{10, 20, 30}, {100, 100, 100}}, 0, 0, 0x00373c41u},
    {"intensity 0: black", {0.0f}, {{1, 1, 1}, {255, 255, 255}}, 0, 0xab123456u, 0x00000000u},
    {"400 wraps to 144", {2.0f}, {{0, 0, 0}, {200, 0, 0}}, 0, 0x00000000u, 0x00900000u},
    {"intensity that is no number gives 0", {kNaN}, {{0, 0, 0}, {200, 9, 9}}, 0, 0x00ffffffu, 0u},
};

// (R & 0xffff0000) + (G >> 16) x 256 + (B >> 16), no masks; channels x 255.
const std::vector<RuleCase> kRGBSumRules = {
    {"in range fills each channel", {1.0f, 0.5f, 0.0f}, {}, 0, 0xab000000u, 0x00ff7f00u},
    {"green 510 carries into red", {0.0f, 2.0f, 0.0f}, {}, 0, 0, 0x0001fe00u},
    {"blue just below 0 borrows from green", {0.0f, 0.5f, -0.001f}, {}, 0, 0, 0x00007effu},
    {"red 510 reaches the top byte", {2.0f, 0.0f, 0.0f}, {}, 0, 0, 0x01fe0000u},
    {"red just below 0 fills the top bits", {-0.001f, 0.0f, 0.0f}, {}, 0, 0, 0xffff0000u},
    {"all 0", {0.0f, 0.0f, 0.0f}, {}, 0, 0x00ffffffu, 0x00000000u},
};

}  // namespace

// The low and medium class of each kind share one rule table, since their colour rules are
// expected to be the same.
TEST(ChannelMapperTest, PixelRulesOfEveryClass) {
    {
        SCOPED_TRACE("TUVGMapareFMedium");
        checkRules<TUVGMapareFMedium, Kind::LitTexel>(kLitTexelRules);
    }
    {
        SCOPED_TRACE("TUVGMapareFLow");
        checkRules<TUVGMapareFLow, Kind::LitTexel>(kLitTexelRules);
    }
    {
        SCOPED_TRACE("TUVGRGBMapareFMedium");
        checkRules<TUVGRGBMapareFMedium, Kind::RGBLitTexel>(kRGBLitTexelRules);
    }
    {
        SCOPED_TRACE("TUVGRGBMapareFLow");
        checkRules<TUVGRGBMapareFLow, Kind::RGBLitTexel>(kRGBLitTexelRules);
    }
    {
        SCOPED_TRACE("TColourMapareFMedium");
        checkRules<TColourMapareFMedium, Kind::Flat>(kFlatRules);
    }
    {
        SCOPED_TRACE("TColourMapareFLow");
        checkRules<TColourMapareFLow, Kind::Flat>(kFlatRules);
    }
    {
        SCOPED_TRACE("TGMapareFMedium");
        checkRules<TGMapareFMedium, Kind::Shaded>(kShadedRules);
    }
    {
        SCOPED_TRACE("TGMapareFLow");
        checkRules<TGMapareFLow, Kind::Shaded>(kShadedRules);
    }
    {
        SCOPED_TRACE("TGRGBMapareFMedium");
        checkRules<TGRGBMapareFMedium, Kind::RGBSum>(kRGBSumRules);
    }
    {
        SCOPED_TRACE("TGRGBMapareFLow");
        checkRules<TGRGBMapareFLow, Kind::RGBSum>(kRGBSumRules);
    }
}

namespace {

// Random inputs for a triangle: light factors 0 to 2 (above 1 wraps),
// polygon channels 0 to 255, any flat word.
Inputs randomInputs(std::mt19937& rng) {
    // Light factors above 1 and polygon channels near 255 drive the products past 255, where the
    // rules wrap.
    std::uniform_real_distribution<float> light(0.0f, 2.0f), polygon(0.0f, 255.0f);
    Inputs in;
    for (int c = 0; c < 3; ++c) {
        in.light[c] = light(rng);
        in.polygon[c] = polygon(rng);
    }
    in.flat = static_cast<unsigned int>(rng());
    return in;
}

void randomChannels(MapperRecord& r, std::mt19937& rng, bool textured, int channels, bool wild) {
    // u and v range over -2 to 3, outside the 0 to 1 of the texture, so texel addresses must wrap;
    // the other channels stay within 0 to 1.
    if (textured) {
        r.randomise(rng, 0, 2, -2.0f, 3.0f, wild);
        r.randomise(rng, 2, channels - 2, 0.0f, 1.0f, wild);
    } else if (channels > 0) {
        r.randomise(rng, 0, channels, 0.0f, 1.0f, wild);
    }
}

// The class against the plain reference, bit for bit in both buffers, over
// random triangles, channels and inputs on random buffers.
template <class Mapper, Kind K>
void compareWithReference(bool perPixel, unsigned int seed) {
    // The reference draws into the expected buffers, the class into the real ones, with the same
    // texture, inputs and corner values. Any difference in colour or depth stops the run at that
    // triangle.
    std::mt19937 rng(seed);
    MapperBuffers real(48, 30);
    MapperBuffers expected(48, 30);
    MapperTexture texture(32, 16);
    texture.randomise(rng, false);

    Mapper mapper;
    ReferenceMapper reference;
    // The reference writes straight into the storage of expected, and its lastRow is the index of
    // the bottom row.
    reference.frame = expected.frame();
    reference.depth = expected.depth();
    reference.width = expected.width;
    reference.lastRow = expected.height - 1;
    reference.texture = texture.texels.data();
    reference.textureWidth = texture.width;
    reference.textureHeight = texture.height;
    reference.perPixelDepth = perPixel;
    reference.colour = Traits<K>::colour;

    TriangleMaker maker{rng, real.width, real.height};
    MapperRecord record(Traits<K>::channels);
    TPolytri tri;
    int changed = 0;
    for (int i = 0; i < 1500; ++i) {
        // Every 20 triangles both buffers get the same random contents, so the depth test runs
        // against mixed existing depths rather than only cleared ones.
        if (i % 20 == 0) {
            real.randomise(rng);
            expected.frameStore = real.frameStore;
            expected.depthStore = real.depthStore;
        }
        const auto kind = static_cast<TriangleMaker::Kind>(i % TriangleMaker::kKinds);
        maker.make(tri, kind, texture.width, texture.height);
        randomChannels(record, rng, Traits<K>::textured, Traits<K>::channels, kind == TriangleMaker::Wild);
        const Inputs in = randomInputs(rng);
        for (int c = 0; c < 3; ++c) {
            reference.lightColour[c] = in.light[c];
            reference.polygonColour[c] = in.polygon[c];
        }
        reference.flatColour = in.flat;
        // Zeroed so that slots past the kind's attribute count hold 0 rather than leftovers.
        float values[3][ReferenceMapper::kMaxAttributes] = {};
        cornerValues<K>(record, texture.width, texture.height, values);

        // The frame is saved only to count triangles that changed something.
        const std::vector<unsigned int> before = real.frameStore;
        draw(mapper, real, texture, tri, record, in);
        reference.draw(tri, Traits<K>::attributes, values);
        ASSERT_TRUE(real.sameAs(expected)) << "triangle " << i;
        changed += before != real.frameStore;
    }
    // More than 800 of the 1500 triangles must draw, so that the bit-for-bit match is not met by
    // empty draws.
    EXPECT_GT(changed, 800) << "too few triangles drew anything";
    ASSERT_TRUE(real.guardsIntact());
}

}  // namespace

TEST(ChannelMapperTest, MatchReferenceBitForBit) {
    // The Medium classes are compared with per-pixel depth and the Low classes without it, each
    // with its own seed.
    compareWithReference<TUVGMapareFMedium, Kind::LitTexel>(true, 21);
    compareWithReference<TUVGMapareFLow, Kind::LitTexel>(false, 22);
    compareWithReference<TUVGRGBMapareFMedium, Kind::RGBLitTexel>(true, 23);
    compareWithReference<TUVGRGBMapareFLow, Kind::RGBLitTexel>(false, 24);
    compareWithReference<TColourMapareFMedium, Kind::Flat>(true, 25);
    compareWithReference<TColourMapareFLow, Kind::Flat>(false, 26);
    compareWithReference<TGMapareFMedium, Kind::Shaded>(true, 27);
    compareWithReference<TGMapareFLow, Kind::Shaded>(false, 28);
    compareWithReference<TGRGBMapareFMedium, Kind::RGBSum>(true, 29);
    compareWithReference<TGRGBMapareFLow, Kind::RGBSum>(false, 30);
}

namespace {

// Each triangle drawn alone by both classes of a pair over the same
// buffer: where both pass the depth test the pixels agree; the depths
// differ (per pixel against per block) somewhere over the whole run.
template <class Medium, class Low, Kind K>
void checkPair(unsigned int seed) {
    // Each triangle gets fresh buffers with cleared depths and an identical random frame, so each
    // class draws alone over the same background.
    std::mt19937 rng(seed);
    MapperTexture texture(16, 16);
    texture.randomise(rng, false);
    Medium medium;
    Low low;
    MapperRecord record(Traits<K>::channels);
    TPolytri tri;
    long both = 0, depthsDiffer = 0;
    for (int i = 0; i < 200; ++i) {
        MapperBuffers a(40, 25), b(40, 25);
        a.clear(0xab000000u | (rng() & 0xffffffu));
        b.frameStore = a.frameStore;
        tri.x1 = std::uniform_real_distribution<float>(-1.4f, 40.4f)(rng);
        tri.x2 = std::uniform_real_distribution<float>(-1.4f, 40.4f)(rng);
        tri.x3 = std::uniform_real_distribution<float>(-1.4f, 40.4f)(rng);
        tri.y1 = std::uniform_real_distribution<float>(-1.4f, 25.4f)(rng);
        tri.y2 = std::uniform_real_distribution<float>(-1.4f, 25.4f)(rng);
        tri.y3 = std::uniform_real_distribution<float>(-1.4f, 25.4f)(rng);
        // Corner depths that differ between 1 and 30 make depth vary across the triangle, which is
        // where the per-pixel and per-block depth rules give different values.
        tri.z1 = std::uniform_real_distribution<float>(1.0f, 30.0f)(rng);
        tri.z2 = std::uniform_real_distribution<float>(1.0f, 30.0f)(rng);
        tri.z3 = std::uniform_real_distribution<float>(1.0f, 30.0f)(rng);
        randomChannels(record, rng, Traits<K>::textured, Traits<K>::channels, false);
        const Inputs in = randomInputs(rng);
        draw(medium, a, texture, tri, record, in);
        draw(low, b, texture, tri, record, in);
        for (size_t p = 0; p < a.elements(); ++p) {
            const bool drewA = a.depth()[p] != MapperBuffers::kClear;
            const bool drewB = b.depth()[p] != MapperBuffers::kClear;
            // Pixels covered by only one of the two are not compared.
            if (!drewA || !drewB) continue;
            ++both;
            EXPECT_EQ(a.frame()[p], b.frame()[p]) << "triangle " << i << " pixel " << p;
            depthsDiffer += a.depth()[p] != b.depth()[p];
        }
    }
    EXPECT_GT(both, 10000);
    // At least half of the pixels both drew must hold different depths, which shows the pair
    // really uses two depth rules.
    EXPECT_GT(depthsDiffer, both / 2) << "the two depth rules should differ";
}

}  // namespace

TEST(ChannelMapperTest, LowAndMediumPrecisionPairsAgreeOnColours) {
    checkPair<TUVGMapareFMedium, TUVGMapareFLow, Kind::LitTexel>(41);
    checkPair<TUVGRGBMapareFMedium, TUVGRGBMapareFLow, Kind::RGBLitTexel>(42);
    checkPair<TColourMapareFMedium, TColourMapareFLow, Kind::Flat>(43);
    checkPair<TGMapareFMedium, TGMapareFLow, Kind::Shaded>(44);
    checkPair<TGRGBMapareFMedium, TGRGBMapareFLow, Kind::RGBSum>(45);
}

// A flat triangle drawn after a nearer one changes nothing where the nearer
// one lies; the flat classes never read the record (a null one is fine).
TEST(ChannelMapperTest, FlatColourRespectsNearerSurfaces) {
    // The first triangle, at z = 5, is drawn by the Medium class; the second, at z = 9, by the Low
    // class, so the depth test works across the two classes.
    MapperBuffers buffers(20, 12);
    MapperTexture unused(1, 1);
    TPolytri tri;
    TColourMapareFMedium mapper;
    buffers.attach(mapper);
    setTriangle(tri, 5.0f, 5.0f, 5.0f);
    mapper.flatColour = 0x00112233u;
    mapper.drawtpolyperspsubtri(&tri, nullptr);
    // A copy of the buffers before the second draw records which pixels the first triangle
    // covered.
    const MapperBuffers nearer = buffers;
    TColourMapareFLow behind;
    buffers.attach(behind);
    setTriangle(tri, 9.0f, 9.0f, 9.0f);
    tri.x2 = 25.0f;  // wider than the first, so some pixels are new
    behind.flatColour = 0xab445566u;
    behind.drawtpolyperspsubtri(&tri, nullptr);
    int kept = 0, drawn = 0;
    for (size_t p = 0; p < buffers.elements(); ++p) {
        // depthStore includes the guard elements, so pixel p of depth() sits at index p + kGuard.
        if (nearer.depthStore[p + MapperBuffers::kGuard] != MapperBuffers::kClear) {
            EXPECT_EQ(buffers.frame()[p], 0x00112233u);
            ++kept;
        } else if (buffers.depth()[p] != MapperBuffers::kClear) {
            EXPECT_EQ(buffers.frame()[p], 0xab445566u);
            ++drawn;
        }
    }
    EXPECT_GT(kept, 60);
    EXPECT_GT(drawn, 5);
}

// The light colour is zero from construction and stays as stored across
// triangles; a record that lacks a channel the class reads draws nothing.
TEST(ChannelMapperTest, ConstructionAndMissingChannels) {
    // Constructed mappers start with zero light, checked on one component of each class that has
    // one.
    EXPECT_EQ(TUVGMapareFMedium().lightColour[0], 0.0f);
    EXPECT_EQ(TUVGMapareFLow().lightColour[1], 0.0f);
    EXPECT_EQ(TGMapareFMedium().lightColour[2], 0.0f);
    EXPECT_EQ(TGMapareFLow().lightColour[0], 0.0f);
    EXPECT_EQ(TGRGBMapareFLow::getInstance(), TGRGBMapareFLow::getInstance());
    // Casting to void* lets instances of two different classes be compared; each class keeps its
    // own instance.
    EXPECT_NE(static_cast<void*>(TGMapareFLow::getInstance()), static_cast<void*>(TGMapareFMedium::getInstance()));

    MapperTexture texture(4, 4, 0x00ffffffu);
    TPolytri tri;
    setTriangle(tri, 2.0f, 2.0f, 2.0f);
    const Inputs in{{1, 1, 1}, {200, 200, 200}, 0};
    auto untouched = [](MapperBuffers& b) { return b.sameAs(MapperBuffers(20, 12)); };
    {
        MapperBuffers b(20, 12);
        // With only channels 0 and 1 the intensity is missing, so neither this draw nor the
        // null-record draw below may touch the buffers.
        MapperRecord shortRecord(2);  // intensity classes read channel 2
        TUVGMapareFMedium m;
        draw(m, b, texture, tri, shortRecord, in);
        EXPECT_TRUE(untouched(b));
        m.drawtpolyperspsubtri(&tri, nullptr);
        EXPECT_TRUE(untouched(b));
    }
    {
        MapperBuffers b(20, 12);
        MapperRecord shortRecord(4);  // RGB classes read channel 4
        TUVGRGBMapareFLow m;
        draw(m, b, texture, tri, shortRecord, in);
        EXPECT_TRUE(untouched(b));
    }
    {
        MapperBuffers b(20, 12);
        MapperRecord none(0);
        TGMapareFMedium g;
        draw(g, b, texture, tri, none, in);
        TGRGBMapareFMedium rgb;
        draw(rgb, b, texture, tri, none, in);
        EXPECT_TRUE(untouched(b));
        // A single channel set to 1 makes the same triangle draw, so the untouched buffers above
        // come from the missing channel and not from the triangle.
        MapperRecord one(1);
        one.setAll(0, 1.0f);
        draw(g, b, texture, tri, one, in);
        EXPECT_FALSE(untouched(b)) << "the fixture must draw with its channel";
    }
}

// The unused second span of the RGB class draws plain texel words with the
// per-pixel depth and moves on only W, U, V and R of the left values.
TEST(ChannelMapperTest, SecondSpanOfTheRGBClass) {
    MapperBuffers buffers(20, 12);
    MapperTexture texture(2, 2, 0x00a1b2c3u);
    TUVGRGBMapareFMedium m;
    buffers.attach(m);
    // The fields are set by hand instead of through a draw. All four texels are the same colour,
    // so any address under mask 3 reads 0x00a1b2c3.
    texture.attach(m, *TPolytri::getInstance());
    m.texture = texture.texels.data();
    m.texelMask = 3;
    // With zero steps every row spans 2.5 to 9.5, which covers columns 2 to 8.
    m.leftX = 2.5f;
    m.rightX = 9.5f;
    m.leftXStep = m.rightXStep = 0.0f;
    m.leftW = 0.5f; m.leftU = 0.1f; m.leftV = 0.1f; m.leftR = 1.0f; m.leftG = 2.0f; m.leftB = 3.0f;
    m.stepW = 0.0f; m.stepU = 0.0f; m.stepV = 0.0f; m.stepR = 0.25f; m.stepG = 0.25f; m.stepB = 0.25f;
    m.dWdx = m.dUdx = m.dVdx = m.dWdx16 = m.dUdx16 = m.dVdx16 = 0.0f;
    // Four rows are drawn, and the checks below find them from the bottom buffer row upwards (row
    // 11 - y).
    m.drawtpolyperspsubtriseg2(0, 4);
    // leftR moves by 4 x 0.25 from 1 to 2, while G and B keep their starting values.
    EXPECT_EQ(m.leftR, 2.0f);
    EXPECT_EQ(m.leftG, 2.0f);
    EXPECT_EQ(m.leftB, 3.0f);
    for (int y = 0; y < 4; ++y) {
        for (int x = 2; x < 9; ++x) {
            EXPECT_EQ(buffers.pixel(x, 11 - y), 0x00a1b2c3u);
            // With leftW at 0.5 and no W step, the depth is 65536 / 0.5 = 131072.
            EXPECT_EQ(buffers.depthAt(x, 11 - y), 131072.0f);
        }
        // Column 9 lies past rightX and keeps the 0 the buffers were constructed with.
        EXPECT_EQ(buffers.pixel(9, 11 - y), 0u);
    }
}
