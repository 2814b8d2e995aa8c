// Scene3d: collision, event and visibility checks registered between named
// items, and their adjustment and removal by check name. A registration
// finds every group, item and root it needs first and registers only when
// all of them exist, so a misspelt name changes nothing (and hides nothing).
#include "items/CollisionObject.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "scenes/Scene3d.h"

namespace {

// Type codes passed unchanged to EngineObject3d::addCollisionObject. X and Y collisions use the
// seven-pointer form, events use the two-probe form, and visibility uses the entry-and-target
// form.
const int kCollisionX = 0;
const int kCollisionY = 1;
const int kEventX = 2;
const int kEventY = 3;
const int kVisibilityEntry = 4;
// The sight type: no member registers it; the generic forms hide the owner.
const int kSightCheck = 5;

// These helpers accept null, so a chain of lookups needs only one null test at its end. A missing
// group gives null here instead of being dereferenced, and childOf also gives null when the group
// exists but has no child of that name.
EngineObject3d* rootOf(Object3d* group) { return group != nullptr ? group->root : nullptr; }

EngineObject3d* childOf(Object3d* group, String& name) {
    return group != nullptr ? group->getObject3dChildByName(name) : nullptr;
}

}  // namespace

// ---- Registration by type ----

void Scene3d::addXCollision(String& ownerGroup, String& itemGroup, String& name, String& item1, String& item2,
                            String& item3, String& item4, String& item5, String& lastGroup) {
    // In this form every item comes from the single itemGroup, while the owner and the rebuild
    // target are roots of their own groups.
    addCollisionObject(kCollisionX, ownerGroup, itemGroup, name, item1, item2, item3, item4, item5, lastGroup);
}

void Scene3d::addYCollision(String& ownerGroup, String& itemGroup, String& name, String& item1, String& item2,
                            String& item3, String& item4, String& item5, String& lastGroup) {
    addCollisionObject(kCollisionY, ownerGroup, itemGroup, name, item1, item2, item3, item4, item5, lastGroup);
}

// Unlike the overload above, probeStart, probeEnd and moved are the roots of three separate
// groups. Only the angle item and the bounds item are looked up as named children.
void Scene3d::addXCollision(String& ownerGroup, String& name, String& ownerItem, String& secondGroup,
                            String& thirdGroup, String& fourthGroup, String& fourthItem, String& lastGroup) {
    addCollisionObject(kCollisionX, ownerGroup, name, ownerItem, secondGroup, thirdGroup, fourthGroup, fourthItem,
                       lastGroup);
}

void Scene3d::addYCollision(String& ownerGroup, String& name, String& ownerItem, String& secondGroup,
                            String& thirdGroup, String& fourthGroup, String& fourthItem, String& lastGroup) {
    addCollisionObject(kCollisionY, ownerGroup, name, ownerItem, secondGroup, thirdGroup, fourthGroup, fourthItem,
                       lastGroup);
}

void Scene3d::addCheckObjectVisible(String& ownerGroup, String& itemGroup, String& name, String& item,
                                    String& targetGroup) {
    // Visibility checks go through the same registration as collisions but with type 4, so the
    // kSightCheck branch in that registration leaves visibility untouched.
    addCollisionObject(kVisibilityEntry, ownerGroup, itemGroup, name, item, targetGroup);
}

void Scene3d::addCheckObjectVisible(String& ownerGroup, String& name, String& itemGroup, String& targetGroup) {
    addCollisionObject(kVisibilityEntry, ownerGroup, name, itemGroup, targetGroup);
}

// Events attach to a named child item of ownerGroup rather than to the group root, and they carry
// only two probe items.
void Scene3d::addXEvent(String& ownerGroup, String& ownerItem, String& itemGroup, String& name, String& item1,
                        String& item2) {
    addCollisionEventObject(kEventX, ownerGroup, ownerItem, itemGroup, name, item1, item2);
}

void Scene3d::addYEvent(String& ownerGroup, String& ownerItem, String& itemGroup, String& name, String& item1,
                        String& item2) {
    addCollisionEventObject(kEventY, ownerGroup, ownerItem, itemGroup, name, item1, item2);
}

void Scene3d::addCheckObjectSight(String& group, String& item, String& name) {
    addCollisionObjectSight(kSightCheck, group, item, name);
}

void Scene3d::addCheckObjectSight(String& group, String& name) { addCollisionObjectSight(kSightCheck, group, name); }

