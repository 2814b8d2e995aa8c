// Every camera, scene-time, content, motion, collision, task and position
// command at once: with a name that is not registered (or the scene name in
// the wrong place) nothing changes and the getters give their defaults;
// with the scene's own names the scene runs on and is destroyed cleanly.
#include <gtest/gtest.h>

#include "CommandScene.h"

namespace {

// Adds to the base "cmd" scene what the commands below name: the jump and cam2 scene files, three
// marker models, and a line group "mover" whose root is "mover" and whose five further items m1 to
// m5 serve as the collision and event items.
class CommandsByNameTest : public CommandSceneTest {
protected:
    void SetUp() override {
        CommandSceneTest::SetUp();
        placeSceneFile("jump");
        placeSceneFile("cam2");
        placeMarkerModel("nullobject1");
        placeMarkerModel("light");
        placeMarkerModel("extra");
        // The ASSERT stops the test here if the line group cannot be made, since the collision,
        // event and start-end commands below name mover and its items; with it the scene holds
        // five groups.
        ASSERT_NE(addLineGroup("mover", {"m1", "m2", "m3", "m4", "m5"}), nullptr);
    }

    // Every command with a result, on scene s; the defaults are checked when
    // expectDefaults is set.
    void everyGetter(const String& s, bool expectDefaults) {
        // t names both the tri group and its root item, n the Null group and its root; every
        // two-name call passes group first, item second.
        const String t("tri"), n("Null");
        // All values are read before anything is checked, so every getter runs even when
        // expectDefaults is false, which is how the second test calls them on the live scene.
        float floats[] = {engine3d->getSceneFrame(s),
                          engine3d->getDefualtXPosition(s, t, t),
                          engine3d->getDefualtYPosition(s, t, t),
                          engine3d->getDefualtZPosition(s, t, t),
                          engine3d->getCalculatedXPosition(s, n, n),
                          engine3d->getCalculatedYPosition(s, n, n),
                          engine3d->getCalculatedZPosition(s, n, n),
                          engine3d->getCalculatedXPositionPreCalc(s, n, n),
                          engine3d->getCalculatedYPositionPreCalc(s, n, n),
                          engine3d->getCalculatedZPositionPreCalc(s, n, n)};
        // Both forms of each event getter ask for event "e", the name the X event in everySetter
        // is given.
        bool flags[] = {engine3d->checkIfSceneIsFinished(s),
                        engine3d->checkIfMotion3dForObject3dIsFinished(s, t, t),
                        engine3d->getXEvent(s, t, t, String("e")),
                        engine3d->getXEvent(s, t, String("e")),
                        engine3d->getYEvent(s, t, t, String("e")),
                        engine3d->getYEvent(s, t, String("e"))};
        // The three results are kept as void* so that one loop can check all of them for null.
        void* pointers[] = {engine3d->getCamera(s), engine3d->getSceneObject(s, t),
                            engine3d->getObject3dChildByName(s, t, t)};
        float time = engine3d->getMotion3dTimeForObject3d(s, t);
        // On the scene's own names the values depend on what has been run, so only the calls are
        // made.
        if (!expectDefaults) return;
        for (float f : floats) EXPECT_FLOAT_EQ(f, 0.0f);
        for (bool b : flags) EXPECT_FALSE(b);
        for (void* p : pointers) EXPECT_EQ(p, nullptr);
        // An unknown scene gives -1 as the motion time, unlike the 0 of every float above.
        EXPECT_FLOAT_EQ(time, -1.0f);
    }

