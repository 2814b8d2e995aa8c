// Commands by scene name that steer the animation of items: motions chosen
// by name and started or placed, motions added from another scene file,
// restarts, group times and speeds, single keys and whole channels, and the
// default position and angles added to what a motion gives.
#include "engine/Engine3d.h"
#include "items/Object3d.h"
#include "scenes/Scene3d.h"

namespace {

// The frame value that asks for a restart instead of a placement.
const float kRestartFrame = -1.0f;

}  // namespace

// ---- Choosing motions ----
//
// The setMotion3d commands work on the group themselves. A restart hands the
// group the scene's first frame, which the restart itself does not use: the
// motion starts again at frame 0. The scene's parents are resolved again in
// every case, as the new motions carry parent references of their own.

void Engine3d::setMotion3d(String scene, String group, String item, String motion) {
    setMotion3d(scene, group, item, motion, kRestartFrame);
}

void Engine3d::setMotion3d(String scene, String group, String item, String motion, float frame) {
    withScene(scene, [&](Scene3d* target) {
        Object3d* found = target->getObject3d(group);
        if (found != nullptr) {
            if (frame == kRestartFrame) {
                found->setMotion3d(item, motion, target->firstFrame);
            } else {
                found->setMotion3dFrame(item, motion, frame);
            }
        }
        target->correctParentName();
    });
}

void Engine3d::setMotion3d(String scene, String group, String motion) {
    setMotion3d(scene, group, motion, kRestartFrame);
}

void Engine3d::setMotion3d(String scene, String group, String motion, float frame) {
    withScene(scene, [&](Scene3d* target) {
        Object3d* found = target->getObject3d(group);
        if (found != nullptr) {
            if (frame == kRestartFrame) {
                found->setMotion3d(motion, target->firstFrame);
            } else {
                found->setMotion3dFrame(motion, frame);
            }
        }
        target->correctParentName();
    });
}

void Engine3d::addMotion3dToObject3d(String sceneFile, String scene, String group, String motion) {
    withScene(scene, [&](Scene3d* target) { target->addMotion3dToObject3d(sceneFile, group, motion); });
}

// ---- Restart, end and time ----

void Engine3d::forceResetForMotion3d(String scene, String group, String item) {
    withScene(scene, [&](Scene3d* target) { target->forceResetForMotion3d(group, item); });
}

bool Engine3d::checkIfMotion3dForObject3dIsFinished(String scene, String group, String item) {
    return fromScene(scene, false,
                     [&](Scene3d* target) { return target->checkIfMotion3dForObject3dIsFinished(group, item); });
}

float Engine3d::getMotion3dTimeForObject3d(String scene, String group) {
    return fromScene(scene, -1.0f, [&](Scene3d* target) { return target->getMotion3dTimeForObject3d(group); });
}

// ---- Speeds ----

void Engine3d::setAnimSpeed(String scene, String group, float speed) {
    withScene(scene, [&](Scene3d* target) { target->setAnimSpeed(group, speed); });
}

void Engine3d::setLwoAnimSpeed(String scene, String group, float speed) {
    withScene(scene, [&](Scene3d* target) { target->setLwoAnimSpeed(group, speed); });
}

void Engine3d::setLwoAnimSpeed(String scene, float speed) {
    withScene(scene, [&](Scene3d* target) { target->setLwoAnimSpeed(speed); });
}

// ---- Keys and channels ----

void Engine3d::setObjectChildXPositionMotion(String scene, String group, String item, float value, int key) {
    withScene(scene, [&](Scene3d* target) { target->setObjectChildXPositionMotion(group, item, value, key); });
}

void Engine3d::setObjectChildYPositionMotion(String scene, String group, String item, float value, int key) {
    withScene(scene, [&](Scene3d* target) { target->setObjectChildYPositionMotion(group, item, value, key); });
}

void Engine3d::setObjectChildZPositionMotion(String scene, String group, String item, float value, int key) {
    withScene(scene, [&](Scene3d* target) { target->setObjectChildZPositionMotion(group, item, value, key); });
}

void Engine3d::setObjectChildXSizeMotion(String scene, String group, String item, float value, int key) {
    withScene(scene, [&](Scene3d* target) { target->setObjectChildXSizeMotion(group, item, value, key); });
}

void Engine3d::setObjectChildYSizeMotion(String scene, String group, String item, float value, int key) {
    withScene(scene, [&](Scene3d* target) { target->setObjectChildYSizeMotion(group, item, value, key); });
}

void Engine3d::setObjectChildZSizeMotion(String scene, String group, String item, float value, int key) {
    withScene(scene, [&](Scene3d* target) { target->setObjectChildZSizeMotion(group, item, value, key); });
}

void Engine3d::setChannelAllValues(String scene, String group, String item, int channel, float value) {
    withScene(scene, [&](Scene3d* target) { target->setChannelAllValues(group, item, channel, value); });
}

// ---- Default position and angles ----

float Engine3d::getDefualtXPosition(String scene, String group, String item) {
    return fromScene(scene, 0.0f, [&](Scene3d* target) { return target->getDefualtXPosition(group, item); });
}

float Engine3d::getDefualtYPosition(String scene, String group, String item) {
    return fromScene(scene, 0.0f, [&](Scene3d* target) { return target->getDefualtYPosition(group, item); });
}

float Engine3d::getDefualtZPosition(String scene, String group, String item) {
    return fromScene(scene, 0.0f, [&](Scene3d* target) { return target->getDefualtZPosition(group, item); });
}

void Engine3d::setDefualtXPosition(String scene, String group, String item, float value) {
    withScene(scene, [&](Scene3d* target) { target->setDefualtXPosition(group, item, value); });
}

void Engine3d::setDefualtYPosition(String scene, String group, String item, float value) {
    withScene(scene, [&](Scene3d* target) { target->setDefualtYPosition(group, item, value); });
}

void Engine3d::setDefualtZPosition(String scene, String group, String item, float value) {
    withScene(scene, [&](Scene3d* target) { target->setDefualtZPosition(group, item, value); });
}

void Engine3d::setDefualtXAngle(String scene, String group, String item, float degrees) {
    withScene(scene, [&](Scene3d* target) { target->setDefualtXAngle(group, item, degrees); });
}

void Engine3d::setDefualtYAngle(String scene, String group, String item, float degrees) {
    withScene(scene, [&](Scene3d* target) { target->setDefualtYAngle(group, item, degrees); });
}

void Engine3d::setDefualtZAngle(String scene, String group, String item, float degrees) {
    withScene(scene, [&](Scene3d* target) { target->setDefualtZAngle(group, item, degrees); });
}
