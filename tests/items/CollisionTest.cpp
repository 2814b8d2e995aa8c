// Collision records of an item: the ground response over frames, the
// restore, the event probes in world space, the enclosure test, the angles
// after a plane, and registration, lookup, reset and removal by name.
#include <gtest/gtest.h>

#include <memory>

#include "items/CollisionScene.h"
#include "items/SceneItems.h"

using namespace collisiontest;
using namespace itemtest;

namespace {

// Factor by which each expected pitch and bank in the angle rows is multiplied.
const float kK = 57.32484f;

// A floor owner at the origin, a walker (root of its own group, its motion's
// channel 1 at 0) moved and turned by the ground, a probe from high above to
// far below the walker's spot, and a bounds box. The record is registered
// with the full form under "ground".
class Ground : public ::testing::Test {
protected:
    SceneGroups scene;
    // Floor of two triangles at y = 0 spanning -5 to 5 in x and z, so the probe at (1, -2) lies
    // over it; frame moves it to each test height.
    std::unique_ptr<LwoLoader> floorModel = modelOf(floorMesh(0.0f, 5.0f));
    // Cube of half-size 1 for the bounds item, which SetUp places at x = 100, far from the floor.
    std::unique_ptr<LwoLoader> boxModel = modelOf(cubeMesh(0.0f, 0.0f, 0.0f, 1.0f));
    std::unique_ptr<EngineObject3d> owner{newObject()};
    std::unique_ptr<EngineObject3d> probeTop{newObject()};
    std::unique_ptr<EngineObject3d> probeBottom{newObject()};
    std::unique_ptr<EngineObject3d> bounds{newObject()};
    EngineObject3d* walker = nullptr;
    Object3d* walkerGroup = nullptr;
    CollisionObject* record = nullptr;

    void SetUp() override {
        walker = scene.addGroupRoot("walker", kObject, Pose());
        walkerGroup = scene.group(0);
        walker->directionMovement = 1;
        owner->lwoLoad(floorModel.get());
        giveMotion(owner.get(), standingMotion(Pose()));
        owner->sceneTrees = &scene.groups;
        bounds->lwoLoad(boxModel.get());
        placeAt(bounds.get(), 100.0f, 0.0f, 0.0f);
        probeAt(1.0f, -2.0f);
        // Full form of type 1: walker is both the moved and the angle item, the probes mark the
        // segment tested against the floor, and walkerGroup is the group a fall stops and
        // rebuilds.
        owner->addCollisionObject(1, String("ground"), walker, probeTop.get(), probeBottom.get(), walker, bounds.get(),
                                  walkerGroup, nullptr);
        String name("ground");
        // Limits and fall speed are set by name after registration, since both look the record up
        // in the owner's list; in the rows below a drop past -2 starts a fall, which then descends
        // 1 per frame.
        owner->setCollisionDistanceLimits(name, -2.0f, 5.0f);
        owner->setCollisionDistanceFall(name, 1.0f);
        record = owner->getCollisionObject(name);
    }

    // Both probe ends share x and z, and y from 10 to -10 spans every floor height the tests use.
    void probeAt(float x, float z) {
        placeAt(probeTop.get(), x, 10.0f, z);
        placeAt(probeBottom.get(), x, -10.0f, z);
    }

