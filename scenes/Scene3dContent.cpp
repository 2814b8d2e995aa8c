// Scene3d: loading, the first camera, the light list, the clock resets,
// removal, the operations applied to every group, and the small setters and
// getters the engine and the shell use.
#include <cmath>

#include "assets/SGI.h"
#include "items/AnotherRootObject.h"
#include "items/Engine3dTask.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/Object3dChildObject.h"
#include "items/SplineOrLinearHandler.h"
#include "scenes/LightObject.h"
#include "scenes/LwsLoader.h"
#include "scenes/Scene3d.h"

namespace {

const int kItemObject = 1;
const int kItemLight = 2;
const int kItemCamera = 3;
const int kItemBone = 4;

bool rootIsKind(Object3d* group, int kind) {
    return group != nullptr && group->root != nullptr && group->root->itemKind == kind;
}

// op(group) for every group of the list, in order; empty slots skipped.
template <typename Op>
void forEachGroup(ObjectArrayList<Object3d>* groups, Op op) {
    if (groups == nullptr) return;
    for (int i = 0; i < groups->size; ++i) {
        Object3d* group = groups->getObject(i);
        if (group != nullptr) op(group);
    }
}

// op(item) for every item of every group, groups and items in order.
template <typename Op>
void forEachItem(ObjectArrayList<Object3d>* groups, Op op) {
    forEachGroup(groups, [&op](Object3d* group) {
        for (int j = 0; j < group->children->size; ++j) {
            EngineObject3d* item = group->children->getObject(j);
            if (item != nullptr) op(item);
        }
    });
}

EngineObject3d* firstCameraIn(Object3d* group) {
    if (group == nullptr) return nullptr;
    for (int i = 0; i < group->children->size; ++i) {
        EngineObject3d* item = group->children->getObject(i);
        if (item != nullptr && item->itemKind == kItemCamera) return item;
    }
    return nullptr;
}

}  // namespace

// ---- Loading ----

void Scene3d::lwsLoad(const char* path) {
    lwsLoader->read(path);
    sceneFileMissing = !lwsLoader->sceneTextRead;
    if (sceneFileMissing) unpaintFire();
    currentCamera = getFirstCamera();
    firstFrame = static_cast<float>(lwsLoader->previewFirstFrame);
    lastFrame = static_cast<float>(lwsLoader->previewLastFrame);
    sceneLength = std::fabs(firstFrame) + std::fabs(lastFrame);
    resizeTreeSort();
    correctParentName();
    fixBones();
}

void Scene3d::lwsLoad(String& path) { lwsLoad(path.data); }

void Scene3d::addCamera(String& fileName) {
    lwsLoader->computeCamera(fileName);
    // The new camera groups must be in the draw order and the parent pairs,
    // and their parent references resolved like those of a loaded scene.
    resizeTreeSort();
    correctParentName();
}

void Scene3d::removeObject(String& name) {
    if (objectList == nullptr) return;
    removeGroupAt(objectList->getObjectIndexByName(name));
}

// ---- Lookups ----

EngineObject3d* Scene3d::getFirstCamera() {
    if (objectList == nullptr) return nullptr;
    // The group named after the camera gives its root only when that is a
    // camera: lights and cameras of version-1 files may share the name (the
    // camera then joins the light's group), and a scene is never seen
    // through a light. A camera that joined the group is taken instead.
    Object3d* named = objectList->getObject(cameraName);
    if (rootIsKind(named, kItemCamera)) return named->root;
    EngineObject3d* joined = firstCameraIn(named);
    if (joined != nullptr) return joined;
    for (int i = 0; i < objectList->size; ++i) {
        Object3d* group = objectList->getObject(i);
        if (rootIsKind(group, kItemCamera)) return group->root;
    }
    return nullptr;
}

Object3d* Scene3d::getObject3d(String& name, int kind) {
    if (objectList == nullptr) return nullptr;
    for (int i = 0; i < objectList->size; ++i) {
        Object3d* group = objectList->getObject(i);
        if (rootIsKind(group, kind) && sameName(group->root->name, name)) return group;
    }
    return nullptr;
}

