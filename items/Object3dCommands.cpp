/*
 * Runs the group's commands that address one item by its slot name. Each command looks the item up
 * through getObject3dChildByName, then writes or reads one of its fields, hands the call to the
 * item, or hands it to the item's current motion. Four small templates carry the lookup and the
 * fallback, so no command body tests for a missing item itself. Two commands also raise a group
 * flag that changes how a cached transform order is replayed. The motion selectors go through
 * selectMotion, which resolves parents again afterwards.
 */
#include "items/Object3d.h"

#include "items/EngineObject3d.h"
#include "items/SplineOrLinearHandler.h"

// Every command finds its item with getObject3dChildByName: the first slot
// of that name (sameName), where a slot without an item ends the search as "not
// found". The motion commands then need the item's current motion.

namespace {

const float kNoPosition = -1.0f;

// act(item) on the item of that name, when there is one.
template <class Act>
void onChild(Object3d& group, String& childName, Act act) {
    // act is called at most once, synchronously, and only with a live item. Lambdas that capture
    // arguments by reference are therefore fine.
    EngineObject3d* item = group.getObject3dChildByName(childName);
    if (item != nullptr) act(*item);
}

// read(item) of the item of that name; notFound without one.
template <class T, class Read>
T readChild(Object3d& group, String& childName, T notFound, Read read) {
    // On a miss, notFound is returned unchanged. Otherwise read's result is converted to T.
    EngineObject3d* item = group.getObject3dChildByName(childName);
    return item != nullptr ? read(*item) : notFound;
}

// act(motion) on the current motion of the item of that name.
template <class Act>
void onChildMotion(Object3d& group, String& childName, Act act) {
    // Both the item and its current motion must exist. act then works on whichever motion is
    // current at the moment of the call, not on one chosen by name.
    EngineObject3d* item = group.getObject3dChildByName(childName);
    if (item != nullptr && item->currentMotion != nullptr) act(*item->currentMotion);
}

// The read form of onChildMotion. notFound covers both a missing item and an item without a
// current motion.
template <class T, class Read>
T readChildMotion(Object3d& group, String& childName, T notFound, Read read) {
    EngineObject3d* item = group.getObject3dChildByName(childName);
    return item != nullptr && item->currentMotion != nullptr ? read(*item->currentMotion) : notFound;
}

}  // namespace

EngineObject3d* Object3d::getObject3dChildByName(String& childName) {
    // Without a children array every command below becomes a no-op, or returns its fallback value.
    return children != nullptr ? children->getObject(childName) : nullptr;
}

// ---- Default position and angles ----

void Object3d::setDefualtXPosition(String& childName, float value) {
    // value is captured by copy. The item's own fields are written directly, with no recomputation
    // here.
    onChild(*this, childName, [value](EngineObject3d& item) { item.defaultPositionX = value; });
}
void Object3d::setDefualtYPosition(String& childName, float value) {
    onChild(*this, childName, [value](EngineObject3d& item) { item.defaultPositionY = value; });
}
void Object3d::setDefualtZPosition(String& childName, float value) {
    onChild(*this, childName, [value](EngineObject3d& item) { item.defaultPositionZ = value; });
}
float Object3d::getDefualtXPosition(String& childName) {
    return readChild(*this, childName, 0.0f, [](EngineObject3d& item) { return item.defaultPositionX; });
}
float Object3d::getDefualtYPosition(String& childName) {
    return readChild(*this, childName, 0.0f, [](EngineObject3d& item) { return item.defaultPositionY; });
}
float Object3d::getDefualtZPosition(String& childName) {
    return readChild(*this, childName, 0.0f, [](EngineObject3d& item) { return item.defaultPositionZ; });
}
void Object3d::setDefualtXAngle(String& childName, float angle) {
    // The X angle is stored as defaultHeading. The Y angle (defaultPitch) is set by
    // setDefualtYAngle instead.
    onChild(*this, childName, [angle](EngineObject3d& item) { item.defaultHeading = angle; });
}
void Object3d::setDefualtZAngle(String& childName, float angle) {
    // The Z angle is stored as defaultBank.
    onChild(*this, childName, [angle](EngineObject3d& item) { item.defaultBank = angle; });
}

// ---- Flags and item settings ----

