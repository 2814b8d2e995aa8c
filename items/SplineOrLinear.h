#pragma once

class FloatArrayList;
class IntArrayList;
class FloatLinkedList;
class IntLinkedList;

// One animated value of a motion (a position, an angle or a scale) as a
// LightWave envelope: keys of frame, value, a linear flag, and tension,
// continuity and bias (kept, not used by the evaluation).
//
// The channel follows a running scene frame and turns it into a local time
// counted from the first key: between the keys directly, before the first and
// after the last key by its pre and end behaviour (0 reset, 1 constant,
// 2 repeat, 3 oscillate, 4 offset repeat, 5 linear). The value at that time
// comes from the segment around it: a straight line when the segment's start
// key is flagged linear, otherwise a cubic Hermite spline whose tangents
// follow the neighbouring keys (phantom keys stand beyond both ends).
//
// The evaluation runs for every channel of every item each frame, so it reads
// only raw arrays cached from the key lists and allocates nothing. The cache
// is refreshed whenever a key list is replaced, and the key count is the
// shortest of the value, frame and (when present) linear flag lists, so a
// channel never reads past a list. A channel without keys is never evaluated
// and keeps its value.
//
// Frame arithmetic is single precision in a fixed order; the build forbids
// contraction into fused multiply-adds, so every host gets the same values.
class SplineOrLinear {
public:
    float storedTime;     // copy of time kept by tempStoreSceneFrame
    int endBehavior;      // behaviour after the last key
    int preBehavior;      // behaviour before the first key
    float value;          // result of the last evaluation
    float sceneLength;    // scene length given to the first setFirstFrameInScene
    float time;           // local time: frames counted from the first key
    float sceneFrame;     // running frame on the scene time line
    FloatArrayList* values;  // key values (owned)
    unsigned char holdAtEnd;  // with end behaviour 1 the wrap holds at the end
    int keyCount;         // keys the evaluation may read
    int segmentKey0;      // the four keys of the last evaluated segment
    int segmentKey1;
    int segmentKey2;
    int segmentKey3;
    float* valueData;     // cached arrays of the key lists (null when absent)
    float* frameData;
    float* tensionData;
    float* continuityData;
    float* biasData;
    int preRepeatCount;   // offset-repeat count before the first key
    int endRepeatCount;   // offset-repeat count after the last key
    FloatArrayList* frames;        // key frames (owned)
    IntArrayList* linearFlags;     // non-zero: the segment starting here is linear (owned)
    FloatArrayList* tension;       // owned; stored only
    FloatArrayList* continuity;    // owned; stored only
    FloatArrayList* bias;          // owned; stored only
    float timeOffset;     // added to the time inside the spline evaluation
    int length;           // int(last key frame) - int(first key frame)
    int frameOffset;      // minus the scene's first frame when that is negative
    unsigned char firstFrameSet;  // setFirstFrameInScene has run

    SplineOrLinear();
    ~SplineOrLinear();

    SplineOrLinear(const SplineOrLinear&) = delete;
    SplineOrLinear& operator=(const SplineOrLinear&) = delete;

    // Each replaces one key list with an array copy of the given list; the
    // old list is deleted.
    void addChannel(FloatLinkedList& list);
    void addMotionFrame(FloatLinkedList& list);
    void addSplineOrLinear(IntLinkedList& list);
    void addTension(FloatLinkedList& list);
    void addContinuity(FloatLinkedList& list);
    void addBias(FloatLinkedList& list);

    // Takes the keys as they are now, clears the key range length and
    // evaluates.
    void init();
    // A one-key channel holding v at frame 0.
    void empty(float v);

    // The first call fixes the scene length, the frame offset of a scene
    // that starts before frame 0, and the key range length; later calls do
    // nothing.
    void setFirstFrameInScene(float first, float length);
    // Moves to scene frame s, maps it to the local time and evaluates.
    void setSceneFrame(float s);
    void setSceneFrame();
    // Advances the local time and the scene frame by dt without remapping.
    void increaseTime(float dt);
    // The wrap at the scene end (len - 1); true when it wrapped.
    bool resetEndOfTime(float len);
    // Restarts at scene frame 0; the argument is not used.
    void forceResetTime(float unused);
    // Evaluates value at the local time.
    void update();
    // One frame of the channel set: setFirstFrameInScene, increaseTime,
    // resetEndOfTime and (unless it wrapped) setSceneFrame(), then update,
    // with the same result but a single evaluation. A channel without keys
    // is only updated.
    void advanceFrame(float dt, float firstFrame, float length);

    float getTime();
    float getSceneFrame();
    // Count of the value list, -1 without one.
    int getNumberOfKeys();

    bool preTime();
    bool afterPreTime();
    bool endTime();
    // The scene frame has reached the last key's frame (frame offset ignored).
    bool endOfTime();

    void calcPreTime();
    void calcAfterPreTime();
    void calcEndTime();

    float calculateLinear(float t1, float t2, float w1, float w2);
    void hermite(float x, float* h1, float* h2, float* h3, float* h4);
    // The Hermite value of the segment t1..t2 at the current time, with the
    // outer keys t0 and t3 shaping the tangents.
    float calculateSpline(float t0, float t1, float t2, float t3, float w0, float w1, float w2, float w3);
    // a / b, or 0 when b is zero or negative.
    float div(float a, float b);

    void tempStoreSceneFrame();
    void tempRestoreSceneFrame();

    void setChannelAllValues(float v);
    void setChannelValue(float v, int k);

    // int(x) toward zero, for frame values read from files: NaN gives 0 and
    // values beyond the int range give its nearest end instead of an
    // undefined conversion.
    static int truncate(float x);

private:
    void cacheKeyArrays();
    // setSceneFrame without the evaluation (two keys or more).
    void mapSceneFrame(float s);
    // The scene frame after the wrap at len - 1; false when s is short of it.
    bool wrapTarget(float len, float* target);
    // mod(x) = x - length * int(x / length); negative x stays negative.
    float wrapInLength(float x);
    float keyTime(int k);
};
