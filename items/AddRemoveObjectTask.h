#pragma once

#include "items/Engine3dTask.h"

// Task kind 0: from taskTime on, the group name1 is hidden and name2 shown
// (before it the other way round). The fifth name lands in name7.
class AddRemoveObjectTask : public Engine3dTask {
public:
    AddRemoveObjectTask(String shownBefore, String shownAfter, String third, String fourth, String fifth,
                        float time);
    ~AddRemoveObjectTask();
};

// Deleted through Engine3dTask pointers: it must add no fields.
static_assert(sizeof(AddRemoveObjectTask) == sizeof(Engine3dTask), "task kinds add no fields");
