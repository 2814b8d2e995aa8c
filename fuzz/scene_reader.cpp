// Reads arbitrary bytes as a scene file: the whole-scene read (which also
// writes the scrambled copy), then the cameras of the same file read back
// from that copy. Every group the reader makes must have a root item, and
// the scene must free everything it holds.
#include <unistd.h>

#include <string>

#include "SceneFuzzFiles.h"
#include "items/Object3d.h"
#include "scenes/LwsLoader.h"
#include "scenes/Scene3d.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = scratchFolder("/tmp/scene_reader.XXXXXX");
    const std::string file = folder + "/scene.lws";
    const std::string copy = folder + "/scene.ch";
    unlink(copy.c_str());
    writeFile(file, data, size);
    {
        Scene3d scene(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true);
        scene.lwsLoader->read(file.c_str());
        String name(file.c_str());
        scene.lwsLoader->computeCamera(name);
        for (int i = 0; i < scene.objectList->size; ++i) {
            Object3d* group = scene.objectList->getObject(i);
            if (group == nullptr || group->root == nullptr) abort();
        }
        if (scene.lwsLoader->input != nullptr) abort();
    }
    unlink(file.c_str());
    unlink(copy.c_str());
    return 0;
}
