#include "importer/LwoConvert.h"

#include <array>
#include <cstdio>
#include <cstring>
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

// A model path without a folder names a file of the working directory; the
// model loader wants the folder written out ("./bare.lwo").
String withFolder(const String& modelPath) {
    if (modelPath.data == nullptr || strchr(modelPath.data, '/') != nullptr) return modelPath;
    String path("./");
    path += modelPath;
    return path;
}

bool exists(const String& path) {
    std::error_code error;
    return path.data != nullptr && std::filesystem::exists(path.data, error);
}

bool sameFile(const String& a, const String& b) {
    std::error_code error;
    return exists(a) && exists(b) && std::filesystem::equivalent(a.data, b.data, error);
}

bool isEmptyFile(const String& path) {
    std::error_code error;
    return path.data != nullptr && std::filesystem::is_regular_file(path.data, error) &&
           std::filesystem::file_size(path.data, error) == 0 && !error;
}

// The cache files of the model, in the order the player tries them.
std::array<const String*, 3> cacheFilesOf(const LwoLoader& model) {
    return {&model.vertexPath, &model.vertbinPath, &model.vertexePath};
}

int trianglesOf(const LwoLoader& model) {
    return model.corner1 != nullptr ? model.corner1->size : 0;
}

void report(const char* text, const String& detail, const char* after = "") {
    fprintf(stderr, "lwoconvert: %s%s%s\n", text, detail.data != nullptr ? detail.data : "", after);
}

}  // namespace

int LwoConvert::run(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr,
                "usage: lwoconvert <object file> <model path>\n"
                "Converts a LightWave object (LWO2 or LWOB) into the model cache the player\n"
                "loads for <model path>, <dir>/<name>.lwo or <dir>/<name>: <dir>/vertexe/<name>.vertexe\n");
        return usage;
    }
    return convert(String(argv[1]), String(argv[2]));
}

int LwoConvert::convert(const String& objectPath, const String& givenModelPath) {
    const String modelPath = withFolder(givenModelPath);
    // The textures the model names are records without pixels; the empty
    // texture "NULL" is there as in the engine's list.
    ObjectLinkedList<SGI> textures;
    textures.addLast(new SGI(), String("NULL"));
    ScreenHandler screen;
    // No second texture list: looking for an existing cache loads no image.
    LwoLoader model(&textures, nullptr, &screen);

    // The scan derives the cache paths of the model path and loads a cache
    // that is there already, writing nothing. Only a cache with triangles is
    // kept: anything else at those paths (garbage, an empty or half-written
    // file, an empty model) is replaced.
    model.scanLwoFileReadOnly(modelPath);
    // Whether the check found a cache file that did not load: taken now, so a
    // cache another conversion writes meanwhile is not reported as this one.
    const bool replacesAnUnloadableCache = exists(model.vertexePath);
    if (hasNoName(model.modelName)) {
        report("the model path names no model file (it ends in a separator, or its file name is \"..\"): ",
               givenModelPath);
        return usage;
    }
    if (model.modelLoadState != 0 && trianglesOf(model) > 0) {
        report("not converted: a model cache already loads for ", givenModelPath);
        // Every file that would load on its own with triangles: with all of
        // them gone, the next conversion runs.
        for (const String* file : cacheFilesOf(model)) {
            if (model.cacheFileTriangles(*file) > 0) report("remove it to convert again: ", *file);
        }
        return cacheExists;
    }
    for (const String* file : cacheFilesOf(model)) {
        if (sameFile(objectPath, *file)) {
            report("the object file is a cache file of the model path: ", objectPath);
            return usage;
        }
    }

    // A fresh model for the import: the scan may have loaded an empty one.
    LwoLoader imported(&textures, nullptr, &screen);
    LwoChunkWalk::Length length;
    if (LwoChunkWalk::importFile(imported, objectPath, &length) == 0) {
        if (imported.lwoInput == nullptr && !isEmptyFile(objectPath)) {
            report("cannot read ", objectPath);
            return unreadable;
        }
        report("not a LightWave object file (LWO2 or LWOB): ", objectPath);
        return notAnObject;
    }
    const int triangles = imported.cacheTriangleCount();
    bool inPart = false;
    if (length.cutShort()) {
        fprintf(stderr, "lwoconvert: %s ends after %lld bytes, before its declared length of %lld bytes",
                objectPath.data, length.held, length.declared);
        if (triangles > 0) fprintf(stderr, ": converted the %d triangles of what is whole", triangles);
        fprintf(stderr, "\n");
        inPart = true;
    }
    // The end of a file cut short cuts the chunk it falls in; the line above
    // says so already.
    const int cutPolygons = imported.polygonsCutShort;
    if (cutPolygons > 0 && !length.cutShort()) {
        const bool one = cutPolygons == 1;
        fprintf(stderr, "lwoconvert: %s: left out %d polygon%s that run%s past the end of %s POLS chunk%s\n",
                objectPath.data, cutPolygons, one ? "" : "s", one ? "s" : "", one ? "its" : "their", one ? "" : "s");
        inPart = true;
    }
    const int unnamedCorners = trianglesOf(imported) - triangles;
    if (unnamedCorners > 0) {
        fprintf(stderr, "lwoconvert: %s: left out %d of its %d triangles: their corners name points it does not hold\n",
                objectPath.data, unnamedCorners, trianglesOf(imported));
        inPart = true;
    }
    const int earlierLayers = LwoChunkWalk::layersLeftOut(imported);
    if (earlierLayers > 0) {
        fprintf(stderr, "lwoconvert: %s: left out the polygons of %d layer%s: only its last layer is converted\n",
                objectPath.data, earlierLayers, earlierLayers == 1 ? "" : "s");
        inPart = true;
    }
    if (triangles == 0) {
        report("the object holds no polygons it can convert: ", objectPath, " (nothing written)");
        return noPolygons;
    }

    const bool replacesANewerCache = !replacesAnUnloadableCache && exists(model.vertexePath);
    imported.vertexePath = model.vertexePath;
    std::error_code error;
    String folder = folderOf(imported.vertexePath);
    if (folder.length > 0) std::filesystem::create_directories(folder.data, error);
    if (imported.writeVertexList(2) != 1) {
        report("cannot write ", imported.vertexePath);
        return notWritten;
    }
    if (replacesAnUnloadableCache) {
        report("replaced ", model.vertexePath, ": it did not load as a model with triangles");
    } else if (replacesANewerCache) {
        report("replaced ", model.vertexePath, ": another conversion wrote it while this one ran");
    }
    // The player reads these before the new cache; what they hold did not
    // load with triangles (or was made from the file just replaced).
    for (const String* stale : {&model.vertexPath, &model.vertbinPath}) {
        if (exists(*stale) && std::filesystem::remove(stale->data, error)) {
            report("removed ", *stale, ": the player would read it before the new cache");
        }
    }
    if (inPart) {
        printf("lwoconvert: wrote %s (%d triangles): converted in part (see standard error)\n",
               imported.vertexePath.data, triangles);
        return convertedInPart;
    }
    printf("lwoconvert: wrote %s (%d triangles)\n", imported.vertexePath.data, triangles);
    return converted;
}
