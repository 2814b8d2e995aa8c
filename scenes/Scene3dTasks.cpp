// Scene3d: timed tasks, re-rooting, the camera's parent item and the
// commands that change the set of groups (lines, objects of another file).
#include "items/AddRemoveObjectTask.h"
#include "items/AnotherRootObject.h"
#include "items/DirectionMovementTask.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/Object3dChildObject.h"
#include "items/SplineOrLinearHandler.h"
#include "items/SwitchCameraTask.h"
#include "scenes/Scene3d.h"

namespace {

const int kAddRemoveTask = 0;
const int kSwitchCameraTask = 1;
const int kItemObject = 1;
const int kItemLight = 2;

// The 1-based position of the first child slot named name, counting only
// occupied slots; 0 when no slot has that name.
int childPosition(Object3d* group, const String& name) {
    int position = 0;
    for (int i = 0; i < group->children->size; ++i) {
        ObjectElement<EngineObject3d>* slot = group->children->elements[i];
        if (slot == nullptr) continue;
        ++position;
        if (slot->name != nullptr && sameName(*slot->name, name)) return position;
    }
    return 0;
}

}  // namespace

// ---- Tasks ----

void Scene3d::addRemoveTask(String shownBefore, String shownAfter, String third, String fourth, String fifth,
                            float time) {
    taskList->addLast(new AddRemoveObjectTask(shownBefore, shownAfter, third, fourth, fifth, time));
}

void Scene3d::addSwitchCameraTask(String cameraBefore, String cameraAfter, float time) {
    taskList->addLast(new SwitchCameraTask(cameraBefore, cameraAfter, time));
}

void Scene3d::addDirectionMomvementTask(String first, String second, float value, String fourth, float x, float y,
                                        float z) {
    taskList->addLast(new DirectionMovementTask(first, second, value, fourth, x, y, z));
}

// Every task is applied again on every call, so the last task naming a
// group (or the camera) decides.
void Scene3d::computeTasks() {
    const int count = taskList->count;
    for (int i = 0; i < count; ++i) {
        Engine3dTask* task = taskList->getObject(i);
        if (task == nullptr) continue;
        const bool before = sceneTime < task->taskTime;
        if (task->taskType == kAddRemoveTask) {
            setObject3dVisibly(task->name1, before);
            setObject3dVisibly(task->name2, !before);
            task->pending = before;
        } else if (task->taskType == kSwitchCameraTask) {
            setCameraNoReset(before ? task->name5 : task->name6);
            task->pending = before;
        }
    }
}

// ---- Re-rooting and the camera's parent ----

void Scene3d::setAnotherRoot(String rootName, String group, String item, int kind) {
    Object3d* reRootedGroup = getObject3d(rootName, kind);
    Object3d* standInGroup = getObject3d(group);
    if (reRootedGroup == nullptr || standInGroup == nullptr || standInGroup->root == nullptr) return;
    EngineObject3d* standIn = standInGroup->getObject3dChildByName(item);
    if (standIn == nullptr) return;

    EngineObject3d* reRooted = reRootedGroup->root;
    if (reRooted->anotherRoot == nullptr) {
        reRooted->anotherRoot = new AnotherRootObject(standInGroup->root->name, standIn);
    }
    reRooted->anotherRoot->name = standInGroup->root->name;
    reRooted->anotherRoot->item = standIn;
    if (kind == kItemObject || kind == kItemLight) {
        anotherRootList->addLast(new Object3dChildObject(reRooted), reRooted->name);
    }
}

void Scene3d::setCameraParentObject(String& parentGroup, String& parentItem, String& cameraGroup) {
    Object3d* cameras = getObject3d(cameraGroup);
    Object3d* parents = getObject3d(parentGroup);
    if (cameras == nullptr || cameras->root == nullptr || parents == nullptr) return;
    SplineOrLinearHandler* motion = cameras->root->currentMotion;
    if (motion == nullptr) return;
    // The group list has no empty slots, so the slot index is the position.
    const int groupIndex = objectList->getObjectIndexByName(parentGroup);
    motion->parentGroupIndex = groupIndex + 1;
    motion->parentGroupChildIndex = childPosition(parents, parentItem);
    // Also by name: a later resolution of the group parents (a line added,
    // a group removed) finds the same group again instead of dropping it.
    motion->parentByName = 1;
    motion->parentName = *objectList->elements[groupIndex]->name;
}

// ---- Groups ----

Object3d* Scene3d::addLine(String& name, float x1, float y1, float z1, float x2, float y2, float z2) {
    Object3d* existing = getObject3d(name);
    if (existing != nullptr || objectList == nullptr) return existing;
    Object3d* group = new Object3d(textureList, secondTextureList, screenHandler, lwoList, objectList);
    objectList->addLast(group, name);
    group->root = group->addLine(name, x1, y1, z1, x2, y2, z2, group);
    group->setLighting(false);
    resizeTreeSort();
    correctParentName();
    return group;
}

// A line's group leaves the scene as any other group does.
void Scene3d::removeLine(String& name) { removeObject(name); }

Object3d* Scene3d::addObject3d(String& fileName, String& group) {
    String itemGroupName;
    return addObject3d(fileName, group, itemGroupName);
}
