/*
 * Builds a kind 0 task, putting the five names in name1 to name4 and name7; it stays pending until
 * the scene reaches taskTime.
 */
#include "items/AddRemoveObjectTask.h"

AddRemoveObjectTask::AddRemoveObjectTask(String shownBefore, String shownAfter, String third, String fourth,
                                         String fifth, float time) {
    name1 = shownBefore;
    name2 = shownAfter;
    name3 = third;
    name4 = fourth;
    name7 = fifth;
    taskTime = time;
    pending = true;
    taskType = 0;
}

AddRemoveObjectTask::~AddRemoveObjectTask() {}
