/*
 * Builds the derived geometry of a loaded model: polygon and vertex normals, plane distances for
 * collision, the back-face culling and lighting objects, and the per-frame rotations. The cache
 * assembly replaces the corner and vertex lists, makes fresh normal and distance lists, then
 * builds the culling and lighting objects and fills the normals, in that order. The culling and
 * lighting objects keep raw pointers into the member lists, so those lists must outlive them. Each
 * helper treats a null list, or one without a buffer, as length 0, so every bound derived from a
 * missing list is 0 and loops over it run zero times.
 */
#include "assets/LwoLoader.h"

#include "assets/SGI.h"
#include "assets/SGIObject.h"
#include "render/BackFaceCull.h"
#include "render/LightHandler.h"
#include "render/Normal.h"
#include "render/Rotations.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

// Corner indices come from cache files and are not checked by the loaders
// that store them, while the normal and culling routines index the vertex
// lists with them unchecked. Every member here that hands corners to those
// routines first checks that they name entries of the lists involved. The
// check is a scan at load time; the culling object is built only after it
// passed against its vertexCount, so while it exists the per-frame members
// skip the scan for lists at least that long (lists are only ever replaced
// after remove(), which drops the culling object).

namespace {

// A list with no buffer counts as empty, so its size field is never trusted without data behind
// it.
int sizeOf(const FloatArrayList* list) {
    return list != nullptr && list->data != nullptr ? list->size : 0;
}

int sizeOf(const IntArrayList* list) {
    return list != nullptr && list->data != nullptr ? list->size : 0;
}

// Any index below the result is valid in all three lists; sizes 5, 3 and 4 give 3, and one null
// list gives 0.
int shortest(const FloatArrayList* x, const FloatArrayList* y, const FloatArrayList* z) {
    return std::min({sizeOf(x), sizeOf(y), sizeOf(z)});
}

int shortest(const IntArrayList* a, const IntArrayList* b, const IntArrayList* c) {
    return std::min({sizeOf(a), sizeOf(b), sizeOf(c)});
}

bool allExist(const void* a, const void* b, const void* c) {
    return a != nullptr && b != nullptr && c != nullptr;
}

// Null passes through as null, so the culling and lighting constructors receive null for a missing
// list.
float* dataOf(FloatArrayList* list) {
    return list != nullptr ? list->data : nullptr;
}

int* dataOf(IntArrayList* list) {
    return list != nullptr ? list->data : nullptr;
}

// The size of the shortest list that exists; 0 when none does.
int shortestPresent(std::initializer_list<const FloatArrayList*> lists) {
    // -1 means no list seen yet; a present list without a buffer still sets n to 0. Example:
    // {null, size 8, size 5} gives 5, and {null, null} gives 0.
    int n = -1;
    for (const FloatArrayList* list : lists) {
        if (list != nullptr && (n < 0 || sizeOf(list) < n)) n = sizeOf(list);
    }
    return n < 0 ? 0 : n;
}

// The old list is deleted first, so any raw pointer into its buffer dangles afterwards; the cache
// assembly drops the culling and lighting objects before calling here.
template <typename T>
void replaceWithZeros(T*& list, int n) {
    delete list;
    list = new T(n);
}

// The first list of a layer list; null when there is none.
FloatArrayList* firstLayer(ObjectLinkedList<FloatArrayList>* layers) {
    return layers != nullptr ? layers->getObject(0) : nullptr;
}

}  // namespace

// Only the X groups are counted; vertexNormalsOfGroup checks the Y, Z and count groups itself.
int LwoLoader::groupCount() {
    return vertexNormalX != nullptr ? vertexNormalX->count : 0;
}

// True when every corner of the polygons that all three corner lists hold is below limit; with no
// polygons the scan finds nothing and returns true.
bool LwoLoader::cornersBelow(int limit) {
    if (!allExist(corner1, corner2, corner3)) return false;
    if (backFaceCull != nullptr && backFaceCull->vertexCount <= limit) return true;
    int n = shortest(corner1, corner2, corner3);
    // A negative limit becomes 0, so every polygon fails the scan.
    const unsigned bound = limit > 0 ? static_cast<unsigned>(limit) : 0u;
    const int* a = corner1->data;
    const int* b = corner2->data;
    const int* c = corner3->data;
    // Example with limit 4: corner 3 passes, corner 4 fails, and corner -1 becomes 4294967295 as
    // unsigned and fails.
    for (int i = 0; i < n; ++i) {
        // A negative index wraps above any bound.
        if (static_cast<unsigned>(a[i]) >= bound || static_cast<unsigned>(b[i]) >= bound ||
            static_cast<unsigned>(c[i]) >= bound) {
            return false;
        }
    }
    return true;
}

