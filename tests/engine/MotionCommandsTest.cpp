// Motion and placement commands by scene name: motions chosen and started
// or placed, motions added from another scene file, restarts, times,
// speeds, keys and channels, default positions and angles.
#include <gtest/gtest.h>

#include <functional>

#include "CommandScene.h"

namespace {

class MotionCommandsTest : public CommandSceneTest {
protected:
    void SetUp() override {
        CommandSceneTest::SetUp();
        placeSceneFile("jump");
        engine3d->addMotion3dToObject3d(String("data/Scene/jump.lws"), cmd, String("tri"), String("jump"));
        tri = root("tri");
        unnamed = tri->currentMotion;
    }

    SplineOrLinearHandler* motionNamed(const char* name) {
        String key(name);
        return tri->getMotion3d(key);
    }

    const String cmd{"cmd"};
    EngineObject3d* tri = nullptr;
    SplineOrLinearHandler* unnamed = nullptr;
};

TEST_F(MotionCommandsTest, MotionsAddedFromAnotherFileUnderTheirName) {
    ASSERT_NE(motionNamed("jump"), nullptr);
    EXPECT_EQ(tri->currentMotion, unnamed);
    EXPECT_EQ(tri->motionList->count, 2);
    SplineOrLinearHandler* jump = motionNamed("jump");
    // The name is taken: a second read keeps the first motion.
    engine3d->addMotion3dToObject3d(String("data/Scene/jump.lws"), cmd, String("tri"), String("jump"));
    EXPECT_EQ(tri->motionList->count, 2);
    EXPECT_EQ(motionNamed("jump"), jump);
    // Swapped arguments, a missing group: nothing.
    engine3d->addMotion3dToObject3d(cmd, String("data/Scene/jump.lws"), String("tri"), String("hop"));
    engine3d->addMotion3dToObject3d(String("data/Scene/jump.lws"), cmd, String("nope"), String("hop"));
    EXPECT_EQ(tri->motionList->count, 2);
}

// With the object's motion at frame 20 each case chooses a motion: no frame
// and -1.0 restart it at frame 0; other frames, negative ones too, place it
// (-2.0 maps through the repeating pre-behaviour into the last part of the
// keys); an unknown motion or group changes nothing. Item-wise and
// group-wide forms alike; the group's own time stays.
TEST_F(MotionCommandsTest, SetMotion3dTable) {
    enum Form { ItemNoFrame, ItemFrame, GroupNoFrame, GroupFrame };
    struct Case {
        Form form;
        const char* group;
        const char* motion;
        float frame;
        const char* current;
        float x;
    };
    // A first run fixes each channel's key range, which the behaviours
    // before the first key wrap by.
    scene->run(0.0f);
    unnamed->setSceneFrame(-2.0f);
    const float atMinusTwo = channelValue(tri, 0);
    ASSERT_GT(atMinusTwo, 20.0f);
    const Case cases[] = {
        {ItemNoFrame, "tri", "(unnamed)", 0, "(unnamed)", 0.0f},  {ItemFrame, "tri", "(unnamed)", -1.0f, "(unnamed)", 0.0f},
        {ItemFrame, "tri", "(unnamed)", 12.0f, "(unnamed)", 12.0f}, {ItemFrame, "tri", "(unnamed)", -2.0f, "(unnamed)", atMinusTwo},
        {ItemNoFrame, "tri", "jump", 0, "jump", 100.0f},           {ItemFrame, "tri", "jump", 5.0f, "jump", 100.0f},
        {ItemFrame, "tri", "nope", 12.0f, "(unnamed)", 20.0f},      {ItemNoFrame, "nope", "jump", 0, "(unnamed)", 20.0f},
        {GroupNoFrame, "tri", "(unnamed)", 0, "(unnamed)", 0.0f},   {GroupFrame, "tri", "(unnamed)", -1.0f, "(unnamed)", 0.0f},
        {GroupFrame, "tri", "(unnamed)", 12.0f, "(unnamed)", 12.0f}, {GroupFrame, "tri", "(unnamed)", -2.0f, "(unnamed)", atMinusTwo},
        {GroupNoFrame, "tri", "jump", 0, "jump", 100.0f},          {GroupFrame, "tri", "nope", 3.0f, "(unnamed)", 20.0f},
        {GroupFrame, "Tri", "jump", 3.0f, "(unnamed)", 20.0f},
    };
    engine3d->setSceneFrame(cmd, 20.0f);
    float groupTime = engine3d->getMotion3dTimeForObject3d(cmd, String("tri"));
    ASSERT_FLOAT_EQ(groupTime, 20.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " " + c.motion + " " + std::to_string(c.frame) + " form " +
                     std::to_string(c.form));
        engine3d->setMotion3d(cmd, String("tri"), String("tri"), String("(unnamed)"), 20.0f);
        ASSERT_EQ(tri->currentMotion, unnamed);
        ASSERT_NEAR(channelValue(tri, 0), 20.0f, 1e-3f);
        String group(c.group), motion(c.motion), item("tri");
        switch (c.form) {
            case ItemNoFrame: engine3d->setMotion3d(cmd, group, item, motion); break;
            case ItemFrame: engine3d->setMotion3d(cmd, group, item, motion, c.frame); break;
            case GroupNoFrame: engine3d->setMotion3d(cmd, group, motion); break;
            case GroupFrame: engine3d->setMotion3d(cmd, group, motion, c.frame); break;
        }
        EXPECT_EQ(tri->currentMotion, motionNamed(c.current));
        EXPECT_NEAR(channelValue(tri, 0), c.x, 1e-3f);
        EXPECT_FLOAT_EQ(engine3d->getMotion3dTimeForObject3d(cmd, String("tri")), groupTime);
    }
}

