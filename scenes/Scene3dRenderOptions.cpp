// The scene's render options addressed by group (and item) name: each finds
// the group and hands the setting to it; nothing when the group is missing.
#include "items/Object3d.h"
#include "scenes/Scene3d.h"

// Returns nullptr while the scene has no object list; otherwise the list's own lookup by name
// decides the result.
Object3d* Scene3d::getObject3d(String& name) {
    if (objectList == nullptr) return nullptr;
    return objectList->getObject(name);
}

// The lambda captures type by reference and forwards it unchanged to the group that withGroup
// finds.
void Scene3d::setLightOptionType(String& group, int type) {
    withGroup(group, [&](Object3d* target) { target->setLightOptionType(type); });
}

void Scene3d::setPrecisionTMap(String& group, int precision) {
    withGroup(group, [&](Object3d* target) { target->setPrecisionTMap(precision); });
}

// The item name is not resolved here; it goes to the group, which picks the item.
void Scene3d::setTransparent(String& group, String& item, bool on) {
    withGroup(group, [&](Object3d* target) { target->setTransparent(item, on); });
}

void Scene3d::setTransparentZWriteEnable(String& group, String& item, bool on) {
    withGroup(group, [&](Object3d* target) { target->setTransparentZWriteEnable(item, on); });
}

void Scene3d::setZBuffer(String& group, String& item, bool on) {
    withGroup(group, [&](Object3d* target) { target->setZBuffer(item, on); });
}

// Without an item name the whole group's lighting is set; the overload below narrows it to one
// named item.
void Scene3d::setLwoLighting(String& group, bool on) {
    withGroup(group, [&](Object3d* target) { target->setLighting(on); });
}

void Scene3d::setLwoLighting(String& group, String& item, bool on) {
    withGroup(group, [&](Object3d* target) { target->setLighting(item, on); });
}

void Scene3d::setUpdateOneTime(String& group, bool on) {
    withGroup(group, [&](Object3d* target) { target->setUpdateOneTime(on); });
}

// The distance goes through as given; no range is checked here.
void Scene3d::setUpdateOneTimeDistance(String& group, float distance) {
    withGroup(group, [&](Object3d* target) { target->setUpdateOneTimeDistance(distance); });
}
