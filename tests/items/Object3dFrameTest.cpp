#include <gtest/gtest.h>

#include "DrawScene.h"
#include "GroupFixture.h"
#include "KeyLists.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinear.h"
#include "items/SplineOrLinearHandler.h"

namespace {

// A motion whose x position runs linearly from 0 at frame 0 to 1000 at
// frame 1000 (so its value is its local time) and wraps at the scene's end;
// every other channel stands still, scale 1.
SplineOrLinearHandler* movingMotion() {
    SplineOrLinearHandler* motion = new SplineOrLinearHandler(9);
    for (int i = 0; i < 9; ++i) motion->empty(i, i >= 6 ? 1.0f : 0.0f);
    KeyLists({0.0f, 1000.0f}, {0.0f, 1000.0f}, {1, 1}).handTo(*motion, 0);
    motion->init();
    motion->setEndBehavior(2);
    return motion;
}

// A group of two object items, the first its root, both with moving
// motions.
class TwoItems : public ::testing::Test {
protected:
    Object3d group{nullptr, nullptr, nullptr, nullptr, nullptr};
    EngineObject3d* first = grouptest::addObject(group, "first", false);
    EngineObject3d* second = grouptest::addObject(group, "second", false);

    void SetUp() override {
        group.root = first;
        for (EngineObject3d* item : {first, second}) {
            String name("moving");
            item->addMotion3d(movingMotion(), name);
        }
    }

    static float localTime(EngineObject3d* item) { return item->currentMotion->getTime(0); }

