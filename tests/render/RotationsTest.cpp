/*
 * Checks the Rotations helpers against expected matrices and vertex outputs. Matrix tests prefill
 * outputs with 7 to see which elements a call writes, and compare with identity plus listed
 * entries. Vertex tests build heap lists with floats and ints, then run calculateRotation and
 * calculateRotation2. They check which slots each fills, the summation order of a vertex, and that
 * both stop at the shortest list.
 */
#include "render/Rotations.h"

#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "render/Matris.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using M4 = float[4][4];

// cos and sin of the angles the 3.14-based factor gives: 90 degrees become
// 1.57 radians, so the cosine is 0.000796 rather than 0.
const float kCos90 = 0.000796274282f;
// The 180-degree pair is cos and sin of 3.14 radians, by the same factor.
const float kSin90 = 0.999999702f;
const float kCos180 = -0.999998748f;
const float kSin180 = 0.00159254798f;

// Exact comparison: unchanged or zero-angle matrices must hold exactly 1 and 0, with no rounding
// from cos or sin.
void expectIdentity(const float m[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(m[r][c], r == c ? 1.0f : 0.0f) << "element [" << r << "][" << c << "]";
        }
    }
}

// Identity except for the listed elements (row, column, value).
struct Element {
    int r;
    int c;
    float value;
};

// The baseline is Matris::clear4x4Matris, so these checks also rely on it giving the identity.
// EXPECT_FLOAT_EQ allows a few ULPs for the float sines and cosines.
void expectIdentityExcept(const float m[4][4], std::initializer_list<Element> changed) {
    M4 expected;
    Matris::clear4x4Matris(expected);
    for (const Element& e : changed) expected[e.r][e.c] = e.value;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(m[r][c], expected[r][c]) << "element [" << r << "][" << c << "]";
        }
    }
}

// A sentinel, so elements a call leaves alone stay visible.
void fillWith(float m[4][4], float value) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) m[r][c] = value;
    }
}

// Returns a heap list the caller owns and deletes; values go to slots 0, 1, 2 in order.
FloatArrayList* floats(std::initializer_list<float> values) {
    FloatArrayList* list = new FloatArrayList(static_cast<int>(values.size()));
    int i = 0;
    for (float v : values) list->setFloat(v, i++);
    return list;
}

// Same as floats, for use counts.
IntArrayList* ints(std::initializer_list<int> values) {
    IntArrayList* list = new IntArrayList(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values) list->setInt(v, i++);
    return list;
}

}  // namespace

// Radians are passed straight in: z gets 1.57, y 3.14, x -1.57. z may change only in its top-left
// 2x2, y only at rows and columns 0 and 2, and x only at rows and columns 1 and 2. Everything else
// must still be 7, so this call writes no identity elements. The negative x angle shows as the
// sign of kSin90 at [1][2] and [2][1].
TEST(RotationsTest, CalcAngleToXYZMatrisWritesOnlyTheRotationElements) {
    M4 z;
    M4 y;
    M4 x;
    fillWith(z, 7.0f);
    fillWith(y, 7.0f);
    fillWith(x, 7.0f);
    Rotations::calcAngleToXYZMatris(z, y, x, 1.57f, 3.14f, -1.57f);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (r > 1 || c > 1) {
                EXPECT_EQ(z[r][c], 7.0f);
            }
            if ((r != 0 && r != 2) || (c != 0 && c != 2)) {
                EXPECT_EQ(y[r][c], 7.0f);
            }
            if (r == 0 || r == 3 || c == 0 || c == 3) {
                EXPECT_EQ(x[r][c], 7.0f);
            }
        }
    }
    EXPECT_FLOAT_EQ(z[0][0], kCos90);
    EXPECT_FLOAT_EQ(z[0][1], kSin90);
    EXPECT_FLOAT_EQ(z[1][0], -kSin90);
    EXPECT_FLOAT_EQ(z[1][1], kCos90);
    EXPECT_FLOAT_EQ(y[0][0], kCos180);
    EXPECT_FLOAT_EQ(y[0][2], -kSin180);
    EXPECT_FLOAT_EQ(y[2][0], kSin180);
    EXPECT_FLOAT_EQ(y[2][2], kCos180);
    EXPECT_FLOAT_EQ(x[1][1], kCos90);
    EXPECT_FLOAT_EQ(x[1][2], -kSin90);
    EXPECT_FLOAT_EQ(x[2][1], kSin90);
    EXPECT_FLOAT_EQ(x[2][2], kCos90);
}

