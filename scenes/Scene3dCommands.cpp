// Scene3d: the commands that address a group (and an item in it) by name,
// the camera choices, and objects or motions read from another scene file.
// Every call looks its names up again; nothing is kept between calls.
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinearHandler.h"
#include "scenes/LwsLoader.h"
#include "scenes/Scene3d.h"

namespace {

// The itemKind value that setCamera(String&) requires of a group's root before it will make that
// root the current camera.
const int kItemCamera = 3;

// Folds a missing group and a group without a root into one null result, so callers test a single
// pointer for both cases.
EngineObject3d* rootOf(Object3d* group) { return group != nullptr ? group->root : nullptr; }

// get(group) on the group, or notFound without one.
template <typename T, typename Get>
T valueOf(Object3d* group, T notFound, Get get) {
    // A group name that resolves to nothing gives notFound unchanged. The getters below pass 0.0f,
    // false or -1.0f, so a caller cannot tell a missing group from an item whose real value is
    // 0.0f.
    return group != nullptr ? get(group) : notFound;
}

}  // namespace

// ---- Look-ups ----

EngineObject3d* Scene3d::getObject3dChildByName(String& group, String& item) {
    // Resolves the group by name first, then the item inside that group. Either name failing gives
    // null, and the item lookup is never reached without a group.
    Object3d* found = getObject3d(group);
    return found != nullptr ? found->getObject3dChildByName(item) : nullptr;
}

// ---- Camera choices ----

void Scene3d::setCamera(String& group) {
    // Only a group whose root has the camera kind is taken; any other name leaves currentCamera as
    // it was.
    EngineObject3d* root = rootOf(getObject3d(group));
    if (root == nullptr || root->itemKind != kItemCamera) return;
    currentCamera = root;
    // Restarting the camera's own motion at time 0 makes the new view begin at the start of its
    // path, whatever time the previous camera had reached.
    if (root->currentMotion != nullptr) root->currentMotion->forceResetTime(0.0f);
}

// Unlike setCamera(String&), any group root is accepted with no kind check, and the camera's
// motion time is not touched.
void Scene3d::setCameraNoReset(String& group) {
    EngineObject3d* root = rootOf(getObject3d(group));
    if (root != nullptr) currentCamera = root;
}

// The bool is ignored. An unknown group keeps the previous camera, but the sync below still runs,
// so that camera's motion is also moved to sceneTime.
void Scene3d::setCamera(String& group, bool) {
    EngineObject3d* root = rootOf(getObject3d(group));
    if (root != nullptr) currentCamera = root;
    if (currentCamera != nullptr && currentCamera->currentMotion != nullptr) {
        currentCamera->currentMotion->setSceneFrame(sceneTime);
    }
}

// ---- Handed to the group with an item name ----

void Scene3d::setDefualtXPosition(String& group, String& item, float value) {
    // The item name is passed through as given; the group, not Scene3d, resolves it.
    withGroup(group, [&](Object3d* target) { target->setDefualtXPosition(item, value); });
}

void Scene3d::setDefualtYPosition(String& group, String& item, float value) {
    withGroup(group, [&](Object3d* target) { target->setDefualtYPosition(item, value); });
}

void Scene3d::setDefualtZPosition(String& group, String& item, float value) {
    withGroup(group, [&](Object3d* target) { target->setDefualtZPosition(item, value); });
}

void Scene3d::setDefualtXAngle(String& group, String& item, float angle) {
    withGroup(group, [&](Object3d* target) { target->setDefualtXAngle(item, angle); });
}

void Scene3d::setDefualtYAngle(String& group, String& item, float angle) {
    withGroup(group, [&](Object3d* target) { target->setDefualtYAngle(item, angle); });
}

void Scene3d::setDefualtZAngle(String& group, String& item, float angle) {
    withGroup(group, [&](Object3d* target) { target->setDefualtZAngle(item, angle); });
}

float Scene3d::getDefualtXPosition(String& group, String& item) {
    // A missing group reads as 0.0f, the same value as an item sitting at the origin.
    return valueOf(getObject3d(group), 0.0f, [&](Object3d* g) { return g->getDefualtXPosition(item); });
}

float Scene3d::getDefualtYPosition(String& group, String& item) {
    return valueOf(getObject3d(group), 0.0f, [&](Object3d* g) { return g->getDefualtYPosition(item); });
}

float Scene3d::getDefualtZPosition(String& group, String& item) {
    return valueOf(getObject3d(group), 0.0f, [&](Object3d* g) { return g->getDefualtZPosition(item); });
}

float Scene3d::getCalculatedXPosition(String& group, String& item) {
    return valueOf(getObject3d(group), 0.0f, [&](Object3d* g) { return g->getCalculatedXPosition(item); });
}

float Scene3d::getCalculatedYPosition(String& group, String& item) {
    return valueOf(getObject3d(group), 0.0f, [&](Object3d* g) { return g->getCalculatedYPosition(item); });
}

float Scene3d::getCalculatedZPosition(String& group, String& item) {
    return valueOf(getObject3d(group), 0.0f, [&](Object3d* g) { return g->getCalculatedZPosition(item); });
}

