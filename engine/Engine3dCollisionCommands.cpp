// Commands by scene name that register collision, event and visibility
// tests between named items, read event results, tune, select and remove
// tests, and choose the scene's check object.
#include "engine/Engine3d.h"
#include "items/CollisionObject.h"
#include "scenes/Scene3d.h"

namespace {

// The flag an event record of that kind sets; false without a record.
bool xEventOf(const CollisionObject* record) { return record != nullptr && record->eventHitType2 != 0; }
// Y records read eventHitType3 and X records eventHitType2; any non-zero value counts as set, so 2
// or -1 both give true.
bool yEventOf(const CollisionObject* record) { return record != nullptr && record->eventHitType3 != 0; }

}  // namespace

// ---- Registration ----

void Engine3d::addXCollision(String scene, String a1, String a2, String a3, String a4, String a5, String a6,
                             String a7, String a8, String a9) {
    // The nine- and eight-string overloads pass their strings through in the same order; the
    // shorter form just has no ninth, and Scene3d has a matching overload for each.
    withScene(scene, [&](Scene3d* target) { target->addXCollision(a1, a2, a3, a4, a5, a6, a7, a8, a9); });
}

void Engine3d::addXCollision(String scene, String a1, String a2, String a3, String a4, String a5, String a6,
                             String a7, String a8) {
    withScene(scene, [&](Scene3d* target) { target->addXCollision(a1, a2, a3, a4, a5, a6, a7, a8); });
}

void Engine3d::addYCollision(String scene, String a1, String a2, String a3, String a4, String a5, String a6,
                             String a7, String a8, String a9) {
    withScene(scene, [&](Scene3d* target) { target->addYCollision(a1, a2, a3, a4, a5, a6, a7, a8, a9); });
}

void Engine3d::addYCollision(String scene, String a1, String a2, String a3, String a4, String a5, String a6,
                             String a7, String a8) {
    // addYCollision mirrors addXCollision argument for argument.
    withScene(scene, [&](Scene3d* target) { target->addYCollision(a1, a2, a3, a4, a5, a6, a7, a8); });
}

// The six names go to Scene3d::addXEvent in the order received; addYEvent below takes the same six
// in the same order.
void Engine3d::addXEvent(String scene, String ownerGroup, String ownerItem, String pathGroup, String name,
                         String fromItem, String toItem) {
    withScene(scene,
              [&](Scene3d* target) { target->addXEvent(ownerGroup, ownerItem, pathGroup, name, fromItem, toItem); });
}

void Engine3d::addYEvent(String scene, String ownerGroup, String ownerItem, String pathGroup, String name,
                         String fromItem, String toItem) {
    withScene(scene,
              [&](Scene3d* target) { target->addYEvent(ownerGroup, ownerItem, pathGroup, name, fromItem, toItem); });
}

void Engine3d::addCheckObjectVisible(String scene, String viewGroup, String itemGroup, String name, String item,
                                     String targetGroup) {
    withScene(scene,
              [&](Scene3d* target) { target->addCheckObjectVisible(viewGroup, itemGroup, name, item, targetGroup); });
}

// In this four-string form name comes second and itemGroup third, the reverse of the five-string
// overload above, so switching between the two forms means reordering those arguments.
void Engine3d::addCheckObjectVisible(String scene, String viewGroup, String name, String itemGroup,
                                     String targetGroup) {
    withScene(scene, [&](Scene3d* target) { target->addCheckObjectVisible(viewGroup, name, itemGroup, targetGroup); });
}

void Engine3d::addCheckObjectSight(String scene, String group, String item, String name) {
    withScene(scene, [&](Scene3d* target) { target->addCheckObjectSight(group, item, name); });
}

// As with the other pairs here, the shorter overload drops item from between group and name.
void Engine3d::addCheckObjectSight(String scene, String group, String name) {
    withScene(scene, [&](Scene3d* target) { target->addCheckObjectSight(group, name); });
}

