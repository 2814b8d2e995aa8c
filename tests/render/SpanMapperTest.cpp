#include "render/SpanMapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "MapperFixtures.h"
#include "ReferenceMapper.h"
#include "render/TMapareFMedium.h"

namespace {

// A class with the W, U, V fields of a textured mapper that draws with the
// per-block depth rule: the shared span code as the low-precision shaded
// classes use it.
struct BlockDepthMapper {
    unsigned int* frameBuffer = nullptr;
    float* depthBuffer = nullptr;
    int width = 0;
    int lastRow = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    float dWdx = 0, dUdx = 0, dVdx = 0;
    float dWdy = 0, dUdy = 0, dVdy = 0;
    float leftX = 0, rightX = 0;
    float leftW = 0, leftU = 0, leftV = 0;
    float leftXStep = 0, rightXStep = 0;
    float stepW = 0, stepU = 0, stepV = 0;
    unsigned int* texture = nullptr;
    int texelMask = -1;
    float dWdx16 = 0, dUdx16 = 0, dVdx16 = 0;

    using Fields = SpanMapper::AttributesWUV<BlockDepthMapper>;

    void swapFloat(float* a, float* b) { std::swap(*a, *b); }
    void drawtpolyperspsubtri(TPolytri* tri) {
        texture = tri->texture;
        texelMask = SpanMapper::texelMaskFor(texture, textureWidth, textureHeight);
        if (texelMask < 0) return;
        const float value[3][3] = {{1.0f, tri->u1, tri->v1}, {1.0f, tri->u2, tri->v2}, {1.0f, tri->u3, tri->v3}};
        SpanMapper::setUpTriangle<Fields>(*this, *tri, value);
    }
    void drawtpolyperspsubtriseg(int firstRow, int endRow) {
        SpanMapper::drawSegment<Fields, SpanMapper::PerBlockDepth, SpanMapper::TexelWord>(*this, firstRow, endRow);
    }
};

// A span state with constant W on mapper row 2 from x0 = 3 whose first-pixel
// prestep p is so small that the first pixel's values equal the left values
// exactly: the 16.16 values below are then known to the last bit.
template <class Mapper>
void setSpan(Mapper& m, int n, float leftW, float dWdx, float leftU, float dUdx) {
    m.leftX = std::nextafter(4.0f, 0.0f);  // x0 = 3, p = 2^-22
    m.rightX = 3.0f + static_cast<float>(n) + 0.5f;
    m.leftW = leftW;
    m.dWdx = dWdx;
    m.dWdx16 = 16.0f * dWdx;
    m.leftU = leftU;
    m.dUdx = dUdx;
    m.dUdx16 = 16.0f * dUdx;
    m.leftV = m.dVdx = m.dVdx16 = 0.0f;
    m.leftXStep = m.rightXStep = m.stepW = m.stepU = m.stepV = 0.0f;
}

// Texels whose word is their column: the pixel shows u >> 16.
MapperTexture columnTexture(int w) {
    MapperTexture t(w, 1);
    for (int i = 0; i < w; ++i) t.texels[i] = static_cast<unsigned int>(i);
    return t;
}

template <class Mapper>
void useTexture(Mapper& m, MapperTexture& t) {
    m.texture = t.texels.data();
    m.textureWidth = t.width;
    m.textureHeight = t.height;
    m.texelMask = t.width * t.height - 1;
}

void setCorners(TPolytri& tri, const float (&c)[3][2], float z) {
    tri.x1 = c[0][0]; tri.y1 = c[0][1]; tri.z1 = z;
    tri.x2 = c[1][0]; tri.y2 = c[1][1]; tri.z2 = z;
    tri.x3 = c[2][0]; tri.y3 = c[2][1]; tri.z3 = z;
    tri.u1 = tri.v1 = tri.u2 = tri.v2 = tri.u3 = tri.v3 = 0.0f;
}

}  // namespace

