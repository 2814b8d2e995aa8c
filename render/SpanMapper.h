#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__x86_64__)
#include <xmmintrin.h>
#endif

#include "foundation/FloatArrayList.h"
#include "render/TMapareData.h"
#include "render/TPolytri.h"

static_assert(sizeof(unsigned int) == 4, "pixels and texels are 32-bit words");

// The span code shared by the mapper classes that fill a triangle in 16-pixel
// perspective blocks. Every such class is a class of its own (no common base,
// nothing virtual) that keeps its state in its own named fields; it
// instantiates the two templates below with
//
//   Fields  which of its fields hold each attribute (W = 1/z first, then the
//           class's others), as lists of pointers to members;
//   Depth   PerPixelDepth or PerBlockDepth, the depth value a pixel is tested
//           and stored with;
//   Colour  what a pixel whose depth test passed becomes: a type built from
//           the mapper once per segment (copying what it reads: texture,
//           colour inputs) with a bool `ready` (false: the segment draws
//           nothing) and put(pixel, depth, d, f), where f holds the 16.16
//           values of the attributes after W in attribute order; put stores
//           d into *depth where the rule says so.
//
// setUpTriangle is the per-triangle work (corner sort, gradients, edges); it
// calls the class's drawtpolyperspsubtriseg for the upper and the lower part,
// which runs drawSegment, the per-row and per-pixel work.
//
// Every float expression is evaluated in the same order and precision as the
// description of the mappers gives it, because the stored pixels and depths
// depend on each rounding step (the build keeps floating-point contraction
// off). Float-to-integer conversions go through truncToInt and pixelDepth,
// which give a defined result for every input, and the 16.16 values step in
// wrapping unsigned arithmetic.
//
// Writes stay inside the buffers: columns 0 to width - 1 of buffer rows 0 to
// lastRow + 2 (the picture and its two spare rows). A span reaching past a
// side is cut to the columns inside, but its blocks and fixed-point steps
// still start at its own first pixel, so every pixel inside is exactly what
// the uncut span gives it.
//
// Hidden spans are skipped whole. The depth values along a span are
// monotone, so when the depths at both of its ends are at least kClearDepth
// (the value the scene clears the picture to, the far limit z = 40), no
// pixel of it can pass. This relies on the picture rows holding no depth
// above kClearDepth, which holds because the scene clears them to it every
// frame and the mappers only ever lower a stored depth. Spans in the spare
// rows, which are never cleared, are never skipped.
struct SpanMapper {
    // True for Fields lists that name 16-pixel steps (dAdx16).
    template <class F, class = void>
    struct HasBlockSteps : std::false_type {};
    template <class F>
    struct HasBlockSteps<F, std::void_t<decltype(F::dAdx16)>> : std::true_type {};

    static constexpr int kBlock = 16;
    // The scene's depth clear: 65536 x 40.
    static constexpr float kClearDepth = 2621440.0f;
    // The per-pixel depth of a W whose 65536 / W is no depth at all (not a
    // number, negative, or beyond the 32-bit range): farther than anything.
    static constexpr float kFarDepth = 4294967296.0f;
    // Corners farther than this outside the buffer are not drawn: the
    // clipper's screen test passes none beyond 1.5 pixels, and skipping the
    // rows and columns up to the buffer exactly costs one add per row and
    // per pixel.
    static constexpr float kCornerReach = 65536.0f;
    // Spans whose first pixel lies farther left of column 0 are not drawn
    // (the segment's state came from no triangle within kCornerReach).
    static constexpr int64_t kLeftReach = 1 << 20;
    // Longest span the exact hidden-span test can bound.
    static constexpr int64_t kHiddenTestLength = 1 << 20;

    // Truncation toward zero; NaN and values outside the int range give
    // INT32_MIN, as the x86 conversion instruction does.
    static int32_t truncToInt(float v) {
#if defined(__x86_64__)
        return _mm_cvtt_ss2si(_mm_set_ss(v));
#else
        return v >= -2147483648.0f && v < 2147483648.0f ? static_cast<int32_t>(v) : INT32_MIN;
#endif
    }

    // The per-pixel depth value: 65536 / w truncated to an unsigned 32-bit
    // integer and back to float; kFarDepth where that integer does not exist.
    static float pixelDepth(float w) {
        const float q = 65536.0f / w;
#if defined(__x86_64__)
        // NaN and values beyond the 64-bit range convert to INT64_MIN, which
        // fails the unsigned range test like every other negative value.
        const int64_t t = _mm_cvttss_si64(_mm_set_ss(q));
        return static_cast<uint64_t>(t) < 4294967296ull ? static_cast<float>(static_cast<uint32_t>(t))
                                                        : kFarDepth;
#else
        return q > -1.0f && q < 4294967296.0f ? static_cast<float>(static_cast<uint32_t>(q)) : kFarDepth;
#endif
    }

