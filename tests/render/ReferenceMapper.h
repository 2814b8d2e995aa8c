/*
 * Rasterises one triangle into a frame and depth buffer by the same arithmetic as the span
 * mappers, so tests can compare buffers word for word. draw divides the corner attributes by z,
 * sorts the corners by y, derives per-pixel x and y gradients, and sets up left and right edges
 * for the upper and lower segments. segment walks each row in 16-pixel blocks with exact 16.16
 * values at block ends and linear steps between, then a shorter tail. plot applies the depth test
 * and the Colour rule. Gradient and edge fields are written by draw and leftEdge and read by
 * segment, so segment needs them set first.
 */
#pragma once

#include <cstdint>

#include "render/TPolytri.h"

// A plain scalar model of the 16-pixel mappers, written straight
// from their rules with no shortcuts: every row and every pixel of every span
// is walked, no span is skipped, and the only deviation from the rules is the
// one the real mappers make too: writes outside columns 0..width-1 and buffer
// rows 0..lastRow+2 are dropped. The real mappers must match it bit for bit.
struct ReferenceMapper {
    // Picks how plot builds the output word; each member's comment lists, in order, the 16.16
    // values f carries after W.
    enum class Colour {
        TexelWord,    // f: U, V
        TexelBlend,   // f: U, V
        LitTexel,     // f: U, V, I; (I x lightColour) x texel, top byte kept
        RGBLitTexel,  // f: U, V, R, G, B; texel x light
        Flat,         // f: none; flatColour
        Shaded,       // f: I; I x (polygonColour + lightColour)
        RGBSum,       // f: R, G, B; integer parts added with carries
    };
    // Room for W plus five more attributes, as RGBLitTexel needs for U, V, R, G and B.
    static constexpr int kMaxAttributes = 6;

    // Row-major, width words per row; plot writes buffer rows up to lastRow + 2, so both buffers
    // need lastRow + 3 rows.
    unsigned int* frame = nullptr;
    float* depth = nullptr;
    int width = 0;
    int lastRow = 0;
    const unsigned int* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    // True: 65536 / W truncated, with W summed pixel by pixel. False: every pixel of a block gets
    // k, taken at the block's end (the span's end for the tail).
    bool perPixelDepth = true;
    Colour colour = Colour::TexelWord;
    float lightColour[3] = {};
    float polygonColour[3] = {};
    unsigned int flatColour = 0;

    // Truncates toward zero when the float fits int32; NaN, infinities and anything else give
    // INT32_MIN. Example: -1.7f gives -1 and 3e9f gives INT32_MIN.
    static int32_t toInt(float v) {
        if (v >= -2147483648.0f && v < 2147483648.0f) return static_cast<int32_t>(v);
        return INT32_MIN;
    }

    // Quotients in (-1, 2^32) are truncated to unsigned; others and NaN give 2^32. Example: w = 3
    // gives 21845.
    static float pixelDepth(float w) {
        const float q = 65536.0f / w;
        if (q > -1.0f && q < 4294967296.0f) return static_cast<float>(static_cast<uint32_t>(q));
        return 4294967296.0f;
    }

    // A mapper with the attributes W, U, V taken from the triangle.
    void draw(const TPolytri& tri) {
        // W is 1 at each corner, so after the division it is 1/z; unlisted columns are zero.
        const float values[3][kMaxAttributes] = {
            {1.0f, tri.u1, tri.v1}, {1.0f, tri.u2, tri.v2}, {1.0f, tri.u3, tri.v3}};
        draw(tri, 3, values);
    }

