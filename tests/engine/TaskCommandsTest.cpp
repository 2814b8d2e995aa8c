// Task, direction-movement and position commands by scene name: tasks
// recorded (never run by the engine), direction movement set up, the
// position getters and the start-to-end movement.
#include <gtest/gtest.h>

#include <cstdint>

#include "CommandScene.h"

namespace {

class TaskCommandsTest : public CommandSceneTest {
protected:
    Engine3dTask* task(int i) { return scene->taskList->getObject(i); }

    static std::string fields(Engine3dTask* t) {
        std::ostringstream out;
        const String* names[10] = {&t->name1, &t->name2, &t->name3, &t->name4, &t->name5,
                                   &t->name6, &t->name7, &t->name8, &t->name9, &t->name10};
        for (const String* n : names) out << "[" << text(*n) << "]";
        out << " " << t->taskTime << " " << t->directionValue;
        for (float v : t->directionValues) out << " " << v;
        out << " pending " << t->pending << " type " << t->taskType;
        return out.str();
    }

    const String cmd{"cmd"};
};

// Tasks are keyed by the count before them, from "0" again once emptied.
TEST_F(TaskCommandsTest, TaskKeysRestartAfterRemoval) {
    for (int i = 0; i < 3; ++i) engine3d->addSwitchCameraTask(cmd, String("Cam"), String("Sun"), 1.0f * i);
    EXPECT_EQ(keysOf(scene->taskList), (std::vector<std::string>{"0", "1", "2"}));
    engine3d->removeAllTasks(cmd);
    EXPECT_EQ(scene->taskList->count, 0);
    engine3d->removeAllTasks(cmd);
    engine3d->addRemoveTask(cmd, String("a"), String("b"), String("c"), String("d"), String("e"), 1.0f);
    EXPECT_EQ(keysOf(scene->taskList), (std::vector<std::string>{"0"}));
}

// The fields each kind fills; the rest stay empty or 0.
TEST_F(TaskCommandsTest, TaskFieldTable) {
    engine3d->addRemoveTask(cmd, String("a"), String("b"), String("c"), String("d"), String("e"), 5.0f);
    engine3d->addSwitchCameraTask(cmd, String("c1"), String("c2"), 7.0f);
    engine3d->addDirectionMomvementTask(cmd, String("t1"), String("t2"), 1.5f, String("t3"), 4.0f, 5.0f, 6.0f);
    ASSERT_EQ(scene->taskList->count, 3);
    EXPECT_EQ(fields(task(0)), "[a][b][c][d][][][e][][][] 5 0 0 0 0 0 pending 1 type 0");
    EXPECT_EQ(fields(task(1)), "[][][][][c1][c2][][][][] 7 0 0 0 0 0 pending 1 type 1");
    EXPECT_EQ(fields(task(2)), "[][][][][][][][t1][t2][t3] 0 1.5 4 5 6 0 pending 0 type 2");
}

// Recorded tasks are never applied by the engine's runs: a camera switch
// and a hiding task due at once change nothing.
TEST_F(TaskCommandsTest, TasksAreNotRun) {
    engine3d->addSwitchCameraTask(cmd, String("Sun"), String("Sun"), 0.0f);
    engine3d->addRemoveTask(cmd, String("Null"), String("tri"), String(""), String(""), String(""), 0.0f);
    engine3d->setScene(cmd);
    for (int i = 0; i < 3; ++i) engine3d->run(1.0f);
    EXPECT_EQ(engine3d->getCamera(cmd), root("Cam"));
    EXPECT_EQ(root("tri")->visible, 1);
    EXPECT_EQ(task(0)->pending, true);
}

// The direction-movement object is the named group's root, replaced by a
// later call; a group without a root changes nothing. The flags reach the
// root or the item; the reset puts an item's offsets back to 0.
TEST_F(TaskCommandsTest, DirectionMovement) {
    engine3d->setDirectionMovement(cmd, String("Null"), true);
    EXPECT_EQ(root("Null")->directionMovement, 1);
    engine3d->setDirectionMovementValues(cmd, String("Null"), 2.0f, 3.0f, 50.0f, String("go"), String("stop"));
    EngineObject3d* null = root("Null");
    EXPECT_EQ(scene->directionObject, null);
    EXPECT_FLOAT_EQ(null->directionSpeed, 2.0f);
    EXPECT_FLOAT_EQ(null->directionSecondValue, 3.0f);
    EXPECT_FLOAT_EQ(null->directionAnimSpeed, 50.0f);
    EXPECT_EQ(text(null->directionMotionName), "go");
    EXPECT_EQ(text(null->directionMotionName2), "stop");
    EXPECT_EQ(null->directionOwner, group("Null"));
    addBareGroup("bare");
    engine3d->setDirectionMovementValues(cmd, String("bare"), 1, 1, 1, String(), String());
    engine3d->setDirectionMovementValues(cmd, String("nope"), 1, 1, 1, String(), String());
    EXPECT_EQ(scene->directionObject, null);
    for (int i = 0; i < 3; ++i) scene->run(1.0f);
    EXPECT_NEAR(engine3d->getCalculatedYPosition(cmd, String("Null"), String("Null")), 2.0f, 1e-4f);
    engine3d->setDirectionMovementValues(cmd, String("tri"), 1, 1, 1, String(), String());
    EXPECT_EQ(scene->directionObject, root("tri"));

    engine3d->setDirectionMovement(cmd, String("tri"), String("tri"), true);
    engine3d->setDirectionMovementKeyBoard(cmd, String("tri"), String("tri"), false);
    EXPECT_EQ(root("tri")->directionMovement, 1);
    EXPECT_EQ(root("tri")->directionMovementKeyBoard, 0);

    engine3d->setDefualtXPosition(cmd, String("tri"), String("tri"), 5.0f);
    engine3d->setDefualtYAngle(cmd, String("tri"), String("tri"), 9.0f);
    engine3d->setDirectionMovementResetPosition(cmd, String("tri"), String("tri"), String("nope"), String("Null"));
    EXPECT_FLOAT_EQ(root("tri")->defaultPositionX, 5.0f);
    engine3d->setDirectionMovementResetPosition(cmd, String("tri"), String("tri"), String("Null"), String("Null"));
    EXPECT_FLOAT_EQ(root("tri")->defaultPositionX, 0.0f);
    EXPECT_FLOAT_EQ(root("tri")->defaultPitch, 0.0f);
    scene->run(1.0f);
}

TEST_F(TaskCommandsTest, CalcPositionOnly) {
    engine3d->calcPositionOnly(cmd, String("tri"), String("nope"));
    engine3d->calcPositionOnly(cmd, String("nope"), String("tri"));
    EXPECT_EQ(root("tri")->positionOnly, 0);
    engine3d->calcPositionOnly(cmd, String("tri"), String("tri"));
    EXPECT_EQ(root("tri")->positionOnly, 1);
    scene->run(1.0f);
}

// Before any pass the matrices are identities (0.0); afterwards the world
// position. A missing item gives -1.0, a missing group or scene 0.0.
TEST_F(TaskCommandsTest, PositionGetterTable) {
    using Getter = float (*)(const String&, const String&, const String&);
    const Getter getters[6] = {
        [](const String& s, const String& g, const String& i) { return engine3d->getCalculatedXPosition(s, g, i); },
        [](const String& s, const String& g, const String& i) { return engine3d->getCalculatedYPosition(s, g, i); },
        [](const String& s, const String& g, const String& i) { return engine3d->getCalculatedZPosition(s, g, i); },
        [](const String& s, const String& g, const String& i) {
            return engine3d->getCalculatedXPositionPreCalc(s, g, i);
        },
        [](const String& s, const String& g, const String& i) {
            return engine3d->getCalculatedYPositionPreCalc(s, g, i);
        },
        [](const String& s, const String& g, const String& i) {
            return engine3d->getCalculatedZPositionPreCalc(s, g, i);
        }};
    struct Case {
        const char* scene;
        const char* group;
        const char* item;
        float value;
    } cases[] = {{"nope", "Null", "Null", 0.0f}, {"cmd", "nope", "Null", 0.0f}, {"cmd", "Null", "nope", -1.0f},
                 {"cmd", "Null", "Null", 0.0f}};
    for (const Case& c : cases) {
        for (int g = 0; g < 6; ++g) {
            EXPECT_FLOAT_EQ(getters[g](String(c.scene), String(c.group), String(c.item)), c.value)
                << c.scene << " " << c.group << " " << c.item << " getter " << g;
        }
    }
    scene->run(0.0f);
    EXPECT_NEAR(engine3d->getCalculatedYPosition(cmd, String("Null"), String("Null")), 2.0f, 1e-5f);
    // The light's transform pass writes its look-ahead matrix too.
    EXPECT_NEAR(engine3d->getCalculatedZPositionPreCalc(cmd, String("Sun"), String("Sun")), -10.0f, 1e-5f);
    EXPECT_FLOAT_EQ(engine3d->getCalculatedYPosition(cmd, String("Null"), String("nope")), -1.0f);
}

class StartEndTest : public TaskCommandsTest {
protected:
    void SetUp() override {
        TaskCommandsTest::SetUp();
        ASSERT_NE(addLineGroup("s"), nullptr);
        ASSERT_NE(addLineGroup("e"), nullptr);
        engine3d->setDefualtXPosition(cmd, String("s"), String("s"), -4.0f);
        engine3d->setDefualtXPosition(cmd, String("e"), String("e"), 16.0f);
        engine3d->setDefualtYPosition(cmd, String("e"), String("e"), 4.0f);
        start = item("s", "s");
        end = item("e", "e");
        tri = root("tri");
    }

