/*
 * Unit tests for one keyframed animation channel. They cover Hermite-spline or linear evaluation
 * between keys, and the pre and end behaviours that map frames outside the key range back onto it.
 * They also cover scene-offset bookkeeping, per-frame advancing, and empty, mismatched or
 * non-finite key data. Most tests build a channel with fillChannel from frames, values, optional
 * linear flags and optionally a scene first frame and length. They then set behaviour codes, call
 * setSceneFrame and read getTime, value and the segment keys. The case names use 0 reset, 1
 * constant, 2 repeat, 3 oscillate, 4 offset repeat and 5 linear; other codes are expected to leave
 * the time untouched.
 */
#include "items/SplineOrLinear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/FloatArrayList.h"
#include "items/KeyLists.h"
#include "items/SplineOrLinearHandler.h"

namespace {

// Slack for EXPECT_NEAR, because spline values come out of cubic polynomials in float.
const float kTolerance = 1e-5f;

// A new channel defaults to the constant code at both ends, with hold at end on. getNumberOfKeys
// gives -1 here, unlike the 0 a channel handed empty lists reports.
TEST(SplineOrLinearTest, FreshChannelHasNoKeysAndConstantBehaviours) {
    SplineOrLinear channel;
    EXPECT_EQ(channel.preBehavior, 1);
    EXPECT_EQ(channel.endBehavior, 1);
    EXPECT_EQ(channel.holdAtEnd, 1);
    EXPECT_EQ(channel.keyCount, 0);
    EXPECT_EQ(channel.length, 0);
    EXPECT_EQ(channel.getTime(), 0.0f);
    EXPECT_EQ(channel.getSceneFrame(), 0.0f);
    EXPECT_EQ(channel.getNumberOfKeys(), -1);
    EXPECT_FALSE(channel.endOfTime());
}

// div only divides by a strictly positive denominator, so 6 / -3 yields 0 rather than -2.
TEST(SplineOrLinearTest, DivReturnsZeroForZeroOrNegativeDenominator) {
    SplineOrLinear channel;
    EXPECT_EQ(channel.div(6.0f, 3.0f), 2.0f);
    EXPECT_EQ(channel.div(6.0f, 0.0f), 0.0f);
    EXPECT_EQ(channel.div(6.0f, -3.0f), 0.0f);
}

// The expectations match the cubic Hermite basis h1 = 2t³-3t²+1, h2 = -2t³+3t², h3 = t³-2t²+t, h4
// = t³-t². At t = 0.5 this gives 0.5, 0.5, 0.125 and -0.125, all exact in float, so EXPECT_EQ
// works.
TEST(SplineOrLinearTest, HermiteBasisAtEndsAndMiddle) {
    SplineOrLinear channel;
    float h1, h2, h3, h4;
    channel.hermite(0.0f, &h1, &h2, &h3, &h4);
    EXPECT_EQ(h1, 1.0f);
    EXPECT_EQ(h2, 0.0f);
    EXPECT_EQ(h3, 0.0f);
    EXPECT_EQ(h4, 0.0f);
    channel.hermite(1.0f, &h1, &h2, &h3, &h4);
    EXPECT_EQ(h1, 0.0f);
    EXPECT_EQ(h2, 1.0f);
    EXPECT_EQ(h3, 0.0f);
    EXPECT_EQ(h4, 0.0f);
    channel.hermite(0.5f, &h1, &h2, &h3, &h4);
    EXPECT_EQ(h1, 0.5f);
    EXPECT_EQ(h2, 0.5f);
    EXPECT_EQ(h3, 0.125f);
    EXPECT_EQ(h4, -0.125f);
}

// One evaluation case: key frames, values and per-key linear flags (empty means every segment is a
// spline), the scene frame, the expected value and the expected segment keys.
struct EvaluationCase {
    const char* what;
    std::vector<float> frames;
    std::vector<float> values;
    std::vector<int> linear;
    float sceneFrame;
    float expected;
    // The key before the segment, its start, its end and the key after. At either end of the list
    // an index repeats, standing for the phantom key.
    int segment[4];
    // Used for both preBehavior and endBehavior; 3 gives the oscillation cases.
    int behavior = 1;  // pre and end
};

// Scenes starting at frame 0, so the scene frame is the local time.
TEST(SplineOrLinearTest, EvaluatesSegmentsBetweenKeys) {
    const std::vector<float> three = {0, 10, 20};
    const std::vector<float> threeValues = {0, 10, 0};
    const std::vector<float> four = {0, 10, 20, 30};
    const std::vector<float> fourValues = {0, 10, 0, 10};
    // Key 1 is linear, so only the segment that starts at key 1 is a straight line: at 12 it is 10
    // + 0.2·(0 - 10) = 8.
    const std::vector<int> secondLinear = {0, 1, 0, 0};
    // Worked numbers: at 12, between keys 10 (value 10) and 20 (value 0), t = 0.2 and h1 = 0.896.
    // Both neighbours hold 10, so the inner tangents are 0 and the value is 8.96. At 15.5, t =
    // 0.55 gives h1 = 0.42525, so 4.2525. Two keys 0→10 at t = 0.25 give h2·10 + (h3+h4)·10 =
    // 1.5625 + 0.9375 = 2.5, a straight line. In both oscillation cases the tangent terms add
    // nothing, leaving 5.
    const EvaluationCase cases[] = {
        {"first segment, phantom key before", three, threeValues, {}, 5.0f, 6.25f, {0, 0, 1, 2}},
        {"exactly on a key ends the segment", three, threeValues, {}, 10.0f, 10.0f, {0, 0, 1, 2}},
        {"last segment, phantom key after", three, threeValues, {}, 15.0f, 6.25f, {0, 1, 2, 2}},
        {"inner segment, flat tangents", four, fourValues, {}, 15.0f, 5.0f, {0, 1, 2, 3}},
        {"inner segment off the middle", four, fourValues, {}, 15.5f, 4.2525f, {0, 1, 2, 3}},
        {"inner segment spline at 12", four, fourValues, {}, 12.0f, 8.96f, {0, 1, 2, 3}},
        {"linear start key makes a line", four, fourValues, secondLinear, 12.0f, 8.0f, {0, 1, 2, 3}},
        {"segment before the linear one is a spline", four, fourValues, secondLinear, 5.0f, 6.25f, {0, 0, 1, 2}},
        {"segment after the linear one is a spline", four, fourValues, secondLinear, 25.0f, 3.75f, {1, 2, 3, 3}},
        {"two keys: both tangents are the chord", {0, 10}, {0, 10}, {}, 2.5f, 2.5f, {0, 0, 1, 1}},
        {"two keys, first linear", {0, 10}, {4, 8}, {1, 0}, 7.5f, 7.0f, {0, 0, 1, 1}},
        {"unequal spacing weighs the tangent", {0, 10, 40}, {0, 10, 0}, {}, 5.0f, 6.25f, {0, 0, 1, 2}},
        {"oscillation mirrors the phantom key before", three, threeValues, {}, 5.0f, 5.0f, {0, 0, 1, 2}, 3},
        {"oscillation mirrors the phantom key after", three, threeValues, {}, 15.0f, 5.0f, {0, 1, 2, 2}, 3},
    };
    // Each case gets a fresh channel, so no time or segment state carries over between cases.
    for (const EvaluationCase& c : cases) {
        SCOPED_TRACE(c.what);
        SplineOrLinear channel;
        fillChannel(channel, c.frames, c.values, c.linear);
        channel.preBehavior = c.behavior;
        channel.endBehavior = c.behavior;
        // setSceneFrame evaluates at once, so value and the segment keys can be read directly
        // afterwards.
        channel.setSceneFrame(c.sceneFrame);
        EXPECT_NEAR(channel.value, c.expected, kTolerance);
        EXPECT_EQ(channel.getTime(), c.sceneFrame) << "the local time is put back after the evaluation";
        EXPECT_EQ(channel.segmentKey0, c.segment[0]);
        EXPECT_EQ(channel.segmentKey1, c.segment[1]);
        EXPECT_EQ(channel.segmentKey2, c.segment[2]);
        EXPECT_EQ(channel.segmentKey3, c.segment[3]);
    }
}

// Keys at 0 and 60 with values 0 and 5 (so the curve is the line v = t / 12
// inside the range), length 60, looked at after the last key.
struct EndCase {
    const char* what;
    int endBehavior;
    float expectedTime;
    float expectedValue;
};

// Trace at scene frame 75, 15 past the last key. Repeat maps to local 15, giving 15/12 = 1.25.
// Oscillate mirrors to 60 - 15 = 45, giving 3.75. Offset repeat adds one rise of 5, giving 6.25.
// Linear extends slope 1/12 to 75, giving 6.25, while getTime still reports 30. Reset and constant
// stop one frame short of the end, at 59.
TEST(SplineOrLinearTest, EndBehavioursAfterTheLastKey) {
    const EndCase cases[] = {
        {"reset holds one frame before the end", 0, 59.0f, 59.0f / 12.0f},
        {"constant holds one frame before the end", 1, 59.0f, 59.0f / 12.0f},
        {"repeat", 2, 15.0f, 1.25f},
        {"oscillate evaluates the mirror", 3, 15.0f, 3.75f},
        {"offset repeat adds one rise", 4, 15.0f, 6.25f},
        {"linear keeps the last slope, time untouched", 5, 30.0f, 6.25f},
        {"unknown code leaves the time", 9, 30.0f, 2.5f},
        {"negative code is an unknown code", -1, 30.0f, 2.5f},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        SplineOrLinear channel;
        fillChannel(channel, {0, 60}, {0, 5});
        channel.endBehavior = c.endBehavior;
        EXPECT_EQ(channel.length, 60);
        // Evaluating at 30 first leaves a known time and value. The linear and unknown-code cases
        // then show that the call at 75 keeps the earlier time, and for unknown codes the earlier
        // value 2.5 too.
        channel.setSceneFrame(30.0f);
        channel.setSceneFrame(75.0f);
        EXPECT_NEAR(channel.getTime(), c.expectedTime, kTolerance);
        EXPECT_NEAR(channel.value, c.expectedValue, kTolerance);
        // Past the last key, both end predicates are expected true for every code, unknown ones
        // included.
        EXPECT_TRUE(channel.endTime());
        EXPECT_TRUE(channel.endOfTime());
    }
}

// 195 = 3·60 + 15, so the time wraps to 15 with a repeat count of 3. The value is 15/12 + 3·5 =
// 16.25.
TEST(SplineOrLinearTest, OffsetRepeatCountsWholeLoops) {
    SplineOrLinear channel;
    fillChannel(channel, {0, 60}, {0, 5});
    channel.endBehavior = 4;
    channel.setSceneFrame(75.0f + 120.0f);
    EXPECT_EQ(channel.endRepeatCount, 3);
    EXPECT_NEAR(channel.getTime(), 15.0f, kTolerance);
    EXPECT_NEAR(channel.value, 15.0f + 1.25f, kTolerance);
}

// A scene starting at frame -20 puts the first key (frame 0) at 20 on the
// scene time line, so frames 0..19 lie before it.
struct PreCase {
    const char* what;
    int preBehavior;
    float expectedTime;
    float expectedValue;
};

// Scene frame 5 is local -15, 15 frames before the first key. Repeat gives -15 + 60 = 45, so 3.75.
// Oscillate reports time 45 but evaluates the mirror at 15, so 1.25. Offset repeat lowers 3.75 by
// one rise. Linear extends the first slope to -15/12 = -1.25 and leaves the time at 7 from the
// earlier call.
TEST(SplineOrLinearTest, PreBehavioursBeforeTheFirstKey) {
    const PreCase cases[] = {
        {"reset starts at the first key", 0, 0.0f, 0.0f},
        {"constant starts at the first key", 1, 0.0f, 0.0f},
        {"repeat wraps into the loop", 2, 45.0f, 3.75f},
        {"oscillate evaluates the mirror", 3, 45.0f, 1.25f},
        {"offset repeat takes one rise off", 4, 45.0f, 3.75f - 5.0f},
        {"linear keeps the first slope", 5, 7.0f, -1.25f},
    };
    for (const PreCase& c : cases) {
        SCOPED_TRACE(c.what);
        SplineOrLinear channel;
        fillChannel(channel, {0, 60}, {0, 5}, {}, -20.0f, 200.0f);
        channel.preBehavior = c.preBehavior;
        // frameOffset is how far the scene's first frame, -20, lies before frame 0.
        EXPECT_EQ(channel.frameOffset, 20);
        channel.setSceneFrame(27.0f);  // local time 7
        channel.setSceneFrame(5.0f);
        // preTime holds while the scene frame lies before the first key's scene frame, here 20.
        EXPECT_TRUE(channel.preTime());
        EXPECT_NEAR(channel.getTime(), c.expectedTime, kTolerance);
        EXPECT_NEAR(channel.value, c.expectedValue, kTolerance);
    }
}

// First key at scene frame 130 (keys 10..70, scene starting at -120): the
// loop phase is 10, so frame 80 lies a whole loop after the phase.
TEST(SplineOrLinearTest, PreBehavioursPastTheLoopPhase) {
    // Repeat evaluates ten frames into the rise, 10/12. Oscillate evaluates the mirrored point,
    // 50/12. Offset repeat lowers the repeat value by one rise and expects a count of 1.
    const PreCase cases[] = {
        {"repeat", 2, 10.0f, 10.0f / 12.0f},
        {"oscillate", 3, 10.0f, 50.0f / 12.0f},
        {"offset repeat", 4, 10.0f, 10.0f / 12.0f - 5.0f},
    };
    for (const PreCase& c : cases) {
        SCOPED_TRACE(c.what);
        SplineOrLinear channel;
        fillChannel(channel, {10, 70}, {0, 5}, {}, -120.0f, 400.0f);
        channel.preBehavior = c.preBehavior;
        channel.setSceneFrame(80.0f);
        EXPECT_NEAR(channel.getTime(), c.expectedTime, kTolerance);
        EXPECT_NEAR(channel.value, c.expectedValue, kTolerance);
        if (c.preBehavior == 4) {
            EXPECT_EQ(channel.preRepeatCount, 1);
        }
    }
}

// Keys 0 -> 0 and 60 -> 5 in a scene starting at -200: the first key lies at
// scene frame 200 and the loops before it start at 20, 80 and 140. Each loop
// before the first key is lowered by one rise (5) more than the next, and the
// count changes exactly where the local time wraps to 0, also at the
// fractional frames of playback.
TEST(SplineOrLinearTest, OffsetRepeatBeforeTheFirstKeyCountsFromTheLoopStart) {
    // Trace: scene frame 0 is local -200. Adding four loops of 60 gives 40, so time 40, count 4
    // and value 40/12 - 20. At 20 the local -180 plus three loops is exactly 0 and the count drops
    // to 3, while 19.75 still maps to 59.75 with count 4.
    struct Case {
        float sceneFrame;
        float expectedTime;
        int expectedCount;
    };
    const Case cases[] = {
        {0.0f, 40.0f, 4},  {19.0f, 59.0f, 4},  {19.75f, 59.75f, 4}, {20.0f, 0.0f, 3},   {79.0f, 59.0f, 3},
        {79.25f, 59.25f, 3}, {79.75f, 59.75f, 3}, {80.0f, 0.0f, 2},   {139.5f, 59.5f, 2}, {140.0f, 0.0f, 1},
        {199.0f, 59.0f, 1}, {199.5f, 59.5f, 1},  {199.75f, 59.75f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scene frame " << c.sceneFrame);
        SplineOrLinear channel;
        fillChannel(channel, {0, 60}, {0, 5}, {}, -200.0f, 500.0f);
        channel.preBehavior = 4;
        channel.setSceneFrame(c.sceneFrame);
        EXPECT_NEAR(channel.getTime(), c.expectedTime, kTolerance);
        EXPECT_EQ(channel.preRepeatCount, c.expectedCount);
        // The linear rise t/12, lowered by one rise of 5 per counted loop.
        EXPECT_NEAR(channel.value, c.expectedTime / 12.0f - 5.0f * c.expectedCount, kTolerance);
    }
}

struct SweptChannel {
    std::vector<float> frames;
    std::vector<float> values;
    std::vector<int> linear;
};

struct SweepCase {
    const char* what;
    float firstFrame;
    std::vector<SweptChannel> channels;
};

// The largest change of the curve between two samples a quarter frame apart
// inside its own key range, the last key included (the linear end behaviour
// gives its value there).
float steepestQuarterStep(const SweptChannel& keys) {
    // A standalone channel over one set of keys measures the curve's own steepness, as the bound
    // for the sweep below.
    SplineOrLinear curve;
    fillChannel(curve, keys.frames, keys.values, keys.linear);
    // The linear end code gives a defined value at the last key's frame, which the loop samples.
    curve.endBehavior = 5;
    float steepest = 0.0f;
    float previous = 0.0f;
    // The loop includes the last key. The first sample only seeds previous, since it has nothing
    // to compare against.
    for (float s = keys.frames.front(); s <= keys.frames.back(); s += 0.25f) {
        curve.setSceneFrame(s);
        if (s > keys.frames.front()) steepest = std::max(steepest, std::fabs(curve.value - previous));
        previous = curve.value;
    }
    return steepest;
}

// Playback moves a motion on by fractional frames. With offset repeat before
// the first key, each loop before it must join the next one and the last must
// join the first key, so the value never steps further between two quarter
// frames than the curve itself does.
TEST(SplineOrLinearTest, OffsetRepeatBeforeTheFirstKeyIsContinuousAtQuarterFrames) {
    const SweepCase cases[] = {
        {"a rise of 5 over 60 frames", -200.0f, {{{0, 60}, {0, 5}, {}}}},
        {"a first key after frame 0", -150.0f, {{{10, 70}, {2, -4}, {}}}},
        {"a first key between whole frames", -100.0f, {{{0.5f, 45.5f}, {1, 3}, {}}}},
        {"a key range that is not a whole number of frames", -130.0f, {{{0.25f, 60}, {0, 6}, {}}}},
        {"several channels, splines and a linear segment",
         -160.0f,
         {{{5, 20, 45}, {1, -3, 4}, {}}, {{0, 60}, {0, 5}, {}}, {{10, 30, 70}, {0, 10, -20}, {0, 1, 0}}}},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int count = static_cast<int>(c.channels.size());
        // One motion with a channel per SweptChannel, so every channel sees the same quarter-frame
        // steps.
        SplineOrLinearHandler motion(count);
        // The sweep runs through the loops before the first keys and on into
        // the key ranges, up to the earliest last key (after it the end
        // behaviour takes over).
        float sweepEnd = 1.0e6f;
        std::vector<float> bound(count);
        for (int i = 0; i < count; ++i) {
            // Holds the frame, value and linear lists and hands them to channel i of the motion.
            KeyLists lists(c.channels[i].frames, c.channels[i].values, c.channels[i].linear);
            lists.handTo(motion, i);
            // In scene frames: the earliest last key minus the scene's first frame, e.g. 60 -
            // (-200) = 260.
            sweepEnd = std::min(sweepEnd, c.channels[i].frames.back() - c.firstFrame);
            // The curve's own largest quarter-frame step, with 0.1% slack plus 1e-5, so float
            // rounding in the looped evaluation does not trip an exact bound.
            bound[i] = steepestQuarterStep(c.channels[i]) * 1.001f + 1e-5f;
        }
        motion.setPreBehavior(4);
        motion.init();

        std::vector<float> previous(count);
        std::vector<float> worstStep(count, 0.0f);
        std::vector<float> worstAt(count, 0.0f);
        for (float s = 0.25f; s < sweepEnd; s += 0.25f) {
            // Each call moves the motion a quarter frame on in a scene starting at firstFrame; s
            // follows the scene frame reached.
            motion.behaviorHandler(0.25f, c.firstFrame, 1000.0f);
            for (int i = 0; i < count; ++i) {
                const float value = motion.getChannelValue(i);
                const float step = std::fabs(value - previous[i]);
                // The first sample is skipped, because previous still holds the zero it was
                // created with, not a real value.
                if (s > 0.25f && step > worstStep[i]) {
                    worstStep[i] = step;
                    worstAt[i] = s;
                }
                previous[i] = value;
            }
        }
        for (int i = 0; i < count; ++i) {
            // worstAt names the scene frame of the largest jump, to locate a break between loops.
            EXPECT_LE(worstStep[i], bound[i]) << "channel " << i << " at scene frame " << worstAt[i];
        }
    }
}

TEST(SplineOrLinearTest, KeyRangeLengthTruncatesEachEndSeparately) {
    SplineOrLinear channel;
    // A key at 2 s of a newer scene file lands just short of frame 60.
    fillChannel(channel, {0.5f, 2.0f / 0.03333334f}, {0, 1});
    EXPECT_EQ(channel.length, 59);
}

// A second call with another scene changes nothing. Offset 20, scene length 200 and length 60 stay
// from the first call, and firstFrameSet records that it ran.
TEST(SplineOrLinearTest, FirstFrameInSceneIsFixedOnce) {
    SplineOrLinear channel;
    fillChannel(channel, {0, 60}, {0, 5}, {}, -20.0f, 200.0f);
    channel.setFirstFrameInScene(-50.0f, 300.0f);
    EXPECT_EQ(channel.frameOffset, 20);
    EXPECT_EQ(channel.sceneLength, 200.0f);
    EXPECT_EQ(channel.length, 60);
    EXPECT_EQ(channel.firstFrameSet, 1);
}

// increaseTime adds 10 to both the scene frame and the local time without remapping. The value at
// 65 is the curve carried past its last key. setSceneFrame() with no argument then applies repeat:
// 65 - 60 = 5.
TEST(SplineOrLinearTest, IncreaseTimeStepsWithoutRemapping) {
    SplineOrLinear channel;
    fillChannel(channel, {0, 60}, {0, 5});
    channel.endBehavior = 2;
    channel.setSceneFrame(55.0f);
    channel.increaseTime(10.0f);
    EXPECT_EQ(channel.getSceneFrame(), 65.0f);
    EXPECT_EQ(channel.getTime(), 65.0f);
    EXPECT_NEAR(channel.value, 65.0f / 12.0f, kTolerance) << "the segment is not clamped";
    channel.setSceneFrame();
    EXPECT_NEAR(channel.getTime(), 5.0f, kTolerance);
}

// The per-frame step of a motion, taken one operation at a time, and the
// single-evaluation advanceFrame must leave a channel in the same state.
TEST(SplineOrLinearTest, AdvanceFrameMatchesTheStepByStepFrame) {
    const std::vector<float> frames = {4, 20, 33, 50};
    const std::vector<float> values = {1, -6, 3, 8};
    // Codes 0..6 include one past the named set; each runs with hold at end off and on.
    for (int behavior = 0; behavior <= 6; ++behavior) {
        for (unsigned char hold : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "behaviour " << behavior << " hold " << int(hold));
            SplineOrLinear stepped, advanced;
            KeyLists a(frames, values, {0, 1, 0, 0}), b(frames, values, {0, 1, 0, 0});
            a.handTo(stepped);
            b.handTo(advanced);
            for (SplineOrLinear* channel : {&stepped, &advanced}) {
                channel->init();
                channel->preBehavior = behavior;
                channel->endBehavior = behavior;
                channel->holdAtEnd = hold;
            }
            for (int frame = 0; frame < 120; ++frame) {
                // dt cycles 0.5, 1.125, 1.75, 2.375, so wraps land on fractional frames.
                const float dt = 0.5f + static_cast<float>(frame % 4) * 0.625f;
                // The step-by-step frame fixes the scene, advances the time, wraps at the scene
                // end or else remaps, then evaluates. advanceFrame must reach the identical state,
                // compared exactly.
                stepped.setFirstFrameInScene(-15.0f, 70.0f);
                stepped.increaseTime(dt);
                if (!stepped.resetEndOfTime(70.0f)) stepped.setSceneFrame();
                stepped.update();
                advanced.advanceFrame(dt, -15.0f, 70.0f);
                // ASSERT stops at the first diverging frame instead of reporting every later one.
                ASSERT_EQ(advanced.getSceneFrame(), stepped.getSceneFrame()) << "frame " << frame;
                ASSERT_EQ(advanced.getTime(), stepped.getTime()) << "frame " << frame;
                ASSERT_EQ(advanced.value, stepped.value) << "frame " << frame;
                ASSERT_EQ(advanced.segmentKey1, stepped.segmentKey1) << "frame " << frame;
                ASSERT_EQ(advanced.preRepeatCount, stepped.preRepeatCount) << "frame " << frame;
                ASSERT_EQ(advanced.endRepeatCount, stepped.endRepeatCount) << "frame " << frame;
            }
        }
    }
}

struct WrapCase {
    const char* what;
    int endBehavior;
    float sceneFrame;
    bool wraps;
    float expectedSceneFrame;
    float expectedTime;
};

// Keys 0..60 in a scene of length 100: the wrap point is frame 99.
TEST(SplineOrLinearTest, ResetEndOfTimeWrapsOrHoldsAtTheSceneEnd) {
    // With scene length 100 the wrap point is 99. Repeat at 100.5 steps back 99, to 1.5. Reset at
    // 99 goes to 0. Constant clamps the scene frame to 99 and the time to 59. At 98.5 nothing
    // wraps, and repeat gives local 98.5 - 60 = 38.5.
    const WrapCase cases[] = {
        {"before the wrap point nothing moves", 2, 98.5f, false, 98.5f, 38.5f},
        {"repeat wraps back by length - 1", 2, 100.5f, true, 1.5f, 1.5f},
        {"reset wraps too", 0, 99.0f, true, 0.0f, 0.0f},
        {"constant holds at the wrap point", 1, 100.5f, true, 99.0f, 59.0f},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.what);
        SplineOrLinear channel;
        fillChannel(channel, {0, 60}, {0, 5}, {}, 0.0f, 100.0f);
        channel.endBehavior = c.endBehavior;
        channel.setSceneFrame(c.sceneFrame);
        EXPECT_EQ(channel.resetEndOfTime(100.0f), c.wraps);
        EXPECT_NEAR(channel.getSceneFrame(), c.expectedSceneFrame, kTolerance);
        EXPECT_NEAR(channel.getTime(), c.expectedTime, kTolerance);
    }
}

