/*
 * The initialiser list zeroes every number and the four direction values, and the destructor is
 * empty.
 */
#include "items/Engine3dTask.h"

Engine3dTask::Engine3dTask()
    : taskTime(0.0f), directionValue(0.0f), directionValues{0.0f, 0.0f, 0.0f, 0.0f}, pending(false), taskType(0) {}

Engine3dTask::~Engine3dTask() {}
