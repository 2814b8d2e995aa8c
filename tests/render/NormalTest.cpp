/*
 * Checks the normal helpers on small hand-made meshes: unit normals per triangle from corner
 * indices and vertex positions, normals turned by a 4 x 4 matrix, and per-vertex normals averaged
 * from the triangles that name each vertex. Each case builds lists with the floats and ints
 * helpers, makes one Normal call and compares each output index within 1e-6.
 */
#include "render/Normal.h"

#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// Sizes the list to the values and stores each one at its position, so index i holds the i-th
// value given.
std::unique_ptr<FloatArrayList> floats(std::initializer_list<float> values) {
    std::unique_ptr<FloatArrayList> list(new FloatArrayList(static_cast<int>(values.size())));
    int i = 0;
    for (float v : values) list->setFloat(v, i++);
    return list;
}

std::unique_ptr<IntArrayList> ints(std::initializer_list<int> values) {
    std::unique_ptr<IntArrayList> list(new IntArrayList(static_cast<int>(values.size())));
    int i = 0;
    for (int v : values) list->setInt(v, i++);
    return list;
}

struct Vec {
    float x, y, z;
};

// Compares element i of three parallel component lists with one expected vector; 1e-6 allows for
// rounding in normalisation.
void expectVec(const FloatArrayList& x, const FloatArrayList& y, const FloatArrayList& z, int i,
               Vec expected) {
    EXPECT_NEAR(x.data[i], expected.x, 1e-6f) << "x of " << i;
    EXPECT_NEAR(y.data[i], expected.y, 1e-6f) << "y of " << i;
    EXPECT_NEAR(z.data[i], expected.z, 1e-6f) << "z of " << i;
}

}  // namespace

TEST(NormalTest, PolygonNormalsAreUnitAndFollowTheCornerOrder) {
    // Vertices: a unit triangle in the XY plane, a 3-4 right triangle in the
    // XZ plane, and points for degenerate triangles.
    auto x = floats({0, 1, 0, 0, 3, 0, 2, 4});
    auto y = floats({0, 0, 1, 0, 0, 0, 2, 4});
    auto z = floats({0, 0, 0, 0, 0, 4, 2, 4});
    struct Case {
        const char* name;
        int c1, c2, c3;
        Vec expected;
    };
    // For the 3-4 case, the edges from vertex 3 are (3, 0, 0) and (0, 0, 4); their cross product
    // is (0, -12, 0), which scales to the unit (0, -1, 0).
    const Case cases[] = {
        {"counter-clockwise in XY", 0, 1, 2, {0, 0, 1}},
        {"clockwise in XY", 0, 2, 1, {0, 0, -1}},
        {"same turn, other start", 1, 2, 0, {0, 0, 1}},
        {"long edges scaled to unit length", 3, 4, 5, {0, -1, 0}},
        // Zero-area triangles have no direction: (0, 0, 0), not NaN.
        {"all corners on one line", 0, 6, 7, {0, 0, 0}},
        {"a corner named twice", 0, 1, 1, {0, 0, 0}},
    };
    const int n = sizeof cases / sizeof cases[0];
    IntArrayList c1(n), c2(n), c3(n);
    for (int i = 0; i < n; ++i) {
        c1.setInt(cases[i].c1, i);
        c2.setInt(cases[i].c2, i);
        c3.setInt(cases[i].c3, i);
    }
    FloatArrayList nx(n), ny(n), nz(n);
    Normal::makePolygonNormals(&c1, &c2, &c3, x.get(), y.get(), z.get(), &nx, &ny, &nz);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].name);
        expectVec(nx, ny, nz, i, cases[i].expected);
    }
}

TEST(NormalTest, PolygonNormalsStopAtTheShortestTriangleList) {
    auto x = floats({0, 1, 0});
    auto y = floats({0, 0, 1});
    auto z = floats({0, 0, 0});
    auto c1 = ints({0, 0, 0});
    auto c2 = ints({1, 1});
    auto c3 = ints({2, 2, 2});
    auto nx = floats({9, 9, 9});
    auto ny = floats({9, 9, 9});
    auto nz = floats({9, 9, 9});
    Normal::makePolygonNormals(c1.get(), c2.get(), c3.get(), x.get(), y.get(), z.get(), nx.get(),
                               ny.get(), nz.get());
    // c2 holds only two entries, so index 1 is the last triangle written and index 2 keeps its 9s.
    expectVec(*nx, *ny, *nz, 1, {0, 0, 1});
    expectVec(*nx, *ny, *nz, 2, {9, 9, 9});
}

