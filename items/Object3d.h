#pragma once

#include "assets/Loader.h"
#include "foundation/ObjectArrayList.h"
#include "foundation/ObjectLinkedList.h"
#include "foundation/String.h"

class EngineObject3d;
class ExludeLight;
class LightObject;
class LwoLoader;
class Object3dChildObject;
class SGI;
class ScreenHandler;
class SplineOrLinearHandler;

// One group of scene items built from one entry of a scene (a loaded object,
// a null object, a line, a light, a camera or a bone) together with the items
// later added to it. The group owns its items and keeps them in children, an
// array whose slots carry the items' names; it turns each item's parent
// reference into an index into that array, records the lights the scene file
// excludes for it and knows the texture names its models use.
//
// Parent references live in each item's current motion: parentIndex is
// 1-based into children, -1 makes the item the root of a tree of its own.
// The transform and scale passes run down those trees in a cached
// parent-before-child order (treeSortParentObject); every structural change
// ends with resizeTree, which drops that order so the next frame rebuilds it.
//
// Ownership: children with its items, the items taken out by the removals
// (kept alive in detachedChildren, because lights, cameras, collision records
// and other items may still point at them), textureUsedList,
// excludeLightList, the two pair lists and the two work queues. The texture
// lists, the screen handler, the model list and the scene's group array are
// shared and never freed here. root is one of the children (or of the
// detached items), never owned separately.
//
// The members live in four source files:
//   Object3d.cpp             construction, the adders, parent resolution,
//                            removal, bones, excluded lights, textures and
//                            the root accessors;
//   Object3dParentOrder.cpp  the cached parent-before-child order of the
//                            transform and scale passes and the parent
//                            products;
//   Object3dFrame.cpp        the per-frame steps, time and item settings;
//   Object3dCommands.cpp     the commands that address one item by name.
class Object3d {
public:
    // ---- Fields, in declaration order ----

    float storedTime;  // time saved by tempStoreSceneFrame
    float time;        // the group's own clock, in frames
    bool lighting;
    EngineObject3d* root;  // the principal item, set by whoever creates the group
    ScreenHandler* screenHandler;                 // shared
    ObjectLinkedList<SGI>* textureList;           // shared: the engine's first texture list
    ObjectLinkedList<SGI>* secondTextureList;     // shared: the engine's second texture list
    ObjectArrayList<EngineObject3d>* children;    // owned with its items; slots named
    ObjectArrayList<Object3d>* objectList;        // shared: the scene's groups
    ObjectLinkedList<String>* textureUsedList;    // owned; rebuilt by getTextureUsedList
    ObjectLinkedList<ExludeLight>* excludeLightList;  // owned
    // Breadth-first work queues of child positions, each ended by -2; room
    // for queueCapacity ints (one per child plus the terminator).
    int* parentQueue;
    int* childQueue;
    float childTempMatris[4][4];  // scratch of the parent products
    float parentTempMatris[4][4];
    float productTempMatris[4][4];
    ObjectLinkedList<LwoLoader>* lwoList;  // shared: the engine's models, keyed by model name
    float animSpeed;                       // factor on every time step of the group
    Loader loader;
    // Cached (parent, child) pairs: pair k in slots 2k and 2k+1, size 2 x
    // the number of pairs. Owned; the items they point at are not.
    ObjectArrayList<Object3dChildObject>* transformPairList;
    ObjectArrayList<Object3dChildObject>* scalePairList;
    bool parentCameraInTree;  // the last transform build met a child with a parent camera
    bool positionOnlyInTree;  // ... or a position-only child
    float updateDistance;     // distance that re-arms a frozen group
    int updateState;          // 0 always update, 1 update this frame, 2 frozen
    // Items taken out of children by the removals, alive until the group
    // goes, so that nothing still pointing at them dangles.
    ObjectLinkedList<EngineObject3d>* detachedChildren;
    int queueCapacity;  // ints each work queue has room for; 0 without queues

    // ---- Construction and destruction ----

    // The engine's two texture lists, its screen handler and model list, and
    // the scene's array of groups; all shared, none owned.
    Object3d(ObjectLinkedList<SGI>* textureList, ObjectLinkedList<SGI>* secondTextureList,
             ScreenHandler* screenHandler, ObjectLinkedList<LwoLoader>* lwoList,
             ObjectArrayList<Object3d>* objectList);
    ~Object3d();

