/*
 * Builds the engine's lists of models, textures, fonts, objects and scenes, and keeps the global
 * engine3d pointer that getInstance hands out. The sized constructor first runs the default one,
 * which nulls every pointer and zeroes the counters. It then allocates each list, adds a
 * placeholder texture and loads the font image. getInstance creates only a bare engine with null
 * lists. The destructor deletes the lists and clears the global when it points at this engine.
 * Many rendering calls have empty bodies.
 */
#include "engine/Engine3d.h"

#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "items/Object3d.h"
#include "render/ScreenHandler.h"
#include "scenes/Scene3d.h"

Engine3d* engine3d = nullptr;

// The three arguments are unnamed and not used.
Engine3d::Engine3d(int, int, bool) : Engine3d() {
    backgroundPictureList = new ObjectLinkedList<SGI>();
    fontImageList = new ObjectLinkedList<SGI>();
    textureList = new ObjectLinkedList<SGI>();
    // The placeholder the surface set-up of imported models looks up.
    textureList->addLast(new SGI(), String("NULL"));
    secondTextureList = new ObjectLinkedList<SGI>();
    object3dList = new ObjectLinkedList<Object3d>();
    sceneList = new ObjectLinkedList<Scene3d>();
    screenHandler = new ScreenHandler();
    lwoList = new ObjectLinkedList<LwoLoader>();
    loadFontImages();
}

Engine3d::Engine3d()
    : lwoList(nullptr),
      textureList(nullptr),
      secondTextureList(nullptr),
      backgroundPictureList(nullptr),
      fontImageList(nullptr),
      screenHandler(nullptr),
      numberOfLights(0),
      object3dList(nullptr),
      sceneList(nullptr),
      frameStep(0.0f),
      framesPerSecond(0.0f) {}

Engine3d::~Engine3d() {
    delete lwoList;
    delete screenHandler;
    delete textureList;
    delete secondTextureList;
    delete sceneList;
    delete object3dList;
    delete backgroundPictureList;
    delete fontImageList;
    // Whatever reaches the engine through getInstance afterwards must not
    // get the freed one.
    if (engine3d == this) engine3d = nullptr;
}

Engine3d* Engine3d::getInstance() {
    if (engine3d == nullptr) engine3d = new Engine3d();
    return engine3d;
}

void Engine3d::loadFontImages() {
    // A bare engine from getInstance has no font list, so nothing is loaded.
    if (fontImageList == nullptr) return;
    fontImageList->addLast(new SGI(String("data/texturerbin/tahoma3.rgb")));
}

float Engine3d::getFps() { return framesPerSecond; }

void Engine3d::setFps(float fps) { framesPerSecond = fps; }

void Engine3d::setupVertexShader() {}

void Engine3d::setup3dRender() {}

void Engine3d::clearScreen() {}

void Engine3d::clear() {}

void Engine3d::createFont(String, String, int, int) {}

void Engine3d::setCamera(String, String, String, String) {}

void Engine3d::lwoConvertBinToBump(String) {}

void Engine3d::beginScene() {}

void Engine3d::endScene() {}

void Engine3d::setPresent(String) {}