// Checks the corners against the length that all three vertex lists share.
bool LwoLoader::cornersInRange() {
    if (!allExist(vertexX, vertexY, vertexZ)) return false;
    return cornersBelow(shortest(vertexX, vertexY, vertexZ));
}

// The corners are checked against the source lists only, since the face normal routine indexes x,
// y and z by corner.
void LwoLoader::polygonNormalsOf(FloatArrayList* x, FloatArrayList* y, FloatArrayList* z,
                                 FloatArrayList* nx, FloatArrayList* ny, FloatArrayList* nz) {
    if (!allExist(x, y, z) || !allExist(nx, ny, nz)) return;
    if (!cornersBelow(shortest(x, y, z))) return;
    Normal::makePolygonNormals(corner1, corner2, corner3, x, y, z, nx, ny, nz);
}

// Group i's accumulators and counts are indexed by corner, so the corners are checked against the
// shortest of the four. The shown callers loop up to groupCount, which is 0 when vertexNormalX is
// null.
void LwoLoader::vertexNormalsOfGroup(int i, FloatArrayList* nx, FloatArrayList* ny, FloatArrayList* nz) {
    if (!allExist(nx, ny, nz) || vertexNormalY == nullptr || vertexNormalZ == nullptr ||
        vertexNormalCount == nullptr) {
        return;
    }
    FloatArrayList* vx = vertexNormalX->getObject(i);
    FloatArrayList* vy = vertexNormalY->getObject(i);
    FloatArrayList* vz = vertexNormalZ->getObject(i);
    IntArrayList* counts = vertexNormalCount->getObject(i);
    if (!allExist(vx, vy, vz) || counts == nullptr) return;
    if (!cornersBelow(std::min(shortest(vx, vy, vz), sizeOf(counts)))) return;
    Normal::makeVerticesNormals(corner1, corner2, corner3, nx, ny, nz, counts, vx, vy, vz);
}

// Per polygon, the normal is the cross product of edge AB and edge BC, and distance is A projected
// on that normal divided by its length. Example: A=(0,0,1), B=(1,0,1), C=(1,1,1) give edges
// (1,0,0) and (0,1,0), v=(0,0,1), length 1 and distance 1.
void LwoLoader::planesOf(FloatArrayList* x, FloatArrayList* y, FloatArrayList* z, int vertexCount,
                         FloatArrayList* nx, FloatArrayList* ny, FloatArrayList* nz, FloatArrayList* distance,
                         bool normalise) {
    if (!allExist(corner1, corner2, corner3)) return;
    // The polygon count is capped by the corner lists, the normal lists and the distance list, so
    // no output is written past its end.
    int n = std::min({shortest(corner1, corner2, corner3), shortest(nx, ny, nz), sizeOf(distance)});
    // The caller gives the number of vertices valid in x, y and z; a negative count becomes 0, so
    // every polygon gets a zero normal and a zero distance.
    const unsigned bound = vertexCount > 0 ? static_cast<unsigned>(vertexCount) : 0u;
    for (int i = 0; i < n; ++i) {
        int ia = corner1->data[i];
        int ib = corner2->data[i];
        int ic = corner3->data[i];
        if (static_cast<unsigned>(ia) >= bound || static_cast<unsigned>(ib) >= bound ||
            static_cast<unsigned>(ic) >= bound) {
            // A polygon whose corners are not vertices spans no plane.
            nx->data[i] = 0.0f;
            ny->data[i] = 0.0f;
            nz->data[i] = 0.0f;
            distance->data[i] = 0.0f;
            continue;
        }
        float ax = x->data[ia], ay = y->data[ia], az = z->data[ia];
        float e1x = x->data[ib] - ax;
        float e1y = y->data[ib] - ay;
        float e1z = z->data[ib] - az;
        float e2x = x->data[ic] - x->data[ib];
        float e2y = y->data[ic] - y->data[ib];
        float e2z = z->data[ic] - z->data[ib];
        float vx = e1y * e2z - e1z * e2y;
        float vy = e1z * e2x - e1x * e2z;
        float vz = e1x * e2y - e1y * e2x;
        float len = std::sqrt(vx * vx + vy * vy + vz * vz);
        if (len == 0.0f) {
            // Corners that coincide or lie on a line: v is (0, 0, 0).
            distance->data[i] = 0.0f;
        } else {
            // Distance is divided by the length whether or not the normal is normalised, so it is
            // always the plane's offset along the unit normal.
            distance->data[i] = (ax * vx + ay * vy + az * vz) / len;
            // Without normalising, the normal keeps length |v|, which is twice the triangle's
            // area.
            if (normalise) {
                vx = vx / len;
                vy = vy / len;
                vz = vz / len;
            }
        }
        nx->data[i] = vx;
        ny->data[i] = vy;
        nz->data[i] = vz;
    }
}