    // The texel of 16.16 coordinates u, v. Unsigned wrap and logical shifts:
    // a negative u becomes a large column and runs into the row before; the
    // mask keeps the address inside the texture.
    static uint32_t texelIndex(uint32_t u, uint32_t v, uint32_t textureWidth, uint32_t texelMask) {
        return ((v >> 16) * textureWidth + (u >> 16)) & texelMask;
    }

    // texelMask for a texture of the given size, or -1 when the texture has
    // no texels to draw from (no pixels, a size of 0 or less, or more texels
    // than an int counts).
    static int texelMaskFor(const unsigned int* texture, int textureWidth, int textureHeight) {
        if (texture == nullptr || textureWidth <= 0 || textureHeight <= 0) return -1;
        const int64_t texels = static_cast<int64_t>(textureWidth) * textureHeight;
        return texels <= INT32_MAX ? static_cast<int>(texels - 1) : -1;
    }

    // Depth rules. value() gives the depth of one W-like value; both are
    // monotone (non-increasing) in it for positive values.
    struct PerPixelDepth {
        static constexpr bool kPerPixel = true;
        static float value(float w) { return pixelDepth(w); }
    };
    struct PerBlockDepth {
        static constexpr bool kPerPixel = false;
        static float value(float w) { return 65536.0f / w; }
    };

    // Colour rule: the pixel becomes the texel word and takes the depth.
    // f[0] and f[1] are the 16.16 texel column and row.
    struct TexelWord {
        const unsigned int* texture;
        uint32_t textureWidth;
        uint32_t texelMask;
        bool ready;

        template <class M>
        explicit TexelWord(const M& m)
            : texture(m.texture), textureWidth(static_cast<uint32_t>(m.textureWidth)),
              texelMask(static_cast<uint32_t>(m.texelMask)),
              ready(m.texture != nullptr && m.texelMask >= 0) {}

        unsigned int texel(const uint32_t* f) const {
            return texture[texelIndex(f[0], f[1], textureWidth, texelMask)];
        }
        void put(unsigned int* pixel, float* depth, float d, const uint32_t* f) const {
            *pixel = texel(f);
            *depth = d;
        }
    };

    // Fields of a class with the attributes W, U, V.
    template <class M>
    struct AttributesWUV {
        using Mapper = M;
        static constexpr int count = 3;
        static constexpr float M::*dAdx[count] = {&M::dWdx, &M::dUdx, &M::dVdx};
        static constexpr float M::*dAdy[count] = {&M::dWdy, &M::dUdy, &M::dVdy};
        static constexpr float M::*leftA[count] = {&M::leftW, &M::leftU, &M::leftV};
        static constexpr float M::*stepA[count] = {&M::stepW, &M::stepU, &M::stepV};
        static constexpr float M::*dAdx16[count] = {&M::dWdx16, &M::dUdx16, &M::dVdx16};
    };

    // Fields of a class with the attributes W, U, V, I.
    template <class M>
    struct AttributesWUVI {
        using Mapper = M;
        static constexpr int count = 4;
        static constexpr float M::*dAdx[count] = {&M::dWdx, &M::dUdx, &M::dVdx, &M::dIdx};
        static constexpr float M::*dAdy[count] = {&M::dWdy, &M::dUdy, &M::dVdy, &M::dIdy};
        static constexpr float M::*leftA[count] = {&M::leftW, &M::leftU, &M::leftV, &M::leftI};
        static constexpr float M::*stepA[count] = {&M::stepW, &M::stepU, &M::stepV, &M::stepI};
        static constexpr float M::*dAdx16[count] = {&M::dWdx16, &M::dUdx16, &M::dVdx16, &M::dIdx16};
    };

    // Fields of a class with the attributes W, U, V, R, G, B.
    template <class M>
    struct AttributesWUVRGB {
        using Mapper = M;
        static constexpr int count = 6;
        static constexpr float M::*dAdx[count] = {&M::dWdx, &M::dUdx, &M::dVdx, &M::dRdx, &M::dGdx, &M::dBdx};
        static constexpr float M::*dAdy[count] = {&M::dWdy, &M::dUdy, &M::dVdy, &M::dRdy, &M::dGdy, &M::dBdy};
        static constexpr float M::*leftA[count] = {&M::leftW, &M::leftU, &M::leftV,
                                                   &M::leftR, &M::leftG, &M::leftB};
        static constexpr float M::*stepA[count] = {&M::stepW, &M::stepU, &M::stepV,
                                                   &M::stepR, &M::stepG, &M::stepB};
        static constexpr float M::*dAdx16[count] = {&M::dWdx16, &M::dUdx16, &M::dVdx16,
                                                    &M::dRdx16, &M::dGdx16, &M::dBdx16};
    };

