// Visibility and sight checks of an item: the view-volume check that picks
// the groups to draw, the mesh tests it shares with the collision responses,
// the sight matrix, its diagnostic dump and the in-group parent chain list.
#include <cstdio>
#include <string>

#include "assets/LwoLoader.h"
#include "foundation/FileTools.h"
#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "items/CollisionObject.h"
#include "items/EngineObject3d.h"
#include "items/MeshView.h"
#include "items/Object3d.h"
#include "items/Object3dChildObject.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Matris.h"
#include "render/Rotations.h"

namespace {

const int kVisibilityEntry = 4;

// The constant the sight dump multiplies the camera's third column by.
const float kSightC = -0.319913f;

bool hasCornerLists(const LwoLoader* model) {
    return model->corner1 != nullptr && model->corner2 != nullptr && model->corner3 != nullptr;
}

bool hasCollisionVertices(const LwoLoader* model) {
    return model->collisionX != nullptr && model->collisionY != nullptr && model->collisionZ != nullptr;
}

bool hasCollisionPlanes(const LwoLoader* model) {
    return model->collisionNormalX != nullptr && model->collisionNormalY != nullptr &&
           model->collisionNormalZ != nullptr && model->collisionDistance != nullptr;
}

// A missing list counts as 0 entries, so the face count below drops to 0 whenever any plane list
// is absent.
int sizeOf(const FloatArrayList* list) { return list != nullptr ? list->size : 0; }

// Stores group in slot index of a list that only borrows its groups: a group
// the slot held before is dropped, not deleted.
void storeBorrowed(ObjectArrayList<Object3d>* list, Object3d* group, int index) {
    // An empty slot gets the group through setObject. Otherwise the existing element is reused:
    // its object is replaced and its name is set from the slot index, with a name created first
    // when missing.
    ObjectElement<Object3d>* element = list->elements[index];
    if (element == nullptr) {
        list->setObject(group, index);
        return;
    }
    element->object = group;
    if (element->name == nullptr) element->name = new String();
    *element->name = String(index);
}

// 0 when the list or its element array is missing, so checkObjectVisible then stores no group at
// all.
int slotCount(const ObjectArrayList<Object3d>* list) {
    return list != nullptr && list->elements != nullptr ? list->size : 0;
}

int atMost(int value, int limit) { return value < limit ? value : limit; }

// A text without data still adds an empty line, so the dump keeps one line per value.
void appendLine(std::string& lines, const String& text) {
    if (text.data != nullptr) lines.append(text.data, static_cast<size_t>(text.length));
    lines += '\n';
}

// "%f" prints six decimals, so 1.0f becomes 1.000000; 64 characters hold even the largest float in
// this format.
String fixedText(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return String(text);
}

// Compares by pointer with a linear scan; the parent chain uses it to stop at an item met a second
// time.
bool alreadyListed(ObjectArrayList<Object3dChildObject>* list, const EngineObject3d* item) {
    for (int i = 0; i < list->size; ++i) {
        Object3dChildObject* entry = list->getObject(i);
        if (entry != nullptr && entry->item == item) return true;
    }
    return false;
}

}  // namespace

// ---- The view volume ----

int EngineObject3d::checkObjectVisible(int start, ObjectArrayList<Object3d>* groups,
                                       ObjectArrayList<Object3d>* visibleList) {
    const int slots = slotCount(visibleList);
    // With no check list, start is returned capped at the slot count and nothing is stored; for
    // example, start 5 with 3 slots returns 3.
    if (visibilityCheckList == nullptr) return atMost(start, slots);
    if (visibilityCheckList->size == 0) return 0;
    // The item's look-ahead matrix is composed through its groups, then copied into worldMatrix,
    // because the mesh test reads worldMatrix.
    reserveTreeObject3dChild(groups);
    Matris::copy4x4Matris(preCalcWorldMatrix, worldMatrix);
    int found = 0;
    for (int i = 0; i < visibilityCheckList->size; ++i) {
        CollisionObject* entry = visibilityCheckList->getObject(i);
        if (entry == nullptr || entry->checkType != kVisibilityEntry) continue;
        EngineObject3d* tested = entry->probeStartItem;
        Object3d* group = entry->group;
        // An entry without its item or its group has nothing to test or add.
        if (tested == nullptr || group == nullptr) continue;
        visible = 0;
        // The tested item's in-group chain is composed and copied in the same way, so both meshes
        // are placed by look-ahead matrices.
        tested->reserveTreeObject3dChild();
        Matris::copy4x4Matris(tested->preCalcWorldMatrix, tested->worldMatrix);
        if (!checkObjectInsideObject(entry)) continue;
        // When the group's children list is missing or holds other than exactly one item, the
        // tested item's visible flag is cleared, yet the group is still stored.
        if (group->children == nullptr || group->children->size != 1) tested->visible = 0;
        // found counts every hit, even one whose slot lies past the list. For example, start 2, 4
        // slots and three hits fill slots 2 and 3, drop the third and return 4.
        const int slot = start + found;
        if (slot >= 0 && slot < slots) storeBorrowed(visibleList, group, slot);
        ++found;
    }
    // The caller processes this many slots, so it never exceeds the list.
    return atMost(start + found, slots);
}

