#pragma once

#include "foundation/String.h"

// The model-loading front: loads a model by name into the shared model list
// of the engine (Engine3d::getInstance()), unless a model of that name is
// already there. It holds no data; the engine, the object groups, the scene
// readers and the scenes each keep one as a member.
//
// A name ending in the extension "lwo" (exactly) is a path; any other name
// stands for "data/object/" + name + ".lwo". Either way the model is kept
// and looked up under the model name of that path (LwoLoader::modelNameOf),
// so a name with a folder is found again on the next call.
class Loader {
public:
    Loader();
    ~Loader();

    // lwoLoad(name, 0).
    int lwoLoad(String name);
    // Finds or loads one model in the engine's model list. -1 when the engine
    // has no model list, texture lists or screen handler; 0 when the model is
    // already there, the path leaves its folder (leavesItsFolder) or it names
    // no model (it ends in a separator); otherwise
    // the result of the model's scan (1: the model is in the list, whatever
    // its cache files gave it).
    int lwoLoad(String name, int mode);
    // The same for an object path as it stands ("data/object/cube" loads
    // data/object/vertexe/cube.vertexe): 0 also when the path names no model
    // (LwoLoader::modelNameOf gives no name).
    int lwoLoadPath(const String& path, int mode = 0);
    // lwoLoad(name, 1) and lwoLoad(name, 2): the mode only reaches the
    // release of a new model's lists, so all three load alike.
    int lwoLoadAndSaveCollision(String name);
    int lwoLoadAndSaveAscii(String name);
    // The bump conversion of a temporary model on the engine's texture
    // lists; 1 without them.
    int lwoConvertBinToBump(String name);
    // Does nothing; an object group calls it for every model it adds.
    void writeLwoName(String name);

    // True when a name from a data file, taken as a path, would reach
    // outside the folder it is meant for: an absolute path ("/..." or
    // "\...", or a drive form such as "C:\..." or "C:/...") or a path with a
    // ".." component ("/" and "\" both separate components). Every place
    // where such a name becomes a path refuses it, and the entry reads as
    // missing. The null text and "" are no path and leave nothing.
    static bool leavesItsFolder(const String& path);
};
