#pragma once

class FloatArrayList;
class IntArrayList;

// Polygon and vertex normals of a model. Every corner index must name a
// vertex, i.e. a slot of each per-vertex list passed (the model loaders check
// the indices once at load, so the per-frame loops need not); each operation
// runs over the shortest of the per-triangle lists it uses.
// A normal of length 0 (a zero-area triangle, a vertex used by no triangle or
// whose normals cancel) is stored as (0, 0, 0).
class Normal {
public:
    Normal() {}
    ~Normal() {}

    // Unit normal (P2 - P3) x (P2 - P1) of every triangle into nx, ny, nz.
    static void makePolygonNormals(IntArrayList* corner1, IntArrayList* corner2, IntArrayList* corner3,
                                   FloatArrayList* x, FloatArrayList* y, FloatArrayList* z,
                                   FloatArrayList* nx, FloatArrayList* ny, FloatArrayList* nz);
    // (nx, ny, nz) of every triangle times the upper-left 3x3 of m into
    // outX, outY, outZ: no translation, no renormalisation. The corner and
    // vertex lists are not read.
    static void makePolygonNormals(const float m[4][4],
                                   IntArrayList* corner1, IntArrayList* corner2, IntArrayList* corner3,
                                   FloatArrayList* x, FloatArrayList* y, FloatArrayList* z,
                                   FloatArrayList* nx, FloatArrayList* ny, FloatArrayList* nz,
                                   FloatArrayList* outX, FloatArrayList* outY, FloatArrayList* outZ);
    // Sums the polygon normals into each corner's vertex normal, counts the
    // triangles per vertex into counts, then scales every vertex normal to
    // unit length.
    static void makeVerticesNormals(IntArrayList* corner1, IntArrayList* corner2, IntArrayList* corner3,
                                    FloatArrayList* nx, FloatArrayList* ny, FloatArrayList* nz,
                                    IntArrayList* counts,
                                    FloatArrayList* vnx, FloatArrayList* vny, FloatArrayList* vnz);
};