    // The object's default offsets after a still frame at that scene time.
    void runAt(float frame) {
        engine3d->setSceneFrame(cmd, frame);
        scene->run(0.0f);
    }

    EngineObject3d* start = nullptr;
    EngineObject3d* end = nullptr;
    EngineObject3d* tri = nullptr;
};

// Start 10, duration 20, both ends followed: the start point at 10, halfway
// at 20, the end point at 30; past 30 the movement ends with the null flag.
TEST_F(StartEndTest, MovesFromStartToEnd) {
    engine3d->setStartEndPositionObject(cmd, String("tri"), String("tri"), start, end, 99.0f, 20.0f, 10.0f, 0, 0,
                                        -99.0f);
    EXPECT_EQ(tri->startItem, start);
    EXPECT_EQ(tri->endItem, end);
    EXPECT_FLOAT_EQ(tri->startToEndEndTime, 30.0f);
    struct Step {
        float frame;
        float x, y;
    } steps[] = {{10.0f, -4.0f, 0.0f}, {20.0f, 6.0f, 2.0f}, {30.0f, 16.0f, 4.0f}};
    for (const Step& s : steps) {
        runAt(s.frame);
        EXPECT_NEAR(tri->defaultPositionX, s.x, 1e-4f) << s.frame;
        EXPECT_NEAR(tri->defaultPositionY, s.y, 1e-4f) << s.frame;
        EXPECT_EQ(tri->nullObject, 0) << s.frame;
    }
    runAt(31.0f);
    EXPECT_EQ(tri->nullObject, 1);
    EXPECT_NEAR(tri->defaultPositionX, 16.0f, 1e-4f);
}

TEST_F(StartEndTest, ZeroDurationMovesNothing) {
    engine3d->setStartEndPositionObject(cmd, String("tri"), String("tri"), start, end, 0, 0.0f, 10.0f, 0, 0, 0);
    for (float frame : {10.0f, 20.0f, 31.0f}) runAt(frame);
    EXPECT_FLOAT_EQ(tri->defaultPositionX, 0.0f);
    EXPECT_EQ(tri->nullObject, 0);
}

// Only items of the same scene (or none) are taken as ends; anything else,
// an item of another scene, one taken out of this scene or an address that
// is no item at all, leaves the settings untouched (and is never read).
TEST_F(StartEndTest, ForeignEndsAreRefused) {
    engine3d->addEmptyScene(String("other"));
    engine3d->addLineToScene(String("other"), String("far"), 0, 0, 0, 1, 1, 1);
    EngineObject3d* foreign = engine3d->getObject3dChildByName(String("other"), String("far"), String("far"));
    ASSERT_NE(foreign, nullptr);
    ASSERT_NE(addLineGroup("gone"), nullptr);
    EngineObject3d* removed = item("gone", "gone");
    engine3d->removeObjectFromScene(cmd, String("gone"));
    EngineObject3d* bogus = reinterpret_cast<EngineObject3d*>(static_cast<uintptr_t>(0x10));

    struct Case {
        EngineObject3d* start;
        EngineObject3d* end;
        bool taken;
    } cases[] = {{foreign, end, false}, {start, foreign, false}, {removed, end, false},
                 {start, bogus, false},  {bogus, nullptr, false}, {nullptr, end, true},
                 {start, end, true}};
    for (const Case& c : cases) {
        tri->startItem = nullptr;
        tri->endItem = nullptr;
        tri->startToEndDuration = 0.0f;
        engine3d->setStartEndPositionObject(cmd, String("tri"), String("tri"), c.start, c.end, 0, 20.0f, 10.0f, 0, 0,
                                            0);
        EXPECT_EQ(tri->startItem, c.taken ? c.start : nullptr);
        EXPECT_EQ(tri->endItem, c.taken ? c.end : nullptr);
        EXPECT_FLOAT_EQ(tri->startToEndDuration, c.taken ? 20.0f : 0.0f);
        runAt(20.0f);
    }
    engine3d->setStartEndPositionObject(cmd, String("tri"), String("nope"), start, end, 0, 5.0f, 1.0f, 0, 0, 0);
    EXPECT_FLOAT_EQ(tri->startToEndDuration, 20.0f);
}

}  // namespace
