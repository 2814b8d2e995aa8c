// Camera and scene-time commands by scene name: the camera choices, the
// clock, pre-evaluation, the camera's parents and offsets, other roots and
// cameras read from another scene file.
#include <gtest/gtest.h>

#include "CommandScene.h"
#include "items/AnotherRootObject.h"

namespace {

class CameraCommandsTest : public CommandSceneTest {
protected:
    const String cmd{"cmd"};
};

// The two-text form takes only a camera and restarts it; the bool form takes
// any root, whatever the bool; a missing group changes nothing. A scene seen
// through a light, an object or a null object still runs.
TEST_F(CameraCommandsTest, SetCameraTable) {
    enum Form { Plain, WithTrue, WithFalse };
    struct Case {
        const char* group;
        Form form;
        const char* current;
    } cases[] = {
        {"Sun", Plain, "Cam"},      {"Sun", WithTrue, "Sun"},  {"Sun", WithFalse, "Sun"},
        {"tri", WithTrue, "tri"},   {"Null", WithFalse, "Null"}, {"Cam", Plain, "Cam"},
        {"Cam", WithTrue, "Cam"},   {"nope", Plain, "Cam"},    {"nope", WithTrue, "Cam"},
        {"sun", WithTrue, "Cam"},   {"", WithTrue, "Cam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " form " + std::to_string(c.form));
        engine3d->setCamera(cmd, String("Cam"));
        ASSERT_EQ(engine3d->getCamera(cmd), root("Cam"));
        if (c.form == Plain) {
            engine3d->setCamera(cmd, String(c.group));
        } else {
            engine3d->setCamera(cmd, String(c.group), c.form == WithTrue);
        }
        EXPECT_EQ(engine3d->getCamera(cmd), root(c.current));
        float before = engine3d->getSceneFrame(cmd);
        for (int i = 0; i < 3; ++i) scene->run(1.0f);
        EXPECT_FLOAT_EQ(engine3d->getSceneFrame(cmd), before + 3.0f);
    }
}

// The plain form restarts the camera's motion at frame 0; the bool form puts
// it at the scene clock.
TEST_F(CameraCommandsTest, CameraMotionRestartsOrFollowsTheClock) {
    engine3d->setSceneFrame(cmd, 12.0f);
    EngineObject3d* tri = root("tri");
    ASSERT_NEAR(channelValue(tri, 0), 12.0f, 1e-3f);
    tri->currentMotion->setSceneFrame(0.0f);
    ASSERT_NEAR(channelValue(tri, 0), 0.0f, 1e-3f);
    engine3d->setCamera(cmd, String("tri"), true);
    EXPECT_NEAR(channelValue(tri, 0), 12.0f, 1e-3f);

    EngineObject3d* camera = root("Cam");
    // The camera's bank is keyed at frames 0 and 60 (both 0).
    camera->currentMotion->getSplineOrLinear(5)->time = 7.0f;
    engine3d->setCamera(cmd, String("Cam"));
    EXPECT_EQ(engine3d->getCamera(cmd), camera);
    EXPECT_FLOAT_EQ(camera->currentMotion->getTime(5), 0.0f);
}

TEST_F(CameraCommandsTest, SceneFrameIsSetReadAndAdvanced) {
    engine3d->setSceneFrame(cmd, 25.0f);
    EXPECT_FLOAT_EQ(engine3d->getSceneFrame(cmd), 25.0f);
    EXPECT_NEAR(channelValue(root("tri"), 0), 25.0f, 1e-3f);
    engine3d->run(0.0f);  // no active scene: nothing runs
    EXPECT_FLOAT_EQ(engine3d->getSceneFrame(cmd), 25.0f);
    scene->run(1.0f);
    EXPECT_FLOAT_EQ(engine3d->getSceneFrame(cmd), 26.0f);
}

// The flag is reported only while the clock reads exactly 0.0; nothing in
// the system sets it.
TEST_F(CameraCommandsTest, CheckIfSceneIsFinishedTable) {
    EXPECT_FALSE(engine3d->checkIfSceneIsFinished(cmd));
    struct Case {
        float time;
        bool flag;
        bool result;
    } cases[] = {{0.0f, false, false}, {0.0f, true, true}, {0.0001f, true, false}, {25.0f, true, false}};
    for (const Case& c : cases) {
        scene->sceneTime = c.time;
        scene->sceneFinished = c.flag;
        EXPECT_EQ(engine3d->checkIfSceneIsFinished(cmd), c.result) << c.time << " " << c.flag;
    }
    engine3d->resetSceneIfFinished(cmd, false);
    EXPECT_FALSE(scene->resetWhenFinished);
}

// Pre-evaluation moves what the position getters read to the frame given;
// the clock stays where it was.
TEST_F(CameraCommandsTest, PreCalcSceneMovesTheGettersNotTheClock) {
    engine3d->setSceneFrame(cmd, 5.0f);
    engine3d->preCalcScene(cmd, 15.0f);
    EXPECT_NEAR(engine3d->getCalculatedXPosition(cmd, String("tri"), String("tri")), 15.0f, 1e-3f);
    EXPECT_NEAR(engine3d->getCalculatedYPosition(cmd, String("Null"), String("Null")), 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(engine3d->getSceneFrame(cmd), 5.0f);
    engine3d->preCalcScene(cmd, 24.0f);
    EXPECT_NEAR(engine3d->getCalculatedXPosition(cmd, String("tri"), String("tri")), 24.0f, 1e-3f);
}

// A scene without content (registered empty, or whose file is missing)
// takes every clock and camera command without touching a group.
TEST_F(CameraCommandsTest, ScenesWithoutContent) {
    engine3d->addEmptyScene(String("empty"));
    engine3d->addSceneSoftware(String("gone"), String("gone"));
    for (const char* name : {"empty", "gone"}) {
        SCOPED_TRACE(name);
        String s(name);
        engine3d->setSceneFrame(s, 3.0f);
        EXPECT_FLOAT_EQ(engine3d->getSceneFrame(s), 3.0f);
        engine3d->preCalcScene(s, 7.0f);
        engine3d->setCamera(s, String("Cam"));
        engine3d->setCamera(s, String("Cam"), true);
        EXPECT_EQ(engine3d->getCamera(s), nullptr);
        engine3d->setCameraXPosition(s, 1.0f);
        engine3d->setCameraParentObject(s, String("a"), String("b"), String("c"));
        engine3d->setAnotherLightRoot(s, String("a"), String("b"), String("c"));
        engine3d->resetAnotherRoot(s);
        EXPECT_EQ(engine3d->getScene(s)->objectList->size, 0);
    }
}

// The camera hangs under an item by two 1-based positions: the group among
// the scene's groups, the item among the group's items (0 for a missing
// item). A missing parent or camera group stores nothing.
TEST_F(CameraCommandsTest, SetCameraParentObjectTable) {
    ASSERT_NE(addLineGroup("rig", {"r2", "r3"}), nullptr);  // group 5
    SplineOrLinearHandler* motion = root("Cam")->currentMotion;
    struct Case {
        const char* parentGroup;
        const char* parentItem;
        const char* cameraGroup;
        int group, item;  // -9: nothing stored
    } cases[] = {{"nope", "r3", "Cam", -9, -9},   {"rig", "nope", "Cam", 5, 0}, {"rig", "r3", "Cam", 5, 3},
                 {"Null", "Null", "Cam", 2, 1},  {"rig", "r3", "nope", -9, -9}, {"rig", "rig", "Cam", 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parentGroup) + " " + c.parentItem + " " + c.cameraGroup);
        motion->parentGroupIndex = -9;
        motion->parentGroupChildIndex = -9;
        engine3d->setCameraParentObject(cmd, String(c.parentGroup), String(c.parentItem), String(c.cameraGroup));
        EXPECT_EQ(motion->parentGroupIndex, c.group);
        EXPECT_EQ(motion->parentGroupChildIndex, c.item);
    }
}

TEST_F(CameraCommandsTest, CameraOffsetsParentsAndOptions) {
    EngineObject3d* camera = root("Cam");
    engine3d->setCameraXPosition(cmd, 1.5f);
    engine3d->setCameraYPosition(cmd, -2.5f);
    engine3d->setCameraZPosition(cmd, 3.5f);
    EXPECT_FLOAT_EQ(camera->defaultPositionX, 1.5f);
    EXPECT_FLOAT_EQ(camera->defaultPositionY, -2.5f);
    EXPECT_FLOAT_EQ(camera->defaultPositionZ, 3.5f);

    engine3d->setParentCamera(cmd, String("Null"), String("Null"), String("nope"));
    EXPECT_EQ(root("Null")->parentCamera, nullptr);
    engine3d->setParentCamera(cmd, String("Null"), String("Null"), String("Cam"));
    EXPECT_EQ(root("Null")->parentCamera, camera);

    engine3d->setCameraParentOptionToRotationOnly(cmd, String("nope"));
    EXPECT_EQ(camera->parentRotationOnly, 0);
    engine3d->setCameraParentOptionToRotationOnly(cmd, String("Cam"));
    EXPECT_EQ(camera->parentRotationOnly, 1);

    engine3d->setKeyBoardCamera(cmd, true);
    EXPECT_TRUE(scene->keyBoardCamera);
    for (int i = 0; i < 3; ++i) scene->run(1.0f);
}

// Object and light roots are listed again on every call, cameras never;
// a root of another kind than the command's is not found. The reset empties
// the list and takes every item's other root away.
TEST_F(CameraCommandsTest, OtherRoots) {
    EngineObject3d* tri = item("tri", "tri");
    engine3d->setAnotherLightRoot(cmd, String("Sun"), String("tri"), String("tri"));
    engine3d->setAnotherLightRoot(cmd, String("Sun"), String("tri"), String("tri"));
    EXPECT_EQ(scene->anotherRootList->count, 2);
    ASSERT_NE(root("Sun")->anotherRoot, nullptr);
    EXPECT_EQ(root("Sun")->anotherRoot->item, tri);

    engine3d->setAnotherCameraRoot(cmd, String("Cam"), String("Null"), String("Null"));
    EXPECT_EQ(scene->anotherRootList->count, 2);
    ASSERT_NE(root("Cam")->anotherRoot, nullptr);
    engine3d->setAnotherObject3dChildRoot(cmd, String("Null"), String("tri"), String("tri"));
    EXPECT_EQ(scene->anotherRootList->count, 3);
    engine3d->setAnotherLightRoot(cmd, String("Cam"), String("tri"), String("tri"));
    engine3d->setAnotherObject3dChildRoot(cmd, String("Sun"), String("tri"), String("tri"));
    engine3d->setAnotherLightRoot(cmd, String("Sun"), String("tri"), String("nope"));
    EXPECT_EQ(scene->anotherRootList->count, 3);
    for (int i = 0; i < 3; ++i) scene->run(1.0f);

    engine3d->resetAnotherRoot(cmd);
    EXPECT_EQ(scene->anotherRootList->count, 0);
    EXPECT_EQ(root("Sun")->anotherRoot, nullptr);
    EXPECT_EQ(root("Cam")->anotherRoot, nullptr);
    engine3d->setAnotherLightRoot(cmd, String("Sun"), String("tri"), String("tri"));
    EXPECT_EQ(scene->anotherRootList->count, 1);
}

// A camera read from another file joins the scene without becoming current;
// chosen, the frame is seen through it (it looks past the triangle).
TEST_F(CameraCommandsTest, AddedCameraIsChosenAndSeenThrough) {
    placeSceneFile("cam2");
    scene->run(0.0f);
    EXPECT_NE(centrePixel(), 0);

    engine3d->addCamera(String("cmd"), String("data/Scene/cam2.lws"));  // swapped: no scene of that name
    engine3d->addCamera(String("data/Scene/none.lws"), cmd);
    EXPECT_EQ(scene->objectList->size, 4);

    engine3d->addCamera(String("data/Scene/cam2.lws"), cmd);
    ASSERT_EQ(scene->objectList->size, 5);
    ASSERT_NE(root("Cam2"), nullptr);
    EXPECT_EQ(root("Cam2")->itemKind, 3);
    EXPECT_EQ(engine3d->getCamera(cmd), root("Cam"));
    scene->run(0.0f);
    EXPECT_NE(centrePixel(), 0);

    engine3d->setCamera(cmd, String("Cam2"));
    EXPECT_EQ(engine3d->getCamera(cmd), root("Cam2"));
    scene->run(0.0f);
    EXPECT_EQ(centrePixel(), 0);
    engine3d->setCamera(cmd, String("Cam"));
    scene->run(0.0f);
    EXPECT_NE(centrePixel(), 0);
}

}  // namespace
