// LwoLoader: the colours of the triangle corners (colourMapRed, Green, Blue:
// first, second and third corner; -1 no colour) from the surfaces and the
// colour maps, and the per-polygon UV maps over the texture coordinates.
//
// A map entry names a point; it reaches a corner whose point it is. The
// triangles are indexed by their points, so each pass is linear in the
// triangles and the entries. A per-polygon entry reaches the triangles its
// polygon was cut into.
#include "assets/LwoLoader.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "assets/SGIObject.h"
#include "foundation/FileTools.h"
#include "foundation/StringArrayList.h"
#include "foundation/StringLinkedList.h"
#include "importer/ListTools.h"

namespace {

// Builds a map list whose one element, "COLR", holds one int per triangle, each -1 for no colour;
// calcColour makes one for each of the three corners and reads it back through ListTools::first.
ObjectLinkedList<IntArrayList>* noColours(int triangles) {
    IntArrayList* colours = new IntArrayList(triangles);
    colours->clearBuffer(-1);
    ObjectLinkedList<IntArrayList>* list = new ObjectLinkedList<IntArrayList>();
    list->addLast(colours, String("COLR"));
    return list;
}

// Per point (0..points-1) the triangles (below triangles) that have it as a
// corner, in triangle order; a triangle is listed once for each of its
// corners that is the point.
class TrianglesOfPoint {
public:
    // Builds the point-to-triangle index in two passes, a count and then a fill. Example with 3
    // points, t0 = (0,1,2) and t1 = (0,2,2): the counts land one slot up as start = [0,2,1,3],
    // which the running sum turns into [0,2,3,6]. The list is then [t0,t1 | t0 | t0,t1,t1], so
    // point 2 lists t1 twice. Corners outside 0..points-1 are skipped in both passes, so 3 *
    // triangles is only an upper bound on the entries used.
    TrianglesOfPoint(const IntArrayList* a, const IntArrayList* b, const IntArrayList* c, int triangles, int points)
        : start(points + 1), list(3 * triangles) {
        const IntArrayList* corners[3] = {a, b, c};
        for (int t = 0; t < triangles; ++t)
            for (const IntArrayList* corner : corners) count(corner->getInt(t), points);
        // Running sum: start[q] becomes the index of point q's first triangle, and start[points]
        // becomes the total number of entries.
        for (int q = 0; q < points; ++q) start.setInt(start.getInt(q) + start.getInt(q + 1), q + 1);
        // Per point, the slots filled so far. Because t rises, each point's triangles come out in
        // triangle order.
        IntArrayList filled(points);
        for (int t = 0; t < triangles; ++t) {
            for (const IntArrayList* corner : corners) {
                int q = corner->getInt(t);
                if (q < 0 || q >= points) continue;
                list.setInt(t, start.getInt(q) + filled.getInt(q));
                filled.setInt(filled.getInt(q) + 1, q);
            }
        }
    }
    // The triangles of point q are list[first(q)] .. list[end(q) - 1].
    int first(int q) const { return valid(q) ? start.getInt(q) : 0; }
    // A point outside 0..points-1 gives the empty range 0..0, so a map entry that names an unknown
    // point colours nothing.
    int end(int q) const { return valid(q) ? start.getInt(q + 1) : 0; }
    int triangle(int i) const { return list.getInt(i); }

private:
    IntArrayList start;
    IntArrayList list;