// The scene's parents are resolved again even when the group is missing: a
// parent position spoilt by hand is put right from the parent's name.
TEST_F(MotionCommandsTest, SetMotion3dResolvesTheSceneParentsAlways) {
    SplineOrLinearHandler* nullMotion = root("Null")->currentMotion;
    nullMotion->parentByName = 1;
    nullMotion->parentName = String("Sun");
    for (int form = 0; form < 2; ++form) {
        nullMotion->parentGroupIndex = -9;
        if (form == 0) {
            engine3d->setMotion3d(cmd, String("nope"), String("x"), String("y"));
        } else {
            engine3d->setMotion3d(cmd, String("nope"), String("y"), 4.0f);
        }
        EXPECT_EQ(nullMotion->parentGroupIndex, 3) << form;
    }
    nullMotion->parentGroupIndex = -9;
    engine3d->setMotion3d(String("nope"), String("tri"), String("y"), 4.0f);
    EXPECT_EQ(nullMotion->parentGroupIndex, -9);
}

// Key setters write one key of their channel and evaluate it at once; keys
// and channels out of range change nothing (and write nowhere).
TEST_F(MotionCommandsTest, KeyAndChannelBoundsTable) {
    using Setter = void (Engine3d::*)(String, String, String, float, int);
    struct Case {
        const char* name;
        Setter setter;
        int channel;
        int key;
        bool changes;
    } cases[] = {
        {"x -1", &Engine3d::setObjectChildXPositionMotion, 0, -1, false},
        {"x 2", &Engine3d::setObjectChildXPositionMotion, 0, 2, false},
        {"x 1000", &Engine3d::setObjectChildXPositionMotion, 0, 1000, false},
        {"x 1", &Engine3d::setObjectChildXPositionMotion, 0, 1, true},
        {"x 0", &Engine3d::setObjectChildXPositionMotion, 0, 0, true},
        {"y 0", &Engine3d::setObjectChildYPositionMotion, 1, 0, true},
        {"y 1", &Engine3d::setObjectChildYPositionMotion, 1, 1, false},
        {"z 0", &Engine3d::setObjectChildZPositionMotion, 2, 0, true},
        {"sx 0", &Engine3d::setObjectChildXSizeMotion, 6, 0, true},
        {"sy -1", &Engine3d::setObjectChildYSizeMotion, 7, -1, false},
        {"sy 0", &Engine3d::setObjectChildYSizeMotion, 7, 0, true},
        {"sz 0", &Engine3d::setObjectChildZSizeMotion, 8, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine3d->setMotion3d(cmd, String("tri"), String("tri"), String("(unnamed)"), 0.0f);
        std::string before = snapshot();
        (engine3d->*c.setter)(cmd, String("tri"), String("tri"), 50.0f + c.channel, c.key);
        if (!c.changes) {
            EXPECT_EQ(snapshot(), before);
            continue;
        }
        EXPECT_FLOAT_EQ(unnamed->getSplineOrLinear(c.channel)->values->data[c.key], 50.0f + c.channel);
        // At frame 0 every channel reads its first key.
        bool shown = c.key == 0;
        if (shown) {
            EXPECT_NEAR(channelValue(tri, c.channel), 50.0f + c.channel, 1e-3f);
        }
        // Put the key back for the next case.
        float original = c.channel == 0 ? 30.0f * c.key : (c.channel >= 6 ? 1.0f : 0.0f);
        (engine3d->*c.setter)(cmd, String("tri"), String("tri"), original, c.key);
    }

    for (int channel : {-1, 9, 100}) {
        std::string before = snapshot();
        engine3d->setChannelAllValues(cmd, String("tri"), String("tri"), channel, 7.0f);
        EXPECT_EQ(snapshot(), before) << channel;
    }
    engine3d->setChannelAllValues(cmd, String("tri"), String("tri"), 0, 7.0f);
    EXPECT_FLOAT_EQ(unnamed->getSplineOrLinear(0)->values->data[0], 7.0f);
    EXPECT_FLOAT_EQ(unnamed->getSplineOrLinear(0)->values->data[1], 7.0f);
    EXPECT_NEAR(channelValue(tri, 0), 7.0f, 1e-5f);
}

// The checked speed command skips a group without a root; the other sets it.
TEST_F(MotionCommandsTest, SpeedsWithAndWithoutARoot) {
    Object3d* bare = addBareGroup("bare");
    engine3d->setAnimSpeed(cmd, String("bare"), 2.0f);
    EXPECT_FLOAT_EQ(bare->animSpeed, 1.0f);
    engine3d->setLwoAnimSpeed(cmd, String("bare"), 2.0f);
    EXPECT_FLOAT_EQ(bare->animSpeed, 2.0f);
    engine3d->setAnimSpeed(cmd, String("tri"), 0.5f);
    EXPECT_FLOAT_EQ(group("tri")->animSpeed, 0.5f);
    EXPECT_FLOAT_EQ(tri->animSpeed, 0.5f);
    EXPECT_FLOAT_EQ(group("Null")->animSpeed, 1.0f);
    engine3d->setLwoAnimSpeed(cmd, -3.0f);
    for (const char* name : {"tri", "Null", "Sun", "Cam", "bare"}) EXPECT_FLOAT_EQ(group(name)->animSpeed, -3.0f);

    // A group at speed 0 keeps its time while the scene runs.
    engine3d->setLwoAnimSpeed(cmd, 1.0f);
    engine3d->setAnimSpeed(cmd, String("tri"), 0.0f);
    float time = engine3d->getMotion3dTimeForObject3d(cmd, String("tri"));
    scene->run(1.0f);
    scene->run(1.0f);
    EXPECT_FLOAT_EQ(engine3d->getMotion3dTimeForObject3d(cmd, String("tri")), time);
    EXPECT_FLOAT_EQ(engine3d->getMotion3dTimeForObject3d(cmd, String("Null")), time + 2.0f);
}

TEST_F(MotionCommandsTest, RestartEndAndTime) {
    engine3d->setSceneFrame(cmd, 40.0f);
    EXPECT_TRUE(engine3d->checkIfMotion3dForObject3dIsFinished(cmd, String("tri"), String("tri")));
    EXPECT_FLOAT_EQ(engine3d->getMotion3dTimeForObject3d(cmd, String("tri")), 40.0f);
    engine3d->forceResetForMotion3d(cmd, String("tri"), String("tri"));
    EXPECT_FALSE(engine3d->checkIfMotion3dForObject3dIsFinished(cmd, String("tri"), String("tri")));
    EXPECT_NEAR(channelValue(tri, 0), 0.0f, 1e-5f);

    EXPECT_FALSE(engine3d->checkIfMotion3dForObject3dIsFinished(cmd, String("tri"), String("nope")));
    EXPECT_FALSE(engine3d->checkIfMotion3dForObject3dIsFinished(cmd, String("nope"), String("tri")));
    EXPECT_FALSE(engine3d->checkIfMotion3dForObject3dIsFinished(String("nope"), String("tri"), String("tri")));
    EXPECT_FLOAT_EQ(engine3d->getMotion3dTimeForObject3d(cmd, String("nope")), -1.0f);
    EXPECT_FLOAT_EQ(engine3d->getMotion3dTimeForObject3d(String("nope"), String("tri")), -1.0f);
}

// Default offsets are stored, read back and added to the motion at the next
// evaluation; X, Y and Z angles go to heading, pitch and bank.
TEST_F(MotionCommandsTest, DefaultPositionsAndAngles) {
    const String null("Null");
    engine3d->setDefualtXPosition(cmd, null, null, 1.0f);
    engine3d->setDefualtYPosition(cmd, null, null, 5.0f);
    engine3d->setDefualtZPosition(cmd, null, null, -3.0f);
    EXPECT_FLOAT_EQ(engine3d->getDefualtXPosition(cmd, null, null), 1.0f);
    EXPECT_FLOAT_EQ(engine3d->getDefualtYPosition(cmd, null, null), 5.0f);
    EXPECT_FLOAT_EQ(engine3d->getDefualtZPosition(cmd, null, null), -3.0f);
    scene->run(0.0f);
    EXPECT_NEAR(engine3d->getCalculatedYPosition(cmd, null, null), 7.0f, 1e-4f);
    EXPECT_NEAR(engine3d->getCalculatedZPosition(cmd, null, null), -3.0f, 1e-4f);

    engine3d->setDefualtXAngle(cmd, null, null, 10.0f);
    engine3d->setDefualtYAngle(cmd, null, null, 20.0f);
    engine3d->setDefualtZAngle(cmd, null, null, 30.0f);
    EngineObject3d* item = root("Null");
    EXPECT_FLOAT_EQ(item->defaultHeading, 10.0f);
    EXPECT_FLOAT_EQ(item->defaultPitch, 20.0f);
    EXPECT_FLOAT_EQ(item->defaultBank, 30.0f);

    EXPECT_FLOAT_EQ(engine3d->getDefualtYPosition(cmd, null, String("nope")), 0.0f);
    EXPECT_FLOAT_EQ(engine3d->getDefualtYPosition(cmd, String("nope"), null), 0.0f);
    EXPECT_FLOAT_EQ(engine3d->getDefualtYPosition(String("nope"), null, null), 0.0f);
}

}  // namespace
