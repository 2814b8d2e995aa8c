/*
 * Tests how the scene reader turns motion blocks into SplineOrLinearHandler channels, for the LWSC
 * 3 envelope grammar (version 1) and the LWSC 1 key-row grammar (version 0). Each test feeds text
 * with a version number, then calls makeMotion or a chunk method. It then checks the keys, frames,
 * behaviours and flags that were written. Many tests put a trailing "after" word in the text, so
 * nextWord shows the reader used up exactly its block and no more. Later tests load whole scenes
 * to check which entry each motion joins and when the reader frees a motion.
 */
#include <gtest/gtest.h>

#include "SceneReaderFixture.h"

namespace {

// One version-3 channel block with the given keys (each "value time span").
std::string channelBlock(int c, const std::vector<std::string>& keys, const char* behaviours = "1 1") {
    // Every key line gets six trailing zeros, so each key has nine words: the three given, then
    // padding the reader takes and ignores here.
    std::string block = "Channel " + std::to_string(c) + "\n{ Envelope\n  " + std::to_string(keys.size()) + "\n";
    for (const std::string& key : keys) block += "  Key " + key + " 0 0 0 0 0 0\n";
    return block + "  Behaviors " + behaviours + "\n}\n";
}

}  // namespace

using MotionPtr = std::unique_ptr<SplineOrLinearHandler>;

// ---- Format version 1 (LWSC 3) ----