// The sight checks were never made: the names are looked up and dropped.
void Scene3d::addCollisionObjectSight(int, String& group, String& item, String&) {
    childOf(getObject3d(group), item);
}

void Scene3d::addCollisionObjectSight(int, String& group, String&) { getObject3d(group); }

// ---- Registration ----

void Scene3d::addCollisionObject(int type, String& ownerGroup, String& itemGroup, String& name, String& item1,
                                 String& item2, String& item3, String& item4, String& item5, String& lastGroup) {
    // Every lookup runs before the single null test. For example, if item3 names no child of
    // itemGroup, probeEnd is null and the call returns with the owner unchanged.
    EngineObject3d* owner = rootOf(getObject3d(ownerGroup));
    Object3d* items = getObject3d(itemGroup);
    EngineObject3d* rebuild = rootOf(getObject3d(lastGroup));
    EngineObject3d* angle = childOf(items, item1);
    EngineObject3d* probeStart = childOf(items, item2);
    EngineObject3d* probeEnd = childOf(items, item3);
    EngineObject3d* moved = childOf(items, item4);
    EngineObject3d* bounds = childOf(items, item5);
    // items itself is not tested. If itemGroup is missing, childOf returns null for all five
    // items, so the test catches it through them.
    if (owner == nullptr || rebuild == nullptr || angle == nullptr || probeStart == nullptr ||
        probeEnd == nullptr || moved == nullptr || bounds == nullptr) {
        return;
    }
    owner->addCollisionObject(type, name, angle, probeStart, probeEnd, moved, bounds, items, rebuild);
}

void Scene3d::addCollisionObject(int type, String& ownerGroup, String& name, String& ownerItem,
                                 String& secondGroup, String& thirdGroup, String& fourthGroup, String& fourthItem,
                                 String& lastGroup) {
    // fourth is looked up once and serves three roles: the moved root, the parent of the bounds
    // item, and the group handed to the owner as its eighth argument.
    Object3d* owners = getObject3d(ownerGroup);
    Object3d* fourth = getObject3d(fourthGroup);
    EngineObject3d* owner = rootOf(owners);
    EngineObject3d* angle = childOf(owners, ownerItem);
    EngineObject3d* probeStart = rootOf(getObject3d(secondGroup));
    EngineObject3d* probeEnd = rootOf(getObject3d(thirdGroup));
    EngineObject3d* moved = rootOf(fourth);
    EngineObject3d* bounds = childOf(fourth, fourthItem);
    EngineObject3d* rebuild = rootOf(getObject3d(lastGroup));
    // owners and fourth need no test of their own, because a null group makes both its root and
    // its child pointers null.
    if (owner == nullptr || angle == nullptr || probeStart == nullptr || probeEnd == nullptr || moved == nullptr ||
        bounds == nullptr || rebuild == nullptr) {
        return;
    }
    owner->addCollisionObject(type, name, angle, probeStart, probeEnd, moved, bounds, fourth, rebuild);
}

void Scene3d::addCollisionObject(int type, String& ownerGroup, String& itemGroup, String& name, String& item,
                                 String& targetGroup) {
    // owners is kept as the group, not just its root, because the sight branch below hides the
    // whole group.
    Object3d* owners = getObject3d(ownerGroup);
    EngineObject3d* owner = rootOf(owners);
    EngineObject3d* entry = childOf(getObject3d(itemGroup), item);
    Object3d* target = getObject3d(targetGroup);
    if (owner == nullptr || entry == nullptr || target == nullptr) return;
    // Only for kSightCheck are the owner group hidden through setVisibly and the entry's visible
    // field zeroed, both before registration. Any other type, including kVisibilityEntry, leaves
    // visibility alone.
    if (type == kSightCheck) {
        owners->setVisibly(false);
        entry->visible = 0;
    }
    owner->addCollisionObject(type, name, entry, target);
}

void Scene3d::addCollisionObject(int type, String& ownerGroup, String& name, String& itemGroup,
                                 String& targetGroup) {
    Object3d* owners = getObject3d(ownerGroup);
    EngineObject3d* owner = rootOf(owners);
    // Here the entry is the root of itemGroup rather than a named child. So the sight branch below
    // hides only the owner group and not the entry.
    EngineObject3d* entry = rootOf(getObject3d(itemGroup));
    Object3d* target = getObject3d(targetGroup);
    if (owner == nullptr || entry == nullptr || target == nullptr) return;
    if (type == kSightCheck) owners->setVisibly(false);
    owner->addCollisionObject(type, name, entry, target);
}

