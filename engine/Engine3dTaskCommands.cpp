// Commands by scene name that record timed tasks, set up an item's direction
// movement and start-to-end movement, make an item follow only its parent's
// position, and read the positions the last transform pass left.
#include "engine/Engine3d.h"
#include "items/Object3d.h"
#include "scenes/Scene3d.h"

namespace {

// True when item is one of the items of the scene's groups. Only addresses
// are compared: a pointer from elsewhere is never followed.
bool sceneHoldsItem(Scene3d* scene, const EngineObject3d* item) {
    ObjectArrayList<Object3d>* groups = scene->objectList;
    if (groups == nullptr) return false;
    for (int g = 0; g < groups->size; ++g) {
        Object3d* group = groups->getObject(g);
        if (group == nullptr || group->children == nullptr) continue;
        for (int c = 0; c < group->children->size; ++c) {
            if (group->children->getObject(c) == item) return true;
        }
    }
    return false;
}

// A start or end item the scene may follow at every run: none, or one of
// its own items.
bool acceptableEnd(Scene3d* scene, const EngineObject3d* item) {
    return item == nullptr || sceneHoldsItem(scene, item);
}

}  // namespace

// ---- Tasks ----
//
// Recorded only: nothing in the system runs the scene's tasks.

void Engine3d::addRemoveTask(String scene, String groupA, String groupB, String text3, String text4, String text5,
                             float time) {
    withScene(scene, [&](Scene3d* target) { target->addRemoveTask(groupA, groupB, text3, text4, text5, time); });
}

void Engine3d::addSwitchCameraTask(String scene, String camera1, String camera2, float time) {
    withScene(scene, [&](Scene3d* target) { target->addSwitchCameraTask(camera1, camera2, time); });
}

void Engine3d::addDirectionMomvementTask(String scene, String text1, String text2, float value1, String text3,
                                         float x, float y, float z) {
    withScene(scene,
              [&](Scene3d* target) { target->addDirectionMomvementTask(text1, text2, value1, text3, x, y, z); });
}

void Engine3d::removeAllTasks(String scene) {
    withScene(scene, [](Scene3d* target) { target->removeAllTasks(); });
}

// ---- Direction movement ----

void Engine3d::setDirectionMovementValues(String scene, String group, float speed, float value2,
                                          float movingAnimSpeed, String motion1, String motion2) {
    withScene(scene, [&](Scene3d* target) {
        target->setDirectionMovementValues(group, speed, value2, movingAnimSpeed, motion1, motion2);
    });
}

void Engine3d::setDirectionMovement(String scene, String group, bool on) {
    withScene(scene, [&](Scene3d* target) { target->setDirectionMovement(group, on); });
}

void Engine3d::setDirectionMovement(String scene, String group, String item, bool on) {
    withScene(scene, [&](Scene3d* target) { target->setDirectionMovement(group, item, on); });
}

void Engine3d::setDirectionMovementKeyBoard(String scene, String group, String item, bool keyBoard) {
    withScene(scene, [&](Scene3d* target) { target->setDirectionMovementKeyBoard(group, item, keyBoard); });
}

void Engine3d::setDirectionMovementResetPosition(String scene, String group, String item, String otherGroup,
                                                 String otherItem) {
    withScene(scene,
              [&](Scene3d* target) { target->setDirectionMovementResetPosition(group, item, otherGroup, otherItem); });
}

// ---- Positions ----

void Engine3d::calcPositionOnly(String scene, String group, String item) {
    withScene(scene, [&](Scene3d* target) { target->calcPositionOnly(group, item); });
}

float Engine3d::getCalculatedXPosition(String scene, String group, String item) {
    return fromScene(scene, 0.0f, [&](Scene3d* target) { return target->getCalculatedXPosition(group, item); });
}

float Engine3d::getCalculatedYPosition(String scene, String group, String item) {
    return fromScene(scene, 0.0f, [&](Scene3d* target) { return target->getCalculatedYPosition(group, item); });
}

float Engine3d::getCalculatedZPosition(String scene, String group, String item) {
    return fromScene(scene, 0.0f, [&](Scene3d* target) { return target->getCalculatedZPosition(group, item); });
}

float Engine3d::getCalculatedXPositionPreCalc(String scene, String group, String item) {
    return fromScene(scene, 0.0f,
                     [&](Scene3d* target) { return target->getCalculatedXPositionPreCalc(group, item); });
}

float Engine3d::getCalculatedYPositionPreCalc(String scene, String group, String item) {
    return fromScene(scene, 0.0f,
                     [&](Scene3d* target) { return target->getCalculatedYPositionPreCalc(group, item); });
}

float Engine3d::getCalculatedZPositionPreCalc(String scene, String group, String item) {
    return fromScene(scene, 0.0f,
                     [&](Scene3d* target) { return target->getCalculatedZPositionPreCalc(group, item); });
}

// ---- Start-to-end movement ----

void Engine3d::setStartEndPositionObject(String scene, String group, String item, EngineObject3d* start,
                                         EngineObject3d* end, float value1, float duration, float startTime,
                                         int startMode, int endMode, float value2) {
    withScene(scene, [&](Scene3d* target) {
        // The scene follows both items at every run: an item of another
        // scene or engine, or one already freed, would be read long after
        // the caller's pointer went stale. Only the scene's own items (or
        // none) are taken.
        if (!acceptableEnd(target, start) || !acceptableEnd(target, end)) return;
        target->setStartEndPositionObject(group, item, start, end, value1, duration, startTime, startMode, endMode,
                                          value2);
    });
}
