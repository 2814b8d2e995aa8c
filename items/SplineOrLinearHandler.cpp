/*
 * Carries out the handler's operations by passing them on to the SplineOrLinear channels in the
 * owned channel array. Operations that take a channel index fetch it through getSplineOrLinear and
 * return the header's default when that yields null. Operations on all channels go through
 * forEachChannel. Key lists arrive through addChannel and are evaluated by init, each frame
 * behaviorHandler advances the channels that have values, and the item's time and scene length are
 * read from channel 0.
 */
#include "items/SplineOrLinearHandler.h"

#include "foundation/FloatArrayList.h"

namespace {

// Key k's value; a key the channel does not have reads 0.
float keyValue(SplineOrLinear* channel, int k) {
    // Used by checkIfProportional: a channel with no value list reads 0 for every key, so it
    // matches another such channel, or one whose compared keys are all 0.
    return channel->values != nullptr ? channel->values->getFloat(k) : 0.0f;
}

}  // namespace

SplineOrLinearHandler::SplineOrLinearHandler(int n)
    : pivotX(0.0f), pivotY(0.0f), pivotZ(0.0f), pivotHeading(0.0f), pivotPitch(0.0f), pivotBank(0.0f),
      parentIndex(-1), parentGroupIndex(-1), parentGroupChildIndex(-1), parentByName(0), parentName(),
      parentItemKind(0), parentItemNumber(-1), groupParentItemKind(0), groupParentItemNumber(-1),
      parentObjectNumber(-1), groupParentObjectNumber(-1), drawFlag(1), proportional(0),
      channels(new ObjectArrayList<SplineOrLinear>(n)) {
    // Each slot gets its own fresh channel, so the channels keep separate keys, times and
    // behaviours.
    for (int i = 0; i < channels->size; ++i) channels->setObject(new SplineOrLinear(), i);
}

SplineOrLinearHandler::~SplineOrLinearHandler() { delete channels; }

SplineOrLinear* SplineOrLinearHandler::getSplineOrLinear(int i) { return channels->getObject(i); }

void SplineOrLinearHandler::addChannel(int i, FloatLinkedList& values, FloatLinkedList& frames,
                                       IntLinkedList& linearFlags, FloatLinkedList& tension,
                                       FloatLinkedList& continuity, FloatLinkedList& bias) {
    SplineOrLinear* channel = getSplineOrLinear(i);
    if (channel == nullptr) return;
    // Each call replaces one list and refreshes the cached arrays, so keyCount ends as the
    // shortest of the values, frames and linear flags given here. Nothing is evaluated yet: init
    // evaluates with the new keys.
    channel->addChannel(values);
    channel->addMotionFrame(frames);
    channel->addSplineOrLinear(linearFlags);
    channel->addTension(tension);
    channel->addContinuity(continuity);
    channel->addBias(bias);
}

void SplineOrLinearHandler::init() {
    forEachChannel([&](SplineOrLinear* channel) { channel->init(); });
}

void SplineOrLinearHandler::update() {
    forEachChannel([&](SplineOrLinear* channel) { channel->update(); });
}

void SplineOrLinearHandler::empty() {
    // Every channel becomes a one-key channel holding 0 at frame 0.
    forEachChannel([&](SplineOrLinear* channel) { channel->empty(0.0f); });
}

void SplineOrLinearHandler::empty(int i, float v) {
    SplineOrLinear* channel = getSplineOrLinear(i);
    if (channel != nullptr) channel->empty(v);
}

void SplineOrLinearHandler::setPreBehavior(int code) {
    forEachChannel([&](SplineOrLinear* channel) { channel->preBehavior = code; });
}

void SplineOrLinearHandler::setEndBehavior(int code) {
    forEachChannel([&](SplineOrLinear* channel) { channel->endBehavior = code; });
}

void SplineOrLinearHandler::setPreBehavior(int i, int code) {
    SplineOrLinear* channel = getSplineOrLinear(i);
    if (channel != nullptr) channel->preBehavior = code;
}

void SplineOrLinearHandler::setEndBehavior(int i, int code) {
    SplineOrLinear* channel = getSplineOrLinear(i);
    if (channel != nullptr) channel->endBehavior = code;
}

int SplineOrLinearHandler::getPreBehavior(int i) {
    SplineOrLinear* channel = getSplineOrLinear(i);
    return channel != nullptr ? channel->preBehavior : 0;
}

