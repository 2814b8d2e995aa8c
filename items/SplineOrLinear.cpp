/*
 * Evaluates one animated channel from its keys. The add calls replace the owned value, frame,
 * linear-flag and three further key lists and re-cache their raw arrays. init evaluates once, and
 * setFirstFrameInScene takes effect only on its first call, where it fixes the frame shift and the
 * key span length. On each time change, mapSceneFrame turns a scene frame before, inside or after
 * the keys into local time according to preBehavior or endBehavior. update then finds the segment
 * around that time and writes value from a linear or Hermite formula.
 */
#include "items/SplineOrLinear.h"

#include <climits>

#include "foundation/FloatArrayList.h"
#include "foundation/FloatLinkedList.h"
#include "foundation/IntArrayList.h"
#include "foundation/IntLinkedList.h"

namespace {

// Behavior codes for preBehavior and endBehavior; kReset and kConstant are handled alike, and both
// behaviors start at kConstant.
const int kReset = 0;
const int kConstant = 1;
const int kRepeat = 2;
const int kOscillate = 3;
const int kOffsetRepeat = 4;
const int kLinear = 5;

// Products and sums of frame counts are formed in 64 bits: frames come from
// scene files, and a wrapped 32-bit product would be undefined.
int clampToInt(long long x) {
    if (x > INT_MAX) return INT_MAX;
    if (x < INT_MIN) return INT_MIN;
    return static_cast<int>(x);
}

float asFrame(long long x) { return static_cast<float>(x); }

template <typename List>
void replaceList(List*& held, List* fresh) {
    // The old list is freed before the new one is held, so every caller re-caches the raw arrays
    // right after.
    delete held;
    held = fresh;
}

int shorter(int a, int b) { return a < b ? a : b; }

}  // namespace

// With holdAtEnd 1 and endBehavior kConstant, wrapTarget holds the channel at its last frame until
// either of them changes. keyCount 0 makes time steps and update do nothing until keys are cached.
SplineOrLinear::SplineOrLinear()
    : storedTime(0.0f), endBehavior(kConstant), preBehavior(kConstant), value(0.0f), sceneLength(0.0f),
      time(0.0f), sceneFrame(0.0f), values(nullptr), holdAtEnd(1), keyCount(0), segmentKey0(0), segmentKey1(0),
      segmentKey2(0), segmentKey3(0), valueData(nullptr), frameData(nullptr), tensionData(nullptr),
      continuityData(nullptr), biasData(nullptr), preRepeatCount(0), endRepeatCount(0), frames(nullptr),
      linearFlags(nullptr), tension(nullptr), continuity(nullptr), bias(nullptr), timeOffset(0.0f), length(0),
      frameOffset(0), firstFrameSet(0) {}

SplineOrLinear::~SplineOrLinear() {
    delete values;
    delete frames;
    delete linearFlags;
    delete tension;
    delete continuity;
    delete bias;
}

int SplineOrLinear::truncate(float x) {
    if (x != x) return 0;
    if (x >= 2147483648.0f) return INT_MAX;
    if (x < -2147483648.0f) return INT_MIN;
    return static_cast<int>(x);
}

// The cached arrays always belong to the lists held now, so a list replaced
// after init never leaves a pointer into freed memory. The key count is the
// shortest list the evaluation reads, so a truncated key block cannot make it
// read past one.
void SplineOrLinear::cacheKeyArrays() {
    valueData = values != nullptr ? values->data : nullptr;
    frameData = frames != nullptr ? frames->data : nullptr;
    tensionData = tension != nullptr ? tension->data : nullptr;
    continuityData = continuity != nullptr ? continuity->data : nullptr;
    biasData = bias != nullptr ? bias->data : nullptr;

    int n = 0;
    // Example: 5 values, 4 frames and 6 linear flags give 4 keys; the tension, continuity and bias
    // lists do not limit the count.
    if (valueData != nullptr && frameData != nullptr) n = shorter(values->size, frames->size);
    if (linearFlags != nullptr) n = shorter(n, linearFlags->size);
    keyCount = n;
}