    // Fields of a class with the attributes W, I.
    template <class M>
    struct AttributesWI {
        using Mapper = M;
        static constexpr int count = 2;
        static constexpr float M::*dAdx[count] = {&M::dWdx, &M::dIdx};
        static constexpr float M::*dAdy[count] = {&M::dWdy, &M::dIdy};
        static constexpr float M::*leftA[count] = {&M::leftW, &M::leftI};
        static constexpr float M::*stepA[count] = {&M::stepW, &M::stepI};
        static constexpr float M::*dAdx16[count] = {&M::dWdx16, &M::dIdx16};
    };

    // Fields of a class with the attributes W, R, G, B.
    template <class M>
    struct AttributesWRGB {
        using Mapper = M;
        static constexpr int count = 4;
        static constexpr float M::*dAdx[count] = {&M::dWdx, &M::dRdx, &M::dGdx, &M::dBdx};
        static constexpr float M::*dAdy[count] = {&M::dWdy, &M::dRdy, &M::dGdy, &M::dBdy};
        static constexpr float M::*leftA[count] = {&M::leftW, &M::leftR, &M::leftG, &M::leftB};
        static constexpr float M::*stepA[count] = {&M::stepW, &M::stepR, &M::stepG, &M::stepB};
        static constexpr float M::*dAdx16[count] = {&M::dWdx16, &M::dRdx16, &M::dGdx16, &M::dBdx16};
    };

    // Fields of a class with the attribute W alone.
    template <class M>
    struct AttributesW {
        using Mapper = M;
        static constexpr int count = 1;
        static constexpr float M::*dAdx[count] = {&M::dWdx};
        static constexpr float M::*dAdy[count] = {&M::dWdy};
        static constexpr float M::*leftA[count] = {&M::leftW};
        static constexpr float M::*stepA[count] = {&M::stepW};
        static constexpr float M::*dAdx16[count] = {&M::dWdx16};
    };

    // Fields of the base mappers, which have W, U, V but no 16-pixel steps;
    // setUpTriangle leaves the block steps out for such lists.
    template <class M>
    struct AttributesWUVNoBlocks {
        using Mapper = M;
        static constexpr int count = 3;
        static constexpr float M::*dAdx[count] = {&M::dWdx, &M::dUdx, &M::dVdx};
        static constexpr float M::*dAdy[count] = {&M::dWdy, &M::dUdy, &M::dVdy};
        static constexpr float M::*leftA[count] = {&M::leftW, &M::leftU, &M::leftV};
        static constexpr float M::*stepA[count] = {&M::stepW, &M::stepU, &M::stepV};
    };

    // The value lists of channels 0 to C - 1 of a clipped record; false
    // (draw nothing) when the record or one of the channels is missing.
    template <int C>
    static bool channelLists(const TMapareData* data, const float* (&lists)[C]) {
        if (data == nullptr || data->channels == nullptr) return false;
        for (int i = 0; i < C; ++i) {
            lists[i] = data->channelValues(i);
            if (lists[i] == nullptr) return false;
        }
        return true;
    }

    // Sets up a shaded textured triangle from a clipped record: channels 0
    // and 1 are u and v (scaled to texels), the rest are the shading values,
    // taken as they are. Draws nothing without texels or channels.
    template <typename Fields, typename M>
    static void setUpTexturedFromChannels(M& m, const TPolytri& tri, const TMapareData* data) {
        m.texture = tri.texture;
        m.texelMask = texelMaskFor(m.texture, m.textureWidth, m.textureHeight);
        if (m.texelMask < 0) return;
        constexpr int kChannels = Fields::count - 1;
        const float* channel[kChannels];
        if (!channelLists(data, channel)) return;
        const float tw = static_cast<float>(m.textureWidth);
        const float th = static_cast<float>(m.textureHeight);
        float value[3][Fields::count];
        for (int k = 0; k < 3; ++k) {
            value[k][0] = 1.0f;
            value[k][1] = channel[0][k] * tw;
            value[k][2] = channel[1][k] * th;
            for (int c = 2; c < kChannels; ++c) value[k][c + 1] = channel[c][k];
        }
        setUpTriangle<Fields>(m, tri, value);
    }

    // Sets up an untextured shaded triangle from a clipped record: every
    // channel times scale (1 for intensity, 255 for colour channels).
    template <typename Fields, typename M>
    static void setUpFromChannels(M& m, const TPolytri& tri, const TMapareData* data, float scale) {
        constexpr int kChannels = Fields::count - 1;
        const float* channel[kChannels];
        if (!channelLists(data, channel)) return;
        float value[3][Fields::count];
        for (int k = 0; k < 3; ++k) {
            value[k][0] = 1.0f;
            for (int c = 0; c < kChannels; ++c) value[k][c + 1] = scale * channel[c][k];
        }
        setUpTriangle<Fields>(m, tri, value);
    }

