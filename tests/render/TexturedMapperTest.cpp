/*
 * Checks three textured triangle mappers against each other and against a reference mapper. It
 * covers singleton access and dither tables, refusal to draw without usable texels, the
 * transparent per-channel blend, holes and draw order, and bit-for-bit agreement on random
 * triangles. Every draw goes through draw, which attaches the frame and depth buffers first, then
 * the texture with the triangle, and only then rasterises. setTriangle gives each test a
 * flat-depth triangle with fixed texture coordinates, so only the corners and z vary between
 * tests.
 */
#include "render/TMapareFLow.h"
#include "render/TMapareFMedium.h"
#include "render/TTMapareFMedium.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "MapperFixtures.h"
#include "ReferenceMapper.h"

namespace {

// All three corners share one z, so depth is constant over the triangle; texture coordinates run
// from 0 at corner 1 to 3.9 along u at corner 2 and along v at corner 3.
void setTriangle(TPolytri& tri, const float (&c)[3][2], float z) {
    tri.x1 = c[0][0]; tri.y1 = c[0][1]; tri.z1 = z;
    tri.x2 = c[1][0]; tri.y2 = c[1][1]; tri.z2 = z;
    tri.x3 = c[2][0]; tri.y3 = c[2][1]; tri.z3 = z;
    tri.u1 = 0.0f; tri.v1 = 0.0f;
    tri.u2 = 3.9f; tri.v2 = 0.0f;
    tri.u3 = 0.0f; tri.v3 = 3.9f;
}

// checkNoTexelsDrawNothing skips this helper for its second draw and sets tri.texture and the
// mapper's texture size by hand instead of attaching a texture.
template <class Mapper>
void draw(Mapper& m, MapperBuffers& buffers, MapperTexture& texture, TPolytri& tri) {
    buffers.attach(m);
    texture.attach(m, tri);
    m.drawtpolyperspsubtri(&tri);
}

// Draws random triangles with the mapper and with the reference, each over
// its own copy of one random buffer, and compares both buffers after every
// triangle.
template <class Mapper>
void compareWithReference(ReferenceMapper::Colour colour, bool holes, unsigned int seed) {
    // One generator feeds the buffers, the texture and the triangles, so the seed fixes the whole
    // run and a failing triangle index can be replayed.
    std::mt19937 rng(seed);
    MapperBuffers real(48, 30);
    MapperBuffers expected(48, 30);
    real.randomise(rng);
    // The reference draws into expected, which must start as an exact copy of real for the
    // comparison after each triangle to mean anything.
    expected.frameStore = real.frameStore;
    expected.depthStore = real.depthStore;
    MapperTexture texture(32, 16);
    texture.randomise(rng, holes);

    Mapper mapper;
    ReferenceMapper reference;
    reference.frame = expected.frame();
    reference.depth = expected.depth();
    reference.width = expected.width;
    // lastRow is the index of the bottom row, 29 for 30 rows.
    reference.lastRow = expected.height - 1;
    reference.texture = texture.texels.data();
    reference.textureWidth = texture.width;
    reference.textureHeight = texture.height;
    reference.colour = colour;

    TriangleMaker maker{rng, real.width, real.height};
    TPolytri tri;
    int changed = 0;
    for (int i = 0; i < 1500; ++i) {
        // Every 20 triangles both copies get the same fresh random frame and depth, so later
        // triangles still meet varied depth values.
        if (i % 20 == 0) {
            real.randomise(rng);
            expected.frameStore = real.frameStore;
            expected.depthStore = real.depthStore;
        }
        // Snapshot of the frame before this triangle, used to count triangles that changed at
        // least one pixel.
        const std::vector<unsigned int> before = real.frameStore;
        maker.make(tri, static_cast<TriangleMaker::Kind>(i % TriangleMaker::kKinds), texture.width, texture.height);
        draw(mapper, real, texture, tri);
        reference.draw(tri);
        ASSERT_TRUE(real.sameAs(expected)) << "triangle " << i;
        changed += before != real.frameStore;
    }
    // Mapper and reference could agree by both drawing nothing, so more than 800 of the 1500
    // triangles must change the frame.
    EXPECT_GT(changed, 800) << "too few triangles drew anything";
    ASSERT_TRUE(real.guardsIntact());
}

template <class Mapper>
void expectDitherTables(float u0, float u1, float u2, float u3, float v0, float v1, float v2, float v3) {
    const float u[4] = {u0, u1, u2, u3};
    const float v[4] = {v0, v1, v2, v3};
    for (int i = 0; i < 4; ++i) {
        // Exact float equality works here because every expected value is a multiple of 0.125 and
        // so is exactly representable.
        EXPECT_EQ(Mapper::ditherUFinalTabel.getFloat(i), u[i]) << i;
        EXPECT_EQ(Mapper::ditherVFinalTabel.getFloat(i), v[i]) << i;
    }
}

template <class Mapper>
void checkSingletonAndDither() {
    Mapper* one = Mapper::getInstance();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(Mapper::getInstance(), one);

    Mapper m;  // construction restores the tables
    EXPECT_EQ(m.mipMapLevel, 0.0f);
    // V holds the same quarter offsets as U in reverse order.
    const float baseU[4] = {0.25f, 0.5f, 0.75f, 0.0f};
    const float baseV[4] = {0.0f, 0.75f, 0.5f, 0.25f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Mapper::ditherUTabel.getFloat(i), baseU[i]);
        EXPECT_EQ(Mapper::ditherVTabel.getFloat(i), baseV[i]);
    }
    // At the initial level 0 the final tables equal the base ones.
    expectDitherTables<Mapper>(0.25f, 0.5f, 0.75f, 0.0f, 0.0f, 0.75f, 0.5f, 0.25f);

