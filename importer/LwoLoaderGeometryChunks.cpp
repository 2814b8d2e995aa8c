// LwoLoader: the geometry chunks of a LightWave object (points, polygons,
// polygon tags, surface names) and the mapping of tags onto surfaces.
#include "assets/LwoLoader.h"

#include <algorithm>
#include <cstdlib>

#include "assets/SGIObject.h"
#include "foundation/BinaryInput.h"
#include "foundation/StringArrayList.h"
#include "foundation/StringLinkedList.h"
#include "importer/ListTools.h"

namespace {

// An empty per-layer list (one list per texture layer, added later).
template <typename T>
void replaceWithEmpty(ObjectLinkedList<T>*& field) {
    ListTools::replace(field, new ObjectLinkedList<T>());
}

// A list holding one list of n floats (key "0").
ObjectLinkedList<FloatArrayList>* oneFloatList(int n) {
    ObjectLinkedList<FloatArrayList>* list = new ObjectLinkedList<FloatArrayList>();
    list->addLast(new FloatArrayList(n));
    return list;
}

}  // namespace

int LwoLoader::computeChunkPNTS(String& id, int size) {
    if (!chunkIs(id, "PNTS") || lwoInput == nullptr) return 0;
    int n = availableBytes(size) / 12;
    ListTools::replace(vertexX, new FloatArrayList(n));
    ListTools::replace(vertexY, new FloatArrayList(n));
    ListTools::replace(vertexZ, new FloatArrayList(n));
    ListTools::replace(collisionX, new FloatArrayList(n));
    ListTools::replace(collisionY, new FloatArrayList(n));
    ListTools::replace(collisionZ, new FloatArrayList(n));
    for (int i = 0; i < n; ++i) {
        vertexX->setFloat(lwoInput->getFloat(), i);
        vertexY->setFloat(lwoInput->getFloat(), i);
        vertexZ->setFloat(lwoInput->getFloat(), i);
    }
    return 1;
}

int LwoLoader::computeChunkPOLS(String& id, int size) {
    if (!chunkIs(id, "POLS") || lwoInput == nullptr) return 0;
    polygonCursor = 0;
    int limit = availableBytes(size);
    BinaryInput* in = lwoInput;
    const int payload = in->cursor;

    // The polygons are read twice: once to count their triangles, then to
    // store them in lists of exactly that size. A polygon may name its points
    // any number of times, so no bound taken from the file's size holds all
    // its triangles; the count of the first pass is bounded by the bytes it
    // read (every triangle takes at least one 2-byte index).
    bool cutShort = false;
    auto readPolygons = [&](bool store) {
        in->cursor = payload;
        in->resetCharCounter();
        // The polygon type (FACE, PTCH ...): every type is read as faces.
        int end = limit;
        if (lwo2Mode != 0 && in->getWord(4) == nullptr) end = 0;

        int t = 0;        // triangles read
        int polygon = 0;  // polygons read (LWO2)
        while (in->getCharCounter() < end) {
            const int polygonStart = t;
            int k = in->getShort();
            if (!in->getBinaryStatus()) {
                cutShort = true;  // half a count
                break;
            }
            // LWO2 keeps flags in the top 6 bits of the count.
            k = lwo2Mode != 0 ? (k & 0x03FF) : (k & 0xFFFF);
            int first = k > 0 ? readIndex() : 0;
            bool complete = first >= 0;
            // Triangle j is (P0, P(j+1), P(j+2)): each reads its second corner
            // and looks at its third, which the next triangle reads.
            for (int j = 0; complete && j < k - 2; ++j) {
                int b = readIndex();
                int c = b >= 0 ? peekIndex() : -1;
                complete = c >= 0;
                if (!complete) break;
                if (store) {
                    corner1->setInt(first, t);
                    corner2->setInt(b, t);
                    corner3->setInt(c, t);
                }
                ++t;
            }
            // The last point, which the last triangle only looked at.
            if (complete && k >= 2) complete = readIndex() >= 0;
            int surface = 0;
            if (complete && lwo2Mode == 0) {
                surface = in->getShort();
                complete = in->getBinaryStatus();
            }
            // The bytes after the chunk belong to the next one: a polygon
            // whose count or corners run past the chunk's end is as cut
            // short as one the end of the data cuts.
            if (in->getCharCounter() > end) complete = false;
            if (!complete) {
                // A polygon cut short gives no triangles, and nothing after
                // it is a polygon of this chunk.
                t = polygonStart;
                cutShort = true;
                break;
            }
            if (lwo2Mode != 0) {
                for (int j = polygonStart; store && j < t; ++j) polygonSurface->setInt(polygon, j);
                ++polygon;
            } else {
                // A negative surface marks a polygon followed by its detail
                // polygons: their count comes next, the polygons themselves after.
                if (surface < 0) {
                    surface = -surface;
                    in->getShort();
                }
                for (int j = polygonStart; store && j < t; ++j) textureIndex->setInt(surface - 1, j);
            }
        }
        return t;
    };

    const int triangles = readPolygons(false);
    ListTools::replace(corner1, new IntArrayList(triangles));
    ListTools::replace(corner2, new IntArrayList(triangles));
    ListTools::replace(corner3, new IntArrayList(triangles));
    ListTools::replace(textureIndex, new IntArrayList(triangles));
    ListTools::replace(polygonSurface, new IntArrayList(triangles));
    int t = readPolygons(true);
    // A list that could not be allocated holds no triangles, and then none
    // of them does.
    for (IntArrayList* list : {corner1, corner2, corner3, textureIndex, polygonSurface}) t = std::min(t, list->size);
    for (IntArrayList* list : {corner1, corner2, corner3, textureIndex, polygonSurface}) list->size = t;
    polygonCursor = t;
    if (cutShort) ++polygonsCutShort;
    return 1;
}

