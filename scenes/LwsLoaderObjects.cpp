// The object part of a scene file: preview frames, object entries, pivots,
// end behaviour, parent lines, excluded lights and bones.
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinearHandler.h"
#include "scenes/LwsLoader.h"

namespace {

// The item kind a parent or excluded-light word starts with (1-4); 0 for an
// empty word or any other first character.
int leadingItemKind(const String& word) {
    if (word.length == 0) return 0;
    char first = word.data[0];
    return first >= '1' && first <= '4' ? first - '0' : 0;
}

// True when motion is one of the item's named motions.
bool holdsMotion(EngineObject3d* item, SplineOrLinearHandler* motion) {
    if (motion == nullptr || item->motionList == nullptr) return false;
    ObjectElement<SplineOrLinearHandler>* node = item->motionList->head;
    for (int i = 0; i < item->motionList->count && node != nullptr; ++i, node = node->next) {
        if (node->object == motion) return true;
    }
    return false;
}


}  // namespace

// ---- Preview frames ----

void LwsLoader::readPreviewFirstFrame(String& word) {
    if (!(word == "PreviewFirstFrame") || !moreText()) return;
    String value = takeWord();
    if (value.length > 0 && value.isItAInt()) previewFirstFrame = value.stringToInt();
}

void LwsLoader::readPreviewLastFrame(String& word) {
    if (!(word == "PreviewLastFrame") || !moreText()) return;
    String value = takeWord();
    if (value.length > 0 && value.isItAInt()) previewLastFrame = value.stringToInt();
}

// ---- Object entries ----

void LwsLoader::computeChunkLoadObject(String& word, const char* groupName, String& itemGroupName) {
    bool nullObjectEntry = word == "AddNullObject";
    if (!nullObjectEntry && !(word == "LoadObject") && !(word == "LoadObjectLayer")) return;
    if (formatVersion == 1 && !nullObjectEntry) objectLayer = takeInt();
    String path = takeWord();
    if (!moreText()) return;

    String modelPath(path);
    String key(path);
    bool refused = false;
    if (!nullObjectEntry) {
        modelPathAndKey(path, modelPath, key);
        refused = !namesAModelFile(modelPath);
    }
    String groupKey = groupName != nullptr ? String(groupName) : key;

    if (singleObjectMode == 0) {
        Object3d* group = findGroup(groupKey);
        if (group == nullptr) {
            group = appendNewGroup(groupKey);
            group->root = addEntryItem(group, modelPath, nullObjectEntry, refused, key, itemGroupName);
            currentItem = group->root;
        } else {
            currentItem = addEntryItem(group, modelPath, nullObjectEntry, refused, key, itemGroupName);
        }
        currentGroup = group;
        return;
    }

    // Objects of another file joining an existing group: its root object is
    // replaced by the existing target item, so its motion, pivots and parent
    // line find nothing to fill.
    currentGroup = findGroup(groupKey);
    if (currentGroup == nullptr) return;
    // The entry's base name, as the pre-scan that chose the root took it.
    String baseName = nullObjectEntry ? path : key;
    if (sameName(baseName, rootObjectKey)) {
        currentMotion = nullptr;
        currentItem = nullptr;
        return;
    }
    currentItem = addEntryItem(currentGroup, modelPath, nullObjectEntry, refused, key, itemGroupName);
}

// A path that names no model file, or would leave the model folder, loads
// nothing: the entry becomes the null item a model that fails to load gives
// (named by its key, in the key's default group), without any file being
// opened.
EngineObject3d* LwsLoader::addEntryItem(Object3d* group, String& modelPath, bool nullObjectEntry, bool refused,
                                        String& key, String& itemGroupName) {
    if (!refused) return group->addLwoObject(modelPath, nullObjectEntry, itemGroupName, group);
    String itemName(key);
    EngineObject3d* item = group->addLwoObject(itemName, true, itemGroupName, group);
    if (item == nullptr) return nullptr;
    if (hasNoName(itemGroupName)) itemGroupName = key + "Group";
    item->groupName = itemGroupName;
    return item;
}

Object3d* LwsLoader::findGroup(const String& name) {
    if (objectList == nullptr) return nullptr;
    return objectList->getObject(name);
}

Object3d* LwsLoader::appendNewGroup(const String& name) {
    Object3d* group = new Object3d(textureList, secondTextureList, screenHandler, lwoList, objectList);
    objectList->addLast(group, name);
    return group;
}

// ---- Pivots and end behaviour ----

void LwsLoader::computeChunkPivotPoint(String& word, Object3d* group) {
    if (!(word == "PivotPoint") && !(word == "PivotPosition")) return;
    if (!moreText()) return;
    float x, y, z;
    takeThreeFloats(&x, &y, &z);
    if (group == nullptr || currentMotion == nullptr) return;
    currentMotion->pivotX = x;
    currentMotion->pivotY = y;
    currentMotion->pivotZ = z;
}