void Scene3d::addCollisionEventObject(int type, String& ownerGroup, String& ownerItem, String& itemGroup,
                                      String& name, String& item1, String& item2) {
    // The owner is null when either the group or its item is missing. The test below then returns
    // before either probe is used.
    EngineObject3d* owner = childOf(getObject3d(ownerGroup), ownerItem);
    Object3d* items = getObject3d(itemGroup);
    EngineObject3d* probeStart = childOf(items, item1);
    EngineObject3d* probeEnd = childOf(items, item2);
    if (owner == nullptr || probeStart == nullptr || probeEnd == nullptr) return;
    owner->addCollisionObject(type, name, probeStart, probeEnd);
}

// ---- Adjustment and removal ----

CollisionObject* Scene3d::getCollisionObject(String& group, String& item, String& name) {
    // Each adjust and remove pair follows one pattern. The three-string form acts on a named child
    // item through getObject3dChildByName, the two-string form acts on the group root, and both do
    // nothing when the lookup fails. What happens for an unknown check name is left to
    // EngineObject3d.
    EngineObject3d* found = getObject3dChildByName(group, item);
    return found != nullptr ? found->getCollisionObject(name) : nullptr;
}

CollisionObject* Scene3d::getCollisionObject(String& group, String& name) {
    // This form reaches only checks registered on a group root, as the collision and visibility
    // registrations do.
    EngineObject3d* root = rootOf(getObject3d(group));
    return root != nullptr ? root->getCollisionObject(name) : nullptr;
}

void Scene3d::setCollisionObject(String& group, String& item, String& name) {
    EngineObject3d* found = getObject3dChildByName(group, item);
    // Same child-item lookup as getCollisionObject above, so a check registered on a root is not
    // reached through this form.
    if (found != nullptr) found->setCollisionObject(name);
}

void Scene3d::setCollisionObject(String& group, String& name) {
    EngineObject3d* root = rootOf(getObject3d(group));
    if (root != nullptr) root->setCollisionObject(name);
}

void Scene3d::setCollisionDistanceFall(String& group, String& item, String& name, float fallSpeed) {
    EngineObject3d* found = getObject3dChildByName(group, item);
    // fallSpeed is passed on as given; no range check is made here.
    if (found != nullptr) found->setCollisionDistanceFall(name, fallSpeed);
}

void Scene3d::setCollisionDistanceFall(String& group, String& name, float fallSpeed) {
    EngineObject3d* root = rootOf(getObject3d(group));
    if (root != nullptr) root->setCollisionDistanceFall(name, fallSpeed);
}

void Scene3d::setCollisionDistanceLimits(String& group, String& item, String& name, float lower, float upper) {
    EngineObject3d* found = getObject3dChildByName(group, item);
    // lower and upper are passed in this order, without being compared or swapped.
    if (found != nullptr) found->setCollisionDistanceLimits(name, lower, upper);
}

void Scene3d::setCollisionDistanceLimits(String& group, String& name, float lower, float upper) {
    EngineObject3d* root = rootOf(getObject3d(group));
    if (root != nullptr) root->setCollisionDistanceLimits(name, lower, upper);
}

void Scene3d::removeCollisionObject(String& group, String& item, String& name) {
    EngineObject3d* found = getObject3dChildByName(group, item);
    // Removes the single check called name from this item. Checks with the same name on the group
    // root are not touched.
    if (found != nullptr) found->removeCollisionObject(name);
}

void Scene3d::removeCollisionObject(String& group, String& name) {
    EngineObject3d* root = rootOf(getObject3d(group));
    if (root != nullptr) root->removeCollisionObject(name);
}

void Scene3d::removeCollisionObjects(String& group, String& item) {
    EngineObject3d* found = getObject3dChildByName(group, item);
    // Unlike removeCollisionObject, this takes no check name. What it clears is decided by
    // EngineObject3d.
    if (found != nullptr) found->removeCollisionObjects();
}

void Scene3d::removeCollisionObjects(String& group) {
    EngineObject3d* root = rootOf(getObject3d(group));
    // Checks from addXEvent sit on a child item, so they are reached through the two-string
    // overload above and not through this one.
    if (root != nullptr) root->removeCollisionObjects();
}