int LwoLoader::computeChunkPTAG(String& id, int size) {
    if (!chunkIs(id, "PTAG") || lwoInput == nullptr) return 0;
    int limit = availableBytes(size);
    BinaryInput* in = lwoInput;
    in->resetCharCounter();
    if (lwo2Mode != 0 && in->getWord(4) == nullptr) limit = 0;

    // One tag per polygon; a chunk may tag only some polygons, so the list
    // reaches every polygon that gave a triangle as well as every entry.
    int entries = (limit - 4) / 4;
    int triangles = textureIndex != nullptr ? textureIndex->size : 0;
    int polygons = entries > 0 ? entries : 0;
    if (polygonSurface != nullptr) {
        for (int t = 0; t < triangles; ++t) {
            int p = polygonSurface->getInt(t);
            if (p >= polygons) polygons = p + 1;
        }
    }
    ListTools::replace(polygonTag, new IntArrayList(polygons));
    while (in->getCharCounter() < limit) {
        int polygon = readIndex();
        if (polygon < 0) break;
        int tag = in->getShort();
        // An entry the chunk's end cuts would take its tag from the bytes
        // after it: it is not read.
        if (!in->getBinaryStatus() || in->getCharCounter() > limit) break;
        polygonTag->setInt(tag & 0xFFFF, polygon);
    }
    if (polygonSurface != nullptr) {
        for (int t = 0; t < triangles; ++t) textureIndex->setInt(polygonTag->getInt(polygonSurface->getInt(t)), t);
    }
    return 1;
}

int LwoLoader::computeChunkSRFSORTAGS(String& id, int size) {
    if (!chunkIs(id, "SRFS") && !chunkIs(id, "TAGS")) return 0;
    if (lwoInput == nullptr || partNames == nullptr) return 0;
    int limit = availableBytes(size);
    BinaryInput* in = lwoInput;
    surfaceCount = 0;
    // The tag names are the names of this chunk alone, one per surface.
    partNames->removeAllStrings();
    in->resetCharCounter();
    while (in->getCharCounter() < limit) {
        char* name = readPaddedName();
        if (name == nullptr) break;
        partNames->addLast(String(name));
        ++surfaceCount;
    }

    const int n = surfaceCount;
    ListTools::replace(surfaceFlags, new IntArrayList(n));
    ListTools::replace(surfaceTransparency, oneFloatList(n));
    replaceWithEmpty(surfaceProjections);
    ListTools::replace(surfaceSpecular, oneFloatList(n));
    replaceWithEmpty(textureWrapX);
    replaceWithEmpty(textureWrapY);
    replaceWithEmpty(textureParameter0);
    replaceWithEmpty(textureParameter1);
    replaceWithEmpty(textureAxis);
    replaceWithEmpty(textureRotationX);
    replaceWithEmpty(textureRotationY);
    replaceWithEmpty(textureRotationZ);
    replaceWithEmpty(textureCentreX);
    replaceWithEmpty(textureCentreY);
    replaceWithEmpty(textureCentreZ);
    replaceWithEmpty(textureSizeX);
    replaceWithEmpty(textureSizeY);
    replaceWithEmpty(textureSizeZ);
    ListTools::replace(imagePaths, new StringLinkedList());
    ListTools::replace(imageNames, new StringLinkedList());
    replaceWithEmpty(surfaceTextureLayers);
    replaceWithEmpty(surfaceImages);
    // The colour map names: the readers use the first element, so it is the
    // one made for these surfaces.
    if (surfaceVertexColours == nullptr) surfaceVertexColours = new ObjectLinkedList<StringArrayList>();
    surfaceVertexColours->removeAllObjects();
    surfaceVertexColours->addLast(new StringArrayList(n), String("COLR"));
    replaceWithEmpty(vertexMapNames);
    IntArrayList* colours = new IntArrayList(n);
    colours->clearBuffer(-1);
    replaceWithEmpty(polygonColour);
    polygonColour->addLast(colours, String("COLR"));
    return 1;
}

void LwoLoader::fixPolygonSurfacesOrder() {
    if (textureIndex == nullptr) return;
    int tags = 0;
    int surfaces = 0;
    const char** tagNames = textsOf(partNames, &tags);
    const char** surfaceNamesRead = textsOf(surfaceNames, &surfaces);
    if (tags > surfaceCount) tags = surfaceCount;
    if (surfaces > surfaceCount) surfaces = surfaceCount;

    // Tag i becomes the surface of the same name; one without a surface, 0.
    IntArrayList map(surfaceCount);
    for (int i = 0; i < tags; ++i) {
        for (int j = 0; j < surfaces; ++j) {
            if (sameName(tagNames[i], surfaceNamesRead[j])) {
                map.setInt(j, i);
                break;
            }
        }
    }
    for (int t = 0; t < textureIndex->size; ++t) textureIndex->setInt(map.getInt(textureIndex->getInt(t)), t);
    free(tagNames);
    free(surfaceNamesRead);
}