float Scene3d::getCalculatedXPositionPreCalc(String& group, String& item) {
    return valueOf(getObject3d(group), 0.0f, [&](Object3d* g) { return g->getCalculatedXPositionPreCalc(item); });
}

float Scene3d::getCalculatedYPositionPreCalc(String& group, String& item) {
    return valueOf(getObject3d(group), 0.0f, [&](Object3d* g) { return g->getCalculatedYPositionPreCalc(item); });
}

float Scene3d::getCalculatedZPositionPreCalc(String& group, String& item) {
    return valueOf(getObject3d(group), 0.0f, [&](Object3d* g) { return g->getCalculatedZPositionPreCalc(item); });
}

// The channel number is forwarded unchecked; its range is decided by the group's own method.
void Scene3d::setChannelAllValues(String& group, String& item, int channel, float value) {
    withGroup(group, [&](Object3d* target) { target->setChannelAllValues(item, channel, value); });
}

// keyIndex selects the key of the item's motion to overwrite; it is passed through without a range
// check.
void Scene3d::setObjectChildXPositionMotion(String& group, String& item, float value, int keyIndex) {
    withGroup(group, [&](Object3d* target) { target->setObjectChildXPositionMotion(item, value, keyIndex); });
}

void Scene3d::setObjectChildYPositionMotion(String& group, String& item, float value, int keyIndex) {
    withGroup(group, [&](Object3d* target) { target->setObjectChildYPositionMotion(item, value, keyIndex); });
}

void Scene3d::setObjectChildZPositionMotion(String& group, String& item, float value, int keyIndex) {
    withGroup(group, [&](Object3d* target) { target->setObjectChildZPositionMotion(item, value, keyIndex); });
}

void Scene3d::setObjectChildXSizeMotion(String& group, String& item, float value, int keyIndex) {
    withGroup(group, [&](Object3d* target) { target->setObjectChildXSizeMotion(item, value, keyIndex); });
}

void Scene3d::setObjectChildYSizeMotion(String& group, String& item, float value, int keyIndex) {
    withGroup(group, [&](Object3d* target) { target->setObjectChildYSizeMotion(item, value, keyIndex); });
}

void Scene3d::setObjectChildZSizeMotion(String& group, String& item, float value, int keyIndex) {
    withGroup(group, [&](Object3d* target) { target->setObjectChildZSizeMotion(item, value, keyIndex); });
}

bool Scene3d::checkIfMotion3dForObject3dIsFinished(String& group, String& item) {
    // A missing group reads as false (not finished), so a loop waiting for true on a misspelled
    // name never ends.
    return valueOf(getObject3d(group), false,
                   [&](Object3d* g) { return g->checkIfMotion3dForObject3dIsFinished(item); });
}

void Scene3d::forceResetForMotion3d(String& group, String& item) {
    // The reset time is fixed at 0.0f here; callers cannot choose another start time.
    withGroup(group, [&](Object3d* target) { target->forceResetForMotion3d(item, 0.0f); });
}

void Scene3d::calcPositionOnly(String& group, String& item) {
    withGroup(group, [&](Object3d* target) { target->calcPositionOnly(item); });
}

void Scene3d::setLwoToNull(String& group, String& item) {
    withGroup(group, [&](Object3d* target) { target->setLwoToNull(item); });
}

void Scene3d::setLwo(String& group, String& item, String& modelName) {
    withGroup(group, [&](Object3d* target) { target->setLwo(item, modelName); });
}

void Scene3d::removeGroup(String& group, String& itemGroupName) {
    withGroup(group, [&](Object3d* target) { target->removeGroup(itemGroupName); });
}

void Scene3d::removeGroupAndSetRootNull(String& group, String& itemGroupName) {
    withGroup(group, [&](Object3d* target) { target->removeGroupAndSetRootNull(itemGroupName); });
}

// ---- Handed to the group ----

void Scene3d::setObject3dVisibly(String group, bool on) {
    // The group name is taken by value here, unlike the reference parameters of the neighbouring
    // commands.
    withGroup(group, [&](Object3d* target) { target->setVisibly(on); });
}

void Scene3d::setLwoAnimSpeed(String& group, float speed) {
    withGroup(group, [&](Object3d* target) { target->setAnimSpeed(speed); });
}

// The only difference from setLwoAnimSpeed is this check: a group without a root is skipped here,
// while setLwoAnimSpeed hands it the speed anyway.
void Scene3d::setAnimSpeed(String& group, float speed) {
    withGroup(group, [&](Object3d* target) {
        if (target->root != nullptr) target->setAnimSpeed(speed);
    });
}

float Scene3d::getMotion3dTimeForObject3d(String& group) {
    // -1.0f marks a missing group, so it stays apart from a motion that is genuinely at time 0.
    return valueOf(getObject3d(group), -1.0f, [](Object3d* g) { return g->getMotion3dTime(); });
}

// ---- Acting on an item ----