// With holdAtEnd 0 the constant code wraps back by 99 like repeat: 100.5 becomes 1.5.
TEST(SplineOrLinearTest, ConstantWithoutHoldWrapsLikeTheOthers) {
    SplineOrLinear channel;
    fillChannel(channel, {0, 60}, {0, 5}, {}, 0.0f, 100.0f);
    channel.holdAtEnd = 0;
    channel.setSceneFrame(100.5f);
    EXPECT_TRUE(channel.resetEndOfTime(100.0f));
    EXPECT_NEAR(channel.getSceneFrame(), 1.5f, kTolerance);
}

// Scene frame 0 is local -20 in this scene, before the first key.
TEST(SplineOrLinearTest, ForceResetTimeRestartsAtSceneFrameZero) {
    SplineOrLinear channel;
    fillChannel(channel, {0, 60}, {0, 5}, {}, -20.0f, 200.0f);
    channel.setSceneFrame(50.0f);
    channel.forceResetTime(33.0f);
    EXPECT_EQ(channel.getSceneFrame(), 0.0f);
    EXPECT_EQ(channel.getTime(), 0.0f) << "frame 0 is before the first key: constant gives its start";
    EXPECT_EQ(channel.value, 0.0f);
}

// The restore puts back the local time 12 while the scene frame stays at 17 from increaseTime.
TEST(SplineOrLinearTest, TempStoreKeepsTheLocalTimeNotTheSceneFrame) {
    SplineOrLinear channel;
    fillChannel(channel, {0, 60}, {0, 5});
    channel.setSceneFrame(12.0f);
    channel.tempStoreSceneFrame();
    channel.increaseTime(5.0f);
    channel.tempRestoreSceneFrame();
    EXPECT_EQ(channel.getTime(), 12.0f);
    EXPECT_EQ(channel.getSceneFrame(), 17.0f);
}

