// Loads arbitrary bytes as a whole scene: the read, the first camera, the
// draw order, parent resolution and bones, then the frame passes that follow
// the parent references (the group roots' order, built and replayed), the
// removal of a group and the cameras of the same file added again; then
// whole frames at a small picture size, with a screen fire larger than the
// frame and a text longer than it holds, large steps, a placement at a
// frame, the pre-calculation, the old run and a change of size. Parent
// references from the file may name anything, themselves included: nothing
// may hang, crash, write outside the buffers or leak.
#include <unistd.h>

#include <string>

#include "SceneFuzzFiles.h"
#include "items/Object3d.h"
#include "scenes/Scene3d.h"

namespace {

void runFrames(Scene3d& scene) {
    scene.renderWidth = 32;
    scene.renderHeight = 24;
    scene.setClearBackBufferWithColour(true);
    scene.setFire(1, 0, 380, 12, 2, 1.0f, 64, 48);
    scene.initFrontText(String("a text longer than the frame holds, line after line after line"));
    for (float step : {1.0f, 0.5f, 700.0f, 1.0f}) scene.run(step);
    scene.setSceneFrame(5.0f);
    scene.run(1.0f);
    scene.preCalcScene(3.0f);
    scene.runOld(1.0f);
    scene.renderWidth = 40;  // a new size gets new buffers
    scene.run(1.0f);
}

}  // namespace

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
        runFrames(scene);
    }
    unlink(file.c_str());
    unlink(copy.c_str());
    return 0;
}
