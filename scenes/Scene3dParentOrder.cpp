// Scene3d: the draw list, the parent-before-child order of the group roots,
// the resolution of the roots' parent references, removal of a group and the
// bone set-up.
//
// The roots of the scene's groups form a tree of their own above the item
// trees inside each group. Its order is found once by a breadth-first walk
// from every top-level group and kept as (parent root, child root) pairs;
// every product is applied as its pair is recorded, so the frame that builds
// the order gets the same result as the frames that replay it.
#include <cstdlib>

#include "foundation/ParentLevelWalk.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/Object3dChildObject.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Matris.h"
#include "scenes/Object3dObject.h"
#include "scenes/Scene3d.h"

namespace {

const int kItemObject = 1;
const int kItemBone = 4;
const int kQueueEnd = -2;
const int kFrozen = 2;

// The root's current motion, or null for a group without root or motion:
// such a group takes no part in the tree of groups.
SplineOrLinearHandler* rootMotion(Object3d* group) {
    if (group == nullptr || group->root == nullptr) return nullptr;
    return group->root->currentMotion;
}

bool isTopLevel(Object3d* group) {
    SplineOrLinearHandler* motion = rootMotion(group);
    return motion != nullptr && motion->parentGroupIndex == -1;
}

// True when group hangs under the group at position parent.
bool isChildOf(Object3d* group, int parent) {
    SplineOrLinearHandler* motion = rootMotion(group);
    return motion != nullptr && motion->parentGroupIndex - 1 == parent;
}

// The 1-based count of the groups up to position upTo whose root has a
// current motion and that kind (bones: whose owner is owner), when the group
// at upTo is one of them; 0 otherwise.
int numberAmongKind(ObjectArrayList<Object3d>* groups, int upTo, int kind, EngineObject3d* owner) {
    int count = 0;
    for (int i = 0; i <= upTo; ++i) {
        Object3d* group = groups->getObject(i);
        if (rootMotion(group) == nullptr || group->root->itemKind != kind) continue;
        if (kind == kItemBone && group->root->boneOwner != owner) continue;
        ++count;
        if (i == upTo) return count;
    }
    return 0;
}

// The 1-based count of the object groups up to the one whose root is owner;
// 0 when no object group has it as root.
int objectNumberOf(ObjectArrayList<Object3d>* groups, EngineObject3d* owner) {
    int count = 0;
    for (int i = 0; i < groups->size; ++i) {
        Object3d* group = groups->getObject(i);
        if (group == nullptr || group->root == nullptr || group->root->itemKind != kItemObject) continue;
        ++count;
        if (group->root == owner) return count;
    }
    return 0;
}

// Rewrites a kind-and-number parent reference so that resolving it again
// names the group at position parent: after a removal the counts of every
// kind behind the removed group are one lower. References by name, and the
// plain numbers of version-1 files (kind 0), are left as they are.
void describeParent(ObjectArrayList<Object3d>* groups, SplineOrLinearHandler* motion, int parent) {
    const int kind = motion->groupParentItemKind;
    if (motion->parentByName || kind < kItemObject || kind > kItemBone) return;
    Object3d* group = groups->getObject(parent);
    if (group == nullptr || group->root == nullptr) return;
    EngineObject3d* owner = kind == kItemBone ? group->root->boneOwner : nullptr;
    const int number = numberAmongKind(groups, parent, kind, owner);
    if (number == 0) return;
    if (kind == kItemBone) {
        const int objectNumber = objectNumberOf(groups, owner);
        if (objectNumber == 0) return;
        motion->groupParentObjectNumber = objectNumber;
    }
    motion->groupParentItemNumber = number;
}

bool isAmong(Object3d* group, ObjectArrayList<Object3d>* groups, int count) {
    for (int i = 0; i < count; ++i) {
        if (groups->getObject(i) == group) return true;
    }
    return false;
}

// A child group takes its parent's product only when its own matrices were
// rebuilt this frame: a frozen group, or one the frame did not process,
// still holds last frame's product, which must not be multiplied again.
bool rebuiltThisFrame(Object3d* group, ObjectArrayList<Object3d>* processed, int processedCount) {
    if (group == nullptr || group->updateState == kFrozen) return false;
    return processed == nullptr || isAmong(group, processed, processedCount);
}

// Parent references are positions: after the group at position removed
// (of oldSize) went, every group behind it moved down by one, and an item
// whose parent went is left at the top of the tree. The kind-and-number
// references are rewritten to match, so that resolving them again finds the
// same groups.
void followRemoval(ObjectArrayList<Object3d>* groups, Object3d* group, int removed, int oldSize) {
    if (group == nullptr) return;
    for (int j = 0; j < group->children->size; ++j) {
        EngineObject3d* item = group->children->getObject(j);
        if (item == nullptr || item->currentMotion == nullptr) continue;
        SplineOrLinearHandler* motion = item->currentMotion;
        const int parent = motion->parentGroupIndex - 1;
        if (parent < 0 || parent >= oldSize) continue;
        if (parent == removed) {
            motion->parentGroupIndex = -1;
            continue;
        }
        const int moved = parent > removed ? parent - 1 : parent;
        motion->parentGroupIndex = moved + 1;
        describeParent(groups, motion, moved);
    }
}

}  // namespace