    // Every command without a result on scene s, the seven adding commands
    // with the scene named second unless swapped.
    void everySetter(const String& s, bool swapped = false) {
        const String t("tri"), n("Null"), m("mover"), c("Cam"), sun("Sun");
        const String jump("data/Scene/jump.lws"), cam2("data/Scene/cam2.lws");
        // Gives the argument pair of an adding command: (thing, s) normally, so the file or path
        // comes first and the scene second, or (s, thing) when swapped; with s "cmd" and jump
        // unswapped that is ("data/Scene/jump.lws", "cmd").
        auto adding = [&](const String& thing) -> std::pair<String, String> {
            return swapped ? std::make_pair(s, thing) : std::make_pair(thing, s);
        };
        // Camera and scene time.
        engine3d->setSceneFrame(s, 4.0f);
        engine3d->resetSceneIfFinished(s, false);
        engine3d->preCalcScene(s, 6.0f);
        engine3d->setCamera(s, sun, true);
        engine3d->setCamera(s, c);
        // adding is called once per argument; both calls build the same pair.
        engine3d->addCamera(adding(cam2).first, adding(cam2).second);
        engine3d->setCameraXPosition(s, 0.5f);
        engine3d->setCameraYPosition(s, 0.5f);
        engine3d->setCameraZPosition(s, -0.5f);
        engine3d->setParentCamera(s, n, n, c);
        engine3d->setCameraParentObject(s, t, t, c);
        engine3d->setCameraParentOptionToRotationOnly(s, c);
        engine3d->setKeyBoardCamera(s, true);
        engine3d->setAnotherObject3dChildRoot(s, n, t, t);
        engine3d->setAnotherLightRoot(s, sun, t, t);
        engine3d->setAnotherCameraRoot(s, c, n, n);
        // Content.
        engine3d->showNulls(s);
        engine3d->showBones(s);
        engine3d->showLights(s);
        engine3d->setObjectChildVisibly(s, m, String("m1"), false);
        engine3d->setObject3dVisibly(s, n, false);
        engine3d->addLineToScene(s, String("line"), 0, 0, 0, 1, 1, 1);
        engine3d->addLwoToScene(adding(String("data/object/extra.lwo")).first,
                                adding(String("data/object/extra.lwo")).second);
        engine3d->setLwo(s, n, n, String("light"));
        engine3d->setLwoToNull(s, t, t);
        // copy, copy3, copy4 and copy5 are the group names that the swapped run checks are absent;
        // copy and copy3 then lose their triGroup sub-group, and copy4 is taken out by
        // everyRemoval.
        engine3d->addObject3dToScene(adding(jump).first, adding(jump).second, String("copy"));
        engine3d->addObject3dToScene(adding(jump).first, adding(jump).second, String("copy3"), String(""));
        engine3d->addObject3dToScene(adding(jump).first, adding(jump).second, String("copy4"), String(""), String(""));
        engine3d->addObject3dToSceneNoLoadingLabel(adding(jump).first, adding(jump).second, String("copy5"),
                                                   String(""), String(""));
        engine3d->removeGroup(s, String("copy"), String("triGroup"));
        engine3d->removeGroupAndSetRootNull(s, String("copy3"), String("triGroup"));
        // Motion.
        engine3d->addMotion3dToObject3d(adding(jump).first, adding(jump).second, t, String("jump"));
        // The three-text and two-text forms of setMotion3d, each given "jump" and then "(unnamed)"
        // with a time of 12 or -1.
        engine3d->setMotion3d(s, t, t, String("jump"));
        engine3d->setMotion3d(s, t, t, String("(unnamed)"), 12.0f);
        engine3d->setMotion3d(s, t, String("jump"));
        engine3d->setMotion3d(s, t, String("(unnamed)"), -1.0f);
        engine3d->forceResetForMotion3d(s, t, t);
        engine3d->setAnimSpeed(s, t, 2.0f);
        engine3d->setLwoAnimSpeed(s, n, 0.5f);
        engine3d->setLwoAnimSpeed(s, 1.5f);
        engine3d->setObjectChildXPositionMotion(s, t, t, 3.0f, 1);
        engine3d->setObjectChildYPositionMotion(s, t, t, 3.0f, 0);
        engine3d->setObjectChildZPositionMotion(s, t, t, 3.0f, 0);
        engine3d->setObjectChildXSizeMotion(s, t, t, 2.0f, 0);
        engine3d->setObjectChildYSizeMotion(s, t, t, 2.0f, 0);
        engine3d->setObjectChildZSizeMotion(s, t, t, 2.0f, 0);
        engine3d->setChannelAllValues(s, t, t, 3, 45.0f);
        engine3d->setDefualtXPosition(s, n, n, 1.0f);
        engine3d->setDefualtYPosition(s, n, n, 1.0f);
        engine3d->setDefualtZPosition(s, n, n, 1.0f);
        engine3d->setDefualtXAngle(s, n, n, 10.0f);
        engine3d->setDefualtYAngle(s, n, n, 10.0f);
        engine3d->setDefualtZAngle(s, n, n, 10.0f);
        // Collision.
        engine3d->addXCollision(s, t, m, String("x9"), String("m1"), String("m2"), String("m3"), String("m4"),
                                String("m5"), n);
        engine3d->addYCollision(s, t, m, String("y9"), String("m1"), String("m2"), String("m3"), String("m4"),
                                String("m5"), n);
        engine3d->addXCollision(s, t, String("x8"), t, n, sun, m, String("m5"), c);
        engine3d->addYCollision(s, t, String("y8"), t, n, sun, m, String("m5"), c);
        // Only "e" is asked for by the getters; the Y event is named "f", so getYEvent looks up a
        // name that was added only as an X event.
        engine3d->addXEvent(s, t, t, m, String("e"), String("m1"), String("m2"));
        engine3d->addYEvent(s, t, t, m, String("f"), String("m1"), String("m2"));
        engine3d->addCheckObjectVisible(s, t, m, String("v"), String("m1"), n);
        engine3d->addCheckObjectVisible(s, t, String("w"), m, n);
        engine3d->addCheckObjectSight(s, t, t, String("s"));
        engine3d->addCheckObjectSight(s, t, String("s"));
        engine3d->setCollisionDistanceFall(s, t, t, String("y9"), 1.0f);
        engine3d->setCollisionDistanceFall(s, t, String("y9"), 1.0f);
        engine3d->setCollisionDistanceLimits(s, t, t, String("y9"), 0.1f, 2.0f);
        engine3d->setCollisionDistanceLimits(s, t, String("y9"), 0.1f, 2.0f);
        engine3d->setCollisionObject(s, t, t, String("x9"));
        engine3d->setCollisionObject(s, t, String("y9"));
        engine3d->setCheckObject(s, n);
        // Tasks, direction movement and positions.
        engine3d->addRemoveTask(s, n, t, String(), String(), String(), 3.0f);
        engine3d->addSwitchCameraTask(s, c, sun, 3.0f);
        engine3d->addDirectionMomvementTask(s, t, n, 1.0f, c, 1, 2, 3);
        engine3d->setDirectionMovementValues(s, n, 1.0f, 1.0f, 1.0f, String("a"), String("b"));
        engine3d->setDirectionMovement(s, n, true);
        engine3d->setDirectionMovement(s, n, n, true);
        engine3d->setDirectionMovementKeyBoard(s, n, n, false);
        engine3d->setDirectionMovementResetPosition(s, n, n, t, t);
        engine3d->calcPositionOnly(s, n, n);
        // m1 and m2 are passed as item pointers found directly in the fixture, not by name, so
        // they exist even when s names no scene.
        engine3d->setStartEndPositionObject(s, t, t, item("mover", "m1"), item("mover", "m2"), 0, 10.0f, 1.0f, 1, 1,
                                            0);
    }