// Two keys with chord tangents form a straight line, so at the midpoint 30 the value is half of
// key 1's new value 9, i.e. 4.5. Indexes 2 and -1 lie outside the two keys and leave the values as
// they were.
TEST(SplineOrLinearTest, ChannelValueSettersChangeKeysAndReevaluate) {
    SplineOrLinear channel;
    fillChannel(channel, {0, 60}, {0, 5});
    channel.setSceneFrame(30.0f);
    channel.setChannelValue(9.0f, 1);
    EXPECT_NEAR(channel.value, 4.5f, kTolerance);
    channel.setChannelValue(100.0f, 2);
    channel.setChannelValue(100.0f, -1);
    EXPECT_EQ(channel.valueData[0], 0.0f);
    EXPECT_EQ(channel.valueData[1], 9.0f);
    channel.setChannelAllValues(3.0f);
    EXPECT_EQ(channel.valueData[0], 3.0f);
    EXPECT_EQ(channel.valueData[1], 3.0f);
    EXPECT_EQ(channel.value, 3.0f);
}

// empty(4) leaves one key of value 4. Neither setSceneFrame nor increaseTime moves the time off 0,
// and update keeps the value at 4.
TEST(SplineOrLinearTest, OneKeyHoldsItsValueAndItsTime) {
    SplineOrLinear channel;
    channel.empty(4.0f);
    channel.setFirstFrameInScene(-10.0f, 100.0f);
    EXPECT_EQ(channel.getNumberOfKeys(), 1);
    EXPECT_EQ(channel.value, 4.0f);
    channel.setSceneFrame(37.0f);
    channel.increaseTime(3.0f);
    EXPECT_EQ(channel.getSceneFrame(), 0.0f);
    EXPECT_EQ(channel.getTime(), 0.0f);
    channel.update();
    EXPECT_EQ(channel.value, 4.0f);
}