void LwsLoader::computeChunkPivotRotation(String& word, Object3d* group) {
    if (!(word == "PivotRotation") || !moreText()) return;
    float heading, pitch, bank;
    takeThreeFloats(&heading, &pitch, &bank);
    if (group == nullptr || currentMotion == nullptr) return;
    currentMotion->pivotHeading = heading;
    currentMotion->pivotPitch = pitch;
    currentMotion->pivotBank = bank;
}

void LwsLoader::takeThreeFloats(float* x, float* y, float* z) {
    *x = takeFloat();
    *y = takeFloat();
    *z = takeFloat();
}

void LwsLoader::computeChunkEndBehavior(String& word, Object3d* group) {
    if (!(word == "EndBehavior") || !moreText()) return;
    readEndBehaviorInto(group != nullptr ? currentMotion : nullptr);
}

void LwsLoader::readEndBehaviorInto(SplineOrLinearHandler* motion) {
    String value = takeWord();
    if (motion != nullptr && value.length > 0 && value.isItAInt()) motion->setEndBehavior(value.stringToInt());
}

// ---- Parent lines ----

void LwsLoader::computeChunkParentObject(String& word, const char* groupName, Object3d* group, bool sceneLevel,
                                         String itemGroupName) {
    if (!(word == "ParentObject") && !(word == "ParentItem")) return;
    if (!moreText()) return;
    String parent = takeWord();
    if (group != nullptr && currentMotion != nullptr) {
        if (leadingItemKind(parent) != 0) {
            storeParentNumber(currentMotion, parent, sceneLevel);
        } else {
            // Children of the other file's root object hang from the item
            // that replaces it.
            if (singleObjectMode != 0 && sameName(parent, rootObjectKey)) {
                currentMotion->parentName = targetItemName;
            } else {
                currentMotion->parentName = parent;
            }
            currentMotion->parentByName = 1;
        }
    }
    giveBoneItsGroup(groupName, itemGroupName);
}

// Format version 0 keeps the plain number (its kind stays 0); format
// version 1 splits the item identifier into kind, item number and object
// number, 1-based.
void LwsLoader::storeParentNumber(SplineOrLinearHandler* motion, String& parentWord, bool sceneLevel) {
    if (formatVersion == 0) {
        if (sceneLevel) {
            motion->parentGroupIndex = parentWord.stringToInt();
        } else {
            motion->parentIndex = parentWord.stringToInt();
        }
        return;
    }
    int kind = leadingItemKind(parentWord);
    int number = convertHexaToNumber(&parentWord, true) + 1;
    int objectNumber = convertHexaToNumber(&parentWord, false) + 1;
    if (sceneLevel) {
        motion->parentGroupIndex = number;
        motion->groupParentItemNumber = number;
        motion->groupParentItemKind = kind;
        motion->groupParentObjectNumber = objectNumber;
    } else {
        motion->parentIndex = number;
        motion->parentItemNumber = number;
        motion->parentItemKind = kind;
        motion->parentObjectNumber = objectNumber;
    }
}

// A bone joins a group at its first parent line: the group named groupName
// (empty when reading a whole scene) when one exists, else a new group under
// the bone's name. Only a bone that no group holds yet is taken, so a bone
// never ends up owned twice.
void LwsLoader::giveBoneItsGroup(const char* groupName, String& itemGroupName) {
    if (boneGroupPending == 0 || currentBone == nullptr) return;
    boneGroupPending = 0;
    if (currentBone != orphanBone) return;
    EngineObject3d* bone = orphanBone;
    orphanBone = nullptr;
    String groupKey(groupName);
    Object3d* group = findGroup(groupKey);
    if (group == nullptr) {
        group = appendNewGroup(bone->name);
        group->root = group->addBoneObject(bone->name, itemGroupName, bone);
    } else {
        group->addBoneObject(bone->name, itemGroupName, bone);
    }
}

void LwsLoader::computeChunkObjectMotionParentObject(String& word, const char*, Object3d* group, bool, String) {
    if (!(word == "ParentObject") && !(word == "ParentItem")) return;
    if (!moreText()) return;
    takeWord();
    if (group == nullptr || currentMotion == nullptr) return;
    EngineObject3d* entry = boneGroupPending != 0 ? currentBone : currentItem;
    SplineOrLinearHandler* source = entry != nullptr ? entry->currentMotion : nullptr;
    if (source == nullptr || source == currentMotion) return;
    currentMotion->parentGroupIndex = source->parentGroupIndex;
    currentMotion->groupParentItemNumber = source->groupParentItemNumber;
    currentMotion->groupParentItemKind = source->groupParentItemKind;
    currentMotion->groupParentObjectNumber = source->groupParentObjectNumber;
    currentMotion->parentIndex = source->parentIndex;
    currentMotion->parentItemNumber = source->parentItemNumber;
    currentMotion->parentItemKind = source->parentItemKind;
    currentMotion->parentObjectNumber = source->parentObjectNumber;
    currentMotion->parentGroupChildIndex = source->parentGroupChildIndex;
    currentMotion->parentByName = source->parentByName;
    currentMotion->parentName = source->parentName;
}

