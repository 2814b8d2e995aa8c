#pragma once

#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "foundation/String.h"

// What one model cache file holds, read and checked before any of it goes
// into a model: the counts as the file gives them and the values of every
// record. The text and the binary readers fill it, the binary writer writes
// it, and LwoLoader assembles a model from it, taking its lists over.
//
// Counts are kept as read (they may be below 1; a count below 1 has no
// records), so the binary file written from a text file holds the same
// values. Every list has exactly the count's entries or the content is not
// complete (see complete()).
class ModelCacheContent {
public:
    int polygonCount;  // P as read
    int vertexCount;   // V as read
    IntArrayList* corner1;  // P entries each
    IntArrayList* corner2;
    IntArrayList* corner3;
    FloatArrayList* vertexX;  // V entries each
    FloatArrayList* vertexY;
    FloatArrayList* vertexZ;

    // The drawable part (the full text file and the binary file).
    bool hasAttributes;
    int textureCount;      // T as read
    String* texturePaths;  // T entries; an empty path is the null text
    FloatArrayList* u1;    // P entries each: texture coordinates per corner
    FloatArrayList* v1;
    FloatArrayList* u2;
    FloatArrayList* v2;
    FloatArrayList* u3;
    FloatArrayList* v3;
    IntArrayList* colour;   // P entries: 0x00RRGGBB
    IntArrayList* texture;  // P entries: texture number as read, -1 for none

    bool hasBones;
    int boneCount;  // N as read
    IntArrayList* boneIndex;     // N entries: vertex numbers as read
    FloatArrayList* boneWeight;  // N entries

    // An allocation the reading needed failed, so the file was not read to
    // its end: whether it holds a model is not known. Set by the make
    // functions and by a reader that ran out of memory on its own.
    bool outOfMemory;

    ModelCacheContent();
    ~ModelCacheContent();

    ModelCacheContent(const ModelCacheContent&) = delete;
    ModelCacheContent& operator=(const ModelCacheContent&) = delete;

    // Zero-filled lists for the counts; each replaces what the group held,
    // and a list it cannot allocate sets outOfMemory.
    void makeGeometry(int polygons, int vertices);
    void makeAttributes(int textures);
    void makeBones(int entries);

    // Every list made has its count's entries (an allocation that failed
    // leaves a list without slots).
    bool complete() const;
    // Every corner names one of the vertices.
    bool cornersInRange() const;

    // A count as a number of records: 0 for a count below 1.
    static int recordsOf(int count) { return count > 0 ? count : 0; }

private:
    void releaseGeometry();
    void releaseAttributes();
    void releaseBones();
};