// Every operation on a channel without keys, in the ways a truncated scene
// file can leave one: no lists at all, empty lists, values without frames.
TEST(SplineOrLinearTest, ChannelWithoutKeysIsNeverEvaluated) {
    // Every operation runs with codes 5 and 4 set. Each channel must keep zero key count, value
    // and length, with every time predicate false.
    SplineOrLinear bare;
    SplineOrLinear emptyLists;
    KeyLists none({}, {});
    none.handTo(emptyLists);
    SplineOrLinear valuesOnly;
    FloatLinkedList values;
    values.addLast(7.0f);
    valuesOnly.addChannel(values);

    for (SplineOrLinear* channel : {&bare, &emptyLists, &valuesOnly}) {
        channel->init();
        channel->setFirstFrameInScene(-5.0f, 50.0f);
        channel->preBehavior = 5;
        channel->endBehavior = 4;
        channel->setSceneFrame(12.0f);
        channel->increaseTime(1.0f);
        channel->resetEndOfTime(10.0f);
        channel->forceResetTime(0.0f);
        channel->setChannelValue(1.0f, 0);
        channel->update();
        EXPECT_EQ(channel->keyCount, 0);
        EXPECT_EQ(channel->value, 0.0f);
        EXPECT_EQ(channel->length, 0);
        EXPECT_FALSE(channel->preTime());
        EXPECT_FALSE(channel->afterPreTime());
        EXPECT_FALSE(channel->endTime());
        EXPECT_FALSE(channel->endOfTime());
    }
    // getNumberOfKeys reports the value list's size, 0 and 1 here, although keyCount is 0 for
    // both.
    EXPECT_EQ(emptyLists.getNumberOfKeys(), 0);
    EXPECT_EQ(valuesOnly.getNumberOfKeys(), 1);
}

