// LwoLoader: the vertex maps of an LWO2 object. A map is kept as parallel
// arrays, one per field of its entries, each appended under the map's name
// to the one element ("COLR") of its map list; colour maps also list their
// names. Per-polygon maps ("VMAD") carry a polygon index in each entry.
#include "assets/LwoLoader.h"

#include <cstring>
#include <initializer_list>

#include "foundation/BinaryInput.h"
#include "foundation/StringArrayList.h"
#include "foundation/StringLinkedList.h"
#include "importer/ListTools.h"

namespace {

// The kinds of map, by their 4-byte type.
enum MapType { kPick, kUv, kWeight, kRgb, kRgba, kUnknown };

MapType typeOf(const char* type, bool perPolygon) {
    if (!perPolygon && memcmp(type, "PICK", 4) == 0) return kPick;
    if (memcmp(type, "TXUV", 4) == 0) return kUv;
    if (!perPolygon && memcmp(type, "WGHT", 4) == 0) return kWeight;
    if (memcmp(type, "RGBA", 4) == 0) return kRgba;
    if (memcmp(type, "RGB ", 4) == 0) return kRgb;
    return kUnknown;
}

// Bytes of an entry with 2-byte indices: the entry count of a map is its
// bytes divided by this.
int entryBytes(MapType type, bool perPolygon) {
    const int indices = perPolygon ? 4 : 2;
    switch (type) {
        case kUv:
            return indices + 8;
        case kWeight:
            return indices + 4;
        case kRgb:
            return indices + 12;
        case kRgba:
            return indices + 16;
        default:
            return 1;
    }
}

// The arrays of one map, all of n entries; the map lists they go to.
struct MapArrays {
    IntArrayList* points;
    IntArrayList* polygons;
    FloatArrayList* u;
    FloatArrayList* v;
    IntArrayList* colours;
};

}  // namespace

bool LwoLoader::readMapType(char type[5]) {
    char* read = lwoInput->getWord(4);
    if (read == nullptr) return false;
    memcpy(type, read, 4);
    type[4] = 0;
    return true;
}

int LwoLoader::mapBytes(int size, const String& name) {
    // The chunk less its type, dimension and padded name; the name's NUL is
    // not taken off, so dividing by an entry's bytes gives the entries.
    int pad = name.data != nullptr && name.length % 2 == 0 ? 1 : 0;
    return size - 6 - name.length - pad;
}

int LwoLoader::computeChunkVMAP2(String& id, int size) {
    if (!chunkIs(id, "VMAP") || lwoInput == nullptr) return 0;
    BinaryInput* in = lwoInput;
    const int start = in->cursor;
    const int bytes = availableBytes(size);
    const int end = start + bytes;
    char type[5];
    if (!readMapType(type)) return 0;
    MapType kind = typeOf(type, false);
    if (kind == kUnknown) return 0;
    in->getShort();  // the dimension follows from the type
    String name(readPaddedName());
    const int rest = mapBytes(bytes, name);
    const int n = rest > 0 ? rest / entryBytes(kind, false) : 0;

    if (kind == kPick) {
        if (rest >= 2) in->jumpForward(rest - 1);
        return 1;
    }
    MapArrays map = {nullptr, nullptr, nullptr, nullptr, nullptr};
    if (kind == kUv) {
        ObjectLinkedList<FloatArrayList>* us = ListTools::first(vmapFloats1);
        ObjectLinkedList<FloatArrayList>* vs = ListTools::first(vmapFloats2);
        ObjectLinkedList<IntArrayList>* points = ListTools::first(vmapInts1);
        if (us == nullptr || vs == nullptr || points == nullptr) return 0;
        map.u = us->addLast(new FloatArrayList(n), name);
        map.v = vs->addLast(new FloatArrayList(n), name);
        map.points = points->addLast(new IntArrayList(n), name);
        // The projection's index of the UV maps is rebuilt from the maps.
        delete uvFirstEntries;
        uvFirstEntries = nullptr;
    } else if (kind == kWeight) {
        ObjectLinkedList<FloatArrayList>* weights = ListTools::first(vmapFloats3);
        ObjectLinkedList<IntArrayList>* points = ListTools::first(vmapInts2);
        if (weights == nullptr || points == nullptr) return 0;
        map.u = weights->addLast(new FloatArrayList(n), name);
        map.u->clearBuffer(1.0f);
        map.points = points->addLast(new IntArrayList(n), name);
    } else {
        StringLinkedList* names = ListTools::first(vmapNames);
        ObjectLinkedList<IntArrayList>* colours = ListTools::first(vmapColours1);
        ObjectLinkedList<IntArrayList>* points = ListTools::first(vmapColours2);
        if (names == nullptr || colours == nullptr || points == nullptr) return 0;
        names->addLast(name);
        map.colours = colours->addLast(new IntArrayList(n), name);
        map.points = points->addLast(new IntArrayList(n), name);
    }
    readMapEntries(kind, n, end, map.points, nullptr, map.u, map.v, map.colours);
    return 1;
}

