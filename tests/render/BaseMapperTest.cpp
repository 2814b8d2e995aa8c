#include "render/TMapare.h"
#include "render/TTransparentMapare.h"

#include <gtest/gtest.h>

#include <random>

#include "MapperFixtures.h"
#include "render/TMapareFMedium.h"

namespace {

// A triangle covering mapper rows and columns 0 to 2 (and more), every
// corner at depth z with the texel coordinates (u, v).
void setCovering(TPolytri& tri, float z, float u, float v) {
    tri.x1 = -1.4f; tri.y1 = -1.4f; tri.z1 = z;
    tri.x2 = 12.0f; tri.y2 = -1.4f; tri.z2 = z;
    tri.x3 = -1.4f; tri.y3 = 12.0f; tri.z3 = z;
    tri.u1 = tri.u2 = tri.u3 = u;
    tri.v1 = tri.v2 = tri.v3 = v;
}

template <class Mapper>
void draw(Mapper& m, MapperBuffers& b, MapperTexture& t, TPolytri& tri) {
    b.attach(m);
    t.attach(m, tri);
    m.drawtpolyperspsubtri(&tri);
}

unsigned int blend(unsigned int t, unsigned int o) {
    unsigned int out = 0;
    for (int s = 0; s <= 16; s += 8) {
        const int tc = (t >> s) & 255, oc = (o >> s) & 255;
        out |= static_cast<unsigned int>(oc + ((((tc - oc) * 119) * 257 + 32768) >> 16)) << s;
    }
    return out;
}

template <class Mapper>
void expectFinal(const float (&u)[4], const float (&v)[4]) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Mapper::ditherUFinalTabel.getFloat(i), u[i]) << i;
        EXPECT_EQ(Mapper::ditherVFinalTabel.getFloat(i), v[i]) << i;
    }
}

template <class Mapper>
void checkMipMapLevels() {
    Mapper m;
    EXPECT_EQ(m.mipMapLevel, 0.0f);
    const float baseU[4] = {0.25f, 0.5f, 0.75f, 0.0f}, baseV[4] = {0.0f, 0.75f, 0.5f, 0.25f};
    const float zero[4] = {0, 0, 0, 0};
    expectFinal<Mapper>(baseU, baseV);
    m.setMipMapLevel(0.5f);
    expectFinal<Mapper>({0.5f, 1.0f, 1.5f, 0.0f}, {0.0f, 1.5f, 1.0f, 0.5f});
    Mapper::ditherUFinalTabel.setFloat(7.0f, 0);
    m.setMipMapLevel(0.5f);  // the same level again changes nothing
    EXPECT_EQ(Mapper::ditherUFinalTabel.getFloat(0), 7.0f);
    m.setMipMapLevel(2.0f);
    expectFinal<Mapper>(zero, zero);
    m.setMipMapLevel(1.0f);
    expectFinal<Mapper>(baseU, baseV);
    EXPECT_EQ(m.mipMapLevel, 1.0f);
    m.setMipMapLevel(3.0f);
    m.setMipMapLevel(0.0f);
    expectFinal<Mapper>(baseU, baseV);
}

}  // namespace

TEST(BaseMapperTest, MipMapLevelsRescaleTheDitherTables) {
    checkMipMapLevels<TMapare>();
    checkMipMapLevels<TTransparentMapare>();
}

// On a texture whose texels are all different, each pixel of a 2 x 2 block
// samples (1.5, 1.5) plus the offset of its place: k = ((x + 1) & 1) |
// ((b & 1) << 1), b the buffer row.
TEST(BaseMapperTest, TransparentDitherPattern) {
    MapperTexture texture(4, 4);
    for (int i = 0; i < 16; ++i) texture.texels[i] = 0x00010101u * static_cast<unsigned int>(i * 16 + 8);
    auto texel = [&](int col, int row) { return texture.texels[row * 4 + col]; };
    struct Level {
        float level;
        int col[4], row[4];  // sampled texel per k
    };
    const Level levels[] = {
        {0.0f, {1, 2, 2, 1}, {1, 2, 2, 1}},   // offsets (.25,0) (.5,.75) (.75,.5) (0,.25)
        {0.5f, {2, 2, 3, 1}, {1, 3, 2, 2}},   // doubled
        {2.0f, {1, 1, 1, 1}, {1, 1, 1, 1}},   // none
    };
    for (const Level& l : levels) {
        SCOPED_TRACE(l.level);
        TTransparentMapare m;
        m.setMipMapLevel(l.level);
        MapperBuffers buffers(4, 4);
        TPolytri tri;
        setCovering(tri, 2.0f, 1.5f, 1.5f);
        draw(m, buffers, texture, tri);
        for (int b = 2; b <= 3; ++b) {
            for (int x = 0; x <= 1; ++x) {
                const int k = ((x + 1) & 1) | ((b & 1) << 1);
                EXPECT_EQ(buffers.pixel(x, b), blend(texel(l.col[k], l.row[k]), 0)) << x << "," << b;
                EXPECT_EQ(buffers.depthAt(x, b), 2.0f);
            }
        }
        m.setMipMapLevel(0.0f);
    }
}

