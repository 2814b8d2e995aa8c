#pragma once

// A scene whose groups are built by hand: one root item per group, each with
// a current motion whose parent group reference the test sets.

#include <gtest/gtest.h>

#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinearHandler.h"
#include "scenes/Scene3d.h"

class SceneGroupsTest : public ::testing::Test {
protected:
    Scene3d scene{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true};

    // A group named name, appended to the scene, whose root is a new item of
    // that kind; its motion hangs it under the group at parentGroupIndex
    // (1-based, -1 top level). withMotion false: the root has no motion.
    Object3d* addGroup(const char* name, int kind, int parentGroupIndex = -1, bool withMotion = true) {
        Object3d* group = new Object3d(nullptr, nullptr, nullptr, nullptr, scene.objectList);
        scene.objectList->addLast(group, String(name));
        group->root = addItem(group, name, kind);
        if (withMotion) {
            group->root->currentMotion = new SplineOrLinearHandler(9);
            group->root->currentMotion->parentGroupIndex = parentGroupIndex;
        }
        return group;
    }

    // A further item of that kind in group (without a motion).
    static EngineObject3d* addItem(Object3d* group, const char* name, int kind) {
        EngineObject3d* item = new EngineObject3d(kind, nullptr, nullptr, nullptr, group->objectList, group->children,
                                                  false, 0, 0, 0, 0, 0, 0, group);
        return group->addBoneObject(String(name), String(), item);
    }

    static SplineOrLinearHandler* motion(Object3d* group) { return group->root->currentMotion; }

    // The root's world matrix: a move by (x, 0, 0), as its own evaluation
    // would leave it before the parents are multiplied in.
    static void placeAt(Object3d* group, float x) {
        float(*m)[4] = group->root->worldMatrix;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1.0f : 0.0f;
        }
        m[3][0] = x;
    }

    static float worldX(Object3d* group) { return group->root->worldMatrix[3][0]; }

    int groupCount() { return scene.objectList->size; }
};
