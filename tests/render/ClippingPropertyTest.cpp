// 100,000 random triangles through the clipper as the draw path drives it:
// small and huge ones, ones crossing every plane, corners at the eye, on the
// planes, degenerate ones and ones with corners that are not numbers. Each
// result is checked against an independent clip of the same triangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "ClipScene.h"
#include "render/Clipping3d.h"
#include "render/TPolytri.h"

namespace {

const float kNear = 0.0f;
const float kFar = 1060.0f;
const int kWidth = 640;
const int kHeight = 480;
// Rounding of corners moved onto planes, relative to the triangle's largest
// coordinate: about ten times what six float interpolations can lose.
const double kPlaneTolerance = 1e-5;

struct Vec {
    double x, y, z;
};

Vec sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(Vec a) { return std::sqrt(dot(a, a)); }

// The six half-spaces of the view volume, each as f(p) >= 0, exact in double.
double planeValue(int plane, Vec p) {
    switch (plane) {
    case 0: return 2 * p.x + p.z;   // x >= -z/2
    case 1: return p.z - 2 * p.x;   // x <= z/2
    case 2: return 2 * p.y + p.z;   // y >= -z/2
    case 3: return p.z - 2 * p.y;   // y <= z/2
    case 4: return p.z - kNear;
    default: return kFar - p.z;
    }
}

// Area of the part of triangle a, b, c inside the volume: the polygon cut
// by each half-space in turn.
double clippedArea(Vec a, Vec b, Vec c) {
    std::vector<Vec> poly = {a, b, c};
    for (int plane = 0; plane < 6 && !poly.empty(); ++plane) {
        std::vector<Vec> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            Vec p = poly[i];
            Vec q = poly[(i + 1) % poly.size()];
            double fp = planeValue(plane, p);
            double fq = planeValue(plane, q);
            if (fp >= 0) out.push_back(p);
            if ((fp >= 0) != (fq >= 0)) {
                double t = fp / (fp - fq);
                out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t});
            }
        }
        poly.swap(out);
    }
    Vec sum = {0, 0, 0};
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        Vec n = cross(sub(poly[i], poly[0]), sub(poly[i + 1], poly[0]));
        sum = {sum.x + n.x, sum.y + n.y, sum.z + n.z};
    }
    return length(sum) / 2;
}

bool sameBits(float a, float b) {
    uint32_t ba, bb;
    std::memcpy(&ba, &a, 4);
    std::memcpy(&bb, &b, 4);
    return ba == bb;
}

struct Generator {
    std::mt19937 engine{20240610u};
    double unit() { return engine() / 4294967296.0; }
    float range(double lo, double hi) { return static_cast<float>(lo + (hi - lo) * unit()); }
    int pick(int n) { return static_cast<int>(engine() % static_cast<uint32_t>(n)); }

    void corner(float* c, double span, double zLo, double zHi) {
        c[0] = range(-span, span);
        c[1] = range(-span, span);
        c[2] = range(zLo, zHi);
    }

    // One triangle, corners c[k][axis].
    void triangle(float c[3][3]) {
        const int kind = pick(10);
        for (int k = 0; k < 3; ++k) corner(c[k], 1500, -200, 1600);
        switch (kind) {
        case 3:  // inside the volume
            for (int k = 0; k < 3; ++k) {
                c[k][2] = range(0.5, 1000);
                c[k][0] = range(-0.5, 0.5) * c[k][2];
                c[k][1] = range(-0.5, 0.5) * c[k][2];
            }
            break;
        case 4:  // huge, crossing all six planes
            for (int k = 0; k < 3; ++k) corner(c[k], 1e5, -1e4, 1e5);
            break;
        case 5:  // one corner at the eye
            c[pick(3)][0] = c[0][0] * 0.0f;
            for (int k = 0; k < 3; ++k) {
                if (c[k][0] == 0.0f) c[k][1] = c[k][2] = 0.0f;
            }
            break;
        case 6:  // corners exactly on side planes
            for (int k = 0; k < 3; ++k) {
                c[k][2] = range(0.01, 1200);
                c[k][0] = (pick(2) ? 0.5f : -0.5f) * c[k][2];
                c[k][1] = range(-0.6, 0.6) * c[k][2];
                if (pick(2)) std::swap(c[k][0], c[k][1]);
            }
            break;
        case 7:  // small, around the eye
            for (int k = 0; k < 3; ++k) corner(c[k], 1, -0.5, 2);
            break;
        case 8: {  // degenerate: two corners equal, or three on a line
            const int a = pick(3);
            const int b = (a + 1) % 3;
            if (pick(2)) {
                for (int i = 0; i < 3; ++i) c[b][i] = c[a][i];
            } else {
                const int m = (a + 2) % 3;
                for (int i = 0; i < 3; ++i) c[m][i] = (c[a][i] + c[b][i]) * 0.5f;
            }
            break;
        }
        case 9: {  // a coordinate that is not a usable number
            const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(), 1e30f, -1e30f};
            c[pick(3)][pick(3)] = bad[pick(5)];
            break;
        }
        default:
            break;
        }
    }
};