// Two triangles that share an edge cover every pixel whose centre lies in
// their union exactly once. Centres on an edge go to the triangle for which
// that edge is a right or bottom edge; rows and columns follow the
// truncation rules, and mapper row y is buffer row lastRow - y.
TEST(SpanMapperTest, TrianglesSharingAnEdgeCoverEachPixelOnce) {
    struct Quad {
        const char* name;
        float corner[4][2];  // screen corners, before the half-pixel shift
        int split;           // 0: triangles 012, 023; 1: 013, 123
    };
    const Quad quads[] = {
        // The whole 16 x 8 buffer; the diagonal passes through pixel centres.
        {"whole buffer", {{-0.5f, -0.5f}, {15.5f, -0.5f}, {15.5f, 7.5f}, {-0.5f, 7.5f}}, 0},
        {"whole buffer, other diagonal", {{-0.5f, -0.5f}, {15.5f, -0.5f}, {15.5f, 7.5f}, {-0.5f, 7.5f}}, 1},
        {"skewed", {{0.8f, 0.2f}, {13.1f, 0.7f}, {14.7f, 6.9f}, {1.6f, 6.4f}}, 0},
        {"skewed, other diagonal", {{0.8f, 0.2f}, {13.1f, 0.7f}, {14.7f, 6.9f}, {1.6f, 6.4f}}, 1},
    };
    const int kW = 16, kH = 8;
    MapperTexture texture(1, 1, 0x00abcdefu);
    for (const Quad& quad : quads) {
        SCOPED_TRACE(quad.name);
        const int tris[2][2][3] = {{{0, 1, 2}, {0, 2, 3}}, {{0, 1, 3}, {1, 2, 3}}};
        std::vector<int> writes(kW * kH, 0);
        for (int t = 0; t < 2; ++t) {
            MapperBuffers buffers(kW, kH);
            TMapareFMedium mapper;
            buffers.attach(mapper);
            TPolytri tri;
            const int* c = tris[quad.split][t];
            const float corners[3][2] = {{quad.corner[c[0]][0], quad.corner[c[0]][1]},
                                         {quad.corner[c[1]][0], quad.corner[c[1]][1]},
                                         {quad.corner[c[2]][0], quad.corner[c[2]][1]}};
            setCorners(tri, corners, 10.0f);
            texture.attach(mapper, tri);
            mapper.drawtpolyperspsubtri(&tri);
            for (int i = 0; i < kW * kH; ++i) writes[i] += buffers.depth()[i] != MapperBuffers::kClear;
            for (size_t i = kW * kH; i < buffers.elements(); ++i) {
                ASSERT_EQ(buffers.frame()[i], 0u) << "spare row written";
            }
            ASSERT_TRUE(buffers.guardsIntact());
        }
        // Pixel (x, y) in mapper coordinates has its centre at (x + 1, y + 1)
        // after the half-pixel shift; it is inside when strictly inside the
        // quad (no centre of these quads lies on their outline).
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const double cx = x + 1.0, cy = y + 1.0;
                bool inside = true;
                for (int k = 0; k < 4; ++k) {
                    const double ax = quad.corner[k][0] + 0.5, ay = quad.corner[k][1] + 0.5;
                    const double bx = quad.corner[(k + 1) % 4][0] + 0.5, by = quad.corner[(k + 1) % 4][1] + 0.5;
                    const double side = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
                    // Corners run clockwise on screen (y down): inside is side > 0.
                    if (side < -1e-9) inside = false;
                }
                EXPECT_EQ(writes[(kH - 1 - y) * kW + x], inside ? 1 : 0) << "mapper pixel " << x << "," << y;
            }
        }
    }
}