// Zero angles must overwrite the 7s with an exact identity. The first angle turns y, the second x,
// the third z.
TEST(RotationsTest, ObjectAnglesTurnAboutTheirAxes) {
    M4 z;
    M4 y;
    M4 x;
    fillWith(z, 7.0f);
    fillWith(y, 7.0f);
    fillWith(x, 7.0f);
    Rotations::makeObject3dMatris(0.0f, 0.0f, 0.0f, z, y, x);
    expectIdentity(z);
    expectIdentity(y);
    expectIdentity(x);

    // Bank turns about Z.
    Rotations::makeObject3dMatris(0.0f, 0.0f, 90.0f, z, y, x);
    expectIdentityExcept(z, {{0, 0, kCos90}, {0, 1, kSin90}, {1, 0, -kSin90}, {1, 1, kCos90}});
    expectIdentity(y);
    expectIdentity(x);

    // Heading turns about Y; 180 degrees do not give exactly -1.
    Rotations::makeObject3dMatris(180.0f, 0.0f, 0.0f, z, y, x);
    expectIdentity(z);
    expectIdentityExcept(y, {{0, 0, kCos180}, {0, 2, -kSin180}, {2, 0, kSin180}, {2, 2, kCos180}});
    expectIdentity(x);

    // Pitch turns about X.
    Rotations::makeObject3dMatris(0.0f, -90.0f, 0.0f, z, y, x);
    expectIdentity(z);
    expectIdentity(y);
    expectIdentityExcept(x, {{1, 1, kCos90}, {1, 2, -kSin90}, {2, 1, kSin90}, {2, 2, kCos90}});
}

// The longer overload also writes pivot with the negated pivot (1, 2, 3) and pos with (4, 5, 6),
// both in row 3. Row 3 is where the vertex tests show translation is read.
TEST(RotationsTest, ObjectPivotAndPosition) {
    M4 z, y, x, pivot, pos;
    fillWith(pivot, 7.0f);
    fillWith(pos, 7.0f);
    Rotations::makeObject3dMatris(0.0f, 0.0f, 90.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f,
                                  z, y, x, pivot, pos);
    expectIdentityExcept(z, {{0, 0, kCos90}, {0, 1, kSin90}, {1, 0, -kSin90}, {1, 1, kCos90}});
    expectIdentity(y);
    expectIdentity(x);
    expectIdentityExcept(pivot, {{3, 0, -1.0f}, {3, 1, -2.0f}, {3, 2, -3.0f}});
    expectIdentityExcept(pos, {{3, 0, 4.0f}, {3, 1, 5.0f}, {3, 2, 6.0f}});
}

// Each set fills its own three matrices: heading 90 in the first set turns y only, and bank 90 in
// the second turns z2 only.
TEST(RotationsTest, ObjectWithTwoRotationSets) {
    M4 z, y, x, z2, y2, x2, pivot, pos;
    // First set: heading 90; second set: bank 90.
    Rotations::makeObject3dMatris(90.0f, 0.0f, 0.0f, 0.0f, 0.0f, 90.0f, 1.0f, 2.0f, 3.0f,
                                  4.0f, 5.0f, 6.0f, z, y, x, z2, y2, x2, pivot, pos);
    expectIdentity(z);
    expectIdentityExcept(y, {{0, 0, kCos90}, {0, 2, -kSin90}, {2, 0, kSin90}, {2, 2, kCos90}});
    expectIdentity(x);
    expectIdentityExcept(z2, {{0, 0, kCos90}, {0, 1, kSin90}, {1, 0, -kSin90}, {1, 1, kCos90}});
    expectIdentity(y2);
    expectIdentity(x2);
    expectIdentityExcept(pivot, {{3, 0, -1.0f}, {3, 1, -2.0f}, {3, 2, -3.0f}});
    expectIdentityExcept(pos, {{3, 0, 4.0f}, {3, 1, 5.0f}, {3, 2, 6.0f}});
}

