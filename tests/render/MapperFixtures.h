#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "render/TMapareData.h"
#include "render/TPolytri.h"

// A frame and a depth buffer of width x (height + 2) elements, as a scene
// allocates them, each framed by guard words so that a write before or after
// a buffer shows (the sanitizer build catches anything farther out).
struct MapperBuffers {
    static constexpr int kGuard = 64;
    static constexpr unsigned int kGuardWord = 0xC0DEFEEDu;
    static constexpr float kClear = 2621440.0f;

    int width;
    int height;
    std::vector<unsigned int> frameStore;
    std::vector<float> depthStore;

    MapperBuffers(int w, int h)
        : width(w), height(h),
          frameStore(static_cast<size_t>(w) * (h + 2) + 2 * kGuard, kGuardWord),
          depthStore(frameStore.size(), guardDepth()) {
        for (size_t i = 0; i < elements(); ++i) {
            frame()[i] = 0;
            depth()[i] = kClear;
        }
    }

    static float guardDepth() {
        float f;
        std::memcpy(&f, &kGuardWord, sizeof f);
        return f;
    }

    size_t elements() const { return static_cast<size_t>(width) * (height + 2); }
    unsigned int* frame() { return frameStore.data() + kGuard; }
    float* depth() { return depthStore.data() + kGuard; }
    unsigned int& pixel(int x, int bufferRow) { return frame()[static_cast<size_t>(bufferRow) * width + x]; }
    float& depthAt(int x, int bufferRow) { return depth()[static_cast<size_t>(bufferRow) * width + x]; }

    // The scene's clear: picture pixels to colour, picture depths to the
    // far limit; the spare rows keep what they hold.
    void clear(unsigned int colour) {
        const size_t picture = static_cast<size_t>(width) * height;
        for (size_t i = 0; i < picture; ++i) {
            frame()[i] = colour;
            depth()[i] = kClear;
        }
    }

    // Random pixels everywhere; picture depths anywhere up to the clear
    // value (as a frame in progress holds them), spare-row depths anything.
    void randomise(std::mt19937& rng) {
        std::uniform_int_distribution<unsigned int> word;
        std::uniform_real_distribution<float> near(0.0f, kClear);
        const size_t picture = static_cast<size_t>(width) * height;
        for (size_t i = 0; i < elements(); ++i) {
            frame()[i] = word(rng);
            if (i < picture) {
                // Now and then exactly the clear value, which only a strictly
                // nearer pixel may replace.
                depth()[i] = (word(rng) & 7u) == 0 ? kClear : near(rng);
            } else {
                const unsigned int bits = word(rng) & 0xff7fffffu;  // a finite float, either sign
                std::memcpy(&depth()[i], &bits, sizeof bits);
            }
        }
    }

    bool guardsIntact() const {
        const size_t end = frameStore.size();
        for (size_t i = 0; i < static_cast<size_t>(kGuard); ++i) {
            if (frameStore[i] != kGuardWord || frameStore[end - 1 - i] != kGuardWord) return false;
            if (!sameBits(depthStore[i], guardDepth()) || !sameBits(depthStore[end - 1 - i], guardDepth()))
                return false;
        }
        return true;
    }

    static bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    // Bitwise equality of both buffers with another of the same size.
    bool sameAs(const MapperBuffers& other) const {
        return frameStore == other.frameStore &&
               std::memcmp(depthStore.data(), other.depthStore.data(), depthStore.size() * sizeof(float)) == 0;
    }

    template <class Mapper>
    void attach(Mapper& m) {
        m.frameBuffer = frame();
        m.depthBuffer = depth();
        m.width = width;
        m.lastRow = height - 1;
    }
};

// A texture of w x h texels.
struct MapperTexture {
    int width;
    int height;
    std::vector<unsigned int> texels;

    MapperTexture(int w, int h, unsigned int fill = 0) : width(w), height(h), texels(static_cast<size_t>(w) * h, fill) {}

    // Random words; with holes, about one texel in four is 0.
    void randomise(std::mt19937& rng, bool holes) {
        std::uniform_int_distribution<unsigned int> word;
        for (unsigned int& t : texels) {
            t = word(rng) & 0x00ffffffu;
            if (holes && (word(rng) & 3u) == 0) t = 0;
            if (!holes && t == 0) t = 1;
        }
    }

    template <class Mapper>
    void attach(Mapper& m, TPolytri& tri) {
        tri.texture = texels.data();
        m.textureWidth = width;
        m.textureHeight = height;
    }
};

// Random screen triangles of the kinds that reach the mappers, and a few
// that only a direct caller could hand over.
struct TriangleMaker {
    enum Kind { OnScreen, Overhanging, Sliver, Tall, NearFarLimit, Wild, kKinds };

