// The tree passes of an item: camera, object and light chains through the
// scene's group roots, the in-group chain, the look-ahead at another frame,
// the start-to-end move and the residency marking.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "assets/SGIObject.h"
#include "items/AnotherRootObject.h"
#include "items/KeyLists.h"
#include "items/SceneItems.h"
#include "render/Math3d.h"

using namespace itemtest;

namespace {

// Uses EXPECT rather than ASSERT, so a matrix too far from the expected one marks the test failed
// but lets the remaining checks run; the distance must be strictly below the tolerance.
void expectNear(const float actual[4][4], const float expected[4][4], float tolerance) {
    EXPECT_LT(matrixDistance(actual, expected), tolerance);
}

// Sets every entry to one value, so a test can tell afterwards whether a pass wrote to the matrix
// at all.
void fill(float m[4][4], float value) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) m[r][c] = value;
    }
}

// Returns false at the first NaN or infinity it meets; the cycle tests use it to show that a pass
// which ends still composed usable numbers.
bool allFinite(const float m[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (!std::isfinite(m[r][c])) return false;
        }
    }
    return true;
}

// Channel i of motion becomes a linear run through the keys.
void keyChannel(SplineOrLinearHandler* motion, int i, const std::vector<float>& frames,
                const std::vector<float>& values) {
    // Each key gets linear flag 1, so the channel runs in straight lines between keys; the flag
    // vector is sized by the values, one flag per key.
    KeyLists lists(frames, values, std::vector<int>(values.size(), 1));
    lists.handTo(*motion, i);
    SplineOrLinear* channel = motion->getSplineOrLinear(i);
    // init follows the hand-over of the keys, and the scene's first frame and length are fixed
    // only after it, in the same order as fillChannel in KeyLists.h.
    channel->init();
    channel->setFirstFrameInScene(0.0f, 1000.0f);
}

}  // namespace

// ---- The camera chain ----

TEST(CameraChain, CameraWithoutParentsGetsItsOwnViewMatrix) {
    SceneGroups scene;
    Pose pose = turned(at(1.0f, 2.0f, -10.0f), 30.0f, 0.0f, 0.0f);
    EngineObject3d* camera = scene.addGroupRoot("camera", kCamera, pose);

    // With no parent index, the camera's own pose is the whole chain, so its world matrix inverted
    // is the expected view, and its scale stays 1.
    camera->setCameraPosition(&scene.groups);

    float view[4][4];
    worldOf(pose, view);
    Matris::inverse4x4Matris(view);
    expectNear(camera->cameraMatrix, view, 1e-5f);
    expectNear(camera->preCalcWorldMatrix, view, 0.0f + 1e-7f);
    EXPECT_FLOAT_EQ(1.0f, camera->scaleX);
}

TEST(CameraChain, ParentGroupZeroEvaluatesTheCameraButComposesNothing) {
    SceneGroups scene;
    scene.addGroupRoot("ground", kObject, at(5.0f, 0.0f, 0.0f));
    EngineObject3d* camera = scene.addGroupRoot("camera", kCamera, at(1.0f, 2.0f, 3.0f), 0);
    // Filling cameraMatrix with 7s lets the test see that a parent index of 0 leaves it unwritten.
    fill(camera->cameraMatrix, 7.0f);

    camera->reserveTreeCamera(&scene.groups);

    float untouched[4][4];
    fill(untouched, 7.0f);
    expectNear(camera->cameraMatrix, untouched, 1e-12f);
    // The evaluation ran: the view translation holds minus the position.
    EXPECT_FLOAT_EQ(-1.0f, camera->preCalcPivotMatrix[3][0]);
    EXPECT_FLOAT_EQ(-3.0f, camera->preCalcPivotMatrix[3][2]);
}

TEST(CameraChain, ScalesMultiplyDownTheRoots) {
    SceneGroups scene;
    EngineObject3d* outer = scene.addGroupRoot("outer", kObject, scaled(Pose(), 2.0f));
    // Parent indices count groups from 1 in the order they were added: inner names group 1
    // (outer), and the camera names group 2 (inner).
    EngineObject3d* inner = scene.addGroupRoot("inner", kObject, scaled(Pose(), 3.0f), 1);
    EngineObject3d* camera = scene.addGroupRoot("camera", kCamera, Pose(), 2);

    // Scales multiply down the chain: outer 2, inner 2 times 3 = 6, and the camera 6 times 1 = 6.
    camera->reserveTreeCamera(&scene.groups);

    EXPECT_FLOAT_EQ(2.0f, outer->scaleX);
    EXPECT_FLOAT_EQ(6.0f, inner->scaleY);
    EXPECT_FLOAT_EQ(6.0f, camera->scaleZ);
}