// n is the polygon count; the seven lists are made fresh, then filled with unit normals and
// distances taken from the object vertices.
void LwoLoader::makeNormalsWithDistanceCollision(int n) {
    replaceWithZeros(polygonNormalX, n);
    replaceWithZeros(polygonNormalY, n);
    replaceWithZeros(polygonNormalZ, n);
    replaceWithZeros(rotatedNormalX, n);
    replaceWithZeros(rotatedNormalY, n);
    replaceWithZeros(rotatedNormalZ, n);
    replaceWithZeros(planeDistance, n);
    planesOf(vertexX, vertexY, vertexZ, shortest(vertexX, vertexY, vertexZ), polygonNormalX, polygonNormalY,
             polygonNormalZ, planeDistance, true);
}

// The first two distance groups are made only where missing and otherwise kept, while the third is
// always replaced; unlike the collision variant, the normals here stay unnormalised.
void LwoLoader::makeNormalsWithDistance(int n) {
    for (FloatArrayList*& list : distanceLists1)
        if (list == nullptr) list = new FloatArrayList(n);
    for (FloatArrayList*& list : distanceLists2)
        if (list == nullptr) list = new FloatArrayList(n);
    for (FloatArrayList*& list : distanceLists3) replaceWithZeros(list, n);
    replaceWithZeros(polygonNormalX, n);
    replaceWithZeros(polygonNormalY, n);
    replaceWithZeros(polygonNormalZ, n);
    replaceWithZeros(planeDistance, n);
    replaceWithZeros(rotatedNormalX, n);
    replaceWithZeros(rotatedNormalY, n);
    replaceWithZeros(rotatedNormalZ, n);
    planesOf(vertexX, vertexY, vertexZ, shortest(vertexX, vertexY, vertexZ), polygonNormalX, polygonNormalY,
             polygonNormalZ, planeDistance, false);
}

void LwoLoader::initBackFaceCull() {
    // An existing culling object is kept as it is; dropDrawState must run first for a rebuild.
    if (backFaceCull != nullptr) return;

    // The first-layer texture coordinates are taken even when the checks below stop the build.
    firstU1 = firstLayer(u1Layers);
    firstV1 = firstLayer(v1Layers);
    firstU2 = firstLayer(u2Layers);
    firstV2 = firstLayer(v2Layers);
    firstU3 = firstLayer(u3Layers);
    firstV3 = firstLayer(v3Layers);

    if (!allExist(vertexX, vertexY, vertexZ) || !allExist(corner1, corner2, corner3)) return;
    // A model whose corners do not name its vertices is never culled,
    // transformed or drawn.
    int vertexCount = shortest(vertexX, vertexY, vertexZ);
    if (!cornersBelow(vertexCount)) return;

    // Taken from corner1 alone to size visible; p below takes the minimum of all per-polygon
    // lists.
    int polygons = corner1->size;
    if (transformedX == nullptr) transformedX = new FloatArrayList(vertexX->size);
    if (transformedY == nullptr) transformedY = new FloatArrayList(vertexY->size);
    if (transformedZ == nullptr) transformedZ = new FloatArrayList(vertexZ->size);
    if (boneX == nullptr) boneX = new FloatArrayList(vertexX->size);
    if (boneY == nullptr) boneY = new FloatArrayList(vertexY->size);
    if (boneZ == nullptr) boneZ = new FloatArrayList(vertexZ->size);
    if (visible == nullptr) visible = new IntArrayList(polygons);
    if (useCount == nullptr) {
        useCount = new IntArrayList(vertexX->size);
        useCount->clearBuffer(1);
    }

    // The culling object reads as many entries as its counts say from every
    // array it is given, so the counts are those of the shortest lists.
    int n = std::min({vertexCount, shortest(transformedX, transformedY, transformedZ),
                      shortest(boneX, boneY, boneZ), sizeOf(useCount)});
    // A work list shorter than the vertex lists lowers n, so the corners are checked again against
    // n. Example: vertexCount 10, useCount of size 8 gives n=8, and a corner of 9 stops the build.
    // backFaceCull is null here, so cornersBelow does the full scan.
    if (n < vertexCount && !cornersBelow(n)) return;
    int p = std::min({shortest(corner1, corner2, corner3), shortest(polygonNormalX, polygonNormalY, polygonNormalZ),
                      shortest(rotatedNormalX, rotatedNormalY, rotatedNormalZ), sizeOf(visible)});

    backFaceCull = new BackFaceCull(p, n, vertexX->data, vertexY->data, vertexZ->data, transformedX->data,
                                    transformedY->data, transformedZ->data, boneX->data, boneY->data, boneZ->data,
                                    dataOf(polygonNormalX), dataOf(polygonNormalY), dataOf(polygonNormalZ),
                                    dataOf(rotatedNormalX), dataOf(rotatedNormalY), dataOf(rotatedNormalZ),
                                    corner1->data, corner2->data, corner3->data, useCount->data, visible->data);
}

