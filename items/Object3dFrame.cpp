/*
 * Runs one group of engine items through a frame. Each group call is passed to every item of
 * children in slot order through forEachItem, and some calls also set the group's own time, speed
 * or lighting field. updateState gates the per-frame work: checkUpdateOneTime sets it from the
 * distance between a given point and the root item, and while it is kFrozen the handler start, the
 * matrix product and the time advance return at once. Group time is kept beside the items' motion
 * times, and the reset, scene-frame and store/restore calls set both together.
 */
#include "items/Object3d.h"

#include <cmath>

#include "items/EngineObject3d.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Matris.h"

namespace {

const int kItemObject = 1;
// updateState values: with 0 every step runs, kUpdateOnce lets the steps run, and kFrozen makes
// them return early.
const int kFrozen = 2;
const int kUpdateOnce = 1;

// visit(item) for every item of the group, in slot order; empty slots are
// skipped. The per-frame steps run through here: one flat walk each.
template <class Visit>
void forEachItem(ObjectArrayList<EngineObject3d>* children, Visit visit) {
    // A null list or a null slot array gives no visits, and the size is read once, before the walk
    // starts.
    if (children == nullptr || children->elements == nullptr) return;
    ObjectElement<EngineObject3d>** slots = children->elements;
    const int n = children->size;
    for (int i = 0; i < n; ++i) {
        if (slots[i] != nullptr && slots[i]->object != nullptr) visit(*slots[i]->object);
    }
}

// visit(motion) for the current motion of every item that has one.
template <class Visit>
void forEachCurrentMotion(ObjectArrayList<EngineObject3d>* children, Visit visit) {
    forEachItem(children, [&](EngineObject3d& item) {
        if (item.currentMotion != nullptr) visit(*item.currentMotion);
    });
}

}  // namespace

// ---- Update one time ----

int Object3d::getUpdateOneTime() { return updateState; }

void Object3d::setUpdateOneTime(bool once) { updateState = once ? kUpdateOnce : 0; }

void Object3d::setUpdateOneTimeDistance(float distance) { updateDistance = distance; }

// While the mode is on, each call first moves kUpdateOnce to kFrozen and then sets kUpdateOnce
// again when the point lies closer than updateDistance to the root's calculated position, so a
// frozen group stays frozen while the point is farther. Example: with updateDistance 100, a point
// 150 away leaves the group frozen, and a point 50 away makes it kUpdateOnce.
void Object3d::checkUpdateOneTime(float x, float y, float z, bool) {
    if (updateState == 0 || root == nullptr) return;
    if (updateState == kUpdateOnce) updateState = kFrozen;
    const float dx = x - root->getCalculatedPositionX();
    const float dy = y - root->getCalculatedPositionY();
    const float dz = z - root->getCalculatedPositionZ();
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (distance < updateDistance) updateState = kUpdateOnce;
}

// ---- Per-frame steps ----

void Object3d::startSplineOrLinearHandler() {
    if (updateState == kFrozen) return;
    forEachItem(children, [](EngineObject3d& item) { item.startSplineOrLinearHandler(); });
    // Mode 1 is the scale pass of the parent order, which multiplies each child's scale by its
    // parent's; it runs after every item's handler has started, and it also returns early for a
    // one-item group.
    treeSortParentObject(1);
}

void Object3d::mulTheMatrisTogether() {
    if (updateState == kFrozen) return;
    forEachItem(children, [](EngineObject3d& item) { item.mulTheMatrisTogetherForObjectAndBones(); });
}

void Object3d::addCamera(EngineObject3d* camera) {
    forEachItem(children, [camera](EngineObject3d& item) { item.addCamera(camera); });
}

void Object3d::draw3dAcc(ObjectLinkedList<LightObject>* lights, float red, float green, float blue) {
    if (root == nullptr) return;
    // Items whose visible flag setVisibly cleared are skipped, and nothing is drawn without a root
    // item.
    forEachItem(children, [&](EngineObject3d& item) {
        if (item.visible != 0) item.draw3dAcc(lights, red, green, blue);
    });
}

