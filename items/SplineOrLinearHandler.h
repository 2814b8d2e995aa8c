#pragma once

#include "foundation/ObjectArrayList.h"
#include "foundation/String.h"
#include "items/SplineOrLinear.h"

class FloatLinkedList;
class IntLinkedList;

// One motion of a scene item: a fixed array of keyframe channels (nine for
// every item: position x, y, z; heading, pitch, bank; scale x, y, z), the
// item's pivot, and the item's parent reference as the scene file gives it
// (resolved to indices later by the group and the scene).
//
// Every operation that takes a channel index does nothing, or returns its
// stated default, when the index names no channel; operations on every
// channel visit the slots in index order and skip missing ones.
class SplineOrLinearHandler {
public:
    float pivotX;        // pivot point in the item's own coordinates
    float pivotY;
    float pivotZ;
    float pivotHeading;  // pivot rotation in degrees
    float pivotPitch;
    float pivotBank;
    int parentIndex;            // 1-based parent item within the group; -1 none
    int parentGroupIndex;       // 1-based parent group in the scene; -1 none
    int parentGroupChildIndex;  // 1-based parent item within that group; -1 none
    unsigned char parentByName;  // the parent is given by parentName
    String parentName;
    int parentItemKind;          // item kind of the parent within the group; 0 none
    int parentItemNumber;        // its number among the group's items of that kind
    int groupParentItemKind;     // item kind of the parent of a group's root
    int groupParentItemNumber;
    int parentObjectNumber;      // bone parent: the object whose bones are counted
    int groupParentObjectNumber;
    unsigned char drawFlag;      // the item is drawn while this motion is current
    unsigned char proportional;  // last checkIfProportional found equal channels
    ObjectArrayList<SplineOrLinear>* channels;  // owned; slot i named "i"

    // n channels (none for n < 1).
    explicit SplineOrLinearHandler(int n);
    ~SplineOrLinearHandler();

    SplineOrLinearHandler(const SplineOrLinearHandler&) = delete;
    SplineOrLinearHandler& operator=(const SplineOrLinearHandler&) = delete;

    // Hands the six key lists of one channel over, in this order: values,
    // frames, linear flags, tension, continuity, bias.
    void addChannel(int i, FloatLinkedList& values, FloatLinkedList& frames, IntLinkedList& linearFlags,
                    FloatLinkedList& tension, FloatLinkedList& continuity, FloatLinkedList& bias);

    void init();
    void update();
    void empty();
    void empty(int i, float v);

    void setPreBehavior(int code);
    void setEndBehavior(int code);
    void setPreBehavior(int i, int code);
    void setEndBehavior(int i, int code);
    int getPreBehavior(int i);   // 0 without the channel
    int getEndBehavior(int i);   // 0 without the channel

    float getChannelValue(int i);  // 0.0 without the channel
    float getTime(int i);          // 0.0 without the channel
    SplineOrLinear* getSplineOrLinear(int i);  // null without the channel

    void setChannelValue(int i, float v, int k);
    void setChannelAllValues(int i, float v);

    void tempStoreSceneFrame();
    void tempRestoreSceneFrame();

    bool endOfTime(int i);  // true without the channel

    void forceResetTime(float f);
    void resetTime(float length);
    void setSceneFrame(float s);
    void increaseTime(float dt);

    // Channel 0's scene length, truncated; 0 without channel 0.
    int getNumberOfSceneFrames();
    // Channel 0's local time (not its scene frame), truncated; 0 without
    // channel 0.
    int getSceneFrame();

    // The per-frame advance of every channel: step dt, wrap at the scene
    // end, map by the behaviours, evaluate.
    void behaviorHandler(float dt, float firstFrame, float length);
    // Whether channels i, i + 1 and i + 2 hold the same key values; sets
    // proportional unless one of them is missing.
    bool checkIfProportional(int i);

private:
    // Calls visit(channel) for every channel in index order, skipping
    // missing ones.
    template <typename Visit>
    void forEachChannel(Visit visit) {
        for (int i = 0; i < channels->size; ++i) {
            SplineOrLinear* channel = channels->getObject(i);
            if (channel != nullptr) visit(channel);
        }
    }
};
