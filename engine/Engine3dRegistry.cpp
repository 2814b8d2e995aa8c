// The scene registry: scenes made, loaded and registered by name, found by
// name or position, made active, and run once per frame.
#include <stdio.h>

#include "assets/Loader.h"
#include "engine/Engine3d.h"
#include "foundation/FileTools.h"
#include "foundation/MilliSeconds.h"
#include "foundation/Parse.h"
#include "foundation/Properties.h"
#include "foundation/StringElement.h"
#include "foundation/System.h"
#include "scenes/LwsLoader.h"
#include "scenes/Scene3d.h"

namespace {

// A scene name stands for "data/Scene/" + name + ".lws"; anything with text
// after its last "/" is a path of its own.
bool isSceneName(const String& file) {
    StringTools tools;
    return file.length == 0 || file.data[file.length - 1] == '/' || tools.backFind(file.data, '/') < 0;
}

String scenePathOf(const String& file) {
    if (!isSceneName(file)) return file;
    return String("data/Scene/") + file + ".lws";
}

// The text after the last "/", before the last "."; empty (the null text)
// when either is missing.
String baseNameOf(const String& path) {
    String name(path);
    name.cutTheBack('/');
    name.cutTheBegining('.');
    return name;
}

// One line of 1 to 5 stars for the count-th scene: count mod 5, 5 for 0.
// The music thread prints the soundtrack's path meanwhile: holding the
// stream keeps the stars and their line end together, so the two lines
// never run into one.
void printProgress(int count) {
    int stars = count % 5;
    if (stars == 0) stars = 5;
    flockfile(stdout);
    for (int i = 0; i < stars; ++i) System::print("*");
    System::println("");
    funlockfile(stdout);
}

}  // namespace

String Engine3d::sceneFilePath(const String& file) { return scenePathOf(file); }

String Engine3d::commandSceneFile(const String& file) {
    return Loader::leavesItsFolder(file) ? String() : file;
}

bool Engine3d::canReadSceneFile(const String& file) {
    String path = scenePathOf(file);
    if (Loader::leavesItsFolder(path)) return false;
    // The scene reader's own check: a file it refuses (a folder, a fifo, a
    // device, an empty file, one too large for it) is never taken for one it
    // can read.
    return FileTools::canReadWhole(LwsLoader::scrambledCopyName(path.data).data) ||
           FileTools::canReadWhole(path.data);
}

Scene3d* Engine3d::registerScene(const String& name, const String* file, bool software) {
    Scene3d* scene = new Scene3d(textureList, secondTextureList, backgroundPictureList, fontImageList, screenHandler,
                                 lwoList, software);
    // A scene path comes from a data file or a command: one that is absolute
    // or holds a ".." step would let it read (and write the scrambled copy)
    // outside the run's folder, so such a scene stays empty, as one whose
    // file is missing.
    if (file != nullptr && !Loader::leavesItsFolder(*file)) {
        String path(*file);
        scene->lwsLoad(path);
    } else if (file != nullptr) {
        scene->sceneFileMissing = true;
    }
    sceneList->addLast(scene, name);
    return scene;
}

void Engine3d::addSceneSoftware(String name, String file) {
    if (sceneList == nullptr) return;
    file = scenePathOf(file);
    if (findScene(name) != nullptr) return;
    registerScene(name, &file, true);
    printProgress(sceneList->count);
}

void Engine3d::addScene(String name, String dir, String file) {
    if (sceneList == nullptr) return;
    String path = String("data/Scene/") + dir + file + ".lws";
    if (findScene(name) != nullptr) return;
    registerScene(name, &path, false);
}

void Engine3d::addScene(String name, String file) {
    if (sceneList == nullptr) return;
    file = scenePathOf(file);
    if (findScene(name) != nullptr) return;
    registerScene(name, &file, false);
}

void Engine3d::addScene(String path) {
    if (sceneList == nullptr) return;
    String name = isSceneName(path) ? path : baseNameOf(path);
    String file = scenePathOf(path);
    if (findScene(name) != nullptr) return;
    registerScene(name, &file, false);
}

void Engine3d::init(StringLinkedList& files) {
    if (sceneList == nullptr) return;
    for (int i = 0; i < files.count; ++i) {
        String file = files.getString(i);
        registerScene(baseNameOf(file), &file, false);
    }
}

void Engine3d::init(Properties& files) {
    if (sceneList == nullptr) return;
    int n = files.size();
    for (int i = 0; i < n; ++i) {
        // The value is the object's own text, overwritten by the next look-up.
        String file(files.getData(i));
        registerScene(baseNameOf(file), &file, false);
    }
}

void Engine3d::addEmptyScene(String name) {
    if (sceneList == nullptr) return;
    if (findScene(name) != nullptr) return;
    registerScene(name, nullptr, false);
}

Scene3d* Engine3d::getScene(String name) { return findScene(name); }

Scene3d* Engine3d::getScene(int index) {
    if (sceneList == nullptr) return nullptr;
    return sceneList->getObject(index);
}

void Engine3d::showScene(String name) {
    Scene3d* scene = findScene(name);
    if (scene != nullptr) {
        scene->forceResetScene();
        scene->disableLights();
    }
    activeSceneList.addLast(name);
}

void Engine3d::setScene(String name) {
    activeSceneList.removeAllStrings();
    showScene(name);
}

void Engine3d::run(float dt) {
    // Walks the names in place: a frame copies no text.
    StringElement* node = activeSceneList.head;
    for (int i = 0; i < activeSceneList.count && node != nullptr; ++i, node = node->next) {
        if (node->value == nullptr) continue;
        Scene3d* scene = findScene(*node->value);
        if (scene != nullptr) scene->run(dt);
    }
}

// Steps in animation frames of 10 milliseconds, measured over each pass.
void Engine3d::run() {
    const float millisecondsPerFrame = 10.0f;
    frameStep = 1.0f;
    for (;;) {
        MilliSeconds before;
        run(frameStep);
        MilliSeconds after;
        frameStep = static_cast<float>(after.timeDifference(before.milliseconds)) / millisecondsPerFrame;
    }
}

void Engine3d::drawScene(String number, float dt) {
    if (sceneList == nullptr || number.length == 0) return;
    Parse parse;
    int position = parse.stringToInt(number.data);
    Scene3d* scene = sceneList->getObject(position - 1);
    if (scene != nullptr) scene->run(dt);
}

bool Engine3d::checkEndOfScene(int index) {
    Scene3d* scene = getScene(index);
    return scene != nullptr && scene->checkEndOfScene();
}

int Engine3d::getSceneTurnCounter(String name) {
    Scene3d* scene = findScene(name);
    return scene != nullptr ? scene->getSceneTurnCounter() : -1;
}