// Spans of constant depth over a texture whose texel is its column, so each
// pixel shows the integer part of its 16.16 u. The state is chosen so that
// rounding the block step toward zero instead of down, dropping the restart
// at a block's end, or flooring the tail step would each change a pixel.
TEST(SpanMapperTest, BlockAndTailArithmetic) {
    // u starts at 100 + 8/65536 texels and falls by 1 + 5/2^20 per pixel.
    const float leftU = 100.0f + 8.0f / 65536.0f;
    const float dUdx = -(1.0f + 5.0f / 1048576.0f);
    const int blocks[] = {100, 99, 98, 97, 96, 95, 94, 93, 92, 90, 89, 88, 87, 86, 85, 84,
                          84, 83, 82, 81, 79, 78, 77, 76, 75, 74, 73, 72, 71, 70, 69, 68, 67};
    const int widths[] = {1, 15, 16, 17, 32, 33};
    MapperTexture texture = columnTexture(1024);
    for (int n : widths) {
        SCOPED_TRACE(n);
        MapperBuffers buffers(40, 4);
        TMapareFMedium mapper;
        buffers.attach(mapper);
        useTexture(mapper, texture);
        setSpan(mapper, n, 1.0f, 0.0f, leftU, dUdx);
        mapper.drawtpolyperspsubtriseg(2, 3);
        const int row = 1;  // mapper row 2 of 4
        for (int x = 0; x < 40; ++x) {
            const bool drawn = x >= 3 && x < 3 + n;
            // A tail alone steps by (e - f) / n rounded toward zero: 100 - j.
            const int expected = !drawn ? 0 : n < 16 ? 100 - (x - 3) : blocks[x - 3];
            EXPECT_EQ(buffers.pixel(x, row), static_cast<unsigned int>(expected)) << "x " << x;
            EXPECT_EQ(buffers.depthAt(x, row), drawn ? 65536.0f : MapperBuffers::kClear) << "x " << x;
        }
    }
}

// Per-pixel depth: 65536 / W with W summed pixel by pixel from the span's
// first pixel (which differs from a_W + i dWdx by multiplication), truncated.
// Per-block depth: every pixel of a block gets 65536 / a_W at the block's
// end, the tail the value at the span's end.
TEST(SpanMapperTest, DepthRulesAlongASlopedSpan) {
    const float leftW = 0.1f, dWdx = 0.000123f;
    const int n = 37;
    MapperTexture texture(4, 4, 0x00112233u);

    MapperBuffers perPixel(48, 4);
    TMapareFMedium medium;
    perPixel.attach(medium);
    useTexture(medium, texture);
    setSpan(medium, n, leftW, dWdx, 0.0f, 0.0f);
    medium.leftX = 3.0f;  // p = 1: the first pixel's W is leftW + dWdx
    medium.drawtpolyperspsubtriseg(2, 3);

    const float aW = leftW + dWdx;
    float w = aW;
    int differsFromProduct = 0;
    for (int i = 0; i < n; ++i) {
        const float expected = std::trunc(65536.0f / w);
        EXPECT_EQ(perPixel.depthAt(3 + i, 1), expected) << "pixel " << i;
        differsFromProduct += expected != std::trunc(65536.0f / (aW + static_cast<float>(i) * dWdx));
        w += dWdx;
    }
    EXPECT_GT(differsFromProduct, 0) << "the fixture no longer tells the two readings apart";

    MapperBuffers perBlock(48, 4);
    BlockDepthMapper low;
    perBlock.attach(low);
    useTexture(low, texture);
    setSpan(low, n, leftW, dWdx, 0.0f, 0.0f);
    low.leftX = 3.0f;
    low.drawtpolyperspsubtriseg(2, 3);
    const float end1 = aW + 16.0f * dWdx;
    const float end2 = end1 + 16.0f * dWdx;
    const float tail = end2 + 5.0f * dWdx;
    for (int i = 0; i < n; ++i) {
        const float expected = i < 16 ? 65536.0f / end1 : i < 32 ? 65536.0f / end2 : 65536.0f / tail;
        EXPECT_EQ(perBlock.depthAt(3 + i, 1), expected) << "pixel " << i;
        EXPECT_EQ(perBlock.pixel(3 + i, 1), 0x00112233u);
    }
    EXPECT_EQ(perBlock.depthAt(3 + n, 1), MapperBuffers::kClear);
}

