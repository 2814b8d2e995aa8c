// Collision, event and sight commands by scene name: registration of the
// X and Y collisions, events and visibility checks, event results after a
// run, tuning, selection, removal and the check object.
#include <gtest/gtest.h>

#include <vector>

#include "CommandScene.h"

namespace {

class CollisionCommandsTest : public CommandSceneTest {
protected:
    // The triangle's model comes from its geometry-only cache, the form that
    // keeps collision geometry, so that events test segments against it.
    void beforeLoad() override { write("data/object/vertex/tri.vertex", contents(fixture("tri.vertex"))); }

    void SetUp() override {
        CommandSceneTest::SetUp();
        // A group of five moving items (its root is "mover") and a group of
        // path items for events.
        ASSERT_NE(addLineGroup("mover", {"m1", "m2", "m3", "m4", "m5"}), nullptr);
        ASSERT_NE(addLineGroup("path", {"p1", "p2", "p3", "p4"}), nullptr);
    }

    // Puts an item of the path group at z (x and y 0).
    void placePathItem(const char* name, float z) {
        engine3d->setDefualtZPosition(cmd, String("path"), String(name), z);
    }

    ObjectArrayList<CollisionObject>* collisions(EngineObject3d* owner) { return owner->collisionList; }

    // Every item's visible flag, in group and child order.
    std::vector<int> visibility() {
        std::vector<int> flags;
        for (int g = 0; g < scene->objectList->size; ++g) {
            Object3d* grp = scene->objectList->getObject(g);
            for (int c = 0; c < grp->children->size; ++c) flags.push_back(grp->children->getObject(c)->visible);
        }
        return flags;
    }