    Object3d(const Object3d&) = delete;
    Object3d& operator=(const Object3d&) = delete;

    // ---- Adders: each returns the item it added, null when it added none ----

    // An object item for the model at path, named by the path's base name
    // (the text after the last "/", before the last "."). The model is taken
    // from lwoList, or loaded from its cache files and added there; without
    // a model the item is a null object. An empty groupName becomes the base
    // name followed by "Group", written back into the caller's String.
    // With nullObject set nothing is loaded: the item and its slot are named
    // by the whole path and the group name is kept as given.
    EngineObject3d* addLwoObject(String& path, bool nullObject, String& groupName, Object3d* owner);
    EngineObject3d* addLwoObject(String& path, String& groupName, Object3d* owner);
    // A line item from (x1, y1, z1) to (x2, y2, z2) in a slot named name; the
    // item's own name and group name stay empty. Parents are resolved again.
    EngineObject3d* addLine(String& name, float x1, float y1, float z1, float x2, float y2, float z2,
                            Object3d* owner);
    // Take over an item the caller made: it becomes a null object named
    // name, in group groupName (name + "Group" when empty). Null: nothing.
    EngineObject3d* addLightObject(String name, String groupName, EngineObject3d* item);
    EngineObject3d* addBoneObject(String name, String groupName, EngineObject3d* item);
    EngineObject3d* addCameraObject(String name, String groupName, EngineObject3d* item);
    // Records a light (item kind and number) the scene file excludes.
    void addExludeLight(int kind, int number);

    // ---- Parents and structure ----

    // Resolves every item's parent reference into parentIndex (by slot name,
    // or by item kind and number), then prepares every bone of the group.
    void correctParentName();
    // The 1-based position in children of the number-th item of that kind
    // that has a current motion (for bones: among the bones of the
    // objectNumber-th object item); -1 when there is none.
    int findParentObject(int objectNumber, int kind, int number);
    // Select the named motion on every item, then resolve parents again.
    void setMotion3d(String& name, float t);
    void setMotion3dFrame(String& name, float frame);
    // Drops the cached pair lists and makes fresh work queues for the
    // present number of children.
    void resizeTree();
    // Takes every item of that group name out of children (kept alive in
    // detachedChildren), then resolves parents and drops the cached order.
    void removeGroup(String& groupName);
    // The same after making root a null object.
    void removeGroupAndSetRootNull(String& groupName);
    // Skin information of every object item and the bone chain of every bone.
    void createBones();

    // ---- Excluded lights, models and textures ----

    // True when an excluded light has that number (the kind is not looked at).
    bool checkIfExludeLight(int number);
    // Asks about every light of the list and changes nothing: excluded
    // lights do not change the drawing.
    void lightingChoose(ObjectLinkedList<LightObject>* lights, bool on);
    // Loads a model into the engine's model list through the loader.
    void lwoLoad(String& name);
    // Every texture name the items' models use, once each, in order of first
    // use. The list belongs to the group and is rebuilt by every call.
    ObjectLinkedList<String>* getTextureUsedList();

    // ---- Root and time accessors ----

    // The root's default position; 0.0 without a root.
    float getXPosition();
    float getYPosition();
    float getZPosition();
    // The setters do nothing without a root. The angles go to the root's
    // defaultHeading (X), defaultPitch (Y) and defaultBank (Z).
    void setXPosition(float x);
    void setYPosition(float y);
    void setZPosition(float z);
    void setXAngle(float angle);
    void setYAngle(float angle);
    void setZAngle(float angle);
    float getMotion3dTime();
    // defaultPitch of the first child named name.
    void setDefualtYAngle(String& name, float angle);

    // ---- Parent order (Object3dParentOrder.cpp) ----

    // Passes scales (mode 1) or world matrices (mode 0) from parents to
    // children in breadth-first parent-before-child order. The first call
    // after resizeTree builds the order and applies each product as it
    // records it; later calls replay the cached pairs. Nothing happens for a
    // group of exactly one child or a frozen group (updateState 2).
    void treeSortParentObject(int mode);
    // Replays the cached pairs of the mode; true when both pair lists exist.
    bool parentMulListInit(int mode);
    // child world := child world x parent world (affine product).
    void calculateParent(EngineObject3d* parent, EngineObject3d* child);
    // The child keeps its own rotation and scale; its position is carried
    // through the parent's world matrix.
    void calculateParentWithPositionOnly(EngineObject3d* parent, EngineObject3d* child);
    // child world := child world x the inverse of its parent camera's world
    // matrix, with the parent's world position as translation.
    void calculateParentCamera(EngineObject3d* parent, EngineObject3d* child);

