/*
 * Builds, frees and checks the three list groups of a model cache record: corners and vertex
 * coordinates, per-polygon drawing attributes, and bone entries. Each make function frees its own
 * group first, sizes the new lists from recordsOf of the counts, then folds complete() into
 * outOfMemory, so the flag can turn on but never off. makeAttributes sizes its lists from
 * polygonCount, so it belongs after makeGeometry; a later makeGeometry with another count leaves
 * the attribute lists the wrong size, which complete() reports.
 */
#include "assets/ModelCacheContent.h"

#include <new>

namespace {

// Nulling after delete lets a make function's release and the destructor run over the same pointer
// without a double delete.
template <typename T>
void release(T*& p) {
    delete p;
    p = nullptr;
}

// A list counts only if it exists and its size equals the expected records exactly.
bool hasSlots(const IntArrayList* list, int n) { return list != nullptr && list->size == n; }
bool hasSlots(const FloatArrayList* list, int n) { return list != nullptr && list->size == n; }

}  // namespace

ModelCacheContent::ModelCacheContent()
    : polygonCount(0),
      vertexCount(0),
      corner1(nullptr),
      corner2(nullptr),
      corner3(nullptr),
      vertexX(nullptr),
      vertexY(nullptr),
      vertexZ(nullptr),
      hasAttributes(false),
      textureCount(0),
      texturePaths(nullptr),
      u1(nullptr),
      v1(nullptr),
      u2(nullptr),
      v2(nullptr),
      u3(nullptr),
      v3(nullptr),
      colour(nullptr),
      texture(nullptr),
      hasBones(false),
      boneCount(0),
      boneIndex(nullptr),
      boneWeight(nullptr),
      outOfMemory(false) {}

ModelCacheContent::~ModelCacheContent() {
    releaseGeometry();
    releaseAttributes();
    releaseBones();
}

void ModelCacheContent::releaseGeometry() {
    release(corner1);
    release(corner2);
    release(corner3);
    release(vertexX);
    release(vertexY);
    release(vertexZ);
}

void ModelCacheContent::releaseAttributes() {
    delete[] texturePaths;
    texturePaths = nullptr;
    release(u1);
    release(v1);
    release(u2);
    release(v2);
    release(u3);
    release(v3);
    release(colour);
    release(texture);
    hasAttributes = false;
}

void ModelCacheContent::releaseBones() {
    release(boneIndex);
    release(boneWeight);
    hasBones = false;
}

void ModelCacheContent::makeGeometry(int polygons, int vertices) {
    releaseGeometry();
    polygonCount = polygons;
    vertexCount = vertices;
    // A count of -3 gives 0 records here, while polygonCount keeps -3 as read.
    int p = recordsOf(polygons);
    int v = recordsOf(vertices);
    corner1 = new IntArrayList(p);
    corner2 = new IntArrayList(p);
    corner3 = new IntArrayList(p);
    vertexX = new FloatArrayList(v);
    vertexY = new FloatArrayList(v);
    vertexZ = new FloatArrayList(v);
    // Or-ing keeps a failure already recorded by an earlier group or by a reader.
    outOfMemory = outOfMemory || !complete();
}

void ModelCacheContent::makeAttributes(int textures) {
    releaseAttributes();
    hasAttributes = true;
    textureCount = textures;
    // The array is allocated without throwing, so a huge file count leaves texturePaths null
    // instead of ending the read.
    int t = recordsOf(textures);
    // The count comes from a file: a failed allocation leaves no paths, which
    // complete() reports.
    if (t > 0) texturePaths = new (std::nothrow) String[t];
    int p = recordsOf(polygonCount);
    u1 = new FloatArrayList(p);
    v1 = new FloatArrayList(p);
    u2 = new FloatArrayList(p);
    v2 = new FloatArrayList(p);
    u3 = new FloatArrayList(p);
    v3 = new FloatArrayList(p);
    colour = new IntArrayList(p);
    texture = new IntArrayList(p);
    outOfMemory = outOfMemory || !complete();
}

void ModelCacheContent::makeBones(int entries) {
    releaseBones();
    hasBones = true;
    boneCount = entries;
    int n = recordsOf(entries);
    boneIndex = new IntArrayList(n);
    boneWeight = new FloatArrayList(n);
    outOfMemory = outOfMemory || !complete();
}

bool ModelCacheContent::complete() const {
    int p = recordsOf(polygonCount);
    int v = recordsOf(vertexCount);
    if (!hasSlots(corner1, p) || !hasSlots(corner2, p) || !hasSlots(corner3, p)) return false;
    if (!hasSlots(vertexX, v) || !hasSlots(vertexY, v) || !hasSlots(vertexZ, v)) return false;
    if (hasAttributes) {
        // A texture count of 0 or below needs no paths, so a null texturePaths is accepted then.
        if (recordsOf(textureCount) > 0 && texturePaths == nullptr) return false;
        if (!hasSlots(u1, p) || !hasSlots(v1, p) || !hasSlots(u2, p) || !hasSlots(v2, p) ||
            !hasSlots(u3, p) || !hasSlots(v3, p) || !hasSlots(colour, p) || !hasSlots(texture, p)) {
            return false;
        }
    }
    if (hasBones) {
        int n = recordsOf(boneCount);
        if (!hasSlots(boneIndex, n) || !hasSlots(boneWeight, n)) return false;
    }
    return true;
}

bool ModelCacheContent::cornersInRange() const {
    if (corner1 == nullptr || corner2 == nullptr || corner3 == nullptr) return false;
    // With vertexCount 4 the bound is 4, so corner 3 passes while 4 and -1 fail. A vertexCount of
    // 0 or below makes any polygon fail.
    const unsigned bound = static_cast<unsigned>(recordsOf(vertexCount));
    int p = recordsOf(polygonCount);
    // Reads p entries from each corner list, so it relies on complete() having held.
    for (int i = 0; i < p; ++i) {
        // A negative index wraps above any bound.
        if (static_cast<unsigned>(corner1->getInt(i)) >= bound || static_cast<unsigned>(corner2->getInt(i)) >= bound ||
            static_cast<unsigned>(corner3->getInt(i)) >= bound) {
            return false;
        }
    }
    return true;
}