void Scene3d::setObjectChildVisibly(String group, String item, bool on) {
    EngineObject3d* found = getObject3dChildByName(group, item);
    // visible is stored as an integer flag, 1 or 0.
    if (found != nullptr) found->visible = on ? 1 : 0;
}

void Scene3d::setParentCamera(String& group, String& item, String& cameraGroup) {
    // The camera group is resolved before the target group. With no camera root, the target is
    // never looked up, and the camera root's kind is not checked.
    EngineObject3d* camera = rootOf(getObject3d(cameraGroup));
    if (camera == nullptr) return;
    withGroup(group, [&](Object3d* target) { target->setParentCamera(item, camera); });
}

void Scene3d::setStartEndPositionObject(String& group, String& item, EngineObject3d* start, EngineObject3d* end,
                                        float, float duration, float startTime, int startMode, int endMode, float) {
    // Only the item is needed; the two unnamed float parameters are ignored.
    EngineObject3d* found = getObject3dChildByName(group, item);
    if (found == nullptr) return;
    found->startItem = start;
    found->endItem = end;
    found->startToEndDuration = duration;
    found->startToEndStartTime = startTime;
    // The end time is derived rather than passed in: with startTime 2.0 and duration 3.0, the end
    // time is 5.0.
    found->startToEndEndTime = startTime + duration;
    found->startMode = startMode;
    found->endMode = endMode;
}

void Scene3d::addMotion3dToObject3d(String& fileName, String& group, String& motionName) {
    // The motion is read into a group that already exists, so no group is added and the draw list
    // is not rebuilt.
    withGroup(group, [&](Object3d* target) { lwsLoader->readObjectMotion(target, fileName, motionName); });
}

// ---- Direction movement ----

void Scene3d::setDirectionMovement(String& group, bool on) {
    EngineObject3d* root = rootOf(getObject3d(group));
    // This overload acts on the group's root; the next one acts on a named item inside the group.
    if (root != nullptr) root->setDirectionMovement(on);
}

void Scene3d::setDirectionMovement(String& group, String& item, bool on) {
    EngineObject3d* found = getObject3dChildByName(group, item);
    if (found != nullptr) found->setDirectionMovement(on);
}

void Scene3d::setDirectionMovementKeyBoard(String& group, String& item, bool on) {
    EngineObject3d* found = getObject3dChildByName(group, item);
    if (found != nullptr) found->setDirectionMovementKeyBoard(on);
}

void Scene3d::setDirectionMovementResetPosition(String& group, String& item, String& collisionGroup,
                                                String& collisionItem) {
    EngineObject3d* found = getObject3dChildByName(group, item);
    EngineObject3d* collisionOwner = getObject3dChildByName(collisionGroup, collisionItem);
    // Both the moving item and the collision item must resolve; if either is missing, nothing
    // changes.
    if (found != nullptr && collisionOwner != nullptr) found->setDirectionMovementResetPosition(collisionOwner);
}

void Scene3d::setDirectionMovementValues(String group, float speed, float second, float animSpeed,
                                         String motionName, String motionName2) {
    Object3d* mover = getObject3d(group);
    EngineObject3d* root = rootOf(mover);
    if (root == nullptr) return;
    // The change is measured before directionObject is overwritten. Calling again with the same
    // root therefore skips the draw-list rebuild.
    const bool changed = directionObject != root;
    // Assigned before resizeTreeSort because that rebuild reads directionObject to decide which
    // groups to draw.
    directionObject = root;
    root->setDirectionMovementValues(mover, speed, second, animSpeed, motionName, motionName2);
    // The draw list keeps an "insidebox" group only for the direction
    // object: built for another one, it would leave the mover's group out.
    if (changed) resizeTreeSort();
}

// ---- Objects read from another scene file ----

Object3d* Scene3d::addObject3d(String& fileName, String& group, String& targetItemName, String& itemGroupName) {
    // With no group list, nothing is read and null is returned.
    if (objectList == nullptr) return nullptr;
    Object3d* read = lwsLoader->readObject(fileName, group, targetItemName, itemGroupName);
    // The draw list and work arrays are rebuilt even when the read returns null; bones are made
    // only after the rebuild, and only for a group that was read.
    resizeTreeSort();
    if (read != nullptr) read->createBones();
    return read;
}

Object3d* Scene3d::addObject3d(String& fileName, String& group, String& itemGroupName) {
    if (objectList == nullptr) return nullptr;
    // Same sequence as the overload above, but without a target item name.
    Object3d* read = lwsLoader->readObject(fileName, group, itemGroupName);
    resizeTreeSort();
    if (read != nullptr) read->createBones();
    return read;
}

void Scene3d::addObject3dNoLoadingLabel(String& fileName, String& group, String& targetItemName,
                                        String& itemGroupName) {
    if (objectList == nullptr) return;
    Object3d* read = lwsLoader->readObjectNoLoadingLabel(fileName, group, targetItemName, itemGroupName);
    // Unlike addObject3d, a failed read returns before resizeTreeSort, so the draw list is left as
    // it was.
    if (read == nullptr) return;
    resizeTreeSort();
    // The new group is not returned; callers must look it up by name afterwards.
    read->createBones();
}