    // ---- Per-frame steps, time and item settings (Object3dFrame.cpp) ----
    //
    // Each walks the children in order and skips empty slots. updateState:
    // 0 always update; 1 update during this frame, then freeze; 2 frozen: no
    // evaluation, matrices, parent passes or time advance, but still drawn.

    int getUpdateOneTime();
    // 1 (update once, then freeze) or 0 (always update).
    void setUpdateOneTime(bool once);
    void setUpdateOneTimeDistance(float distance);
    // After the group is drawn: state 1 becomes 2, then back to 1 when the
    // viewer at (x, y, z) is nearer than updateDistance to the root's world
    // position. Nothing in state 0 or without a root; the bool is not used.
    void checkUpdateOneTime(float x, float y, float z, bool);
    // Every item's motion evaluated, then the scale pass; not when frozen.
    void startSplineOrLinearHandler();
    // Every item's own world matrix; not when frozen.
    void mulTheMatrisTogether();
    // Every item's camera-space matrix through camera.
    void addCamera(EngineObject3d* camera);
    // Every visible item drawn, in order; nothing without a root.
    void draw3dAcc(ObjectLinkedList<LightObject>* lights, float red, float green, float blue);
    // Not when frozen: every item whose hold is 0.0 advances by step x
    // animSpeed, and so does time, which wraps once by length - 1.
    void increaseTime(float step, float firstFrame, float length);

    // animSpeed of the group and every item.
    void setAnimSpeed(float speed);
    // Every motion of every item with a current motion restarts at t (or
    // only the motions of that name); time := t.
    void forceResetTimeForSplineOrLinearHandler(float t);
    void forceResetTimeForSplineOrLinearHandler(String& motionName, float t);
    // Every current motion wraps at length; time -= length - 1.
    void resetTimeForSplineOrLinearHandler(float length);
    // Every current motion to scene frame frame; time := frame.
    void setSceneFrame(float frame);
    // The local times of every current motion's channels and the group's
    // time, kept and put back (the channels' scene frames are not).
    void tempStoreSceneFrame();
    void tempRestoreSceneFrame();

    // Settings handed to every item.
    void setLighting(bool on);
    void setVisibly(bool on);
    void setPrecisionTMap(int precision);
    void setLightOptionType(int option);
    void loadLwoAndTextureForObjectChild(bool permanent, bool preCached);
    void updateLwoObject();
    void checkWhichTexturesMostUsed();
    // One frame of direction movement of every item, on the scene's groups.
    void executeDirectionMovement(float step, ObjectArrayList<Object3d>* groups);
    // Object items: the look-ahead world matrix through their in-group
    // parents becomes their world matrix.
    void reserveTree();
    // Does nothing: groups draw with draw3dAcc.
    void draw();

    // ---- Commands by child name (Object3dCommands.cpp) ----
    //
    // Each finds the first slot of children whose name is childName
    // (sameName; a matching slot without an item counts as not found), then
    // sets or reads one field of that item or hands the call on to it or to
    // its current motion. Not found (or, for the motion members, no current
    // motion): setters do nothing, getters return the value given.