    // q + 1 < start.size is the same as q < points, since start has points + 1 entries.
    bool valid(int q) const { return q >= 0 && q + 1 < start.size; }
    void count(int q, int points) {
        // The count is stored at q + 1 rather than q, so the running sum in the constructor yields
        // start offsets directly with no shift.
        if (q >= 0 && q < points) start.setInt(start.getInt(q + 1) + 1, q + 1);
    }
};

// Per polygon, its first triangle and the number of triangles it was cut
// into (consecutive triangles of one polygon number).
class TrianglesOfPolygon {
public:
    // One slot per polygon number, up to the largest number plus one. first starts at -1, so a
    // polygon that gave no triangle keeps -1, and callers test for that. Example: polygonOf =
    // [0,0,1,3] gives first 0, 2 and 3 for polygons 0, 1 and 3, with counts 2, 1 and 1. This
    // relies on a polygon's triangles being consecutive, as computeChunkPOLS stores them.
    TrianglesOfPolygon(const IntArrayList* polygonOf, int triangles) : first(polygonsOf(polygonOf, triangles)), count(first.size) {
        first.clearBuffer(-1);
        for (int t = 0; t < triangles; ++t) {
            int p = polygonOf->getInt(t);
            if (first.getInt(p) < 0) first.setInt(t, p);
            count.setInt(count.getInt(p) + 1, p);
        }
    }
    int firstTriangle(int polygon) const { return first.getInt(polygon); }
    int countOf(int polygon) const { return count.getInt(polygon); }

private:
    IntArrayList first;
    IntArrayList count;

    // A negative polygon number never raises the count.
    static int polygonsOf(const IntArrayList* polygonOf, int triangles) {
        int n = 0;
        for (int t = 0; t < triangles; ++t)
            if (polygonOf->getInt(t) >= n) n = polygonOf->getInt(t) + 1;
        return n;
    }
};

}  // namespace

// Always resets the three corner lists to -1 for every triangle before anything else. The later
// passes, calcVMAP and calcRGBVMAD, return early without these lists, so this must run first. key
// selects the layer's image slots and surface images by name.
void LwoLoader::calcColour(String key) {
    const int triangles = ListTools::sizeOf(textureIndex);
    ListTools::replace(colourMapRed, noColours(triangles));
    ListTools::replace(colourMapGreen, noColours(triangles));
    ListTools::replace(colourMapBlue, noColours(triangles));
    if (layerNames == nullptr) return;
    ObjectArrayList<SGIObject>* slots = ListTools::named(surfaceTextureLayers, key);
    IntArrayList* images = ListTools::named(surfaceImages, key);
    IntArrayList* colours = ListTools::first(polygonColour);
    if (slots == nullptr || images == nullptr || colours == nullptr) return;
    IntArrayList* cornerA = ListTools::first(colourMapRed);
    IntArrayList* cornerB = ListTools::first(colourMapGreen);
    IntArrayList* cornerC = ListTools::first(colourMapBlue);

    // A textured surface has no colour; another its own. The image of a
    // surface outside the layer's list is none.
    for (int p = 0; p < triangles; ++p) {
        // Example: surface 2 with images[2] = 5 gives -1 when slot 5 has a texture, and colours[2]
        // otherwise. A surface outside colours also gives -1.
        int s = textureIndex->getInt(p);
        int image = s >= 0 && s < images->size ? images->getInt(s) : -1;
        SGIObject* reference = slots->getObject(image);
        int colour = reference != nullptr && reference->texture != nullptr ? -1
                     : s >= 0 && s < colours->size                            ? colours->getInt(s)
                                                                              : -1;
        // Every corner starts with its surface's flat colour; the map entries below override
        // single corners.
        cornerA->setInt(colour, p);
        cornerB->setInt(colour, p);
        cornerC->setInt(colour, p);
    }

    // Every colour map reaches every surface that names one; a later map
    // wins, and a point that is two corners colours both.
    ObjectLinkedList<IntArrayList>* mapColours = ListTools::first(vmapColours1);
    ObjectLinkedList<IntArrayList>* mapPoints = ListTools::first(vmapColours2);
    StringArrayList* surfaceMaps = ListTools::first(surfaceVertexColours);
    if (mapColours == nullptr || mapPoints == nullptr || surfaceMaps == nullptr) return;
    if (corner1 == nullptr || corner2 == nullptr || corner3 == nullptr) return;
    // The index covers only triangles inside both corner3 and textureIndex, so every triangle it
    // returns can be read from both lists.
    const int bound = corner3->size < triangles ? corner3->size : triangles;
    // The number of points is taken from vertexX, so map entries naming points beyond the PNTS
    // chunk find no triangles.
    TrianglesOfPoint around(corner1, corner2, corner3, bound, vertexX != nullptr ? vertexX->size : 0);
    // Map m's colours and points are paired by position in their lists, not by name, and the j-th
    // value colours the j-th point.
    for (int m = 0; m < mapColours->count && m < mapPoints->count; ++m) {
        IntArrayList* values = mapColours->getObject(m);
        IntArrayList* entries = mapPoints->getObject(m);
        if (values == nullptr || entries == nullptr) continue;
        for (int j = 0; j < entries->size; ++j) {
            const int q = entries->getInt(j);
            for (int i = around.first(q); i < around.end(q); ++i) {
                const int p = around.triangle(i);
                const int s = textureIndex->getInt(p);
                if (s < 0 || s >= surfaceMaps->size || hasNoName(surfaceMaps->getString(s))) continue;
                if (corner1->getInt(p) == q) cornerA->setInt(values->getInt(j), p);
                if (corner2->getInt(p) == q) cornerB->setInt(values->getInt(j), p);
                if (corner3->getInt(p) == q) cornerC->setInt(values->getInt(j), p);
            }
        }
    }
}