int LwoLoader::computeChunkVMAD(String& id, int size) {
    if (!chunkIs(id, "VMAD") || lwoInput == nullptr) return 0;
    BinaryInput* in = lwoInput;
    const int start = in->cursor;
    const int bytes = availableBytes(size);
    const int end = start + bytes;
    char type[5];
    if (!readMapType(type)) return 0;
    in->getShort();  // dimension
    String name(readPaddedName());
    MapType kind = typeOf(type, true);
    if (kind == kUnknown) return 0;
    const int rest = mapBytes(bytes, name);
    const int n = rest > 0 ? rest / entryBytes(kind, true) : 0;

    MapArrays map = {nullptr, nullptr, nullptr, nullptr, nullptr};
    if (kind == kUv) {
        StringLinkedList* names = ListTools::first(vmadNames);
        ObjectLinkedList<FloatArrayList>* us = ListTools::first(vmadFloats1);
        ObjectLinkedList<FloatArrayList>* vs = ListTools::first(vmadFloats2);
        ObjectLinkedList<IntArrayList>* points = ListTools::first(vmadInts1);
        ObjectLinkedList<IntArrayList>* polygons = ListTools::first(vmadInts2);
        if (names == nullptr || us == nullptr || vs == nullptr || points == nullptr || polygons == nullptr) return 0;
        names->addLast(name);
        map.u = us->addLast(new FloatArrayList(n), name);
        map.v = vs->addLast(new FloatArrayList(n), name);
        map.points = points->addLast(new IntArrayList(n), name);
        map.polygons = polygons->addLast(new IntArrayList(n), name);
    } else {
        StringLinkedList* names = ListTools::first(rgbVmadNames);
        ObjectLinkedList<IntArrayList>* colours = ListTools::first(rgbVmadInts1);
        ObjectLinkedList<IntArrayList>* points = ListTools::first(rgbVmadInts2);
        ObjectLinkedList<IntArrayList>* polygons = ListTools::first(rgbVmadInts3);
        if (names == nullptr || colours == nullptr || points == nullptr || polygons == nullptr) return 0;
        names->addLast(name);
        map.colours = colours->addLast(new IntArrayList(n), name);
        map.points = points->addLast(new IntArrayList(n), name);
        map.polygons = polygons->addLast(new IntArrayList(n), name);
    }
    readMapEntries(kind, n, end, map.points, map.polygons, map.u, map.v, map.colours);
    return 1;
}

void LwoLoader::readMapEntries(int kind, int n, int end, IntArrayList* points, IntArrayList* polygons,
                               FloatArrayList* u, FloatArrayList* v, IntArrayList* colours) {
    BinaryInput* in = lwoInput;
    int i = 0;
    for (; i < n; ++i) {
        int point = readIndex();
        int polygon = polygons != nullptr ? readIndex() : 0;
        float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        const int floats = kind == kUv ? 2 : kind == kWeight ? 1 : kind == kRgb ? 3 : 4;
        for (int f = 0; f < floats; ++f) values[f] = in->getFloat();
        // An entry is whole when it lies inside the chunk (4-byte indices make
        // entries longer, so there may be fewer than the bytes promise).
        if (point < 0 || polygon < 0 || !in->getBinaryStatus() || in->cursor > end) break;
        points->setInt(point, i);
        if (polygons != nullptr) polygons->setInt(polygon, i);
        if (kind == kUv) {
            u->setFloat(values[0], i);
            v->setFloat(values[1], i);
        } else if (kind == kWeight) {
            u->setFloat(values[0], i);
        } else {
            colours->setInt(static_cast<int>(packColour(values[0], values[1], values[2], values[3])), i);
        }
    }
    // The arrays keep the entries read.
    for (IntArrayList* list : {points, polygons, colours})
        if (list != nullptr && list->size > i) list->size = i;
    for (FloatArrayList* list : {u, v})
        if (list != nullptr && list->size > i) list->size = i;
}

int LwoLoader::computeChunkVCOL(String& id, int) {
    if (!chunkIs(id, "VCOL") || lwoInput == nullptr) return 0;
    StringArrayList* names = ListTools::first(surfaceVertexColours);
    if (names == nullptr || currentSurface >= surfaceCount) return 0;
    if (lwo2Mode == 0) return 1;
    lwoInput->getFloat();  // intensity
    readIndex();           // envelope
    char type[5];
    if (!readMapType(type)) return 1;
    MapType kind = typeOf(type, true);
    if (kind == kRgb || kind == kRgba) names->setString(readPaddedName(), currentSurface);
    return 1;
}

int LwoLoader::computeChunkVMAP1(String& id, int) {
    if (!chunkIs(id, "VMAP") || lwoInput == nullptr) return 0;
    char* name = readPaddedName();
    StringArrayList* names = vertexMapNames != nullptr ? vertexMapNames->getObject(imageMapName) : nullptr;
    if (names != nullptr) names->setString(name, currentSurface);
    return 1;
}