// Blend 119/255 per channel, top byte 0; texel 0 leaves pixel and depth.
TEST(BaseMapperTest, TransparentBlendAndHoles) {
    struct Case {
        unsigned int texel, old, expected;
        bool hole;
    };
    const Case cases[] = {
        {0x00ffffffu, 0x00000000u, 0x00777777u, false},
        {0x00010101u, 0x00ffffffu, 0x00888888u, false},
        {0x00c864ffu, 0xab64c8ffu, 0x009399ffu, false},
        {0x00000000u, 0xab123456u, 0xab123456u, true},
    };
    for (const Case& c : cases) {
        MapperBuffers buffers(6, 5);
        buffers.clear(c.old);
        MapperTexture texture(2, 2, c.texel);
        TTransparentMapare m;
        TPolytri tri;
        setCovering(tri, 3.0f, 0.2f, 0.2f);
        draw(m, buffers, texture, tri);
        EXPECT_EQ(buffers.pixel(0, 4), c.expected) << std::hex << c.texel;
        EXPECT_EQ(buffers.depthAt(0, 4), c.hole ? MapperBuffers::kClear : 3.0f);
    }
}

// The base mapper writes the texel word and z itself as the depth, so a
// 16-pixel mapper (depth 65536 z) cannot draw over it.
TEST(BaseMapperTest, BaseMapperStoresTexelAndZ) {
    MapperBuffers buffers(6, 5);
    MapperTexture texture(4, 4);
    for (int i = 0; i < 16; ++i) texture.texels[i] = 0xab000000u | static_cast<unsigned int>(i);
    TMapare base;
    TPolytri tri;
    setCovering(tri, 32.0f, 2.5f, 1.5f);
    draw(base, buffers, texture, tri);
    EXPECT_EQ(buffers.pixel(0, 4), 0xab000006u);  // row 1, column 2: the whole word
    EXPECT_EQ(buffers.depthAt(0, 4), 32.0f);

    MapperTexture other(2, 2, 0x00ffffffu);
    TMapareFMedium near;
    setCovering(tri, 0.5f, 0.0f, 0.0f);
    draw(near, buffers, other, tri);
    EXPECT_EQ(buffers.pixel(0, 4), 0xab000006u);
    EXPECT_EQ(buffers.depthAt(0, 4), 32.0f);
}

// Coordinates outside the texture read inside it: the address wraps as the
// 16-pixel mappers' does ((5 x 4 + 5) & 15 = 9 on a 4 x 4 texture); random
// triangles with coordinates far outside write nothing outside the buffers.
TEST(BaseMapperTest, TexelReadsAndWritesStayInBounds) {
    MapperTexture texture(4, 4);
    for (int i = 0; i < 16; ++i) texture.texels[i] = 0x00100000u + static_cast<unsigned int>(i);
    {
        MapperBuffers buffers(6, 5);
        TMapare m;
        TPolytri tri;
        setCovering(tri, 2.0f, 5.0f, 5.0f);
        draw(m, buffers, texture, tri);
        EXPECT_EQ(buffers.pixel(0, 4), 0x00100009u);
    }
    std::mt19937 rng(3);
    MapperBuffers a(30, 20), b(30, 20);
    TMapare base;
    TTransparentMapare transparent;
    TriangleMaker maker{rng, 30, 20};
    TPolytri tri;
    int drawn = 0;
    for (int i = 0; i < 600; ++i) {
        if (i % 30 == 0) {
            a.clear(0);
            b.clear(0);
        }
        maker.make(tri, static_cast<TriangleMaker::Kind>(i % TriangleMaker::kKinds), 4, 4);
        const std::vector<unsigned int> before = a.frameStore;
        draw(base, a, texture, tri);
        draw(transparent, b, texture, tri);
        drawn += before != a.frameStore;
    }
    EXPECT_GT(drawn, 200);
    EXPECT_TRUE(a.guardsIntact());
    EXPECT_TRUE(b.guardsIntact());

    // Without a texture size (the draw path never stores one) nothing is drawn.
    MapperBuffers untouched(6, 5);
    TMapare fresh;
    untouched.attach(fresh);
    setCovering(tri, 2.0f, 0.0f, 0.0f);
    tri.texture = texture.texels.data();
    fresh.drawtpolyperspsubtri(&tri);
    EXPECT_TRUE(untouched.sameAs(MapperBuffers(6, 5)));
}

// Destroying the transparent mapper's instance clears its pointer: the next
// getInstance makes a fresh one.
TEST(BaseMapperTest, SingletonsAndTheTransparentDestructor) {
    EXPECT_EQ(TMapare::getInstance(), TMapare::getInstance());
    TTransparentMapare* first = TTransparentMapare::getInstance();
    first->setMipMapLevel(3.0f);
    delete first;
    TTransparentMapare* second = TTransparentMapare::getInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->mipMapLevel, 0.0f);
}