// ---- Draw list and work arrays ----

void Scene3d::resizeTreeSort() {
    const int n = objectList != nullptr ? objectList->size : 0;
    sortedGroupCount = n;

    free(parentQueue);
    free(childQueue);
    parentQueue = static_cast<int*>(malloc(sizeof(int) * (static_cast<size_t>(n) + 1)));
    childQueue = static_cast<int*>(malloc(sizeof(int) * (static_cast<size_t>(n) + 1)));

    // The visible list only borrows groups: empty its slots before the list
    // goes, so that deleting it deletes no group.
    if (visibleList != nullptr) {
        for (int i = 0; i < visibleList->size; ++i) {
            if (visibleList->elements[i] != nullptr) visibleList->elements[i]->object = nullptr;
        }
        delete visibleList;
    }
    visibleList = new ObjectArrayList<Object3d>(n);

    delete drawList;
    drawList = new ObjectArrayList<Object3dObject>(n);
    drawCount = 0;
    String insideBox("insidebox");
    for (int i = 0; i < n; ++i) {
        Object3d* group = objectList->getObject(i);
        if (group == nullptr) continue;
        bool drawn = group->getObject3dChildByName(insideBox) == nullptr ||
                     (directionObject != nullptr && directionObject == group->root);
        if (!drawn) continue;
        drawList->setObject(new Object3dObject(group), drawCount);
        ++drawCount;
    }

    deleteParentMulList();
}

void Scene3d::deleteParentMulList() {
    delete parentMulList;
    parentMulList = nullptr;
    free(parentMulChildGroups);
    parentMulChildGroups = nullptr;
}

// ---- Parent order of the group roots ----

void Scene3d::treeSortParentObject(int mode) { treeSortParentObject(mode, nullptr, 0); }

void Scene3d::treeSortParentObject(int mode, ObjectArrayList<Object3d>* processed, int processedCount) {
    if (objectList == nullptr || objectList->size == 1) return;
    if (replayParentMulList(mode, processed, processedCount) != 0) return;
    buildParentMulList(processed, processedCount);
}

int Scene3d::parentMulListInit(int mode) { return replayParentMulList(mode, nullptr, 0); }

int Scene3d::replayParentMulList(int mode, ObjectArrayList<Object3d>* processed, int processedCount) {
    if (parentMulList == nullptr) return 0;
    if (mode != 0) return 1;
    ObjectElement<Object3dChildObject>** slots = parentMulList->elements;
    const int pairs = parentMulList->size / 2;
    for (int k = 0; k < pairs; ++k) {
        ObjectElement<Object3dChildObject>* parent = slots[2 * k];
        ObjectElement<Object3dChildObject>* child = slots[2 * k + 1];
        if (parent == nullptr || child == nullptr || parent->object == nullptr || child->object == nullptr) continue;
        if (!rebuiltThisFrame(parentMulChildGroups[k], processed, processedCount)) continue;
        calculateParent(parent->object->item, child->object->item);
    }
    return 1;
}

void Scene3d::buildParentMulList(ObjectArrayList<Object3d>* processed, int processedCount) {
    // The queues come from resizeTreeSort; a scene that never had one (never
    // loaded) has nothing to order.
    if (parentQueue == nullptr || childQueue == nullptr) return;
    const int n = objectList->size;
    // Every group has one parent reference and is reached at most once, so
    // the walk records at most n - 1 pairs (two slots each).
    parentMulList = new ObjectArrayList<Object3dChildObject>(2 * (n - 1));
    parentMulChildGroups = static_cast<Object3d**>(calloc(static_cast<size_t>(n > 0 ? n : 1), sizeof(Object3d*)));
    // The queues were sized for sortedGroupCount groups; groups added since
    // (none should be) are not walked.
    const int walked = sortedGroupCount < n ? sortedGroupCount : n;

    int k = 0;
    // A level's empty slot has no children to walk.
    walkParentLevels(
        walked, parentQueue, childQueue, kQueueEnd, [&](int g) { return isTopLevel(objectList->getObject(g)); },
        [&](int q, int p) { return objectList->getObject(p) != nullptr && isChildOf(objectList->getObject(q), p); },
        [&](int p, int q) {
            Object3d* parent = objectList->getObject(p);
            Object3d* child = objectList->getObject(q);
            if (rebuiltThisFrame(child, processed, processedCount)) calculateParent(parent, child);
            parentMulList->setObject(new Object3dChildObject(parent->root), 2 * k);
            parentMulList->setObject(new Object3dChildObject(child->root), 2 * k + 1);
            parentMulChildGroups[k] = child;
            ++k;
        });
    parentMulList->size = 2 * k;

    // The queues serve only this build; resizeTreeSort makes fresh ones.
    free(parentQueue);
    free(childQueue);
    parentQueue = nullptr;
    childQueue = nullptr;
}