    // A 16.16 value read back as a float: f as a signed integer / 65536.
    static float fixedToFloat(uint32_t f) { return static_cast<float>(static_cast<int32_t>(f)) / 65536.0f; }

    // Channel c (0 red, 1 green, 2 blue) of a pixel or texel, by bit position.
    static float channelOf(unsigned int word, int c) {
        return static_cast<float>((word >> (16 - 8 * c)) & 0xffu);
    }

    // The low 8 bits of trunc(v); a value with no 32-bit truncation gives 0.
    static uint32_t lowByte(float v) { return static_cast<uint32_t>(truncToInt(v)) & 0xffu; }

    // Colour rule of the intensity-shaded textured classes: each channel is
    // the low 8 bits of trunc((I x lightColour) x texel), with no
    // saturation; only the three channel bytes are written, the pixel's top
    // byte stays. f: U, V, I.
    struct LitTexel {
        TexelWord texels;
        float light[3];
        bool ready;

        template <class M>
        explicit LitTexel(const M& m)
            : texels(m), light{m.lightColour[0], m.lightColour[1], m.lightColour[2]}, ready(texels.ready) {}

        void put(unsigned int* pixel, float* depth, float d, const uint32_t* f) const {
            const unsigned int t = texels.texel(f);
            const float I = fixedToFloat(f[2]);
            uint32_t rgb = 0;
            for (int c = 0; c < 3; ++c) rgb |= lowByte(I * light[c] * channelOf(t, c)) << (16 - 8 * c);
            *pixel = (*pixel & 0xff000000u) | rgb;
            *depth = d;
        }
    };

    // Colour rule of the RGB-shaded textured classes: each channel is
    // trunc(texel x light) & 255; the whole word is written, top byte 0.
    // f: U, V, R, G, B.
    struct RGBLitTexel {
        TexelWord texels;
        bool ready;

        template <class M>
        explicit RGBLitTexel(const M& m) : texels(m), ready(texels.ready) {}

        void put(unsigned int* pixel, float* depth, float d, const uint32_t* f) const {
            const unsigned int t = texels.texel(f);
            uint32_t rgb = 0;
            for (int c = 0; c < 3; ++c) rgb |= lowByte(channelOf(t, c) * fixedToFloat(f[2 + c])) << (16 - 8 * c);
            *pixel = rgb;
            *depth = d;
        }
    };

    // Colour rule of the flat-colour classes: the pixel becomes flatColour,
    // the whole word.
    struct FlatColour {
        unsigned int colour;
        bool ready;

        template <class M>
        explicit FlatColour(const M& m) : colour(m.flatColour), ready(true) {}

        void put(unsigned int* pixel, float* depth, float d, const uint32_t*) const {
            *pixel = colour;
            *depth = d;
        }
    };

    // Colour rule of the intensity-shaded untextured classes: each channel
    // is trunc(I x (polygonColour + lightColour)) & 255 (the light factor is
    // added), top byte 0. f: I.
    struct ShadedColour {
        float colour[3];
        bool ready;

        template <class M>
        explicit ShadedColour(const M& m)
            : colour{m.polygonColour[0] + m.lightColour[0], m.polygonColour[1] + m.lightColour[1],
                     m.polygonColour[2] + m.lightColour[2]},
              ready(true) {}

        void put(unsigned int* pixel, float* depth, float d, const uint32_t* f) const {
            const float I = fixedToFloat(f[0]);
            uint32_t rgb = 0;
            for (int c = 0; c < 3; ++c) rgb |= lowByte(I * colour[c]) << (16 - 8 * c);
            *pixel = rgb;
            *depth = d;
        }
    };

    // Colour rule of the RGB untextured classes: the 16.16 red with its
    // fraction cleared, plus the integer parts of green x 256 and of blue,
    // with no masks, so out-of-range parts carry into (or borrow from) the
    // channel above. Unsigned, so the carries wrap instead of overflowing.
    // f: R, G, B.
    struct RGBColour {
        bool ready;

        template <class M>
        explicit RGBColour(const M&) : ready(true) {}

        void put(unsigned int* pixel, float* depth, float d, const uint32_t* f) const {
            const uint32_t red = f[0] & 0xffff0000u;
            const uint32_t green = static_cast<uint32_t>(static_cast<int32_t>(f[1]) >> 16) * 256u;
            const uint32_t blue = static_cast<uint32_t>(static_cast<int32_t>(f[2]) >> 16);
            *pixel = red + green + blue;
            *depth = d;
        }
    };