    const String cmd{"cmd"};
};

// The nine-text form registers only when every name resolves (the third is
// the record's name); then the slot-5 item is hidden at once and the record
// holds its items. A Y collision also leaves a back-reference in the slot-4
// item.
TEST_F(CollisionCommandsTest, NineTextRegistrationTable) {
    const char* valid[9] = {"tri", "mover", "c", "m1", "m2", "m3", "m4", "m5", "Null"};
    std::vector<int> shown = visibility();
    for (int missing = 0; missing < 9; ++missing) {
        if (missing == 2) continue;  // any text names a record
        SCOPED_TRACE(missing);
        String a[9];
        for (int i = 0; i < 9; ++i) a[i] = String(i == missing ? "nope" : valid[i]);
        std::string before = snapshot();
        engine3d->addXCollision(cmd, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
        engine3d->addYCollision(cmd, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(visibility(), shown);
    }

    String a[9];
    for (int i = 0; i < 9; ++i) a[i] = String(valid[i]);
    engine3d->addYCollision(cmd, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
    EngineObject3d* owner = root("tri");
    ASSERT_EQ(collisions(owner)->size, 1);
    CollisionObject* record = collisions(owner)->getObject(0);
    EXPECT_EQ(record->checkType, 1);
    EXPECT_EQ(record->ownerItem, owner);
    EXPECT_EQ(record->angleItem, item("mover", "m1"));
    EXPECT_EQ(record->probeStartItem, item("mover", "m2"));
    EXPECT_EQ(record->probeEndItem, item("mover", "m3"));
    EXPECT_EQ(record->movedItem, item("mover", "m4"));
    EXPECT_EQ(record->boundsItem, item("mover", "m5"));
    EXPECT_EQ(record->group, group("mover"));
    EXPECT_EQ(record->rebuildItem, root("Null"));
    EXPECT_EQ(item("mover", "m5")->visible, 0);
    EXPECT_EQ(item("mover", "m4")->visible, 1);
    EXPECT_EQ(item("mover", "m4")->collisionBackList->size, 1);

    engine3d->addXCollision(cmd, a[0], a[1], String("x"), a[3], a[4], a[5], a[6], a[7], a[8]);
    ASSERT_EQ(collisions(owner)->size, 2);
    EXPECT_EQ(collisions(owner)->getObject(1)->checkType, 0);
    EXPECT_EQ(item("mover", "m4")->collisionBackList->size, 1);
    for (int i = 0; i < 3; ++i) scene->run(1.0f);

    // Taking the records away does not show the slot-5 item again.
    engine3d->removeCollisionObject(cmd, String("tri"), String("c"));
    engine3d->removeCollisionObject(cmd, String("tri"), String("tri"), String("x"));
    EXPECT_EQ(collisions(owner)->size, 0);
    EXPECT_EQ(item("mover", "m5")->visible, 0);
}

// The eight-text form: owner group, name, an owner item, three groups whose
// roots fill slots 2 to 4 (the last also the group slot), an item of that
// group, a last group.
TEST_F(CollisionCommandsTest, EightTextRegistrationTable) {
    const char* valid[8] = {"tri", "c", "tri", "Null", "Sun", "mover", "m5", "Cam"};
    for (int missing = 0; missing < 8; ++missing) {
        if (missing == 1) continue;
        SCOPED_TRACE(missing);
        String a[8];
        for (int i = 0; i < 8; ++i) a[i] = String(i == missing ? "nope" : valid[i]);
        std::string before = snapshot();
        engine3d->addXCollision(cmd, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        engine3d->addYCollision(cmd, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        EXPECT_EQ(snapshot(), before);
    }
    String a[8];
    for (int i = 0; i < 8; ++i) a[i] = String(valid[i]);
    engine3d->addXCollision(cmd, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    EngineObject3d* owner = root("tri");
    ASSERT_EQ(collisions(owner)->size, 1);
    CollisionObject* record = collisions(owner)->getObject(0);
    EXPECT_EQ(record->checkType, 0);
    EXPECT_EQ(record->angleItem, item("tri", "tri"));
    EXPECT_EQ(record->probeStartItem, root("Null"));
    EXPECT_EQ(record->probeEndItem, root("Sun"));
    EXPECT_EQ(record->movedItem, root("mover"));
    EXPECT_EQ(record->boundsItem, item("mover", "m5"));
    EXPECT_EQ(record->group, group("mover"));
    EXPECT_EQ(record->rebuildItem, root("Cam"));
    EXPECT_EQ(item("mover", "m5")->visible, 0);
    for (int i = 0; i < 3; ++i) scene->run(1.0f);
}

// An event whose segment crosses the triangle reads true after a run (not
// before), on its own flag only; once the segment no longer crosses, the
// next run makes it false.
TEST_F(CollisionCommandsTest, EventCrossingTheTriangle) {
    placePathItem("p1", -1.0f);
    placePathItem("p2", 1.0f);
    engine3d->addXEvent(cmd, String("tri"), String("tri"), String("path"), String("e"), String("p1"), String("p2"));
    engine3d->addYEvent(cmd, String("tri"), String("tri"), String("path"), String("f"), String("p1"), String("p2"));
    EXPECT_FALSE(engine3d->getXEvent(cmd, String("tri"), String("tri"), String("e")));
    scene->run(0.0f);
    EXPECT_TRUE(engine3d->getXEvent(cmd, String("tri"), String("tri"), String("e")));
    EXPECT_TRUE(engine3d->getXEvent(cmd, String("tri"), String("e")));
    EXPECT_FALSE(engine3d->getYEvent(cmd, String("tri"), String("tri"), String("e")));
    EXPECT_TRUE(engine3d->getYEvent(cmd, String("tri"), String("f")));
    EXPECT_FALSE(engine3d->getXEvent(cmd, String("tri"), String("f")));

    placePathItem("p2", -0.5f);
    EXPECT_TRUE(engine3d->getXEvent(cmd, String("tri"), String("e")));  // only a run changes it
    scene->run(0.0f);
    EXPECT_FALSE(engine3d->getXEvent(cmd, String("tri"), String("tri"), String("e")));
    EXPECT_FALSE(engine3d->getYEvent(cmd, String("tri"), String("tri"), String("f")));

    // Missing names give false.
    placePathItem("p2", 1.0f);
    scene->run(0.0f);
    EXPECT_FALSE(engine3d->getXEvent(cmd, String("tri"), String("tri"), String("nope")));
    EXPECT_FALSE(engine3d->getXEvent(cmd, String("tri"), String("nope"), String("e")));
    EXPECT_FALSE(engine3d->getXEvent(cmd, String("nope"), String("e")));
    EXPECT_FALSE(engine3d->getXEvent(String("nope"), String("tri"), String("e")));
    // A missing path item registers nothing.
    engine3d->addXEvent(cmd, String("tri"), String("tri"), String("path"), String("g"), String("p1"), String("nope"));
    engine3d->addXEvent(cmd, String("tri"), String("nope"), String("path"), String("g"), String("p1"), String("p2"));
    EXPECT_EQ(collisions(root("tri"))->size, 2);
}

// Two records of one name: look-ups, tuning and selection reach the first;
// once it is taken out, the second.
TEST_F(CollisionCommandsTest, DuplicateNamesReachTheFirst) {
    placePathItem("p1", -1.0f);
    placePathItem("p2", 1.0f);
    placePathItem("p3", -1.0f);
    placePathItem("p4", -2.0f);
    engine3d->addXEvent(cmd, String("tri"), String("tri"), String("path"), String("e"), String("p1"), String("p2"));
    engine3d->addXEvent(cmd, String("tri"), String("tri"), String("path"), String("e"), String("p3"), String("p4"));
    EngineObject3d* owner = root("tri");
    ASSERT_EQ(collisions(owner)->size, 2);
    CollisionObject* first = collisions(owner)->getObject(0);
    CollisionObject* second = collisions(owner)->getObject(1);

    engine3d->setCollisionDistanceFall(cmd, String("tri"), String("tri"), String("e"), 3.0f);
    engine3d->setCollisionDistanceLimits(cmd, String("tri"), String("e"), 1.0f, 2.0f);
    engine3d->setCollisionObject(cmd, String("tri"), String("e"));
    EXPECT_FLOAT_EQ(first->fallSpeed, 3.0f);
    EXPECT_FLOAT_EQ(first->lowerDistanceLimit, 1.0f);
    EXPECT_FLOAT_EQ(first->upperDistanceLimit, 2.0f);
    EXPECT_FLOAT_EQ(second->fallSpeed, 0.0f);
    EXPECT_EQ(owner->selectedCollisionObject, first);

    scene->run(0.0f);
    EXPECT_TRUE(engine3d->getXEvent(cmd, String("tri"), String("e")));
    engine3d->removeCollisionObject(cmd, String("tri"), String("tri"), String("e"));
    ASSERT_EQ(collisions(owner)->size, 1);
    EXPECT_EQ(collisions(owner)->getObject(0), second);
    scene->run(0.0f);
    EXPECT_FALSE(engine3d->getXEvent(cmd, String("tri"), String("e")));

    engine3d->setCollisionDistanceFall(cmd, String("tri"), String("e"), 4.0f);
    engine3d->setCollisionDistanceLimits(cmd, String("tri"), String("tri"), String("e"), 5.0f, 6.0f);
    engine3d->setCollisionObject(cmd, String("tri"), String("tri"), String("e"));
    EXPECT_FLOAT_EQ(second->fallSpeed, 4.0f);
    EXPECT_FLOAT_EQ(second->upperDistanceLimit, 6.0f);
    EXPECT_EQ(owner->selectedCollisionObject, second);
    engine3d->setCollisionObject(cmd, String("tri"), String("nope"));
    EXPECT_EQ(owner->selectedCollisionObject, nullptr);
}

// A Y collision's record belongs to its owner; the slot-4 item only holds a
// back-reference. Removing either side first leaves nothing dangling.
TEST_F(CollisionCommandsTest, YCollisionRemovedFromEitherSide) {
    for (bool ownerFirst : {true, false}) {
        SCOPED_TRACE(ownerFirst ? "owner first" : "slot-4 item first");
        engine3d->addYCollision(cmd, String("tri"), String("mover"), String("c"), String("m1"), String("m2"),
                                String("m3"), String("m4"), String("m5"), String("Null"));
        EngineObject3d* owner = root("tri");
        EngineObject3d* moved = item("mover", "m4");
        ASSERT_EQ(collisions(owner)->size, 1);
        ASSERT_EQ(moved->collisionBackList->size, 1);
        scene->run(1.0f);
        if (ownerFirst) {
            engine3d->removeCollisionObjects(cmd, String("tri"));
            EXPECT_EQ(collisions(owner)->size, 0);
            EXPECT_EQ(moved->collisionBackList->size, 0);
            scene->run(1.0f);
            engine3d->removeCollisionObjects(cmd, String("mover"), String("m4"));
        } else {
            engine3d->removeCollisionObjects(cmd, String("mover"), String("m4"));
            EXPECT_EQ(moved->collisionBackList->size, 0);
            EXPECT_EQ(collisions(owner)->size, 1);
            scene->run(1.0f);
            engine3d->removeCollisionObjects(cmd, String("tri"), String("tri"));
            EXPECT_EQ(collisions(owner)->size, 0);
        }
        scene->run(1.0f);
    }
    // A record removed by name takes its back-reference with it.
    engine3d->addYCollision(cmd, String("tri"), String("mover"), String("c"), String("m1"), String("m2"),
                            String("m3"), String("m4"), String("m5"), String("Null"));
    engine3d->removeCollisionObject(cmd, String("tri"), String("c"));
    EXPECT_EQ(item("mover", "m4")->collisionBackList->size, 0);
    scene->run(1.0f);
}

// Visibility checks go to the view group's root, out of reach of the event
// getters; sight checks register nothing.
TEST_F(CollisionCommandsTest, VisibilityAndSightChecks) {
    engine3d->addCheckObjectVisible(cmd, String("tri"), String("mover"), String("v"), String("m1"), String("Null"));
    engine3d->addCheckObjectVisible(cmd, String("tri"), String("w"), String("mover"), String("Null"));
    EngineObject3d* owner = root("tri");
    ASSERT_EQ(owner->visibilityCheckList->size, 2);
    EXPECT_EQ(collisions(owner)->size, 0);
    CollisionObject* five = owner->visibilityCheckList->getObject(0);
    CollisionObject* four = owner->visibilityCheckList->getObject(1);
    EXPECT_EQ(five->checkType, 4);
    EXPECT_EQ(five->probeStartItem, item("mover", "m1"));
    EXPECT_EQ(five->group, group("Null"));
    EXPECT_EQ(four->probeStartItem, root("mover"));
    EXPECT_FALSE(engine3d->getXEvent(cmd, String("tri"), String("v")));

    std::string before = snapshot();
    engine3d->addCheckObjectVisible(cmd, String("tri"), String("mover"), String("v"), String("nope"), String("Null"));
    engine3d->addCheckObjectVisible(cmd, String("tri"), String("w"), String("mover"), String("nope"));
    engine3d->addCheckObjectSight(cmd, String("tri"), String("tri"), String("s"));
    engine3d->addCheckObjectSight(cmd, String("tri"), String("s"));
    EXPECT_EQ(snapshot(), before);
    for (int i = 0; i < 3; ++i) scene->run(1.0f);

    engine3d->removeCollisionObject(cmd, String("tri"), String("v"));
    EXPECT_EQ(owner->visibilityCheckList->size, 1);
    engine3d->removeCollisionObjects(cmd);
    EXPECT_EQ(owner->visibilityCheckList->size, 0);
}

// The check object is the named group's root; an unknown name keeps it, a
// group without a root clears it.
TEST_F(CollisionCommandsTest, CheckObject) {
    engine3d->setCheckObject(cmd, String("Null"));
    EXPECT_EQ(scene->checkObject, root("Null"));
    engine3d->setCheckObject(cmd, String("nope"));
    EXPECT_EQ(scene->checkObject, root("Null"));
    scene->run(1.0f);
    addBareGroup("bare");
    engine3d->setCheckObject(cmd, String("bare"));
    EXPECT_EQ(scene->checkObject, nullptr);
    scene->run(1.0f);
}

}  // namespace