// The depth test is strictly less-than, and only surfaces nearer than z = 40
// reach a cleared buffer, under both rules.
TEST(SpanMapperTest, DepthTestIsStrictAndStopsAtTheFarLimit) {
    const float corners[3][2] = {{1.2f, 0.7f}, {30.4f, 3.1f}, {9.8f, 14.6f}};
    MapperTexture first(8, 8, 0x00010203u);
    MapperTexture second(8, 8, 0x00040506u);
    struct Case {
        float z;
        bool draws;
    };
    const Case cases[] = {{39.9f, true}, {40.0f, false}, {41.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        for (int rule = 0; rule < 2; ++rule) {
            MapperBuffers buffers(32, 16);
            MapperBuffers cleared(32, 16);
            TPolytri tri;
            setCorners(tri, corners, c.z);
            TMapareFMedium medium;
            BlockDepthMapper low;
            auto draw = [&](MapperTexture& t) {
                if (rule == 0) {
                    buffers.attach(medium);
                    t.attach(medium, tri);
                    medium.drawtpolyperspsubtri(&tri);
                } else {
                    buffers.attach(low);
                    t.attach(low, tri);
                    low.drawtpolyperspsubtri(&tri);
                }
            };
            draw(first);
            EXPECT_EQ(!buffers.sameAs(cleared), c.draws) << "rule " << rule;
            // The same triangle again: every depth equals the stored one.
            const std::vector<unsigned int> before = buffers.frameStore;
            draw(second);
            EXPECT_EQ(buffers.frameStore, before) << "rule " << rule;
        }
    }
}

// u = -1 texel is column 65535 before the mask: on a 64 x 64 texture that is
// the last texel of the row before, and row 63's for v = 0.
TEST(SpanMapperTest, NegativeTexelColumnWrapsIntoThePreviousRow) {
    MapperTexture texture(64, 64);
    for (int i = 0; i < 64 * 64; ++i) texture.texels[i] = 0x10000u + static_cast<unsigned int>(i);
    struct Case {
        float u, v;
        int row, column;
    };
    const Case cases[] = {{-1.0f, 5.0f, 4, 63}, {-1.0f, 0.0f, 63, 63}, {-0.5f, 2.5f, 1, 63},
                          {-2.0f, 1.0f, 0, 62}, {64.0f, 3.0f, 4, 0}, {3.0f, 64.0f, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.u << "," << c.v);
        MapperBuffers buffers(8, 4);
        TMapareFMedium mapper;
        buffers.attach(mapper);
        useTexture(mapper, texture);
        setSpan(mapper, 1, 1.0f, 0.0f, c.u, 0.0f);
        mapper.leftV = c.v;
        mapper.drawtpolyperspsubtriseg(2, 3);
        EXPECT_EQ(buffers.pixel(3, 1), 0x10000u + static_cast<unsigned int>(c.row * 64 + c.column));
    }
}

// The real span code against the plain reference, bit for bit in both
// buffers, on random triangles over random buffers: per-pixel and per-block
// depth, buffers of several shapes, textures of several sizes.
TEST(SpanMapperTest, MatchesTheReferenceBitForBit) {
    struct Shape {
        int width, height, textureWidth, textureHeight;
    };
    const Shape shapes[] = {{64, 48, 64, 64}, {37, 21, 10, 7}, {16, 9, 1, 1}, {100, 3, 128, 32}};
    for (int rule = 0; rule < 2; ++rule) {
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(testing::Message() << "rule " << rule << " buffer " << shape.width << "x" << shape.height);
            std::mt19937 rng(1234 + shape.width + rule);
            MapperBuffers real(shape.width, shape.height);
            MapperBuffers expected(shape.width, shape.height);
            real.randomise(rng);
            expected.frameStore = real.frameStore;
            expected.depthStore = real.depthStore;
            MapperTexture texture(shape.textureWidth, shape.textureHeight);
            texture.randomise(rng, false);

            TMapareFMedium medium;
            BlockDepthMapper low;
            real.attach(medium);
            real.attach(low);
            ReferenceMapper reference;
            reference.frame = expected.frame();
            reference.depth = expected.depth();
            reference.width = shape.width;
            reference.lastRow = shape.height - 1;
            reference.texture = texture.texels.data();
            reference.textureWidth = shape.textureWidth;
            reference.textureHeight = shape.textureHeight;
            reference.perPixelDepth = rule == 0;

            TriangleMaker maker{rng, shape.width, shape.height};
            TPolytri tri;
            int changed = 0;
            for (int i = 0; i < 600; ++i) {
                // Fresh buffers now and then, before the nearest triangles
                // so far hide everything.
                if (i % 20 == 0) {
                    real.randomise(rng);
                    expected.frameStore = real.frameStore;
                    expected.depthStore = real.depthStore;
                }
                const std::vector<float> before = real.depthStore;
                maker.make(tri, static_cast<TriangleMaker::Kind>(i % TriangleMaker::kKinds), shape.textureWidth,
                           shape.textureHeight);
                if (rule == 0) {
                    texture.attach(medium, tri);
                    medium.drawtpolyperspsubtri(&tri);
                } else {
                    texture.attach(low, tri);
                    low.drawtpolyperspsubtri(&tri);
                }
                reference.draw(tri);
                ASSERT_TRUE(real.sameAs(expected)) << "triangle " << i << ": (" << tri.x1 << "," << tri.y1 << ","
                                                   << tri.z1 << ") (" << tri.x2 << "," << tri.y2 << "," << tri.z2
                                                   << ") (" << tri.x3 << "," << tri.y3 << "," << tri.z3 << ")";
                changed += !real.sameAs(expected) || before != real.depthStore;
            }
            EXPECT_GT(changed, 250) << "too few triangles drew anything";
            ASSERT_TRUE(real.guardsIntact());
        }
    }
}