    // Level 0.5 doubles each entry (0.75 becomes 1.5); the second argument is kept in
    // mipMapSecondLevel.
    m.setMipMapLevel(0.5f, 9.0f);
    expectDitherTables<Mapper>(0.5f, 1.0f, 1.5f, 0.0f, 0.0f, 1.5f, 1.0f, 0.5f);
    EXPECT_EQ(m.mipMapLevel, 0.5f);
    EXPECT_EQ(m.mipMapSecondLevel, 9.0f);
    // The same level again recomputes nothing.
    Mapper::ditherUFinalTabel.setFloat(7.0f, 0);
    // The second argument differs from the 9 given before, yet the poked 7 survives, so only a
    // change of the first argument recomputes the tables.
    m.setMipMapLevel(0.5f, 0.0f);
    EXPECT_EQ(Mapper::ditherUFinalTabel.getFloat(0), 7.0f);
    m.setMipMapLevel(2.0f, 0.0f);
    // Level 2 clears every entry rather than halving it.
    expectDitherTables<Mapper>(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    m.setMipMapLevel(-2.0f, 0.0f);
    // Level -2 gives minus half of each base entry (0.25 becomes -0.125); the -0.0f entries
    // compare equal to 0.0f, so their sign is not checked.
    expectDitherTables<Mapper>(-0.125f, -0.25f, -0.375f, -0.0f, -0.0f, -0.375f, -0.25f, -0.125f);
    m.setMipMapLevel(1.0f, 0.0f);
    expectDitherTables<Mapper>(0.25f, 0.5f, 0.75f, 0.0f, 0.0f, 0.75f, 0.5f, 0.25f);
    EXPECT_EQ(m.mipMapLevel, 1.0f);
    // Going back to level 0 from level 1 yields the base tables again.
    m.setMipMapLevel(0.0f, 0.0f);
    expectDitherTables<Mapper>(0.25f, 0.5f, 0.75f, 0.0f, 0.0f, 0.75f, 0.5f, 0.25f);
}

template <class Mapper>
void checkNoTexelsDrawNothing() {
    const float corners[3][2] = {{1.0f, 1.0f}, {14.0f, 2.0f}, {5.0f, 9.0f}};
    // Every texel is nonzero, so with a valid texture the triangle draws everywhere it covers.
    MapperTexture texture(4, 4, 0x00ffffffu);
    const struct {
        bool pixels;
        int w, h;
    } cases[] = {{false, 4, 4}, {true, 0, 0}, {true, 0, 4}, {true, -4, -4}, {true, 65536, 65536}};
    for (const auto& c : cases) {
        MapperBuffers buffers(16, 12);
        Mapper mapper;
        TPolytri tri;
        setTriangle(tri, corners, 5.0f);
        draw(mapper, buffers, texture, tri);
        // Drawing first with a proper texture proves the triangle and mapper would draw, so an
        // untouched buffer afterwards means the case was refused rather than missed.
        ASSERT_FALSE(buffers.sameAs(MapperBuffers(16, 12))) << "the fixture must draw with texels";

        MapperBuffers untouched(16, 12);
        // The same mapper keeps its state from the first draw and only the fields set next differ,
        // so each case isolates one bad input.
        untouched.attach(mapper);
        tri.texture = c.pixels ? texture.texels.data() : nullptr;
        mapper.textureWidth = c.w;
        mapper.textureHeight = c.h;
        mapper.drawtpolyperspsubtri(&tri);
        EXPECT_TRUE(untouched.sameAs(MapperBuffers(16, 12))) << c.w << "x" << c.h;
    }
}

}  // namespace