// ---- Event results ----
//
// The getters read the flag the last run left in the record; they evaluate
// nothing.

bool Engine3d::getXEvent(String scene, String group, String item, String name) {
    // When getCollisionObject returns null, xEventOf gives false, the same answer as an unset flag
    // or the fromScene fallback, so false alone does not show that the test exists.
    return fromScene(scene, false,
                     [&](Scene3d* target) { return xEventOf(target->getCollisionObject(group, item, name)); });
}

bool Engine3d::getXEvent(String scene, String group, String name) {
    return fromScene(scene, false, [&](Scene3d* target) { return xEventOf(target->getCollisionObject(group, name)); });
}

// Same lookup as getXEvent, but the flag tested is eventHitType3 through yEventOf.
bool Engine3d::getYEvent(String scene, String group, String item, String name) {
    return fromScene(scene, false,
                     [&](Scene3d* target) { return yEventOf(target->getCollisionObject(group, item, name)); });
}

bool Engine3d::getYEvent(String scene, String group, String name) {
    return fromScene(scene, false, [&](Scene3d* target) { return yEventOf(target->getCollisionObject(group, name)); });
}

// ---- Tuning and selection ----

void Engine3d::setCollisionDistanceFall(String scene, String group, String item, String name, float fall) {
    // The fall value is forwarded as given; no range check happens in this layer.
    withScene(scene, [&](Scene3d* target) { target->setCollisionDistanceFall(group, item, name, fall); });
}

void Engine3d::setCollisionDistanceFall(String scene, String group, String name, float fall) {
    withScene(scene, [&](Scene3d* target) { target->setCollisionDistanceFall(group, name, fall); });
}

void Engine3d::setCollisionDistanceLimits(String scene, String group, String item, String name, float lower,
                                          float upper) {
    // lower and upper reach the scene in that order without being compared here, so (5, 2) arrives
    // as lower 5 and upper 2.
    withScene(scene, [&](Scene3d* target) { target->setCollisionDistanceLimits(group, item, name, lower, upper); });
}

void Engine3d::setCollisionDistanceLimits(String scene, String group, String name, float lower, float upper) {
    withScene(scene, [&](Scene3d* target) { target->setCollisionDistanceLimits(group, name, lower, upper); });
}

void Engine3d::setCollisionObject(String scene, String group, String item, String name) {
    // Selects by the same group, item and name keys that the event getters and the removers take.
    withScene(scene, [&](Scene3d* target) { target->setCollisionObject(group, item, name); });
}

void Engine3d::setCollisionObject(String scene, String group, String name) {
    withScene(scene, [&](Scene3d* target) { target->setCollisionObject(group, name); });
}

// ---- Removal ----

void Engine3d::removeCollisionObject(String scene, String group, String item, String name) {
    // Removes the record named by group, item and name, the key the event getters also use.
    withScene(scene, [&](Scene3d* target) { target->removeCollisionObject(group, item, name); });
}

void Engine3d::removeCollisionObject(String scene, String group, String name) {
    withScene(scene, [&](Scene3d* target) { target->removeCollisionObject(group, name); });
}

void Engine3d::removeCollisionObjects(String scene, String group, String item) {
    // The removeCollisionObjects overloads widen as arguments drop away: group and item, then
    // group alone, then only the scene name, each passed straight to the matching Scene3d method.
    withScene(scene, [&](Scene3d* target) { target->removeCollisionObjects(group, item); });
}

void Engine3d::removeCollisionObjects(String scene, String group) {
    withScene(scene, [&](Scene3d* target) { target->removeCollisionObjects(group); });
}

void Engine3d::removeCollisionObjects(String scene) {
    withScene(scene, [](Scene3d* target) { target->removeCollisionObjects(); });
}

// ---- Check object ----

void Engine3d::setCheckObject(String scene, String group) {
    // Takes a group name only, with no item or test name, unlike the collision setters above.
    withScene(scene, [&](Scene3d* target) { target->setCheckObject(group); });
}