void SplineOrLinear::addChannel(FloatLinkedList& list) {
    replaceList(values, list.clone());
    cacheKeyArrays();
}

void SplineOrLinear::addMotionFrame(FloatLinkedList& list) {
    replaceList(frames, list.clone());
    cacheKeyArrays();
}

void SplineOrLinear::addSplineOrLinear(IntLinkedList& list) {
    replaceList(linearFlags, list.clone());
    cacheKeyArrays();
}

void SplineOrLinear::addTension(FloatLinkedList& list) {
    replaceList(tension, list.clone());
    cacheKeyArrays();
}

void SplineOrLinear::addContinuity(FloatLinkedList& list) {
    replaceList(continuity, list.clone());
    cacheKeyArrays();
}

void SplineOrLinear::addBias(FloatLinkedList& list) {
    replaceList(bias, list.clone());
    cacheKeyArrays();
}

void SplineOrLinear::init() {
    cacheKeyArrays();
    // length stays 0 until setFirstFrameInScene sets it. With 0, div yields 0, so wrapInLength
    // returns its argument unchanged.
    length = 0;
    update();
}

void SplineOrLinear::empty(float v) {
    replaceList(values, new FloatArrayList(1));
    replaceList(frames, new FloatArrayList(1));
    replaceList(linearFlags, new IntArrayList(1));
    replaceList(tension, new FloatArrayList(1));
    replaceList(continuity, new FloatArrayList(1));
    replaceList(bias, new FloatArrayList(1));
    values->setFloat(v, 0);
    init();
}

void SplineOrLinear::setFirstFrameInScene(float first, float len) {
    if (firstFrameSet != 0) return;
    sceneLength = len;
    // A negative first scene frame shifts every key later by its truncated magnitude: a first
    // frame of -10.5 gives frameOffset 10, so a key at frame 0 lies at 10.
    frameOffset = first < 0.0f ? truncate(-first) : 0;
    float firstKey = 0.0f;
    float lastKey = 0.0f;
    if (frames != nullptr) {
        firstKey = frames->getFloat(0);
        lastKey = frames->getFloat(keyCount - 1);
    }
    // length is the key span in whole frames: keys at 2.9 and 50.4 give 50 - 2 = 48.
    length = clampToInt(static_cast<long long>(truncate(lastKey)) - truncate(firstKey));
    firstFrameSet = 1;
}

float SplineOrLinear::keyTime(int k) { return static_cast<float>(frameOffset) + frameData[k]; }

float SplineOrLinear::wrapInLength(float x) {
    // Removes whole multiples of length, with the quotient truncated toward zero: with length 48,
    // 100 gives 4 and -10 stays -10.
    return x - asFrame(static_cast<long long>(length) * truncate(div(x, static_cast<float>(length))));
}

void SplineOrLinear::setSceneFrame(float s) {
    if (keyCount <= 1) return;
    mapSceneFrame(s);
    update();
}

void SplineOrLinear::mapSceneFrame(float s) {
    sceneFrame = s;
    // The regions are split by the shifted key times: before the first key, from the first key up
    // to the last, and from the last key on.
    if (preTime()) {
        calcPreTime();
    } else if (afterPreTime()) {
        calcAfterPreTime();
    } else {
        calcEndTime();
    }
}

void SplineOrLinear::setSceneFrame() { setSceneFrame(sceneFrame); }

void SplineOrLinear::increaseTime(float dt) {
    if (keyCount <= 1) return;
    // Both clocks move by dt without going through the behaviors, so a step past the last key
    // extends the local time instead of wrapping it.
    time += dt;
    sceneFrame += dt;
    update();
}