    // The removals, on scene s.
    void everyRemoval(const String& s) {
        const String t("tri"), m("mover");
        engine3d->removeCollisionObject(s, t, t, String("x9"));
        engine3d->removeCollisionObject(s, t, String("y9"));
        // Group-wide removal for mover, then for tri, then scene-wide, so each form meets lists
        // the narrower one may already have emptied.
        engine3d->removeCollisionObjects(s, m, String("m4"));
        engine3d->removeCollisionObjects(s, t);
        engine3d->removeCollisionObjects(s);
        engine3d->removeAllTasks(s);
        engine3d->resetAnotherRoot(s);
        // "line" and "copy4" are the line and group that everySetter adds.
        engine3d->removeLineFromScene(s, String("line"));
        engine3d->removeObjectFromScene(s, String("copy4"));
    }
};

TEST_F(CommandsByNameTest, NamesThatAreNotRegisteredChangeNothing) {
    // Taken once; each loop pass must leave the scene exactly as it was.
    std::string before = snapshot();
    int models = engine3d->lwoList->count;
    // Each name differs from "cmd" only by case, by an added space, or by being empty, so an exact
    // match is needed to reach the scene.
    for (const char* name : {"nope", "Cmd", "CMD", "", " cmd", "cmd "}) {
        SCOPED_TRACE(std::string("[") + name + "]");
        String s(name);
        everySetter(s);
        everyGetter(s, true);
        everyRemoval(s);
        // Compared inside the loop, so a change is traced to the one name that caused it.
        EXPECT_EQ(snapshot(), before);
    }
    // The model list is engine-wide rather than per scene; its count must also hold after all six
    // names.
    EXPECT_EQ(engine3d->lwoList->count, models);
    // The seven adding commands with the scene name first find no scene.
    everySetter(String("cmd"), true);
    for (const char* name : {"Cam2", "copy", "copy3", "copy4", "copy5"}) EXPECT_EQ(group(name), nullptr) << name;
    EXPECT_EQ(model("extra"), nullptr);
    String jump("jump");
    // addMotion3dToObject3d found no scene either, so tri's root has no motion called jump.
    EXPECT_EQ(root("tri")->getMotion3d(jump), nullptr);
}

// Every command on the scene's own names, the scene run between them, then
// every removal and more runs; the engine is destroyed at the end of the
// test with all of it in place (the sanitizer build checks the memory).
TEST_F(CommandsByNameTest, EveryCommandThenRunsAndDestruction) {
    const String s("cmd");
    everySetter(s);
    everyGetter(s, false);
    // Five groups were there before; the adding commands must have added at least four more.
    EXPECT_GE(scene->objectList->size, 9);
    // Makes "cmd" the engine's scene for the runs below.
    engine3d->setScene(s);
    for (int i = 0; i < 5; ++i) engine3d->run(1.0f);
    // The setters run again on a scene that has already run, so the adding commands meet groups of
    // the same names already there.
    everySetter(s);
    // The removals follow, so they act on collision lists, tasks and groups that exist.
    everyRemoval(s);
    for (int i = 0; i < 5; ++i) engine3d->run(1.0f);
    // One more pass after the removals, so the engine is torn down with a scene whose lists were
    // emptied and then filled again.
    everySetter(s);
    engine3d->run(1.0f);
}

}  // namespace