// Rebuilt on every call, unlike the culling object, with null for each missing array.
void LwoLoader::initLightHandler() {
    FloatArrayList* red = firstLayer(lightRed);
    FloatArrayList* green = firstLayer(lightGreen);
    FloatArrayList* blue = firstLayer(lightBlue);
    FloatArrayList* normalX = firstLayer(vertexNormalX);
    FloatArrayList* normalY = firstLayer(vertexNormalY);
    FloatArrayList* normalZ = firstLayer(vertexNormalZ);

    // The lighting loops run over every vertex of every per-vertex array
    // they are given; missing arrays are never read.
    int n = shortestPresent({vertexX, vertexY, vertexZ, transformedX, transformedY, transformedZ, boneX, boneY, boneZ,
                             red, green, blue, normalX, normalY, normalZ, intensity});
    int p = shortest(corner1, corner2, corner3);
    delete lightHandler;
    lightHandler = new LightHandler(p, n, dataOf(vertexX), dataOf(vertexY), dataOf(vertexZ), dataOf(transformedX),
                                    dataOf(transformedY), dataOf(transformedZ), dataOf(boneX), dataOf(boneY),
                                    dataOf(boneZ), dataOf(polygonNormalX), dataOf(polygonNormalY),
                                    dataOf(polygonNormalZ), dataOf(rotatedNormalX), dataOf(rotatedNormalY),
                                    dataOf(rotatedNormalZ), dataOf(corner1), dataOf(corner2), dataOf(corner3),
                                    dataOf(useCount), dataOf(visible), dataOf(red), dataOf(green), dataOf(blue),
                                    dataOf(normalX), dataOf(normalY), dataOf(normalZ), dataOf(intensity));
}

// Face normals first, since the vertex normals of every group are summed from them.
void LwoLoader::makeNormals() {
    if (!allExist(vertexX, vertexY, vertexZ) || !allExist(corner1, corner2, corner3)) return;
    polygonNormalsOf(vertexX, vertexY, vertexZ, polygonNormalX, polygonNormalY, polygonNormalZ);
    makeVerticesNormals();
}

void LwoLoader::makeVerticesNormals() {
    int groups = groupCount();
    for (int i = 0; i < groups; ++i) vertexNormalsOfGroup(i, polygonNormalX, polygonNormalY, polygonNormalZ);
}

void LwoLoader::calculateRotation(const float m[4][4]) {
    if (!allExist(transformedX, transformedY, transformedZ) || !allExist(vertexX, vertexY, vertexZ) ||
        useCount == nullptr) {
        return;
    }
    Rotations::calculateRotation(m, transformedX, transformedY, transformedZ, vertexX, vertexY, vertexZ, useCount);
}

void LwoLoader::calculateRotation2(const float m[4][4]) {
    if (!allExist(transformedX, transformedY, transformedZ) || !allExist(vertexX, vertexY, vertexZ) ||
        useCount == nullptr) {
        return;
    }
    Rotations::calculateRotation2(m, transformedX, transformedY, transformedZ, vertexX, vertexY, vertexZ, useCount);
}