void Object3d::setTransparent(String& childName, bool on) {
    // The bool is stored as the int 1 or 0.
    onChild(*this, childName, [on](EngineObject3d& item) { item.transparent = on ? 1 : 0; });
}
void Object3d::setTransparentZWriteEnable(String& childName, bool on) {
    onChild(*this, childName, [on](EngineObject3d& item) { item.transparentZWrite = on ? 1 : 0; });
}
void Object3d::calcPositionOnly(String& childName) {
    // this is captured only to raise the group flag. The flag rises only when the item is found,
    // and nothing in this file lowers it.
    onChild(*this, childName, [this](EngineObject3d& item) {
        item.positionOnly = 1;
        // A transform order built before would go on passing the whole
        // parent matrix: its replay now looks at every child's own fields.
        positionOnlyInTree = true;
    });
}
void Object3d::setZBuffer(String& childName, bool on) {
    // The ZBuffer, lighting and line settings are handed to the item's own setters unchanged.
    onChild(*this, childName, [on](EngineObject3d& item) { item.setZBuffer(on); });
}
void Object3d::setLighting(String& childName, bool on) {
    onChild(*this, childName, [on](EngineObject3d& item) { item.setLighting(on); });
}
void Object3d::setLineVisibly(String& childName, bool on) {
    onChild(*this, childName, [on](EngineObject3d& item) { item.setLineVisibly(on); });
}
void Object3d::setLineColour(String& childName, unsigned char red, unsigned char green, unsigned char blue) {
    onChild(*this, childName, [=](EngineObject3d& item) { item.setLineColour(red, green, blue); });
}
void Object3d::setLineXYZ(String& childName, float x1, float y1, float z1, float x2, float y2, float z2) {
    onChild(*this, childName, [=](EngineObject3d& item) { item.setLineXYZ(x1, y1, z1, x2, y2, z2); });
}
void Object3d::setLineXYZ(String& childName, EngineObject3d* start, EngineObject3d* end) {
    onChild(*this, childName, [=](EngineObject3d& item) { item.setLineXYZ(start, end); });
}
void Object3d::setParentCamera(String& childName, EngineObject3d* camera) {
    onChild(*this, childName, [this, camera](EngineObject3d& item) {
        item.setParentCamera(camera);
        // As in calcPositionOnly: the replay of a built order must see it.
        parentCameraInTree = true;
    });
}
// Unlike setParentCamera, this raises no group flag. It does not alter the parent products of a
// cached order.
void Object3d::setCamera(String& childName, EngineObject3d* camera) {
    onChild(*this, childName, [camera](EngineObject3d& item) { item.setCamera(camera); });
}
void Object3d::setLwoToNull(String& childName) {
    // The item becomes a null object. Parents are not resolved again and the cached order is kept.
    onChild(*this, childName, [](EngineObject3d& item) { item.setNullObject(); });
}
void Object3d::setLwo(String& childName, String& modelName) {
    // modelName is captured by reference. This is valid because the lambda runs inside this call.
    onChild(*this, childName, [&modelName](EngineObject3d& item) { item.selectLwoObject(modelName); });
}

// ---- Motions ----

bool Object3d::addMotion3d(SplineOrLinearHandler* motion, String& childName, String& motionName) {
    // false means either that no child has the name or that the item refused the motion. In both
    // cases the caller still owns motion.
    return readChild(*this, childName, false,
                     [&](EngineObject3d& item) { return item.addMotion3d(motion, motionName); });
}

void Object3d::setMotion3d(String& childName, String& motionName, float t) {
    // Passing &childName limits the selection to the first child of that name. For example,
    // setMotion3d("arm", "walk", 0) selects walk on arm only, then resolves parents for the whole
    // group.
    selectMotion(&EngineObject3d::setMotion3d, motionName, t, &childName);
}

void Object3d::setMotion3dFrame(String& childName, String& motionName, float frame) {
    // The same limited selection, putting the motion at frame instead of restarting it.
    selectMotion(&EngineObject3d::setMotion3dFrame, motionName, frame, &childName);
}