    // The dither tables every class keeps (only the transparent base mapper
    // draws with them).
    static void fillDitherTables(FloatArrayList& u, FloatArrayList& v, FloatArrayList& uFinal,
                                 FloatArrayList& vFinal) {
        const float baseU[4] = {0.25f, 0.5f, 0.75f, 0.0f};
        const float baseV[4] = {0.0f, 0.75f, 0.5f, 0.25f};
        for (int i = 0; i < 4; ++i) {
            u.setFloat(baseU[i], i);
            v.setFloat(baseV[i], i);
        }
        for (int i = 0; i < 4; ++i) {
            uFinal.setFloat(u.getFloat(i), i);
            vFinal.setFloat(v.getFloat(i), i);
        }
    }

    // Rescales the final tables for a new level; nothing when the level is
    // the current one.
    static void rescaleDitherTables(float level, float* mipMapLevel, FloatArrayList& u,
                                    FloatArrayList& v, FloatArrayList& uFinal, FloatArrayList& vFinal) {
        if (level == *mipMapLevel) return;
        for (int i = 0; i < 4; ++i) {
            uFinal.setFloat(ditherEntry(u.getFloat(i), level), i);
            vFinal.setFloat(ditherEntry(v.getFloat(i), level), i);
        }
        *mipMapLevel = level;
    }

    // Triangle set-up: value[k][a] is the value of attribute a at corner k
    // before the division by z (1 for W). Draws nothing for a triangle of no
    // area or with a corner beyond kCornerReach.
    template <class Fields>
    static void setUpTriangle(typename Fields::Mapper& m, const TPolytri& tri,
                              const float (&value)[3][Fields::count]) {
        constexpr int N = Fields::count;
        float X[3] = {tri.x1 + 0.5f, tri.x2 + 0.5f, tri.x3 + 0.5f};
        float Y[3] = {tri.y1 + 0.5f, tri.y2 + 0.5f, tri.y3 + 0.5f};
        const float z[3] = {tri.z1, tri.z2, tri.z3};
        for (int k = 0; k < 3; ++k) {
            if (!withinReach(X[k], static_cast<float>(m.width)) ||
                !withinReach(Y[k], static_cast<float>(m.lastRow) + 1.0f))
                return;
        }
        float A[3][N];
        for (int k = 0; k < 3; ++k) {
            const float w = 1.0f / z[k];
            A[k][0] = w;
#pragma GCC unroll 8
            for (int a = 1; a < N; ++a) A[k][a] = value[k][a] * w;
        }

        if (Y[0] > Y[1]) exchangeCorners<N>(m, X, Y, A, 0, 1);
        if (Y[0] > Y[2]) exchangeCorners<N>(m, X, Y, A, 0, 2);
        if (Y[1] > Y[2]) exchangeCorners<N>(m, X, Y, A, 1, 2);

        const float D = (X[2] - X[0]) * (Y[1] - Y[0]) - (Y[2] - Y[0]) * (X[1] - X[0]);
        if (D == 0.0f) return;
        const float inv = 1.0f / D;
        float dAdx[N];
        float dAdy[N];
#pragma GCC unroll 8
        for (int a = 0; a < N; ++a) {
            dAdx[a] = ((A[2][a] - A[0][a]) * (Y[1] - Y[0]) - (Y[2] - Y[0]) * (A[1][a] - A[0][a])) * inv;
            dAdy[a] = ((A[1][a] - A[0][a]) * (X[2] - X[0]) - (A[2][a] - A[0][a]) * (X[1] - X[0])) * inv;
            m.*(Fields::dAdx[a]) = dAdx[a];
            m.*(Fields::dAdy[a]) = dAdy[a];
            if constexpr (HasBlockSteps<Fields>::value) m.*(Fields::dAdx16[a]) = 16.0f * dAdx[a];
        }

        float s12 = 0.0f, s13 = 0.0f, s23 = 0.0f;
        if (Y[0] < Y[1]) s12 = (X[1] - X[0]) / (Y[1] - Y[0]);
        if (Y[0] < Y[2]) s13 = (X[2] - X[0]) / (Y[2] - Y[0]);
        if (Y[1] < Y[2]) s23 = (X[2] - X[1]) / (Y[2] - Y[1]);

        bool middleLeft;
        if (Y[1] == Y[2]) {
            middleLeft = X[1] < X[2];
        } else if (Y[0] == Y[1]) {
            middleLeft = X[1] < X[0];
        } else {
            middleLeft = s12 < s13;
        }

        const int R = truncToInt(Y[0]);
        const int S = truncToInt(Y[1]);
        const int E = truncToInt(Y[2]);
        const float p = 1.0f - (Y[0] - static_cast<float>(R));

        if (middleLeft) {
            m.rightXStep = s13;
            m.rightX = X[0] + p * s13;
            if (R < S) {
                startLeftEdge<Fields>(m, X[0], A[0], p, s12, dAdx, dAdy);
                m.drawtpolyperspsubtriseg(R, S);
            }
            if (S < E) {
                const float q = 1.0f - (Y[1] - static_cast<float>(S));
                startLeftEdge<Fields>(m, X[1], A[1], q, s23, dAdx, dAdy);
                m.drawtpolyperspsubtriseg(S, E);
            }
        } else {
            startLeftEdge<Fields>(m, X[0], A[0], p, s13, dAdx, dAdy);
            if (R < S) {
                m.rightXStep = s12;
                m.rightX = X[0] + p * s12;
                m.drawtpolyperspsubtriseg(R, S);
            }
            if (S < E) {
                m.rightX = X[1] + (1.0f - (Y[1] - static_cast<float>(S))) * s23;
                m.rightXStep = s23;
                m.drawtpolyperspsubtriseg(S, E);
            }
        }
    }

