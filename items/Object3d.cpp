/*
 * Manages one group of scene items (models, lines, lights, bones and cameras) held in the children
 * list. It keeps each motion's parent reference pointing at the right slot and caches queues and
 * pair lists that are dropped whenever the tree may have changed. Every adder finishes through
 * appendChild, which drops that cache through resizeTree. Removal moves items into
 * detachedChildren rather than deleting them. Parent indices are slot numbers counted from 1, with
 * -1 for no parent, and correctParentName recomputes them after lines are added, after removals
 * and after motion changes.
 */
#include "items/Object3d.h"

#include <climits>
#include <vector>

#include "assets/LwoLoader.h"
#include "assets/SGIObject.h"
#include "items/EngineObject3d.h"
#include "items/ExludeLight.h"
#include "items/Object3dChildObject.h"
#include "items/SplineOrLinearHandler.h"

namespace {

// Item kind codes compared against itemKind.
const int kItemObject = 1;
const int kItemBone = 4;

// The group name an item gets when none is given.
String defaultGroupName(const String& name) { return name + "Group"; }

}  // namespace

// ---- Construction and destruction ----

Object3d::Object3d(ObjectLinkedList<SGI>* textureList, ObjectLinkedList<SGI>* secondTextureList,
                   ScreenHandler* screenHandler, ObjectLinkedList<LwoLoader>* lwoList,
                   ObjectArrayList<Object3d>* objectList)
    : storedTime(0.0f),
      time(0.0f),
      lighting(true),
      root(nullptr),
      screenHandler(screenHandler),
      textureList(textureList),
      secondTextureList(secondTextureList),
      children(new ObjectArrayList<EngineObject3d>()),
      objectList(objectList),
      textureUsedList(new ObjectLinkedList<String>()),
      excludeLightList(new ObjectLinkedList<ExludeLight>()),
      parentQueue(nullptr),
      childQueue(nullptr),
      lwoList(lwoList),
      animSpeed(1.0f),
      transformPairList(nullptr),
      scalePairList(nullptr),
      parentCameraInTree(false),
      positionOnlyInTree(false),
      updateDistance(0.0f),
      updateState(0),
      detachedChildren(new ObjectLinkedList<EngineObject3d>()),
      queueCapacity(0) {}

// Only the lists this object created are deleted; the texture, model and object lists passed to
// the constructor are left alone.
Object3d::~Object3d() {
    // The pair lists only point at items; they go before the items do.
    delete scalePairList;
    delete transformPairList;
    delete children;
    delete detachedChildren;
    // freeQueues also nulls the queue pointers and zeroes the capacity.
    freeQueues();
    delete textureUsedList;
    delete excludeLightList;
}

// ---- Adders ----

EngineObject3d* Object3d::addLwoObject(String& path, bool nullObject, String& groupName, Object3d* owner) {
    // The name derived from the path doubles as the key for the model list.
    String name = LwoLoader::modelNameOf(path);
    EngineObject3d* item = new EngineObject3d(kItemObject, textureList, screenHandler, lwoList, objectList, children,
                                              false, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, owner);
    // A null object passes the path to setNullObject and uses it as the slot name. It takes
    // groupName as given, with no default, and looks up no model.
    if (nullObject) {
        item->setNullObject(path);
        item->groupName = groupName;
        return appendChild(item, path);
    }

    LwoLoader* model = findOrLoadModel(path, name);
    // groupName is a reference, so the default name is also written back into the caller's string.
    if (hasNoName(groupName)) groupName = defaultGroupName(name);
    if (model != nullptr) {
        item->lwoLoad(model);
    } else {
        // A model that cannot be found or loaded still yields an item, as a null object under the
        // model name.
        item->setNullObject(name);
    }
    item->name = name;
    item->groupName = groupName;
    return appendChild(item, name);
}

EngineObject3d* Object3d::addLwoObject(String& path, String& groupName, Object3d* owner) {
    return addLwoObject(path, false, groupName, owner);
}

