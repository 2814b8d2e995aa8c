// The frame run of a scene: buffers, clipper and mappers, clearing, the
// per-frame steps of the groups, the clock, the fire and the text.
#include <cstddef>
#include <cstdlib>

#include "assets/SGI.h"
#include "assets/SGIObject.h"
#include "engine/Engine3d.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/Object3dChildObject.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Clipping3d.h"
#include "render/Fire.h"
#include "render/Matris.h"
#include "render/TColourMapareFLow.h"
#include "render/TColourMapareFMedium.h"
#include "render/TGMapareFLow.h"
#include "render/TGMapareFMedium.h"
#include "render/TGRGBMapareFLow.h"
#include "render/TGRGBMapareFMedium.h"
#include "render/TMapare.h"
#include "render/TMapareFLow.h"
#include "render/TMapareFMedium.h"
#include "render/TPolytri.h"
#include "render/TTMapareFMedium.h"
#include "render/TTransparentMapare.h"
#include "render/TUVGMapareFLow.h"
#include "render/TUVGMapareFMedium.h"
#include "render/TUVGRGBMapareFLow.h"
#include "render/TUVGRGBMapareFMedium.h"
#include "scenes/LightObject.h"
#include "scenes/Object3dObject.h"
#include "scenes/Scene3d.h"

namespace {

// 65536 x 40: only surfaces nearer than z = 40 are drawn.
const float kClearDepth = 2621440.0f;
const float kNearZ = 0.0f;
const float kFarZ = 1060.0f;

// A render size beyond this on either axis comes from a damaged or lying
// configuration, not from a screen: it is taken as no size at all.
const int kLargestRenderSide = 8192;

// The font image: 16 x 16 cells of 16 x 16 pixels; a glyph is the 8 x 8
// block 4 rows down and 5 columns into its cell. Characters step 6 pixels,
// lines 10.
const int kFontSide = 256;
const int kCellSide = 16;
const int kGlyphSide = 8;
const int kGlyphTop = 4;
const int kGlyphLeft = 5;
const int kCharacterStep = 6;
const int kLineStep = 10;

const int kObjectItem = 1;
const int kLightItem = 2;
const int kCameraItem = 3;
const int kBoneItem = 4;

// The fifteen mapper singletons, in the order the run points them at a
// scene's buffers; each is made on first use.
template <class... Mappers>
struct MapperSet {
    template <class Step>
    static void each(Step step) {
        (step(Mappers::getInstance()), ...);
    }
};
using EveryMapper = MapperSet<TMapare, TMapareFLow, TMapareFMedium, TTMapareFMedium, TTransparentMapare,
                              TGRGBMapareFMedium, TGMapareFMedium, TColourMapareFMedium, TUVGMapareFMedium,
                              TUVGRGBMapareFMedium, TGRGBMapareFLow, TGMapareFLow, TColourMapareFLow,
                              TUVGMapareFLow, TUVGRGBMapareFLow>;

// Every group of groups[0 .. count - 1] (empty slots skipped).
template <class Step>
void forEachGroup(ObjectArrayList<Object3d>* groups, int count, Step step) {
    if (groups == nullptr) return;
    if (count > groups->size) count = groups->size;
    for (int i = 0; i < count; ++i) {
        Object3d* group = groups->getObject(i);
        if (group != nullptr) step(group);
    }
}

template <class Step>
void forEachGroup(ObjectArrayList<Object3d>* groups, Step step) {
    if (groups != nullptr) forEachGroup(groups, groups->size, step);
}

// Every item of the group (empty slots skipped).
template <class Step>
void forEachItem(Object3d* group, Step step) {
    ObjectArrayList<EngineObject3d>* children = group->children;
    if (children == nullptr) return;
    for (int i = 0; i < children->size; ++i) {
        EngineObject3d* item = children->getObject(i);
        if (item != nullptr) step(item);
    }
}

// Sets count words from words on: blocks of eight, which the compiler turns
// into wide stores, then the rest one by one.
template <class Word>
void fillWords(Word* words, size_t count, Word value) {
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        Word* block = words + i;
        block[0] = value;
        block[1] = value;
        block[2] = value;
        block[3] = value;
        block[4] = value;
        block[5] = value;
        block[6] = value;
        block[7] = value;
    }
    for (; i < count; ++i) words[i] = value;
}