// Triangles at the screen-test limits, slivers, non-number channels and
// arbitrary segment states write nothing outside the buffers; a mapper
// without buffers or texture draws nothing at all.
TEST(SpanMapperTest, NothingIsWrittenOutsideTheBuffers) {
    std::mt19937 rng(99);
    for (int rule = 0; rule < 2; ++rule) {
        MapperBuffers buffers(23, 11);
        MapperTexture texture(16, 16);
        texture.randomise(rng, true);
        TMapareFMedium medium;
        BlockDepthMapper low;
        buffers.attach(medium);
        buffers.attach(low);
        TriangleMaker maker{rng, buffers.width, buffers.height};
        TPolytri tri;
        for (int i = 0; i < 3000; ++i) {
            buffers.clear(0);
            maker.make(tri, static_cast<TriangleMaker::Kind>(i % TriangleMaker::kKinds), 16, 16);
            if (rule == 0) {
                texture.attach(medium, tri);
                medium.drawtpolyperspsubtri(&tri);
            } else {
                texture.attach(low, tri);
                low.drawtpolyperspsubtri(&tri);
            }
            ASSERT_TRUE(buffers.guardsIntact()) << "triangle " << i;
        }

        // Segment states no triangle would leave: huge, infinite and
        // non-number edges and values, rows above and below the buffer.
        const float odd[] = {0.0f, -0.75f, 3.5f, 22.9f, 23.0f, -1.0f, 1e9f, -1e9f,
                             std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN(), 0.02f, -0.02f, 1e-30f};
        auto pick = [&]() { return odd[std::uniform_int_distribution<int>(0, 13)(rng)]; };
        for (int i = 0; i < 3000; ++i) {
            setSpan(medium, 0, pick(), pick(), pick(), pick());
            medium.leftX = pick();
            medium.rightX = pick();
            medium.leftXStep = pick();
            medium.rightXStep = pick();
            medium.leftV = pick();
            medium.dVdx = medium.dVdx16 = pick();
            useTexture(medium, texture);
            const int first = std::uniform_int_distribution<int>(-6, 14)(rng);
            medium.drawtpolyperspsubtriseg(first, first + std::uniform_int_distribution<int>(0, 20)(rng));
            ASSERT_TRUE(buffers.guardsIntact()) << "segment " << i;
        }
    }

    // No buffers, then no texture: nothing drawn, nothing read.
    TMapareFMedium bare;
    TPolytri tri;
    const float corners[3][2] = {{1.0f, 1.0f}, {9.0f, 2.0f}, {4.0f, 8.0f}};
    setCorners(tri, corners, 5.0f);
    MapperTexture texture(4, 4, 7u);
    texture.attach(bare, tri);
    bare.drawtpolyperspsubtri(&tri);
    MapperBuffers buffers(12, 10);
    buffers.attach(bare);
    const struct {
        unsigned int* pixels;
        int w, h;
    } noTexels[] = {{nullptr, 4, 4}, {texture.texels.data(), 0, 0}, {texture.texels.data(), -4, -4},
                    {texture.texels.data(), 4, 0}, {texture.texels.data(), 65536, 65536}};
    for (const auto& t : noTexels) {
        tri.texture = t.pixels;
        bare.textureWidth = t.w;
        bare.textureHeight = t.h;
        bare.drawtpolyperspsubtri(&tri);
        EXPECT_TRUE(buffers.sameAs(MapperBuffers(12, 10)));
    }
}