LwoLoader* Object3d::findOrLoadModel(const String& path, const String& key) {
    // Without the engine's model list a loaded model would belong to no one;
    // a path that names no model would share the one model of no name.
    if (lwoList == nullptr || hasNoName(key)) return nullptr;
    LwoLoader* model = lwoList->getObject(key);
    if (model != nullptr) return model;

    model = new LwoLoader(textureList, secondTextureList, screenHandler);
    // Only a status of 1 keeps the model. The loader is given the model name even when the scan
    // fails.
    int status = model->scanLwoFile(path);
    loader.writeLwoName(model->modelName);
    if (status != 1) {
        delete model;
        return nullptr;
    }
    // modelName comes from the same derivation as key, so the next add of
    // this path finds the model instead of loading it again.
    lwoList->addLast(model, model->modelName);
    return model;
}

EngineObject3d* Object3d::addLine(String& name, float x1, float y1, float z1, float x2, float y2, float z2,
                                  Object3d* owner) {
    EngineObject3d* item = new EngineObject3d(kItemObject, textureList, screenHandler, lwoList, objectList, children,
                                              true, x1, y1, z1, x2, y2, z2, owner);
    appendChild(item, name);
    // Unlike the other adders, a line resolves every parent reference again straight away.
    correctParentName();
    return item;
}

EngineObject3d* Object3d::addLightObject(String name, String groupName, EngineObject3d* item) {
    return takeOverItem(name, groupName, item);
}

EngineObject3d* Object3d::addBoneObject(String name, String groupName, EngineObject3d* item) {
    return takeOverItem(name, groupName, item);
}

EngineObject3d* Object3d::addCameraObject(String name, String groupName, EngineObject3d* item) {
    return takeOverItem(name, groupName, item);
}

EngineObject3d* Object3d::takeOverItem(const String& name, String groupName, EngineObject3d* item) {
    // A null item adds nothing and returns null.
    if (item == nullptr) return nullptr;
    // Lights, bones and cameras have no model to draw.
    item->setNullObject();
    item->name = name;
    // Same default as in addLwoObject, but applied only to this local copy.
    if (hasNoName(groupName)) groupName = defaultGroupName(name);
    item->groupName = groupName;
    return appendChild(item, name);
}

EngineObject3d* Object3d::appendChild(EngineObject3d* item, const String& slotName) {
    children->addLast(item, slotName);
    // Every add replaces the queues with new ones one longer than the child count and drops both
    // pair lists.
    resizeTree();
    return item;
}

// Only kind and number are stored, and checkIfExludeLight matches on the number alone.
void Object3d::addExludeLight(int kind, int number) { excludeLightList->addLast(new ExludeLight(kind, number)); }

// ---- Parents and structure ----

void Object3d::correctParentName() {
    // The first pass resolves each motion's parent reference to a slot number. The bone pass runs
    // only after every index has been updated, handing each bone the children list before its rest
    // position is computed.
    const int n = children->size;
    for (int i = 0; i < n; ++i) {
        EngineObject3d* item = children->getObject(i);
        if (item == nullptr || item->currentMotion == nullptr) continue;
        SplineOrLinearHandler* motion = item->currentMotion;
        if (motion->parentByName) {
            // A name that names no slot leaves the item without a parent:
            // an old index would name whatever item now sits there.
            int slot = children->getObjectIndexByName(motion->parentName);
            // For example, a parent found at slot 0 becomes parent index 1.
            motion->parentIndex = slot >= 0 ? slot + 1 : -1;
        } else if (motion->parentIndex != -1 && motion->parentItemKind != 0) {
            motion->parentIndex =
                findParentObject(motion->parentObjectNumber, motion->parentItemKind, motion->parentItemNumber);
        }
        // A reference without a kind (a plain number from the scene file, or
        // an index a later motion copied from the first one) cannot be
        // resolved again by kind and keeps its index.
    }
    for (int i = 0; i < n; ++i) {
        EngineObject3d* item = children->getObject(i);
        if (item == nullptr || item->itemKind != kItemBone) continue;
        item->siblings = children;
        item->preCalcBoneRestPostion();
    }
}