    // values[k][a]: attribute a at corner k before the division by z (W
    // first, 1); count attributes.
    void draw(const TPolytri& tri, int count, const float (&values)[3][kMaxAttributes]) {
        if (textured() && (texture == nullptr || textureWidth <= 0 || textureHeight <= 0)) return;
        // The texel index in plot is ANDed with this, so it never exceeds width * height - 1.
        if (textured()) mask = static_cast<uint32_t>(textureWidth * textureHeight - 1);
        N = count;

        // With this shift and the presteps below, row y is sampled at shifted height y + 1,
        // unshifted y + 0.5.
        float X[3] = {tri.x1 + 0.5f, tri.x2 + 0.5f, tri.x3 + 0.5f};
        float Y[3] = {tri.y1 + 0.5f, tri.y2 + 0.5f, tri.y3 + 0.5f};
        const float z[3] = {tri.z1, tri.z2, tri.z3};
        float A[3][kMaxAttributes] = {};
        for (int k = 0; k < 3; ++k) {
            A[k][0] = 1.0f / z[k];
            for (int a = 1; a < N; ++a) A[k][a] = values[k][a] * A[k][0];
        }
        // Three compare-and-swaps sort by ascending Y, carrying X and every attribute; equal Ys
        // are not swapped.
        if (Y[0] > Y[1]) swapCorners(X, Y, A, 0, 1);
        if (Y[0] > Y[2]) swapCorners(X, Y, A, 0, 2);
        if (Y[1] > Y[2]) swapCorners(X, Y, A, 1, 2);

        // D is twice the signed area; zero means collinear corners, and nothing is drawn.
        const float D = (X[2] - X[0]) * (Y[1] - Y[0]) - (Y[2] - Y[0]) * (X[1] - X[0]);
        if (D == 0.0f) return;
        const float inv = 1.0f / D;
        for (int a = 0; a < N; ++a) {
            // Per-pixel changes of each attribute along x and y, solved from the edges out of
            // corner 0 by Cramer's rule; dx16 is the change over a 16-pixel block.
            dx[a] = ((A[2][a] - A[0][a]) * (Y[1] - Y[0]) - (Y[2] - Y[0]) * (A[1][a] - A[0][a])) * inv;
            dy[a] = ((A[1][a] - A[0][a]) * (X[2] - X[0]) - (A[2][a] - A[0][a]) * (X[1] - X[0])) * inv;
            dx16[a] = 16.0f * dx[a];
        }
        float s12 = 0.0f, s13 = 0.0f, s23 = 0.0f;
        // Inverse slopes, dx per row; an edge with no height keeps 0.
        if (Y[0] < Y[1]) s12 = (X[1] - X[0]) / (Y[1] - Y[0]);
        if (Y[0] < Y[2]) s13 = (X[2] - X[0]) / (Y[2] - Y[0]);
        if (Y[1] < Y[2]) s23 = (X[2] - X[1]) / (Y[2] - Y[1]);
        // True when corner 1 is left of edge 0-2. Example: (0,0), (-4,4), (2,8) give s12 = -1 <
        // s13 = 0.25.
        bool middleLeft;
        if (Y[1] == Y[2]) {
            middleLeft = X[1] < X[2];
        } else if (Y[0] == Y[1]) {
            middleLeft = X[1] < X[0];
        } else {
            middleLeft = s12 < s13;
        }
        // Rows R to S-1 form the upper segment and S to E-1 the lower; equal bounds draw no rows.
        const int R = toInt(Y[0]);
        const int S = toInt(Y[1]);
        const int E = toInt(Y[2]);
        // Presteps from Y[0] to the first sample height: Y[0] = 3.25 gives R = 3 and p = 0.75.
        const float p = 1.0f - (Y[0] - static_cast<float>(R));
        // Edge 0-2 is the right edge for both segments; only the left edge restarts at corner 1.
        if (middleLeft) {
            rightStep = s13;
            right = X[0] + p * s13;
            if (R < S) {
                leftEdge(X[0], A[0], p, s12);
                segment(R, S);
            }
            if (S < E) {
                // The lower left edge starts from corner 1's exact values with its own prestep,
                // not from the upper edge's running sums.
                leftEdge(X[1], A[1], 1.0f - (Y[1] - static_cast<float>(S)), s23);
                segment(S, E);
            }
        } else {
            // Edge 0-2 is the left edge for both segments; the right edge switches from 0-1 to
            // 1-2.
            leftEdge(X[0], A[0], p, s13);
            if (R < S) {
                rightStep = s12;
                right = X[0] + p * s12;
                segment(R, S);
            }
            if (S < E) {
                right = X[1] + (1.0f - (Y[1] - static_cast<float>(S))) * s23;
                rightStep = s23;
                segment(S, E);
            }
        }
    }

private:
    static constexpr int M = kMaxAttributes;
    int N = 3;
    uint32_t mask = 0;
    float dx[M] = {}, dy[M] = {}, dx16[M] = {};
    float left = 0.0f, right = 0.0f, leftStep = 0.0f, rightStep = 0.0f;
    // leftA is each attribute at the left edge on the current row; stepA is its change per row.
    float leftA[M] = {}, stepA[M] = {};