void Scene3d::calculateParent(EngineObject3d* parent, EngineObject3d* child) {
    Matris::mul4x4MatrisParent(child->worldMatrix, parent->worldMatrix, child->worldMatrix);
}

void Scene3d::calculateParent(Object3d* parent, Object3d* child) {
    if (parent->root == nullptr || child->root == nullptr) return;
    calculateParent(parent->root, child->root);
}

void Scene3d::calculateParentCamera(EngineObject3d* parent, EngineObject3d* child) {
    Matris::clear4x4Matris(childTempMatris);
    Matris::clear4x4Matris(parentTempMatris);
    Matris::copy4x4Matris(child->worldMatrix, childTempMatris);
    Matris::copy4x4Matris(parent->worldMatrix, parentTempMatris);
    if (child->parentRotationOnly == 1) {
        parentTempMatris[3][0] = 0.0f;
        parentTempMatris[3][1] = 0.0f;
        parentTempMatris[3][2] = 0.0f;
    }
    Matris::clear4x4Matris(child->worldMatrix);
    Matris::inverse4x4Matris(parentTempMatris);
    Matris::mul4x4Matris(parentTempMatris, childTempMatris, child->worldMatrix);
}

void Scene3d::calculateParentCamera(Object3d* parent, EngineObject3d* child) {
    if (parent->root == nullptr) return;
    calculateParentCamera(parent->root, child);
}

// ---- Parent references ----

int Scene3d::findParentObject(int objectNumber, int kind, int number) {
    if (objectList == nullptr || objectList->size == 0) return -1;
    const int n = objectList->size;

    EngineObject3d* owner = nullptr;
    if (kind == kItemBone) {
        int objects = 0;
        for (int i = 0; i < n && owner == nullptr; ++i) {
            Object3d* group = objectList->getObject(i);
            if (group == nullptr || group->root == nullptr || group->root->itemKind != kItemObject) continue;
            if (++objects == objectNumber) owner = group->root;
        }
        // Without its object a bone parent names nothing.
        if (owner == nullptr) return -1;
    }

    int count = 0;
    for (int i = 0; i < n; ++i) {
        Object3d* group = objectList->getObject(i);
        if (rootMotion(group) == nullptr || group->root->itemKind != kind) continue;
        if (kind == kItemBone && group->root->boneOwner != owner) continue;
        if (++count == number) return i + 1;
    }
    return -1;
}

void Scene3d::correctParentName() {
    if (objectList == nullptr) return;
    const int n = objectList->size;
    for (int i = 0; i < n; ++i) {
        SplineOrLinearHandler* motion = rootMotion(objectList->getObject(i));
        if (motion == nullptr) continue;
        if (motion->parentByName) {
            // A name that no group has leaves the index as it was.
            const int position = objectList->getObjectIndexByName(motion->parentName);
            if (position >= 0) motion->parentGroupIndex = position + 1;
        } else if (motion->parentGroupIndex != -1 && motion->groupParentItemKind != 0) {
            motion->parentGroupIndex = findParentObject(motion->groupParentObjectNumber,
                                                        motion->groupParentItemKind, motion->groupParentItemNumber);
        }
        // A plain number from a version-1 file carries no kind to count by:
        // it stays the group position the file gives.
    }
    for (int i = 0; i < n; ++i) {
        Object3d* group = objectList->getObject(i);
        if (group == nullptr || group->root == nullptr || group->root->itemKind != kItemBone) continue;
        group->root->sceneTrees = objectList;
        group->root->preCalcBoneRestPostion();
    }
}

void Scene3d::fixBones() {
    if (objectList == nullptr) return;
    for (int i = 0; i < objectList->size; ++i) {
        Object3d* group = objectList->getObject(i);
        if (group != nullptr) group->createBones();
    }
}

// ---- Removal ----

void Scene3d::removeGroupAt(int index) {
    if (objectList == nullptr) return;
    const int n = objectList->size;
    if (index >= 0 && index < n) {
        String name(objectList->elements[index]->name);
        Object3d* removed = objectList->removeObjectAt(index);
        for (int i = 0; i < objectList->size; ++i) followRemoval(objectList, objectList->getObject(i), index, n);
        // The removed group lives on (a camera or check item may still be
        // one of its items) and keeps following the groups it hangs under.
        followRemoval(objectList, removed, index, n);
        if (removed != nullptr) detachedGroups.addLast(removed, name);
    }
    resizeTreeSort();
}
