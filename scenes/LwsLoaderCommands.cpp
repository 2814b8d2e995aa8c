// The readers the scene's commands use: the object entries of another scene
// file as a group or as further items of an existing group, and the motions
// of another file as new named motions of a group's items.
#include "assets/Loader.h"
#include "assets/LwoLoader.h"
#include "foundation/StringInput.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinearHandler.h"
#include "scenes/LwsLoader.h"

namespace {

const int kItemBone = 4;

// The group's child of that name; null without a group.
EngineObject3d* childNamed(Object3d* group, String& name) {
    return group != nullptr ? group->getObject3dChildByName(name) : nullptr;
}

// The position of the first occupied slot named name among the children,
// counting only occupied slots; -1 when none.
int occupiedPosition(Object3d* group, const String& name) {
    int position = 0;
    for (int i = 0; i < group->children->size; ++i) {
        ObjectElement<EngineObject3d>* slot = group->children->elements[i];
        if (slot == nullptr) continue;
        if (slot->name != nullptr && sameName(*slot->name, name)) return position;
        ++position;
    }
    return -1;
}

// The slot index of the occupied slot at that position; -1 when none.
int slotOfPosition(Object3d* group, int position) {
    if (position < 0) return -1;
    for (int i = 0; i < group->children->size; ++i) {
        if (group->children->elements[i] == nullptr) continue;
        if (position-- == 0) return i;
    }
    return -1;
}

// Takes the child at that slot out of the group; it stays alive in the
// group's detachedChildren, since the reader and other items may still
// point at it.
void detachChild(Object3d* group, int slot) {
    if (slot < 0) return;
    String slotName(group->children->elements[slot]->name);
    EngineObject3d* item = group->children->removeObjectAt(slot);
    if (item != nullptr) group->detachedChildren->addLast(item, slotName);
    group->resizeTree();
}

bool hasNoParent(SplineOrLinearHandler* motion) {
    return motion->parentIndex == -1 && hasNoName(motion->parentName);
}

}  // namespace

// ---- Reading objects ----

Object3d* LwsLoader::readObject(String& fileName) {
    singleObjectMode = 0;
    String target;
    String itemGroupName;
    return computeObject(fileName.data, nullptr, target, itemGroupName, false);
}

Object3d* LwsLoader::readObject(String& fileName, String& groupName, String& itemGroupName) {
    singleObjectMode = 0;
    String target;
    return computeObject(fileName.data, groupName.data, target, itemGroupName, false);
}

Object3d* LwsLoader::readObject(String& fileName, String& groupName, String& targetItemName, String& itemGroupName) {
    singleObjectMode = 1;
    this->targetItemName = targetItemName;
    return computeObject(fileName.data, groupName.data, targetItemName, itemGroupName, false);
}

Object3d* LwsLoader::readObjectNoLoadingLabel(String& fileName, String& groupName, String& targetItemName,
                                              String& itemGroupName) {
    singleObjectMode = 1;
    this->targetItemName = targetItemName;
    return computeObject(fileName.data, groupName.data, targetItemName, itemGroupName, true);
}

Object3d* LwsLoader::computeObject(const char* fileName, const char* groupName, String& target,
                                   String& itemGroupName, bool) {
    boneGroupPending = 0;
    objectMotionName = "(unnamed)";
    boneMotionName = "(unnamed)";
    targetItemName = target;
    parentSeen = 0;
    rootObjectKey = String();
    // Each read chooses its root from its own file: what an earlier read's
    // pre-scan saw must not stand in for this file's entries.
    rootModelPath = String();
    lastObjectKey = String();
    lastModelPath = String();

    openSceneText(fileName);
    // Nothing to read: no group of this read exists, and an earlier read's
    // group must not be taken for one.
    if (!moreText()) {
        deleteInput();
        return nullptr;
    }
    if (singleObjectMode != 0) {
        chooseRootObject(groupName);
        input->resetScanWord();
    }
    while (moreText()) {
        String word = takeWord();
        if (!moreText()) break;
        typeOfFormat(word, false);
        // The tokenizer stays for the next read, which replaces its text.
        if (word == "AddLight") return finishObjectRead();
        dispatchObjectWord(word, groupName, itemGroupName, false);
    }
    deleteInput();
    return currentGroup;
}

