// The by-name look-up every scene command starts with, and the commands that
// set how a scene is displayed and how its objects are rendered.
#include "engine/Engine3d.h"
#include "scenes/Scene3d.h"

// Gives nullptr while sceneList is unset and otherwise whatever the list's getObject finds for
// name; the registry's add methods call it before registering and skip any name it already finds.
Scene3d* Engine3d::findScene(const String& name) {
    if (sceneList == nullptr) return nullptr;
    return sceneList->getObject(name);
}

void Engine3d::setSceneScaleResolution(String scene, int width, int height) {
    withScene(scene, [&](Scene3d* target) { target->setSceneScaleResolution(width, height); });
}

// The scene-wide light option; setLightOptionType below sets one for a single group.
void Engine3d::setSceneLightOptionType(String scene, int type) {
    withScene(scene, [&](Scene3d* target) { target->setSceneLightOptionType(type); });
}

void Engine3d::setLightOptionType(String scene, String group, int type) {
    withScene(scene, [&](Scene3d* target) { target->setLightOptionType(group, type); });
}

void Engine3d::setPrecisionTMap(String scene, String group, int precision) {
    withScene(scene, [&](Scene3d* target) { target->setPrecisionTMap(group, precision); });
}

void Engine3d::setTransparent(String scene, String group, String item, bool transparent) {
    withScene(scene, [&](Scene3d* target) { target->setTransparent(group, item, transparent); });
}

// All eight settings are forwarded in order; setFireTexture below takes a texture name and the
// same first six but no width or height.
void Engine3d::setFire(String scene, int mode, int heat0, int heat1, int rowDivisor, int warmUp, float interval,
                       int width, int height) {
    withScene(scene, [&](Scene3d* target) { target->setFire(mode, heat0, heat1, rowDivisor, warmUp, interval, width, height); });
}

void Engine3d::setFireTexture(String scene, String texture, int mode, int heat0, int heat1, int rowDivisor,
                              int warmUp, float interval) {
    withScene(scene, [&](Scene3d* target) { target->setFireTexture(texture, mode, heat0, heat1, rowDivisor, warmUp, interval); });
}

// Each channel is an unsigned char, so 0 to 255; a larger int at the call site wraps modulo 256
// before it gets here, so 300 arrives as 44.
void Engine3d::setBackGroundColour(String scene, unsigned char red, unsigned char green, unsigned char blue) {
    withScene(scene, [&](Scene3d* target) { target->setBackGroundColour(red, green, blue); });
}

void Engine3d::setClearBackBufferWithColour(String scene, bool clear) {
    withScene(scene, [&](Scene3d* target) { target->setClearBackBufferWithColour(clear); });
}

// Fields are written directly: the viewport is switched on and placed at x, y, while width and
// height serve only as the render size when the scale size is rejected, so scale 640 x 480 with
// (800, 600) renders 640 x 480, and scale -1 x -1 renders 800 x 600.
void Engine3d::setViewPort(String scene, int x, int y, int width, int height) {
    withScene(scene, [&](Scene3d* target) {
        target->viewPortOn = true;
        target->viewPortX = x;
        target->viewPortY = y;
        // Only -1 unsets a scale size, but a configuration word that is no
        // number reads as 0, and a scale size that cannot be drawn at (0 or
        // less, or beyond any screen) would leave the scene without frames,
        // so that the shell waits on it for ever: such a size counts as not
        // set too.
        target->renderWidth = Scene3d::isRenderSide(target->sceneScaleWidth) ? target->sceneScaleWidth : width;
        // Height is chosen apart from width, so a scale of 640 x 0 with a requested 800 x 600
        // gives a render size of 640 x 600.
        target->renderHeight = Scene3d::isRenderSide(target->sceneScaleHeight) ? target->sceneScaleHeight : height;
    });
}

void Engine3d::setViewPort(String scene) {
    // This form goes through Scene3d::setViewPort and writes none of the fields the five-argument
    // form sets.
    withScene(scene, [&](Scene3d* target) { target->setViewPort(); });
}

void Engine3d::setDestRec(String scene, int x, int y, int width, int height) {
    withScene(scene, [&](Scene3d* target) { target->setDestRec(x, y, width, height); });
}

// Stores the position straight into the scene's fields with no Scene3d method call.
void Engine3d::setBackgroundPositionStatic(String scene, int x, int y) {
    withScene(scene, [&](Scene3d* target) {
        target->backgroundPositionX = x;
        target->backgroundPositionY = y;
    });
}

void Engine3d::setBackgroundPosition(String scene, int, int) { findScene(scene); }

// Looks the scene up itself instead of through fromScene, returning the scene's picture pointer,
// or nullptr when findScene finds no scene.
SGI* Engine3d::loadBackgroundPicture(String scene, String name) {
    Scene3d* target = findScene(scene);
    return target != nullptr ? target->loadBackgroundPicture(name) : nullptr;
}

void Engine3d::setTextTransparent(String scene, bool transparent) {
    withScene(scene, [&](Scene3d* target) { target->setTextTransparent(transparent); });
}

// The overloads add a position and then a colour; each forwards to the Scene3d overload with the
// same arguments.
void Engine3d::initFrontText(String scene, String text) {
    withScene(scene, [&](Scene3d* target) { target->initFrontText(text); });
}

void Engine3d::initFrontText(String scene, String text, int x, int y) {
    withScene(scene, [&](Scene3d* target) { target->initFrontText(text, x, y); });
}

void Engine3d::initFrontText(String scene, String text, int x, int y, unsigned char red, unsigned char green,
                             unsigned char blue) {
    withScene(scene, [&](Scene3d* target) { target->initFrontText(text, x, y, red, green, blue); });
}

// Only frontText changes, set to an empty String; no Scene3d method runs.
void Engine3d::resetFrontText(String scene) {
    withScene(scene, [&](Scene3d* target) { target->frontText = String(); });
}

void Engine3d::setZBuffer(String scene, String group, String item, bool on) {
    withScene(scene, [&](Scene3d* target) { target->setZBuffer(group, item, on); });
}

// Scene-wide flag written directly, unlike setZBuffer above, which works per group and item.
void Engine3d::setOnlyZBuffer(String scene, bool on) {
    withScene(scene, [&](Scene3d* target) { target->onlyZBuffer = on; });
}

void Engine3d::setLwoLighting(String scene, String group, String item, bool on) {
    withScene(scene, [&](Scene3d* target) { target->setLwoLighting(group, item, on); });
}

// Group-wide form of the item-level setLwoLighting above.
void Engine3d::setLwoLighting(String scene, String group, bool on) {
    withScene(scene, [&](Scene3d* target) { target->setLwoLighting(group, on); });
}

void Engine3d::setTransparentZWriteEnable(String scene, String group, String item, bool on) {
    withScene(scene, [&](Scene3d* target) { target->setTransparentZWriteEnable(group, item, on); });
}

void Engine3d::setUpdateOneTime(String scene, String group, bool on) {
    withScene(scene, [&](Scene3d* target) { target->setUpdateOneTime(group, on); });
}

// The distance companion to setUpdateOneTime; both take a group, and the value is forwarded
// unchanged.
void Engine3d::setUpdateOneTimeDistance(String scene, String group, float distance) {
    withScene(scene, [&](Scene3d* target) { target->setUpdateOneTimeDistance(group, distance); });
}