// The decimal reading is the foundation's digit by digit sum, which puts
// "1.57" one unit in the last place below the float nearest 1.57; that float
// would give exactly 90.
TEST_F(SceneReaderTest, EnvelopeKeysBecomeDegreesAndFrames) {
    // The degree column shows that only channels 3 to 5 are scaled: the same "1.57" key stays 1.57
    // on channel 0. A key time of 1.0 becomes frame 29.999994, and 2.0 becomes 59.999989. A span
    // of 3 is the only span in these cases that sets the linear flag.
    struct Case {
        int channel;
        const char* key;  // value time span
        float value;
        float frame;
        int linear;
    } cases[] = {
        {3, "0.5 0 0", 28.66242f, 0.0f, 0},       {4, "2 0 0", 114.649681f, 0.0f, 0},
        {5, "-1 0 0", -57.3248405f, 0.0f, 0},     {3, "1.57 0 0", 89.9999924f, 0.0f, 0},
        {3, "1.5707964 0 0", 90.0456619f, 0.0f, 0}, {0, "1.57 0 0", 1.56999993f, 0.0f, 0},
        {6, "2.5 1.0 0", 2.5f, 29.999994f, 0},    {2, "1 2.0 3", 1.0f, 59.999989f, 1},
        {1, "1 0 1", 1.0f, 0.0f, 0},              {1, "1 0 2", 1.0f, 0.0f, 0},
        {1, "1 0 4", 1.0f, 0.0f, 0},              {1, "1 0 5", 1.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        std::string block = "NumChannels 9\n";
        for (int other = 0; other < 9; ++other) {
            // The other eight channels get single plain keys, so only the channel under test
            // changes between cases.
            block += other == c.channel ? channelBlock(other, {c.key}) : singleKeyChannel(other, "0");
        }
        feed(block + "after ", 1);
        MotionPtr motion(reader->makeMotion());
        EXPECT_EQ(keyValues(motion.get(), c.channel), std::vector<float>({c.value})) << c.key;
        EXPECT_EQ(keyFrames(motion.get(), c.channel), std::vector<float>({c.frame})) << c.key;
        EXPECT_EQ(linearFlags(motion.get(), c.channel), std::vector<int>({c.linear})) << c.key;
        EXPECT_EQ(nextWord(), "after") << c.key;
    }
}

TEST_F(SceneReaderTest, EnvelopeBehavioursGoToTheirChannel) {
    // The behaviours line is "pre end": channel 4 gets pre 3 and end 2. Channel 0 comes after
    // channel 4 in the text, which shows blocks are placed by their number, not by their order.
    feed("NumChannels 9\n" + channelBlock(4, {"0 0 0", "1 1 0"}, "3 2") + channelBlock(0, {"0 0 0"}, "4 5"), 1);
    MotionPtr motion(reader->makeMotion());
    EXPECT_EQ(motion->getPreBehavior(4), 3);
    EXPECT_EQ(motion->getEndBehavior(4), 2);
    EXPECT_EQ(motion->getPreBehavior(0), 4);
    EXPECT_EQ(motion->getEndBehavior(0), 5);
    EXPECT_EQ(motion->getEndBehavior(1), 1);  // untouched channels keep the defaults
    EXPECT_EQ(keyFrames(motion.get(), 4), std::vector<float>({0.0f, 29.999994f}));
}

// The flag is 1 only when channels 6, 7 and 8 hold equal keys: 2 2 2 sets it, and 2 2 3 clears it.
TEST_F(SceneReaderTest, EnvelopeScaleChannelsSetTheProportionalFlag) {
    std::string scale = channelBlock(6, {"2 0 0"}) + channelBlock(7, {"2 0 0"});
    feed("NumChannels 9\n" + scale + channelBlock(8, {"2 0 0"}), 1);
    EXPECT_EQ(MotionPtr(reader->makeMotion())->proportional, 1);
    feed("NumChannels 9\n" + scale + channelBlock(8, {"3 0 0"}), 1);
    EXPECT_EQ(MotionPtr(reader->makeMotion())->proportional, 0);
    // Six channels: there is no scale to compare, the flag keeps its 0.
    std::string sixChannels = "NumChannels 6\n";
    for (int c = 0; c < 6; ++c) sixChannels += singleKeyChannel(c, "1");
    feed(sixChannels, 1);
    MotionPtr six(reader->makeMotion());
    EXPECT_EQ(six->channels->size, 6);
    EXPECT_EQ(six->proportional, 0);
}

TEST_F(SceneReaderTest, EnvelopeKeyCounts) {
    // A count of 0 reads one key; a negative count reads none, so the key's
    // words are taken as the behaviours line.
    feed("NumChannels 1\nChannel 0\n{ Envelope\n  0\n  Key 5 0 0 0 0 0 0 0 0\n  Behaviors 1 1\n}\nafter ", 1);
    MotionPtr one(reader->makeMotion());
    EXPECT_EQ(keyValues(one.get(), 0), std::vector<float>({5.0f}));
    EXPECT_EQ(nextWord(), "after");

    feed("NumChannels 1\nChannel 0\n{ Envelope\n  -1\n  Behaviors 2 3\n}\nafter ", 1);
    MotionPtr none(reader->makeMotion());
    EXPECT_EQ(keyValues(none.get(), 0), std::vector<float>());
    EXPECT_EQ(none->getPreBehavior(0), 2);
    EXPECT_EQ(none->getEndBehavior(0), 3);
    EXPECT_EQ(nextWord(), "after");
}

TEST_F(SceneReaderTest, EnvelopeChannelOutsideTheCountIsDropped) {
    // Channel 7 is past the count of 2, so it is left out of the list. Its block is still read
    // through, because the following channel 1 lands and "after" comes next.
    feed("NumChannels 2\n" + channelBlock(7, {"4 0 0"}) + channelBlock(1, {"6 0 0"}) + "after ", 1);
    MotionPtr motion(reader->makeMotion());
    EXPECT_EQ(motion->channels->size, 2);
    EXPECT_EQ(keyValues(motion.get(), 1), std::vector<float>({6.0f}));
    EXPECT_EQ(nextWord(), "after");
}

// ---- Format version 0 (LWSC 1) ----

TEST_F(SceneReaderTest, KeyRowsFillAllNineChannels) {
    // Each row is 14 words: the nine channel values, then the frame, the linear flag and three
    // spline words. The frame and flags apply to every channel of that key.
    feed("2\n"
         "1 2 3 10 20 30 1 1 2 0 1 0.5 0.25 0.125\n"
         "4 5 6 40 50 60 2 2 2 30 0 0 0 0\n"
         "after ",
         0);
    MotionPtr motion(reader->makeMotion());
    EXPECT_EQ(nextWord(), "after");  // exactly 28 words after the count
    const float first[9] = {1, 2, 3, 10, 20, 30, 1, 1, 2};
    const float second[9] = {4, 5, 6, 40, 50, 60, 2, 2, 2};
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(keyValues(motion.get(), c), std::vector<float>({first[c], second[c]})) << c;
        EXPECT_EQ(keyFrames(motion.get(), c), std::vector<float>({0.0f, 30.0f})) << c;
        EXPECT_EQ(linearFlags(motion.get(), c), std::vector<int>({1, 0})) << c;
    }
    // The first row's last three words are 0.5, 0.25 and 0.125. Channel 5 keeps the first as
    // tension and the last as bias.
    EXPECT_EQ(channel(motion.get(), 5)->tension->data[0], 0.5f);
    EXPECT_EQ(channel(motion.get(), 5)->bias->data[0], 0.125f);
    EXPECT_EQ(motion->proportional, 0);  // this grammar never runs the proportional test
}

TEST_F(SceneReaderTest, KeyRowCountsOfNoneReadNoKeys) {
    // Unlike the envelope grammar, where 0 still reads one key, a zero, negative or non-numeric
    // row count reads no rows here.
    const char* counts[] = {"0", "-1", "x"};
    for (const char* count : counts) {
        feed(std::string(count) + " after ", 0);
        MotionPtr motion(reader->makeMotion());
        EXPECT_EQ(motion->channels->size, 9) << count;
        EXPECT_EQ(keyValues(motion.get(), 0), std::vector<float>()) << count;
        EXPECT_EQ(nextWord(), "after") << count;
    }
}

