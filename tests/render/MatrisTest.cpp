#include "render/Matris.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using M4 = float[4][4];

void expectMatrixEq(const float actual[4][4], const float expected[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(actual[r][c], expected[r][c]) << "element [" << r << "][" << c << "]";
        }
    }
}

void expectMatrixNear(const float actual[4][4], const float expected[4][4], float tolerance) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual[r][c], expected[r][c], tolerance) << "element [" << r << "][" << c << "]";
        }
    }
}

const M4 kIdentity = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

// Two general matrices with small integers, so every product is exact.
const M4 kA = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
const M4 kB = {{2, 0, 1, 3}, {1, 1, 0, 2}, {0, 3, 1, 1}, {4, 2, 2, 1}};

}  // namespace

TEST(MatrisTest, CopyAndClear) {
    M4 m;
    Matris::copy4x4Matris(kA, m);
    expectMatrixEq(m, kA);
    Matris::clear4x4Matris(m);
    expectMatrixEq(m, kIdentity);
}

TEST(MatrisTest, FullProductMatchesHandComputedValues) {
    // a x b worked out by hand, row by row.
    const M4 expected = {{20, 19, 12, 14}, {48, 43, 28, 42}, {76, 67, 44, 70}, {104, 91, 60, 98}};
    M4 out;
    Matris::mul4x4Matris(kA, kB, out);
    expectMatrixEq(out, expected);

    // Row vectors: transforming by a x b applies a first.
    M4 translate = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {5, 0, 0, 1}};
    M4 scale = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}};
    Matris::mul4x4Matris(translate, scale, out);
    EXPECT_FLOAT_EQ(out[3][0], 10.0f);  // translated by 5, then scaled
    Matris::mul4x4Matris(scale, translate, out);
    EXPECT_FLOAT_EQ(out[3][0], 5.0f);
}

TEST(MatrisTest, AffineProductElementRules) {
    // The fourth column of a is ignored, out's fourth column is
    // (0, 0, 0, a33 * b33) and a's fourth row is carried through b.
    M4 a = {{1, 2, 0, 9}, {0, 1, 0, 9}, {0, 0, 1, 9}, {3, 4, 5, 2}};
    M4 b = {{0, 1, 0, 7}, {-1, 0, 0, 7}, {0, 0, 1, 7}, {10, 20, 30, 1}};
    const M4 expected = {{-2, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0},
                         {3 * 0 + 4 * -1 + 5 * 0 + 2 * 10, 3 * 1 + 4 * 0 + 5 * 0 + 2 * 20,
                          5 + 2 * 30, 2}};
    M4 out;
    Matris::mul4x4MatrisParent(a, b, out);
    expectMatrixEq(out, expected);
    Matris::mul4x4MatrisParentCamera(a, b, out);
    expectMatrixEq(out, expected);

    // With b the identity: a with its a[0..2][3] replaced by 0.
    Matris::mul4x4MatrisParent(a, kIdentity, out);
    const M4 stripped = {{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {3, 4, 5, 2}};
    expectMatrixEq(out, stripped);
}

TEST(MatrisTest, AffineProductMayWriteIntoEitherInput) {
    using Product = void (*)(const float[4][4], const float[4][4], float[4][4]);
    const Product products[] = {Matris::mul4x4MatrisParent, Matris::mul4x4MatrisParentCamera};
    for (Product product : products) {
        M4 expected;
        product(kA, kB, expected);

        M4 a;
        M4 b;
        Matris::copy4x4Matris(kA, a);
        Matris::copy4x4Matris(kB, b);
        product(a, b, a);  // out is a
        expectMatrixEq(a, expected);

        Matris::copy4x4Matris(kA, a);
        product(a, b, b);  // out is b
        expectMatrixEq(b, expected);

        // Squaring in place.
        M4 square;
        product(kA, kA, square);
        Matris::copy4x4Matris(kA, a);
        product(a, a, a);
        expectMatrixEq(a, square);
    }
}

TEST(MatrisTest, InverseCases) {
    struct Case {
        const char* name;
        M4 m;
        M4 expected;
    };
    const Case cases[] = {
        {"identity", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},
         {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
        {"translation", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {3, -4, 5, 1}},
         {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {-3, 4, -5, 1}}},
        {"scale", {{2, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 0.5f, 0}, {0, 0, 0, 1}},
         {{0.5f, 0, 0, 0}, {0, 0.25f, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1}}},
        // A quarter turn about Z then a move: the inverse moves back, then
        // turns the other way.
        {"turn and move", {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}},
         {{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {-2, 1, -3, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        M4 m;
        Matris::copy4x4Matris(c.m, m);
        Matris::inverse4x4Matris(m);
        expectMatrixNear(m, c.expected, 1e-6f);
    }
}

TEST(MatrisTest, InverseOfAGeneralMatrixGivesTheIdentityBack) {
    // A rotation with a translation and a non-trivial fourth column.
    M4 a = {{0.36f, 0.48f, -0.8f, 0.0f},
            {-0.8f, 0.6f, 0.0f, 0.0f},
            {0.48f, 0.64f, 0.6f, 0.0f},
            {10.0f, -20.0f, 5.0f, 1.0f}};
    M4 inverse;
    Matris::copy4x4Matris(a, inverse);
    Matris::inverse4x4Matris(inverse);
    M4 product;
    Matris::mul4x4Matris(a, inverse, product);
    expectMatrixNear(product, kIdentity, 1e-5f);

    M4 b = {{2, 1, 0, 1}, {0, 3, 1, 0}, {1, 0, 4, 2}, {0, 1, 1, 5}};
    Matris::copy4x4Matris(b, inverse);
    Matris::inverse4x4Matris(inverse);
    Matris::mul4x4Matris(b, inverse, product);
    expectMatrixNear(product, kIdentity, 1e-5f);
    Matris::mul4x4Matris(inverse, b, product);
    expectMatrixNear(product, kIdentity, 1e-5f);
}

TEST(MatrisTest, SingularMatrixIsLeftUnchanged) {
    const M4 singular[] = {
        // A zero row.
        {{1, 2, 3, 4}, {0, 0, 0, 0}, {9, 10, 11, 12}, {13, 14, 15, 16}},
        // Two equal rows.
        {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 3, 4}, {0, 0, 0, 1}},
        // All zeros.
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        // A zero column, which the expansion along the first row also sees.
        {{0, 2, 3, 4}, {0, 6, 7, 8}, {0, 10, 11, 13}, {0, 14, 15, 17}},
    };
    for (const auto& s : singular) {
        M4 m;
        Matris::copy4x4Matris(s, m);
        Matris::inverse4x4Matris(m);
        EXPECT_EQ(memcmp(m, s, sizeof m), 0);
    }
}

TEST(MatrisTest, TransposeKeepsTheFourthRowAndColumnOfTheIdentity) {
    M4 out;
    Matris::transpose(kA, out);
    const M4 expected = {{1, 5, 9, 0}, {2, 6, 10, 0}, {3, 7, 11, 0}, {0, 0, 0, 1}};
    expectMatrixEq(out, expected);
}