struct Tally {
    int maxPieces = 0;
    int drawnPieces = 0;
};

class ClippingPropertyTest : public ::testing::Test {
protected:
    Clipping3d clipper;
    ClipScene scene;
    TPolytri tri;

    void SetUp() override {
        clipper.init(kWidth, kHeight, kNear, kFar);
        scene.attach(clipper);
    }

    Vec cornerOf(TMapareData* rec, int k) {
        return {rec->cornerX->getFloat(k), rec->cornerY->getFloat(k), rec->cornerZ->getFloat(k)};
    }

    // All pieces of one clip; returns false at the first failed check so a
    // failing triangle is reported once.
    bool check(const float c[3][3], int channels, int previousCount, Tally& tally) {
        const int count = clipper.clippedCount;
        if (count < 1 || count > Clipping3d::kPoolRecords) {
            ADD_FAILURE() << "clippedCount " << count;
            return false;
        }
        tally.maxPieces = std::max(tally.maxPieces, count);
        const bool rejected = clipper.pool->getObject(0)->inUse == 0;
        if (rejected && count != previousCount) {
            ADD_FAILURE() << "a rejected triangle changed clippedCount";
            return false;
        }
        // The pieces in use are exactly the slots below the count.
        for (int slot = 0; slot < Clipping3d::kPoolRecords; ++slot) {
            const bool used = clipper.pool->getObject(slot)->inUse == 1;
            if (used != (!rejected && slot < count)) {
                ADD_FAILURE() << "slot " << slot << " in use " << used << " with count " << count;
                return false;
            }
        }
        if (rejected) return true;

        bool finite = true;
        for (int k = 0; k < 3; ++k) {
            for (int i = 0; i < 3; ++i) finite = finite && std::isfinite(c[k][i]) && std::fabs(c[k][i]) < 1e20f;
        }
        // The draw path hands over only triangles reaching in front of the
        // near depth and before the far depth.
        const bool drawable = (c[0][2] > kNear || c[1][2] > kNear || c[2][2] > kNear) &&
                              (c[0][2] < kFar || c[1][2] < kFar || c[2][2] < kFar);
        double scale = 1;
        for (int k = 0; k < 3; ++k) {
            for (int i = 0; i < 3; ++i) {
                if (finite) scale = std::max(scale, static_cast<double>(std::fabs(c[k][i])));
            }
        }
        const Vec a = {c[0][0], c[0][1], c[0][2]};
        const Vec b = {c[1][0], c[1][1], c[1][2]};
        const Vec d = {c[2][0], c[2][1], c[2][2]};
        const Vec normal = cross(sub(b, a), sub(d, a));

        double insideArea = 0;
        for (int slot = 0; slot < count; ++slot) {
            TMapareData* piece = clipper.pool->getObject(slot);
            // Every channel followed its corner through every cut, bit for bit.
            for (int k = 0; k < 3; ++k) {
                const float x = piece->cornerX->getFloat(k);
                const float y = piece->cornerY->getFloat(k);
                const float want[5] = {x, y, x, y, x};
                for (int i = 0; i < channels; ++i) {
                    if (!sameBits(piece->channels->getObject(i)->getFloat(k), want[i])) {
                        ADD_FAILURE() << "slot " << slot << " corner " << k << " channel " << i;
                        return false;
                    }
                }
            }
            const int drawn = clipper.getClippedData(&tri, slot, 0);
            if (drawn == 1) {
                ++tally.drawnPieces;
                // The mappers need depths in front of the eye and pixels on
                // the screen (with the one-pixel margin of the screen test).
                for (float z : {tri.z1, tri.z2, tri.z3}) {
                    if (drawable && !(z > 0.0f && z <= kFar)) {
                        ADD_FAILURE() << "drawn depth " << z;
                        return false;
                    }
                }
                for (float x : {tri.x1, tri.x2, tri.x3}) {
                    if (!(x > -1.5f && x < kWidth + 0.5f)) {
                        ADD_FAILURE() << "drawn x' " << x;
                        return false;
                    }
                }
                for (float y : {tri.y1, tri.y2, tri.y3}) {
                    if (!(y > -1.5f && y < kHeight + 0.5f)) {
                        ADD_FAILURE() << "drawn y' " << y;
                        return false;
                    }
                }
            }
            if (!finite || !drawable) continue;

            // Every piece lies inside the volume or wholly outside one plane.
            const Vec p[3] = {cornerOf(piece, 0), cornerOf(piece, 1), cornerOf(piece, 2)};
            bool inside = true;
            bool outsideOne = false;
            double margin = 0;  // how deep the piece lies inside, relative to z
            for (int plane = 0; plane < 6; ++plane) {
                bool allOut = true;
                for (int k = 0; k < 3; ++k) {
                    const double tolerance = kPlaneTolerance * scale;
                    const double f = planeValue(plane, p[k]);
                    if (f < -tolerance) inside = false;
                    if (f > tolerance) allOut = false;
                }
                outsideOne = outsideOne || allOut;
            }
            if (!inside && !outsideOne) {
                ADD_FAILURE() << "slot " << slot << " crosses a plane: (" << p[0].x << "," << p[0].y << ","
                              << p[0].z << ") (" << p[1].x << "," << p[1].y << "," << p[1].z << ") (" << p[2].x
                              << "," << p[2].y << "," << p[2].z << ")";
                return false;
            }
            if (!inside) continue;
            const Vec n = cross(sub(p[1], p[0]), sub(p[2], p[0]));
            insideArea += length(n) / 2;
            // Winding kept: the piece faces the way the triangle does. A
            // piece of (nearly) no area may point anywhere within rounding.
            const double edge = std::max({length(sub(p[1], p[0])), length(sub(p[2], p[1])), length(sub(p[0], p[2]))});
            if (dot(n, normal) < -1e-5 * scale * edge * length(normal)) {
                ADD_FAILURE() << "slot " << slot << " turned over";
                return false;
            }
            // Well inside and in front of the eye: it must be drawn.
            for (int k = 0; k < 3; ++k) {
                margin = k == 0 ? p[k].z : std::min(margin, p[k].z);
            }
            bool deep = margin > 1e-2;
            for (int k = 0; k < 3 && deep; ++k) {
                for (int plane = 0; plane < 4; ++plane) deep = deep && planeValue(plane, p[k]) > -1e-4 * p[k].z;
            }
            if (deep && drawn != 1) {
                ADD_FAILURE() << "slot " << slot << " inside but not drawn";
                return false;
            }
        }
        if (finite && drawable) {
            // Nothing lost, nothing twice: the inside pieces cover exactly
            // the part of the triangle inside the volume.
            const double expected = clippedArea(a, b, d);
            const double tolerance = 1e-4 * expected + 1e-6 * scale * scale;
            if (std::fabs(insideArea - expected) > tolerance) {
                ADD_FAILURE() << "area " << insideArea << " expected " << expected;
                return false;
            }
        }
        return true;
    }
};

}  // namespace