// Keys on one frame give a zero-length range. Before, on and after it the value is the first key's
// 3, and repeat over the range 0..0 gives 3 as well.
TEST(SplineOrLinearTest, KeysOnOneFrameGiveTheStartValue) {
    SplineOrLinear channel;
    fillChannel(channel, {10, 10, 10}, {3, 7, 9});
    for (float s : {0.0f, 10.0f, 15.0f}) {
        channel.setSceneFrame(s);
        EXPECT_EQ(channel.value, 3.0f) << "scene frame " << s;
    }
    SplineOrLinear repeating;
    fillChannel(repeating, {0, 0}, {3, 7});
    repeating.endBehavior = 2;
    repeating.setSceneFrame(25.0f);
    EXPECT_EQ(repeating.value, 3.0f);
}

// A truncated key block: the key count follows the shortest of the lists the
// evaluation reads (values, frames, linear flags).
TEST(SplineOrLinearTest, UnequalListsUseTheShortest) {
    // keyCount follows the shortest list: 2 frames give 2, 3 values give 3, 1 linear flag gives 1.
    // Writing at keys-1 and keys touches the last key and one past it.
    struct Case {
        const char* what;
        std::vector<float> frames;
        std::vector<float> values;
        int linearCount;
        int keys;
    };
    const Case cases[] = {
        {"fewer frames", {0, 10}, {0, 10, 20, 30}, 4, 2},
        {"fewer values", {0, 10, 20, 30}, {0, 10, 20}, 4, 3},
        {"fewer linear flags", {0, 10, 20, 30}, {0, 10, 20, 30}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyLists lists(c.frames, c.values);
        IntLinkedList linear;
        for (int k = 0; k < c.linearCount; ++k) linear.addLast(0);
        SplineOrLinear channel;
        lists.handTo(channel);
        channel.addSplineOrLinear(linear);
        channel.init();
        channel.setFirstFrameInScene(-3.0f, 100.0f);
        EXPECT_EQ(channel.keyCount, c.keys);
        for (int behavior = 0; behavior <= 5; ++behavior) {
            channel.preBehavior = behavior;
            channel.endBehavior = behavior;
            // Sweeps 0..57.5 in steps of 2.5 under each code; only a finite final value is
            // checked.
            for (float s = 0.0f; s < 60.0f; s += 2.5f) channel.setSceneFrame(s);
            channel.setChannelValue(1.0f, c.keys - 1);
            channel.setChannelValue(1.0f, c.keys);
        }
        EXPECT_TRUE(std::isfinite(channel.value));
    }
}

// addChannel replaces the values, so update at 30 gives the midpoint 105, and key 1 set to 120
// gives 110. addMotionFrame with one frame cuts keyCount to 1, leaving the first value, 100.
TEST(SplineOrLinearTest, ReplacedKeyListIsReadAfterward) {
    SplineOrLinear channel;
    fillChannel(channel, {0, 60}, {0, 5});
    channel.setSceneFrame(30.0f);

    FloatLinkedList higher;
    higher.addLast(100.0f);
    higher.addLast(110.0f);
    channel.addChannel(higher);
    channel.update();
    EXPECT_NEAR(channel.value, 105.0f, kTolerance);
    channel.setChannelValue(120.0f, 1);
    EXPECT_NEAR(channel.value, 110.0f, kTolerance);

    FloatLinkedList single;
    single.addLast(0.0f);
    channel.addMotionFrame(single);
    EXPECT_EQ(channel.keyCount, 1);
    channel.update();
    EXPECT_EQ(channel.value, 100.0f);
}

// Frames far outside any scene, and values that are not numbers, come from
// damaged files: every frame count conversion stays defined.
TEST(SplineOrLinearTest, ExtremeFramesConvertSafely) {
    // Huge, infinite and NaN key frames, a NaN first value, and every code 0..5. The loops only
    // need to finish.
    const float huge = 3.0e38f;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<float>> frameSets = {{-huge, huge}, {0, inf}, {-inf, 0, inf}, {nan, 1, 2}};
    for (const std::vector<float>& keyFrames : frameSets) {
        for (int behavior = 0; behavior <= 5; ++behavior) {
            SplineOrLinear channel;
            std::vector<float> keyValues(keyFrames.size(), 1.0f);
            keyValues[0] = nan;
            fillChannel(channel, keyFrames, keyValues, {}, -huge, huge);
            channel.preBehavior = behavior;
            channel.endBehavior = behavior;
            for (float s : {-huge, -1.0f, 0.0f, 1.0f, huge, inf, nan}) {
                channel.setSceneFrame(s);
                channel.increaseTime(huge);
                channel.resetEndOfTime(huge);
            }
        }
    }
    // truncate saturates: NaN gives 0, out-of-range values clamp to INT_MAX or INT_MIN, and the
    // rest drop their fraction toward zero.
    EXPECT_EQ(SplineOrLinear::truncate(nan), 0);
    EXPECT_EQ(SplineOrLinear::truncate(huge), INT_MAX);
    EXPECT_EQ(SplineOrLinear::truncate(-huge), INT_MIN);
    EXPECT_EQ(SplineOrLinear::truncate(-12.7f), -12);
}

}  // namespace