    bool textured() const {
        return colour == Colour::TexelWord || colour == Colour::TexelBlend || colour == Colour::LitTexel ||
               colour == Colour::RGBLitTexel;
    }

    // Swaps all M columns, so unused zeros move with their corner too.
    static void swapCorners(float* X, float* Y, float (*A)[M], int i, int j) {
        float t = X[i]; X[i] = X[j]; X[j] = t;
        t = Y[i]; Y[i] = Y[j]; Y[j] = t;
        for (int a = 0; a < M; ++a) {
            t = A[i][a]; A[i][a] = A[j][a]; A[j][a] = t;
        }
    }

    void leftEdge(float x, const float* A, float p, float s) {
        leftStep = s;
        left = x + p * s;
        for (int a = 0; a < N; ++a) {
            // One row down the edge moves s pixels in x, so an attribute changes by s * dx + dy.
            stepA[a] = s * dx[a] + dy[a];
            leftA[a] = A[a] + p * stepA[a];
        }
    }

    void segment(int first, int end) {
        for (int y = first; y < end; ++y) {
            // Buffer rows count upward: mapper row 0 is buffer row lastRow.
            const int b = lastRow - y;
            const int32_t x0 = toInt(left);
            // Pixels trunc(left) to trunc(right) - 1; 64 bits because toInt may give INT32_MIN.
            // Example: left 0.6, right 3.5 give x0 = 0, n = 3.
            int64_t n = static_cast<int64_t>(toInt(right)) - x0;
            // Moves attributes to x0 + 1, where pixel x0 is sampled.
            const float p = 1.0f - (left - static_cast<float>(x0));
            float a[M];
            for (int i = 0; i < N; ++i) a[i] = leftA[i] + p * dx[i];
            if (n > 0) {
                // k = 65536 / W turns divided attributes back into 16.16 values; f[t - 1] holds
                // attribute t.
                float k = 65536.0f / a[0];
                uint32_t f[M] = {}, e[M] = {}, st[M] = {};
                for (int t = 1; t < N; ++t) f[t - 1] = static_cast<uint32_t>(toInt(a[t] * k));
                float w = a[0];
                int64_t x = x0;
                // Each block takes exact values e at its end and steps by (e - f) >> 4, which
                // floors: -17 gives -2. f is reset to e after the block, so step error stays
                // within one block.
                while (n >= 16) {
                    for (int i = 0; i < N; ++i) a[i] += dx16[i];
                    k = 65536.0f / a[0];
                    for (int t = 1; t < N; ++t) {
                        e[t - 1] = static_cast<uint32_t>(toInt(a[t] * k));
                        st[t - 1] = static_cast<uint32_t>(static_cast<int32_t>(e[t - 1] - f[t - 1]) >> 4);
                    }
                    for (int j = 0; j < 16; ++j) {
                        // Per-block depth uses k, which here belongs to the block's end.
                        plot(b, x, perPixelDepth ? pixelDepth(w) : k, f);
                        for (int t = 0; t + 1 < N; ++t) f[t] += st[t];
                        w += dx[0];
                        ++x;
                    }
                    for (int t = 0; t + 1 < N; ++t) f[t] = e[t];
                    n -= 16;
                }
                // The tail steps by (e - f) / n, which truncates toward zero: -17 / 5 gives -3.
                if (n > 0) {
                    const float nf = static_cast<float>(n);
                    k = 65536.0f / (a[0] + nf * dx[0]);
                    for (int t = 1; t < N; ++t) {
                        e[t - 1] = static_cast<uint32_t>(toInt((a[t] + nf * dx[t]) * k));
                        st[t - 1] = static_cast<uint32_t>(static_cast<int32_t>(e[t - 1] - f[t - 1]) /
                                                          static_cast<int32_t>(n));
                    }
                    for (int64_t j = 0; j < n; ++j) {
                        plot(b, x, perPixelDepth ? pixelDepth(w) : k, f);
                        for (int t = 0; t + 1 < N; ++t) f[t] += st[t];
                        w += dx[0];
                        ++x;
                    }
                }
            }
            // Edges advance every row, including rows that drew nothing.
            left += leftStep;
            right += rightStep;
            for (int i = 0; i < N; ++i) leftA[i] += stepA[i];
        }
    }