    // The item; null.
    EngineObject3d* getObject3dChildByName(String& childName);
    // defaultPositionX, Y, Z; getters 0.0.
    void setDefualtXPosition(String& childName, float value);
    void setDefualtYPosition(String& childName, float value);
    void setDefualtZPosition(String& childName, float value);
    float getDefualtXPosition(String& childName);
    float getDefualtYPosition(String& childName);
    float getDefualtZPosition(String& childName);
    // defaultHeading (X), defaultBank (Z); defaultPitch is setDefualtYAngle.
    void setDefualtXAngle(String& childName, float angle);
    void setDefualtZAngle(String& childName, float angle);
    void setTransparent(String& childName, bool on);
    void setTransparentZWriteEnable(String& childName, bool on);
    // The item takes only its parent's position from now on.
    void calcPositionOnly(String& childName);
    void setZBuffer(String& childName, bool on);
    void setLighting(String& childName, bool on);
    void setLineVisibly(String& childName, bool on);
    void setLineColour(String& childName, unsigned char red, unsigned char green, unsigned char blue);
    void setLineXYZ(String& childName, float x1, float y1, float z1, float x2, float y2, float z2);
    void setLineXYZ(String& childName, EngineObject3d* start, EngineObject3d* end);
    void setParentCamera(String& childName, EngineObject3d* camera);
    void setCamera(String& childName, EngineObject3d* camera);
    void setLwoToNull(String& childName);
    void setLwo(String& childName, String& modelName);
    // True when the item took the motion over; on false (no such child, or
    // the item already holds a motion of that name) the caller keeps it.
    bool addMotion3d(SplineOrLinearHandler* motion, String& childName, String& motionName);
    // The item's motion of that name becomes current (restarted at t, or put
    // at frame); parents are resolved again whether or not the child exists.
    void setMotion3d(String& childName, String& motionName, float t);
    void setMotion3dFrame(String& childName, String& motionName, float frame);
    // Key keyIndex of channel 0, 1, 2 (position) or 6, 7, 8 (size).
    void setObjectChildXPositionMotion(String& childName, float value, int keyIndex);
    void setObjectChildYPositionMotion(String& childName, float value, int keyIndex);
    void setObjectChildZPositionMotion(String& childName, float value, int keyIndex);
    void setObjectChildXSizeMotion(String& childName, float value, int keyIndex);
    void setObjectChildYSizeMotion(String& childName, float value, int keyIndex);
    void setObjectChildZSizeMotion(String& childName, float value, int keyIndex);
    void setChannelAllValues(String& childName, int channel, float value);
    // Every channel restarts at frame 0; the float has no effect.
    void forceResetForMotion3d(String& childName, float t);
    // Whether channel 0 reached its last key (true without channel 0); false.
    bool checkIfMotion3dForObject3dIsFinished(String& childName);
    // Channel 0's end behaviour (0 without channel 0); -1.
    int getEndBehavior(String& childName);
    // The evaluated position, the world position and the look-ahead
    // position; -1.0.
    float getXPosition(String& childName);
    float getYPosition(String& childName);
    float getZPosition(String& childName);
    float getCalculatedXPosition(String& childName);
    float getCalculatedYPosition(String& childName);
    float getCalculatedZPosition(String& childName);
    float getCalculatedXPositionPreCalc(String& childName);
    float getCalculatedYPositionPreCalc(String& childName);
    float getCalculatedZPositionPreCalc(String& childName);

private:
    // Takes the item over into a slot named slotName, then drops the cached
    // order.
    EngineObject3d* appendChild(EngineObject3d* item, const String& slotName);
    // The shared part of the light, bone and camera adders.
    EngineObject3d* takeOverItem(const String& name, String groupName, EngineObject3d* item);
    // The model of that key in lwoList, or one loaded from path and added
    // there; null when none can be had.
    LwoLoader* findOrLoadModel(const String& path, const String& key);
    // select (the item's setMotion3d or setMotion3dFrame) on every item, or
    // only on the first child of that name when childName is given, then
    // parents resolved again; the cached order goes when any item's parent
    // index changed.
    void selectMotion(void (EngineObject3d::*select)(String&, float), String& name, float value,
                      String* childName = nullptr);
    // The position of the first item of that group name; -1 when none.
    int indexOfGroupName(const String& groupName);
    // The 1-based parent index of every item's current motion (0 for an item
    // without one), to tell whether a command changed the trees.
    void collectParentIndices(int* out, int n);
    bool parentIndicesDiffer(const int* before, int n);
    // Frees both work queues.
    void freeQueues();
    // Makes sure both work queues hold at least n ints.
    void reserveQueues(int n);
    // The breadth-first walk of one mode into a new pair list.
    void buildPairList(int mode);
    // Records the pair at slots k, k + 1 of list.
    static void storePair(ObjectArrayList<Object3dChildObject>* list, int k, EngineObject3d* parent,
                          EngineObject3d* child);
    // Sets the flag of the kind of special child met (parent camera or
    // position-only) while a transform order is built.
    void noteSpecialChild(EngineObject3d* child);
    // The product of one transform pair, chosen by the child's present
    // fields: parent camera, position-only, or the plain parent product.
    void applyTransformChoosing(EngineObject3d* parent, EngineObject3d* child);
    static void applyScale(EngineObject3d* parent, EngineObject3d* child);
};