ObjectLinkedList<String>* Scene3d::getTextureUsedList() {
    textureNameList->removeAllObjects();
    forEachGroup(objectList, [this](Object3d* group) {
        ObjectLinkedList<String>* names = group->getTextureUsedList();
        ObjectElement<String>* node = names->head;
        for (int n = 0; n < names->count && node != nullptr; ++n, node = node->next) {
            if (node->name == nullptr || textureNameList->getObject(*node->name) != nullptr) continue;
            textureNameList->addLast(new String(*node->name), *node->name);
        }
    });
    return textureNameList;
}

// ---- Lights ----

int Scene3d::getNumberOfLights() {
    lightList->removeAllObjects();
    if (currentCamera == nullptr || objectList == nullptr) return 0;
    for (int i = 0; i < objectList->size; ++i) {
        Object3d* group = objectList->getObject(i);
        if (!rootIsKind(group, kItemLight)) continue;
        EngineObject3d* light = group->root;
        const bool carriedByCamera = light->setVisiblyParentCameraLight(currentCamera, objectList);
        light->visible = 1;
        // A light the camera carries is the scene's only light.
        if (carriedByCamera) {
            lightList->removeAllObjects();
            lightList->addLast(new LightObject(light));
            return 1;
        }
        lightList->addLast(new LightObject(light));
    }
    return lightList->count;
}

int Scene3d::disableLights() { return currentCamera != nullptr ? getNumberOfLights() : 0; }

// ---- Clock ----

void Scene3d::forceResetScene() {
    if (currentCamera == nullptr) return;
    sceneTime = 0.0f;
    if (currentCamera->currentMotion == nullptr) return;
    currentCamera->currentMotion->forceResetTime(0.0f);
    forEachGroup(objectList, [](Object3d* group) { group->forceResetTimeForSplineOrLinearHandler(0.0f); });
    // The group reset restarts the motions of the items' motion lists; lights
    // and cameras hold their one motion as the current motion only, and a
    // restarted scene must not keep them where the last showing left them.
    forEachItem(objectList, [](EngineObject3d* item) {
        if (item->motionList == nullptr && item->currentMotion != nullptr) item->currentMotion->forceResetTime(0.0f);
    });
}

void Scene3d::resetScene() {
    sceneTime -= sceneLength - 1.0f;
    if (currentCamera != nullptr && currentCamera->currentMotion != nullptr) {
        currentCamera->currentMotion->resetTime(sceneLength);
    }
    if (objectList == nullptr) return;
    for (int i = 0; i < sortedGroupCount; ++i) {
        Object3d* group = objectList->getObject(i);
        if (group != nullptr) group->resetTimeForSplineOrLinearHandler(sceneLength);
    }
}

// ---- Operations on every group ----

void Scene3d::setSceneLightOptionType(int type) {
    forEachGroup(objectList, [type](Object3d* group) { group->setLightOptionType(type); });
}

void Scene3d::checkWhichTexturesMostUsed() {
    forEachGroup(objectList, [](Object3d* group) { group->checkWhichTexturesMostUsed(); });
}

void Scene3d::loadLwoAndTextureForObjectChild(bool permanent, bool preCached) {
    forEachGroup(objectList, [permanent, preCached](Object3d* group) {
        group->loadLwoAndTextureForObjectChild(permanent, preCached);
    });
}

void Scene3d::removeCollisionObjects() {
    forEachItem(objectList, [](EngineObject3d* item) { item->removeCollisionObjects(); });
}

void Scene3d::resetAnotherRoot() {
    anotherRootList->removeAllObjects();
    forEachItem(objectList, [](EngineObject3d* item) {
        delete item->anotherRoot;
        item->anotherRoot = nullptr;
    });
}

void Scene3d::removeAllTasks() { taskList->removeAllObjects(); }

void Scene3d::resetTasks() {}

// ---- Other group operations ----