// Pairs values and points by map name and ignores its argument. Unlike calcColour, a map colours
// only the triangles of the surface named in its own name, not every surface with a colour map.
void LwoLoader::calcVMAP(String) {
    ObjectLinkedList<IntArrayList>* mapColours = ListTools::first(vmapColours1);
    ObjectLinkedList<IntArrayList>* mapPoints = ListTools::first(vmapColours2);
    StringLinkedList* mapNames = ListTools::first(vmapNames);
    IntArrayList* cornerA = ListTools::first(colourMapRed);
    IntArrayList* cornerB = ListTools::first(colourMapGreen);
    IntArrayList* cornerC = ListTools::first(colourMapBlue);
    if (mapColours == nullptr || mapPoints == nullptr || mapNames == nullptr) return;
    if (cornerA == nullptr || cornerB == nullptr || cornerC == nullptr) return;
    if (corner1 == nullptr || corner2 == nullptr || corner3 == nullptr || textureIndex == nullptr) return;

    int mapCount = 0;
    int surfaces = 0;
    const char** names = textsOf(mapNames, &mapCount);
    const char** surfaceNamesRead = textsOf(surfaceNames, &surfaces);
    // Uses corner1's size as the triangle count and vertexX's size as the point count, the same
    // bounds calcColour uses.
    TrianglesOfPoint around(corner1, corner2, corner3, corner1->size, vertexX != nullptr ? vertexX->size : 0);
    for (int i = 0; i < mapCount; ++i) {
        String mapName(names[i]);
        IntArrayList* values = mapColours->getObject(mapName);
        IntArrayList* entries = mapPoints->getObject(mapName);
        // The surface a map colours: the text after the first "_" of its name.
        String surface(mapName);
        surface.seekForwardAndCutTheBack('_');
        if (values == nullptr || entries == nullptr) continue;
        for (int j = 0; j < entries->size; ++j) {
            const int q = entries->getInt(j);
            for (int k = around.first(q); k < around.end(q); ++k) {
                const int p = around.triangle(k);
                const int s = textureIndex->getInt(p);
                // A surface number with no name reads as the name "0".
                const char* name = s >= 0 && s < surfaces ? surfaceNamesRead[s] : "0";
                if (!sameName(name, surface.data)) continue;
                // An entry colours the first corner that is its point.
                if (corner1->getInt(p) == q) {
                    cornerA->setInt(values->getInt(j), p);
                } else if (corner2->getInt(p) == q) {
                    cornerB->setInt(values->getInt(j), p);
                } else {
                    cornerC->setInt(values->getInt(j), p);
                }
            }
        }
    }
    // textsOf allocates only the array of pointers, and the strings stay in their lists, so only
    // the arrays are freed. They are null when a list is empty.
    free(names);
    free(surfaceNamesRead);
}

