// LwoLoader: the texture coordinates of every triangle corner, per texture
// layer, by the projection each surface has in the layer: planar,
// cylindrical, spherical, cubic, front, or a UV map.
//
// Angles are degrees converted with 3.14 / 180, as everywhere in the
// player; the 3.14 of the cylinder is a double and that of the sphere a
// float, so the coordinates match the textures the scenes were made with.
#include "assets/LwoLoader.h"

#include <cmath>

#include "foundation/StringArrayList.h"
#include "foundation/StringLinkedList.h"
#include "importer/ListTools.h"
#include "render/Matris.h"
#include "render/Rotations.h"

namespace {

float valueAt(ObjectLinkedList<FloatArrayList>* lists, const String& layer, int surface) {
    FloatArrayList* list = ListTools::named(lists, layer);
    return list != nullptr ? list->getFloat(surface) : 0.0f;
}

// One projection's inputs for one corner: the point relative to the
// texture centre, the texture size, the triangle's normal.
struct Corner {
    float dx, dy, dz;
    float sx, sy, sz;
    float nx, ny, nz;
    float wrapWidth, wrapHeight;
    int axis;
};

// u = a / sizeA + 0.5, v = -b / sizeB + 0.5; false for a zero size.
bool planar(float a, float sizeA, float b, float sizeB, float* u, float* v) {
    if (sizeA == 0.0f || sizeB == 0.0f) return false;
    *u = a / sizeA + 0.5f;
    *v = -b / sizeB + 0.5f;
    return true;
}

bool cubic(const Corner& c, float* u, float* v) {
    const float ax = std::fabs(c.nx);
    const float ay = std::fabs(c.ny);
    const float az = std::fabs(c.nz);
    // Z is tested first: it wins a tie with X.
    if (az >= ax && az >= ay) return planar(c.dx, c.sx, c.dy, c.sy, u, v);
    if (ax >= az && ax >= ay) return planar(c.dz, c.sz, c.dy, c.sy, u, v);
    return planar(c.dx, c.sx, c.dz, c.sz, u, v);
}

bool cylindrical(const Corner& c, float* u, float* v) {
    if (c.sx == 0.0f || c.sy == 0.0f || c.sz == 0.0f) return false;
    float a, b, w;
    switch (c.axis) {
        case 1:
            a = -c.dz / c.sz;
            b = c.dy / c.sy;
            w = -c.dx / c.sx;
            break;
        case 2:
            a = c.dx / c.sx;
            b = -c.dz / c.sz;
            w = -c.dy / c.sy;
            break;
        case 3:
            a = c.dx / c.sx;
            b = c.dy / c.sy;
            w = -c.dz / c.sz;
            break;
        default:
            return false;
    }
    double t = std::atan2(static_cast<double>(b), static_cast<double>(a));
    *u = static_cast<float>(1.0 - (0.5 * c.wrapWidth * t / 3.14 + 0.25));
    *v = static_cast<float>(0.5 + w);
    return true;
}

bool spherical(const Corner& c, float* u, float* v) {
    float a, b, e;
    switch (c.axis) {
        case 1:
            a = -c.dz;
            b = -c.dy;
            e = -c.dx;
            break;
        case 2:
            a = c.dx;
            b = c.dz;
            e = -c.dy;
            break;
        case 3:
            a = c.dx;
            b = -c.dy;
            e = -c.dz;
            break;
        default:
            return false;
    }
    double r = std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b + static_cast<double>(e) * e);
    // A point at the centre has no direction.
    if (r == 0.0) return false;
    double t = std::atan2(static_cast<double>(b), static_cast<double>(a));
    *u = static_cast<float>(c.wrapWidth * 0.5 * (t / 3.14f) + c.wrapWidth * -0.25);
    *v = static_cast<float>(std::asin(e / r) * c.wrapHeight * 0.25 + c.wrapHeight * 0.5);
    return true;
}

}  // namespace