void LwsLoader::chooseRootObject(const char* groupName) {
    while (moreText()) {
        String word = takeWord();
        if (!moreText()) break;
        typeOfFormat(word, false);
        if (word == "AddLight") break;
        getObjectName(word);
        checkParentObject(word);
    }
    if (rootModelPath.length == 0) {
        rootObjectKey = lastObjectKey;
        rootModelPath = lastModelPath;
    }
    // The root's model path is a path already ("data/object/cube"), which the
    // loader's by-name form would turn into another one.
    if (namesAModelFile(rootModelPath)) loader.lwoLoadPath(rootModelPath);
    // A file without object entries has no root whose model the target item
    // could take: its model stays.
    if (hasNoName(rootObjectKey) && rootModelPath.length == 0) return;
    String groupKey(groupName);
    Object3d* group = findGroup(groupKey);
    EngineObject3d* target = childNamed(group, targetItemName);
    if (target != nullptr) target->selectLwoObject(rootObjectKey);
}

void LwsLoader::getObjectName(String& word) {
    bool nullObjectEntry = word == "AddNullObject";
    if (!nullObjectEntry && !(word == "LoadObject") && !(word == "LoadObjectLayer")) return;
    if (formatVersion == 1 && !nullObjectEntry) objectLayer = takeInt();
    String path = takeWord();
    if (!moreText()) return;
    // The entry before this one had no parent line: it is the root so far.
    if (parentSeen == 0) {
        rootObjectKey = lastObjectKey;
        rootModelPath = lastModelPath;
    }
    if (nullObjectEntry) {
        lastObjectKey = path;
        lastModelPath = String();
    } else {
        modelPathAndKey(path, lastModelPath, lastObjectKey);
    }
    parentSeen = 0;
}

void LwsLoader::checkParentObject(String& word) {
    if (!(word == "ParentObject") && !(word == "ParentItem")) return;
    if (!moreText()) return;
    takeWord();
    parentSeen = 1;
}

// In a group of several children the file's entries hang from the children
// that had no parent: those pointing at that child's position are pointed at
// the first child, and the child itself leaves the group. The position is
// counted from 0 and compared with the 1-based parent indices, as the
// group's readers have always done.
Object3d* LwsLoader::finishObjectRead() {
    Object3d* group = currentGroup;
    if (group == nullptr || group->children->size < 2) return group;

    int parentless = 0;
    String lastParentless;
    for (int i = 0; i < group->children->size; ++i) {
        EngineObject3d* item = group->children->getObject(i);
        if (item == nullptr || item->currentMotion == nullptr || !hasNoParent(item->currentMotion)) continue;
        ++parentless;
        lastParentless = item->name;
    }
    if (parentless == 1) {
        group->correctParentName();
        return group;
    }

    const int position = parentless > 0 ? occupiedPosition(group, lastParentless) : -1;
    for (int i = 0; i < group->children->size; ++i) {
        EngineObject3d* item = group->children->getObject(i);
        if (item == nullptr || item->currentMotion == nullptr) continue;
        SplineOrLinearHandler* motion = item->currentMotion;
        if (motion->parentIndex != position) continue;
        if (motion->parentItemKind == kItemBone && motion->parentObjectNumber == kItemBone) continue;
        motion->parentIndex = 1;
        motion->parentItemNumber = 1;
    }
    if (parentless > 0) detachChild(group, slotOfPosition(group, position));
    group->correctParentName();
    return group;
}

// ---- Reading motions ----

void LwsLoader::readObjectMotion(Object3d* group, String& fileName, String& motionName) {
    computeObjectMotion(group, fileName.data, motionName.data);
}

