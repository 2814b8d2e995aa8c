#pragma once

#include "foundation/String.h"

// The model-loading front: loads a model by name into the engine's shared
// model list, unless a model of that name is already there. It holds no data;
// the engine, the object groups, the scene readers and the scenes each keep
// one as a member.
class Loader {
public:
    Loader();
    ~Loader();

    // lwoLoad(name, 0).
    int lwoLoad(String name);
    // Finds or loads one model in the engine's model list. -1 when the engine
    // has no model list, first texture list or screen handler; 0 when the
    // model is already there; otherwise the result of the model's scan.
    int lwoLoad(String name, int mode);
    // Does nothing; an object group calls it for every model it adds.
    void writeLwoName(String name);
};