void LwoLoader::calcTextureMapping() {
    const int triangles = textureIndex != nullptr ? textureIndex->size : 0;
    ObjectLinkedList<FloatArrayList>** lists[6] = {&u1Layers, &v1Layers, &u2Layers, &v2Layers, &u3Layers, &v3Layers};
    for (ObjectLinkedList<FloatArrayList>** list : lists) ListTools::replace(*list, new ObjectLinkedList<FloatArrayList>());
    // The draw's cached first layers lived in the lists just replaced.
    firstU1 = firstV1 = firstU2 = firstV2 = firstU3 = firstV3 = nullptr;
    // The UV maps may have changed since the last projection.
    delete uvFirstEntries;
    uvFirstEntries = nullptr;
    if (layerNames == nullptr) return;

    int layers = 0;
    const char** keys = textsOf(layerNames, &layers);
    for (int i = 0; i < layers; ++i)
        for (ObjectLinkedList<FloatArrayList>** list : lists) (*list)->addLast(new FloatArrayList(triangles), String(keys[i]));
    for (int i = 0; i < layers; ++i) {
        String key(keys[i]);
        FloatArrayList* coordinates[6];
        for (int k = 0; k < 6; ++k) coordinates[k] = (*lists[k])->getObject(i);
        for (int p = 0; p < triangles; ++p) {
            for (int c = 0; c < 3; ++c) {
                float u = 0.0f;
                float v = 0.0f;
                calcUVForAVertices(p, c, &u, &v, key);
                coordinates[2 * c]->setFloat(u, p);
                coordinates[2 * c + 1]->setFloat(v, p);
            }
        }
    }
    free(keys);
}

void LwoLoader::calcUVForAVertices(int triangle, int corner, float* u, float* v, String key) {
    IntArrayList* projections = ListTools::named(surfaceProjections, key);
    IntArrayList* axes = ListTools::named(textureAxis, key);
    if (projections == nullptr || axes == nullptr) return;
    ObjectLinkedList<FloatArrayList>* needed[8] = {textureCentreX, textureCentreY, textureCentreZ, textureSizeX,
                                                   textureSizeY,   textureSizeZ,   textureParameter0,
                                                   textureParameter1};
    for (ObjectLinkedList<FloatArrayList>* lists : needed)
        if (ListTools::named(lists, key) == nullptr) return;

    const int s = textureIndex != nullptr ? textureIndex->getInt(triangle) : 0;
    IntArrayList* cornerList = corner == 0 ? corner1 : corner == 1 ? corner2 : corner == 2 ? corner3 : nullptr;
    const int point = cornerList != nullptr ? cornerList->getInt(triangle) : 0;
    const float x = vertexX != nullptr ? vertexX->getFloat(point) : 0.0f;
    const float y = vertexY != nullptr ? vertexY->getFloat(point) : 0.0f;
    const float z = vertexZ != nullptr ? vertexZ->getFloat(point) : 0.0f;
    Corner c;
    c.dx = x - valueAt(textureCentreX, key, s);
    c.dy = y - valueAt(textureCentreY, key, s);
    c.dz = z - valueAt(textureCentreZ, key, s);
    c.sx = valueAt(textureSizeX, key, s);
    c.sy = valueAt(textureSizeY, key, s);
    c.sz = valueAt(textureSizeZ, key, s);
    c.nx = polygonNormalX != nullptr ? polygonNormalX->getFloat(triangle) : 0.0f;
    c.ny = polygonNormalY != nullptr ? polygonNormalY->getFloat(triangle) : 0.0f;
    c.nz = polygonNormalZ != nullptr ? polygonNormalZ->getFloat(triangle) : 0.0f;
    c.wrapWidth = valueAt(textureParameter0, key, s);
    c.wrapHeight = valueAt(textureParameter1, key, s);
    c.axis = axes->getInt(s);

    float newU = 0.0f;
    float newV = 0.0f;
    bool computed = false;
    switch (projections->getInt(s)) {
        case 1: {
            // Planar: (0, 0) unless the axis is one of the three.
            computed = true;
            if (c.axis == 1) {
                planar(c.dz, c.sz, c.dy, c.sy, &newU, &newV);
            } else if (c.axis == 2) {
                // Along Y the layer's rotation turns the point first, its
                // height left out.
                bool turned = ListTools::named(textureRotationX, key) != nullptr && ListTools::named(textureRotationY, key) != nullptr &&
                              ListTools::named(textureRotationZ, key) != nullptr;
                float heading = turned ? valueAt(textureRotationX, key, s) : 0.0f;
                float pitch = turned ? valueAt(textureRotationY, key, s) : 0.0f;
                float bank = turned ? valueAt(textureRotationZ, key, s) : 0.0f;
                float rx, ry, rz;
                initRotate(c.dx, 0.0f, c.dz, heading, pitch, bank, &rx, &ry, &rz);
                planar(rx, c.sx, rz, c.sz, &newU, &newV);
            } else if (c.axis == 3) {
                planar(c.dx, c.sx, c.dy, c.sy, &newU, &newV);
            }
            break;
        }
        case 2:
            computed = cylindrical(c, &newU, &newV);
            break;
        case 3:
            computed = spherical(c, &newU, &newV);
            break;
        case 4:
            computed = cubic(c, &newU, &newV);
            break;
        case 5:
            computed = planar(c.dx, c.sx, c.dy, c.sy, &newU, &newV);
            break;
        case 6:
            computed = uvOfPoint(key, s, point, &newU, &newV);
            break;
        default:
            break;
    }
    if (!computed) return;
    *u = newU;
    *v = newV;
}