void Object3d::increaseTime(float step, float firstFrame, float length) {
    if (updateState == kFrozen) return;
    const float advance = step * animSpeed;
    forEachItem(children, [&](EngineObject3d& item) {
        if (item.hold == 0.0f) item.increaseTime(advance, firstFrame, length);
    });
    // Example: with length 101, time 99.5 and advance 1, the time becomes 100.5, which reaches 100
    // and wraps to 0.5.
    time = time + advance;
    // One wrap only, even after a step longer than the scene.
    if (time >= length - 1.0f) time = time - (length - 1.0f);
}

// ---- Time and motion resets ----

void Object3d::setAnimSpeed(float speed) {
    animSpeed = speed;
    forEachItem(children, [speed](EngineObject3d& item) { item.animSpeed = speed; });
}

void Object3d::forceResetTimeForSplineOrLinearHandler(float t) {
    // Items without a current motion are skipped, but the group time is set to t either way.
    forEachItem(children, [t](EngineObject3d& item) {
        if (item.currentMotion != nullptr) item.resetAllMotion3d(t);
    });
    time = t;
}

void Object3d::forceResetTimeForSplineOrLinearHandler(String& motionName, float t) {
    forEachItem(children, [&](EngineObject3d& item) {
        if (item.currentMotion != nullptr) item.resetMotion3d(motionName, t);
    });
    time = t;
}

void Object3d::resetTimeForSplineOrLinearHandler(float length) {
    forEachCurrentMotion(children, [length](SplineOrLinearHandler& motion) { motion.resetTime(length); });
    // The group time loses length - 1 without any check, which is the amount increaseTime removes
    // when it wraps.
    time = time - (length - 1.0f);
}

void Object3d::setSceneFrame(float frame) {
    forEachCurrentMotion(children, [frame](SplineOrLinearHandler& motion) { motion.setSceneFrame(frame); });
    time = frame;
}

void Object3d::tempStoreSceneFrame() {
    forEachCurrentMotion(children, [](SplineOrLinearHandler& motion) { motion.tempStoreSceneFrame(); });
    storedTime = time;
}

void Object3d::tempRestoreSceneFrame() {
    forEachCurrentMotion(children, [](SplineOrLinearHandler& motion) { motion.tempRestoreSceneFrame(); });
    time = storedTime;
}

// ---- Settings handed to every item ----

void Object3d::setLighting(bool on) {
    lighting = on;
    forEachItem(children, [on](EngineObject3d& item) { item.setLighting(on); });
}

void Object3d::setVisibly(bool on) {
    forEachItem(children, [on](EngineObject3d& item) { item.visible = on ? 1 : 0; });
}

void Object3d::setPrecisionTMap(int precision) {
    forEachItem(children, [precision](EngineObject3d& item) { item.precisionTMap = precision; });
}

void Object3d::setLightOptionType(int option) {
    forEachItem(children, [option](EngineObject3d& item) { item.lightOptionType = option; });
}

void Object3d::loadLwoAndTextureForObjectChild(bool permanent, bool preCached) {
    forEachItem(children,
                [=](EngineObject3d& item) { item.loadLwoAndTextureForObjectChild(permanent, preCached); });
}

void Object3d::updateLwoObject() {
    forEachItem(children, [](EngineObject3d& item) { item.updateLwoObject(); });
}

void Object3d::checkWhichTexturesMostUsed() {
    forEachItem(children, [](EngineObject3d& item) { item.checkWhichTexturesMostUsed(); });
}

void Object3d::executeDirectionMovement(float step, ObjectArrayList<Object3d>* groups) {
    forEachItem(children, [&](EngineObject3d& item) { item.executeDirectionMovement(step, groups); });
}

void Object3d::reserveTree() {
    forEachItem(children, [](EngineObject3d& item) {
        // Only items of kind kItemObject are reserved; the copy then makes the precalculated
        // matrix the item's world matrix.
        if (item.itemKind != kItemObject) return;
        item.reserveTreeObject3dChild();
        Matris::copy4x4Matris(item.preCalcWorldMatrix, item.worldMatrix);
    });
}

void Object3d::draw() {}