    // Draws mapper rows firstRow to endRow - 1 from the edge and attribute
    // state in the mapper's fields and leaves that state advanced past the
    // rows drawn. Rows beyond the buffer's first row end the segment: no
    // later row can reach the buffer.
    template <class Fields, class Depth, class Colour>
    static void drawSegment(typename Fields::Mapper& m, int firstRow, int endRow) {
        constexpr int N = Fields::count;
        if (firstRow >= endRow) return;

        Row<N> row;
        row.leftX = m.leftX;
        row.rightX = m.rightX;
        const float leftXStep = m.leftXStep;
        const float rightXStep = m.rightXStep;
        float stepA[N];
#pragma GCC unroll 8
        for (int a = 0; a < N; ++a) {
            row.leftA[a] = m.*(Fields::leftA[a]);
            row.dAdx[a] = m.*(Fields::dAdx[a]);
            row.dAdx16[a] = m.*(Fields::dAdx16[a]);
            stepA[a] = m.*(Fields::stepA[a]);
        }

        const Colour colour(m);
        const bool drawable = colour.ready && m.frameBuffer != nullptr && m.depthBuffer != nullptr &&
                              m.width > 0 && m.lastRow >= 0;
        for (int y = firstRow; y < endRow; ++y) {
            if (y > m.lastRow) break;
            // Rows -1 and -2 are the spare rows lastRow + 1 and lastRow + 2.
            if (drawable && y >= -2) {
                const int b = m.lastRow - y;
                drawSpan<N, Depth>(row, colour, m.frameBuffer + static_cast<ptrdiff_t>(b) * m.width,
                                   m.depthBuffer + static_cast<ptrdiff_t>(b) * m.width, m.width,
                                   b <= m.lastRow);
            }
            row.leftX += leftXStep;
            row.rightX += rightXStep;
#pragma GCC unroll 8
            for (int a = 0; a < N; ++a) row.leftA[a] += stepA[a];
        }

        m.leftX = row.leftX;
        m.rightX = row.rightX;
#pragma GCC unroll 8
        for (int a = 0; a < N; ++a) m.*(Fields::leftA[a]) = row.leftA[a];
    }

    // The span of the base mappers: one exact division per pixel (z = 1/W),
    // U and V stepped as floats, no 16-pixel blocks and no fixed point.
    // Pixel is built from the mapper once per segment, with a bool `ready`
    // and put(pixel, depth, x, b, z, u, v) for a pixel at column x of buffer
    // row b whose z passed the depth test (z below the stored depth; u and v
    // are still divided by z). Rows and columns outside the buffers are
    // skipped as in drawSegment, the values stepping on over the skipped
    // columns so every pixel inside is what the uncut span gives it.
    template <class Pixel, class M>
    static void drawDividingSegment(M& m, int firstRow, int endRow) {
        if (firstRow >= endRow) return;
        const Pixel pixel(m);
        const bool drawable = pixel.ready && m.frameBuffer != nullptr && m.depthBuffer != nullptr &&
                              m.width > 0 && m.lastRow >= 0;
        for (int y = firstRow; y < endRow; ++y) {
            if (y > m.lastRow) break;
            const int b = m.lastRow - y;
            if (drawable && y >= -2) {
                const int32_t x0 = truncToInt(m.leftX);
                const int32_t xe = truncToInt(m.rightX);
                const int64_t lo = x0 < 0 ? -static_cast<int64_t>(x0) : 0;
                const int64_t hi = (xe < m.width ? static_cast<int64_t>(xe) : m.width) - x0;
                if (x0 < xe && lo < hi && lo <= kLeftReach) {
                    const float p = 1.0f - (m.leftX - static_cast<float>(x0));
                    float w = m.leftW + p * m.dWdx;
                    float u = m.leftU + p * m.dUdx;
                    float v = m.leftV + p * m.dVdx;
                    for (int64_t i = 0; i < lo; ++i) {
                        w += m.dWdx;
                        u += m.dUdx;
                        v += m.dVdx;
                    }
                    unsigned int* frame = m.frameBuffer + static_cast<ptrdiff_t>(b) * m.width;
                    float* depth = m.depthBuffer + static_cast<ptrdiff_t>(b) * m.width;
                    for (int64_t i = lo; i < hi; ++i) {
                        const int x = static_cast<int>(x0 + i);
                        const float z = 1.0f / w;
                        if (z < depth[x]) pixel.put(frame + x, depth + x, x, b, z, u, v);
                        w += m.dWdx;
                        u += m.dUdx;
                        v += m.dVdx;
                    }
                }
            }
            m.leftX += m.leftXStep;
            m.rightX += m.rightXStep;
            m.leftW += m.stepW;
            m.leftU += m.stepU;
            m.leftV += m.stepV;
        }
    }

