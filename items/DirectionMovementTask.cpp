/*
 * Builds a kind 2 task from the seven arguments, with the fourth direction value set to 0. It is
 * never pending and its taskTime stays 0.
 */
#include "items/DirectionMovementTask.h"

DirectionMovementTask::DirectionMovementTask(String first, String second, float value, String fourth, float x,
                                             float y, float z) {
    name8 = first;
    name9 = second;
    directionValue = value;
    name10 = fourth;
    directionValues[0] = x;
    directionValues[1] = y;
    directionValues[2] = z;
    directionValues[3] = 0.0f;
    pending = false;
    taskType = 2;
}

DirectionMovementTask::~DirectionMovementTask() {}