void Object3d::setObjectChildXPositionMotion(String& childName, float value, int keyIndex) {
    // Channels 0, 1 and 2 hold position. keyIndex is passed through unchecked here, so any range
    // rule is the motion's own.
    onChildMotion(*this, childName, [=](SplineOrLinearHandler& motion) { motion.setChannelValue(0, value, keyIndex); });
}
void Object3d::setObjectChildYPositionMotion(String& childName, float value, int keyIndex) {
    onChildMotion(*this, childName, [=](SplineOrLinearHandler& motion) { motion.setChannelValue(1, value, keyIndex); });
}
void Object3d::setObjectChildZPositionMotion(String& childName, float value, int keyIndex) {
    onChildMotion(*this, childName, [=](SplineOrLinearHandler& motion) { motion.setChannelValue(2, value, keyIndex); });
}
void Object3d::setObjectChildXSizeMotion(String& childName, float value, int keyIndex) {
    // Channels 6, 7 and 8 hold size. These take the same unchecked keyIndex as the position
    // setters.
    onChildMotion(*this, childName, [=](SplineOrLinearHandler& motion) { motion.setChannelValue(6, value, keyIndex); });
}
void Object3d::setObjectChildYSizeMotion(String& childName, float value, int keyIndex) {
    onChildMotion(*this, childName, [=](SplineOrLinearHandler& motion) { motion.setChannelValue(7, value, keyIndex); });
}
void Object3d::setObjectChildZSizeMotion(String& childName, float value, int keyIndex) {
    onChildMotion(*this, childName, [=](SplineOrLinearHandler& motion) { motion.setChannelValue(8, value, keyIndex); });
}
void Object3d::setChannelAllValues(String& childName, int channel, float value) {
    // channel is forwarded as given, with no range check here.
    onChildMotion(*this, childName, [=](SplineOrLinearHandler& motion) { motion.setChannelAllValues(channel, value); });
}
void Object3d::forceResetForMotion3d(String& childName, float t) {
    // t is forwarded to the current motion's forceResetTime.
    onChildMotion(*this, childName, [t](SplineOrLinearHandler& motion) { motion.forceResetTime(t); });
}
bool Object3d::checkIfMotion3dForObject3dIsFinished(String& childName) {
    // Only channel 0 is asked. A miss also returns false, which reads the same as "not finished
    // yet".
    return readChildMotion(*this, childName, false, [](SplineOrLinearHandler& motion) { return motion.endOfTime(0); });
}
int Object3d::getEndBehavior(String& childName) {
    // -1 signals a missing item or a missing current motion. A found motion returns its channel-0
    // end behaviour.
    return readChildMotion(*this, childName, -1,
                           [](SplineOrLinearHandler& motion) { return motion.getEndBehavior(0); });
}

// ---- Positions ----

float Object3d::getXPosition(String& childName) {
    // The evaluated position. These getters and the two families below all share the -1.0
    // fallback.
    return readChild(*this, childName, kNoPosition, [](EngineObject3d& item) { return item.getPositionX(); });
}
float Object3d::getYPosition(String& childName) {
    return readChild(*this, childName, kNoPosition, [](EngineObject3d& item) { return item.getPositionY(); });
}
float Object3d::getZPosition(String& childName) {
    return readChild(*this, childName, kNoPosition, [](EngineObject3d& item) { return item.getPositionZ(); });
}
float Object3d::getCalculatedXPosition(String& childName) {
    // The world position, read from the item's computed matrix values.
    return readChild(*this, childName, kNoPosition,
                     [](EngineObject3d& item) { return item.getCalculatedPositionX(); });
}
float Object3d::getCalculatedYPosition(String& childName) {
    return readChild(*this, childName, kNoPosition,
                     [](EngineObject3d& item) { return item.getCalculatedPositionY(); });
}
float Object3d::getCalculatedZPosition(String& childName) {
    return readChild(*this, childName, kNoPosition,
                     [](EngineObject3d& item) { return item.getCalculatedPositionZ(); });
}
float Object3d::getCalculatedXPositionPreCalc(String& childName) {
    // The look-ahead position. reserveTree can turn its matrix into the item's world matrix.
    return readChild(*this, childName, kNoPosition,
                     [](EngineObject3d& item) { return item.getCalculatedPositionXPreCalc(); });
}
float Object3d::getCalculatedYPositionPreCalc(String& childName) {
    return readChild(*this, childName, kNoPosition,
                     [](EngineObject3d& item) { return item.getCalculatedPositionYPreCalc(); });
}
float Object3d::getCalculatedZPositionPreCalc(String& childName) {
    return readChild(*this, childName, kNoPosition,
                     [](EngineObject3d& item) { return item.getCalculatedPositionZPreCalc(); });
}
