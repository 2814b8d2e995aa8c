#pragma once

// Scene items and groups built by hand for the tree-pass and bone tests:
// items that stand still at a given pose, groups of a scene's group array,
// and the matrices an item's pose stands for.

#include <cmath>

#include "foundation/ObjectArrayList.h"
#include "foundation/String.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Matris.h"
#include "render/Rotations.h"

namespace itemtest {

const int kObject = 1;
const int kLight = 2;
const int kCamera = 3;
const int kBone = 4;

struct Pose {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float heading = 0.0f, pitch = 0.0f, bank = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f, scaleZ = 1.0f;
};

inline Pose at(float x, float y, float z) {
    Pose p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

inline Pose turned(Pose p, float heading, float pitch, float bank) {
    p.heading = heading;
    p.pitch = pitch;
    p.bank = bank;
    return p;
}

inline Pose scaled(Pose p, float s) {
    p.scaleX = p.scaleY = p.scaleZ = s;
    return p;
}

// A motion whose nine channels stand still at the pose, with the parent
// references given (1-based; -1 none).
inline SplineOrLinearHandler* standingMotion(const Pose& p, int parentIndex = -1, int parentGroupIndex = -1) {
    SplineOrLinearHandler* motion = new SplineOrLinearHandler(9);
    const float values[9] = {p.x, p.y, p.z, p.heading, p.pitch, p.bank, p.scaleX, p.scaleY, p.scaleZ};
    for (int i = 0; i < 9; ++i) motion->empty(i, values[i]);
    motion->parentIndex = parentIndex;
    motion->parentGroupIndex = parentGroupIndex;
    return motion;
}

// Gives item its current motion the way the scene reader does: objects and
// bones through their motion list, lights and cameras directly.
inline void giveMotion(EngineObject3d* item, SplineOrLinearHandler* motion) {
    if (item->motionList != nullptr) {
        String name("motion");
        item->addMotion3d(motion, name);
    } else {
        item->currentMotion = motion;
    }
}

// The world matrix of a pose (no pivot, unit scale): Z(bank) X(pitch)
// Y(heading) T(position), points as row vectors.
inline void worldOf(const Pose& p, float out[4][4]) {
    float z[4][4], y[4][4], x[4][4], pivot[4][4], position[4][4], a[4][4], b[4][4];
    Rotations::makeObject3dMatris(p.heading, p.pitch, p.bank, 0.0f, 0.0f, 0.0f, p.x, p.y, p.z, z, y, x, pivot,
                                  position);
    Matris::mul4x4Matris(z, x, a);
    Matris::mul4x4Matris(a, y, b);
    Matris::mul4x4Matris(b, position, out);
}

// The largest difference between two matrices, element by element.
inline float matrixDistance(const float a[4][4], const float b[4][4]) {
    float largest = 0.0f;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) largest = std::fmax(largest, std::fabs(a[r][c] - b[r][c]));
    }
    return largest;
}

// A scene's group array; it owns the groups, which own their items.
class SceneGroups {
public:
    ObjectArrayList<Object3d> groups;

    // A new group of the array with one item of that kind as its root,
    // standing at pose; the root's parent group index is parentGroup
    // (1-based, -1 none).
    EngineObject3d* addGroupRoot(const char* name, int kind, const Pose& pose, int parentGroup = -1) {
        Object3d* group = new Object3d(nullptr, nullptr, nullptr, nullptr, &groups);
        groups.addLast(group, String(name));
        EngineObject3d* root = addItem(group, name, kind, pose, -1, parentGroup);
        group->root = root;
        return root;
    }

    // A new item of group at pose, with its parent inside the group
    // (parentIndex, 1-based) and its parent group.
    EngineObject3d* addItem(Object3d* group, const char* name, int kind, const Pose& pose, int parentIndex = -1,
                            int parentGroup = -1) {
        EngineObject3d* item = newItem(kind, group);
        item->name = String(name);
        group->children->addLast(item, String(name));
        giveMotion(item, standingMotion(pose, parentIndex, parentGroup));
        return item;
    }

    Object3d* group(int index) { return groups.getObject(index); }

    EngineObject3d* newItem(int kind, Object3d* group) {
        return new EngineObject3d(kind, nullptr, nullptr, nullptr, &groups, group != nullptr ? group->children : nullptr,
                                  false, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, group);
    }
};

}  // namespace itemtest
