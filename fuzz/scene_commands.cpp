// Reads arbitrary bytes through the readers of the scene's commands: the
// file's objects as one named group, then the same file read into that group
// with its root standing in for the file's root object, then the file's
// motions added by name to the group's items. The parent passes, a line
// added and the group removed follow. Nothing may hang, crash or leak.
#include <unistd.h>

#include <string>

#include "SceneFuzzFiles.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "scenes/Scene3d.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = scratchFolder("/tmp/scene_commands.XXXXXX");
    const std::string file = folder + "/scene.lws";
    const std::string copy = folder + "/scene.ch";
    unlink(copy.c_str());
    writeFile(file, data, size);
    {
        Scene3d scene(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, true);
        String name(file.c_str()), group("commands"), itemGroup, motion("again");
        Object3d* read = scene.addObject3d(name, group);
        if (read != nullptr && read->root != nullptr) {
            String target(read->root->name);
            scene.addObject3d(name, group, target, itemGroup);
        }
        scene.addMotion3dToObject3d(name, group, motion);
        for (int frame = 0; frame < 2; ++frame) scene.treeSortParentObject(0);
        String line("line");
        scene.addLine(line, 0, 0, 0, 1, 1, 1);
        scene.removeLine(group);
        scene.treeSortParentObject(0);
        scene.resetScene();
    }
    unlink(file.c_str());
    unlink(copy.c_str());
    return 0;
}
