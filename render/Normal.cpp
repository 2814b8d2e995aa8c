/*
 * Computes one normal per triangle from corner indices and vertex positions, turns stored triangle
 * normals by a matrix, and accumulates triangle normals into per-vertex normals. Every loop bound
 * comes from usableCount, so a list without a data array makes the loop run zero times rather than
 * dereference it. makeVerticesNormals reads whatever per-triangle normals sit in nx, ny, nz, such
 * as those the first overload writes.
 */
#include "render/Normal.h"

#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"

#include <algorithm>
#include <cmath>

namespace {

// A list whose data is null counts as empty, so the std::min bounds below become 0.
int usableCount(const FloatArrayList* list) {
    return list->data != nullptr ? list->size : 0;
}

int usableCount(const IntArrayList* list) {
    return list->data != nullptr ? list->size : 0;
}

// Scales (x, y, z) to unit length; a vector whose length is 0 becomes
// (0, 0, 0) instead of the NaNs a division would give.
inline void normalise(float& x, float& y, float& z) {
    // The squared length is summed in float and only the square root is taken in double.
    float length = static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y + z * z)));
    if (length == 0.0f) {
        x = 0.0f;
        y = 0.0f;
        z = 0.0f;
        return;
    }
    x = x / length;
    y = y / length;
    z = z / length;
}

}  // namespace

void Normal::makePolygonNormals(IntArrayList* corner1, IntArrayList* corner2, IntArrayList* corner3,
                                FloatArrayList* x, FloatArrayList* y, FloatArrayList* z,
                                FloatArrayList* nx, FloatArrayList* ny, FloatArrayList* nz) {
    // The coordinate lists x, y, z are not part of the bound; they are reached only through the
    // corner indices, so the indices alone keep those reads in range.
    int n = std::min({usableCount(corner1), usableCount(corner2), usableCount(corner3),
                      usableCount(nx), usableCount(ny), usableCount(nz)});
    const float* vx = x->data;
    const float* vy = y->data;
    const float* vz = z->data;
    for (int i = 0; i < n; ++i) {
        int c1 = corner1->data[i];
        int c2 = corner2->data[i];
        int c3 = corner3->data[i];
        // u = P2 - P3, v = P2 - P1; the normal is u x v.
        float ux = vx[c2] - vx[c3];
        float uy = vy[c2] - vy[c3];
        float uz = vz[c2] - vz[c3];
        float wx = vx[c2] - vx[c1];
        float wy = vy[c2] - vy[c1];
        float wz = vz[c2] - vz[c1];
        // Cross product u x w. Example: P1 = (0,0,0), P2 = (1,0,0), P3 = (0,1,0) give u =
        // (1,-1,0), w = (1,0,0) and the normal (0,0,1).
        float normalX = uy * wz - uz * wy;
        float normalY = uz * wx - ux * wz;
        float normalZ = ux * wy - uy * wx;
        normalise(normalX, normalY, normalZ);
        nx->data[i] = normalX;
        ny->data[i] = normalY;
        nz->data[i] = normalZ;
    }
}

void Normal::makePolygonNormals(const float m[4][4],
                                IntArrayList* corner1, IntArrayList*, IntArrayList*,
                                FloatArrayList*, FloatArrayList*, FloatArrayList*,
                                FloatArrayList* nx, FloatArrayList* ny, FloatArrayList* nz,
                                FloatArrayList* outX, FloatArrayList* outY, FloatArrayList* outZ) {
    int n = std::min({usableCount(corner1), usableCount(nx), usableCount(ny), usableCount(nz),
                      usableCount(outX), usableCount(outY), usableCount(outZ)});
    // Only the upper 3x3 is copied: normals are directions, so the fourth-row translation must not
    // move them.
    const float m00 = m[0][0], m01 = m[0][1], m02 = m[0][2];
    const float m10 = m[1][0], m11 = m[1][1], m12 = m[1][2];
    const float m20 = m[2][0], m21 = m[2][1], m22 = m[2][2];
    for (int i = 0; i < n; ++i) {
        float x = nx->data[i];
        float y = ny->data[i];
        float z = nz->data[i];
        // Row-vector product (x, y, z) x M, the same convention the vertex transforms use.
        outX->data[i] = x * m00 + y * m10 + z * m20;
        outY->data[i] = x * m01 + y * m11 + z * m21;
        outZ->data[i] = x * m02 + y * m12 + z * m22;
    }
}

void Normal::makeVerticesNormals(IntArrayList* corner1, IntArrayList* corner2, IntArrayList* corner3,
                                 FloatArrayList* nx, FloatArrayList* ny, FloatArrayList* nz,
                                 IntArrayList* counts,
                                 FloatArrayList* vnx, FloatArrayList* vny, FloatArrayList* vnz) {
    // The loop below only adds with +=, so the sums and counts are reset first; otherwise the
    // values left in these lists would add into the new normals.
    vnx->clearBuffer(0.0f);
    vny->clearBuffer(0.0f);
    vnz->clearBuffer(0.0f);
    counts->clearBuffer(0);

    // vnx and counts are not in this bound; each corner index must address a slot of them.
    int triangles = std::min({usableCount(nx), usableCount(ny), usableCount(nz),
                              usableCount(corner1), usableCount(corner2), usableCount(corner3)});
    float* sumX = vnx->data;
    float* sumY = vny->data;
    float* sumZ = vnz->data;
    int* used = counts->data;
    for (int i = 0; i < triangles; ++i) {
        float x = nx->data[i];
        float y = ny->data[i];
        float z = nz->data[i];
        const int corners[3] = {corner1->data[i], corner2->data[i], corner3->data[i]};
        // Each corner receives the same unweighted face normal, whatever the triangle's area; a
        // triangle that names one vertex twice adds to it twice.
        for (int corner : corners) {
            sumX[corner] += x;
            sumY[corner] += y;
            sumZ[corner] += z;
            used[corner] += 1;
        }
    }

    // Normalising the sum gives the direction of the average, so counts are not needed here; for
    // example face normals (0,0,1) and (1,0,0) sum to (1,0,1) and become about (0.707, 0, 0.707).
    int vertices = std::min({usableCount(vnx), usableCount(vny), usableCount(vnz)});
    for (int j = 0; j < vertices; ++j) {
        normalise(sumX[j], sumY[j], sumZ[j]);
    }
}