TEST_F(ClippingPropertyTest, RandomTrianglesStayInsideAndKeepWinding) {
    Generator generator;
    Tally tally;
    int failures = 0;
    for (int n = 0; n < 100000 && failures < 5; ++n) {
        float c[3][3];
        generator.triangle(c);
        scene.setTriangle(c);
        scene.channelsFollowCorners();
        const bool rgb = (n & 1) != 0;
        const int previous = clipper.clippedCount;
        clipper.clipPolygonAgainst6Planes(0, rgb ? 5 : 2, rgb ? 5 : -1);
        if (!check(c, rgb ? 5 : 2, previous, tally)) {
            ++failures;
            ADD_FAILURE() << "triangle " << n << ": (" << c[0][0] << "," << c[0][1] << "," << c[0][2] << ") ("
                          << c[1][0] << "," << c[1][1] << "," << c[1][2] << ") (" << c[2][0] << "," << c[2][1]
                          << "," << c[2][2] << ")";
        }
    }
    // The former sixteen records would not have held every clip.
    EXPECT_GT(tally.maxPieces, 16);
    EXPECT_GT(tally.drawnPieces, 100000);
    RecordProperty("maxPieces", tally.maxPieces);
}

TEST_F(ClippingPropertyTest, LargeTriangleNeedsMoreThanSixteenRecords) {
    // Crosses the near, far and all four side planes: thirty pieces, all kept.
    const float c[3][3] = {{440, 537, 597}, {-731, -1439, -119}, {707, 1463, 1072}};
    scene.setTriangle(c);
    scene.channelsFollowCorners();
    Tally tally;
    const int previous = clipper.clippedCount;
    clipper.clipPolygonAgainst6Planes(0, 5, 5);
    EXPECT_EQ(clipper.clippedCount, 30);
    EXPECT_TRUE(check(c, 5, previous, tally));

    // With only sixteen records the splits that find none drop their second
    // piece: fewer pieces, but every one of them is still a valid piece and
    // nothing is written past the records in use.
    Clipping3d small;
    small.poolSize = 16;
    small.init(kWidth, kHeight, kNear, kFar);
    scene.attach(small);
    small.clipPolygonAgainst6Planes(0, 5, 5);
    EXPECT_EQ(small.clippedCount, 16);
    for (int slot = 16; slot < Clipping3d::kPoolRecords; ++slot) EXPECT_EQ(small.pool->getObject(slot)->inUse, 0);
    for (int slot = 0; slot < 16; ++slot) {
        if (small.getClippedData(&tri, slot, 0) != 1) continue;
        for (float x : {tri.x1, tri.x2, tri.x3}) EXPECT_TRUE(x > -1.5f && x < kWidth + 0.5f);
        for (float z : {tri.z1, tri.z2, tri.z3}) EXPECT_TRUE(z > 0.0f && z <= kFar);
    }
}
