// Object3d: the cached parent-before-child order in which scales and world
// matrices pass down the group's trees, and the parent products.
//
// The order is found once by a breadth-first walk from every root and kept
// as (parent, child) pairs; every product is applied as its pair is
// recorded, so the frame that builds the order gets the same result as the
// frames that replay it.
#include "foundation/ParentLevelWalk.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/Object3dChildObject.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Matris.h"

namespace {

const int kTransformPass = 0;
const int kScalePass = 1;
const int kQueueEnd = -2;

bool isRoot(EngineObject3d* item) {
    return item != nullptr && item->currentMotion != nullptr && item->currentMotion->parentIndex == -1;
}

// True when item hangs under the item at position parent.
bool isChildOf(EngineObject3d* item, int parent) {
    return item != nullptr && item->currentMotion != nullptr && item->currentMotion->parentIndex == parent + 1;
}

void copyTranslation(const float from[4][4], float to[4][4]) {
    to[3][0] = from[3][0];
    to[3][1] = from[3][1];
    to[3][2] = from[3][2];
}

EngineObject3d* pairItem(ObjectElement<Object3dChildObject>* slot) { return slot->object->item; }

}  // namespace

void Object3d::treeSortParentObject(int mode) {
    if (mode != kTransformPass && mode != kScalePass) return;
    if (children->size == 1 || updateState == 2) return;
    if (parentMulListInit(mode)) return;
    buildPairList(mode);
}

bool Object3d::parentMulListInit(int mode) {
    if (transformPairList != nullptr && mode == kTransformPass) {
        ObjectElement<Object3dChildObject>** slots = transformPairList->elements;
        const int pairs = transformPairList->size / 2;
        if (!parentCameraInTree && !positionOnlyInTree) {
            for (int k = 0; k < pairs; ++k) calculateParent(pairItem(slots[2 * k]), pairItem(slots[2 * k + 1]));
        } else {
            for (int k = 0; k < pairs; ++k) applyTransformChoosing(pairItem(slots[2 * k]), pairItem(slots[2 * k + 1]));
        }
    }
    if (scalePairList != nullptr && mode == kScalePass) {
        ObjectElement<Object3dChildObject>** slots = scalePairList->elements;
        const int pairs = scalePairList->size / 2;
        for (int k = 0; k < pairs; ++k) applyScale(pairItem(slots[2 * k]), pairItem(slots[2 * k + 1]));
    }
    return transformPairList != nullptr && scalePairList != nullptr;
}

void Object3d::buildPairList(int mode) {
    const int n = children->size;
    // Every item has one parent index and is reached at most once, so a
    // walk records at most n - 1 pairs, two slots each.
    ObjectArrayList<Object3dChildObject>* list = new ObjectArrayList<Object3dChildObject>(2 * (n - 1));
    if (mode == kTransformPass) {
        delete transformPairList;
        transformPairList = list;
    } else {
        delete scalePairList;
        scalePairList = list;
    }
    parentCameraInTree = false;
    positionOnlyInTree = false;
    // A level holds at most n - 1 children, plus its terminator.
    reserveQueues(n + 1);

    int k = 0;
    walkParentLevels(
        n, parentQueue, childQueue, kQueueEnd, [&](int r) { return isRoot(children->getObject(r)); },
        [&](int j, int p) { return isChildOf(children->getObject(j), p); },
        [&](int p, int j) {
            EngineObject3d* parent = children->getObject(p);
            EngineObject3d* child = children->getObject(j);
            storePair(list, k, parent, child);
            k += 2;
            if (mode == kTransformPass) {
                noteSpecialChild(child);
                applyTransformChoosing(parent, child);
            } else {
                applyScale(parent, child);
            }
        });
    list->size = k;

    // The queues serve only the builds; resizeTree makes fresh ones.
    if (transformPairList != nullptr && scalePairList != nullptr) freeQueues();
}

void Object3d::storePair(ObjectArrayList<Object3dChildObject>* list, int k, EngineObject3d* parent,
                         EngineObject3d* child) {
    list->setObject(new Object3dChildObject(parent), k);
    list->setObject(new Object3dChildObject(child), k + 1);
}

void Object3d::noteSpecialChild(EngineObject3d* child) {
    if (child->parentCamera != nullptr) {
        parentCameraInTree = true;
    } else if (child->positionOnly) {
        positionOnlyInTree = true;
    }
}

void Object3d::applyTransformChoosing(EngineObject3d* parent, EngineObject3d* child) {
    if (child->parentCamera != nullptr) {
        calculateParentCamera(parent, child);
    } else if (child->positionOnly) {
        calculateParentWithPositionOnly(parent, child);
    } else {
        calculateParent(parent, child);
    }
}

void Object3d::applyScale(EngineObject3d* parent, EngineObject3d* child) {
    child->scaleX *= parent->scaleX;
    child->scaleY *= parent->scaleY;
    child->scaleZ *= parent->scaleZ;
}

void Object3d::calculateParent(EngineObject3d* parent, EngineObject3d* child) {
    Matris::copy4x4Matris(child->worldMatrix, childTempMatris);
    Matris::mul4x4MatrisParent(childTempMatris, parent->worldMatrix, child->worldMatrix);
}

void Object3d::calculateParentWithPositionOnly(EngineObject3d* parent, EngineObject3d* child) {
    Matris::clear4x4Matris(parentTempMatris);
    Matris::copy4x4Matris(child->worldMatrix, childTempMatris);
    Matris::mul4x4MatrisParent(childTempMatris, parent->worldMatrix, productTempMatris);
    copyTranslation(productTempMatris, parentTempMatris);
    childTempMatris[3][0] = 0.0f;
    childTempMatris[3][1] = 0.0f;
    childTempMatris[3][2] = 0.0f;
    Matris::mul4x4MatrisParent(childTempMatris, parentTempMatris, child->worldMatrix);
}

void Object3d::calculateParentCamera(EngineObject3d* parent, EngineObject3d* child) {
    Matris::copy4x4Matris(child->parentCamera->worldMatrix, parentTempMatris);
    Matris::inverse4x4Matris(parentTempMatris);
    copyTranslation(parent->worldMatrix, parentTempMatris);
    Matris::copy4x4Matris(child->worldMatrix, childTempMatris);
    Matris::mul4x4Matris(childTempMatris, parentTempMatris, child->worldMatrix);
}