TEST(TexturedMapperTest, SingletonsAndDitherTables) {
    checkSingletonAndDither<TMapareFMedium>();
    checkSingletonAndDither<TMapareFLow>();
    checkSingletonAndDither<TTMapareFMedium>();
    // Each mapper class has its own singleton; the casts allow comparing pointers of unrelated
    // types.
    EXPECT_NE(static_cast<void*>(TMapareFMedium::getInstance()), static_cast<void*>(TMapareFLow::getInstance()));
    EXPECT_NE(static_cast<void*>(TMapareFMedium::getInstance()), static_cast<void*>(TTMapareFMedium::getInstance()));
}

TEST(TexturedMapperTest, TextureWithoutTexelsDrawsNothing) {
    checkNoTexelsDrawNothing<TMapareFMedium>();
    checkNoTexelsDrawNothing<TMapareFLow>();
    checkNoTexelsDrawNothing<TTMapareFMedium>();
}

// Each channel becomes o + (((t - o) 30583 + 32768) >> 16), the shift
// flooring, and the top byte 0.
TEST(TexturedMapperTest, TransparentBlendPerChannel) {
    struct Case {
        unsigned int texel, old, expected;
    };
    // For 1 over 255 the difference is -254: -254 × 30583 + 32768 = -7735314, which the shift
    // floors to -119, and 255 - 119 gives 136.
    const Case cases[] = {
        {0x00ffffffu, 0x00000000u, 0x00777777u},  // 255 over 0 gives 119
        {0x00010101u, 0x00ffffffu, 0x00888888u},  // 1 over 255 gives 136
        {0x00ffffffu, 0x00ffffffu, 0x00ffffffu},  // 255 over 255 stays
        {0x00c864ffu, 0x0064c8ffu, 0x009399ffu},  // 200 over 100: 147; 100 over 200: 153
        {0x00ffffffu, 0xff000000u, 0x00777777u},  // the old top byte is dropped
        {0x00808080u, 0x00808080u, 0x00808080u},
    };
    const float corners[3][2] = {{0.3f, 0.2f}, {15.1f, 0.9f}, {2.2f, 9.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.texel << " over " << c.old);
        MapperBuffers buffers(16, 10);
        buffers.clear(c.old);
        MapperTexture texture(2, 2, c.texel);
        TTMapareFMedium mapper;
        TPolytri tri;
        setTriangle(tri, corners, 4.0f);
        draw(mapper, buffers, texture, tri);
        int drawn = 0;
        for (int i = 0; i < 16 * 10; ++i) {
            // A depth still at kClear marks a pixel the triangle did not cover, and that pixel
            // must keep its old colour.
            if (buffers.depth()[i] == MapperBuffers::kClear) {
                EXPECT_EQ(buffers.frame()[i], c.old);
            } else {
                EXPECT_EQ(buffers.depth()[i], 262144.0f);  // 65536 z
                EXPECT_EQ(buffers.frame()[i], c.expected);
                ++drawn;
            }
        }
        // At least 40 of the 160 pixels must be drawn so the per-pixel checks are not vacuous.
        EXPECT_GT(drawn, 40);
    }
}

