#pragma once

class FloatArrayList;
class IntArrayList;

// A triangle mesh read straight from a model's lists, which it neither owns
// nor copies: three corner index lists (one entry per triangle) and three
// vertex coordinate lists, optionally with one plane per triangle (a normal
// and the plane constant n.p). The collision and visibility tests walk
// meshes through it so that lists of different lengths are never read past
// the shortest and a corner index that names no vertex is never used.
//
// It lives on the stack of one test and allocates nothing.
class MeshView {
public:
    MeshView(IntArrayList* corners1, IntArrayList* corners2, IntArrayList* corners3, FloatArrayList* xs,
             FloatArrayList* ys, FloatArrayList* zs);

    // Adds the per-triangle planes; the triangle count then also stops at
    // the shortest plane list.
    void setPlanes(FloatArrayList* nx, FloatArrayList* ny, FloatArrayList* nz, FloatArrayList* d);

    // True when every list it was given exists (corners, vertices and, after
    // setPlanes, planes).
    bool complete() const;

    // The triangles that can be read: 0 when a corner list (or, with planes,
    // a plane list) is missing.
    int triangleCount() const { return triangles; }

    // The three corners of triangle t (0 <= t < triangleCount()) as x, y, z;
    // false, with nothing written, when one of its corners names no vertex.
    bool corners(int t, float a[3], float b[3], float c[3]) const;
    // The plane of triangle t; only after setPlanes.
    void plane(int t, float n[3], float& d) const;

private:
    IntArrayList* corner[3];
    FloatArrayList* vertex[3];
    FloatArrayList* normal[3];
    FloatArrayList* distance;
    bool hasPlanes;
    int triangles;
    int vertices;

    void vertexAt(int index, float out[3]) const;
};
