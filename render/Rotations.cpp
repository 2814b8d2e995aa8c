/*
 * Turns heading, pitch and bank into three separate axis rotation matrices, together with pivot,
 * position or inverse-translation matrices, and applies a finished matrix to vertex coordinate
 * lists. Each builder first resets its output matrices to the identity through Matris, then lets
 * calcAngleToXYZMatris fill only the rotation cells; the reset has to come first, or stale
 * elements survive. The camera and light builders use the negated degree conversion. The two
 * calculateRotation variants share transformVertex and differ only in whether a vertex's use count
 * gates it.
 */
#include "render/Rotations.h"

#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "render/Matris.h"

#include <algorithm>
#include <cmath>

namespace {

// Degrees to radians as the scenes expect: (degrees * 3.14) / 180 in float.
float toRadians(float degrees) {
    // Example: 90 degrees gives 1.57 rather than 1.5708, so a quarter turn leaves cos at about
    // 0.0008 instead of 0.
    return (degrees * 3.14f) / 180.0f;
}

// The camera and light builders negate their angles through the factor.
float toNegatedRadians(float degrees) {
    // Negating the factor only flips the sign of the product, so the result is exactly minus
    // toRadians; 90 gives -1.57.
    return (degrees * -3.14f) / 180.0f;
}

// Sines and cosines are taken in double from the float angle, then stored.
float cosOf(float a) {
    return static_cast<float>(std::cos(static_cast<double>(a)));
}

float sinOf(float a) {
    return static_cast<float>(std::sin(static_cast<double>(a)));
}

// With row-vector points the translation lives in the fourth row; the other elements are left as
// they are.
void setFourthRow(float m[4][4], float x, float y, float z) {
    m[3][0] = x;
    m[3][1] = y;
    m[3][2] = z;
}

// Number of usable elements of a list: a list without an array has none.
int usableCount(const FloatArrayList* list) {
    return list->data != nullptr ? list->size : 0;
}

int usableCount(const IntArrayList* list) {
    return list->data != nullptr ? list->size : 0;
}

int shortestVertexCount(FloatArrayList* outX, FloatArrayList* outY, FloatArrayList* outZ,
                        FloatArrayList* inX, FloatArrayList* inY, FloatArrayList* inZ) {
    // If any one of the six lists lacks data the count is 0, and nothing is transformed.
    return std::min({usableCount(outX), usableCount(outY), usableCount(outZ),
                     usableCount(inX), usableCount(inY), usableCount(inZ)});
}

// The matrix elements a vertex transform reads, copied out of the matrix so
// the loops need not reload them after every store.
struct AffineRows {
    float m00, m01, m02;
    float m10, m11, m12;
    float m20, m21, m22;
    float m30, m31, m32;

    // The fourth column is not copied: points are taken with w = 1 and no w is written back.
    explicit AffineRows(const float m[4][4])
        : m00(m[0][0]), m01(m[0][1]), m02(m[0][2]),
          m10(m[1][0]), m11(m[1][1]), m12(m[1][2]),
          m20(m[2][0]), m21(m[2][1]), m22(m[2][2]),
          m30(m[3][0]), m31(m[3][1]), m32(m[3][2]) {}
};

// (x, y, z, 1) x m for vertex i, in the order x*m0 + y*m1 + z*m2 + m3 (the
// pixels depend on it). The input is read before the output is written, so
// in and out may be the same arrays.
inline void transformVertex(const AffineRows& m, const float* inX, const float* inY,
                            const float* inZ, float* outX, float* outY, float* outZ, int i) {
    float x = inX[i];
    float y = inY[i];
    float z = inZ[i];
    outX[i] = x * m.m00 + y * m.m10 + z * m.m20 + m.m30;
    outY[i] = x * m.m01 + y * m.m11 + z * m.m21 + m.m31;
    outZ[i] = x * m.m02 + y * m.m12 + z * m.m22 + m.m32;
}

}  // namespace

void Rotations::calcAngleToXYZMatris(float mZ[4][4], float mY[4][4], float mX[4][4],
                                     float a1, float a2, float a3) {
    // With row vectors, (1,0,0) x mZ is row 0, which gives (cos a1, sin a1, 0).
    mZ[0][0] = cosOf(a1);
    mZ[0][1] = sinOf(a1);
    mZ[1][0] = -sinOf(a1);
    mZ[1][1] = cosOf(a1);

    mY[0][0] = cosOf(a2);
    // (1,0,0) x mY gives (cos a2, 0, -sin a2).
    mY[0][2] = -sinOf(a2);
    mY[2][0] = sinOf(a2);
    mY[2][2] = cosOf(a2);

    mX[1][1] = cosOf(a3);
    // (0,1,0) x mX gives (0, cos a3, sin a3).
    mX[1][2] = sinOf(a3);
    mX[2][1] = -sinOf(a3);
    mX[2][2] = cosOf(a3);
}

void Rotations::makeObject3dMatris(float h, float p, float b,
                                   float rotZ[4][4], float rotY[4][4], float rotX[4][4]) {
    // The reset is needed because calcAngleToXYZMatris writes only four cells of each matrix.
    Matris::clear4x4Matris(rotZ);
    Matris::clear4x4Matris(rotY);
    Matris::clear4x4Matris(rotX);
    calcAngleToXYZMatris(rotZ, rotY, rotX, toRadians(b), toRadians(h), toRadians(p));
}