bool SplineOrLinear::wrapTarget(float len, float* target) {
    const float wrapAt = len - 1.0f;
    // Example: len 100 wraps at 99, and a sceneFrame of 101.5 gives 2.5, or 99 when held. Below
    // 99, target is left untouched and false is returned.
    if (!(sceneFrame >= wrapAt)) return false;
    const bool hold = holdAtEnd != 0 && endBehavior == kConstant;
    *target = hold ? wrapAt : sceneFrame - wrapAt;
    return true;
}

bool SplineOrLinear::resetEndOfTime(float len) {
    float target;
    if (!wrapTarget(len, &target)) return false;
    setSceneFrame(target);
    update();
    return true;
}

// The same steps as setFirstFrameInScene, increaseTime, resetEndOfTime and
// setSceneFrame in a row, each of which evaluates the channel; only the last
// evaluation is kept, and none of them feeds the next step, so one is made.
void SplineOrLinear::advanceFrame(float dt, float firstFrame, float len) {
    if (keyCount >= 1) {
        setFirstFrameInScene(firstFrame, len);
        if (keyCount > 1) {
            time += dt;
            sceneFrame += dt;
            float target = sceneFrame;
            wrapTarget(len, &target);
            mapSceneFrame(target);
        }
    }
    update();
}

void SplineOrLinear::forceResetTime(float) {
    // With two or more keys, setSceneFrame then stores 0 and re-maps from there; with fewer it
    // returns early, and the scene frame keeps the local time copied here.
    sceneFrame = time;
    setSceneFrame(0.0f);
    update();
}

float SplineOrLinear::getTime() { return time; }

float SplineOrLinear::getSceneFrame() { return sceneFrame; }

int SplineOrLinear::getNumberOfKeys() { return values != nullptr ? values->size : -1; }

bool SplineOrLinear::preTime() {
    if (keyCount < 1) return false;
    return sceneFrame < keyTime(0);
}

bool SplineOrLinear::afterPreTime() {
    if (keyCount < 1) return false;
    return keyTime(0) <= sceneFrame && sceneFrame < keyTime(keyCount - 1);
}

bool SplineOrLinear::endTime() {
    if (keyCount < 1) return false;
    return sceneFrame >= keyTime(keyCount - 1);
}

bool SplineOrLinear::endOfTime() {
    if (frameData == nullptr || keyCount < 1) return false;
    return sceneFrame >= frameData[keyCount - 1];
}

// Before the first key. h is the first key's phase within a loop of the key
// range, a whole number of frames.
void SplineOrLinear::calcPreTime() {
    const float s = sceneFrame;
    const float firstKey = keyTime(0);
    const float range = static_cast<float>(length);
    // h is the first key time modulo length, with the quotient truncated: length 48 and first key
    // 100 give 4, and first key 10 gives 10.
    const int h = truncate(firstKey - asFrame(static_cast<long long>(length) * truncate(div(firstKey, range))));
    const float phase = static_cast<float>(h);
    // A frame before the phase is moved into the loop before it: s 5, h 10 and length 48 give 43.
    const float beforePhase = s + asFrame(static_cast<long long>(length) - h);

    switch (preBehavior) {
        case kReset:
        case kConstant:
            time = 0.0f;
            break;
        case kRepeat:
            time = s < phase ? beforePhase : wrapInLength(s - phase);
            break;
        case kOscillate: {
            const int loops = s >= phase ? truncate(div(s - phase, range)) : 0;
            if (loops != 0) {
                time = (s - phase) - asFrame(static_cast<long long>(length) * loops);
            } else {
                time = beforePhase;
            }
            break;
        }
        case kOffsetRepeat:
            if (s >= phase) {
                // The count is taken at the start of the loop the local time
                // lies in, so it steps exactly where the local time wraps.
                // Taken at s itself it stepped up to a frame early at
                // fractional frames, lifting the item by a whole loop's rise
                // for the end of every loop; at whole frames both agree.
                const int loops = truncate(div(s - phase, range));
                const float loopStart = phase + asFrame(static_cast<long long>(length) * loops);
                time = (s - phase) - asFrame(static_cast<long long>(length) * loops);
                // Example: length 48, first key 100 (h 4) and s 60 give one loop, loopStart 52,
                // time 8 and count truncate(47/48 + 1) = 1, so update adds minus one full rise.
                preRepeatCount = truncate(div((firstKey - loopStart) - 1.0f, range) + 1.0f);
            } else {
                time = beforePhase;
                preRepeatCount = truncate(div(firstKey - phase, range) + 1.0f);
            }
            break;
        default:
            break;
    }
}