void LwsLoader::computeObjectMotion(Object3d* group, const char* fileName, const char* motionName) {
    objectMotionName = String(motionName);
    boneMotionName = String(motionName);
    currentGroup = group;
    rootMatched = 0;
    parentSeen = 0;
    targetItemName = String();
    singleObjectMode = 0;
    rootObjectKey = String();
    boneGroupPending = 0;
    // The cursor of an earlier read points into other groups: until an entry
    // of this file names an item of the group, motions go nowhere.
    currentItem = nullptr;
    currentBone = nullptr;
    currentMotion = nullptr;

    openSceneText(fileName);
    while (moreText()) {
        String word = takeWord();
        if (!moreText()) break;
        typeOfFormat(word, false);
        if (word == "AddLight") return;
        getObjectByName(word);
        computeChunkObjectMotion(word, currentGroup);
        computeChunkBoneMotion(word, currentGroup);
        computeChunkPivotPoint(word, currentGroup);
        computeChunkPivotRotation(word, currentGroup);
        computeChunkObjectMotionParentObject(word, nullptr, currentGroup, rootMatched != 0, String());
    }
    deleteInput();
}

void LwsLoader::getObjectByName(String& word) {
    nullEntry = 0;
    if (word == "AddBone") {
        String keyword = takeWord();
        if (!moreText() || !(keyword == "BoneName")) return;
        String boneName = takeWord();
        if (!moreText()) return;
        currentBone = childNamed(currentGroup, boneName);
        boneGroupPending = 1;
        if (currentBone != nullptr && currentBone == currentGroup->root) rootMatched = 1;
        return;
    }
    bool nullObjectEntry = word == "AddNullObject";
    if (!nullObjectEntry && !(word == "LoadObject") && !(word == "LoadObjectLayer")) return;
    if (nullObjectEntry) nullEntry = 1;
    if (formatVersion == 1 && !nullObjectEntry) objectLayer = takeInt();
    String path = takeWord();
    if (!moreText()) return;
    String key(path);
    if (!nullObjectEntry) {
        String modelPath;
        modelPathAndKey(path, modelPath, key);
    }
    currentItem = childNamed(currentGroup, key);
    boneGroupPending = 0;
    if (currentItem != nullptr && currentItem == currentGroup->root) rootMatched = 1;
}

// ---- Shared ----

void LwsLoader::modelPathAndKey(const String& pathWord, String& modelPath, String& key) {
    String fileText(pathWord);
    cutTheBack(&fileText);
    modelPath = String("data/object/") + fileText;
    key = LwoLoader::modelNameOf(modelPath);
}

bool LwsLoader::namesAModelFile(const String& modelPath) {
    String fileName(modelPath);
    fileName.cutTheFolder();
    return fileName.length > 0 && !Loader::leavesItsFolder(modelPath);
}

void LwsLoader::dispatchObjectWord(String& word, const char* groupName, String& itemGroupName, bool sceneLevel) {
    computeChunkLoadObject(word, groupName, itemGroupName);
    computeChunkObjectMotion(word, currentGroup);
    computeChunkPivotPoint(word, currentGroup);
    computeChunkPivotRotation(word, currentGroup);
    if (formatVersion == 0) computeChunkEndBehavior(word, currentGroup);
    computeChunkBoneFalloffType(word);
    computeChunkAddBone(word, itemGroupName);
    computeChunkShowBone(word);
    computeChunkBoneActive(word);
    computeChunkBoneRestPosition(word);
    computeChunkBoneRestDirection(word);
    computeChunkBoneRestLength(word);
    computeChunkBoneStrength(word);
    computeChunkScaleBoneStrength(word);
    computeChunkBoneMotion(word, currentGroup);
    computeChunkParentObject(word, groupName, currentGroup, sceneLevel, itemGroupName);
    computeChunkExludeLight(word, currentGroup);
}