// ---- Mesh tests ----

bool EngineObject3d::checkObjectInsideObject(EngineObject3d* other) {
    if (other == nullptr || model == nullptr || !hasCornerLists(model)) return false;
    // Only this mesh is rotated with normals, since only its face planes are tested; the other
    // mesh needs just its vertices.
    model->calcCollisionRotationWithNormals(worldMatrix, scaleX, scaleY, scaleZ);
    if (!hasCollisionVertices(model) || !hasCollisionPlanes(model)) return false;
    LwoLoader* otherModel = other->model;
    if (otherModel == nullptr || !hasCornerLists(otherModel)) return false;
    otherModel->calcCollisionRotation(other->worldMatrix, other->scaleX, other->scaleY, other->scaleZ);
    if (!hasCollisionVertices(otherModel)) return false;

    // Any triangle of the other mesh crossing this one: they meet.
    MeshView otherMesh(otherModel->corner1, otherModel->corner2, otherModel->corner3, otherModel->collisionX,
                       otherModel->collisionY, otherModel->collisionZ);
    const int otherTriangles = otherMesh.triangleCount();
    for (int t = 0; t < otherTriangles; ++t) {
        float a[3], b[3], c[3];
        if (!otherMesh.corners(t, a, b, c)) continue;
        if (checkObjectInside(a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2], model->corner1, model->corner2,
                              model->corner3, model->collisionX, model->collisionY, model->collisionZ)) {
            return true;
        }
    }
    // Otherwise it is inside only when it lies behind every face plane.
    int faces = sizeOf(model->collisionNormalX);
    // The face count is the shortest of the four plane lists, so index j stays inside each. For
    // example, normal lists of 6, 6 and 5 with 6 distances give 5 planes.
    faces = atMost(faces, atMost(sizeOf(model->collisionNormalY), sizeOf(model->collisionNormalZ)));
    faces = atMost(faces, sizeOf(model->collisionDistance));
    // With no faces and no crossing triangle, the loop is skipped and the result is true.
    for (int j = 0; j < faces; ++j) {
        if (!checkObjectInside(model->collisionNormalX->data[j], model->collisionNormalY->data[j],
                               model->collisionNormalZ->data[j], model->collisionDistance->data[j],
                               otherModel->corner1, otherModel->corner2, otherModel->corner3, otherModel->collisionX,
                               otherModel->collisionY, otherModel->collisionZ)) {
            return false;
        }
    }
    return true;
}

// A null entry gives false.
bool EngineObject3d::checkObjectInsideObject(CollisionObject* entry) {
    return entry != nullptr && checkObjectInsideObject(entry->probeStartItem);
}

bool EngineObject3d::checkObjectInside(float nx, float ny, float nz, float d, IntArrayList* corners1,
                                       IntArrayList* corners2, IntArrayList* corners3, FloatArrayList* xs,
                                       FloatArrayList* ys, FloatArrayList* zs) {
    MeshView mesh(corners1, corners2, corners3, xs, ys, zs);
    const int triangles = mesh.triangleCount();
    // True only when every corner of every readable triangle gives n·p − d < 0. A mesh with no
    // readable triangles gives true. For example, n = (0, 1, 0), d = 2 and a corner at y = 2 give
    // 0, so the result is false.
    for (int t = 0; t < triangles; ++t) {
        float corner[3][3];
        if (!mesh.corners(t, corner[0], corner[1], corner[2])) continue;
        for (const float* p : corner) {
            // A corner on the plane counts as outside.
            if (nx * p[0] + ny * p[1] + nz * p[2] - d >= 0.0f) return false;
        }
    }
    return true;
}

bool EngineObject3d::checkObjectInside(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                                       float z3, IntArrayList* corners1, IntArrayList* corners2,
                                       IntArrayList* corners3, FloatArrayList* xs, FloatArrayList* ys,
                                       FloatArrayList* zs) {
    const float v0[3] = {x1, y1, z1};
    const float v1[3] = {x2, y2, z2};
    const float v2[3] = {x3, y3, z3};
    MeshView mesh(corners1, corners2, corners3, xs, ys, zs);
    const int triangles = mesh.triangleCount();
    for (int t = 0; t < triangles; ++t) {
        float a[3], b[3], c[3];
        // Triangles whose corners cannot be read are skipped; the first intersection reported as 1
        // ends the search.
        if (!mesh.corners(t, a, b, c)) continue;
        if (collision.tri_tri_intersect(v0, v1, v2, a, b, c) == 1) return true;
    }
    return false;
}

