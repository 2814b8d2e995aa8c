#pragma once

#include <cstdint>

#include "render/TPolytri.h"

// A plain scalar model of the 16-pixel textured mappers, written straight
// from their rules with no shortcuts: every row and every pixel of every span
// is walked, no span is skipped, and the only deviation from the rules is the
// one the real mappers make too: writes outside columns 0..width-1 and buffer
// rows 0..lastRow+2 are dropped. The real mappers must match it bit for bit.
struct ReferenceMapper {
    enum class Colour { TexelWord, TexelBlend };

    unsigned int* frame = nullptr;
    float* depth = nullptr;
    int width = 0;
    int lastRow = 0;
    const unsigned int* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    bool perPixelDepth = true;
    Colour colour = Colour::TexelWord;

    static int32_t toInt(float v) {
        if (v >= -2147483648.0f && v < 2147483648.0f) return static_cast<int32_t>(v);
        return INT32_MIN;
    }

    static float pixelDepth(float w) {
        const float q = 65536.0f / w;
        if (q > -1.0f && q < 4294967296.0f) return static_cast<float>(static_cast<uint32_t>(q));
        return 4294967296.0f;
    }

    void draw(const TPolytri& tri) {
        if (texture == nullptr || textureWidth <= 0 || textureHeight <= 0) return;
        mask = static_cast<uint32_t>(textureWidth * textureHeight - 1);

        float X[3] = {tri.x1 + 0.5f, tri.x2 + 0.5f, tri.x3 + 0.5f};
        float Y[3] = {tri.y1 + 0.5f, tri.y2 + 0.5f, tri.y3 + 0.5f};
        const float z[3] = {tri.z1, tri.z2, tri.z3};
        const float u[3] = {tri.u1, tri.u2, tri.u3};
        const float v[3] = {tri.v1, tri.v2, tri.v3};
        float A[3][3];  // per corner: W, U, V
        for (int k = 0; k < 3; ++k) {
            A[k][0] = 1.0f / z[k];
            A[k][1] = u[k] * A[k][0];
            A[k][2] = v[k] * A[k][0];
        }
        if (Y[0] > Y[1]) swapCorners(X, Y, A, 0, 1);
        if (Y[0] > Y[2]) swapCorners(X, Y, A, 0, 2);
        if (Y[1] > Y[2]) swapCorners(X, Y, A, 1, 2);

        const float D = (X[2] - X[0]) * (Y[1] - Y[0]) - (Y[2] - Y[0]) * (X[1] - X[0]);
        if (D == 0.0f) return;
        const float inv = 1.0f / D;
        for (int a = 0; a < 3; ++a) {
            dx[a] = ((A[2][a] - A[0][a]) * (Y[1] - Y[0]) - (Y[2] - Y[0]) * (A[1][a] - A[0][a])) * inv;
            dy[a] = ((A[1][a] - A[0][a]) * (X[2] - X[0]) - (A[2][a] - A[0][a]) * (X[1] - X[0])) * inv;
            dx16[a] = 16.0f * dx[a];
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
        const int R = toInt(Y[0]);
        const int S = toInt(Y[1]);
        const int E = toInt(Y[2]);
        const float p = 1.0f - (Y[0] - static_cast<float>(R));
        if (middleLeft) {
            rightStep = s13;
            right = X[0] + p * s13;
            if (R < S) {
                leftEdge(X[0], A[0], p, s12);
                segment(R, S);
            }
            if (S < E) {
                leftEdge(X[1], A[1], 1.0f - (Y[1] - static_cast<float>(S)), s23);
                segment(S, E);
            }
        } else {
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
    uint32_t mask = 0;
    float dx[3] = {}, dy[3] = {}, dx16[3] = {};
    float left = 0.0f, right = 0.0f, leftStep = 0.0f, rightStep = 0.0f;
    float leftA[3] = {}, stepA[3] = {};

    static void swapCorners(float* X, float* Y, float (*A)[3], int i, int j) {
        float t = X[i]; X[i] = X[j]; X[j] = t;
        t = Y[i]; Y[i] = Y[j]; Y[j] = t;
        for (int a = 0; a < 3; ++a) {
            t = A[i][a]; A[i][a] = A[j][a]; A[j][a] = t;
        }
    }

    void leftEdge(float x, const float* A, float p, float s) {
        leftStep = s;
        left = x + p * s;
        for (int a = 0; a < 3; ++a) {
            stepA[a] = s * dx[a] + dy[a];
            leftA[a] = A[a] + p * stepA[a];
        }
    }

    void segment(int first, int end) {
        for (int y = first; y < end; ++y) {
            const int b = lastRow - y;
            const int32_t x0 = toInt(left);
            int64_t n = static_cast<int64_t>(toInt(right)) - x0;
            const float p = 1.0f - (left - static_cast<float>(x0));
            float a[3];
            for (int i = 0; i < 3; ++i) a[i] = leftA[i] + p * dx[i];
            if (n > 0) {
                float k = 65536.0f / a[0];
                uint32_t fu = static_cast<uint32_t>(toInt(a[1] * k));
                uint32_t fv = static_cast<uint32_t>(toInt(a[2] * k));
                float w = a[0];
                int64_t x = x0;
                while (n >= 16) {
                    for (int i = 0; i < 3; ++i) a[i] += dx16[i];
                    k = 65536.0f / a[0];
                    const uint32_t eu = static_cast<uint32_t>(toInt(a[1] * k));
                    const uint32_t ev = static_cast<uint32_t>(toInt(a[2] * k));
                    const uint32_t su = static_cast<uint32_t>(static_cast<int32_t>(eu - fu) >> 4);
                    const uint32_t sv = static_cast<uint32_t>(static_cast<int32_t>(ev - fv) >> 4);
                    for (int j = 0; j < 16; ++j) {
                        plot(b, x, perPixelDepth ? pixelDepth(w) : k, fu, fv);
                        fu += su;
                        fv += sv;
                        w += dx[0];
                        ++x;
                    }
                    fu = eu;
                    fv = ev;
                    n -= 16;
                }
                if (n > 0) {
                    const float nf = static_cast<float>(n);
                    k = 65536.0f / (a[0] + nf * dx[0]);
                    const uint32_t eu = static_cast<uint32_t>(toInt((a[1] + nf * dx[1]) * k));
                    const uint32_t ev = static_cast<uint32_t>(toInt((a[2] + nf * dx[2]) * k));
                    const uint32_t su = static_cast<uint32_t>(static_cast<int32_t>(eu - fu) / static_cast<int32_t>(n));
                    const uint32_t sv = static_cast<uint32_t>(static_cast<int32_t>(ev - fv) / static_cast<int32_t>(n));
                    for (int64_t j = 0; j < n; ++j) {
                        plot(b, x, perPixelDepth ? pixelDepth(w) : k, fu, fv);
                        fu += su;
                        fv += sv;
                        w += dx[0];
                        ++x;
                    }
                }
            }
            left += leftStep;
            right += rightStep;
            for (int i = 0; i < 3; ++i) leftA[i] += stepA[i];
        }
    }

    void plot(int b, int64_t x, float d, uint32_t fu, uint32_t fv) {
        if (b < 0 || b > lastRow + 2 || x < 0 || x >= width) return;
        const int64_t index = static_cast<int64_t>(b) * width + x;
        if (!(d < depth[index])) return;
        const unsigned int t = texture[((fv >> 16) * static_cast<uint32_t>(textureWidth) + (fu >> 16)) & mask];
        if (colour == Colour::TexelWord) {
            frame[index] = t;
            depth[index] = d;
            return;
        }
        if (t == 0) return;
        const unsigned int o = frame[index];
        unsigned int out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int tc = static_cast<int>((t >> shift) & 255u);
            const int oc = static_cast<int>((o >> shift) & 255u);
            out |= static_cast<unsigned int>(oc + (((tc - oc) * 30583 + 32768) >> 16)) << shift;
        }
        frame[index] = out;
        depth[index] = d;
    }
};