bool LwoLoader::uvOfPoint(const String& key, int surface, int point, float* u, float* v) {
    StringArrayList* mapNames = ListTools::named(vertexMapNames, key);
    if (mapNames == nullptr) return false;
    String map(mapNames->getString(surface));
    FloatArrayList* us = ListTools::named(ListTools::first(vmapFloats1), map);
    FloatArrayList* vs = ListTools::named(ListTools::first(vmapFloats2), map);
    IntArrayList* points = ListTools::named(ListTools::first(vmapInts1), map);
    if (us == nullptr || vs == nullptr || points == nullptr) return false;

    // The first entry of each point, found through an index built once per
    // map.
    const int vertices = vertexX != nullptr ? vertexX->size : 0;
    if (uvFirstEntries == nullptr) uvFirstEntries = new ObjectLinkedList<IntArrayList>();
    IntArrayList* firstEntry = uvFirstEntries->getObject(map);
    // An index made for other points is made again.
    if (firstEntry != nullptr && firstEntry->size != vertices) {
        uvFirstEntries->removeAllObjects();
        firstEntry = nullptr;
    }
    if (firstEntry == nullptr) {
        firstEntry = uvFirstEntries->addLast(new IntArrayList(vertices), map);
        firstEntry->clearBuffer(-1);
        for (int j = points->size - 1; j >= 0; --j) firstEntry->setInt(j, points->getInt(j));
    }
    int entry = firstEntry->getInt(point);
    if (static_cast<unsigned>(point) >= static_cast<unsigned>(firstEntry->size) || entry < 0) return false;
    *u = us->getFloat(entry);
    // The map's v runs upwards.
    *v = static_cast<float>(std::fabs(static_cast<double>(vs->getFloat(entry)) - 1.0));
    return true;
}

void LwoLoader::initRotate(float x, float y, float z, float heading, float pitch, float bank, float* outX,
                           float* outY, float* outZ) {
    // bank about Z, pitch about X, heading about Y: the order an object's
    // matrices are multiplied in, with no pivot and no position.
    Rotations::makeObject3dMatris(heading, pitch, bank, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, projectionMatrix1,
                                  projectionMatrix2, projectionMatrix3, projectionMatrix4, projectionMatrix5);
    Matris::mul4x4Matris(projectionMatrix4, projectionMatrix1, projectionMatrix6);
    Matris::mul4x4Matris(projectionMatrix6, projectionMatrix3, projectionMatrix7);
    Matris::mul4x4Matris(projectionMatrix7, projectionMatrix2, projectionMatrix8);
    Matris::mul4x4Matris(projectionMatrix8, projectionMatrix5, projectionMatrix6);
    const float (*m)[4] = projectionMatrix6;
    *outX = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
    *outY = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
    *outZ = x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2];
}