// Holes (texel 0) leave pixel and depth alone, so what lies behind is still
// drawn later; overlapping transparent triangles show both only when drawn
// back to front.
TEST(TexturedMapperTest, TransparentHolesAndDrawOrder) {
    const float corners[3][2] = {{0.3f, 0.2f}, {15.1f, 0.9f}, {2.2f, 9.4f}};
    TPolytri tri;
    MapperBuffers buffers(16, 10);
    buffers.clear(0x00102030u);
    // Every texel is 0, so every pixel of this triangle is a hole.
    MapperTexture holes(8, 8, 0u);
    TTMapareFMedium transparent;
    setTriangle(tri, corners, 2.0f);
    draw(transparent, buffers, holes, tri);
    EXPECT_TRUE(buffers.sameAs([] {
        MapperBuffers b(16, 10);
        b.clear(0x00102030u);
        return b;
    }()));
    MapperTexture solid(8, 8, 0x00445566u);
    TMapareFMedium behind;
    // This solid triangle is farther than the transparent one at z 2, yet it still draws there
    // because the holes wrote no depth.
    setTriangle(tri, corners, 30.0f);
    draw(behind, buffers, solid, tri);
    EXPECT_EQ(buffers.pixel(3, 9 - 3), 0x00445566u);

    // Pixel (3, 3) lies in both triangles.
    const unsigned int rear = 0x00ffffffu, front = 0x00ff0000u;
    // Mirrors the per-channel formula for shifts 0, 8 and 16, leaving the top byte 0.
    auto blend = [](unsigned int t, unsigned int o) {
        unsigned int out = 0;
        for (int s = 0; s <= 16; s += 8) {
            const int tc = (t >> s) & 255, oc = (o >> s) & 255;
            out |= static_cast<unsigned int>(oc + (((tc - oc) * 30583 + 32768) >> 16)) << s;
        }
        return out;
    };
    for (int backToFront = 0; backToFront < 2; ++backToFront) {
        MapperBuffers b(16, 10);
        MapperTexture rearTexture(2, 2, rear), frontTexture(2, 2, front);
        TTMapareFMedium mapper;
        TPolytri near, far;
        setTriangle(near, corners, 5.0f);
        setTriangle(far, corners, 8.0f);
        // Moving corner 2 of the far triangle makes the two triangles differ in shape while both
        // still cover pixel (3, 3).
        far.x2 += 2.0f;
        if (backToFront) {
            draw(mapper, b, rearTexture, far);
            draw(mapper, b, frontTexture, near);
            // Back to front, the rear texel blends over the cleared frame, taken as 0, and the
            // front texel then blends over that result.
            EXPECT_EQ(b.pixel(3, 9 - 3), blend(front, blend(rear, 0)));
        } else {
            draw(mapper, b, frontTexture, near);
            draw(mapper, b, rearTexture, far);
            // Front first, the near triangle's depth hides the far one at this pixel, so only the
            // front blended over 0 shows.
            EXPECT_EQ(b.pixel(3, 9 - 3), blend(front, 0));
        }
    }
}

TEST(TexturedMapperTest, LowAndMediumPrecisionDrawTheSame) {
    std::mt19937 rng(7);
    MapperBuffers medium(40, 25);
    medium.randomise(rng);
    MapperBuffers low(40, 25);
    low.frameStore = medium.frameStore;
    low.depthStore = medium.depthStore;
    MapperTexture texture(16, 8);
    texture.randomise(rng, false);
    TMapareFMedium mediumMapper;
    TMapareFLow lowMapper;
    TriangleMaker maker{rng, 40, 25};
    TPolytri tri;
    for (int i = 0; i < 500; ++i) {
        maker.make(tri, static_cast<TriangleMaker::Kind>(i % TriangleMaker::kKinds), 16, 8);
        draw(mediumMapper, medium, texture, tri);
        draw(lowMapper, low, texture, tri);
    }
    EXPECT_TRUE(medium.sameAs(low));
    // Reseeding with 7 and randomising first recreates the starting buffer, since randomise was
    // the first use of that seed above; a difference therefore proves something was drawn.
    EXPECT_FALSE(medium.sameAs([&] {
        MapperBuffers fresh(40, 25);
        std::mt19937 again(7);
        fresh.randomise(again);
        return fresh;
    }())) << "nothing was drawn";
}

// TMapareFMedium and TMapareFLow are compared as copying the texel word and TTMapareFMedium as
// blending, holes are tested on both paths, and each run has its own seed.
TEST(TexturedMapperTest, MatchReferenceBitForBit) {
    compareWithReference<TMapareFMedium>(ReferenceMapper::Colour::TexelWord, false, 11);
    compareWithReference<TMapareFLow>(ReferenceMapper::Colour::TexelWord, true, 12);
    compareWithReference<TTMapareFMedium>(ReferenceMapper::Colour::TexelBlend, true, 13);
    compareWithReference<TTMapareFMedium>(ReferenceMapper::Colour::TexelBlend, false, 14);
}