// The camera negates its position into trans and writes pivot as an exact identity over the 7s.
TEST(RotationsTest, CameraNegatesAnglesAndPosition) {
    M4 z, y, x, trans, pivot;
    fillWith(pivot, 7.0f);
    Rotations::makeCameraMatris(0.0f, 0.0f, 0.0f, 1.0f, 2.0f, 3.0f, z, y, x, trans, pivot);
    expectIdentity(z);
    expectIdentity(y);
    expectIdentity(x);
    expectIdentity(pivot);
    expectIdentityExcept(trans, {{3, 0, -1.0f}, {3, 1, -2.0f}, {3, 2, -3.0f}});

    // Heading 90, pitch 180, bank 90: each matrix turns by the negated angle.
    Rotations::makeCameraMatris(90.0f, 180.0f, 90.0f, 0.0f, 0.0f, 0.0f, z, y, x, trans, pivot);
    // Negated angles flip each sine entry against the object case: z[0][1] is -kSin90 here but
    // +kSin90 there.
    expectIdentityExcept(z, {{0, 0, kCos90}, {0, 1, -kSin90}, {1, 0, kSin90}, {1, 1, kCos90}});
    expectIdentityExcept(y, {{0, 0, kCos90}, {0, 2, kSin90}, {2, 0, -kSin90}, {2, 2, kCos90}});
    expectIdentityExcept(x, {{1, 1, kCos180}, {1, 2, -kSin180}, {2, 1, kSin180}, {2, 2, kCos180}});
}

// Light angles are negated as for the camera (z[0][1] is -kSin90), but the position keeps its
// sign, and m4 becomes identity.
TEST(RotationsTest, LightKeepsItsPositionAndNegatesItsAngles) {
    M4 z, y, x, m4, pos;
    fillWith(m4, 7.0f);
    Rotations::makeLightMatris(0.0f, 0.0f, 90.0f, 1.0f, 2.0f, 3.0f, z, y, x, m4, pos);
    expectIdentityExcept(z, {{0, 0, kCos90}, {0, 1, -kSin90}, {1, 0, kSin90}, {1, 1, kCos90}});
    expectIdentity(y);
    expectIdentity(x);
    expectIdentity(m4);
    expectIdentityExcept(pos, {{3, 0, 1.0f}, {3, 1, 2.0f}, {3, 2, 3.0f}});
}

// Whatever is passed, the result is the object case's heading 90 in y, with identities in z, x, m4
// and m5.
TEST(RotationsTest, SpotLightIgnoresItsArguments) {
    M4 z, y, x, m4, m5;
    fillWith(m4, 7.0f);
    fillWith(m5, 7.0f);
    Rotations::makeLightMatrisForSpotLight(10.0f, 20.0f, 30.0f, 1.0f, 2.0f, 3.0f, z, y, x, m4, m5);
    expectIdentity(z);
    expectIdentityExcept(y, {{0, 0, kCos90}, {0, 2, -kSin90}, {2, 0, kSin90}, {2, 2, kCos90}});
    expectIdentity(x);
    expectIdentity(m4);
    expectIdentity(m5);
}

// Vertex i becomes (2x + 10, 2y + 20, 2z + 30), so (1, 4, 7) gives (12, 28, 44). calculateRotation
// skips vertex 1, whose use count is 0, leaving its -1s. calculateRotation2 then fills it with
// (14, 30, 46).
TEST(RotationsTest, VertexTransformsHonourUseCounts) {
    // Scale by 2 and move by (10, 20, 30).
    const M4 m = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {10, 20, 30, 1}};
    FloatArrayList* inX = floats({1, 2, 3});
    FloatArrayList* inY = floats({4, 5, 6});
    FloatArrayList* inZ = floats({7, 8, 9});
    FloatArrayList* outX = floats({-1, -1, -1});
    FloatArrayList* outY = floats({-1, -1, -1});
    FloatArrayList* outZ = floats({-1, -1, -1});
    IntArrayList* uses = ints({1, 0, 2});

    Rotations::calculateRotation(m, outX, outY, outZ, inX, inY, inZ, uses);
    const float afterUsed[3][3] = {{12, 28, 44}, {-1, -1, -1}, {16, 32, 48}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(outX->getFloat(i), afterUsed[i][0]) << i;
        EXPECT_EQ(outY->getFloat(i), afterUsed[i][1]) << i;
        EXPECT_EQ(outZ->getFloat(i), afterUsed[i][2]) << i;
    }

    Rotations::calculateRotation2(m, outX, outY, outZ, inX, inY, inZ, uses);
    const float afterAll[3][3] = {{12, 28, 44}, {14, 30, 46}, {16, 32, 48}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(outX->getFloat(i), afterAll[i][0]) << i;
        EXPECT_EQ(outY->getFloat(i), afterAll[i][1]) << i;
        EXPECT_EQ(outZ->getFloat(i), afterAll[i][2]) << i;
    }
    for (FloatArrayList* list : {inX, inY, inZ, outX, outY, outZ}) delete list;
    delete uses;
}

