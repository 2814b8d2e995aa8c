/*
 * Builds a pending task of kind 1 from the two group names and the switch time.
 */
#include "items/SwitchCameraTask.h"

SwitchCameraTask::SwitchCameraTask(String cameraBefore, String cameraAfter, float time) {
    name5 = cameraBefore;
    name6 = cameraAfter;
    taskTime = time;
    pending = true;
    taskType = 1;
}

SwitchCameraTask::~SwitchCameraTask() {}