    std::mt19937& rng;
    int width;
    int height;

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    bool chance(int inN) { return std::uniform_int_distribution<int>(0, inN - 1)(rng) == 0; }

    // Corners within the clipper's screen test: x + 0.5 truncates into
    // 0..width (so x lies in (-1.5, width + 0.5)).
    float screenX() { return chance(8) ? (chance(2) ? -1.49f : width + 0.49f) : uniform(-1.49f, width + 0.49f); }
    float screenY() { return chance(8) ? (chance(2) ? -1.49f : height + 0.49f) : uniform(-1.49f, height + 0.49f); }

    float depth() {
        // Mostly in front of the far limit at 40, some beyond, a few very near.
        const int pick = std::uniform_int_distribution<int>(0, 9)(rng);
        if (pick == 0) return uniform(0.001f, 0.5f);
        if (pick <= 2) return uniform(38.0f, 42.0f);
        if (pick == 3) return uniform(40.0f, 1060.0f);
        return uniform(0.5f, 40.0f);
    }

    TPolytri* make(TPolytri& tri, Kind kind, int textureWidth, int textureHeight) {
        float x[3], y[3], z[3];
        for (int k = 0; k < 3; ++k) {
            x[k] = screenX();
            y[k] = screenY();
            z[k] = depth();
        }
        switch (kind) {
            case OnScreen:
                break;
            case Overhanging:
                for (int k = 0; k < 3; ++k) {
                    x[k] = uniform(-40.0f, width + 40.0f);
                    y[k] = uniform(-6.0f, height + 6.0f);
                }
                break;
            case Sliver: {
                // Nearly collinear: the third corner a hair off the line.
                const float t = uniform(0.0f, 1.0f);
                const float off = chance(2) ? 1e-30f : uniform(-1e-3f, 1e-3f);
                x[2] = x[0] + t * (x[1] - x[0]) + off;
                y[2] = y[0] + t * (y[1] - y[0]) - off;
                break;
            }
            case Tall:
                y[0] = -1.49f;
                y[1] = height + 0.49f;
                if (chance(2)) y[2] = chance(2) ? y[0] : y[1];
                break;
            case NearFarLimit:
                for (int k = 0; k < 3; ++k) z[k] = chance(2) ? 40.0f : uniform(39.99f, 40.01f);
                break;
            case Wild:
                if (chance(2)) z[std::uniform_int_distribution<int>(0, 2)(rng)] = uniform(-5.0f, 0.0f);
                break;
            default:
                break;
        }
        tri.x1 = x[0]; tri.y1 = y[0]; tri.z1 = z[0];
        tri.x2 = x[1]; tri.y2 = y[1]; tri.z2 = z[1];
        tri.x3 = x[2]; tri.y3 = y[2]; tri.z3 = z[2];
        float* uv[6] = {&tri.u1, &tri.v1, &tri.u2, &tri.v2, &tri.u3, &tri.v3};
        for (int i = 0; i < 6; ++i) {
            const float extent = static_cast<float>(i % 2 == 0 ? textureWidth : textureHeight);
            *uv[i] = uniform(-2.0f * extent, 3.0f * extent);
        }
        if (kind == Wild) {
            const float odd[4] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                  -3e9f, 1e30f};
            *uv[std::uniform_int_distribution<int>(0, 5)(rng)] = odd[std::uniform_int_distribution<int>(0, 3)(rng)];
        }
        return &tri;
    }
};

// A clipped record with the given number of channels, as the clipper hands
// it to the channel mappers.
struct MapperRecord {
    TMapareData data;

    explicit MapperRecord(int channels) : data(0, channels) {}

    // Channel i gets the values a, b, c at corners 1, 2, 3.
    void set(int i, float a, float b, float c) {
        FloatArrayList* list = data.channels->getObject(i);
        list->setFloat(a, 0);
        list->setFloat(b, 1);
        list->setFloat(c, 2);
    }
    void setAll(int i, float value) { set(i, value, value, value); }
    float get(int i, int corner) const { return data.channels->getObject(i)->getFloat(corner); }

    // Channels [first, first + count) random: mostly within lo..hi, now and
    // then a little outside it, and (wild) rarely not a number.
    void randomise(std::mt19937& rng, int first, int count, float lo, float hi, bool wild) {
        std::uniform_real_distribution<float> inside(lo, hi);
        std::uniform_real_distribution<float> outside(lo - (hi - lo) * 0.5f, hi + (hi - lo) * 0.5f);
        std::uniform_int_distribution<int> pick(0, 15);
        for (int i = first; i < first + count; ++i) {
            for (int k = 0; k < 3; ++k) {
                const int r = pick(rng);
                float v = r < 12 ? inside(rng) : outside(rng);
                if (wild && r == 15) v = std::numeric_limits<float>::quiet_NaN();
                data.channels->getObject(i)->setFloat(v, k);
            }
        }
    }
};
