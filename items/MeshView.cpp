/*
 * Bounds every walk of the mesh by the shortest of its borrowed lists. The counts are fixed at
 * construction and only lowered by setPlanes. corners checks each corner index against the vertex
 * count before it reads a vertex. A missing list contributes a size of 0, so the count drops to
 * zero instead of a null list being read. plane and vertexAt do no checks of their own and rely on
 * callers staying below triangleCount.
 */
#include "items/MeshView.h"

#include <algorithm>

#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"

namespace {

template <typename List>
int sizeOf(const List* list) {
    // A null list counts as empty.
    return list != nullptr ? list->size : 0;
}

}  // namespace

MeshView::MeshView(IntArrayList* corners1, IntArrayList* corners2, IntArrayList* corners3, FloatArrayList* xs,
                   FloatArrayList* ys, FloatArrayList* zs)
    : corner{corners1, corners2, corners3}, vertex{xs, ys, zs}, normal{nullptr, nullptr, nullptr}, distance(nullptr), hasPlanes(false) {
    // For example, corner lists of 10, 12 and 9 entries give 9 triangles.
    triangles = std::min({sizeOf(corners1), sizeOf(corners2), sizeOf(corners3)});
    vertices = std::min({sizeOf(xs), sizeOf(ys), sizeOf(zs)});
}

void MeshView::setPlanes(FloatArrayList* nx, FloatArrayList* ny, FloatArrayList* nz, FloatArrayList* d) {
    normal[0] = nx;
    normal[1] = ny;
    normal[2] = nz;
    distance = d;
    hasPlanes = true;
    // This can only lower the triangle count and never raise it.
    triangles = std::min({triangles, sizeOf(nx), sizeOf(ny), sizeOf(nz), sizeOf(d)});
}

bool MeshView::complete() const {
    for (int k = 0; k < 3; ++k) {
        if (corner[k] == nullptr || vertex[k] == nullptr) return false;
    }
    // Without planes, the normal and distance pointers are not examined.
    if (!hasPlanes) return true;
    return normal[0] != nullptr && normal[1] != nullptr && normal[2] != nullptr && distance != nullptr;
}

bool MeshView::corners(int t, float a[3], float b[3], float c[3]) const {
    // The unsigned comparison rejects negative and too-large indices in one test: -1 becomes the
    // largest unsigned value and so fails the bound.
    const unsigned bound = static_cast<unsigned>(vertices);
    const int i1 = corner[0]->data[t];
    const int i2 = corner[1]->data[t];
    const int i3 = corner[2]->data[t];
    if (static_cast<unsigned>(i1) >= bound || static_cast<unsigned>(i2) >= bound ||
        static_cast<unsigned>(i3) >= bound) {
        return false;
    }
    vertexAt(i1, a);
    vertexAt(i2, b);
    vertexAt(i3, c);
    return true;
}

void MeshView::plane(int t, float n[3], float& d) const {
    for (int k = 0; k < 3; ++k) n[k] = normal[k]->data[t];
    d = distance->data[t];
}

void MeshView::vertexAt(int index, float out[3]) const {
    for (int k = 0; k < 3; ++k) out[k] = vertex[k]->data[index];
}