TEST(CameraChain, ViewMatrixIsTheInverseOfTheComposedWorldMatrix) {
    SceneGroups scene;
    Pose outerPose = turned(at(5.0f, 0.0f, 0.0f), 90.0f, 0.0f, 0.0f);
    Pose innerPose = turned(at(0.0f, 3.0f, 0.0f), 0.0f, 30.0f, 0.0f);
    Pose cameraPose = turned(at(0.0f, 0.0f, -10.0f), 20.0f, 0.0f, 10.0f);
    scene.addGroupRoot("outer", kObject, outerPose);
    scene.addGroupRoot("inner", kObject, innerPose, 1);
    EngineObject3d* camera = scene.addGroupRoot("camera", kCamera, cameraPose, 2);

    camera->reserveTreeCamera(&scene.groups);

    float outer[4][4], inner[4][4], own[4][4], partial[4][4], world[4][4];
    worldOf(outerPose, outer);
    worldOf(innerPose, inner);
    worldOf(cameraPose, own);
    // The expected world matrix is built as own, then inner, then outer, so the camera's own
    // transform comes first and the outermost root last; its inverse is the view.
    Matris::mul4x4Matris(own, inner, partial);
    Matris::mul4x4Matris(partial, outer, world);
    Matris::inverse4x4Matris(world);
    expectNear(camera->cameraMatrix, world, 1e-4f);
}

TEST(CameraChain, GroupWithoutRootEndsTheWalkAndComposesWhatIsThere) {
    SceneGroups scene;
    // Group 1 holds an Object3d with no root item, so the camera's walk stops there and only its
    // own pose makes up the view.
    scene.groups.addLast(new Object3d(nullptr, nullptr, nullptr, nullptr, &scene.groups), String("empty"));
    Pose pose = at(0.0f, 0.0f, -4.0f);
    EngineObject3d* camera = scene.addGroupRoot("camera", kCamera, pose, 1);

    camera->reserveTreeCamera(&scene.groups);

    float view[4][4];
    worldOf(pose, view);
    Matris::inverse4x4Matris(view);
    expectNear(camera->cameraMatrix, view, 1e-6f);
}

// A scene file may make a group its own parent, or two groups each other's:
// every pass still ends, and composes finite matrices.
TEST(ParentCycles, GroupLevelPassesEnd) {
    SceneGroups scene;
    // Groups in order of adding: self is 1 and names itself; a is 2 and names b; b is 3 and names
    // a; the camera hangs under a and the light under b.
    EngineObject3d* self = scene.addGroupRoot("self", kCamera, at(0.0f, 0.0f, -5.0f), 1);
    EngineObject3d* a = scene.addGroupRoot("a", kObject, at(1.0f, 0.0f, 0.0f), 3);
    scene.addGroupRoot("b", kObject, at(0.0f, 1.0f, 0.0f), 2);
    EngineObject3d* camera = scene.addGroupRoot("camera", kCamera, Pose(), 2);
    EngineObject3d* light = scene.addGroupRoot("light", kLight, Pose(), 3);

    self->reserveTreeCamera(&scene.groups);
    camera->reserveTreeCamera(&scene.groups);
    light->reserveTreeLight(&scene.groups);
    a->reserveTreeObject3dChild(&scene.groups);

    EXPECT_TRUE(allFinite(self->cameraMatrix));
    EXPECT_TRUE(allFinite(camera->cameraMatrix));
    EXPECT_TRUE(allFinite(light->preCalcWorldMatrix));
    // The cycle a -> b -> a is composed once round: the light takes both
    // roots' positions once.
    EXPECT_FLOAT_EQ(1.0f, light->preCalcWorldMatrix[3][0]);
    EXPECT_FLOAT_EQ(1.0f, light->preCalcWorldMatrix[3][1]);
    // self names its own group, so checking it against itself as the camera finds it; the light's
    // chain runs b, a, b and never meets the camera's group.
    EXPECT_TRUE(self->setVisiblyParentCameraLight(self, &scene.groups));
    EXPECT_FALSE(light->setVisiblyParentCameraLight(camera, &scene.groups));
}

