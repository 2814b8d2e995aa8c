#pragma once

#include "items/Engine3dTask.h"

// Task kind 1: the root item of the group name5 is the camera before
// taskTime, that of the group name6 from it on.
class SwitchCameraTask : public Engine3dTask {
public:
    SwitchCameraTask(String cameraBefore, String cameraAfter, float time);
    ~SwitchCameraTask();
};

// Deleted through Engine3dTask pointers: it must add no fields.
static_assert(sizeof(SwitchCameraTask) == sizeof(Engine3dTask), "task kinds add no fields");
