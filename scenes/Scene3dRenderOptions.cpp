// The scene's render options addressed by group (and item) name: each finds
// the group and hands the setting to it; nothing when the group is missing.
#include "items/Object3d.h"
#include "scenes/Scene3d.h"

Object3d* Scene3d::getObject3d(String& name) {
    if (objectList == nullptr) return nullptr;
    return objectList->getObject(name);
}

void Scene3d::setLightOptionType(String& group, int type) {
    Object3d* target = getObject3d(group);
    if (target != nullptr) target->setLightOptionType(type);
}

void Scene3d::setPrecisionTMap(String& group, int precision) {
    Object3d* target = getObject3d(group);
    if (target != nullptr) target->setPrecisionTMap(precision);
}

void Scene3d::setTransparent(String& group, String& item, bool on) {
    Object3d* target = getObject3d(group);
    if (target != nullptr) target->setTransparent(item, on);
}

void Scene3d::setTransparentZWriteEnable(String& group, String& item, bool on) {
    Object3d* target = getObject3d(group);
    if (target != nullptr) target->setTransparentZWriteEnable(item, on);
}

void Scene3d::setZBuffer(String& group, String& item, bool on) {
    Object3d* target = getObject3d(group);
    if (target != nullptr) target->setZBuffer(item, on);
}

void Scene3d::setLwoLighting(String& group, bool on) {
    Object3d* target = getObject3d(group);
    if (target != nullptr) target->setLighting(on);
}

void Scene3d::setLwoLighting(String& group, String& item, bool on) {
    Object3d* target = getObject3d(group);
    if (target != nullptr) target->setLighting(item, on);
}

void Scene3d::setUpdateOneTime(String& group, bool on) {
    Object3d* target = getObject3d(group);
    if (target != nullptr) target->setUpdateOneTime(on);
}

void Scene3d::setUpdateOneTimeDistance(String& group, float distance) {
    Object3d* target = getObject3d(group);
    if (target != nullptr) target->setUpdateOneTimeDistance(distance);
}