void SplineOrLinear::calcAfterPreTime() { time = sceneFrame - keyTime(0); }

void SplineOrLinear::calcEndTime() {
    const float pastEnd = sceneFrame - keyTime(keyCount - 1);
    switch (endBehavior) {
        case kReset:
        case kConstant:
            // Local time pins to length - 1, one frame before the end of the key span.
            time = asFrame(static_cast<long long>(length) - 1);
            break;
        case kRepeat:
        case kOscillate:
            time = wrapInLength(pastEnd);
            break;
        case kOffsetRepeat:
            time = wrapInLength(pastEnd);
            // Counts the passes past the end, starting at 1: 50 frames past the end with length 48
            // give 2.
            endRepeatCount = clampToInt(static_cast<long long>(truncate(div(pastEnd, static_cast<float>(length)))) + 1);
            break;
        default:
            break;
    }
}

void SplineOrLinear::update() {
    const int n = keyCount;
    if (n < 1) return;
    const float t = time;
    const float s = sceneFrame;
    const float* v = valueData;
    const float firstKey = keyTime(0);
    const float lastKey = keyTime(n - 1);

    float offset = 0.0f;
    float m = t;
    if (n != 1) {
        if (preBehavior == kLinear && s < firstKey) {
            // Extends the first segment's slope: values 0 and 10 at frames 0 and 10 with a scene
            // frame of -5 give -5.
            value = v[0] - div(v[1] - v[0], keyTime(1) - firstKey) * (firstKey - s);
            return;
        }
        if (endBehavior == kLinear && s >= lastKey) {
            value = v[n - 1] - div(v[n - 1] - v[n - 2], lastKey - keyTime(n - 2)) * (lastKey - s);
            return;
        }
        if (preBehavior == kOffsetRepeat && s < firstKey) {
            // Each repeat before the keys lowers the value by the whole rise from the first key to
            // the last; after the end, the value rises the same way per repeat.
            offset = -(v[n - 1] - v[0]) * static_cast<float>(preRepeatCount);
        }
        if (endBehavior == kOffsetRepeat && s >= lastKey) {
            offset = (v[n - 1] - v[0]) * static_cast<float>(endRepeatCount);
        }
        // Oscillation runs the key range backwards on every other pass.
        if ((preBehavior == kOscillate && s < firstKey) || (endBehavior == kOscillate && s >= lastKey)) {
            m = static_cast<float>(length) - t;
        }
    }

    // The segment formulas read the evaluation time from time.
    const float u = m + firstKey;
    time = u;

    // A time exactly on key k belongs to the segment that ends there.
    int passed = 0;
    for (int k = 1; k < n && keyTime(k) < u; ++k) ++passed;
    // Example: with keys at 0, 10, 20 and 30, u 10 gives segment 0 and u 15 gives segment 1; any u
    // past 30 stays on the last segment, 2.
    const int seg = passed < n - 2 ? passed : n - 2;

    timeOffset = 0.0f;
    if (linearFlags == nullptr || values == nullptr) {
        // Without flags or values, the local time is put back and value is left as it was.
        time = t;
        return;
    }

    int k0, k1, k2, k3;
    if (n == 1) {
        k0 = k1 = k2 = k3 = 0;
    } else if (n == 2) {
        k0 = 0;
        k1 = 0;
        k2 = 1;
        k3 = 1;
    } else {
        k0 = seg - 1;
        k1 = seg;
        k2 = seg + 1;
        k3 = seg + 2;
        if (seg == 0) k0 = 0;
        if (seg == n - 2) k3 = n - 1;
    }
    segmentKey0 = k0;
    segmentKey1 = k1;
    segmentKey2 = k2;
    segmentKey3 = k3;

    const float t1 = keyTime(k1);
    const float t2 = keyTime(k2);
    if (linearFlags->data[k1] != 0) {
        value = offset + calculateLinear(t1, t2, v[k1], v[k2]);
        // time must get back t on every exit after it was set to u, or the next update would add
        // firstKey on top of it.
        time = t;
        return;
    }

    float t0 = keyTime(k0);
    float t3 = keyTime(k3);
    float w0 = v[k0];
    float w3 = v[k3];
    if (n >= 3 && seg == 0) {
        // A phantom key mirrored before the first one.
        const float rise = v[1] - v[0];
        const float d = preBehavior == kOscillate ? -rise : rise;
        t0 = firstKey - (keyTime(1) - firstKey);
        // Example: values 0 and 10 give a phantom value of -10 at the same spacing before the
        // first key, or +10 when preBehavior oscillates.
        w0 = v[0] - d;
    }
    if (n >= 3 && seg == n - 2) {
        // A phantom key mirrored after the last one.
        const float rise = v[n - 1] - v[n - 2];
        const float d = endBehavior == kOscillate ? -rise : rise;
        t3 = lastKey + (lastKey - keyTime(n - 2));
        w3 = v[n - 1] + d;
    }
    value = offset + calculateSpline(t0, t1, t2, t3, w0, v[k1], v[k2], w3);
    time = t;
}