// Copies one 8 x 8 glyph whose top left font pixel is glyph into the frame
// at (top, left), leaving out what lies outside width x height.
void copyGlyph(const unsigned int* glyph, int fontWidth, int* frame, int width, int height, int top, int left) {
    for (int l = 0; l < kGlyphSide && top + l < height; ++l) {
        const unsigned int* source = glyph + static_cast<ptrdiff_t>(l) * fontWidth;
        int* target = frame + static_cast<ptrdiff_t>(top + l) * width;
        for (int m = 0; m < kGlyphSide && left + m < width; ++m) target[left + m] = static_cast<int>(source[m]);
    }
}

}  // namespace

// ---- The run ----

void Scene3d::run(float dt) {
    if (softwareRendering) {
        if (!isRenderSide(renderWidth) || !isRenderSide(renderHeight)) return;
        // Nothing was read for this scene, so there is nothing to draw: it
        // takes no buffers (a show may list thousands of such names).
        if (sceneFileMissing) {
            advanceWithoutPicture(dt);
            return;
        }
        if (!prepareBuffers()) return;
        advanceFireTextures(dt);
        pointRendererAtBuffers();
    }
    clearScreenBuffer();
    if (currentCamera != nullptr) runWithCamera(dt);
    // Also without a camera: a scene whose file held none (or is missing)
    // must still come to its end, or the shell would wait on it for ever.
    advanceClock(dt);
    if (fireOn && fire != nullptr && frameBuffer != nullptr) {
        fire->fireLoop(frameBuffer, bufferWidth, bufferHeight, dt);
    }
    drawText();
}

bool Scene3d::isRenderSide(int side) { return side > 0 && side <= kLargestRenderSide; }

bool Scene3d::prepareBuffers() {
    if (!isRenderSide(renderWidth) || !isRenderSide(renderHeight)) return false;
    if (frameBuffer != nullptr && depthBuffer != nullptr && bufferWidth == renderWidth &&
        bufferHeight == renderHeight) {
        return true;
    }
    releaseBuffers();
    // Two spare rows below the picture take the span ends that rounding
    // carries past its last row.
    size_t words = static_cast<size_t>(renderWidth) * (static_cast<size_t>(renderHeight) + 2);
    frameBuffer = static_cast<int*>(calloc(words, sizeof(int)));
    depthBuffer = static_cast<float*>(calloc(words, sizeof(float)));
    if (frameBuffer == nullptr || depthBuffer == nullptr) {
        free(frameBuffer);
        free(depthBuffer);
        frameBuffer = nullptr;
        depthBuffer = nullptr;
        return false;
    }
    bufferWidth = renderWidth;
    bufferHeight = renderHeight;
    // The spare rows are never cleared; at the clear value from the start
    // they hide nothing drawn over them.
    size_t picture = static_cast<size_t>(bufferWidth) * bufferHeight;
    for (size_t i = picture; i < words; ++i) depthBuffer[i] = kClearDepth;
    return true;
}

void Scene3d::releaseBuffers() {
    if (frameBuffer != nullptr) {
        unsigned int* frame = reinterpret_cast<unsigned int*>(frameBuffer);
        EveryMapper::each([frame](auto* mapper) {
            if (mapper == nullptr || mapper->frameBuffer != frame) return;
            mapper->frameBuffer = nullptr;
            mapper->depthBuffer = nullptr;
            mapper->width = 0;
            mapper->lastRow = -1;
        });
    }
    // The screen fire keeps the last frame it painted; it takes the frame
    // afresh at every paint, but holds no freed one meanwhile.
    if (fire != nullptr && fire->targetPixels == frameBuffer) fire->targetPixels = nullptr;
    free(frameBuffer);
    free(depthBuffer);
    frameBuffer = nullptr;
    depthBuffer = nullptr;
    bufferWidth = 0;
    bufferHeight = 0;
}

void Scene3d::pointRendererAtBuffers() {
    Clipping3d* clipper = Clipping3d::getInstance();
    if (clipper != nullptr) clipper->init(bufferWidth, bufferHeight, kNearZ, kFarZ);
    EveryMapper::each([this](auto* mapper) {
        if (mapper == nullptr) return;
        mapper->frameBuffer = reinterpret_cast<unsigned int*>(frameBuffer);
        mapper->depthBuffer = depthBuffer;
        mapper->width = bufferWidth;
        mapper->lastRow = bufferHeight - 1;
    });
    TPolytri::getInstance();
}

// The fires draw from the one random sequence every scene shares, so they
// take their step as in a drawn frame; the clock runs so that the show moves
// on after this frame.
void Scene3d::advanceWithoutPicture(float dt) {
    advanceFireTextures(dt);
    advanceClock(dt);
    if (fireOn && fire != nullptr) fire->fireLoop(nullptr, 0, 0, dt);
    if (fireOn) advanceUnpaintedFire(dt);
}