void Rotations::makeObject3dMatris(float h, float p, float b,
                                   float pivotX, float pivotY, float pivotZ,
                                   float x, float y, float z,
                                   float rotZ[4][4], float rotY[4][4], float rotX[4][4],
                                   float pivotM[4][4], float posM[4][4]) {
    Matris::clear4x4Matris(pivotM);
    Matris::clear4x4Matris(posM);
    // The pivot is negated so that the pivot point itself maps to the origin before the rotations.
    setFourthRow(pivotM, -pivotX, -pivotY, -pivotZ);
    setFourthRow(posM, x, y, z);
    makeObject3dMatris(h, p, b, rotZ, rotY, rotX);
}

void Rotations::makeObject3dMatris(float h, float p, float b,
                                   float h2, float p2, float b2,
                                   float pivotX, float pivotY, float pivotZ,
                                   float x, float y, float z,
                                   float rotZ[4][4], float rotY[4][4], float rotX[4][4],
                                   float rot2Z[4][4], float rot2Y[4][4], float rot2X[4][4],
                                   float pivotM[4][4], float posM[4][4]) {
    Matris::clear4x4Matris(pivotM);
    Matris::clear4x4Matris(posM);
    setFourthRow(pivotM, -pivotX, -pivotY, -pivotZ);
    setFourthRow(posM, x, y, z);
    // The two sets are written to separate matrices; if a caller passes the same arrays for both,
    // the second call, with (h, p, b), decides the result.
    makeObject3dMatris(h2, p2, b2, rot2Z, rot2Y, rot2X);
    makeObject3dMatris(h, p, b, rotZ, rotY, rotX);
}

void Rotations::makeCameraMatris(float h, float p, float b, float x, float y, float z,
                                 float rotZ[4][4], float rotY[4][4], float rotX[4][4],
                                 float transM[4][4], float pivotM[4][4]) {
    Matris::clear4x4Matris(rotZ);
    Matris::clear4x4Matris(rotY);
    Matris::clear4x4Matris(rotX);
    Matris::clear4x4Matris(transM);
    Matris::clear4x4Matris(pivotM);
    // Negated so that the camera position maps to the origin.
    setFourthRow(transM, -x, -y, -z);
    calcAngleToXYZMatris(rotZ, rotY, rotX, toNegatedRadians(b), toNegatedRadians(h),
                         toNegatedRadians(p));
}

void Rotations::makeLightMatris(float h, float p, float b, float x, float y, float z,
                                float rotZ[4][4], float rotY[4][4], float rotX[4][4],
                                float m4[4][4], float posM[4][4]) {
    Matris::clear4x4Matris(rotZ);
    Matris::clear4x4Matris(rotY);
    Matris::clear4x4Matris(rotX);
    Matris::clear4x4Matris(m4);
    Matris::clear4x4Matris(posM);
    setFourthRow(posM, x, y, z);
    calcAngleToXYZMatris(rotZ, rotY, rotX, toNegatedRadians(b), toNegatedRadians(h),
                         toNegatedRadians(p));
}

void Rotations::makeLightMatrisForSpotLight(float, float, float, float, float, float,
                                            float rotZ[4][4], float rotY[4][4], float rotX[4][4],
                                            float m4[4][4], float m5[4][4]) {
    Matris::clear4x4Matris(rotZ);
    Matris::clear4x4Matris(rotY);
    Matris::clear4x4Matris(rotX);
    Matris::clear4x4Matris(m4);
    Matris::clear4x4Matris(m5);
    // 1.57 is passed directly as radians in the heading slot, without toRadians.
    calcAngleToXYZMatris(rotZ, rotY, rotX, 0.0f, 1.57f, 0.0f);
}

void Rotations::calculateRotation(const float m[4][4],
                                  FloatArrayList* outX, FloatArrayList* outY, FloatArrayList* outZ,
                                  FloatArrayList* inX, FloatArrayList* inY, FloatArrayList* inZ,
                                  IntArrayList* useCount) {
    // The use counts are part of the bound, so vertices past the end of useCount are never
    // transformed.
    int n = std::min(shortestVertexCount(outX, outY, outZ, inX, inY, inZ), usableCount(useCount));
    // The matrix elements are loaded once per call rather than once per vertex.
    const AffineRows rows(m);
    const int* uses = useCount->data;
    for (int i = 0; i < n; ++i) {
        // A count of 0 or below skips the vertex entirely, so its output values are not touched.
        if (uses[i] > 0) {
            transformVertex(rows, inX->data, inY->data, inZ->data, outX->data, outY->data, outZ->data, i);
        }
    }
}

void Rotations::calculateRotation2(const float m[4][4],
                                   FloatArrayList* outX, FloatArrayList* outY, FloatArrayList* outZ,
                                   FloatArrayList* inX, FloatArrayList* inY, FloatArrayList* inZ,
                                   IntArrayList*) {
    // The use counts play no part here, neither in the bound nor in the loop.
    int n = shortestVertexCount(outX, outY, outZ, inX, inY, inZ);
    const AffineRows rows(m);
    for (int i = 0; i < n; ++i) {
        transformVertex(rows, inX->data, inY->data, inZ->data, outX->data, outY->data, outZ->data, i);
    }
}
