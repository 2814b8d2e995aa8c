// Commands by scene name that choose, move and attach the camera, re-root
// items, and read, set and pre-evaluate the scene clock.
#include "engine/Engine3d.h"
#include "scenes/Scene3d.h"

namespace {

// Item kinds of the root items the other-root commands look for.
const int kObjectRoot = 1;
// Each of these values is passed unchanged as the last argument of Scene3d::setAnotherRoot, and it
// is the only thing that tells the three other-root commands apart.
const int kLightRoot = 2;
const int kCameraRoot = 3;

}  // namespace

// ---- Scene time ----

void Engine3d::setSceneFrame(String scene, float frame) {
    withScene(scene, [&](Scene3d* target) { target->setSceneFrame(frame); });
}

float Engine3d::getSceneFrame(String scene) {
    // Reads the sceneTime field straight from the scene, so it reports the clock as the scene
    // holds it at the moment of the call; 0.0f is the fallback handed to fromScene.
    return fromScene(scene, 0.0f, [](Scene3d* target) { return target->sceneTime; });
}

// false is both fromScene's fallback and the lambda's answer for any non-zero clock, so a caller
// cannot use the result to tell those cases apart.
bool Engine3d::checkIfSceneIsFinished(String scene) {
    // Only a clock at exactly 0.0 reports the flag; nothing sets the flag,
    // so the answer is false in every state the system produces.
    return fromScene(scene, false,
                     [](Scene3d* target) { return target->sceneTime == 0.0f ? target->sceneFinished : false; });
}

void Engine3d::resetSceneIfFinished(String scene, bool reset) {
    withScene(scene, [&](Scene3d* target) { target->resetSceneIfFinished(reset); });
}

void Engine3d::preCalcScene(String scene, float frame) {
    withScene(scene, [&](Scene3d* target) { target->preCalcScene(frame); });
}

// ---- Choosing the camera ----

void Engine3d::setCamera(String scene, String group) {
    // This overload leaves the flag to Scene3d's one-argument setCamera; the next one passes its
    // flag on as given.
    withScene(scene, [&](Scene3d* target) { target->setCamera(group); });
}

void Engine3d::setCamera(String scene, String group, bool flag) {
    withScene(scene, [&](Scene3d* target) { target->setCamera(group, flag); });
}

EngineObject3d* Engine3d::getCamera(String scene) {
    // Hands back the scene's currentCamera pointer as stored, or the nullptr fallback, so callers
    // must check for null before use.
    return fromScene(scene, nullptr,
                     [](Scene3d* target) { return target->currentCamera; });
}

void Engine3d::addCamera(String sceneFile, String scene) {
    // commandSceneFile swaps a path for which Loader::leavesItsFolder is true for the empty
    // String; doing it before withScene matters because the lambda captures sceneFile by reference
    // and sees the replaced value.
    sceneFile = commandSceneFile(sceneFile);
    withScene(scene, [&](Scene3d* target) { target->addCamera(sceneFile); });
}

// ---- Moving and attaching the camera ----

void Engine3d::setCameraXPosition(String scene, float x) {
    // Each axis is its own command, so placing the camera in full takes three calls, each
    // resolving the scene name again.
    withScene(scene, [&](Scene3d* target) { target->setCameraXPosition(x); });
}

void Engine3d::setCameraYPosition(String scene, float y) {
    withScene(scene, [&](Scene3d* target) { target->setCameraYPosition(y); });
}

void Engine3d::setCameraZPosition(String scene, float z) {
    withScene(scene, [&](Scene3d* target) { target->setCameraZPosition(z); });
}

void Engine3d::setParentCamera(String scene, String group, String item, String cameraGroup) {
    withScene(scene, [&](Scene3d* target) { target->setParentCamera(group, item, cameraGroup); });
}

void Engine3d::setCameraParentObject(String scene, String parentGroup, String parentItem, String cameraGroup) {
    withScene(scene, [&](Scene3d* target) { target->setCameraParentObject(parentGroup, parentItem, cameraGroup); });
}

void Engine3d::setCameraParentOptionToRotationOnly(String scene, String group) {
    withScene(scene, [&](Scene3d* target) { target->setCameraParentOptionToRotationOnly(group); });
}

void Engine3d::setKeyBoardCamera(String scene, bool on) {
    // Writes the keyBoardCamera field directly; no Scene3d method runs at the time of the call.
    withScene(scene, [&](Scene3d* target) { target->keyBoardCamera = on; });
}

// ---- Other roots ----

void Engine3d::setAnotherObject3dChildRoot(String scene, String item, String otherGroup, String otherItem) {
    withScene(scene, [&](Scene3d* target) { target->setAnotherRoot(item, otherGroup, otherItem, kObjectRoot); });
}

void Engine3d::setAnotherLightRoot(String scene, String item, String otherGroup, String otherItem) {
    withScene(scene, [&](Scene3d* target) { target->setAnotherRoot(item, otherGroup, otherItem, kLightRoot); });
}

void Engine3d::setAnotherCameraRoot(String scene, String item, String otherGroup, String otherItem) {
    withScene(scene, [&](Scene3d* target) { target->setAnotherRoot(item, otherGroup, otherItem, kCameraRoot); });
}

void Engine3d::resetAnotherRoot(String scene) {
    // Takes no item, group or kind, unlike the three setters above, and its lambda captures
    // nothing.
    withScene(scene, [](Scene3d* target) { target->resetAnotherRoot(); });
}
