#include "assets/Loader.h"

#include "assets/LwoLoader.h"
#include "engine/Engine3d.h"

namespace {

// The text after the last "." of name; empty when it has none.
String extensionOf(const String& name) {
    String extension(name);
    extension.cutTheBack('.');
    return extension;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "/x", "\x", "C:\x", "C:/x": a path that does not start in the folder it
// is joined to or read from.
bool isAbsolute(const String& path) {
    if (path.length >= 1 && isSeparator(path.data[0])) return true;
    return path.length >= 3 && isDriveLetter(path.data[0]) && path.data[1] == ':' && isSeparator(path.data[2]);
}

// A component ".." anywhere, between separators of either kind.
bool hasParentComponent(const String& path) {
    int componentStart = 0;
    for (int i = 0; i <= path.length; ++i) {
        if (i < path.length && !isSeparator(path.data[i])) continue;
        if (i - componentStart == 2 && path.data[componentStart] == '.' && path.data[componentStart + 1] == '.') {
            return true;
        }
        componentStart = i + 1;
    }
    return false;
}

}  // namespace

Loader::Loader() {}

Loader::~Loader() {}

int Loader::lwoLoad(String name) { return lwoLoad(name, 0); }

int Loader::lwoLoadAndSaveCollision(String name) { return lwoLoad(name, 1); }

int Loader::lwoLoadAndSaveAscii(String name) { return lwoLoad(name, 2); }

int Loader::lwoLoad(String name, int mode) {
    String path = extensionOf(name) == "lwo" ? name : String("data/object/") + name + ".lwo";
    return lwoLoadPath(path, mode);
}

int Loader::lwoLoadPath(const String& path, int mode) {
    Engine3d* engine = Engine3d::getInstance();
    // A model naming a texture adds it to the second list, so that one is
    // needed as much as the others.
    if (engine->lwoList == nullptr || engine->textureList == nullptr || engine->secondTextureList == nullptr ||
        engine->screenHandler == nullptr) {
        return -1;
    }
    // A path that leaves its folder (absolute, or with a ".." step) reads
    // nothing; one that names no model file (it ends in a separator) loads
    // nothing either: every such path would share the one model of no name.
    if (leavesItsFolder(path)) return 0;
    String key = LwoLoader::modelNameOf(path);
    if (hasNoName(key) || engine->lwoList->getObject(key) != nullptr) return 0;

    LwoLoader* model = new LwoLoader(engine->textureList, engine->secondTextureList, engine->screenHandler);
    int status = model->scanLwoFile(path, mode);
    if (status != 1) {
        delete model;
        return status;
    }
    engine->lwoList->addLast(model, model->modelName);
    return status;
}

int Loader::lwoConvertBinToBump(String name) {
    Engine3d* engine = Engine3d::getInstance();
    if (engine->textureList == nullptr || engine->screenHandler == nullptr) return 1;
    LwoLoader model(engine->textureList, engine->secondTextureList, engine->screenHandler);
    return model.convertBinToBump(name);
}

void Loader::writeLwoName(String) {}

bool Loader::leavesItsFolder(const String& path) {
    if (path.data == nullptr) return false;
    return isAbsolute(path) || hasParentComponent(path);
}