TEST(RotationsTest, VertexTransformSumsInRowOrder) {
    // x*m00 + y*m10 + z*m20 + m30 summed from the left: (1e8 + 1) rounds to
    // 1e8, the next term cancels it, and the translation is what is left.
    // Any other grouping gives 0 here.
    const M4 m = {{1e8f, 0, 0, 0}, {1, 0, 0, 0}, {-1e8f, 0, 0, 0}, {1, 0, 0, 1}};
    FloatArrayList* inX = floats({1});
    FloatArrayList* inY = floats({1});
    FloatArrayList* inZ = floats({1});
    FloatArrayList* outX = floats({0});
    FloatArrayList* outY = floats({0});
    FloatArrayList* outZ = floats({0});
    IntArrayList* uses = ints({1});
    // Both calls must give 1; outX is cleared between them, so calculateRotation cannot pass by
    // leaving the first result in place.
    Rotations::calculateRotation2(m, outX, outY, outZ, inX, inY, inZ, uses);
    EXPECT_EQ(outX->getFloat(0), 1.0f);
    outX->setFloat(0.0f, 0);
    Rotations::calculateRotation(m, outX, outY, outZ, inX, inY, inZ, uses);
    EXPECT_EQ(outX->getFloat(0), 1.0f);
    for (FloatArrayList* list : {inX, inY, inZ, outX, outY, outZ}) delete list;
    delete uses;
}

TEST(RotationsTest, VertexTransformsStopAtTheShortestList) {
    // Lists of unequal length, as a malformed model could leave them: only
    // the slots every list has are touched (the sanitizer build checks that
    // nothing past an array is read or written).
    const M4 m = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {100, 100, 100, 1}};
    struct Case {
        const char* name;
        int inXSize, inYSize, inZSize, outSize, useSize;
        int expectedRotation, expectedRotation2;
    };
    // expectedRotation counts the slots calculateRotation fills; it also stops at the use-count
    // list. expectedRotation2 ignores that list's length: with two use counts the first stops at 2
    // and the second reaches 4.
    const Case cases[] = {
        {"short input y", 4, 2, 4, 4, 4, 2, 2},
        {"short input z", 4, 4, 1, 4, 4, 1, 1},
        {"short output", 4, 4, 4, 3, 4, 3, 3},
        {"short use counts", 4, 4, 4, 4, 2, 2, 4},
        {"empty input", 0, 4, 4, 4, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloatArrayList inX(c.inXSize), inY(c.inYSize), inZ(c.inZSize);
        // outY and outZ are longer, so outX alone sets the output limit, and it is the only list
        // checked.
        FloatArrayList outX(c.outSize), outY(c.outSize + 1), outZ(c.outSize + 2);
        IntArrayList uses(c.useSize);
        // Every use count is 1, so only list lengths can stop a vertex.
        uses.clearBuffer(1);

        Rotations::calculateRotation(m, &outX, &outY, &outZ, &inX, &inY, &inZ, &uses);
        for (int i = 0; i < c.outSize; ++i) {
            // Zero inputs plus translation 100 give 100; untouched slots keep their starting 0.
            EXPECT_EQ(outX.getFloat(i), i < c.expectedRotation ? 100.0f : 0.0f) << i;
        }

        // Reset so the second call's reach is measured on its own.
        outX.clearBuffer(0.0f);
        Rotations::calculateRotation2(m, &outX, &outY, &outZ, &inX, &inY, &inZ, &uses);
        for (int i = 0; i < c.outSize; ++i) {
            EXPECT_EQ(outX.getFloat(i), i < c.expectedRotation2 ? 100.0f : 0.0f) << i;
        }
    }
}