    // The texel of the base mappers at float coordinates: truncated, then
    // masked like texelIndex so that no coordinate reads outside the
    // texture (coordinates inside it address exactly their texel).
    static uint32_t texelIndexAt(float u, float v, uint32_t textureWidth, uint32_t texelMask) {
        return (static_cast<uint32_t>(truncToInt(v)) * textureWidth + static_cast<uint32_t>(truncToInt(u))) &
               texelMask;
    }

private:
    // The state a row reads: edges, left attribute values and the gradients.
    template <int N>
    struct Row {
        float leftX;
        float rightX;
        float leftA[N];
        float dAdx[N];
        float dAdx16[N];
    };

    static float ditherEntry(float base, float level) {
        if (level == 0.0f) return base;
        if (level >= 2.0f) return 0.0f;
        return base / level;
    }

    static bool withinReach(float c, float extent) {
        return c >= -kCornerReach && c <= extent + kCornerReach;
    }

    template <int N, class M>
    static void exchangeCorners(M& m, float* X, float* Y, float (*A)[N], int i, int j) {
        m.swapFloat(&X[i], &X[j]);
        m.swapFloat(&Y[i], &Y[j]);
        for (int a = 0; a < N; ++a) m.swapFloat(&A[i][a], &A[j][a]);
    }

    // The left edge from a corner with prestep p and slope s.
    template <class Fields>
    static void startLeftEdge(typename Fields::Mapper& m, float x, const float* A, float p, float s,
                              const float* dAdx, const float* dAdy) {
        m.leftXStep = s;
        m.leftX = x + p * s;
#pragma GCC unroll 8
        for (int a = 0; a < Fields::count; ++a) {
            const float step = s * dAdx[a] + dAdy[a];
            m.*(Fields::stepA[a]) = step;
            m.*(Fields::leftA[a]) = A[a] + p * step;
        }
    }

    // True when no pixel of a span of n pixels can pass against a picture
    // row: every depth on it is at least kClearDepth. The values along the
    // span are sums of a constant, so they are monotone and their depths
    // too; the first is exact and the last is bounded by its closed form
    // plus the largest rounding error the sums can have gathered.
    template <class Depth>
    static bool spanHidden(float aW, float dWdx, float dWdx16, int64_t n) {
        if (n > kHiddenTestLength) return false;
        float first;
        int64_t lastOffset;
        if (Depth::kPerPixel) {
            first = aW;
            lastOffset = n - 1;
        } else {
            first = n >= kBlock ? aW + dWdx16 : aW + static_cast<float>(n) * dWdx;
            lastOffset = n;
        }
        if (!(first > 0.0f) || !(Depth::value(first) >= kClearDepth)) return false;
        const float offset = static_cast<float>(lastOffset);
        const float estimate = aW + offset * dWdx;
        const float magnitude = (aW < 0.0f ? -aW : aW) + offset * (dWdx < 0.0f ? -dWdx : dWdx);
        // Each of at most lastOffset roundings is below 2^-24 of the
        // magnitude; four times that bound, plus the closed form's own.
        const float margin = (offset + 4.0f) * magnitude * (1.0f / 2097152.0f);
        return estimate - margin > 0.0f && Depth::value(estimate + margin) >= kClearDepth;
    }

    // Pixels [0, count) of a run inside the buffer: the depth test and the
    // colour rule, then the 16.16 steps (and W for the per-pixel rule). The
    // colour rule is a copy, so the stores into the buffers cannot alias it.
    template <int K, class Depth, class Colour>
    static void fillRun(unsigned int* frame, float* depth, int count, const Colour colour,
                        uint32_t* f, const uint32_t* step, float& w, float dWdx, float blockDepth) {
        for (int j = 0; j < count; ++j) {
            const float d = Depth::kPerPixel ? pixelDepth(w) : blockDepth;
            if (d < depth[j]) colour.put(frame + j, depth + j, d, f);
#pragma GCC unroll 8
            for (int a = 0; a < K; ++a) f[a] += step[a];
            if (Depth::kPerPixel) w += dWdx;
        }
    }