TEST(NormalTest, RotatedNormalsUseOnlyTheUpperThreeByThree) {
    // A quarter turn about Z, doubled, with a translation row that must not
    // reach the normals; no renormalisation follows.
    const float m[4][4] = {{0, 2, 0, 0}, {-2, 0, 0, 0}, {0, 0, 2, 0}, {5, 6, 7, 1}};
    auto c1 = ints({0, 0});
    auto nx = floats({1, 0});
    auto ny = floats({0, 0.6f});
    auto nz = floats({0, 0.8f});
    FloatArrayList outX(2), outY(2), outZ(2);
    // Only c1 and the normal lists carry data here; the other corner lists and the vertex lists
    // are passed as null.
    Normal::makePolygonNormals(m, c1.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nx.get(),
                               ny.get(), nz.get(), &outX, &outY, &outZ);
    // Each normal is a row vector times the upper 3 x 3. (1, 0, 0) picks row 0, giving (0, 2, 0).
    // (0, 0.6, 0.8) gives 0.6 x (-2, 0, 0) + 0.8 x (0, 0, 2) = (-1.2, 0, 1.6). Both have length 2.
    expectVec(outX, outY, outZ, 0, {0, 2, 0});
    expectVec(outX, outY, outZ, 1, {-1.2f, 0, 1.6f});
}

TEST(NormalTest, VertexNormalsAverageTheirTriangles) {
    // Triangle 0 faces +Z, triangle 1 faces +X, triangle 2 faces -X and names
    // vertex 5 twice; vertex 4 is used by no triangle.
    auto c1 = ints({0, 1, 5});
    auto c2 = ints({1, 2, 5});
    auto c3 = ints({2, 3, 6});
    auto nx = floats({0, 1, -1});
    auto ny = floats({0, 0, 0});
    auto nz = floats({1, 0, 0});
    // Stale values from an earlier frame must not survive.
    auto counts = ints({7, 7, 7, 7, 7, 7, 7});
    auto vnx = floats({9, 9, 9, 9, 9, 9, 9});
    auto vny = floats({9, 9, 9, 9, 9, 9, 9});
    auto vnz = floats({9, 9, 9, 9, 9, 9, 9});
    Normal::makeVerticesNormals(c1.get(), c2.get(), c3.get(), nx.get(), ny.get(), nz.get(),
                                counts.get(), vnx.get(), vny.get(), vnz.get());
    // Vertex 1 is in triangles 0 and 1, so (0, 0, 1) + (1, 0, 0) = (1, 0, 1) normalises to (half,
    // 0, half). Vertex 5 is counted once for each time it is named, giving count 2 and (-2, 0, 0)
    // scaled to (-1, 0, 0). Vertex 4 ends with count 0 and a zero normal.
    const float half = static_cast<float>(1.0 / std::sqrt(2.0));
    const Vec expected[] = {{0, 0, 1}, {half, 0, half}, {half, 0, half}, {1, 0, 0},
                            {0, 0, 0}, {-1, 0, 0}, {-1, 0, 0}};
    const int expectedCounts[] = {1, 2, 2, 1, 0, 2, 1};
    for (int v = 0; v < 7; ++v) {
        SCOPED_TRACE(v);
        expectVec(*vnx, *vny, *vnz, v, expected[v]);
        EXPECT_EQ(counts->data[v], expectedCounts[v]);
    }
}

TEST(NormalTest, VertexNormalOfCancellingTrianglesIsZero) {
    // Two triangles over the same corners facing opposite ways.
    auto c1 = ints({0, 0});
    auto c2 = ints({1, 2});
    auto c3 = ints({2, 1});
    auto nx = floats({0, 0});
    auto ny = floats({0, 0});
    auto nz = floats({1, -1});
    auto counts = ints({0, 0, 0});
    auto vnx = floats({0, 0, 0});
    auto vny = floats({0, 0, 0});
    auto vnz = floats({0, 0, 0});
    // Each vertex sums (0, 0, 1) and (0, 0, -1) to zero. The result must stay (0, 0, 0), with no
    // NaN from scaling. Each count is 2 because each vertex appears once in each triangle.
    Normal::makeVerticesNormals(c1.get(), c2.get(), c3.get(), nx.get(), ny.get(), nz.get(),
                                counts.get(), vnx.get(), vny.get(), vnz.get());
    for (int v = 0; v < 3; ++v) {
        expectVec(*vnx, *vny, *vnz, v, {0, 0, 0});
        EXPECT_FALSE(std::isnan(vnz->data[v]));
        EXPECT_EQ(counts->data[v], 2);
    }
}
