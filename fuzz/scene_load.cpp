// Loads arbitrary bytes as a whole scene: the read, the first camera, the
// draw order, parent resolution and bones, then the frame passes that follow
// the parent references (the group roots' order, built and replayed), the
// removal of a group and the cameras of the same file added again. Parent
// references from the file may name anything, themselves included: nothing
// may hang, crash or leak.
#include <unistd.h>

#include <string>

#include "SceneFuzzFiles.h"
#include "items/Object3d.h"
#include "scenes/Scene3d.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = scratchFolder("/tmp/scene_load.XXXXXX");
    const std::string file = folder + "/scene.lws";
    const std::string copy = folder + "/scene.ch";
    unlink(copy.c_str());
    writeFile(file, data, size);
    {
        Scene3d scene(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true);
        scene.lwsLoad(file.c_str());
        scene.forceResetScene();
        scene.disableLights();
        for (int frame = 0; frame < 2; ++frame) {
            scene.treeSortParentObject(0);
            scene.getNumberOfLights();
        }
        if (scene.objectList->size > 0) {
            String first(scene.objectList->elements[0]->name);
            scene.removeObject(first);
        }
        String name(file.c_str());
        scene.addCamera(name);
        scene.treeSortParentObject(0);
        scene.getNumberOfLights();
        scene.resetScene();
    }
    unlink(file.c_str());
    unlink(copy.c_str());
    return 0;
}