// Per-polygon colour maps: each entry names a polygon and one of its points, and it colours, in
// every triangle that polygon was cut into, the first corner holding that point. The result
// overwrites whatever calcColour and calcVMAP set for that corner.
void LwoLoader::calcRGBVMAD() {
    StringLinkedList* mapNames = ListTools::first(rgbVmadNames);
    ObjectLinkedList<IntArrayList>* mapColours = ListTools::first(rgbVmadInts1);
    ObjectLinkedList<IntArrayList>* mapPoints = ListTools::first(rgbVmadInts2);
    ObjectLinkedList<IntArrayList>* mapPolygons = ListTools::first(rgbVmadInts3);
    StringArrayList* surfaceMaps = ListTools::first(surfaceVertexColours);
    IntArrayList* cornerA = ListTools::first(colourMapRed);
    IntArrayList* cornerB = ListTools::first(colourMapGreen);
    IntArrayList* cornerC = ListTools::first(colourMapBlue);
    if (mapNames == nullptr || mapColours == nullptr || mapPoints == nullptr || mapPolygons == nullptr ||
        surfaceMaps == nullptr) {
        return;
    }
    if (cornerA == nullptr || cornerB == nullptr || cornerC == nullptr) return;
    if (corner1 == nullptr || corner2 == nullptr || corner3 == nullptr || textureIndex == nullptr) return;
    if (polygonSurface == nullptr) return;

    // polygonSurface holds each triangle's polygon number, as computeChunkPOLS stores it in LWO2
    // mode.
    const int triangles = ListTools::sizeOf(textureIndex);
    TrianglesOfPolygon polygons(polygonSurface, triangles);
    int mapCount = 0;
    const char** names = textsOf(mapNames, &mapCount);
    // The loop stops at the shorter of the colour list and the name list; values, points and
    // polygons are then looked up by name.
    for (int i = 0; i < mapColours->count && i < mapCount; ++i) {
        String mapName(names[i]);
        IntArrayList* values = mapColours->getObject(mapName);
        IntArrayList* entries = mapPoints->getObject(mapName);
        IntArrayList* polygonOf = mapPolygons->getObject(mapName);
        if (values == nullptr || entries == nullptr || polygonOf == nullptr) continue;
        for (int j = 0; j < polygonOf->size; ++j) {
            int polygon = polygonOf->getInt(j);
            int point = entries->getInt(j);
            int first = polygons.firstTriangle(polygon);
            // first < 0 marks a polygon with no triangles, for example one with fewer than three
            // points, and the entry is then skipped.
            for (int p = first; first >= 0 && p < first + polygons.countOf(polygon); ++p) {
                // Only triangles of the surfaces that may name colour maps.
                int s = textureIndex->getInt(p);
                // Surfaces are checked only by range here; unlike calcColour, a surface with an
                // empty colour map name still takes these colours.
                if (s < 0 || s >= surfaceMaps->size) continue;
                if (point == corner1->getInt(p)) {
                    cornerA->setInt(values->getInt(j), p);
                } else if (point == corner2->getInt(p)) {
                    cornerB->setInt(values->getInt(j), p);
                } else if (point == corner3->getInt(p)) {
                    cornerC->setInt(values->getInt(j), p);
                }
            }
        }
    }
    free(names);
}

