// Motion blocks: the words after "ObjectMotion", "BoneMotion", "LightMotion"
// and "CameraMotion" become a channel set of nine keyframe channels (0-2
// position, 3-5 heading, pitch, bank in degrees, 6-8 scale).
#include <algorithm>

#include "foundation/FloatLinkedList.h"
#include "foundation/IntLinkedList.h"
#include "foundation/StringInput.h"
#include "items/EngineObject3d.h"
#include "items/SplineOrLinearHandler.h"
#include "scenes/LwsLoader.h"

namespace {

const int kItemChannels = 9;
// Format version 1 stores rotations in radians and times in seconds. The
// factors are the single-precision values the player has always used:
// 180 / 3.14 and one thirtieth of a second (so one second is 29.999994
// frames).
const float kRadiansToDegrees = 57.32484f;
const float kSecondsPerFrame = 0.03333334f;
const int kLinearSpan = 3;  // the span type that makes a key's segment linear
const int kKeyParameterWords = 6;
const int kFirstScaleChannel = 6;

// The six key lists of one channel.
struct ChannelKeys {
    FloatLinkedList values;
    FloatLinkedList frames;
    IntLinkedList linearFlags;
    FloatLinkedList tension;
    FloatLinkedList continuity;
    FloatLinkedList bias;
};

}  // namespace

SplineOrLinearHandler* LwsLoader::makeMotion() { return formatVersion == 1 ? makeMotion60() : makeMotion56(); }

// All nine channels share the frames, linear flags, tension, continuity and
// bias of the keys.
SplineOrLinearHandler* LwsLoader::makeMotion56() {
    FloatLinkedList values[kItemChannels];
    ChannelKeys shared;
    int keyCount = takeInt();
    for (int key = 0; key < keyCount; ++key) {
        String first = takeWord();
        if (first.data == nullptr && !moreText()) break;  // the text ran out before the count did
        values[0].addLast(first.stringToFloat());
        for (int c = 1; c < kItemChannels; ++c) values[c].addLast(takeFloat());
        shared.frames.addLast(takeFloat());
        shared.linearFlags.addLast(takeInt());
        shared.tension.addLast(takeFloat());
        shared.continuity.addLast(takeFloat());
        shared.bias.addLast(takeFloat());
    }
    SplineOrLinearHandler* motion = new SplineOrLinearHandler(kItemChannels);
    for (int c = 0; c < kItemChannels; ++c) {
        motion->addChannel(c, values[c], shared.frames, shared.linearFlags, shared.tension, shared.continuity,
                           shared.bias);
    }
    motion->init();
    return motion;
}

SplineOrLinearHandler* LwsLoader::makeMotion60() {
    skipWords(1);  // NumChannels
    int channelCount = takeInt();
    // Each channel block has words of its own, so a count above the words
    // left is a damaged count: it must not allocate channels the text
    // cannot hold. Counts up to an item's nine channels stand as written.
    int wordsLeft = input != nullptr ? (input->end - input->cursor + 1) / 2 : 0;
    channelCount = std::min(channelCount, std::max(kItemChannels, wordsLeft));
    SplineOrLinearHandler* motion = new SplineOrLinearHandler(channelCount);
    for (int block = 0; block < channelCount; ++block) {
        if (!takeLeadWord()) break;  // Channel
        int channel = takeInt();
        skipWords(2);  // { Envelope
        String countWord = takeWord();
        int keyCount = countWord.stringToInt();
        if (keyCount == 0) keyCount = 1;
        ChannelKeys keys;
        for (int key = 0; key < keyCount; ++key) {
            if (!takeLeadWord()) break;  // Key
            float value = takeFloat();
            if (channel >= 3 && channel <= 5) value = value * kRadiansToDegrees;
            keys.values.addLast(value);
            keys.frames.addLast(takeFloat() / kSecondsPerFrame);
            keys.linearFlags.addLast(takeInt() == kLinearSpan ? 1 : 0);
            skipWords(kKeyParameterWords);
            keys.tension.addLast(0.0f);
            keys.continuity.addLast(0.0f);
            keys.bias.addLast(0.0f);
        }
        skipWords(1);  // Behaviors
        int pre = takeInt();
        int post = takeInt();
        motion->setPreBehavior(channel, pre);
        motion->setEndBehavior(channel, post);
        skipWords(1);  // }
        motion->addChannel(channel, keys.values, keys.frames, keys.linearFlags, keys.tension, keys.continuity,
                           keys.bias);
    }
    motion->init();
    motion->checkIfProportional(kFirstScaleChannel);
    return motion;
}

void LwsLoader::computeChunkObjectMotion(String& word, Object3d* group) {
    if (!(word == "ObjectMotion")) return;
    if (formatVersion == 0) skipWords(2);  // the motion's name and its channel count
    if (!moreText() || group == nullptr) return;
    attachMotion(currentItem, makeMotion(), objectMotionName);
}

void LwsLoader::computeChunkBoneMotion(String& word, Object3d*) {
    if (!(word == "BoneMotion")) return;
    if (formatVersion == 0) skipWords(2);
    if (!moreText() || currentBone == nullptr) return;
    attachMotion(currentBone, makeMotion(), boneMotionName);
}

// The motion becomes the reader's current motion, which the entry's pivot,
// end behaviour and parent lines fill. A motion the item does not take (no
// item, an item without a motion list, or a second motion of the same name)
// is freed, and those lines then fill nothing.
void LwsLoader::attachMotion(EngineObject3d* item, SplineOrLinearHandler* motion, String& name) {
    if (item != nullptr && item->addMotion3d(motion, name)) {
        currentMotion = motion;
        return;
    }
    delete motion;
    currentMotion = nullptr;
}