    // Moves the per-pixel W on by count pixels, one add at a time.
    static float stepW(float w, float dWdx, int64_t count) {
        for (int64_t i = 0; i < count; ++i) w += dWdx;
        return w;
    }

    // One row: pixels x0 .. x0 + n - 1 of the span, written only where
    // 0 <= x < width. frame and depth point at the row's first element.
    template <int N, class Depth, class Colour>
    static void drawSpan(const Row<N>& row, const Colour& colour, unsigned int* frame, float* depth,
                         int width, bool pictureRow) {
        constexpr int K = N - 1;            // attributes carried in 16.16
        constexpr int kSlots = K > 0 ? K : 1;

        const int32_t x0 = truncToInt(row.leftX);
        const int64_t n = static_cast<int64_t>(truncToInt(row.rightX)) - x0;
        if (n <= 0) return;
        // Offsets from x0 of the first pixel inside the buffer and of the
        // first past it.
        const int64_t lo = x0 < 0 ? -static_cast<int64_t>(x0) : 0;
        const int64_t hi = n < static_cast<int64_t>(width) - x0 ? n : static_cast<int64_t>(width) - x0;
        if (lo >= hi || lo > kLeftReach) return;

        const float p = 1.0f - (row.leftX - static_cast<float>(x0));
        float a[N];
#pragma GCC unroll 8
        for (int i = 0; i < N; ++i) a[i] = row.leftA[i] + p * row.dAdx[i];
        const float dWdx = row.dAdx[0];
        if (pictureRow && spanHidden<Depth>(a[0], dWdx, row.dAdx16[0], n)) return;

        uint32_t f[kSlots] = {};
        uint32_t e[kSlots] = {};
        uint32_t step[kSlots] = {};
        if (K > 0) {
            const float k = 65536.0f / a[0];
#pragma GCC unroll 8
            for (int i = 0; i < K; ++i) f[i] = static_cast<uint32_t>(truncToInt(a[i + 1] * k));
        }

        float w = a[0];  // the per-pixel W, stepped pixel by pixel across blocks
        int64_t i = 0;   // offset of the block in progress
        for (; n - i >= kBlock; i += kBlock) {
#pragma GCC unroll 8
            for (int t = 0; t < N; ++t) a[t] += row.dAdx16[t];
            const float k = 65536.0f / a[0];
#pragma GCC unroll 8
            for (int t = 0; t < K; ++t) {
                e[t] = static_cast<uint32_t>(truncToInt(a[t + 1] * k));
                step[t] = static_cast<uint32_t>(static_cast<int32_t>(e[t] - f[t]) >> 4);
            }
            if (i + kBlock <= lo) {
                if (Depth::kPerPixel) w = stepW(w, dWdx, kBlock);
            } else {
                const int j0 = lo > i ? static_cast<int>(lo - i) : 0;
                const int j1 = hi - i < kBlock ? static_cast<int>(hi - i) : kBlock;
                if (Depth::kPerPixel) w = stepW(w, dWdx, j0);
#pragma GCC unroll 8
                for (int t = 0; t < K; ++t) f[t] += static_cast<uint32_t>(j0) * step[t];
                const int64_t column = x0 + i + j0;
                fillRun<K, Depth>(frame + column, depth + column, j1 - j0, colour, f, step, w, dWdx, k);
                if (j1 < kBlock) return;  // the rest of the span lies past the right side
            }
#pragma GCC unroll 8
            for (int t = 0; t < K; ++t) f[t] = e[t];
        }

        const int64_t rest = n - i;
        if (rest <= 0 || i >= hi) return;
        const float restF = static_cast<float>(rest);
        const float k = 65536.0f / (a[0] + restF * dWdx);
#pragma GCC unroll 8
        for (int t = 0; t < K; ++t) {
            e[t] = static_cast<uint32_t>(truncToInt((a[t + 1] + restF * row.dAdx[t + 1]) * k));
            step[t] = static_cast<uint32_t>(static_cast<int32_t>(e[t] - f[t]) / static_cast<int32_t>(rest));
        }
        const int j0 = lo > i ? static_cast<int>(lo - i) : 0;
        const int j1 = hi - i < rest ? static_cast<int>(hi - i) : static_cast<int>(rest);
        if (Depth::kPerPixel) w = stepW(w, dWdx, j0);
#pragma GCC unroll 8
        for (int t = 0; t < K; ++t) f[t] += static_cast<uint32_t>(j0) * step[t];
        const int64_t column = x0 + i + j0;
        fillRun<K, Depth>(frame + column, depth + column, j1 - j0, colour, f, step, w, dWdx, k);
    }
};
