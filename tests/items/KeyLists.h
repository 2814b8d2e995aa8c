#pragma once

#include <vector>

#include "foundation/FloatLinkedList.h"
#include "foundation/IntLinkedList.h"
#include "items/SplineOrLinear.h"
#include "items/SplineOrLinearHandler.h"

// The six key lists of one channel, as the scene reader collects them.
struct KeyLists {
    FloatLinkedList values;
    FloatLinkedList frames;
    IntLinkedList linear;
    FloatLinkedList tension;
    FloatLinkedList continuity;
    FloatLinkedList bias;

    // Keys at frames with values; linear flags default to 0 (spline) and
    // tension, continuity and bias to 0.
    KeyLists(const std::vector<float>& keyFrames, const std::vector<float>& keyValues,
             const std::vector<int>& linearFlags = {}) {
        for (float f : keyFrames) frames.addLast(f);
        for (float v : keyValues) values.addLast(v);
        for (size_t k = 0; k < keyValues.size(); ++k) {
            linear.addLast(k < linearFlags.size() ? linearFlags[k] : 0);
            tension.addLast(0.0f);
            continuity.addLast(0.0f);
            bias.addLast(0.0f);
        }
    }

    void handTo(SplineOrLinear& channel) {
        channel.addChannel(values);
        channel.addMotionFrame(frames);
        channel.addSplineOrLinear(linear);
        channel.addTension(tension);
        channel.addContinuity(continuity);
        channel.addBias(bias);
    }

    void handTo(SplineOrLinearHandler& motion, int i) {
        motion.addChannel(i, values, frames, linear, tension, continuity, bias);
    }
};

// A channel holding the keys, initialised, with the scene's first frame and
// length fixed.
inline void fillChannel(SplineOrLinear& channel, const std::vector<float>& keyFrames,
                        const std::vector<float>& keyValues, const std::vector<int>& linearFlags = {},
                        float firstFrame = 0.0f, float sceneLength = 1000.0f) {
    KeyLists lists(keyFrames, keyValues, linearFlags);
    lists.handTo(channel);
    channel.init();
    channel.setFirstFrameInScene(firstFrame, sceneLength);
}
