/*
 * Checks the by-name commands of an Object3d group. Each getter and setter looks up a child by its
 * slot name, and these cases check which child is reached and what each getter returns when no
 * child matches. They also check when motion, parent and display settings take effect in the
 * group's frame passes. Children are added through the grouptest helpers. A frame runs
 * startSplineOrLinearHandler, mulTheMatrisTogether and treeSortParentObject in that order, and the
 * last call leaves a cached transformPairList that later cases expect to be kept or dropped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DrawScene.h"
#include "GroupFixture.h"
#include "KeyLists.h"
#include "assets/LwoLoader.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SceneItems.h"
#include "items/SplineOrLinearHandler.h"

namespace {

// Every getter of the family with its not-found value.
void expectNotFound(Object3d& group, const char* name) {
    SCOPED_TRACE(name);
    String n(name);
    EXPECT_EQ(group.getObject3dChildByName(n), nullptr);
    // The default-position getters report 0 when no child matches, while the nine position getters
    // checked below report -1.
    EXPECT_EQ(group.getDefualtXPosition(n), 0.0f);
    EXPECT_EQ(group.getDefualtYPosition(n), 0.0f);
    EXPECT_EQ(group.getDefualtZPosition(n), 0.0f);
    // Each position getter is wrapped in a std::function so that one loop can check all nine
    // against -1. The lambdas capture group by reference, so they are valid only inside this call.
    const std::function<float(String&)> positions[] = {
        [&](String& s) { return group.getXPosition(s); },
        [&](String& s) { return group.getYPosition(s); },
        [&](String& s) { return group.getZPosition(s); },
        [&](String& s) { return group.getCalculatedXPosition(s); },
        [&](String& s) { return group.getCalculatedYPosition(s); },
        [&](String& s) { return group.getCalculatedZPosition(s); },
        [&](String& s) { return group.getCalculatedXPositionPreCalc(s); },
        [&](String& s) { return group.getCalculatedYPositionPreCalc(s); },
        [&](String& s) { return group.getCalculatedZPositionPreCalc(s); },
    };
    for (const auto& position : positions) EXPECT_EQ(position(n), -1.0f);
    // A missing child gives false and -1 here, the same pair that a child without a current motion
    // gives in the motion case further down.
    EXPECT_FALSE(group.checkIfMotion3dForObject3dIsFinished(n));
    EXPECT_EQ(group.getEndBehavior(n), -1);
}

// Two children share the slot name A, and every lookup returns the earlier one. Names match
// case-sensitively and in full, so "a" finds its own child while "A " and "" find nothing.
TEST(GroupCommands, ChildIsFoundByTheFirstSlotOfExactlyItsName) {
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    expectNotFound(group, "A");

    EngineObject3d* lower = grouptest::addObject(group, "A");
    EngineObject3d* upper = grouptest::addObject(group, "A");
    EngineObject3d* small = grouptest::addObject(group, "a");
    // A slot without an item ends the search for its name.
    group.children->addLast(nullptr, String("gone"));
    // The real item named gone comes after the empty slot, so every lookup of gone below still
    // reports not found.
    grouptest::addObject(group, "gone");
    // The two A children get different default X values so that the getter below shows which one
    // it read.
    lower->defaultPositionX = 3.0f;
    upper->defaultPositionX = 4.0f;

    String a("A");
    String smallA("a");
    EXPECT_EQ(group.getObject3dChildByName(a), lower);
    EXPECT_EQ(group.getObject3dChildByName(smallA), small);
    EXPECT_EQ(group.getDefualtXPosition(a), 3.0f);
    // Each name goes through every getter in expectNotFound: a trailing space, the name whose
    // first slot is empty, the empty string, and a name no slot uses.
    for (const char* missing : {"A ", "gone", "", "b"}) expectNotFound(group, missing);

    // Setters on a missing child change nothing and stay quiet.
    String gone("gone");
    group.setDefualtXPosition(gone, 9.0f);
    group.setTransparent(gone, true);
    // calcPositionOnly on a missing child leaves the group's positionOnlyInTree flag false, as
    // checked below.
    group.calcPositionOnly(gone);
    group.setObjectChildXPositionMotion(gone, 1.0f, 0);
    // Child A still reads 3, so the setter for gone did not fall through to some other child.
    EXPECT_EQ(group.getDefualtXPosition(a), 3.0f);
    EXPECT_FALSE(group.positionOnlyInTree);
}

// Every by-name setter writes only the first child named A. The second A child shows that no
// setter goes on past the first match.
TEST(GroupCommands, EverySetterReachesItsFieldOfTheFirstChildOfThatName) {
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    EngineObject3d* item = grouptest::addObject(group, "A");
    EngineObject3d* shadowed = grouptest::addObject(group, "A");
    // This item is built only to be the pointer that setCamera and setParentCamera store.
    EngineObject3d camera(3, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0, nullptr);
    String a("A");

    group.setDefualtXPosition(a, 1.0f);
    group.setDefualtYPosition(a, 2.0f);
    group.setDefualtZPosition(a, 3.0f);
    group.setDefualtXAngle(a, 10.0f);
    group.setDefualtYAngle(a, 20.0f);
    group.setDefualtZAngle(a, 30.0f);
    group.setTransparent(a, true);
    group.setTransparentZWriteEnable(a, true);
    group.setZBuffer(a, false);
    group.setLighting(a, false);
    group.setCamera(a, &camera);
    group.setParentCamera(a, &camera);
    group.calcPositionOnly(a);
    // nullObject is cleared first so that setLwoToNull visibly sets it back to 1.
    item->nullObject = 0;
    group.setLwoToNull(a);

    // The six defaults are copied into an array so one loop can compare them. In a failure
    // message, index 0 to 5 means X, Y, Z position, then heading, pitch and bank.
    const float fields[] = {item->defaultPositionX, item->defaultPositionY, item->defaultPositionZ,
                            item->defaultHeading,   item->defaultPitch,     item->defaultBank};
    const float expected[] = {1, 2, 3, 10, 20, 30};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(fields[i], expected[i]) << i;
    EXPECT_EQ(group.getDefualtYPosition(a), 2.0f);
    // The boolean setters store 1 or 0 in int fields.
    EXPECT_EQ(item->transparent, 1);
    EXPECT_EQ(item->transparentZWrite, 1);
    EXPECT_EQ(item->zBuffer, 0);
    EXPECT_EQ(item->lighting, 0);
    EXPECT_EQ(item->fixedCamera, &camera);
    EXPECT_EQ(item->parentCamera, &camera);
    EXPECT_EQ(item->positionOnly, 1);
    EXPECT_EQ(item->nullObject, 1);

    // The second child of the name is never reached.
    EXPECT_EQ(shadowed->defaultPositionX, 0.0f);
    EXPECT_EQ(shadowed->transparent, 0);
    EXPECT_EQ(shadowed->fixedCamera, nullptr);
}

// setLwo looks up the model by name in the list given as the group's fourth constructor argument,
// stores the found pointer on the child and clears the null flag.
TEST(GroupCommands, SetLwoGivesTheChildTheSharedModelOfThatName) {
    ObjectLinkedList<LwoLoader> models;
    LwoLoader* ball = new LwoLoader(nullptr, nullptr, nullptr);
    models.addLast(ball, String("ball"));
    Object3d group(nullptr, nullptr, nullptr, &models, nullptr);
    EngineObject3d* item = grouptest::addObject(group, "A");
    // An item from addObject starts as a null object, so the flag's change to 0 comes from setLwo.
    ASSERT_EQ(item->nullObject, 1);
    String a("A");
    String ballName("ball");
    String cube("cube");

    group.setLwo(a, ballName);
    EXPECT_EQ(item->model, ball);
    EXPECT_EQ(item->nullObject, 0);
    group.setLwoToNull(a);
    EXPECT_EQ(item->model, ball);  // the model stays
    EXPECT_EQ(item->nullObject, 1);
    // Giving the ball model back first makes the model non-null. The next call's null result then
    // shows that a failed lookup overwrites the model instead of keeping it.
    group.setLwo(a, ballName);
    // No model of that name: the item has none, and its flag stays.
    group.setLwo(a, cube);
    EXPECT_EQ(item->model, nullptr);
    EXPECT_EQ(item->nullObject, 0);
}

// Channel 0 of the current motion drives both checkIfMotion3dForObject3dIsFinished and
// getEndBehavior. The three children cover no motion, a motion with no channels, and a channel 0
// with two keys.
TEST(GroupCommands, MotionMembersNeedACurrentMotionAndReadChannelZero) {
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    grouptest::addObject(group, "still", false);
    EngineObject3d* bare = grouptest::addObject(group, "bare", false);
    bare->currentMotion = new SplineOrLinearHandler(0);  // no channels; the item frees it
    EngineObject3d* moving = grouptest::addObject(group, "moving");
    moving->currentMotion->empty();
    // Channel 0 is refilled with keys at frames 0 and 10, holding values 0 and 5. Its end behavior
    // is then set to 4, which getEndBehavior reports below.
    KeyLists({0.0f, 10.0f}, {0.0f, 5.0f}).handTo(*moving->currentMotion, 0);
    moving->currentMotion->init();
    moving->currentMotion->setEndBehavior(0, 4);

    struct Case {
        const char* child;
        bool finished;
        int endBehavior;
    };
    // Without a motion: false and -1; without channel 0: true and 0.
    const Case cases[] = {{"still", false, -1}, {"bare", true, 0}, {"moving", false, 4}};
    for (const Case& c : cases) {
        String name(c.child);
        EXPECT_EQ(group.checkIfMotion3dForObject3dIsFinished(name), c.finished) << c.child;
        EXPECT_EQ(group.getEndBehavior(name), c.endBehavior) << c.child;
        // Every setter runs on all three children, so the children without a motion or without
        // channels must take the calls without failing. Only the moving child's results are
        // checked afterwards: key 1 of channel 0 becomes 7 and channel 4 becomes 45.
        group.setObjectChildXPositionMotion(name, 7.0f, 1);
        group.setObjectChildZSizeMotion(name, 2.0f, 0);
        group.setChannelAllValues(name, 4, 45.0f);
        group.forceResetForMotion3d(name, 8.0f);
    }

    SplineOrLinearHandler* motion = moving->currentMotion;
    // At scene frame 10, the frame of the last key, the motion reports finished. Channel 0 then
    // reads key 1's new value 7 instead of the original 5.
    motion->setSceneFrame(10.0f);
    String name("moving");
    EXPECT_TRUE(group.checkIfMotion3dForObject3dIsFinished(name));
    EXPECT_FLOAT_EQ(motion->getChannelValue(0), 7.0f);  // key 1 now holds 7
    EXPECT_FLOAT_EQ(motion->getChannelValue(4), 45.0f);
}

// addMotion3d returns true only when the child accepts the motion under a name it does not yet
// have. On false the caller still owns the handler and must delete it.
TEST(GroupCommands, AddMotionTellsWhetherTheChildTookTheMotion) {
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    grouptest::addObject(group, "A", false);
    String a("A");
    String missing("B");
    String walk("walk");

    SplineOrLinearHandler* first = new SplineOrLinearHandler(9);
    EXPECT_TRUE(group.addMotion3d(first, a, walk));
    // The first motion added also becomes the child's current motion.
    EXPECT_EQ(group.getObject3dChildByName(a)->currentMotion, first);

    for (String* child : {&a, &missing}) {
        // A name already taken, or no such child: the caller keeps it.
        SplineOrLinearHandler* refused = new SplineOrLinearHandler(9);
        EXPECT_FALSE(group.addMotion3d(refused, *child, walk));
        delete refused;
    }
}

// setMotion3d and setMotion3dFrame resolve every parent reference again. The cached
// transformPairList is dropped only when some parent index has changed.
TEST(GroupCommands, SelectingAChildsMotionResolvesParentsAgainAndDropsTheCachedOrder) {
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    EngineObject3d* parent = grouptest::addObject(group, "parent");
    EngineObject3d* child = grouptest::addObject(group, "child");
    group.root = parent;
    child->currentMotion->parentByName = 1;
    child->currentMotion->parentName = String("parent");
    // The child names its parent by name. correctParentName turns that name into parentIndex 1,
    // the first slot.
    group.correctParentName();
    SplineOrLinearHandler* alone = new SplineOrLinearHandler(9);
    String aloneName("alone");
    // alone is added on the item itself and has no parent. Switching to it turns the child into a
    // root, which changes the trees.
    child->addMotion3d(alone, aloneName);
    alone->parentByName = 0;
    alone->parentIndex = -1;

    group.startSplineOrLinearHandler();
    group.treeSortParentObject(0);
    ASSERT_NE(group.transformPairList, nullptr);

    String childName("child");
    group.setMotion3d(childName, aloneName, 0.0f);
    EXPECT_EQ(child->currentMotion, alone);
    EXPECT_EQ(group.transformPairList, nullptr);

    // Without such a child the parents are still resolved again, and a
    // changed parent drops the order built since.
    group.treeSortParentObject(0);
    ASSERT_NE(group.transformPairList, nullptr);
    SplineOrLinearHandler* first = parent->currentMotion;
    // The parent now names the child, so resolving again gives parentIndex 2, the child's slot.
    // This happens even though the selection itself finds no child called nobody.
    first->parentByName = 1;
    first->parentName = String("child");
    String nobody("nobody");
    group.setMotion3dFrame(nobody, aloneName, 0.0f);
    EXPECT_EQ(first->parentIndex, 2);
    EXPECT_EQ(group.transformPairList, nullptr);

    // Nothing changed: the built order stays.
    group.treeSortParentObject(0);
    ASSERT_NE(group.transformPairList, nullptr);
    // Here every parent resolves as before, so the list built just above survives.
    group.setMotion3d(nobody, aloneName, 0.0f);
    EXPECT_NE(group.transformPairList, nullptr);
}

// A parent turned 90 degrees and scaled 2 with a child one unit along x,
// after a frame that has built the group's transform order.
class BuiltOrder : public ::testing::Test {
protected:
    // Fields are initialised in declaration order: scene exists before addGroupRoot creates group
    // 0, and group 0 is fetched before the child is added to it.
    itemtest::SceneGroups scene;
    itemtest::Pose parentPose = itemtest::scaled(itemtest::turned(itemtest::Pose(), 90, 0, 0), 2);
    EngineObject3d* parent = scene.addGroupRoot("parent", itemtest::kObject, parentPose);
    Object3d* group = scene.group(0);
    EngineObject3d* child = scene.addItem(group, "child", itemtest::kObject, itemtest::at(1, 0, 0), 1);
    EngineObject3d camera{3, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0, nullptr};
    String childName{"child"};

    // Runs one frame in the scene's order, ending in treeSortParentObject, which applies the
    // cached order or builds it.
    void frame() {
        group->startSplineOrLinearHandler();
        group->mulTheMatrisTogether();
        group->treeSortParentObject(0);
    }
    void SetUp() override {
        // SetUp runs one frame so that each test starts with transformPairList already built. Each
        // test then changes a child setting and shows that it still applies on the next frame.
        group->resizeTree();
        frame();
        ASSERT_NE(group->transformPairList, nullptr);
    }
};

TEST_F(BuiltOrder, PositionOnlyTakesEffectOnTheNextFrame) {
    group->calcPositionOnly(childName);
    frame();
    // The child keeps its own orientation and scale (2, passed down by the
    // scale pass)...
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(child->worldMatrix[r][c], r == c ? 2.0f : 0.0f, 1e-6f) << r << c;
    // ...and stands where the parent carries its position.
    float parentWorld[4][4];
    itemtest::worldOf(itemtest::turned(itemtest::Pose(), 90, 0, 0), parentWorld);
    // The child is one unit along x in the parent's space, so its world position is the parent's
    // turned x axis times the parent's scale of 2.
    EXPECT_NEAR(child->worldMatrix[3][0], 2.0f * parentWorld[0][0], 1e-5f);
    EXPECT_NEAR(child->worldMatrix[3][2], 2.0f * parentWorld[0][2], 1e-5f);
}

TEST_F(BuiltOrder, ParentCameraTakesEffectOnTheNextFrame) {
    camera.worldMatrix[3][0] = 50.0f;  // the inverse's translation is replaced by the parent's
    group->setParentCamera(childName, &camera);
    frame();
    // The camera is not turned: the child keeps its own matrix.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(child->worldMatrix[r][c], r == c ? 2.0f : 0.0f, 1e-6f) << r << c;
    // The camera is unrotated, so the x translation of 1 is the child's own offset, and the
    // camera's 50 does not appear.
    EXPECT_NEAR(child->worldMatrix[3][0], 1.0f, 1e-6f);
}

// The same triangle is drawn once with the transparent flag on and once with it off. Any change in
// the centre pixel therefore comes from the transparent path alone.
TEST(GroupCommands, TransparentChildIsDrawnThroughTheTransparentMapper) {
    drawtest::OneTriangle scene(true);
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    scene.giveItemTo(group, "triangle");
    String name("triangle");
    group.setTransparent(name, true);
    scene.groupFrame(group);
    // 0xABCDEF blended 30583/65536 over black.
    EXPECT_EQ(scene.centre(), 0x506070u);
    group.setTransparent(name, false);
    scene.groupFrame(group);
    // Turning the flag off again gives back the plain texel.
    EXPECT_EQ(scene.centre(), drawtest::kTexel);
}

}  // namespace