// Counts items of the requested kind in slot order and returns the slot, counted from 1, of the
// number-th match. For example, number 2 with matches at slots 0 and 3 returns 4.
int Object3d::findParentObject(int objectNumber, int kind, int number) {
    const int n = children->size;
    if (n == 0) return -1;

    EngineObject3d* owningObject = nullptr;
    // For a bone, objectNumber first picks the owning object: the objectNumber-th object item,
    // counting from 1. Only bones of that object are then counted.
    if (kind == kItemBone) {
        int objects = 0;
        for (int i = 0; i < n && owningObject == nullptr; ++i) {
            EngineObject3d* item = children->getObject(i);
            if (item != nullptr && item->itemKind == kItemObject && ++objects == objectNumber) owningObject = item;
        }
        // An owning object that does not exist means the bone has no parent.
        if (owningObject == nullptr) return -1;
    }

    int count = 0;
    for (int i = 0; i < n; ++i) {
        EngineObject3d* item = children->getObject(i);
        // Items without a motion never count toward number, although objects without one still
        // count toward objectNumber.
        if (item == nullptr || item->currentMotion == nullptr || item->itemKind != kind) continue;
        if (kind == kItemBone && item->boneOwner != owningObject) continue;
        if (++count == number) return i + 1;
    }
    return -1;
}

void Object3d::setMotion3d(String& name, float t) { selectMotion(&EngineObject3d::setMotion3d, name, t); }

void Object3d::setMotion3dFrame(String& name, float frame) {
    selectMotion(&EngineObject3d::setMotion3dFrame, name, frame);
}

void Object3d::selectMotion(void (EngineObject3d::*select)(String&, float), String& name, float value,
                            String* childName) {
    const int n = children->size;
    // Parent indices are snapshotted before any motion changes so they can be compared after
    // correctParentName.
    std::vector<int> before(static_cast<size_t>(n));
    collectParentIndices(before.data(), n);
    // With a child name only that child switches motion; setMotion3d and setMotion3dFrame pass
    // none, so every child switches.
    if (childName != nullptr) {
        EngineObject3d* item = getObject3dChildByName(*childName);
        if (item != nullptr) (item->*select)(name, value);
    } else {
        for (int i = 0; i < n; ++i) {
            EngineObject3d* item = children->getObject(i);
            if (item != nullptr) (item->*select)(name, value);
        }
    }
    correctParentName();
    // The newly current motions may carry other parents: the cached order
    // would go on replaying the old trees.
    if (parentIndicesDiffer(before.data(), n)) resizeTree();
}

// Writes each slot's parentIndex into out, so two snapshots can be compared entry by entry.
void Object3d::collectParentIndices(int* out, int n) {
    for (int i = 0; i < n; ++i) {
        EngineObject3d* item = children->getObject(i);
        // An item without a motion is in no tree at all, unlike a root (-1).
        out[i] = item != nullptr && item->currentMotion != nullptr ? item->currentMotion->parentIndex : INT_MIN;
    }
}

bool Object3d::parentIndicesDiffer(const int* before, int n) {
    // A change in the item count alone counts as a difference.
    if (n != children->size) return true;
    std::vector<int> after(static_cast<size_t>(n));
    collectParentIndices(after.data(), n);
    for (int i = 0; i < n; ++i) {
        if (after[static_cast<size_t>(i)] != before[i]) return true;
    }
    return false;
}

// Nothing is rebuilt here: the queues are reallocated for size+1 entries, and both pair lists are
// deleted and left null.
void Object3d::resizeTree() {
    freeQueues();
    reserveQueues(children->size + 1);
    delete transformPairList;
    transformPairList = nullptr;
    delete scalePairList;
    scalePairList = nullptr;
}

void Object3d::freeQueues() {
    delete[] parentQueue;
    delete[] childQueue;
    parentQueue = nullptr;
    childQueue = nullptr;
    queueCapacity = 0;
}

void Object3d::reserveQueues(int n) {
    // Existing queues are kept when both exist and each holds at least n ints.
    if (parentQueue != nullptr && childQueue != nullptr && queueCapacity >= n) return;
    freeQueues();
    parentQueue = new int[static_cast<size_t>(n)];
    childQueue = new int[static_cast<size_t>(n)];
    queueCapacity = n;
}

void Object3d::removeGroup(String& groupName) {
    // By position: slot names repeat (a path added twice, lines), so taking
    // out "the slot of that name" could take out another item.
    for (int index = indexOfGroupName(groupName); index >= 0; index = indexOfGroupName(groupName)) {
        // The slot name is copied while the element is still in the list, so the detached item is
        // filed under the same name.
        String slotName(children->elements[index]->name);
        EngineObject3d* item = children->removeObjectAt(index);
        if (item != nullptr) detachedChildren->addLast(item, slotName);
    }
    // Removal changes slot numbers, so parent indices are resolved again before the cache is
    // dropped.
    correctParentName();
    resizeTree();
}