float SplineOrLinear::calculateLinear(float t1, float t2, float w1, float w2) {
    // Example: keys at 0 and 10 with values 0 and 10 and time 4 give 4; a zero-length segment
    // gives w1, because div returns 0.
    return w1 + div(w2 - w1, t2 - t1) * (time - t1);
}

// The constants 3.0 and 1.0 are double: those two sums are formed in double
// precision and rounded once to float.
void SplineOrLinear::hermite(float x, float* h1, float* h2, float* h3, float* h4) {
    const float x2 = x * x;
    const float x3 = x2 * x;
    *h1 = static_cast<float>(1.0 - (3.0 * x2 - 2 * x3));
    *h2 = static_cast<float>(3.0 * x2 - 2 * x3);
    *h3 = x3 - 2 * x2 + x;
    *h4 = x3 - x2;
}

float SplineOrLinear::calculateSpline(float t0, float t1, float t2, float t3, float w0, float w1, float w2,
                                      float w3) {
    // x is the fraction of the way through the segment. The tangent at each end adds the
    // neighboring rises and scales them by the segment's share of the two-segment span.
    const float x = div(time + timeOffset - t1, t2 - t1);
    float h1, h2, h3, h4;
    hermite(x, &h1, &h2, &h3, &h4);
    const float span = t2 - t1;
    return w1 * h1 + w2 * h2 + div(span, t2 - t0) * ((w2 - w1) + (w1 - w0)) * h3 +
           div(span, t3 - t1) * ((w2 - w1) + (w3 - w2)) * h4;
}

// A zero, negative or NaN divisor gives 0, so empty spans and an unset length never produce
// infinities.
float SplineOrLinear::div(float a, float b) { return b > 0.0f ? a / b : 0.0f; }

void SplineOrLinear::tempStoreSceneFrame() { storedTime = time; }

void SplineOrLinear::tempRestoreSceneFrame() { time = storedTime; }

void SplineOrLinear::setChannelAllValues(float v) {
    if (valueData != nullptr) {
        for (int k = 0; k < values->size; ++k) valueData[k] = v;
    }
    update();
}

void SplineOrLinear::setChannelValue(float v, int k) {
    // Indexes are checked against keyCount, so slots past the shortest key list cannot be set
    // here.
    if (k < 0 || k >= keyCount) return;
    valueData[k] = v;
    update();
}
