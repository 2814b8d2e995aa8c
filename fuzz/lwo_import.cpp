// Imports arbitrary bytes as a LightWave object file: the walk over its
// chunks, every chunk reader and the later steps. An imported model must
// hold as many surface entries as triangles, and the full model cache text
// written for it must load back, drawable, through the model cache reader
// with every triangle the writer kept.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "foundation/BinaryInput.h"
#include "foundation/IntArrayList.h"
#include "importer/LwoChunkWalk.h"
#include "render/ScreenHandler.h"

namespace {

const std::string& scratch() {
    static std::string object;
    if (object.empty()) {
        char pattern[] = "/tmp/lwo_import.XXXXXX";
        char* dir = mkdtemp(pattern);
        if (dir == nullptr) abort();
        object = std::string(dir) + "/object";
        mkdir(object.c_str(), 0700);
        mkdir((object + "/vertexe").c_str(), 0700);
        atexit([] {
            std::string top = scratch().substr(0, scratch().size() - 7);
            unlink((scratch() + "/vertexe/m.vertexe").c_str());
            rmdir((scratch() + "/vertexe").c_str());
            rmdir(scratch().c_str());
            rmdir(top.c_str());
        });
    }
    return object;
}

void check(bool ok) {
    if (!ok) abort();
}

// The "NumberOfPolygons: " count of a cache text.
int polygonsOf(const char* text) {
    const char* at = strstr(text, "NumberOfPolygons: ");
    return at != nullptr ? atoi(at + 18) : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ObjectLinkedList<SGI> textures;
    textures.addLast(new SGI(), String("NULL"));
    ScreenHandler screen;
    LwoLoader model(&textures, nullptr, &screen);
    model.lwoInput = new BinaryInput();
    char* copy = static_cast<char*>(malloc(size + 1));
    if (size > 0) memcpy(copy, data, size);
    model.lwoInput->setInternBuffer(copy, static_cast<int>(size));
    if (LwoChunkWalk::import(model) == 0) return 0;

    check((model.corner1 == nullptr) == (model.textureIndex == nullptr));
    if (model.corner1 != nullptr) {
        check(model.corner1->size == model.textureIndex->size);
        check(model.corner2->size == model.corner1->size && model.corner3->size == model.corner1->size);
    }

    int length = 0;
    char* text = model.vertexListText(2, &length);
    check(text != nullptr);
    int polygons = polygonsOf(text);
    const std::string cache = scratch() + "/vertexe/m.vertexe";
    FILE* file = fopen(cache.c_str(), "wb");
    if (file == nullptr) abort();
    if (length > 0 && fwrite(text, static_cast<size_t>(length), 1, file) != 1) abort();
    fclose(file);
    free(text);

    // No second texture list: the paths come from the input, and no file
    // they name is opened.
    ObjectLinkedList<SGI> none;
    LwoLoader loaded(&none, nullptr, nullptr);
    loaded.scanLwoFile(String((scratch() + "/m.lwo").c_str()), 0);
    check(loaded.modelLoadState == 2);
    check(loaded.corner1->size == polygons);
    check(loaded.cornersInRange());
    unlink(cache.c_str());
    return 0;
}