    void frame(float floorHeight) {
        setFloorHeight(*floorModel, floorHeight);
        owner->calcCollision(1.0f, nullptr, 640, 480);
    }
};

// Registration alone hides the bounds item, sets the flags of the top probe and the moved item,
// and leaves one back reference on the walker; a type 1 record adds nothing to the visibility
// list.
TEST_F(Ground, RegistrationHidesTheBoundsAndLeavesABackReferenceOnTheMovedItem) {
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(owner.get(), record->ownerItem);
    EXPECT_EQ(walker, record->angleItem);
    EXPECT_EQ(bounds.get(), record->boundsItem);
    EXPECT_EQ(walkerGroup, record->group);
    EXPECT_EQ(0, bounds->visible);
    EXPECT_EQ(1, probeTop->collisionFlagA);
    EXPECT_EQ(1, walker->collisionFlagB);
    EXPECT_EQ(1, backReferencesTo(walker, record));
    EXPECT_EQ(0, owner->visibilityCheckList->size);
}

TEST_F(Ground, PlacesStepsFallsAndLandsFrameByFrame) {
    struct Row {
        const char* what;
        float floor;
        float defaultY;
        float groundOffset;
        int directionMovement;
    };
    // Trace: first contact puts the walker on the floor at 2; the 0.5 step up is within the upper
    // limit 5; the drop from 2.5 to -0.5 is -3, past -2, so movement stops and groundOffset holds
    // the height above the floor, 3; each frame lowers it by 1 until it meets the floor at -0.5
    // and movement resumes.
    const Row rows[] = {
        {"first contact places at once", 2.0f, 2.0f, 2.0f, 1},
        {"a step up of 0.5 is taken", 2.5f, 2.5f, 2.5f, 1},
        {"an edge of -3 starts a fall", -0.5f, 2.5f, 3.0f, 0},
        {"falling 1", -0.5f, 1.5f, 2.0f, 0},
        {"falling 2", -0.5f, 0.5f, 1.0f, 0},
        {"falling 3", -0.5f, -0.5f, 0.0f, 0},
        {"lands on the fourth frame", -0.5f, -0.5f, -0.5f, 1},
        {"walks on", -0.5f, -0.5f, -0.5f, 1},
    };
    for (const Row& row : rows) {
        frame(row.floor);
        SCOPED_TRACE(row.what);
        EXPECT_NEAR(row.defaultY, walker->defaultPositionY, 1e-5f);
        EXPECT_NEAR(row.groundOffset, record->groundOffset, 1e-5f);
        EXPECT_EQ(row.directionMovement, walker->directionMovement);
        // No row is a first contact or a collision, because the probe hits the floor every frame.
        EXPECT_EQ(0, record->firstContact);
        EXPECT_EQ(0, walker->collided);
    }
    // landingOffset keeps the floor height where the fall ended.
    EXPECT_NEAR(-0.5f, record->landingOffset, 1e-5f);
    // The fall stopped the walker's group.
    EXPECT_FLOAT_EQ(0.0f, walkerGroup->animSpeed);
    // The group was rebuilt: the walker stands where the ground put it.
    EXPECT_NEAR(-0.5f, walker->getCalculatedPositionY(), 1e-5f);
}

TEST_F(Ground, BoundsTouchingTheOwnerHoldTheWalkerAtAnEdge) {
    frame(2.0f);
    // The box spans -1 to 1 in y, so it crosses the floor at -0.5 and touches the owner's mesh.
    placeAt(bounds.get(), 0.0f, 0.0f, 0.0f);  // the box straddles a floor at -0.5
    // The -2.5 drop would start a fall, but the touching bounds keep the walker at its last height
    // 2, with movement on and the group running.
    frame(-0.5f);
    EXPECT_EQ(1, walker->directionMovement);
    EXPECT_NEAR(2.0f, walker->defaultPositionY, 1e-5f);
    EXPECT_NEAR(2.0f, record->groundOffset, 1e-5f);
    EXPECT_FLOAT_EQ(1.0f, walkerGroup->animSpeed);
}

TEST_F(Ground, AFallWithoutAGroupStopsBeforeTheRebuild) {
    // Without a group the -4 drop still starts a fall (groundOffset 2 - (-2) = 4), but no
    // animation speed is changed.
    record->group = nullptr;
    frame(2.0f);
    frame(-2.0f);
    EXPECT_EQ(0, walker->directionMovement);
    EXPECT_NEAR(4.0f, record->groundOffset, 1e-5f);
    EXPECT_FLOAT_EQ(1.0f, walkerGroup->animSpeed);
}

TEST_F(Ground, AHeldWalkerIsNotRun) {
    // A nonzero hold keeps the record at first contact and the walker at its starting height 0.
    walker->hold = 0.5f;
    frame(2.0f);
    EXPECT_EQ(1, record->firstContact);
    EXPECT_FLOAT_EQ(0.0f, walker->defaultPositionY);
}

TEST_F(Ground, AProbeThatMissesRestoresTheWalkerEveryFrame) {
    frame(2.0f);
    // Stored values set after the first frame are what the restore must bring back.
    walker->storedDefaultPositionY = 7.0f;
    walker->storedDefaultHeading = 30.0f;
    walker->defaultHeading = 45.0f;
    walker->moveForward = 1;
    walker->timedMovement = 1;
    walker->storedCollisionRotationMatrix[3][0] = 3.0f;
    // At x = 50 the probe misses the floor, which ends at 5, so this frame restores the walker and
    // both probes.
    probeAt(50.0f, 0.0f);
    frame(2.0f);
    EXPECT_EQ(1, walker->collided);
    EXPECT_EQ(1, probeTop->collided);
    EXPECT_EQ(1, probeBottom->collided);
    EXPECT_EQ(0, walker->moveForward);
    EXPECT_EQ(0, walker->timedMovement);
    EXPECT_FLOAT_EQ(7.0f, walker->defaultPositionY);
    EXPECT_FLOAT_EQ(30.0f, walker->defaultHeading);
    // The probe items went back to their stored world matrices.
    EXPECT_FLOAT_EQ(50.0f, probeTop->worldMatrix[3][0]);
    // A hit later clears the flag again.
    probeAt(1.0f, -2.0f);
    // Back over the floor, now at a new height, the hit clears collided.
    frame(7.0f);
    EXPECT_EQ(0, walker->collided);
}

TEST_F(Ground, ARestoreRunsTheDirectionOwnerAndSelectsItsMotion) {
    SplineOrLinearHandler* walk = standingMotion(Pose());
    String walkName("walk");
    ASSERT_TRUE(walker->addMotion3d(walk, walkName));
    // With a direction owner and a motion name set, the restore makes the named motion the
    // walker's current one.
    walker->directionOwner = walkerGroup;
    walker->directionMotionName = String("walk");
    probeAt(50.0f, 0.0f);
    frame(0.0f);
    EXPECT_EQ(walk, walker->currentMotion);
}

TEST_F(Ground, ResetBringsEveryRecordBackToFirstContact) {
    frame(2.0f);
    walker->collided = 1;
    // Reset returns the record to first contact and clears groundOffset and the walker's collided
    // flag, but keeps the limits and fall speed set by name.
    owner->resetCollisionObjects();
    EXPECT_EQ(1, record->firstContact);
    EXPECT_FLOAT_EQ(0.0f, record->groundOffset);
    EXPECT_EQ(0, walker->collided);
    EXPECT_FLOAT_EQ(-2.0f, record->lowerDistanceLimit);
    EXPECT_FLOAT_EQ(1.0f, record->fallSpeed);
}

TEST(LookAheadProbe, ProbesBetweenTheLookAheadPositionsAndChangesNothingElse) {
    SceneGroups scene;
    // The motions place the probe ends at y 5 and -5 over a floor spanning -1 to 1 at y 0.
    EngineObject3d* top = scene.addGroupRoot("top", kObject, at(0.3f, 5.0f, 0.2f));
    EngineObject3d* bottom = scene.addGroupRoot("bottom", kObject, at(0.3f, -5.0f, 0.2f));
    std::unique_ptr<LwoLoader> floor = modelOf(floorMesh(0.0f, 1.0f));
    std::unique_ptr<EngineObject3d> owner(newObject());
    owner->lwoLoad(floor.get());
    owner->addCollisionObject(1, String("ahead"), top, top, bottom, top, nullptr, nullptr, nullptr);
    CollisionObject* record = owner->collisionList->getObject(0);
    top->hold = 1.0f;  // not looked at here

    // The world matrices still stand at the origin; the look-ahead crosses.
    EXPECT_TRUE(owner->calcCollisionPreCalc(1.0f, record));
    // A true result leaves the top item as it was: not moved, still at first contact,
    // defaultPositionY 0.
    EXPECT_FLOAT_EQ(0.0f, top->getCalculatedPositionY());
    EXPECT_EQ(1, record->firstContact);
    EXPECT_FLOAT_EQ(0.0f, top->defaultPositionY);

    // With the bottom end raised to 6, both ends lie above the floor and nothing is crossed.
    bottom->defaultPositionY = 6.0f;
    EXPECT_FALSE(owner->calcCollisionPreCalc(1.0f, record));
    // The last case removes the angle item and puts the bottom back at 0; it too is expected to
    // return false.
    record->angleItem = nullptr;
    bottom->defaultPositionY = 0.0f;
    EXPECT_FALSE(owner->calcCollisionPreCalc(1.0f, record));
}

// ---- Angles after a plane ----

TEST(AngleAfterPlane, PitchFormulaFollowsTheOwnersHeadingAndBankFollowsTheNormal) {
    struct Row {
        float heading;
        float pitch;
    };
    // Only the normal's x enters the bank, giving -0.1 * kK for every heading.
    FPoint n;
    n.x = 0.1f;
    n.y = 0.9f;
    n.z = 0.2f;
    const float bank = (0.2f * 0.0f + (0.9f * 0.0f - 0.1f * 1.0f)) * kK;
    // The pitch uses n.z: -0.2 * kK for headings 0, 90, 270 and 400, and +0.2 * kK at 180 only.
    const Row rows[] = {
        {0.0f, -(0.2f * 1.0f + (0.9f * 0.0f - 0.1f * 0.0f)) * kK},
        {90.0f, -(0.2f * 1.0f + (0.9f * 0.0f - 0.1f * 0.0f)) * kK},
        {180.0f, (0.2f * 1.0f + 0.1f * 0.0f + 0.9f * 0.0f) * kK},
        {270.0f, -(0.2f * 1.0f + (0.9f * 0.0f - 0.1f * 0.0f)) * kK},
        {400.0f, -(0.2f * 1.0f + (0.9f * 0.0f - 0.1f * 0.0f)) * kK},
    };
    for (const Row& row : rows) {
        // Fresh items per row; the owner's motion carries the heading, and the same item is passed
        // as both targets.
        std::unique_ptr<EngineObject3d> owner(newObject());
        std::unique_ptr<EngineObject3d> moved(newObject());
        giveMotion(owner.get(), standingMotion(turned(Pose(), row.heading, 0.0f, 0.0f)));
        owner->setObjectAngleAfterPlane(moved.get(), moved.get(), n);
        SCOPED_TRACE(row.heading);
        EXPECT_FLOAT_EQ(row.pitch, moved->defaultPitch);
        EXPECT_FLOAT_EQ(row.pitch, moved->storedDefaultPitch);
        EXPECT_FLOAT_EQ(bank, moved->defaultBank);
        EXPECT_FLOAT_EQ(bank, moved->storedDefaultBank);
        EXPECT_EQ(1, moved->angleAfterPlane);
    }
}

TEST(AngleAfterPlane, AnOwnerWithoutAMotionLeavesThePitch) {
    std::unique_ptr<EngineObject3d> owner(newObject());
    std::unique_ptr<EngineObject3d> moved(newObject());
    moved->defaultPitch = 12.0f;
    FPoint n;
    n.y = 1.0f;
    // Without a motion on the owner the pitch stays 12, and that value is also what gets stored.
    owner->setObjectAngleAfterPlane(moved.get(), moved.get(), n);
    EXPECT_FLOAT_EQ(12.0f, moved->defaultPitch);
    EXPECT_FLOAT_EQ(12.0f, moved->storedDefaultPitch);
}

// ---- Event probes ----

TEST(EventProbe, FlagsFollowTheProbeAgainstTheOwnersWorldMesh) {
    std::unique_ptr<LwoLoader> floor = modelOf(floorMesh(0.0f, 1.0f));
    std::unique_ptr<EngineObject3d> owner(newObject());
    std::unique_ptr<EngineObject3d> top(newObject());
    std::unique_ptr<EngineObject3d> bottom(newObject());
    owner->lwoLoad(floor.get());
    // The floor spans -1 to 1 in model space; placing the owner at x = 10 puts it at 9 to 11 in
    // world space.
    placeAt(owner.get(), 10.0f, 0.0f, 0.0f);
    // Short-form records of types 2 and 3 on the same probe pair; each sets only its own hit flag.
    owner->addCollisionObject(2, String("x"), top.get(), bottom.get());
    owner->addCollisionObject(3, String("y"), top.get(), bottom.get());
    String x("x"), y("y");
    CollisionObject* typeTwo = owner->getCollisionObject(x);
    CollisionObject* typeThree = owner->getCollisionObject(y);

    struct Row {
        float probeX;
        int hit;
    };
    // Over the translated floor the probe hits; over its model-space spot it
    // does not.
    const Row rows[] = {{10.3f, 1}, {0.3f, 0}, {9.6f, 1}, {12.0f, 0}};
    // 10.3 and 9.6 lie over the world floor and hit; 0.3 lies over the untranslated spot and 12
    // lies past 11, so both miss.
    for (const Row& row : rows) {
        placeAt(top.get(), row.probeX, 1.0f, 0.2f);
        placeAt(bottom.get(), row.probeX, -1.0f, 0.2f);
        owner->calcCollision(1.0f, nullptr, 0, 0);
        SCOPED_TRACE(row.probeX);
        EXPECT_EQ(row.hit, typeTwo->eventHitType2);
        EXPECT_EQ(row.hit, typeThree->eventHitType3);
        EXPECT_EQ(0, typeTwo->eventHitType3);
    }
}

// ---- Enclosure records and records lacking their items ----

TEST(Enclosure, TouchingBoundsRestoreTheMovedItem) {
    std::unique_ptr<LwoLoader> wall = modelOf(cubeMesh(0.0f, 0.0f, 0.0f, 1.0f));
    // A bounds box of half-size 0.5 against a wall cube of half-size 1, both at the origin in
    // model space.
    std::unique_ptr<LwoLoader> box = modelOf(cubeMesh(0.0f, 0.0f, 0.0f, 0.5f));
    std::unique_ptr<EngineObject3d> owner(newObject());
    std::unique_ptr<EngineObject3d> bounds(newObject());
    std::unique_ptr<EngineObject3d> moved(newObject());
    owner->lwoLoad(wall.get());
    bounds->lwoLoad(box.get());
    owner->addCollisionObject(0, String("wall"), nullptr, nullptr, nullptr, moved.get(), bounds.get(), nullptr,
                              nullptr);
    moved->storedDefaultPositionX = 4.0f;

    // At x = 5 the box spans 4.5 to 5.5, clear of the wall's face at 1.
    placeAt(bounds.get(), 5.0f, 0.0f, 0.0f);
    owner->calcCollision(1.0f, nullptr, 0, 0);
    EXPECT_EQ(0, moved->collided);

    // At x = 1.2 the box spans 0.7 to 1.7 and crosses the face at 1, so the moved item is marked
    // collided and its X goes back to the stored 4.
    placeAt(bounds.get(), 1.2f, 0.0f, 0.0f);
    owner->calcCollision(1.0f, nullptr, 0, 0);
    EXPECT_EQ(1, moved->collided);
    EXPECT_FLOAT_EQ(4.0f, moved->defaultPositionX);
}

TEST(Enclosure, RecordsMadeByTheShortFormsDoNothing) {
    std::unique_ptr<LwoLoader> wall = modelOf(cubeMesh(0.0f, 0.0f, 0.0f, 1.0f));
    std::unique_ptr<EngineObject3d> owner(newObject());
    std::unique_ptr<EngineObject3d> a(newObject());
    std::unique_ptr<EngineObject3d> b(newObject());
    owner->lwoLoad(wall.get());
    placeAt(a.get(), 0.0f, 5.0f, 0.0f);
    placeAt(b.get(), 0.0f, -5.0f, 0.0f);
    // Every type from 0 to 5 is registered through both short forms, with a and b on opposite
    // sides of the wall cube.
    for (int type = 0; type <= 5; ++type) {
        owner->addCollisionObject(type, String("pair"), a.get(), b.get());
        owner->addCollisionObject(type, String("group"), a.get(), static_cast<Object3d*>(nullptr));
    }
    // A marker value of 7: calcCollision must leave collided untouched for all twelve records.
    a->collided = 7;
    owner->calcCollision(1.0f, nullptr, 0, 0);
    EXPECT_EQ(7, a->collided);
    // Restore and rebuild of a record without any item skip them all.
    CollisionObject empty(0, static_cast<EngineObject3d*>(nullptr));
    // These run on a record with no items at all, and the test only requires that they return.
    owner->colliedReStore(&empty);
    owner->colliedReserveTree(&empty);
    FPoint n, hit;
    owner->yCollied(1.0f, &empty, n, hit);
}

// ---- By name ----

class Records : public ::testing::Test {
protected:
    std::unique_ptr<EngineObject3d> owner{newObject()};
    std::unique_ptr<EngineObject3d> moved{newObject()};
    std::unique_ptr<EngineObject3d> probe{newObject()};