void Scene3d::startUnpaintedFire(int width, float interval, float gathered) {
    unpaintedFireWidth = width > 0 ? width : 0;
    unpaintedFireInterval = interval;
    unpaintedFireTime = gathered;
}

// The fire's own step: once the time gathered reaches the interval, a step
// (one draw per column) and the time starts again; then dt is gathered.
void Scene3d::advanceUnpaintedFire(float dt) {
    if (unpaintedFireWidth < 0) return;
    if (unpaintedFireTime >= unpaintedFireInterval) {
        unpaintedFireTime = 0.0f;
        Fire::drawAsSteps(unpaintedFireWidth, 1);
    }
    unpaintedFireTime = unpaintedFireTime + dt;
}

void Scene3d::unpaintFire() {
    if (fire == nullptr) return;
    int width = fire->width;
    float interval = fire->interval;
    float gathered = fire->accumulated;
    releaseFire();
    startUnpaintedFire(width, interval, gathered);
}

void Scene3d::advanceFireTextures(float dt) {
    if (fireTextureList == nullptr) return;
    ObjectElement<SGIObject>* node = fireTextureList->head;
    for (int i = 0; i < fireTextureList->count && node != nullptr; ++i, node = node->next) {
        if (node->object != nullptr && node->object->texture != nullptr) node->object->texture->fireLoop(dt);
    }
}

void Scene3d::runWithCamera(float dt) {
    int lights = getNumberOfLights();
    // Only the shell's engine keeps the count; none is made for it here.
    if (engine3d != nullptr) engine3d->numberOfLights = lights;
    if (directionObject != nullptr) directionObject->executeDirectionMovement(dt, objectList);

    ObjectArrayList<Object3d>* groups = nullptr;
    int count = 0;
    chooseProcessedGroups(groups, count);
    if (count == 0) {
        treeSortParentObject(0);
        currentCamera->setCameraPosition(objectList);
    } else {
        animateGroups(groups, count, dt);
    }
    placeReRootedItems();
    placeLights();
    drawGroups(groups, count);
    advanceGroupClocks(dt);
}

void Scene3d::chooseProcessedGroups(ObjectArrayList<Object3d>*& groups, int& count) {
    groups = objectList;
    count = objectList != nullptr ? objectList->size : 0;
    if (objectList == nullptr || visibleList == nullptr || drawList == nullptr) return;
    // The group whose visibility checks are the scene's view volume.
    static const String pyramidName("pyramid");
    Object3d* pyramid = objectList->getObject(pyramidName);
    if (pyramid == nullptr || pyramid->root == nullptr) return;

    // The visible list borrows its groups: its slots are emptied, never
    // deleted through.
    for (int i = 0; i < visibleList->size; ++i) {
        if (visibleList->elements[i] != nullptr) visibleList->elements[i]->object = nullptr;
    }
    for (int i = 0; i < drawCount && i < drawList->size && i < visibleList->size; ++i) {
        Object3dObject* entry = drawList->getObject(i);
        if (entry != nullptr) visibleList->setObject(entry->group, i);
    }
    int found = pyramid->root->checkObjectVisible(drawCount, objectList, visibleList);
    if (found == 0) return;
    groups = visibleList;
    count = found < visibleList->size ? found : visibleList->size;
}

void Scene3d::animateGroups(ObjectArrayList<Object3d>* groups, int count, float dt) {
    forEachGroup(groups, count, [](Object3d* group) { group->startSplineOrLinearHandler(); });
    forEachGroup(groups, count, [](Object3d* group) { group->mulTheMatrisTogether(); });
    // Only the groups rebuilt this frame take their parent group's matrix,
    // or a group left out would be multiplied again every frame.
    if (groups == objectList) {
        treeSortParentObject(0);
    } else {
        treeSortParentObject(0, groups, count);
    }
    forEachGroup(groups, count, [](Object3d* group) { group->treeSortParentObject(0); });

    currentCamera->setCameraPosition(objectList);
    forEachGroup(groups, count, [&](Object3d* group) {
        forEachItem(group, [&](EngineObject3d* item) {
            if (item->itemKind != kObjectItem) return;
            item->calcStartToEndObjectPosition(dt, sceneTime);
            item->calcCollision(dt, currentCamera, renderWidth, renderHeight);
        });
    });
}

void Scene3d::placeReRootedItems() {
    if (anotherRootList == nullptr) return;
    ObjectElement<Object3dChildObject>* node = anotherRootList->head;
    for (int i = 0; i < anotherRootList->count && node != nullptr; ++i, node = node->next) {
        EngineObject3d* item = node->object != nullptr ? node->object->item : nullptr;
        if (item == nullptr) continue;
        if (item->itemKind == kLightItem) {
            item->reserveTreeLight(objectList);
        } else if (item->itemKind == kObjectItem) {
            item->reserveTreeObject3dChild(objectList);
        } else {
            continue;
        }
        Matris::copy4x4Matris(item->preCalcWorldMatrix, item->worldMatrix);
    }
}

