// Timed tasks, re-rooting, the camera's parent item and the line commands
// of a scene.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SceneGroups.h"
#include "items/AnotherRootObject.h"
#include "items/Engine3dTask.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/Object3dChildObject.h"
#include "items/SplineOrLinearHandler.h"
#include "scenes/Scene3d.h"

namespace {

const int kObject = 1;
const int kLight = 2;
const int kCamera = 3;

class SceneTasksTest : public SceneGroupsTest {
protected:
    Object3d* group(const char* name) {
        String s(name);
        return scene.getObject3d(s);
    }

    // The 4 x 4 matrix as 16 floats, to compare whole matrices.
    static std::vector<float> flat(float (*m)[4]) { return std::vector<float>(&m[0][0], &m[0][0] + 16); }
};

// Every call applies every task again at the scene time: before the task
// time the first names hold, from it on the second ones; the later of two
// camera switches decides; a direction-movement task is only kept.
TEST_F(SceneTasksTest, TasksApplyAtTheSceneTime) {
    Object3d* a = addGroup("a", kObject);
    Object3d* b = addGroup("b", kObject);
    Object3d* cam1 = addGroup("cam1", kCamera);
    Object3d* cam2 = addGroup("cam2", kCamera);
    Object3d* cam3 = addGroup("cam3", kCamera);
    scene.addRemoveTask(String("a"), String("b"), String("c"), String("d"), String("e"), 10.0f);
    scene.addSwitchCameraTask(String("cam1"), String("cam2"), 10.0f);
    scene.addSwitchCameraTask(String("cam3"), String("cam1"), 10.0f);
    scene.addDirectionMomvementTask(String("a"), String("b"), 1.0f, String("c"), 2.0f, 3.0f, 4.0f);
    ASSERT_EQ(scene.taskList->count, 4);

    struct Case {
        float time;
        int aVisible;
        int bVisible;
        Object3d* camera;
        bool pending;
    };
    const Case cases[] = {{9.9f, 1, 0, cam3, true}, {10.0f, 0, 1, cam1, false}, {9.9f, 1, 0, cam3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        scene.sceneTime = c.time;
        scene.computeTasks();
        EXPECT_EQ(a->root->visible, c.aVisible);
        EXPECT_EQ(b->root->visible, c.bVisible);
        EXPECT_EQ(scene.currentCamera, c.camera->root);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(scene.taskList->getObject(i)->pending, c.pending) << i;
        EXPECT_EQ(scene.taskList->getObject(3)->pending, false);
        EXPECT_EQ(scene.taskList->count, 4);
    }
    EXPECT_NE(scene.currentCamera, cam2->root);
}

// A camera hung under a group by command keeps that parent when the group
// parents are resolved again (a line added) and when a group before it goes,
// also when its file gave it another parent by kind and number.
TEST_F(SceneTasksTest, TheCameraKeepsTheParentItWasGiven) {
    addGroup("first", kObject);
    Object3d* base = addGroup("base", kObject);
    addItem(base, "arm", kObject);
    Object3d* cam = addGroup("cam", kCamera);
    motion(cam)->groupParentItemKind = kObject;
    motion(cam)->groupParentItemNumber = 1;
    base->root->defaultPositionX = 5.0f;
    scene.resizeTreeSort();
    String baseName("base"), arm("arm"), camName("cam"), firstName("first"), line("line");

    scene.setCameraParentObject(baseName, arm, camName);
    EXPECT_EQ(motion(cam)->parentGroupIndex, 2);
    EXPECT_EQ(motion(cam)->parentGroupChildIndex, 2);

    scene.addLine(line, 0, 0, 0, 1, 1, 1);
    EXPECT_EQ(motion(cam)->parentGroupIndex, 2);
    scene.removeLine(firstName);
    scene.correctParentName();
    EXPECT_EQ(motion(cam)->parentGroupIndex, 1);

    // The camera's view follows the parent's position.
    cam->root->reserveTreeCamera(scene.objectList);
    EXPECT_EQ(cam->root->cameraMatrix[3][0], -5.0f);

    String ghost("ghost");
    scene.setCameraParentObject(baseName, ghost, camName);
    EXPECT_EQ(motion(cam)->parentGroupIndex, 1);
    EXPECT_EQ(motion(cam)->parentGroupChildIndex, 0);
}

// Each call lists the re-rooted item again; listing it twice changes
// nothing in the frame. The item's record is made once and takes the last
// stand-in. A camera is re-rooted without being listed.
TEST_F(SceneTasksTest, ReRootingAppendsAnEntryPerCallAndGivesTheSameFrame) {
    Object3d* cam = addGroup("cam", kCamera);
    Object3d* base = addGroup("base", kObject);
    EngineObject3d* arm = addItem(base, "arm", kObject);
    arm->currentMotion = new SplineOrLinearHandler(9);
    arm->currentMotion->parentIndex = 1;
    Object3d* lamp = addGroup("lamp", kLight, 2);
    base->root->defaultPositionX = 5.0f;
    arm->defaultPositionY = 2.0f;
    scene.resizeTreeSort();
    scene.currentCamera = cam->root;
    scene.renderWidth = 8;
    scene.renderHeight = 6;

    scene.setAnotherRoot(String("lamp"), String("base"), String("arm"), kLight);
    AnotherRootObject* record = lamp->root->anotherRoot;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->item, arm);
    EXPECT_STREQ(record->name.data, "base");
    scene.run(1.0f);
    std::vector<float> once = flat(lamp->root->preCalcWorldMatrix);
    EXPECT_EQ(once[12], 5.0f);
    EXPECT_EQ(once[13], 2.0f);

    scene.setAnotherRoot(String("lamp"), String("base"), String("arm"), kLight);
    scene.run(1.0f);
    EXPECT_EQ(scene.anotherRootList->count, 2);
    EXPECT_EQ(lamp->root->anotherRoot, record);
    EXPECT_EQ(flat(lamp->root->preCalcWorldMatrix), once);
    EXPECT_EQ(flat(lamp->root->worldMatrix), flat(lamp->root->preCalcWorldMatrix));

    scene.setAnotherRoot(String("lamp"), String("base"), String("base"), kLight);
    EXPECT_EQ(record->item, base->root);
    scene.setAnotherRoot(String("cam"), String("base"), String("arm"), kCamera);
    scene.setAnotherRoot(String("lamp"), String("base"), String("ghost"), kLight);
    scene.setAnotherRoot(String("lamp"), String("base"), String("arm"), kObject);
    EXPECT_NE(cam->root->anotherRoot, nullptr);
    EXPECT_EQ(scene.anotherRootList->count, 3);
}

TEST_F(SceneTasksTest, LinesAreAddedOnceAndRemovedKeepingTheOtherParents) {
    Object3d* a = addGroup("a", kObject);
    addGroup("m", kObject, 1);
    Object3d* c = addGroup("c", kObject, 1);
    Object3d* d = addGroup("d", kObject, 3);
    placeAt(a, 1.0f);
    placeAt(c, 10.0f);
    placeAt(d, 100.0f);
    String lineName("line"), m("m"), unknown("unknown");

    Object3d* line = scene.addLine(lineName, 0, 0, 0, 1, 2, 3);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(scene.addLine(lineName, 9, 9, 9, 9, 9, 9), line);
    EXPECT_EQ(groupCount(), 5);
    EXPECT_EQ(line->children->size, 1);
    EXPECT_EQ(line->root, line->children->getObject(0));
    EXPECT_FALSE(line->lighting);

    scene.removeLine(m);
    EXPECT_EQ(groupCount(), 4);
    EXPECT_EQ(scene.detachedGroups.count, 1);
    EXPECT_EQ(motion(c)->parentGroupIndex, 1);
    EXPECT_EQ(motion(d)->parentGroupIndex, 2);
    scene.treeSortParentObject(0);
    EXPECT_EQ(worldX(d), 111.0f);

    scene.removeLine(unknown);
    EXPECT_EQ(groupCount(), 4);
    EXPECT_EQ(scene.parentMulList, nullptr);
    for (const char* name : {"a", "c", "d", "line"}) {
        String s(name);
        scene.removeLine(s);
    }
    EXPECT_EQ(groupCount(), 0);
    EXPECT_EQ(scene.objectList->elements, nullptr);
    EXPECT_NE(scene.addLine(lineName, 0, 0, 0, 1, 1, 1), nullptr);
    EXPECT_EQ(groupCount(), 1);
    EXPECT_EQ(scene.drawCount, 1);
}

}  // namespace
