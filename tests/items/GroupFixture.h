#pragma once

// Helpers for the object group tests: items of every kind with a current
// motion, ready to be handed to a group.

#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinearHandler.h"

namespace grouptest {

inline EngineObject3d* newItem(int kind) {
    return new EngineObject3d(kind, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0, nullptr);
}

// Gives item a current motion: objects and bones through their motion list
// under motionName, lights and cameras directly.
inline SplineOrLinearHandler* giveMotion(EngineObject3d* item, const char* motionName = "motion") {
    SplineOrLinearHandler* motion = new SplineOrLinearHandler(9);
    if (item->motionList != nullptr) {
        String name(motionName);
        item->addMotion3d(motion, name);
    } else {
        item->currentMotion = motion;
    }
    return motion;
}

// An object item named name (a null object, no model) with a motion.
inline EngineObject3d* addObject(Object3d& group, const char* name, bool withMotion = true) {
    String path(name);
    String groupName("G");
    EngineObject3d* item = group.addLwoObject(path, true, groupName, &group);
    if (withMotion) giveMotion(item);
    return item;
}

inline EngineObject3d* addLight(Object3d& group, const char* name) {
    EngineObject3d* item = group.addLightObject(String(name), String("G"), newItem(2));
    giveMotion(item);
    return item;
}

inline EngineObject3d* addBone(Object3d& group, const char* name, EngineObject3d* owner) {
    EngineObject3d* item = group.addBoneObject(String(name), String("G"), newItem(4));
    item->boneOwner = owner;
    giveMotion(item);
    return item;
}

inline String slotName(Object3d& group, int i) { return String(group.children->elements[i]->name); }

}  // namespace grouptest
