// Direction movement: the step along the direction heading, the state kept
// for collision restores, a timed movement's end, the setters and the reset
// of position.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "items/CollisionScene.h"
#include "items/SceneItems.h"

using namespace collisiontest;
using namespace itemtest;

namespace {

// A mover: the root of its own group, which the movement drives, standing
// at the origin with its motion "walk" and a second motion "stop".
class Direction : public ::testing::Test {
protected:
    SceneGroups scene;
    EngineObject3d* mover = nullptr;
    Object3d* group = nullptr;
    SplineOrLinearHandler* stop = nullptr;

    // Each test starts from this setup: the mover carries the motion "stop", has speed 2, second
    // value 7 and owner animation speed 50, and its direction movement is on.
    void SetUp() override {
        mover = scene.addGroupRoot("mover", kObject, Pose());
        group = scene.group(0);
        stop = standingMotion(Pose());
        String stopName("stop");
        // The motion is registered as "stop" because that is the name passed as the direction
        // motion name below. A timed movement that ends switches the mover to the motion with that
        // name.
        ASSERT_TRUE(mover->addMotion3d(stop, stopName));
        // The arguments, in order, are the owner group, speed, second value, owner animation
        // speed, first motion name and second motion name.
        mover->setDirectionMovementValues(group, 2.0f, 7.0f, 50.0f, String("stop"), String("other"));
        mover->setDirectionMovement(true);
    }
};

TEST_F(Direction, SettersKeepTheirValues) {
    EXPECT_EQ(group, mover->directionOwner);
    EXPECT_FLOAT_EQ(2.0f, mover->directionSpeed);
    EXPECT_FLOAT_EQ(7.0f, mover->directionSecondValue);
    EXPECT_FLOAT_EQ(50.0f, mover->directionAnimSpeed);
    EXPECT_TRUE(mover->directionMotionName == "stop");
    EXPECT_TRUE(mover->directionMotionName2 == "other");
    EXPECT_TRUE(mover->getDirectionMovement());
    mover->setDirectionMovementKeyBoard(false);
    EXPECT_EQ(0, mover->directionMovementKeyBoard);
    // With x 1 and z 2 the check reports true.
    EXPECT_TRUE(mover->colliedDirectionMovementCheck(1.0f, 2.0f));
}

TEST_F(Direction, StepsAlongTheHeadingAndBackwardWins) {
    // The engine's heading turns into radians with 3.14 rather than pi, and these rows must follow
    // it. At 90 degrees the z step is 2 * cos(1.57), about 0.0016, which is more than the 1e-5
    // tolerance would allow if the row expected exactly 0.
    const float k = 3.14f / 180.0f;
    struct Row {
        const char* what;
        float heading;
        bool forward, backward;
        float step;
        float dx, dz;
        bool ownerSpeedSet;
    };
    // Each step is speed * step along (sin, cos) of the heading. At heading 0 with step 1.5 the
    // mover goes 3 along z. When both keys are held, backward is used: at heading 90 with step 0.5
    // it moves back 1.
    const Row rows[] = {
        {"heading 0 forward", 0.0f, true, false, 1.5f, 0.0f, 3.0f, true},
        {"heading 90 forward", 90.0f, true, false, 1.0f, 2.0f * std::sin(90.0f * k), 2.0f * std::cos(90.0f * k),
         true},
        {"heading 0 backward", 0.0f, false, true, 1.0f, 0.0f, -2.0f, true},
        {"both keys: backward wins", 90.0f, true, true, 0.5f, -std::sin(90.0f * k), -std::cos(90.0f * k), true},
        {"no key", 90.0f, false, false, 1.0f, 0.0f, 0.0f, false},
    };
    for (const Row& row : rows) {
        mover->defaultPositionX = 10.0f;
        mover->defaultPositionZ = 20.0f;
        mover->directionHeading = row.heading;
        mover->moveForward = row.forward;
        mover->moveBackward = row.backward;
        // The owner's animation speed is put back to 1 before each row, so the row shows whether
        // the step set it to 50. Only a step that moves the mover sets it.
        group->setAnimSpeed(1.0f);

        mover->executeDirectionMovement(row.step, &scene.groups);

        // The trace comes after the call, yet it still names the row for every expectation that
        // follows.
        SCOPED_TRACE(row.what);
        EXPECT_NEAR(10.0f + row.dx, mover->defaultPositionX, 1e-5f);
        EXPECT_NEAR(20.0f + row.dz, mover->defaultPositionZ, 1e-5f);
        EXPECT_FLOAT_EQ(0.0f, mover->defaultPositionY);
        EXPECT_FLOAT_EQ(row.ownerSpeedSet ? 50.0f : 1.0f, group->animSpeed);
    }
}

TEST_F(Direction, WithTheMovementOffOnlyTheStateIsStored) {
    mover->setDirectionMovement(false);
    mover->moveForward = 1;
    mover->defaultPositionX = 4.0f;
    mover->executeDirectionMovement(1.0f, &scene.groups);
    EXPECT_FLOAT_EQ(4.0f, mover->defaultPositionX);
    // The stored position is copied even when the movement is off.
    EXPECT_FLOAT_EQ(4.0f, mover->storedDefaultPositionX);
}

TEST_F(Direction, StoredStateFollowsOnlyWhileNotCollided) {
    struct Row {
        int collided;
        float storedX;
        float storedWorldX;
    };
    // If collided is 0, the stored position and the stored world translation follow the current
    // ones (5 and 6). If collided is 1, they keep the earlier 1 and 2, ready for a restore.
    const Row rows[] = {{0, 5.0f, 6.0f}, {1, 1.0f, 2.0f}};
    for (const Row& row : rows) {
        mover->storedDefaultPositionX = 1.0f;
        mover->storedCollisionRotationMatrix[3][0] = 2.0f;
        mover->defaultPositionX = 5.0f;
        mover->worldMatrix[3][0] = 6.0f;
        mover->collided = static_cast<unsigned char>(row.collided);
        mover->executeDirectionMovement(1.0f, &scene.groups);
        SCOPED_TRACE(row.collided);
        EXPECT_FLOAT_EQ(row.storedX, mover->storedDefaultPositionX);
        EXPECT_FLOAT_EQ(row.storedWorldX, mover->storedCollisionRotationMatrix[3][0]);
    }
}

TEST_F(Direction, ATimedMovementEndsBeforeItsLastStepAndSetsTheOwnersMotion) {
    mover->moveForward = 1;
    mover->moveKey1 = 1;
    mover->timedMovement = 1;
    // A remaining time of 0.5 is shorter than the step of 1, so the movement ends without moving.
    // The keys and the timer are cleared and the owner's motion becomes "stop".
    mover->movementTime = 0.5f;
    mover->executeDirectionMovement(1.0f, &scene.groups);
    EXPECT_FLOAT_EQ(0.0f, mover->defaultPositionZ);
    EXPECT_EQ(0, mover->moveForward);
    EXPECT_EQ(0, mover->moveKey1);
    EXPECT_EQ(0, mover->timedMovement);
    EXPECT_EQ(stop, mover->currentMotion);
}

TEST_F(Direction, ATimedMovementStillRunningSteps) {
    mover->moveForward = 1;
    mover->timedMovement = 1;
    mover->movementTime = 3.0f;
    mover->executeDirectionMovement(1.0f, &scene.groups);
    // A remaining time of 3 is longer than the step, so it drops by 1 to 2. The mover goes 2 * 1
    // along z and keeps its motion.
    EXPECT_FLOAT_EQ(2.0f, mover->movementTime);
    EXPECT_NEAR(2.0f, mover->defaultPositionZ, 1e-6f);
    EXPECT_NE(stop, mover->currentMotion);
}

TEST_F(Direction, TheGroupMovesEveryItemItHolds) {
    EngineObject3d* second = scene.addItem(group, "second", kObject, Pose());
    second->setDirectionMovement(true);
    second->directionSpeed = 3.0f;
    second->moveBackward = 1;
    mover->moveForward = 1;
    // Calling it on the group steps each item the group holds by that item's own keys and speed:
    // mover +2 and second -3 along z.
    group->executeDirectionMovement(1.0f, &scene.groups);
    EXPECT_NEAR(2.0f, mover->defaultPositionZ, 1e-6f);
    EXPECT_NEAR(-3.0f, second->defaultPositionZ, 1e-6f);
}

TEST(DirectionMove, AnItemWithoutAMotionKeepsItsPlace) {
    SceneGroups scene;
    EngineObject3d* item = scene.addGroupRoot("item", kObject, turned(at(5.0f, 1.0f, 2.0f), 30.0f, 0.0f, 0.0f));
    item->startSplineOrLinearHandler();
    item->mulTheMatrisTogetherForObjectAndBones();
    float before[4][4];
    Matris::copy4x4Matris(item->worldMatrix, before);
    item->currentMotion = nullptr;  // still held by its motion list
    item->setDirectionMovement(true);
    item->moveForward = 1;
    item->directionSpeed = 1.0f;

    item->executeDirectionMovement(1.0f, &scene.groups);
    item->startSplineOrLinearHandler();
    item->mulTheMatrisTogetherForObjectAndBones();

    // With no current motion the world matrix stays as it was, even though the default position
    // still moved by 1.
    EXPECT_LT(matrixDistance(before, item->worldMatrix), 1e-6f);
    EXPECT_NEAR(1.0f, item->defaultPositionZ, 1e-6f);
}

TEST(DirectionReset, ZeroesTheDefaultsAndResetsTheCollisionOwnersRecords) {
    std::unique_ptr<EngineObject3d> item(newObject());
    std::unique_ptr<EngineObject3d> owner(newObject());
    owner->addCollisionObject(1, String("ground"), item.get(), item.get(), item.get(), item.get(), nullptr, nullptr,
                              nullptr);
    CollisionObject* record = owner->collisionList->getObject(0);
    record->firstContact = 0;
    record->groundOffset = 3.0f;
    float* fields[] = {&item->defaultHeading,   &item->defaultPitch,     &item->defaultBank,
                       &item->defaultPositionX, &item->defaultPositionY, &item->defaultPositionZ,
                       &item->directionHeading, &item->directionPitch,   &item->directionBank};
    for (float* field : fields) *field = 9.0f;
    item->directionSpeed = 9.0f;

    // Resetting zeroes the nine default and direction angles and positions but leaves the speed
    // alone. It also sets the owner's record for this item back to first contact with no ground
    // offset.
    item->setDirectionMovementResetPosition(owner.get());

    for (float* field : fields) EXPECT_FLOAT_EQ(0.0f, *field);
    EXPECT_FLOAT_EQ(9.0f, item->directionSpeed);
    EXPECT_EQ(1, record->firstContact);
    EXPECT_FLOAT_EQ(0.0f, record->groundOffset);
    // A null owner is accepted, in which case only the item's own fields are reset.
    item->setDirectionMovementResetPosition(nullptr);
}

}  // namespace