int SplineOrLinearHandler::getEndBehavior(int i) {
    SplineOrLinear* channel = getSplineOrLinear(i);
    return channel != nullptr ? channel->endBehavior : 0;
}

float SplineOrLinearHandler::getChannelValue(int i) {
    SplineOrLinear* channel = getSplineOrLinear(i);
    return channel != nullptr ? channel->value : 0.0f;
}

float SplineOrLinearHandler::getTime(int i) {
    SplineOrLinear* channel = getSplineOrLinear(i);
    return channel != nullptr ? channel->time : 0.0f;
}

void SplineOrLinearHandler::setChannelValue(int i, float v, int k) {
    SplineOrLinear* channel = getSplineOrLinear(i);
    if (channel != nullptr) channel->setChannelValue(v, k);
}

void SplineOrLinearHandler::setChannelAllValues(int i, float v) {
    SplineOrLinear* channel = getSplineOrLinear(i);
    if (channel != nullptr) channel->setChannelAllValues(v);
}

void SplineOrLinearHandler::tempStoreSceneFrame() {
    forEachChannel([&](SplineOrLinear* channel) { channel->tempStoreSceneFrame(); });
}

void SplineOrLinearHandler::tempRestoreSceneFrame() {
    forEachChannel([&](SplineOrLinear* channel) { channel->tempRestoreSceneFrame(); });
}

bool SplineOrLinearHandler::endOfTime(int i) {
    SplineOrLinear* channel = getSplineOrLinear(i);
    // A missing channel counts as having reached its end.
    return channel != nullptr ? channel->endOfTime() : true;
}

void SplineOrLinearHandler::forceResetTime(float f) {
    forEachChannel([&](SplineOrLinear* channel) { channel->forceResetTime(f); });
}

void SplineOrLinearHandler::resetTime(float length) {
    // The wrapped-or-not result of each channel is dropped, so the caller cannot tell which
    // channels wrapped.
    forEachChannel([&](SplineOrLinear* channel) { channel->resetEndOfTime(length); });
}

void SplineOrLinearHandler::setSceneFrame(float s) {
    forEachChannel([&](SplineOrLinear* channel) { channel->setSceneFrame(s); });
}

void SplineOrLinearHandler::increaseTime(float dt) {
    forEachChannel([&](SplineOrLinear* channel) { channel->increaseTime(dt); });
}

int SplineOrLinearHandler::getNumberOfSceneFrames() {
    SplineOrLinear* channel = getSplineOrLinear(0);
    // Channel 0, position x, stands for the whole item, and truncation goes toward zero: a length
    // of 120.9 gives 120.
    return channel != nullptr ? SplineOrLinear::truncate(channel->sceneLength) : 0;
}

int SplineOrLinearHandler::getSceneFrame() {
    SplineOrLinear* channel = getSplineOrLinear(0);
    return channel != nullptr ? SplineOrLinear::truncate(channel->time) : 0;
}

void SplineOrLinearHandler::behaviorHandler(float dt, float firstFrame, float length) {
    forEachChannel([&](SplineOrLinear* channel) {
        // A channel without a value array, or whose array has null data, is skipped entirely, so
        // its time and scene frame do not move. This differs from advanceFrame's own keyless path,
        // which still updates.
        if (channel->values != nullptr && channel->values->data != nullptr) {
            channel->advanceFrame(dt, firstFrame, length);
        }
    });
}

bool SplineOrLinearHandler::checkIfProportional(int i) {
    // All three channels must fit in the array: with nine channels the last valid i is 6, covering
    // 6, 7 and 8. An out-of-range i returns false and leaves proportional unchanged, as does a
    // missing channel.
    if (i < 0 || i > channels->size - 3) return false;
    SplineOrLinear* first = getSplineOrLinear(i);
    SplineOrLinear* second = getSplineOrLinear(i + 1);
    SplineOrLinear* third = getSplineOrLinear(i + 2);
    if (first == nullptr || second == nullptr || third == nullptr) return false;
    // Only the first channel's key count bounds the loop, so a first channel with no keys compares
    // nothing and counts as proportional.
    for (int k = 0; k < first->keyCount; ++k) {
        const float v = keyValue(first, k);
        if (v != keyValue(second, k) || v != keyValue(third, k)) {
            proportional = 0;
            return false;
        }
    }
    proportional = 1;
    return true;
}