    // Type 1 record with moved as both the moved and the angle item, probe as both segment ends,
    // and no bounds or group.
    void addGround(const char* name) {
        owner->addCollisionObject(1, String(name), moved.get(), probe.get(), probe.get(), moved.get(), nullptr,
                                  nullptr, nullptr);
    }
};

TEST_F(Records, NamesAreNotUniqueAndTheFirstSlotCounts) {
    addGround("a");
    // A second record with the same name: the by-name setters and the lookup act only on the first
    // one in the list.
    addGround("a");
    String a("a");
    owner->setCollisionDistanceFall(a, 2.0f);
    owner->setCollisionDistanceLimits(a, -1.0f, 3.0f);
    owner->setCollisionObject(a);
    CollisionObject* first = owner->collisionList->getObject(0);
    CollisionObject* second = owner->collisionList->getObject(1);
    EXPECT_EQ(first, owner->getCollisionObject(a));
    EXPECT_EQ(first, owner->selectedCollisionObject);
    EXPECT_FLOAT_EQ(2.0f, first->fallSpeed);
    EXPECT_FLOAT_EQ(-1.0f, first->lowerDistanceLimit);
    EXPECT_FLOAT_EQ(3.0f, first->upperDistanceLimit);
    EXPECT_FLOAT_EQ(0.0f, second->fallSpeed);
    // An unknown name finds nothing, and setting a fall speed on it changes no record.
    String none("none");
    EXPECT_EQ(nullptr, owner->getCollisionObject(none));
    owner->setCollisionDistanceFall(none, 9.0f);
    EXPECT_FLOAT_EQ(0.0f, second->fallSpeed);
}

TEST_F(Records, RemovingAnUnknownNameChangesNothing) {
    addGround("a");
    owner->removeCollisionObject(String("b"));
    EXPECT_EQ(1, owner->collisionList->size);
    EXPECT_EQ(1, moved->collisionBackList->size);
    EXPECT_EQ(nullptr, owner->removedCollisionList);
}

TEST_F(Records, ARemovedRecordStaysAliveAndItsBackReferenceGoes) {
    addGround("a");
    addGround("b");
    // A second record named a, of type 4, added through the short form.
    owner->addCollisionObject(4, String("a"), probe.get(), static_cast<Object3d*>(nullptr));
    String a("a");
    owner->setCollisionObject(a);
    CollisionObject* removed = owner->getCollisionObject(a);

    // Removal by name takes every record called a: only b remains, the moved item loses a's back
    // reference but keeps b's, and both removed records are kept in removedCollisionList.
    owner->removeCollisionObject(String("a"));

    EXPECT_EQ(nullptr, owner->getCollisionObject(a));
    EXPECT_EQ(1, owner->collisionList->size);
    EXPECT_EQ(0, owner->visibilityCheckList->size);
    EXPECT_EQ(0, backReferencesTo(moved.get(), removed));
    EXPECT_EQ(1, moved->collisionBackList->size);
    ASSERT_NE(nullptr, owner->removedCollisionList);
    EXPECT_EQ(2, owner->removedCollisionList->size);
    // The selection still points at a live record.
    EXPECT_EQ(1, owner->selectedCollisionObject->checkType);

    // The last record goes too, and a new one can be added.
    owner->removeCollisionObject(String("b"));
    // Removing the last record empties both lists, and a later registration starts from that empty
    // state.
    EXPECT_EQ(0, owner->collisionList->size);
    EXPECT_EQ(0, moved->collisionBackList->size);
    addGround("c");
    String c("c");
    EXPECT_NE(nullptr, owner->getCollisionObject(c));
    EXPECT_EQ(1, moved->collisionBackList->size);
}

TEST_F(Records, RemovingEverythingAlsoTakesTheBackReferencesOthersHold) {
    addGround("a");
    owner->addCollisionObject(4, String("v"), probe.get(), static_cast<Object3d*>(nullptr));
    String a("a");
    owner->setCollisionObject(a);
    // The owner is itself moved by another item's record.
    std::unique_ptr<EngineObject3d> other(newObject());
    // This record of other moves the owner, so the owner holds a back reference to a record it
    // does not own.
    other->addCollisionObject(1, String("o"), owner.get(), probe.get(), probe.get(), owner.get(), nullptr, nullptr,
                              nullptr);
    ASSERT_EQ(1, owner->collisionBackList->size);

    // Removing all clears the owner's records, visibility list and selection, its back reference
    // from other's record, and moved's back references; other keeps its record.
    owner->removeCollisionObjects();

    EXPECT_EQ(0, owner->collisionList->size);
    EXPECT_EQ(0, owner->visibilityCheckList->size);
    EXPECT_EQ(0, owner->collisionBackList->size);
    EXPECT_EQ(0, moved->collisionBackList->size);
    EXPECT_EQ(nullptr, owner->selectedCollisionObject);
    EXPECT_EQ(1, other->collisionList->size);
    addGround("a");
    EXPECT_EQ(1, owner->collisionList->size);
}

TEST_F(Records, RemovalsInEitherOrderLeaveNothingDangling) {
    // Order 0 removes the record by name before the walker clears its records, and order 1 clears
    // the walker first; both must end with no back reference and no record.
    for (int order = 0; order < 2; ++order) {
        std::unique_ptr<EngineObject3d> first(newObject());
        std::unique_ptr<EngineObject3d> walker(newObject());
        first->addCollisionObject(1, String("a"), walker.get(), probe.get(), probe.get(), walker.get(), nullptr,
                                  nullptr, nullptr);
        if (order == 0) {
            first->removeCollisionObject(String("a"));
            walker->removeCollisionObjects();
            first->removeCollisionObjects();
        } else {
            walker->removeCollisionObjects();
            first->removeCollisionObject(String("a"));
            first->removeCollisionObjects();
        }
        EXPECT_EQ(0, walker->collisionBackList->size);
        EXPECT_EQ(0, first->collisionList->size);
        // Running and resetting the emptied owner is harmless.
        first->calcCollision(1.0f, nullptr, 0, 0);
        first->resetCollisionObjects();
    }
}

// ---- Store and restore ----

TEST(StoreRestore, DefaultsMatricesAndSceneFrameComeBack) {
    std::unique_ptr<EngineObject3d> item(newObject());
    giveMotion(item.get(), standingMotion(Pose()));
    item->defaultPositionX = 1.0f;
    item->defaultPitch = 2.0f;
    item->directionHeading = 3.0f;
    item->moveForward = 1;
    item->movementTime = 0.5f;
    item->worldMatrix[3][1] = 4.0f;
    item->cameraMatrix[3][2] = 5.0f;
    item->currentMotion->setSceneFrame(6.0f);
    // Four store calls, each matched by a restore call in the same order below.
    item->tempStoreDefualt();
    item->tempStoreCollisionRotate();
    item->tempStoreRotate();
    item->tempCollisionSceneFrame();

    item->defaultPositionX = 0.0f;
    item->defaultPitch = 0.0f;
    item->directionHeading = 0.0f;
    item->worldMatrix[3][1] = 0.0f;
    item->cameraMatrix[3][2] = 0.0f;
    item->currentMotion->setSceneFrame(0.0f);
    item->reStoreDefualt();
    item->reStoreCollisionRotate();
    item->reStoreRotate();
    item->restoreCollisionSceneFrame();

    EXPECT_FLOAT_EQ(1.0f, item->defaultPositionX);
    EXPECT_FLOAT_EQ(2.0f, item->defaultPitch);
    EXPECT_FLOAT_EQ(3.0f, item->directionHeading);
    // After the store, storedMoveKey3 and storedMovementTimeSet are 1, matching the moveForward
    // and movementTime set before it.
    EXPECT_EQ(1, item->storedMoveKey3);
    EXPECT_EQ(1, item->storedMovementTimeSet);
    EXPECT_FLOAT_EQ(4.0f, item->worldMatrix[3][1]);
    EXPECT_FLOAT_EQ(5.0f, item->cameraMatrix[3][2]);
    EXPECT_EQ(item->currentMotion->getSceneFrame(), static_cast<int>(item->storedSceneFrame));
}

}  // namespace
