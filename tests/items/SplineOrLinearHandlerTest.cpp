/*
 * Tests the channel container of a motion. It checks the defaults of a new motion and the
 * fallbacks for indices that name no channel. It also checks that per-channel setters and readers
 * reach only their own channel, and how the proportional check compares three channels. KeyLists
 * supplies key frames and values and hands them to one channel, and each test calls init after
 * handTo before reading values. The frame-by-frame test builds a fresh SplineOrLinear through
 * fillChannel, puts it at the expected scene frame, and requires the motion's channel to match it
 * exactly.
 */
#include "items/SplineOrLinearHandler.h"

#include <gtest/gtest.h>

#include <vector>

#include "items/KeyLists.h"

namespace {

// Used only where a value is interpolated between keys; results fixed by a key or a setter are
// compared exactly.
const float kTolerance = 1e-5f;

TEST(SplineOrLinearHandlerTest, NewMotionHasNamedChannelsAndNoParent) {
    SplineOrLinearHandler motion(9);
    EXPECT_EQ(motion.parentIndex, -1);
    EXPECT_EQ(motion.parentGroupIndex, -1);
    EXPECT_EQ(motion.parentGroupChildIndex, -1);
    EXPECT_EQ(motion.parentByName, 0);
    EXPECT_EQ(motion.parentName.length, 0);
    EXPECT_EQ(motion.parentItemKind, 0);
    EXPECT_EQ(motion.parentItemNumber, -1);
    EXPECT_EQ(motion.groupParentItemKind, 0);
    EXPECT_EQ(motion.groupParentItemNumber, -1);
    EXPECT_EQ(motion.parentObjectNumber, -1);
    EXPECT_EQ(motion.groupParentObjectNumber, -1);
    EXPECT_EQ(motion.drawFlag, 1);
    EXPECT_EQ(motion.proportional, 0);
    EXPECT_EQ(motion.pivotX, 0.0f);
    EXPECT_EQ(motion.pivotBank, 0.0f);
    ASSERT_EQ(motion.channels->size, 9);
    for (int i = 0; i < 9; ++i) {
        // Channels are stored under String(i), and the index lookup must return that same object.
        EXPECT_EQ(motion.channels->getObject(String(i)), motion.getSplineOrLinear(i));
        EXPECT_NE(motion.getSplineOrLinear(i), nullptr);
    }
}

// Indices that name no channel fall back to the stated defaults, and a
// motion without channels takes every call.
TEST(SplineOrLinearHandlerTest, MissingChannelsGiveDefaults) {
    SplineOrLinearHandler nine(9);
    SplineOrLinearHandler none(0);
    // Zero and negative counts both leave the channel list empty, as the check below requires.
    SplineOrLinearHandler negative(-4);
    KeyLists keys({0, 10}, {1, 2});
    for (SplineOrLinearHandler* motion : {&nine, &none, &negative}) {
        // -1, 9 and 1000 are outside 0..8 for nine, and every index is missing for the two empty
        // motions.
        for (int i : {-1, 9, 1000}) {
            EXPECT_EQ(motion->getChannelValue(i), 0.0f);
            EXPECT_EQ(motion->getTime(i), 0.0f);
            EXPECT_EQ(motion->getPreBehavior(i), 0);
            EXPECT_EQ(motion->getEndBehavior(i), 0);
            EXPECT_EQ(motion->getSplineOrLinear(i), nullptr);
            EXPECT_TRUE(motion->endOfTime(i));
            // Each of these writes on a missing index must be dropped; the final check shows that
            // channel 8 of nine still has no keys.
            keys.handTo(*motion, i);
            motion->empty(i, 3.0f);
            motion->setPreBehavior(i, 2);
            motion->setEndBehavior(i, 2);
            motion->setChannelValue(i, 1.0f, 0);
            motion->setChannelAllValues(i, 1.0f);
            EXPECT_FALSE(motion->checkIfProportional(i));
        }
    }
    for (SplineOrLinearHandler* motion : {&none, &negative}) {
        EXPECT_EQ(motion->channels->size, 0);
        // Whole-motion calls on a motion without channels must not fail, and the scene frame and
        // frame count then read 0.
        motion->init();
        motion->update();
        motion->empty();
        motion->setPreBehavior(3);
        motion->setEndBehavior(3);
        motion->tempStoreSceneFrame();
        motion->tempRestoreSceneFrame();
        motion->forceResetTime(0.0f);
        motion->resetTime(100.0f);
        motion->setSceneFrame(5.0f);
        motion->increaseTime(1.0f);
        motion->behaviorHandler(1.0f, 0.0f, 100.0f);
        EXPECT_EQ(motion->getSceneFrame(), 0);
        EXPECT_EQ(motion->getNumberOfSceneFrames(), 0);
        EXPECT_FALSE(motion->checkIfProportional(0));
    }
    EXPECT_EQ(nine.getSplineOrLinear(8)->keyCount, 0) << "calls on missing channels reach no other channel";
}

TEST(SplineOrLinearHandlerTest, ChannelCallsReachTheirChannel) {
    SplineOrLinearHandler motion(9);
    // Keys at frames 0 and 10 with values 2 and 4, so the value at time 0 is 2.
    KeyLists keys({0, 10}, {2, 4});
    keys.handTo(motion, 4);
    motion.init();
    EXPECT_EQ(motion.getSplineOrLinear(4)->keyCount, 2);
    EXPECT_EQ(motion.getChannelValue(4), 2.0f);

    // The one-argument forms set every channel (channel 0 reads 5 and channel 8 reads 4); the
    // two-argument form changes only channel 7.
    motion.setPreBehavior(5);
    motion.setEndBehavior(4);
    motion.setEndBehavior(7, 2);
    EXPECT_EQ(motion.getPreBehavior(0), 5);
    EXPECT_EQ(motion.getEndBehavior(8), 4);
    EXPECT_EQ(motion.getEndBehavior(7), 2);

    motion.setSceneFrame(5.0f);
    // Frame 5 lies halfway between the keys, giving 3 between 2 and 4.
    EXPECT_NEAR(motion.getChannelValue(4), 3.0f, kTolerance);
    EXPECT_EQ(motion.getTime(4), 5.0f);
    // The expected 5 is the midpoint of 6 and the second key's 4, so the last argument picks key
    // 0.
    motion.setChannelValue(4, 6.0f, 0);
    EXPECT_NEAR(motion.getChannelValue(4), 5.0f, kTolerance);
    motion.setChannelAllValues(4, 1.5f);
    EXPECT_EQ(motion.getChannelValue(4), 1.5f);

    // empty() leaves every channel with one key of value 0; empty(6, 1) leaves channel 6 with one
    // key of value 1.
    motion.empty();
    motion.empty(6, 1.0f);
    EXPECT_EQ(motion.getChannelValue(4), 0.0f);
    EXPECT_EQ(motion.getChannelValue(6), 1.0f);
    EXPECT_EQ(motion.getSplineOrLinear(4)->getNumberOfKeys(), 1);
}

// x, y and z are the key values of channels 6, 7 and 8; in standingMotion these carry the three
// scale factors.
struct ProportionalCase {
    const char* what;
    std::vector<float> x, y, z;
    bool expected;
};

TEST(SplineOrLinearHandlerTest, ProportionalComparesKeyValuesOfThreeChannels) {
    // The third case gives y no second key, and it still matches the 0 of x and z. The last case
    // gives x one key, so only key 0 is compared.
    const ProportionalCase cases[] = {
        {"equal scale keys", {1, 2}, {1, 2}, {1, 2}, true},
        {"one differing key", {1, 2}, {1, 2}, {1, 3}, false},
        {"a missing key reads 0", {1, 0}, {1}, {1, 0}, true},
        {"keys beyond the first channel's are not compared", {1}, {1, 5}, {1, 6}, true},
    };
    for (const ProportionalCase& c : cases) {
        SCOPED_TRACE(c.what);
        SplineOrLinearHandler motion(9);
        KeyLists x({0, 10}, c.x), y({0, 10}, c.y), z({0, 10}, c.z);
        x.handTo(motion, 6);
        y.handTo(motion, 7);
        z.handTo(motion, 8);
        motion.init();
        // Set to 7 first, so the check must write 1 or 0 itself.
        motion.proportional = 7;
        EXPECT_EQ(motion.checkIfProportional(6), c.expected);
        EXPECT_EQ(motion.proportional, c.expected ? 1 : 0);
        // Starting at 7 reaches past channel 8, so the check is false and leaves the flag as the
        // previous call set it.
        EXPECT_FALSE(motion.checkIfProportional(7));
        EXPECT_EQ(motion.proportional, c.expected ? 1 : 0) << "a missing channel leaves the flag";
    }
}

// The nine channels of a motion, each with its own keys and behaviours,
// driven frame by frame across several scene wraps. Each channel must stand
// where a fresh channel put straight at the expected scene frame stands: the
// scene frame advances by the step and wraps back by length - 1 (or holds at
// the end with the constant end behaviour).
TEST(SplineOrLinearHandlerTest, PerFrameAdvanceFollowsTheSceneFrameThroughWraps) {
    struct Channel {
        std::vector<float> frames;
        std::vector<float> values;
        std::vector<int> linear;
        int pre;
        int end;
    };
    // Frames, values, per-key linear flags, pre behaviour and end behaviour. Channel 6 has one key
    // and channel 8 has none, so neither is expected to advance.
    const Channel layout[9] = {
        {{0, 20, 45, 60}, {0, 4, -3, 2}, {}, 0, 2},
        {{5, 30}, {1, 9}, {1, 0}, 2, 2},
        {{0, 15, 30, 45, 70}, {0, 1, 4, 9, 16}, {0, 0, 1, 0, 0}, 3, 3},
        {{0, 90}, {0, 360}, {}, 4, 4},
        {{10, 40, 50}, {5, 0, 5}, {}, 1, 1},
        {{0, 30}, {2, 3}, {}, 5, 5},
        {{0}, {1}, {}, 1, 1},
        {{0, 25, 50}, {1, 2, 1}, {}, 2, 0},
        {{}, {}, {}, 1, 1},
    };
    // This first frame and the scene length go both to behaviorHandler and to the reference
    // channel.
    const float firstFrame = -12.0f;
    const float sceneLength = 75.0f;
    const float steps[] = {1.0f, 0.75f, 2.5f, 1.25f, 3.0f};

    SplineOrLinearHandler motion(9);
    for (int i = 0; i < 9; ++i) {
        KeyLists lists(layout[i].frames, layout[i].values, layout[i].linear);
        lists.handTo(motion, i);
        motion.setPreBehavior(i, layout[i].pre);
        motion.setEndBehavior(i, layout[i].end);
    }
    motion.init();

    float expectedFrame[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    // With length 75 the wrap point is 74. For example, 73.5 plus a 1.25 step gives 74.75, which
    // wraps to 0.75, or holds at 74 when the end behaviour is 1.
    const float wrapAt = sceneLength - 1.0f;
    int wraps = 0;
    // The five steps sum to 8.5, so 200 frames advance 340 scene frames, about four and a half
    // wraps of 74. Channel 0 uses end behaviour 2, so it wraps rather than holding, which meets
    // the bound of at least 3 wraps.
    for (int frame = 0; frame < 200; ++frame) {
        const float dt = steps[frame % 5];
        motion.behaviorHandler(dt, firstFrame, sceneLength);
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(::testing::Message() << "frame " << frame << " channel " << i);
            SplineOrLinear* channel = motion.getSplineOrLinear(i);
            const int keys = static_cast<int>(layout[i].values.size());
            if (keys > 1) {
                expectedFrame[i] += dt;
                if (expectedFrame[i] >= wrapAt) {
                    expectedFrame[i] = layout[i].end == 1 ? wrapAt : expectedFrame[i] - wrapAt;
                    if (i == 0) ++wraps;
                }
            }
            // A new reference each frame, so only its scene frame sets its state.
            SplineOrLinear reference;
            fillChannel(reference, layout[i].frames, layout[i].values, layout[i].linear, firstFrame, sceneLength);
            reference.preBehavior = layout[i].pre;
            reference.endBehavior = layout[i].end;
            reference.setSceneFrame(expectedFrame[i]);
            // A keyless channel must read 0 whatever the frame.
            if (keys == 0) {
                EXPECT_EQ(motion.getChannelValue(i), 0.0f);
                continue;
            }
            EXPECT_EQ(channel->getSceneFrame(), reference.getSceneFrame());
            EXPECT_EQ(motion.getChannelValue(i), reference.value);
            // Linear behaviour leaves the local time wherever the steps took it.
            const bool linearOutside = layout[i].pre == 5 && (channel->preTime() || channel->endTime());
            if (!linearOutside) {
                EXPECT_EQ(motion.getTime(i), reference.getTime());
            }
        }
    }
    EXPECT_GE(wraps, 3);
    // The frame count equals the scene length, and channel 3's length is its key span from 0 to
    // 90.
    EXPECT_EQ(motion.getNumberOfSceneFrames(), 75);
    EXPECT_EQ(motion.getSplineOrLinear(3)->length, 90);
}

TEST(SplineOrLinearHandlerTest, SceneFrameIsChannelZerosTruncatedLocalTime) {
    SplineOrLinearHandler motion(9);
    KeyLists keys({0, 60}, {0, 5});
    keys.handTo(motion, 0);
    motion.init();
    // One step of 12.7 from frame 0: the local time keeps the fraction, while the scene frame
    // truncates it to 12.
    motion.behaviorHandler(12.7f, 0.0f, 100.0f);
    EXPECT_NEAR(motion.getTime(0), 12.7f, kTolerance);
    EXPECT_EQ(motion.getSceneFrame(), 12);
}

TEST(SplineOrLinearHandlerTest, WholeMotionTimeOperationsReachEveryChannel) {
    // Channel 2 gets no keys.
    SplineOrLinearHandler motion(3);
    KeyLists a({0, 60}, {0, 6}), b({0, 30}, {0, 3});
    a.handTo(motion, 0);
    b.handTo(motion, 1);
    motion.init();
    motion.setEndBehavior(2);
    // A zero step passes the first frame 0 and the length 1000 before any time call.
    motion.behaviorHandler(0.0f, 0.0f, 1000.0f);

    motion.setSceneFrame(40.0f);
    EXPECT_EQ(motion.getTime(0), 40.0f);
    EXPECT_EQ(motion.getTime(1), 10.0f) << "channel 1 repeats its 30-frame key range";

    motion.increaseTime(2.0f);
    EXPECT_EQ(motion.getSplineOrLinear(0)->getSceneFrame(), 42.0f);
    // The frame stored at 42 is restored after a further step to 44.
    motion.tempStoreSceneFrame();
    motion.increaseTime(2.0f);
    motion.tempRestoreSceneFrame();
    EXPECT_EQ(motion.getTime(0), 42.0f);

    // Both channels must land on scene frame 5 even though their key ranges differ.
    motion.resetTime(40.0f);
    EXPECT_EQ(motion.getSplineOrLinear(0)->getSceneFrame(), 5.0f);
    EXPECT_EQ(motion.getSplineOrLinear(1)->getSceneFrame(), 5.0f);

    // The argument 9 does not matter here: every channel goes to frame 0. Channel 0 then reads its
    // first key value, 0, and is not at its end until frame 60, its last key.
    motion.forceResetTime(9.0f);
    EXPECT_EQ(motion.getSplineOrLinear(0)->getSceneFrame(), 0.0f);
    EXPECT_EQ(motion.getSplineOrLinear(1)->getSceneFrame(), 0.0f);
    EXPECT_EQ(motion.getChannelValue(0), 0.0f);
    EXPECT_FALSE(motion.endOfTime(0));
    motion.setSceneFrame(60.0f);
    EXPECT_TRUE(motion.endOfTime(0));
}

}  // namespace
