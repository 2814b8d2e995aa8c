#pragma once

#include "foundation/String.h"

// One timed task of a scene. Every task kind is this one record; the kind is
// taskType (0 add/remove object, 1 switch camera, 2 direction movement), set
// by the constructors of AddRemoveObjectTask, SwitchCameraTask and
// DirectionMovementTask. Those classes add no fields and exist only for their
// constructors, so a task is always deleted through an Engine3dTask pointer.
//
// Groups are referred to by name only, so a task stays valid when a group
// it names is missing or removed.
class Engine3dTask {
public:
    String name1;  // kind 0: shown before taskTime, hidden from it on
    String name2;  // kind 0: hidden before taskTime, shown from it on
    String name3;  // kind 0: third argument
    String name4;  // kind 0: fourth argument
    String name5;  // kind 1: the camera group before taskTime
    String name6;  // kind 1: the camera group from taskTime on
    String name7;  // kind 0: fifth argument
    String name8;  // kind 2: first argument
    float taskTime;  // frames; kinds 0 and 1
    String name9;    // kind 2: second argument
    float directionValue;  // kind 2: third argument
    String name10;         // kind 2: fourth argument
    float directionValues[4];  // kind 2: fifth to seventh arguments, then 0.0
    bool pending;  // kinds 0 and 1: the scene time is still before taskTime
    int taskType;

    // Every text empty and every number 0, so no kind leaves a field unset.
    Engine3dTask();
    // The texts are released by the String members, name10 first, name1 last.
    ~Engine3dTask();

    Engine3dTask(const Engine3dTask&) = delete;
    Engine3dTask& operator=(const Engine3dTask&) = delete;
};