TEST(ParentCycles, InGroupPassesEnd) {
    SceneGroups scene;
    EngineObject3d* root = scene.addGroupRoot("root", kObject, Pose());
    Object3d* group = scene.group(0);
    // Positions 2 and 3 name each other; position 4 names itself.
    EngineObject3d* a = scene.addItem(group, "a", kObject, at(1.0f, 0.0f, 0.0f), 3);
    scene.addItem(group, "b", kObject, at(0.0f, 2.0f, 0.0f), 2);
    EngineObject3d* self = scene.addItem(group, "self", kObject, at(0.0f, 0.0f, 3.0f), 4);

    a->reserveTreeObject3dChild();
    self->reserveTreeObject3dChild();
    // The look-ahead at frame 10 walks the same in-group cycle and must also end; a's translation
    // still gathers its own x 1 and b's y 2 once each.
    a->preCalcMotionFrame(10.0f);

    EXPECT_FLOAT_EQ(1.0f, a->preCalcWorldMatrix[3][0]);
    EXPECT_FLOAT_EQ(2.0f, a->preCalcWorldMatrix[3][1]);
    EXPECT_FLOAT_EQ(3.0f, self->preCalcWorldMatrix[3][2]);
    EXPECT_TRUE(allFinite(root->preCalcWorldMatrix));
}

TEST(ParentCycles, RootWithoutMotionEndsTheChain) {
    SceneGroups scene;
    EngineObject3d* bare = scene.addGroupRoot("bare", kObject, at(4.0f, 0.0f, 0.0f));
    bare->currentMotion = nullptr;  // still in its motion list, which frees it
    // The light names group 1, whose root has no current motion, so only the light's own y of 1
    // shows in its translation and not the root's x of 4.
    EngineObject3d* light = scene.addGroupRoot("light", kLight, at(0.0f, 1.0f, 0.0f), 1);

    light->reserveTreeLight(&scene.groups);

    // The bare root keeps its construction matrices: it adds nothing.
    EXPECT_FLOAT_EQ(0.0f, light->preCalcWorldMatrix[3][0]);
    EXPECT_FLOAT_EQ(1.0f, light->preCalcWorldMatrix[3][1]);
}

// ---- Object and light chains ----

TEST(ObjectChain, LookAheadComposesChildThenParent) {
    SceneGroups scene;
    Pose rootPose = turned(at(0.0f, 5.0f, 0.0f), 90.0f, 0.0f, 0.0f);
    Pose ownPose = at(1.0f, 0.0f, 0.0f);
    scene.addGroupRoot("root", kObject, rootPose);
    EngineObject3d* item = scene.addGroupRoot("item", kObject, ownPose, 1);

    // Given the group list, the object pass composes its own world matrix times its root's, as the
    // camera chain does, but without inverting.
    item->reserveTreeObject3dChild(&scene.groups);

    float parent[4][4], own[4][4], expected[4][4];
    worldOf(rootPose, parent);
    worldOf(ownPose, own);
    Matris::mul4x4Matris(own, parent, expected);
    expectNear(item->preCalcWorldMatrix, expected, 1e-5f);
}

TEST(ObjectChain, InGroupLookAheadFollowsParentIndices) {
    SceneGroups scene;
    scene.addGroupRoot("a", kObject, at(100.0f, 0.0f, 0.0f));
    Object3d* group = scene.group(0);
    // b names position 1 (the root a), and c names position 2 (b), so c's chain runs c, b, a by
    // parent index.
    scene.addItem(group, "b", kObject, at(0.0f, 10.0f, 0.0f), 1);
    EngineObject3d* c = scene.addItem(group, "c", kObject, at(0.0f, 0.0f, 1.0f), 2);

    // Called with no group list, the pass walks the item's siblings rather than the scene's group
    // roots; c gathers 100 from a, 10 from b and its own 1.
    c->reserveTreeObject3dChild();

    EXPECT_FLOAT_EQ(100.0f, c->preCalcWorldMatrix[3][0]);
    EXPECT_FLOAT_EQ(10.0f, c->preCalcWorldMatrix[3][1]);
    EXPECT_FLOAT_EQ(1.0f, c->preCalcWorldMatrix[3][2]);

    // Without a sibling list the pass does nothing.
    c->siblings = nullptr;
    // The 3s show afterwards that the pass left the matrix untouched.
    fill(c->preCalcWorldMatrix, 3.0f);
    c->reserveTreeObject3dChild();
    EXPECT_FLOAT_EQ(3.0f, c->preCalcWorldMatrix[0][0]);
}

