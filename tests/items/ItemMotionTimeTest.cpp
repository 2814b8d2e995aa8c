// Advancing and moving the motions of a scene item.
#include <gtest/gtest.h>

#include <memory>

#include "items/EngineObject3d.h"
#include "items/SplineOrLinear.h"
#include "items/SplineOrLinearHandler.h"
#include "KeyLists.h"

namespace {

// Kind 1; the tests expect such an item to accept named motions through addMotion3d, unlike the
// kind 2 item further down.
std::unique_ptr<EngineObject3d> makeObject() {
    return std::make_unique<EngineObject3d>(1, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0,
                                            nullptr);
}

// Position x runs linearly from 0 at frame 0 to 10 at frame 10; the other
// channels stand still (scale 1).
SplineOrLinearHandler* rampMotion() {
    // Nine channels: channels 1 to 5 are fixed at 0 and 6 to 8 (scale) at 1, while channel 0,
    // position x, gets its two keys from KeyLists.
    SplineOrLinearHandler* motion = new SplineOrLinearHandler(9);
    for (int i = 1; i < 9; ++i) motion->empty(i, i >= 6 ? 1.0f : 0.0f);
    KeyLists keys({0.0f, 10.0f}, {0.0f, 10.0f}, {1, 1});
    keys.handTo(*motion, 0);
    motion->init();
    return motion;
}

// Channel 0 is the keyed one, so its scene frame stands for the motion's frame.
float sceneFrameOf(SplineOrLinearHandler* motion) { return motion->getSplineOrLinear(0)->getSceneFrame(); }

// An object holding two ramp motions, "A" (current) and "B".
struct TwoMotions {
    std::unique_ptr<EngineObject3d> item = makeObject();
    SplineOrLinearHandler* a = rampMotion();
    SplineOrLinearHandler* b = rampMotion();

    TwoMotions() {
        String nameA("A");
        String nameB("B");
        // The first motion added becomes the current one, which the tests below rely on.
        EXPECT_TRUE(item->addMotion3d(a, nameA));
        EXPECT_TRUE(item->addMotion3d(b, nameB));
    }
};

}  // namespace

TEST(ItemMotionTimeTest, IncreaseTimeAdvancesOnlyTheCurrentMotion) {
    TwoMotions m;
    auto& item = m.item;
    item->increaseTime(2.5f, 0.0f, 100.0f);
    item->increaseTime(2.5f, 0.0f, 100.0f);
    // Two steps of 2.5 put A at frame 5 while B stays at 0; evaluating then reads the ramp at
    // frame 5, giving x = 5.
    EXPECT_EQ(sceneFrameOf(m.a), 5.0f);
    EXPECT_EQ(sceneFrameOf(m.b), 0.0f);
    item->startSplineOrLinearHandler();
    EXPECT_FLOAT_EQ(item->positionX, 5.0f);
}

TEST(ItemMotionTimeTest, SetMotion3dFrameMovesTheCurrentOrTheNamedMotion) {
    TwoMotions m;
    auto& item = m.item;
    String nameB("B");
    String missing("C");

    item->setMotion3dFrame(3.0f);
    EXPECT_EQ(sceneFrameOf(m.a), 3.0f);

    // The named overload switches currentMotion to B before setting its frame, so A keeps 3 and
    // evaluation now reads B at 7.
    item->setMotion3dFrame(nameB, 7.0f);
    EXPECT_EQ(item->currentMotion, m.b);
    EXPECT_EQ(sceneFrameOf(m.b), 7.0f);
    EXPECT_EQ(sceneFrameOf(m.a), 3.0f);
    item->startSplineOrLinearHandler();
    EXPECT_FLOAT_EQ(item->positionX, 7.0f);

    // An unknown name leaves both the current motion and its frame untouched.
    item->setMotion3dFrame(missing, 1.0f);
    EXPECT_EQ(item->currentMotion, m.b);
    EXPECT_EQ(sceneFrameOf(m.b), 7.0f);
}

TEST(ItemMotionTimeTest, ItemsWithoutAMotionListIgnoreNamedFrames) {
    auto light = std::make_unique<EngineObject3d>(2, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0,
                                                  0, 0, nullptr);
    SplineOrLinearHandler* motion = rampMotion();
    light->currentMotion = motion;
    String name("A");
    // Kind 2 ignores the named call even with a current motion set, yet increaseTime still
    // advances that motion from 0 to 4.
    light->setMotion3dFrame(name, 4.0f);
    EXPECT_EQ(light->currentMotion, motion);
    EXPECT_EQ(sceneFrameOf(motion), 0.0f);
    light->increaseTime(4.0f, 0.0f, 100.0f);
    EXPECT_EQ(sceneFrameOf(motion), 4.0f);
}
