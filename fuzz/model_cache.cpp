// Loads arbitrary bytes as a model cache file. The first byte chooses the
// file: 0 the geometry file (".vertex"), 1 the full text file (".vertexe"),
// 2 the binary file (".vertbin"); the rest is written to that file in a
// scratch object folder, with the other two removed, and the object is
// scanned. A loaded model must hold lists of the sizes its counts give, and
// every corner must name a vertex.
#include <stdint.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"

namespace {

struct Scratch {
    std::string top;
    std::string object;
};

const char* const kFolders[] = {"vertex", "vertexe", "vertbin"};
const char* const kExtensions[] = {".vertex", ".vertexe", ".vertbin"};

const Scratch& scratch() {
    static Scratch folders;
    if (folders.top.empty()) {
        char pattern[] = "/tmp/model_cache.XXXXXX";
        char* dir = mkdtemp(pattern);
        if (dir == nullptr) abort();
        folders.top = dir;
        folders.object = folders.top + "/object";
        mkdir(folders.object.c_str(), 0700);
        for (const char* sub : kFolders) mkdir((folders.object + "/" + sub).c_str(), 0700);
        atexit([] {
            const Scratch& f = scratch();
            for (int i = 0; i < 3; ++i) {
                unlink((f.object + "/" + kFolders[i] + "/m" + kExtensions[i]).c_str());
                rmdir((f.object + "/" + kFolders[i]).c_str());
            }
            rmdir(f.object.c_str());
            rmdir(f.top.c_str());
        });
    }
    return folders;
}

std::string cacheFile(int kind) {
    return scratch().object + "/" + kFolders[kind] + "/m" + kExtensions[kind];
}

void writeFile(const std::string& path, const uint8_t* bytes, size_t size) {
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr) abort();
    if (size > 0 && fwrite(bytes, size, 1, file) != 1) abort();
    fclose(file);
}

void check(bool ok) {
    if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    int kind = data[0] % 3;
    for (int i = 0; i < 3; ++i) unlink(cacheFile(i).c_str());
    writeFile(cacheFile(kind), data + 1, size - 1);

    // Texture paths come from the input, so no texture list: no file the
    // input names is opened.
    ObjectLinkedList<SGI> textures;
    LwoLoader model(&textures, nullptr, nullptr);
    check(model.scanLwoFile(String((scratch().object + "/m.lwo").c_str())) == 1);

    int state = model.modelLoadState;
    check(state == 0 || state == 1 || state == 2);
    if (state == 0) {
        check(model.vertexX == nullptr && model.corner1 == nullptr && model.backFaceCull == nullptr);
        return 0;
    }
    check(model.cornersInRange());
    int p = model.corner1->size;
    int v = model.vertexX->size;
    check(model.corner2->size == p && model.corner3->size == p);
    check(model.vertexY->size == v && model.vertexZ->size == v);
    if (state == 2) {
        check(model.backFaceCull != nullptr);
        check(model.textureIndex->size == p);
        for (int i = 0; i < p; ++i) check(model.textureIndex->getInt(i) == -1);
        check(model.firstU1 != nullptr && model.firstU1->size == p);
        if (model.boneWeights != nullptr) check(model.boneWeights->getObject(0)->size == v);
    }
    return 0;
}