void Scene3d::placeLights() {
    forEachGroup(objectList, [&](Object3d* group) {
        if (group->root != nullptr && group->root->itemKind == kLightItem) group->root->reserveTreeLight(objectList);
    });
    currentCamera->setCameraPosition(objectList);
    if (lightList == nullptr) return;
    ObjectElement<LightObject>* node = lightList->head;
    for (int i = 0; i < lightList->count && node != nullptr; ++i, node = node->next) {
        if (node->object != nullptr && node->object->item != nullptr) {
            node->object->item->setLightPosition(objectList, currentCamera);
        }
    }
}

void Scene3d::drawGroups(ObjectArrayList<Object3d>* groups, int count) {
    // The eye of the update-one-time tests: the check object where there is
    // one, else where the camera looks from.
    bool cameraEye = checkObject == nullptr;
    float eyeX = cameraEye ? currentCamera->getCalculatedPositionXPreCalc() : checkObject->getCalculatedPositionX();
    float eyeY = cameraEye ? currentCamera->getCalculatedPositionYPreCalc() : checkObject->getCalculatedPositionY();
    float eyeZ = cameraEye ? currentCamera->getCalculatedPositionZPreCalc() : checkObject->getCalculatedPositionZ();

    forEachGroup(groups, count, [&](Object3d* group) {
        if (group->root == nullptr) return;
        if (group->root->itemKind != kCameraItem && group->root->itemKind != kBoneItem) {
            group->addCamera(currentCamera);
        }
        group->draw3dAcc(lightList, ambientRed, ambientGreen, ambientBlue);
        group->checkUpdateOneTime(eyeX, eyeY, eyeZ, cameraEye);
    });
}

void Scene3d::advanceGroupClocks(float dt) {
    forEachGroup(objectList, [&](Object3d* group) { group->increaseTime(dt, firstFrame, sceneLength); });
}

void Scene3d::advanceClock(float dt) {
    sceneTime += dt;
    if (sceneTime >= sceneLength - 1.0f) {
        sceneTime -= sceneLength - 1.0f;
        ++turnCounter;
    }
}

// ---- Buffers and overlays ----

void Scene3d::clearScreenBuffer() {
    if (!softwareRendering) return;
    size_t picture = static_cast<size_t>(bufferWidth) * static_cast<size_t>(bufferHeight);
    if (clearBackBufferWithColour && frameBuffer != nullptr) {
        fillWords(frameBuffer, picture, backgroundRed << 16 | backgroundGreen << 8 | backgroundBlue);
    }
    if (depthBuffer != nullptr) fillWords(depthBuffer, picture, kClearDepth);
}

void Scene3d::drawText() {
    if (frontText.length == 0 || fontImageList == nullptr || frameBuffer == nullptr) return;
    SGI* font = fontImageList->getObject(0);
    // Every glyph lies within the first 256 x 256 pixels of the image.
    if (font == nullptr || font->getBuffer() == nullptr || font->getWidth() < kFontSide ||
        font->getHeight() < kFontSide) {
        return;
    }
    frontTextX = 0;
    frontTextY = 0;
    int perLine = bufferWidth / kCharacterStep;
    if (perLine == 0) return;

    const unsigned int* pixels = font->getBuffer();
    int fontWidth = font->getWidth();
    for (int i = 0; i < frontText.length; ++i) {
        int top = frontTextY + kLineStep * (i / perLine);
        if (top >= bufferHeight) return;
        int left = frontTextX + kCharacterStep * (i % perLine);
        unsigned char b = static_cast<unsigned char>(frontText.data[i]);
        int glyphRow = kCellSide * (b / kCellSide) + kGlyphTop;
        int glyphColumn = kCellSide * (b % kCellSide) + kGlyphLeft;
        copyGlyph(pixels + static_cast<ptrdiff_t>(glyphRow) * fontWidth + glyphColumn, fontWidth, frameBuffer,
                  bufferWidth, bufferHeight, top, left);
    }
}

// ---- Fire ----