    // One frame as the scene runs it, with the viewer at (viewerX, 0, 0).
    void frame(float viewerX) {
        group.startSplineOrLinearHandler();
        group.mulTheMatrisTogether();
        group.checkUpdateOneTime(viewerX, 0.0f, 0.0f, false);
        group.increaseTime(1.0f, 0.0f, 1000.0f);
    }
};

TEST_F(TwoItems, IncreaseTimeWrapsTheGroupClockOnceAtTheSceneLength) {
    struct Case {
        float length;
        float start;
        float step;
        float expected;
    };
    const Case cases[] = {
        {100.0f, 98.5f, 1.0f, 0.5f},
        {100.0f, 10.0f, 1.0f, 11.0f},
        // A step longer than the scene: one subtraction of length - 1 only.
        {10.0f, 0.0f, 25.0f, 16.0f},
    };
    for (const Case& c : cases) {
        group.time = c.start;
        group.increaseTime(c.step, 0.0f, c.length);
        EXPECT_FLOAT_EQ(group.time, c.expected) << c.length << " " << c.start << " " << c.step;
    }
}

TEST_F(TwoItems, IncreaseTimeAdvancesEveryItemThatIsNotHeldByTheAnimationSpeed) {
    group.setAnimSpeed(2.0f);
    second->hold = 0.5f;
    group.increaseTime(1.0f, 0.0f, 1000.0f);
    EXPECT_FLOAT_EQ(group.time, 2.0f);
    EXPECT_FLOAT_EQ(localTime(first), 2.0f);
    EXPECT_FLOAT_EQ(localTime(second), 0.0f);
    EXPECT_FLOAT_EQ(second->animSpeed, 2.0f);

    // Frozen: neither the items nor the clock move.
    group.updateState = 2;
    group.increaseTime(1.0f, 0.0f, 1000.0f);
    EXPECT_FLOAT_EQ(group.time, 2.0f);
    EXPECT_FLOAT_EQ(localTime(first), 2.0f);
}

TEST_F(TwoItems, UpdateOneTimeFollowsTheViewerFrameByFrame) {
    struct Step {
        float viewerX;
        bool evaluated;  // the group's items were evaluated in this frame
        bool advanced;   // its time moved on
        int state;       // afterwards
    };
    struct Sequence {
        float distance;
        Step steps[6];
        int count;
    };
    const Sequence sequences[] = {
        {50.0f,
         {{0.0f, true, true, 1},
          {0.0f, true, true, 1},
          // Found outside: evaluated (the frame began in state 1), not advanced.
          {100.0f, true, false, 2},
          {100.0f, false, false, 2},
          // Found inside again: advanced at once, evaluated from the next frame.
          {0.0f, false, true, 1},
          {0.0f, true, true, 1}},
         6},
        // Distance 0: updated once, and its time never moves.
        {0.0f, {{0.0f, true, false, 2}, {0.0f, false, false, 2}}, 2},
    };
    for (const Sequence& sequence : sequences) {
        Object3d& g = group;
        g.time = 0.0f;
        g.setUpdateOneTime(true);
        g.setUpdateOneTimeDistance(sequence.distance);
        EXPECT_EQ(g.getUpdateOneTime(), 1);
        for (int i = 0; i < sequence.count; ++i) {
            const Step& step = sequence.steps[i];
            SCOPED_TRACE(testing::Message() << "distance " << sequence.distance << " frame " << i);
            // A mark that only an evaluation carries into the position.
            second->defaultPositionY = static_cast<float>(i + 1 + 10 * sequence.count);
            const float timeBefore = g.time;
            frame(step.viewerX);
            EXPECT_EQ(second->positionY == second->defaultPositionY, step.evaluated);
            EXPECT_EQ(g.time != timeBefore, step.advanced);
            EXPECT_EQ(g.getUpdateOneTime(), step.state);
        }
    }
    group.setUpdateOneTime(false);
    frame(100.0f);
    EXPECT_EQ(group.getUpdateOneTime(), 0);
}

TEST_F(TwoItems, UpdateOneTimeWithoutRootChangesNothing) {
    group.root = nullptr;
    group.setUpdateOneTime(true);
    group.checkUpdateOneTime(0.0f, 0.0f, 0.0f, false);
    EXPECT_EQ(group.getUpdateOneTime(), 1);
}

TEST_F(TwoItems, StoredTimesComeBackButTheChannelsSceneFramesStayAdvanced) {
    group.increaseTime(4.0f, 0.0f, 1000.0f);
    group.tempStoreSceneFrame();
    for (int i = 0; i < 3; ++i) group.increaseTime(1.0f, 0.0f, 1000.0f);
    group.tempRestoreSceneFrame();
    EXPECT_FLOAT_EQ(group.time, 4.0f);
    EXPECT_FLOAT_EQ(localTime(first), 4.0f);
    EXPECT_FLOAT_EQ(first->currentMotion->getSplineOrLinear(0)->getSceneFrame(), 7.0f);
}

TEST_F(TwoItems, ResetsSetTheGroupClockAndEveryMotion) {
    group.increaseTime(6.0f, 0.0f, 1000.0f);
    group.setSceneFrame(20.0f);
    EXPECT_FLOAT_EQ(group.time, 20.0f);
    EXPECT_FLOAT_EQ(localTime(second), 20.0f);

    group.resetTimeForSplineOrLinearHandler(15.0f);
    EXPECT_FLOAT_EQ(group.time, 6.0f);  // 20 - 14, unconditionally
    EXPECT_FLOAT_EQ(localTime(second), 6.0f);

    group.forceResetTimeForSplineOrLinearHandler(3.0f);
    EXPECT_FLOAT_EQ(group.time, 3.0f);
    EXPECT_FLOAT_EQ(localTime(first), 0.0f);  // every channel restarts at frame 0

    // By motion name: only motions of that name restart; the clock is set
    // either way.
    group.increaseTime(5.0f, 0.0f, 1000.0f);
    String other("other");
    group.forceResetTimeForSplineOrLinearHandler(other, 7.0f);
    EXPECT_FLOAT_EQ(group.time, 7.0f);
    EXPECT_FLOAT_EQ(localTime(first), 5.0f);
    String moving("moving");
    group.forceResetTimeForSplineOrLinearHandler(moving, 2.0f);
    EXPECT_FLOAT_EQ(group.time, 2.0f);
    EXPECT_FLOAT_EQ(localTime(first), 0.0f);
    EXPECT_FLOAT_EQ(localTime(second), 0.0f);
}

TEST_F(TwoItems, SettingsReachEveryItem) {
    group.setLighting(false);
    group.setPrecisionTMap(1);
    group.setLightOptionType(2);
    group.setVisibly(false);
    EXPECT_FALSE(group.lighting);
    for (EngineObject3d* item : {first, second}) {
        EXPECT_EQ(item->lighting, 0);
        EXPECT_EQ(item->precisionTMap, 1);
        EXPECT_EQ(item->lightOptionType, 2);
        EXPECT_EQ(item->visible, 0);
    }
}

TEST_F(TwoItems, ReserveTreeMovesTheLookAheadIntoTheWorldMatrix) {
    group.startSplineOrLinearHandler();
    group.mulTheMatrisTogether();
    first->defaultPositionZ = 5.0f;
    group.reserveTree();
    EXPECT_FLOAT_EQ(first->worldMatrix[3][2], 5.0f);
}

TEST(GroupDraw, VisibleItemsOfAGroupWithARootAreDrawn) {
    drawtest::OneTriangle scene(true);
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    scene.giveItemTo(group, "triangle");
    auto frame = [&]() { scene.groupFrame(group); };
    frame();
    EXPECT_EQ(scene.centre(), drawtest::kTexel);

    group.setVisibly(false);
    frame();
    EXPECT_EQ(scene.drawnPixels(), 0);

    group.setVisibly(true);
    group.root = nullptr;
    frame();
    EXPECT_EQ(scene.drawnPixels(), 0);

    // Frozen groups are still drawn.
    group.root = scene.item;
    group.updateState = 2;
    frame();
    EXPECT_EQ(scene.centre(), drawtest::kTexel);
}

}  // namespace