TEST(LightChain, AlternativeRootReplacesTheNamedRootWithItsInGroupParents) {
    SceneGroups scene;
    scene.addGroupRoot("base", kObject, at(100.0f, 0.0f, 0.0f));
    Object3d* group = scene.group(0);
    // standIn, at position 2, names position 3 (holder), which has no parent, so the in-group
    // chain from standIn is standIn then holder.
    EngineObject3d* standIn = scene.addItem(group, "standIn", kObject, at(1.0f, 0.0f, 0.0f), 3);
    scene.addItem(group, "holder", kObject, at(0.0f, 10.0f, 0.0f));
    EngineObject3d* light = scene.addGroupRoot("light", kLight, at(0.0f, 0.0f, 5.0f), 1);

    light->reserveTreeLight(&scene.groups);
    // Without an alternative root, the light under group 1 takes base's x of 100.
    EXPECT_FLOAT_EQ(100.0f, light->preCalcWorldMatrix[3][0]);

    // The alternative root names base and stands in standIn for it, so the light composes
    // standIn's x 1 and holder's y 10 with its own z 5, and base's 100 drops out.
    light->anotherRoot = new AnotherRootObject(String("base"), standIn);
    light->reserveTreeLight(&scene.groups);
    EXPECT_FLOAT_EQ(1.0f, light->preCalcWorldMatrix[3][0]);
    EXPECT_FLOAT_EQ(10.0f, light->preCalcWorldMatrix[3][1]);
    EXPECT_FLOAT_EQ(5.0f, light->preCalcWorldMatrix[3][2]);
}

// A light's pass evaluates the roots it meets as objects (their scale from
// the channels), unless the light is re-rooted: then every root is
// evaluated as a light (scale 1).
TEST(LightChain, RootEvaluationDependsOnAlternativeRoot) {
    struct Case {
        bool reRooted;
        float rootScale;
    };
    for (Case c : {Case{false, 2.0f}, Case{true, 1.0f}}) {
        SceneGroups scene;
        EngineObject3d* root = scene.addGroupRoot("base", kObject, scaled(at(7.0f, 0.0f, 0.0f), 2.0f));
        EngineObject3d* light = scene.addGroupRoot("light", kLight, Pose(), 1);
        // scaleX is overwritten so the test sees whether the pass evaluated the root again, and
        // how: as an object it takes 2 from its channels, as a light 1.
        root->scaleX = 5.0f;
        // The alternative root names a group that is not in the scene, so the light still hangs
        // under base and takes its x of 7 in both cases.
        if (c.reRooted) light->anotherRoot = new AnotherRootObject(String("elsewhere"), light);

        light->reserveTreeLight(&scene.groups);

        EXPECT_FLOAT_EQ(c.rootScale, root->scaleX) << "re-rooted " << c.reRooted;
        EXPECT_FLOAT_EQ(7.0f, light->preCalcWorldMatrix[3][0]) << "re-rooted " << c.reRooted;
    }
}

TEST(LightChain, VisibleUnderTheCamera) {
    SceneGroups scene;
    EngineObject3d* camera = scene.addGroupRoot("camera", kCamera, Pose());
    EngineObject3d* other = scene.addGroupRoot("other", kCamera, Pose());
    EngineObject3d* light = scene.addGroupRoot("light", kLight, Pose(), 1);
    // lost names group 9, which does not exist.
    EngineObject3d* lost = scene.addGroupRoot("lost", kLight, Pose(), 9);

    struct Case {
        EngineObject3d* item;
        EngineObject3d* camera;
        bool shown;
    };
    for (Case c : {Case{light, other, false}, Case{light, nullptr, false}, Case{lost, camera, false},
                   Case{light, camera, true}, Case{camera, camera, true}}) {
        // visible is cleared first, so each case shows the call setting it to 1 only when the item
        // hangs under the given camera; another camera, a null camera or a missing parent group
        // leave 0, and a camera counts as under itself.
        c.item->visible = 0;
        EXPECT_EQ(c.shown, c.item->setVisiblyParentCameraLight(c.camera, &scene.groups)) << c.item->name.data;
        EXPECT_EQ(c.shown ? 1 : 0, c.item->visible) << c.item->name.data;
    }
}