// ---- Excluded lights ----

// The light number is 0-based, as the identifier gives it.
void LwsLoader::computeChunkExludeLight(String& word, Object3d* group) {
    if (!(word == "ExcludeLight") || group == nullptr) return;
    String light = takeWord();
    int kind = leadingItemKind(light);
    int number = kind != 0 ? convertHexaToNumber(&light, true) : 0;
    group->addExludeLight(kind, number);
}

// ---- Bones ----

void LwsLoader::computeChunkBoneFalloffType(String& word) {
    if (!(word == "BoneFalloffType")) return;
    String value;
    if (takeValueWords(&value, 1)) boneFalloffType = value.stringToInt();
}

void LwsLoader::computeChunkAddBone(String& word, String& itemGroupName) {
    if (!(word == "AddBone")) return;
    String keyword = takeWord();
    if (!moreText() || !(keyword == "BoneName")) return;
    String boneName = takeWord();
    if (!moreText()) return;
    releaseOrphanBone();
    EngineObject3d* bone = new EngineObject3d(4, textureList, screenHandler, lwoList, nullptr, nullptr, false, 0.0f,
                                              0.0f, 0.0f, 0.0f, 0.0f, 0.0f, nullptr);
    currentBone = bone;
    orphanBone = bone;
    bone->boneOwner = currentItem;
    bone->boneFalloffType = boneFalloffType;
    bone->name = boneName;
    bone->groupName = itemGroupName;
    boneGroupPending = 1;
}

// A bone whose block had no parent line belongs to no group; it goes when
// the next bone is made or when the reader goes, and nothing may keep
// pointing at it or at its motion.
void LwsLoader::releaseOrphanBone() {
    if (orphanBone == nullptr) return;
    EngineObject3d* bone = orphanBone;
    orphanBone = nullptr;
    if (currentBone == bone) {
        currentBone = nullptr;
        boneGroupPending = 0;
    }
    if (holdsMotion(bone, currentMotion)) currentMotion = nullptr;
    delete bone;
}

void LwsLoader::computeChunkShowBone(String& word) {
    if (!(word == "ShowBone")) return;
    String values[2];
    if (!takeValueWords(values, 2) || currentBone == nullptr) return;
    currentBone->showBone = values[0].stringToInt();
    currentBone->showBoneColour = values[1].stringToInt();
}

void LwsLoader::computeChunkBoneActive(String& word) {
    if (!(word == "BoneActive")) return;
    String value;
    if (!takeValueWords(&value, 1) || currentBone == nullptr) return;
    currentBone->boneActive = value == "0" ? 0 : 1;
}

void LwsLoader::computeChunkBoneRestPosition(String& word) {
    readBoneFloats(word, "BoneRestPosition",
                   {&EngineObject3d::boneRestPositionX, &EngineObject3d::boneRestPositionY,
                    &EngineObject3d::boneRestPositionZ});
}

void LwsLoader::computeChunkBoneRestDirection(String& word) {
    readBoneFloats(word, "BoneRestDirection",
                   {&EngineObject3d::boneRestHeading, &EngineObject3d::boneRestPitch, &EngineObject3d::boneRestBank});
}

void LwsLoader::computeChunkBoneRestLength(String& word) {
    readBoneFloats(word, "BoneRestLength", {&EngineObject3d::boneRestLength});
}

void LwsLoader::computeChunkBoneStrength(String& word) {
    readBoneFloats(word, "BoneStrength", {&EngineObject3d::boneStrength});
}

void LwsLoader::computeChunkScaleBoneStrength(String& word) {
    readBoneFloats(word, "ScaleBoneStrength", {&EngineObject3d::boneScaleStrength});
}

void LwsLoader::readBoneFloats(String& word, const char* keyword, std::initializer_list<float EngineObject3d::*> fields) {
    if (!(word == keyword)) return;
    String values[3];
    const int n = static_cast<int>(fields.size());
    if (!takeValueWords(values, n) || currentBone == nullptr) return;
    int i = 0;
    for (float EngineObject3d::*field : fields) currentBone->*field = values[i++].stringToFloat();
}