void Scene3d::setFire(int mode, int heat0, int heat1, int rowDivisor, int warmUp, float interval, int width,
                      int height) {
    fireOn = true;
    fireMode = mode;
    fireHeat0 = heat0;
    fireHeat1 = heat1;
    fireRowDivisor = rowDivisor;
    fireWarmUp = warmUp;
    fireInterval = interval;
    if (fire != nullptr || unpaintedFireWidth >= 0) return;
    // Nothing was read, so there is nothing to paint the fire on: no grid
    // (2.4 MB at 640x480, for what may be thousands of missing names), only
    // the draws of its warm-up.
    if (sceneFileMissing) {
        Fire::drawAsSteps(width, fireWarmUp);
        startUnpaintedFire(width, fireInterval, 0.0f);
        return;
    }
    fire = new Fire(width, height, fireWarmUp);
    fire->set(fireMode, fireHeat0, fireHeat1, fireRowDivisor, fireInterval);
}

void Scene3d::releaseFire() {
    delete fire;
    fire = nullptr;
    unpaintedFireWidth = -1;
    unpaintedFireTime = 0.0f;
}

SGI* Scene3d::findFireTexture(const String& name) {
    if (secondTextureList == nullptr) return nullptr;
    String path = String("data/texturer/") + name + ".rgb";
    // A texture path that leaves its folder is never loaded: it has no fire.
    if (Loader::leavesItsFolder(path)) return nullptr;
    return secondTextureList->getObject(path);
}

void Scene3d::setFireTexture(String name, int mode, int heat0, int heat1, int rowDivisor, int warmUp,
                             float interval) {
    SGI* texture = findFireTexture(name);
    if (texture == nullptr) return;
    texture->initFire(mode, heat0, heat1, rowDivisor, warmUp, interval);
    if (fireTextureList == nullptr) fireTextureList = new ObjectLinkedList<SGIObject>();
    fireTextureList->addLast(new SGIObject(texture), name);
}

// ---- Clock ----

bool Scene3d::checkEndOfScene() { return sceneTime >= sceneLength - 3.0f; }

int Scene3d::ifEndOfSceneReset(float) {
    if (!checkEndOfScene()) return 0;
    resetScene();
    return 1;
}

void Scene3d::resetSceneIfFinished(bool reset) { resetWhenFinished = reset; }

void Scene3d::keyboardMoveTheCamera(float) {}

void Scene3d::setSceneFrame(float frame) {
    sceneTime = frame;
    if (currentCamera != nullptr && currentCamera->currentMotion != nullptr) {
        currentCamera->currentMotion->setSceneFrame(frame);
    }
    forEachGroup(objectList, sortedGroupCount, [&](Object3d* group) { group->setSceneFrame(frame); });
}

void Scene3d::setLwoAnimSpeed(float speed) {
    forEachGroup(objectList, [&](Object3d* group) { group->setAnimSpeed(speed); });
}

void Scene3d::preCalcScene(float frame) {
    if (objectList == nullptr) return;
    if (objectList->size == 0) {
        treeSortParentObject(0);
        return;
    }
    forEachGroup(objectList, [&](Object3d* group) {
        group->resetTimeForSplineOrLinearHandler(sceneLength);
        group->setSceneFrame(frame);
        group->startSplineOrLinearHandler();
    });
    forEachGroup(objectList, [](Object3d* group) { group->mulTheMatrisTogether(); });
    treeSortParentObject(0);
    forEachGroup(objectList, [&](Object3d* group) { group->resetTimeForSplineOrLinearHandler(sceneLength); });
}

void Scene3d::runOld(float dt) {
    clearScreenBuffer();
    if (currentCamera != nullptr && objectList != nullptr) {
        getNumberOfLights();
        if (objectList->size == 0) {
            treeSortParentObject(0);
        } else {
            forEachGroup(objectList, [](Object3d* group) { group->startSplineOrLinearHandler(); });
            forEachGroup(objectList, [](Object3d* group) { group->mulTheMatrisTogether(); });
            treeSortParentObject(0);
            forEachGroup(objectList, [](Object3d* group) { group->treeSortParentObject(0); });
        }
        forEachGroup(objectList, [&](Object3d* group) {
            forEachItem(group, [&](EngineObject3d* item) { item->calcStartToEndObjectPosition(dt, sceneTime); });
        });
        forEachGroup(objectList, [&](Object3d* group) {
            if (group->root != nullptr && group->root->itemKind == kLightItem) {
                group->root->setLightPosition(objectList, currentCamera);
            }
        });
        forEachGroup(objectList, [&](Object3d* group) {
            if (group->root == nullptr || group->root->itemKind != kObjectItem) return;
            group->addCamera(currentCamera);
            group->draw3dAcc(lightList, ambientRed, ambientGreen, ambientBlue);
        });
        forEachGroup(objectList, [&](Object3d* group) { group->increaseTime(dt, firstFrame, sceneLength); });
    }
    drawText();
}