// ---- The look-ahead at another frame ----

TEST(LookAhead, MotionIsPutBackAtTheWholeFrameOfItsFirstChannel) {
    SceneGroups scene;
    scene.addGroupRoot("parent", kObject, at(0.0f, 0.0f, 50.0f));
    EngineObject3d* item = scene.addItem(scene.group(0), "item", kObject, Pose(), 1);
    // Channel 0 is x, with keys 0 and 100 at frames 0 and 100, so x equals the frame; the item at
    // position 2 names the root at position 1, which sits at z 50.
    keyChannel(item->currentMotion, 0, {0.0f, 100.0f}, {0.0f, 100.0f});
    item->setMotion3dFrame(12.75f);

    // The look-ahead evaluates at frame 25 and then puts the motion back where it stood.
    item->preCalcMotionFrame(25.0f);

    // x follows the linear channel to 25, and z gives 50, taken from the parent root.
    EXPECT_FLOAT_EQ(25.0f, item->getCalculatedPositionXPreCalc());
    EXPECT_FLOAT_EQ(50.0f, item->getCalculatedPositionZPreCalc());
    // The fraction of the frame is lost on the way back.
    EXPECT_FLOAT_EQ(12.0f, item->currentMotion->getSplineOrLinear(0)->getSceneFrame());
}

// What is put back is the first channel's local time taken as a scene frame.
// A first channel with a single key always stands at time 0, so the whole
// motion restarts at frame 0 after a look-ahead.
TEST(LookAhead, SingleKeyFirstChannelPutsTheMotionBackAtFrameZero) {
    SceneGroups scene;
    EngineObject3d* item = scene.addGroupRoot("item", kObject, Pose());
    // Only channel 1 (y) is keyed here, so channel 0 is the first channel of the comment above,
    // and y equals the frame.
    keyChannel(item->currentMotion, 1, {0.0f, 100.0f}, {0.0f, 100.0f});
    item->setMotion3dFrame(40.0f);

    item->preCalcMotionFrame(60.0f);

    EXPECT_FLOAT_EQ(60.0f, item->getCalculatedPositionYPreCalc());
    // Channel 1 stood at 40 before the look-ahead and comes back at 0.
    EXPECT_FLOAT_EQ(0.0f, item->currentMotion->getSplineOrLinear(1)->getSceneFrame());
}

// ---- The start-to-end move ----

class StartToEnd : public ::testing::Test {
protected:
    SceneGroups scene;
    EngineObject3d* start = nullptr;
    EngineObject3d* end = nullptr;
    EngineObject3d* mover = nullptr;

    // start stays at the origin and end's world x is set to 10, so the line runs from x 0 to x 10;
    // a duration of 10 that ends at time 20 puts the start of the move at time 10.
    void SetUp() override {
        start = scene.addGroupRoot("start", kObject, Pose());
        end = scene.addGroupRoot("end", kObject, Pose());
        mover = scene.addGroupRoot("mover", kObject, Pose());
        end->worldMatrix[3][0] = 10.0f;
        mover->startItem = start;
        mover->endItem = end;
        mover->startToEndDuration = 10.0f;
        mover->startToEndEndTime = 20.0f;
        // nullObject starts at 0; the move sets it to 1 once it is past its end time.
        mover->nullObject = 0;
    }
};

TEST_F(StartToEnd, MovesAlongTheLineUntilTheEndTime) {
    struct Step {
        float time;
        float x;
        unsigned char nullObject;
    };
    // At 15 the mover is halfway (x 5), and at 20 it reaches 10; at 21 nullObject becomes 1 with x
    // held at 10, and a later call at 16 leaves x at 10 and nullObject at 1.
    for (Step s : {Step{15.0f, 5.0f, 0}, Step{20.0f, 10.0f, 0}, Step{21.0f, 10.0f, 1}, Step{16.0f, 10.0f, 1}}) {
        mover->calcStartToEndObjectPosition(1.0f, s.time);
        EXPECT_FLOAT_EQ(s.x, mover->defaultPositionX) << "t = " << s.time;
        EXPECT_FLOAT_EQ(s.x, mover->getCalculatedPositionX()) << "t = " << s.time;
        EXPECT_EQ(s.nullObject, mover->nullObject) << "t = " << s.time;
    }
}

