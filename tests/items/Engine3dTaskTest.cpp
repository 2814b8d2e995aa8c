/*
 * Checks that each task kind, built through its own constructor and then held as the common
 * Engine3dTask record, fills only its own name slots, time, pending flag, type and direction
 * values. The helpers read the ten name fields in field order, so position k of an expected list
 * matches field name(k+1). namesOf turns an absent text into an empty std::string, while
 * expectNoTextIn checks that data is a null pointer.
 */
#include "items/Engine3dTask.h"

#include <gtest/gtest.h>

#include <vector>

#include "items/AddRemoveObjectTask.h"
#include "items/DirectionMovementTask.h"
#include "items/SwitchCameraTask.h"

namespace {

// The ten names of a task in field order, as texts ("" for no text).
std::vector<std::string> namesOf(const Engine3dTask& task) {
    std::vector<std::string> names;
    // The fixed address list keeps the order name1 to name10, so result index i always comes from
    // field name(i+1).
    for (const String* s : {&task.name1, &task.name2, &task.name3, &task.name4, &task.name5, &task.name6, &task.name7,
                            &task.name8, &task.name9, &task.name10}) {
        // A null data pointer becomes an empty std::string here, so absent text is only told apart
        // from empty text by expectNoTextIn.
        names.push_back(s->data != nullptr ? std::string(s->data) : std::string());
    }
    return names;
}

// fields holds 1-based field numbers: 1 checks name1 through all[0] and 10 checks name10 through
// all[9].
void expectNoTextIn(const Engine3dTask& task, std::vector<int> fields) {
    const String* all[] = {&task.name1, &task.name2, &task.name3, &task.name4, &task.name5,
                           &task.name6, &task.name7, &task.name8, &task.name9, &task.name10};
    for (int f : fields) EXPECT_EQ(all[f - 1]->data, nullptr) << "name" << f;
}

}  // namespace

TEST(Engine3dTaskTest, ConstructionByKind) {
    struct Case {
        const char* label;
        Engine3dTask* task;
        std::vector<std::string> names;
        float taskTime;
        bool pending;
        int taskType;
        float directionValue;
        float directionValues[4];
    };
    // In the add/remove case the fifth text "e" lands in name7, not name5. Switch camera fills
    // name5 and name6 with type 1. Direction movement fills name8 to name10 with type 2 and no
    // pending flag.
    const Case cases[] = {
        {"empty record", new Engine3dTask(), {"", "", "", "", "", "", "", "", "", ""}, 0.0f, false, 0, 0.0f, {0, 0, 0, 0}},
        {"add/remove", new AddRemoveObjectTask(String("a"), String("b"), String("c"), String("d"), String("e"), 12.5f),
         {"a", "b", "c", "d", "", "", "e", "", "", ""}, 12.5f, true, 0, 0.0f, {0, 0, 0, 0}},
        {"switch camera", new SwitchCameraTask(String("cam1"), String("cam2"), 30.0f),
         {"", "", "", "", "cam1", "cam2", "", "", "", ""}, 30.0f, true, 1, 0.0f, {0, 0, 0, 0}},
        {"direction movement",
         new DirectionMovementTask(String("w"), String("x"), 2.5f, String("y"), 1.0f, 2.0f, 3.0f),
         {"", "", "", "", "", "", "", "w", "x", "y"}, 0.0f, false, 2, 2.5f, {1.0f, 2.0f, 3.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(namesOf(*c.task), c.names);
        EXPECT_EQ(c.task->taskTime, c.taskTime);
        EXPECT_EQ(c.task->pending, c.pending);
        EXPECT_EQ(c.task->taskType, c.taskType);
        EXPECT_EQ(c.task->directionValue, c.directionValue);
        // The direction-movement case puts its last three arguments into the first three of the
        // four entries and leaves the fourth at 0.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(c.task->directionValues[i], c.directionValues[i]) << i;
        delete c.task;  // always through the common record
    }
}

TEST(Engine3dTaskTest, ArgumentsWithoutTextLeaveTheirFieldsEmpty) {
    // Only the second argument carries text, so name2 is the one field that may hold data
    // afterwards.
    Engine3dTask* task = new AddRemoveObjectTask(String(), String("b"), String(), String(), String(), 1.0f);
    expectNoTextIn(*task, {1, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_STREQ(task->name2.data, "b");
    delete task;

    task = new DirectionMovementTask(String(), String(), 0.0f, String(), 0, 0, 0);
    expectNoTextIn(*task, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    delete task;
}