// ---- Damaged counts end with the text ----

TEST_F(SceneReaderTest, CountsBeyondTheTextEndWithIt) {
    // A channels value of -1 skips the exact size check for that case. A keysInChannel0 of 0 skips
    // the key check.
    struct Case {
        int version;
        const char* text;
        int channels;
        int keysInChannel0;
    } cases[] = {
        {0, "214748364\n1 2 3 4 5 6 7 8 9 10 0 0 0 0\n", 9, 1},
        {0, "214748364 ", 9, 0},
        {0, "3\n1 2 3 4 5 6 7", 9, 1},  // a key cut short reads its missing words as 0
        {1, "NumChannels 214748364\nChannel 0\n{ Envelope\n 1\n Key 1 0 0 0 0 0 0 0 0\n Behaviors 1 1\n}\n", -1, 1},
        {1, "NumChannels 1\nChannel 0\n{ Envelope\n 214748364\n Key 1 0 0 0 0 0 0 0 0\n", 1, 1},
        {1, "NumChannels 9\nChannel 0\n{ Envelope\n 2\n Key 1 0", 9, 1},
        {1, "NumChannels -5", 0, 0},
    };
    for (const Case& c : cases) {
        feed(c.text, c.version);
        MotionPtr motion(reader->makeMotion());
        if (c.channels >= 0) {
            EXPECT_EQ(motion->channels->size, c.channels) << c.text;
        }
        // The channel list never outgrows what the text could describe.
        EXPECT_LE(motion->channels->size, static_cast<int>(std::string(c.text).size())) << c.text;
        if (c.keysInChannel0 > 0) {
            EXPECT_EQ(static_cast<int>(keyValues(motion.get(), 0).size()), c.keysInChannel0) << c.text;
        }
        // Running out of text must leave the scan status at 0, with no error state, for every
        // damaged count.
        EXPECT_EQ(reader->input->getScanWordStatus(), 0) << c.text;
    }
}

// ---- Attaching motions ----

TEST_F(SceneReaderTest, ObjectMotionWithoutAnItemIsReadAndFreed) {
    // A group is given but no current item, so the motion block is read through and freed rather
    // than attached.
    Object3d group(nullptr, nullptr, nullptr, nullptr, scene->objectList);
    String keyword("ObjectMotion");
    feed(restMotion3() + "after ", 1);
    reader->computeChunkObjectMotion(keyword, &group);
    EXPECT_EQ(nextWord(), "after");
    EXPECT_EQ(reader->currentMotion, nullptr);

    // Without a group the block is not read at all.
    feed(restMotion3() + "after ", 1);
    reader->computeChunkObjectMotion(keyword, nullptr);
    // NumChannels is still the next word, so nothing was read past the keyword.
    EXPECT_EQ(nextWord(), "NumChannels");
}

// An entry with two motion blocks keeps the first; the second is freed and
// the lines after it fill nothing.
TEST_F(SceneReaderTest, SecondMotionOfAnEntryIsFreed) {
    // The "1" and "2" passed to restMotion3 become the first key values. This lets the test tell
    // the kept motion from the freed one.
    load(std::string("LWSC\n3\nLoadObjectLayer 1 Objects/Ship.lwo\nObjectMotion\n") + restMotion3("1") +
         "ObjectMotion\n" + restMotion3("2") + "PivotPosition 5 5 5\n");
    EngineObject3d* ship = root(0);
    EXPECT_EQ(ship->motionList->count, 1);
    EXPECT_EQ(keyValues(ship->currentMotion, 0), std::vector<float>({1.0f}));
    // The PivotPosition line after the freed motion reaches nothing, so the kept motion's pivot
    // stays 0.
    EXPECT_EQ(ship->currentMotion->pivotX, 0.0f);
    EXPECT_EQ(reader->currentMotion, nullptr);
}

TEST_F(SceneReaderTest, ObjectAndBoneMotionsGoUnderTheUnnamedMotionName) {
    // In version 1, object and bone motions are stored by the "(unnamed)" name and found again
    // with getMotion3d. ParentObject writes its name onto the bone's current motion.
    load(std::string("LWSC\n1\nLoadObject Objects\\Ship.lwo\nObjectMotion (unnamed) 9\n") + restMotion1("7") +
         "AddBone BoneName Arm\nBoneMotion (unnamed) 9\n" + restMotion1("8") + "ParentObject Ship\n");
    String unnamed("(unnamed)");
    ASSERT_EQ(groupNames(), std::vector<std::string>({"Ship", "Arm"}));
    EXPECT_EQ(keyValues(root(0)->getMotion3d(unnamed), 0), std::vector<float>({7.0f}));
    EXPECT_EQ(keyValues(root(1)->getMotion3d(unnamed), 0), std::vector<float>({8.0f}));
    EXPECT_EQ(root(1)->currentMotion->parentName, String("Ship"));
}