    // trunc(v) & 255, with the mappers' defined result for values that
    // have no 32-bit truncation.
    static unsigned int low8(float v) { return static_cast<uint32_t>(toInt(v)) & 255u; }
    static float channel(unsigned int word, int shift) { return static_cast<float>((word >> shift) & 255u); }
    // Reads a 16.16 value as signed: 0x00018000 gives 1.5 and 0xFFFF0000 gives -1.
    static float light(uint32_t f) { return static_cast<float>(static_cast<int32_t>(f)) / 65536.0f; }

    void plot(int b, int64_t x, float d, const uint32_t* f) {
        if (b < 0 || b > lastRow + 2 || x < 0 || x >= width) return;
        const int64_t index = static_cast<int64_t>(b) * width + x;
        // Strictly less than the stored depth; a NaN d never draws.
        if (!(d < depth[index])) return;
        const unsigned int t =
            textured() ? texture[((f[1] >> 16) * static_cast<uint32_t>(textureWidth) + (f[0] >> 16)) & mask] : 0;
        const unsigned int o = frame[index];
        unsigned int out = 0;
        switch (colour) {
            case Colour::TexelWord:
                out = t;
                break;
            case Colour::TexelBlend:
                // A zero texel leaves colour and depth untouched.
                if (t == 0) return;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const int tc = static_cast<int>((t >> shift) & 255u);
                    const int oc = static_cast<int>((o >> shift) & 255u);
                    // Moves each channel from old toward texel, rounded: tc 255, oc 0 give 119;
                    // the top byte ends zero.
                    out |= static_cast<unsigned int>(oc + (((tc - oc) * 30583 + 32768) >> 16)) << shift;
                }
                break;
            case Colour::LitTexel: {
                const float I = light(f[2]);
                // Keeps the old top byte; each product keeps its low 8 bits, so 300.7 gives 44.
                out = (o & 0xff000000u) | low8(I * lightColour[0] * channel(t, 16)) << 16 |
                      low8(I * lightColour[1] * channel(t, 8)) << 8 | low8(I * lightColour[2] * channel(t, 0));
                break;
            }
            case Colour::RGBLitTexel:
                out = low8(channel(t, 16) * light(f[2])) << 16 | low8(channel(t, 8) * light(f[3])) << 8 |
                      low8(channel(t, 0) * light(f[4]));
                break;
            case Colour::Flat:
                out = flatColour;
                break;
            case Colour::Shaded: {
                // With no U, V, the intensity is the first attribute after W.
                const float I = light(f[0]);
                out = low8(I * (polygonColour[0] + lightColour[0])) << 16 |
                      low8(I * (polygonColour[1] + lightColour[1])) << 8 |
                      low8(I * (polygonColour[2] + lightColour[2]));
                break;
            }
            case Colour::RGBSum: {
                // Weighted sums are added in 64 bits and cut to 32, so a green integer part of 256
                // adds 65536, a carry into red.
                const int64_t red = static_cast<int64_t>(static_cast<int32_t>(f[0]) >> 16) * 65536;
                const int64_t green = static_cast<int64_t>(static_cast<int32_t>(f[1]) >> 16) * 256;
                const int64_t blue = static_cast<int32_t>(f[2]) >> 16;
                out = static_cast<uint32_t>(static_cast<uint64_t>(red + green + blue));
                break;
            }
        }
        frame[index] = out;
        depth[index] = d;
    }
};