// The bone-deformed vertices are transformed in place of the object vertices.
void LwoLoader::calculateRotationBones(const float m[4][4]) {
    if (!allExist(transformedX, transformedY, transformedZ) || !allExist(boneX, boneY, boneZ) ||
        useCount == nullptr) {
        return;
    }
    Rotations::calculateRotation2(m, transformedX, transformedY, transformedZ, boneX, boneY, boneZ, useCount);
}

void LwoLoader::makeNormalsForObjectNotProportional() {
    // The camera-space lists are made together with the bone lists.
    if (!allExist(boneX, boneY, boneZ)) return;
    polygonNormalsOf(transformedX, transformedY, transformedZ, rotatedNormalX, rotatedNormalY, rotatedNormalZ);
}

// With no groups nothing is computed, not even the rotated polygon normals; with several, the same
// polygon normals are computed once per group before that group's vertex normals.
void LwoLoader::makeNormalsCalculated(const float m[4][4]) {
    if (!allExist(corner1, corner2, corner3) || !allExist(polygonNormalX, polygonNormalY, polygonNormalZ) ||
        !allExist(rotatedNormalX, rotatedNormalY, rotatedNormalZ)) {
        return;
    }
    int groups = groupCount();
    for (int i = 0; i < groups; ++i) {
        Normal::makePolygonNormals(m, corner1, corner2, corner3, vertexX, vertexY, vertexZ, polygonNormalX,
                                   polygonNormalY, polygonNormalZ, rotatedNormalX, rotatedNormalY, rotatedNormalZ);
        vertexNormalsOfGroup(i, rotatedNormalX, rotatedNormalY, rotatedNormalZ);
    }
}

void LwoLoader::makeNormalsCalculatedNotProportionalBones(const float m[4][4]) {
    // The rotation of the normals reads no vertices, so the bone-deformed
    // vertices give the same result as the object vertices.
    makeNormalsCalculated(m);
}

// As above, zero groups means no polygon normals are made from the transformed vertices.
void LwoLoader::makeNormalsCalculated() {
    int groups = groupCount();
    for (int i = 0; i < groups; ++i) {
        polygonNormalsOf(transformedX, transformedY, transformedZ, polygonNormalX, polygonNormalY, polygonNormalZ);
        vertexNormalsOfGroup(i, polygonNormalX, polygonNormalY, polygonNormalZ);
    }
}

void LwoLoader::makeNormalsForObjectProportional() {
    polygonNormalsOf(vertexX, vertexY, vertexZ, polygonNormalX, polygonNormalY, polygonNormalZ);
}

void LwoLoader::makeNormalsForBonesObjectProportional() {
    if (!allExist(boneX, boneY, boneZ) || !allExist(corner1, corner2, corner3)) return;
    polygonNormalsOf(boneX, boneY, boneZ, polygonNormalX, polygonNormalY, polygonNormalZ);
}

// Example: m identity and scales (2, 1, 1) give collisionMatrix[0][0] = 2 and the other diagonal
// entries 1; row 3 is copied unscaled.
void LwoLoader::calcCollisionRotation(const float m[4][4], float sx, float sy, float sz) {
    if (!allExist(vertexX, vertexY, vertexZ) || !allExist(collisionX, collisionY, collisionZ)) return;
    // Scaling the rows of m scales the vertex along the model's own axes
    // before m turns and places it.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) collisionMatrix[r][c] = m[r][c];
    const float scale[3] = {sx, sy, sz};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) collisionMatrix[r][c] *= scale[r];
    // Collision lists left from an earlier geometry may be longer than the
    // vertex lists: only the vertices that exist are moved.
    Rotations::calculateRotation2(collisionMatrix, collisionX, collisionY, collisionZ, vertexX, vertexY, vertexZ,
                                  nullptr);
}

void LwoLoader::calcCollisionRotationWithNormals(const float m[4][4], float sx, float sy, float sz) {
    if (!allExist(vertexX, vertexY, vertexZ) || !allExist(collisionX, collisionY, collisionZ) ||
        !allExist(collisionNormalX, collisionNormalY, collisionNormalZ) || collisionDistance == nullptr) {
        return;
    }
    calcCollisionRotation(m, sx, sy, sz);
    // Planes use only vertices both lists hold; a polygon with a corner beyond that gets a zero
    // normal and zero distance from planesOf.
    int moved = std::min(shortest(vertexX, vertexY, vertexZ), shortest(collisionX, collisionY, collisionZ));
    planesOf(collisionX, collisionY, collisionZ, moved, collisionNormalX, collisionNormalY, collisionNormalZ,
             collisionDistance, true);
}