void Scene3d::setCheckObject(String name) {
    if (objectList == nullptr) return;
    const int index = objectList->getObjectIndexByName(name);
    if (index < 0) return;
    Object3d* group = objectList->getObject(index);
    checkObject = group != nullptr ? group->root : nullptr;
}

void Scene3d::setCameraParentOptionToRotationOnly(String& name) {
    if (objectList == nullptr) return;
    Object3d* group = objectList->getObject(name);
    if (group != nullptr && group->root != nullptr) group->root->setParentOptionToRotationOnly();
}

int Scene3d::lwoLoad(String& name) { return loader.lwoLoad(name); }

SGI* Scene3d::loadBackgroundPicture(String& name) {
    // Without the engine's list the picture would belong to nobody.
    if (backgroundPictureList == nullptr) return backgroundPicture;
    SGI* picture = backgroundPictureList->getObject(name);
    if (picture == nullptr) {
        // A name that leaves its folder gives a picture without a path, as
        // a missing one has no pixels, so no load can ever reach it.
        picture = new SGI(Loader::leavesItsFolder(name) ? String() : name, screenHandler, -1);
        backgroundPictureList->addLast(picture, name);
    }
    backgroundPicture = picture;
    return backgroundPicture;
}

void Scene3d::showNulls() {
    String path("data/object/nullobject1.lwo");
    lwoLoad(path);
    String model("nullobject1");
    forEachItem(objectList, [&model](EngineObject3d* item) {
        if (item->itemKind != kItemObject || !item->nullObject) return;
        item->selectLwoObject(model);
        item->lighting = 0;
    });
}

void Scene3d::showBones() {
    String path("data/object/bone.lwo");
    lwoLoad(path);
    String model("bone");
    forEachItem(objectList, [&model](EngineObject3d* item) {
        if (item->itemKind != kItemBone) return;
        item->selectLwoObject(model);
        item->lighting = 0;
        item->setZBuffer(false);
    });
}

void Scene3d::showLights() {
    String path("data/object/light.lwo");
    lwoLoad(path);
    String model("light");
    forEachGroup(objectList, [this, &model](Object3d* group) {
        if (!rootIsKind(group, kItemLight)) return;
        EngineObject3d* light = group->root;
        // The model goes to the item of the light's name in the first group
        // of that name (the light's own group unless lights share a name).
        Object3d* named = objectList->getObject(light->name);
        if (named != nullptr) named->setLwo(light->name, model);
        light->lighting = 0;
    });
}

// ---- Setters and getters ----

void Scene3d::setBackGroundColour(unsigned char red, unsigned char green, unsigned char blue) {
    backgroundRed = red;
    backgroundGreen = green;
    backgroundBlue = blue;
}

void Scene3d::setClearBackBufferWithColour(bool on) { clearBackBufferWithColour = on; }

void Scene3d::setSceneScaleResolution(int width, int height) {
    sceneScaleWidth = width;
    sceneScaleHeight = height;
}

void Scene3d::setCameraXPosition(float x) {
    if (currentCamera != nullptr) currentCamera->defaultPositionX = x;
}

void Scene3d::setCameraYPosition(float y) {
    if (currentCamera != nullptr) currentCamera->defaultPositionY = y;
}

void Scene3d::setCameraZPosition(float z) {
    if (currentCamera != nullptr) currentCamera->defaultPositionZ = z;
}

void Scene3d::setTextTransparent(bool on) { textTransparent = on; }

void Scene3d::setDestRec(int, int, int, int) { destRecOn = true; }

int Scene3d::getSceneTurnCounter() { return turnCounter; }

void Scene3d::initFrontText(String text) { frontText = text; }

void Scene3d::initFrontText(String text, int x, int y) {
    initFrontText(text);
    frontTextX = x;
    frontTextY = y;
}

void Scene3d::initFrontText(String text, int x, int y, unsigned char red, unsigned char green,
                            unsigned char blue) {
    initFrontText(text, x, y);
    textRed = red;
    textGreen = green;
    textBlue = blue;
}

void Scene3d::setViewPort(int, int, int, int) {}

void Scene3d::setViewPort() {}

void Scene3d::setCamera(String&, String&, String&) {}
