#include "importer/LwoConvert.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "foundation/BinaryInput.h"
#include "foundation/IntArrayList.h"
#include "foundation/ObjectLinkedList.h"
#include "foundation/String.h"
#include "importer/LwoChunkWalk.h"
#include "render/ScreenHandler.h"

namespace {

// The folder part of path (before its last "/"); empty when it has none.
String folderOf(const String& path) {
    String folder(path);
    folder.cutTheBegining('/');
    return folder;
}

// The cache file the model was loaded from: the first that exists, in the
// order the player tries them.
String existingCache(LwoLoader& model) {
    std::error_code error;
    for (const String* path : {&model.vertexPath, &model.vertbinPath, &model.vertexePath}) {
        if (path->data != nullptr && std::filesystem::exists(path->data, error)) return *path;
    }
    return model.vertexePath;
}

void report(const char* text, const String& detail) {
    fprintf(stderr, "lwoconvert: %s%s\n", text, detail.data != nullptr ? detail.data : "");
}

}  // namespace

int LwoConvert::run(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr,
                "usage: lwoconvert <object file> <model path>\n"
                "Converts a LightWave object (LWO2 or LWOB) into the model cache the player\n"
                "loads for <model path>, <dir>/<name>.lwo: <dir>/vertexe/<name>.vertexe\n");
        return usage;
    }
    return convert(String(argv[1]), String(argv[2]));
}

int LwoConvert::convert(const String& objectPath, const String& modelPath) {
    // The textures the model names are records without pixels; the empty
    // texture "NULL" is there as in the engine's list.
    ObjectLinkedList<SGI> textures;
    textures.addLast(new SGI(), String("NULL"));
    ScreenHandler screen;
    // No second texture list: looking for an existing cache loads no image.
    LwoLoader model(&textures, nullptr, &screen);

    // The scan derives the cache paths of the model path and loads a cache
    // that is there already.
    model.scanLwoFile(modelPath, 0);
    if (hasNoName(model.modelName)) {
        report("the model path names no model file (it needs <name>.<ext>): ", modelPath);
        return usage;
    }
    if (model.modelLoadState != 0) {
        report("not converted: a model cache already loads for ", modelPath);
        report("remove it to convert again: ", existingCache(model));
        return cacheExists;
    }

    if (LwoChunkWalk::importFile(model, objectPath) == 0) {
        if (model.lwoInput == nullptr) {
            report("cannot read ", objectPath);
            return unreadable;
        }
        report("not a LightWave object file (LWO2 or LWOB): ", objectPath);
        return notAnObject;
    }

    std::error_code error;
    String folder = folderOf(model.vertexePath);
    if (folder.length > 0) std::filesystem::create_directories(folder.data, error);
    if (model.writeVertexList(2) != 1) {
        report("cannot write ", model.vertexePath);
        return notWritten;
    }
    int triangles = model.textureIndex != nullptr ? model.textureIndex->size : 0;
    printf("lwoconvert: wrote %s (%d triangles)\n", model.vertexePath.data, triangles);
    return converted;
}