// ---- Sight ----

void EngineObject3d::computeSight(EngineObject3d* camera, float heading, float pitch, float bank) {
    if (camera == nullptr) return;
    // makeCameraMatris fills the slots in the order bank, heading, pitch, pivot, position, built
    // here about the origin.
    Rotations::makeCameraMatris(heading, pitch, bank, 0.0f, 0.0f, 0.0f, sightMatrix1, sightMatrix2, sightMatrix3,
                                sightMatrix4, sightMatrix5);
    Matris::clear4x4Matris(sightMatrix6);
    Matris::clear4x4Matris(workMatrix1);
    Matris::clear4x4Matris(workMatrix2);
    Matris::clear4x4Matris(workMatrix3);
    Matris::clear4x4Matris(workMatrix4);
    // The product is pivot × heading × pitch × bank × position × the camera's cameraMatrix, the
    // order mulTheMatrisTogetherForCamera uses. Each step writes a separate matrix, so no product
    // reads its own output.
    Matris::mul4x4Matris(sightMatrix4, sightMatrix2, workMatrix1);
    Matris::mul4x4Matris(workMatrix1, sightMatrix3, workMatrix2);
    Matris::mul4x4Matris(workMatrix2, sightMatrix1, workMatrix3);
    Matris::mul4x4Matris(workMatrix3, sightMatrix5, workMatrix4);
    Matris::mul4x4Matris(workMatrix4, camera->cameraMatrix, sightMatrix6);
}

bool EngineObject3d::checkObjectInsideSight(CollisionObject* entry, EngineObject3d* camera, float, float) {
    EngineObject3d* tested = entry != nullptr ? entry->probeStartItem : nullptr;
    // A missing tested item, camera or own model counts as in sight; a tested model without corner
    // lists counts as not in sight.
    if (tested == nullptr || camera == nullptr || model == nullptr) return true;
    LwoLoader* testedModel = tested->model;
    if (testedModel == nullptr || !hasCornerLists(testedModel)) return false;
    testedModel->calcCollisionRotation(tested->worldMatrix, tested->scaleX, tested->scaleY, tested->scaleZ);
    if (!hasCollisionVertices(testedModel)) return false;
    computeSight(camera, 1.0f, 0.0f, 0.0f);

    const float (*m)[4] = camera->cameraMatrix;
    const float c = kSightC;
    // a multiplies every term by 0, so it is 0 for finite matrices. b is c times the sum of the
    // third column over rows 1 to 3, and e is the sum of the second column over rows 1 to 3.
    const float a = m[1][0] * 0.0f + m[0][0] * 0.0f + m[2][0] * 0.0f;
    const float b = m[1][2] * c + m[0][2] * c + m[2][2] * c;
    const float e = m[0][1] + m[1][1] + m[2][1];

    // An empty first line, then the six values, written in one go.
    std::string lines = "\n";
    appendLine(lines, fixedText(0.0f));
    // c is written through String, while the other values use the "%f" text.
    appendLine(lines, String(c));
    appendLine(lines, fixedText(1.0f));
    appendLine(lines, fixedText(a));
    appendLine(lines, fixedText(b));
    appendLine(lines, fixedText(e));
    FileTools files;
    // The length comes from the std::string, so the text is written without relying on a
    // terminator.
    files.writeFile("normXYZP.doc", lines.data(), static_cast<int>(lines.size()));
    // Once the dump is reached the result is true, whatever the meshes' positions.
    return true;
}

// ---- The in-group parent chain ----

void EngineObject3d::makeReserveTreeListCamera() {
    // Without siblings, the previous list is kept unchanged.
    if (siblings == nullptr) return;
    delete reserveTreeList;
    reserveTreeList = new ObjectArrayList<Object3dChildObject>();
    // Each item is evaluated into the second transform set before it is listed.
    startSplineOrLinearHandlerForObject3dChild();
    reserveTreeList->addLast(new Object3dChildObject(this));
    // A chain has at most as many parents as the group has items; an item
    // met again (a cycle, or an item naming itself) or one without a motion
    // ends it.
    EngineObject3d* item = this;
    // The bound stops the walk after as many parents as the group has items. For example, 3
    // siblings give at most this item plus 3 parents.
    for (int steps = 0; steps < siblings->size && item->currentMotion != nullptr; ++steps) {
        const int parent = item->currentMotion->parentIndex;
        if (parent == -1) return;
        // parentIndex is 1-based, hence parent − 1; a position that yields null ends the chain.
        item = siblings->getObject(parent - 1);
        if (item == nullptr || alreadyListed(reserveTreeList, item)) return;
        item->startSplineOrLinearHandlerForObject3dChild();
        reserveTreeList->addLast(new Object3dChildObject(item));
    }
}