// The six UV lists are fetched by layer key before the check below; any that are missing are
// skipped per corner, and the others are still written.
void LwoLoader::calcVMAD(String key) {
    FloatArrayList* u1 = ListTools::named(u1Layers, key);
    FloatArrayList* v1 = ListTools::named(v1Layers, key);
    FloatArrayList* u2 = ListTools::named(u2Layers, key);
    FloatArrayList* v2 = ListTools::named(v2Layers, key);
    FloatArrayList* u3 = ListTools::named(u3Layers, key);
    FloatArrayList* v3 = ListTools::named(v3Layers, key);
    // Only a layer whose surfaces name a UV map takes per-polygon UV maps.
    if (!layerNamesAUvMap(key)) return;
    ObjectLinkedList<FloatArrayList>* us = ListTools::first(vmadFloats1);
    ObjectLinkedList<FloatArrayList>* vs = ListTools::first(vmadFloats2);
    ObjectLinkedList<IntArrayList>* mapPoints = ListTools::first(vmadInts1);
    ObjectLinkedList<IntArrayList>* mapPolygons = ListTools::first(vmadInts2);
    StringLinkedList* mapNames = ListTools::first(vmadNames);
    if (us == nullptr || vs == nullptr || mapPoints == nullptr || mapPolygons == nullptr || mapNames == nullptr) return;

    FileTools files;
    // Appends a fixed 13-byte line on every call that gets this far, before the corner lists are
    // checked.
    files.writeToFileEnd("Vmadishere.doc", "VMAD is here\n", 13);
    if (corner1 == nullptr || corner2 == nullptr || corner3 == nullptr || polygonSurface == nullptr) return;
    const int triangles = ListTools::sizeOf(textureIndex);
    TrianglesOfPolygon polygons(polygonSurface, triangles);
    int mapCount = 0;
    const char** names = textsOf(mapNames, &mapCount);
    // The names are appended to "map.doc" in one write after the loop: each
    // append rewrites the whole file, so it must not happen per name.
    std::string mapLines;
    for (int i = 0; i < mapCount; ++i) {
        String mapName(names[i]);
        // Empty map names are left out of the list written to map.doc.
        if (!hasNoName(mapName)) {
            mapLines.append(mapName.data, static_cast<size_t>(mapName.length));
            mapLines += '\n';
        }
        FloatArrayList* u = us->getObject(mapName);
        FloatArrayList* v = vs->getObject(mapName);
        IntArrayList* entries = mapPoints->getObject(mapName);
        IntArrayList* polygonOf = mapPolygons->getObject(mapName);
        if (u == nullptr || v == nullptr || entries == nullptr || polygonOf == nullptr) continue;
        for (int j = 0; j < polygonOf->size; ++j) {
            int polygon = polygonOf->getInt(j);
            int point = entries->getInt(j);
            float valueU = u->getFloat(j);
            // Upside down, as the UV maps are read.
            float valueV = static_cast<float>(std::fabs(static_cast<double>(v->getFloat(j)) - 1.0));
            int first = polygons.firstTriangle(polygon);
            // A polygon's triangles share its points, so one entry can write the same value into
            // several triangles.
            for (int p = first; first >= 0 && p < first + polygons.countOf(polygon); ++p) {
                if (point == corner1->getInt(p)) {
                    if (u1 != nullptr) u1->setFloat(valueU, p);
                    if (v1 != nullptr) v1->setFloat(valueV, p);
                } else if (point == corner2->getInt(p)) {
                    if (u2 != nullptr) u2->setFloat(valueU, p);
                    if (v2 != nullptr) v2->setFloat(valueV, p);
                } else if (point == corner3->getInt(p)) {
                    if (u3 != nullptr) u3->setFloat(valueU, p);
                    if (v3 != nullptr) v3->setFloat(valueV, p);
                }
            }
        }
    }
    free(names);
    // The length is passed as int; nothing is written when no map had a name.
    if (!mapLines.empty()) files.writeToFileEnd("map.doc", mapLines.data(), static_cast<int>(mapLines.size()));
}

// Returns true at the first non-empty name in the layer's list. It returns false when key has no
// list or every name in it is empty.
bool LwoLoader::layerNamesAUvMap(const String& key) {
    StringArrayList* layerMaps = ListTools::named(vertexMapNames, key);
    for (int s = 0; layerMaps != nullptr && s < layerMaps->size; ++s) {
        const char* name = layerMaps->getString(s);
        if (!hasNoName(name)) return true;
    }
    return false;
}