void Object3d::removeGroupAndSetRootNull(String& groupName) {
    // The root is only turned into a null object here. It leaves the list only if it belongs to
    // the group.
    if (root != nullptr) root->setNullObject();
    removeGroup(groupName);
}

int Object3d::indexOfGroupName(const String& groupName) {
    for (int i = 0; i < children->size; ++i) {
        EngineObject3d* item = children->getObject(i);
        if (item != nullptr && sameName(item->groupName, groupName)) return i;
    }
    return -1;
}

void Object3d::createBones() {
    // Object items build their skin information and bone items their tree lists, in slot order;
    // every other kind is skipped.
    for (int i = 0; i < children->size; ++i) {
        EngineObject3d* item = children->getObject(i);
        if (item == nullptr) continue;
        if (item->itemKind == kItemObject) {
            item->createBoneSkinInfo();
        } else if (item->itemKind == kItemBone) {
            item->makeReserveTreeListBone();
        }
    }
}

// ---- Excluded lights, models and textures ----

bool Object3d::checkIfExludeLight(int number) {
    // The walk stops after count nodes or at the first null link, whichever comes first.
    ObjectElement<ExludeLight>* node = excludeLightList->head;
    for (int i = 0; i < excludeLightList->count && node != nullptr; ++i, node = node->next) {
        // Only the number is compared; the light's kind plays no part.
        if (node->object != nullptr && node->object->number == number) return true;
    }
    return false;
}

void Object3d::lightingChoose(ObjectLinkedList<LightObject>* lights, bool on) {
    if (!on || lights == nullptr) return;
    for (int i = 0; i < lights->count; ++i) checkIfExludeLight(i);
}

// The loader is handed a fresh copy of name.
void Object3d::lwoLoad(String& name) { loader.lwoLoad(String(name)); }

ObjectLinkedList<String>* Object3d::getTextureUsedList() {
    // The same list is cleared and refilled on every call, so a pointer from an earlier call sees
    // the new contents.
    textureUsedList->removeAllObjects();
    for (int i = 0; i < children->size; ++i) {
        EngineObject3d* item = children->getObject(i);
        ObjectLinkedList<SGIObject>* textures = item != nullptr ? item->getTextureUsedList() : nullptr;
        if (textures == nullptr) continue;
        ObjectElement<SGIObject>* node = textures->head;
        for (int k = 0; k < textures->count && node != nullptr; ++k, node = node->next) {
            // Nodes without a name are skipped, and so are names already collected, so each
            // texture name appears once even when several items use it.
            if (node->name == nullptr || textureUsedList->getObject(*node->name) != nullptr) continue;
            // Each entry is a newly allocated copy of the name.
            textureUsedList->addLast(new String(*node->name), *node->name);
        }
    }
    return textureUsedList;
}

// ---- Root and time accessors ----

float Object3d::getXPosition() { return root != nullptr ? root->defaultPositionX : 0.0f; }
float Object3d::getYPosition() { return root != nullptr ? root->defaultPositionY : 0.0f; }
float Object3d::getZPosition() { return root != nullptr ? root->defaultPositionZ : 0.0f; }

// Each setter does nothing without a root. The X, Y and Z angles go to the root's default heading,
// pitch and bank.
void Object3d::setXPosition(float x) {
    if (root != nullptr) root->defaultPositionX = x;
}
void Object3d::setYPosition(float y) {
    if (root != nullptr) root->defaultPositionY = y;
}
void Object3d::setZPosition(float z) {
    if (root != nullptr) root->defaultPositionZ = z;
}
void Object3d::setXAngle(float angle) {
    if (root != nullptr) root->defaultHeading = angle;
}
void Object3d::setYAngle(float angle) {
    if (root != nullptr) root->defaultPitch = angle;
}
void Object3d::setZAngle(float angle) {
    if (root != nullptr) root->defaultBank = angle;
}

float Object3d::getMotion3dTime() { return time; }

// The item is looked up by slot name, and a name with no slot changes nothing.
void Object3d::setDefualtYAngle(String& name, float angle) {
    EngineObject3d* item = children->getObject(name);
    if (item != nullptr) item->defaultPitch = angle;
}