void LwoLoader::loadLwoAndTextures(bool permanent, bool preload) {
    loadLwo(permanent, preload);
    loadTextures(permanent, preload);
}

void LwoLoader::loadTextures(bool permanent, bool preload) {
    loadTextures(modelTextures, permanent, preload);
}

// Walks the list with its own cursor, which is left at the end. textureExistElseLoad is called
// only when steppedResidency gives a new state, so repeating a call with the same flags does
// nothing more.
void LwoLoader::loadTextures(ObjectLinkedList<SGIObject>* textures, bool permanent, bool preload) {
    if (textures == nullptr) return;
    // An empty list starts with a null cursor, so the loop runs zero times.
    textures->cursor = textures->count > 0 ? textures->head : nullptr;
    for (int i = 0; i < textures->count && textures->cursor != nullptr; ++i) {
        SGIObject* reference = textures->cursor->object;
        SGI* texture = reference != nullptr ? reference->texture : nullptr;
        if (texture != nullptr) {
            int next = steppedResidency(texture->residencyState, permanent, preload);
            if (next != texture->residencyState) {
                texture->textureExistElseLoad();
                texture->residencyState = next;
            }
        }
        textures->cursor = textures->cursor->next;
    }
}

// Sums each polygon's normal into the vertex groups of its texture index, then scales every sum to
// unit length; the sums add onto whatever the group lists already hold.
void LwoLoader::createNormalsForLayers() {
    if (textureIndex == nullptr || !allExist(corner1, corner2, corner3) ||
        !allExist(polygonNormalX, polygonNormalY, polygonNormalZ) || vertexNormalY == nullptr ||
        vertexNormalZ == nullptr || vertexNormalCount == nullptr) {
        return;
    }
    int groups = groupCount();
    // The polygon count is capped by the corner lists, the texture indices and the polygon
    // normals, since each is indexed by k.
    int polygons = std::min({shortest(corner1, corner2, corner3), sizeOf(textureIndex),
                             shortest(polygonNormalX, polygonNormalY, polygonNormalZ)});
    // Polygon k adds to group textureIndex[k]; visiting the polygons in order
    // adds to every group in the same order as a pass per texture would.
    for (int k = 0; k < polygons; ++k) {
        int t = textureIndex->data[k];
        if (t < 0 || t >= groups) continue;  // untextured, or a texture without a group
        FloatArrayList* vx = vertexNormalX->getObject(t);
        FloatArrayList* vy = vertexNormalY->getObject(t);
        FloatArrayList* vz = vertexNormalZ->getObject(t);
        IntArrayList* counts = vertexNormalCount->getObject(t);
        if (!allExist(vx, vy, vz) || counts == nullptr) continue;
        // Corners are checked against each group's own lists. Example: bound 5 and corners (1, 7,
        // 3) add to vertices 1 and 3 only, and their counts rise by 1.
        const unsigned bound = static_cast<unsigned>(std::min(shortest(vx, vy, vz), sizeOf(counts)));
        const int corners[3] = {corner1->data[k], corner2->data[k], corner3->data[k]};
        for (int corner : corners) {
            if (static_cast<unsigned>(corner) >= bound) continue;
            vx->data[corner] += polygonNormalX->data[k];
            vy->data[corner] += polygonNormalY->data[k];
            vz->data[corner] += polygonNormalZ->data[k];
            counts->data[corner] += 1;
        }
    }
    for (int i = 0; i < groups; ++i) {
        FloatArrayList* vx = vertexNormalX->getObject(i);
        FloatArrayList* vy = vertexNormalY->getObject(i);
        FloatArrayList* vz = vertexNormalZ->getObject(i);
        if (!allExist(vx, vy, vz)) continue;
        int vertices = shortest(vx, vy, vz);
        for (int j = 0; j < vertices; ++j) {
            float x = vx->data[j], y = vy->data[j], z = vz->data[j];
            // Example: a sum of (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0).
            float len = std::sqrt(x * x + y * y + z * z);
            // A vertex that no polygon of this texture touches has a sum of
            // no length; it stays as it is instead of becoming NaN.
            if (len == 0.0f) continue;
            vx->data[j] = x / len;
            vy->data[j] = y / len;
            vz->data[j] = z / len;
        }
    }
}
