#pragma once

#include "items/Engine3dTask.h"

// Task kind 2: a recorded direction-movement request that nothing acts on.
// taskTime stays 0.
class DirectionMovementTask : public Engine3dTask {
public:
    DirectionMovementTask(String first, String second, float value, String fourth, float x, float y, float z);
    ~DirectionMovementTask();
};

// Deleted through Engine3dTask pointers: it must add no fields.
static_assert(sizeof(DirectionMovementTask) == sizeof(Engine3dTask), "task kinds add no fields");
