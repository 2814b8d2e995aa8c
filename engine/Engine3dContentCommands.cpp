// Commands by scene name that change or inspect what a scene holds: groups
// and lines added and taken out, models loaded and given to items,
// visibility, look-ups and the marker views of nulls, bones and lights.
// The adding commands name the scene second, after what they add.
#include "engine/Engine3d.h"
#include "scenes/Scene3d.h"

// ---- Marker views ----

void Engine3d::showNulls(String scene) {
    // The three marker views take nothing but the scene name, so their lambdas capture nothing.
    withScene(scene, [](Scene3d* target) { target->showNulls(); });
}

void Engine3d::showBones(String scene) {
    withScene(scene, [](Scene3d* target) { target->showBones(); });
}

void Engine3d::showLights(String scene) {
    withScene(scene, [](Scene3d* target) { target->showLights(); });
}

// ---- Visibility and look-ups ----

void Engine3d::setObjectChildVisibly(String scene, String group, String item, bool visible) {
    // Item-level visibility; setObject3dVisibly below sets it for a whole group by name.
    withScene(scene, [&](Scene3d* target) { target->setObjectChildVisibly(group, item, visible); });
}

void Engine3d::setObject3dVisibly(String scene, String group, bool visible) {
    withScene(scene, [&](Scene3d* target) { target->setObject3dVisibly(group, visible); });
}

EngineObject3d* Engine3d::getObject3dChildByName(String scene, String group, String item) {
    // Returns the scene's pointer for that group and item, or the nullptr fallback, so callers
    // check for null.
    return fromScene(scene, nullptr,
                     [&](Scene3d* target) { return target->getObject3dChildByName(group, item); });
}

Object3d* Engine3d::getSceneObject(String scene, String group) {
    // Forwards to Scene3d::getObject3d; the engine-side name differs, which matters when searching
    // for callers.
    return fromScene(scene, nullptr,
                     [&](Scene3d* target) { return target->getObject3d(group); });
}

// ---- Taking groups and items out ----

void Engine3d::removeObjectFromScene(String scene, String group) {
    // Calls Scene3d::removeObject, not a method named like this command, so trace both names when
    // changing removal.
    withScene(scene, [&](Scene3d* target) { target->removeObject(group); });
}

void Engine3d::removeLineFromScene(String scene, String line) {
    withScene(scene, [&](Scene3d* target) { target->removeLine(line); });
}

void Engine3d::removeGroup(String scene, String group, String subGroup) {
    withScene(scene, [&](Scene3d* target) { target->removeGroup(group, subGroup); });
}

// Same arguments as removeGroup, handed to the scene's removeGroupAndSetRootNull instead.
void Engine3d::removeGroupAndSetRootNull(String scene, String group, String subGroup) {
    withScene(scene, [&](Scene3d* target) { target->removeGroupAndSetRootNull(group, subGroup); });
}

// ---- Lines and models ----

Object3d* Engine3d::addLineToScene(String scene, String line, float x1, float y1, float z1, float x2, float y2,
                                   float z2) {
    // Here the scene comes first and the line's two end points follow as (x1, y1, z1) and (x2, y2,
    // z2); the Object3d pointer the scene returns, or the nullptr fallback, is passed back.
    return fromScene(scene, nullptr,
                     [&](Scene3d* target) { return target->addLine(line, x1, y1, z1, x2, y2, z2); });
}

// The model name reaches lwoLoad unchanged; unlike the addObject3dToScene commands, nothing passes
// it through commandSceneFile.
void Engine3d::addLwoToScene(String model, String scene) {
    withScene(scene, [&](Scene3d* target) { target->lwoLoad(model); });
}

void Engine3d::setLwo(String scene, String group, String item, String model) {
    withScene(scene, [&](Scene3d* target) { target->setLwo(group, item, model); });
}

void Engine3d::setLwoToNull(String scene, String group, String item) {
    withScene(scene, [&](Scene3d* target) { target->setLwoToNull(group, item); });
}

// ---- Groups from other scene files ----

Object3d* Engine3d::addObject3dToScene(String sceneFile, String scene, String group) {
    // A scene file for which Loader::leavesItsFolder is true becomes the empty String before the
    // lambda, which captures sceneFile by reference, hands it to addObject3d.
    sceneFile = commandSceneFile(sceneFile);
    return fromScene(scene, nullptr,
                     [&](Scene3d* target) { return target->addObject3d(sceneFile, group); });
}

// The extra strings are forwarded in order to the matching addObject3d overload; each form returns
// that call's pointer or the nullptr fallback.
Object3d* Engine3d::addObject3dToScene(String sceneFile, String scene, String group, String third) {
    sceneFile = commandSceneFile(sceneFile);
    return fromScene(scene, nullptr,
                     [&](Scene3d* target) { return target->addObject3d(sceneFile, group, third); });
}

Object3d* Engine3d::addObject3dToScene(String sceneFile, String scene, String group, String third, String fourth) {
    sceneFile = commandSceneFile(sceneFile);
    return fromScene(scene, nullptr,
                     [&](Scene3d* target) { return target->addObject3d(sceneFile, group, third, fourth); });
}

void Engine3d::addObject3dToSceneNoLoadingLabel(String sceneFile, String scene, String group, String third,
                                                String fourth) {
    // Filters the scene file like the other adders, but this command returns nothing, so callers
    // get no pointer back.
    sceneFile = commandSceneFile(sceneFile);
    withScene(scene,
              [&](Scene3d* target) { target->addObject3dNoLoadingLabel(sceneFile, group, third, fourth); });
}