TEST_F(StartToEnd, DoesNothingWithoutBothItemsOrDuration) {
    // Zero duration, and then a missing end item, each leave the position at 0 and nullObject at
    // 0.
    mover->startToEndDuration = 0.0f;
    mover->calcStartToEndObjectPosition(1.0f, 15.0f);
    mover->startToEndDuration = 10.0f;
    mover->endItem = nullptr;
    mover->calcStartToEndObjectPosition(1.0f, 15.0f);
    EXPECT_FLOAT_EQ(0.0f, mover->defaultPositionX);
    EXPECT_EQ(0, mover->nullObject);
}

TEST_F(StartToEnd, ModeOneTakesItsPointOnceAndTheEndFromTheLookAhead) {
    // end's x equals its frame, and it stands at frame 5; mode 1 on both ends asks for the points
    // to be taken once.
    keyChannel(end->currentMotion, 0, {0.0f, 100.0f}, {0.0f, 100.0f});
    end->setMotion3dFrame(5.0f);
    mover->startMode = 1;
    mover->endMode = 1;

    mover->calcStartToEndObjectPosition(1.0f, 15.0f);

    // The end item is looked at where it will be when the move ends (frame
    // 25), and its motion goes back to frame 5.
    EXPECT_FLOAT_EQ(25.0f, mover->endPositionX);
    // At time 15, halfway through the move from 10 to 20, the mover stands at half the end point:
    // 25 times 0.5 = 12.5.
    EXPECT_FLOAT_EQ(12.5f, mover->defaultPositionX);
    EXPECT_FLOAT_EQ(5.0f, end->currentMotion->getSplineOrLinear(0)->getSceneFrame());
    Math3d math;
    // The heading is the angle from the start point (0, 0) to the end point (25, 0).
    EXPECT_FLOAT_EQ(math.calcXAngleBetween2Vertices(0.0f, 0.0f, 25.0f, 0.0f), mover->defaultHeading);
    // Mode 2 marks both points as taken, so later calls reuse them.
    EXPECT_EQ(2, mover->startMode);
    EXPECT_EQ(2, mover->endMode);

    // Both points are kept from now on.
    start->worldMatrix[3][0] = -50.0f;
    // At time 20 the mover reaches the kept end point, 25, rather than end's world x of 10.
    mover->calcStartToEndObjectPosition(1.0f, 20.0f);
    EXPECT_FLOAT_EQ(25.0f, mover->defaultPositionX);
}

// ---- Residency marking ----

TEST(Residency, ModelAndTexturesStepByTheFlags) {
    struct Case {
        bool permanent;
        bool preCached;
        int before;
        int after;
    };
    // Each row gives the flags and the state before and after, the same for model and texture:
    // with neither flag, 0 becomes 1 while 1 and 3 stay; permanent alone lifts 0 and 1 to 2;
    // preCached takes 0 or 1 to 3; with both flags, 2 and -1 stay.
    const Case cases[] = {
        {true, true, 2, 2},   {true, true, 1, 3},    {false, true, 0, 3},  {true, false, 0, 2},
        {true, false, 1, 2},  {false, false, 0, 1},  {false, false, 1, 1}, {false, false, 3, 3},
        {true, true, -1, -1},
    };
    for (const Case& c : cases) {
        LwoLoader model(nullptr, nullptr, nullptr);
        SGI texture(String("texture"));
        // The model's texture list holds one entry wrapping the texture, so one call marks both.
        model.modelTextures = new ObjectLinkedList<SGIObject>();
        model.modelTextures->addLast(new SGIObject(&texture), String("texture"));
        model.residencyState = c.before;
        texture.residencyState = c.before;
        EngineObject3d item(kObject, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0, nullptr);
        // lwoLoad attaches the model to the item; the marking works through the item's model.
        item.lwoLoad(&model);

        item.loadLwoAndTextureForObjectChild(c.permanent, c.preCached);

        EXPECT_EQ(c.after, model.residencyState) << c.permanent << c.preCached << " from " << c.before;
        EXPECT_EQ(c.after, texture.residencyState) << c.permanent << c.preCached << " from " << c.before;
    }
}

TEST(Residency, ItemWithoutModelMarksNothing) {
    EngineObject3d item(kObject, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0, 0, nullptr);
    // With no model loaded, the call has no effect, and model stays null.
    item.loadLwoAndTextureForObjectChild(true, true);
    EXPECT_EQ(nullptr, item.model);
}
