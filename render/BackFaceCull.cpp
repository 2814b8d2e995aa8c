/*
 * Implements the facing tests over the model's borrowed arrays. Each test takes a triangle's first
 * corner as a point on its plane, forms the vector from the eye to it, and dots that vector with
 * the triangle's normal. markAndCount turns the product into the visible flag. check2 and check3
 * first clear the per-vertex use counts and then count the corners of each visible triangle, while
 * check writes the flags only.
 */
#include "render/BackFaceCull.h"

BackFaceCull::BackFaceCull(int polygonCount, int vertexCount,
                           float* vertexX, float* vertexY, float* vertexZ,
                           float* transformedX, float* transformedY, float* transformedZ,
                           float* boneX, float* boneY, float* boneZ,
                           float* polygonNormalX, float* polygonNormalY, float* polygonNormalZ,
                           float* rotatedNormalX, float* rotatedNormalY, float* rotatedNormalZ,
                           int* corner1, int* corner2, int* corner3, int* useCount, int* visible)
    : state1(0), state2(0), state3(0),
      vertexX(vertexX), vertexY(vertexY), vertexZ(vertexZ),
      transformedX(transformedX), transformedY(transformedY), transformedZ(transformedZ),
      boneX(boneX), boneY(boneY), boneZ(boneZ),
      polygonNormalX(polygonNormalX), polygonNormalY(polygonNormalY), polygonNormalZ(polygonNormalZ),
      rotatedNormalX(rotatedNormalX), rotatedNormalY(rotatedNormalY), rotatedNormalZ(rotatedNormalZ),
      corner1(corner1), corner2(corner2), corner3(corner3),
      useCount(useCount), visible(visible),
      vertexCount(vertexCount), polygonCount(polygonCount) {}

// Without this zeroing the counts would pile up from frame to frame, since markAndCount only adds
// to them.
void BackFaceCull::resetUseCounts() {
    for (int v = 0; v < vertexCount; ++v) useCount[v] = 0;
}

inline void BackFaceCull::markAndCount(int i, float product) {
    if (product > 0.0f) {
        visible[i] = 0;
        return;
    }
    visible[i] = 1;
    // Example: a visible triangle with corners 4, 7 and 9 adds 1 to each of useCount[4],
    // useCount[7] and useCount[9].
    useCount[corner1[i]] += 1;
    useCount[corner2[i]] += 1;
    useCount[corner3[i]] += 1;
}

void BackFaceCull::check() {
    for (int i = 0; i < polygonCount; ++i) {
        // One corner is enough: every point of a flat triangle gives the same product with its
        // normal.
        int v = corner1[i];
        float product = transformedX[v] * rotatedNormalX[i] + transformedY[v] * rotatedNormalY[i]
                      + transformedZ[v] * rotatedNormalZ[i];
        visible[i] = product > 0.0f ? 0 : 1;
    }
}

void BackFaceCull::check2(const float objectMatrix[4][4], const float cameraMatrix[4][4]) {
    const float (*m)[4] = objectMatrix;
    const float eyeX = cameraMatrix[3][0];
    const float eyeY = cameraMatrix[3][1];
    const float eyeZ = cameraMatrix[3][2];
    resetUseCounts();
    for (int i = 0; i < polygonCount; ++i) {
        int v = corner1[i];
        float x = vertexX[v];
        float y = vertexY[v];
        float z = vertexZ[v];
        // Row-vector convention with the translation in row 3: with an identity 3x3 and m[3] = (0,
        // 0, 5), vertex (1, 0, 0) moves to (1, 0, 5).
        float px = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
        float py = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
        float pz = x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2];
        float nx = polygonNormalX[i];
        float ny = polygonNormalY[i];
        float nz = polygonNormalZ[i];
        // A normal is a direction, so it takes no translation.
        float rx = nx * m[0][0] + ny * m[1][0] + nz * m[2][0];
        float ry = nx * m[0][1] + ny * m[1][1] + nz * m[2][1];
        float rz = nx * m[0][2] + ny * m[1][2] + nz * m[2][2];
        // Example: with the eye at the origin, a corner at (0, 0, 5) and normal (0, 0, 1), the
        // product is 5, which is above 0, so the triangle faces away.
        markAndCount(i, (px - eyeX) * rx + (py - eyeY) * ry + (pz - eyeZ) * rz);
    }
}

void BackFaceCull::check3(const float objectMatrix[4][4], const float cameraMatrix[4][4]) {
    const float (*m)[4] = objectMatrix;
    const float eyeX = cameraMatrix[3][0];
    const float eyeY = cameraMatrix[3][1];
    const float eyeZ = cameraMatrix[3][2];
    resetUseCounts();
    for (int i = 0; i < polygonCount; ++i) {
        int v = corner1[i];
        float x = vertexX[v];
        float y = vertexY[v];
        float z = vertexZ[v];
        float px = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
        float py = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
        float pz = x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2];
        markAndCount(i, (px - eyeX) * rotatedNormalX[i] + (py - eyeY) * rotatedNormalY[i]
                            + (pz - eyeZ) * rotatedNormalZ[i]);
    }
}
