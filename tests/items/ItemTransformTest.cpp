// Motion evaluation and the transform products of a scene item, checked
// against plain chains of full 4x4 products.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "items/EngineObject3d.h"
#include "items/SplineOrLinearHandler.h"
#include "render/Matris.h"
#include "render/Rotations.h"

namespace {

using M4 = float[4][4];

// What one motion holds when every channel has a single key.
struct Pose {
    // Defaults give the identity pose: no move, no rotation, unit scale and a pivot at the origin
    // with no pivot rotation.
    float x = 0, y = 0, z = 0;
    float heading = 0, pitch = 0, bank = 0;
    float sx = 1, sy = 1, sz = 1;
    float pivotX = 0, pivotY = 0, pivotZ = 0;
    float pivotHeading = 0, pivotPitch = 0, pivotBank = 0;
};

SplineOrLinearHandler* stillMotion(const Pose& pose) {
    SplineOrLinearHandler* motion = new SplineOrLinearHandler(9);
    // Channel order is x, y, z, heading, pitch, bank, sx, sy, sz, each holding one constant value;
    // the pivot lives on the handler, not in a channel.
    const float values[9] = {pose.x, pose.y, pose.z, pose.heading, pose.pitch, pose.bank, pose.sx, pose.sy, pose.sz};
    for (int i = 0; i < 9; ++i) motion->empty(i, values[i]);
    motion->pivotX = pose.pivotX;
    motion->pivotY = pose.pivotY;
    motion->pivotZ = pose.pivotZ;
    motion->pivotHeading = pose.pivotHeading;
    motion->pivotPitch = pose.pivotPitch;
    motion->pivotBank = pose.pivotBank;
    return motion;
}

// Kind picks the evaluation rules the tests expect: 1 object, 2 light, 3 camera, 4 bone.
std::unique_ptr<EngineObject3d> makeItem(int kind) {
    return std::make_unique<EngineObject3d>(kind, nullptr, nullptr, nullptr, nullptr, nullptr, false, 0, 0, 0, 0, 0,
                                            0, nullptr);
}

// An item whose current motion holds the pose (the item owns the motion).
std::unique_ptr<EngineObject3d> itemWithPose(int kind, const Pose& pose) {
    std::unique_ptr<EngineObject3d> item = makeItem(kind);
    item->currentMotion = stillMotion(pose);
    return item;
}

Pose randomPose(std::mt19937& random) {
    // Angles span two full turns each way, and scale stays between 0.05 and 4, so no random pose
    // has a zero scale; that case has a test of its own. The draw order fixes the poses for a
    // given seed.
    std::uniform_real_distribution<float> angle(-360.0f, 360.0f);
    std::uniform_real_distribution<float> place(-100.0f, 100.0f);
    std::uniform_real_distribution<float> pivot(-10.0f, 10.0f);
    std::uniform_real_distribution<float> scale(0.05f, 4.0f);
    Pose p;
    p.x = place(random);
    p.y = place(random);
    p.z = place(random);
    p.heading = angle(random);
    p.pitch = angle(random);
    p.bank = angle(random);
    p.sx = scale(random);
    p.sy = scale(random);
    p.sz = scale(random);
    p.pivotX = pivot(random);
    p.pivotY = pivot(random);
    p.pivotZ = pivot(random);
    p.pivotHeading = angle(random);
    p.pivotPitch = angle(random);
    p.pivotBank = angle(random);
    return p;
}

// ---- Plain references: the transform chains as full 4x4 products ----

struct Chain {
    // In the letters of the reference comments: R pivot rotation, B bank, X pitch, H heading, P
    // pivot, T position.
    M4 pivotRotation, bank, heading, pitch, pivot, position;
};

// The matrices of an object evaluation of the pose, built directly.
Chain objectChain(const Pose& p) {
    Chain c;
    M4 pivotBank, pivotHeading, pivotPitch, bankPitch;
    // R is built as pivot bank x pivot pitch x pivot heading, from the three-angle overload.
    Rotations::makeObject3dMatris(p.pivotHeading, p.pivotPitch, p.pivotBank, pivotBank, pivotHeading, pivotPitch);
    Matris::mul4x4Matris(pivotBank, pivotPitch, bankPitch);
    Matris::mul4x4Matris(bankPitch, pivotHeading, c.pivotRotation);
    // The long overload returns bank, heading, pitch, pivot and position separately; callers
    // multiply them in bank, pitch, heading order.
    Rotations::makeObject3dMatris(p.heading, p.pitch, p.bank, p.pivotX, p.pivotY, p.pivotZ, p.x, p.y, p.z, c.bank,
                                  c.heading, c.pitch, c.pivot, c.position);
    return c;
}

// out = m1 x m2 x ... left to right, each step a full product.
void chainProduct(std::initializer_list<const float (*)[4]> matrices, float out[4][4]) {
    M4 acc, next;
    // clear4x4Matris gives the identity (the tests compare against it as one), so the chain starts
    // from I.
    Matris::clear4x4Matris(acc);
    for (const float (*m)[4] : matrices) {
        // Each product goes to next and is copied back, so mul4x4Matris never writes into a matrix
        // it is reading.
        Matris::mul4x4Matris(acc, m, next);
        Matris::copy4x4Matris(next, acc);
    }
    Matris::copy4x4Matris(acc, out);
}

void scaleRow4(float m[4][4], float x, float y, float z) {
    // Row 3 is the translation row under the row-vector convention of transformPoint.
    m[3][0] *= x;
    m[3][1] *= y;
    m[3][2] *= z;
}

// S x P x R x B x X x H x T with the pivot row scaled first.
void referenceWorld(const Pose& p, float out[4][4]) {
    Chain c = objectChain(p);
    scaleRow4(c.pivot, p.sx, p.sy, p.sz);
    M4 s, rest;
    // S is a diagonal scale on the far left, so with row vectors it acts on the point first.
    Matris::clear4x4Matris(s);
    s[0][0] = p.sx;
    s[1][1] = p.sy;
    s[2][2] = p.sz;
    chainProduct({c.pivot, c.pivotRotation, c.bank, c.pitch, c.heading, c.position}, rest);
    Matris::mul4x4Matris(s, rest, out);
}

// P x R x B x X x H x T with the position row x s/o and the pivot row x s;
// with own scale = scale the position row is unchanged.
void referenceChild(const Pose& p, float out[4][4]) {
    Chain c = objectChain(p);
    scaleRow4(c.pivot, p.sx, p.sy, p.sz);
    chainProduct({c.pivot, c.pivotRotation, c.bank, c.pitch, c.heading, c.position}, out);
}

// P x B x X x H x T (second set, no pivot rotation).
void referenceSecondSet(const Pose& p, float sx, float sy, float sz, float out[4][4]) {
    // Scale is passed in rather than taken from the pose, so a light can use 1 whatever its
    // channels hold.
    Chain c = objectChain(p);
    scaleRow4(c.pivot, sx, sy, sz);
    chainProduct({c.pivot, c.bank, c.pitch, c.heading, c.position}, out);
}

// A camera's view: T(-position) x Y(-heading) x X(-pitch) x Z(-bank).
void referenceView(const Pose& p, float out[4][4]) {
    M4 bank, heading, pitch, translation, identity;
    Rotations::makeCameraMatris(p.heading, p.pitch, p.bank, p.x, p.y, p.z, bank, heading, pitch, translation,
                                identity);
    chainProduct({translation, heading, pitch, bank, identity}, out);
}

// The expanded products keep every non-zero term of the full products in
// the same order, so they agree exactly (up to the sign of a zero).
void expectSame(const float actual[4][4], const float expected[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // EXPECT_EQ compares floats with ==, where -0 equals +0, so a sign difference in a
            // zero never fails.
            EXPECT_EQ(actual[r][c], expected[r][c]) << "element [" << r << "][" << c << "]";
        }
    }
}

void expectNear(const float actual[4][4], const float expected[4][4], float tolerance) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual[r][c], expected[r][c], tolerance) << "element [" << r << "][" << c << "]";
        }
    }
}

bool allFinite(const float m[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (!std::isfinite(m[r][c])) return false;
        }
    }
    return true;
}

// (x, y, z, 1) x m.
void transformPoint(const float m[4][4], float x, float y, float z, float out[3]) {
    // The fourth column is ignored, so no division by w takes place.
    for (int c = 0; c < 3; ++c) out[c] = x * m[0][c] + y * m[1][c] + z * m[2][c] + m[3][c];
}

const int kRandomPoses = 300;

}  // namespace

// ---- The products against plain full products ----

TEST(ItemTransformTest, EveryProductEqualsItsPlainFullProductChain) {
    // A fixed seed repeats the same poses on every run; SCOPED_TRACE(n) names the failing pose.
    std::mt19937 random(20261214);
    for (int n = 0; n < kRandomPoses; ++n) {
        Pose pose = randomPose(random);
        SCOPED_TRACE(n);
        M4 expected;

        auto object = itemWithPose(1, pose);
        object->startSplineOrLinearHandler();
        object->mulTheMatrisTogetherForObjectAndBones();
        referenceWorld(pose, expected);
        expectSame(object->worldMatrix, expected);

        auto bone = itemWithPose(4, pose);
        bone->startSplineOrLinearHandler();
        bone->mulTheMatrisTogetherForObjectAndBones();
        // A bone (kind 4) must give exactly the object's world matrix, so the same expected matrix
        // is reused.
        expectSame(bone->worldMatrix, expected);

        auto child = itemWithPose(1, pose);
        child->startSplineOrLinearHandler();
        child->mulTheMatrisTogetherObject3dChild();
        referenceChild(pose, expected);
        expectSame(child->worldMatrix, expected);

        auto lookAhead = itemWithPose(1, pose);
        lookAhead->startSplineOrLinearHandler();
        // The look-ahead product on main-set values writes preCalcWorldMatrix and must match the
        // child chain just computed.
        lookAhead->mulTheMatrisTogetherPreCalc();
        expectSame(lookAhead->preCalcWorldMatrix, expected);

        auto second = itemWithPose(1, pose);
        // The second set has its own evaluation and product, and its chain has no pivot rotation.
        second->startSplineOrLinearHandlerForObject3dChild();
        second->mulTheMatrisTogetherForObject3dChild();
        referenceSecondSet(pose, pose.sx, pose.sy, pose.sz, expected);
        expectSame(second->preCalcWorldMatrix, expected);

        // A light's scale is 1 whatever its channels say.
        auto light = itemWithPose(2, pose);
        light->startSplineOrLinearHandlerForLight();
        light->mulTheMatrisTogetherForLight();
        referenceSecondSet(pose, 1.0f, 1.0f, 1.0f, expected);
        expectSame(light->preCalcWorldMatrix, expected);

        auto camera = itemWithPose(3, pose);
        camera->startSplineOrLinearHandlerForCamera();
        camera->mulTheMatrisTogetherForCamera();
        referenceView(pose, expected);
        // The camera's preCalcWorldMatrix holds a view, not a world matrix.
        expectSame(camera->preCalcWorldMatrix, expected);
    }
}

TEST(ItemTransformTest, CameraViewTimesCameraWorldIsIdentity) {
    std::mt19937 random(7);
    M4 identity;
    Matris::clear4x4Matris(identity);
    for (int n = 0; n < kRandomPoses; ++n) {
        Pose pose = randomPose(random);
        // Pivots are zeroed because the view chain has no pivot terms; with them the product would
        // not be the identity.
        pose.pivotX = pose.pivotY = pose.pivotZ = 0.0f;
        pose.pivotHeading = pose.pivotPitch = pose.pivotBank = 0.0f;
        SCOPED_TRACE(n);
        auto camera = itemWithPose(3, pose);
        // The main-set evaluation and product give the camera's world matrix, and the camera
        // evaluation and product give its view; view x world must be I.
        camera->startSplineOrLinearHandler();
        camera->mulTheMatrisTogetherForObjectAndBones();
        camera->startSplineOrLinearHandlerForCamera();
        camera->mulTheMatrisTogetherForCamera();
        M4 product;
        Matris::mul4x4Matris(camera->preCalcWorldMatrix, camera->worldMatrix, product);
        // Positions reach 100, so the translation row carries their rounding.
        expectNear(product, identity, 1e-3f);
        for (int r = 0; r < 3; ++r) {
            // The 3x3 rotation block carries no positions, so it is held to the tighter 1e-5.
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(product[r][c], identity[r][c], 1e-5f);
        }
    }
}

TEST(ItemTransformTest, EdgeCasesOfTheWorldAndViewMatrices) {
    {
        SCOPED_TRACE("heading 90 alone gives the rotation about y, cos not exactly 0");
        Pose pose;
        pose.heading = 90.0f;
        auto item = itemWithPose(1, pose);
        item->startSplineOrLinearHandler();
        item->mulTheMatrisTogetherForObjectAndBones();
        M4 z, y, x;
        Rotations::makeObject3dMatris(90.0f, 0.0f, 0.0f, z, y, x);
        // Only the heading matrix differs from the identity, so the world matrix equals it
        // exactly, and a cos 90 that is not exactly 0 in float is not rounded away.
        expectSame(item->worldMatrix, y);
        EXPECT_NE(item->worldMatrix[0][0], 0.0f);
    }
    {
        SCOPED_TRACE("scale 2 about pivot (1, 0, 0) at position (5, 0, 0)");
        Pose pose;
        pose.sx = pose.sy = pose.sz = 2.0f;
        pose.pivotX = 1.0f;
        pose.x = 5.0f;
        auto item = itemWithPose(1, pose);
        item->startSplineOrLinearHandler();
        item->mulTheMatrisTogetherForObjectAndBones();
        float moved[3];
        // Worked: the pivot (1, 0, 0) lands on the position (5, 0, 0); the point (2, 0, 0) is 1
        // from the pivot, scaled to 2, so it lands at 7.
        transformPoint(item->worldMatrix, 1.0f, 0.0f, 0.0f, moved);
        EXPECT_FLOAT_EQ(moved[0], 5.0f);
        EXPECT_FLOAT_EQ(moved[1], 0.0f);
        EXPECT_FLOAT_EQ(moved[2], 0.0f);
        transformPoint(item->worldMatrix, 2.0f, 0.0f, 0.0f, moved);
        EXPECT_FLOAT_EQ(moved[0], 7.0f);
    }
    {
        SCOPED_TRACE("camera at (0, 0, -10) translates by (0, 0, 10)");
        Pose pose;
        pose.z = -10.0f;
        auto camera = itemWithPose(3, pose);
        camera->startSplineOrLinearHandlerForCamera();
        camera->mulTheMatrisTogetherForCamera();
        M4 expected;
        Matris::clear4x4Matris(expected);
        expected[3][2] = 10.0f;
        // The view translation is minus the position, (0, 0, 10), with no rotation.
        expectSame(camera->preCalcWorldMatrix, expected);
        // The camera evaluation keeps its position to itself.
        EXPECT_EQ(camera->positionZ, 0.0f);
    }
}

TEST(ItemTransformTest, EvaluationAddsTheDefaultOffsetsAndSetsTheScaleByKind) {
    Pose pose;
    pose.x = 1.0f;
    pose.y = 2.0f;
    pose.z = 3.0f;
    pose.heading = 10.0f;
    pose.pitch = 20.0f;
    pose.bank = 30.0f;
    pose.sx = 2.0f;
    pose.sy = 3.0f;
    pose.sz = 4.0f;
    struct Case {
        const char* what;
        int kind;
        void (EngineObject3d::*evaluate)();
        float scale[3];
    };
    const Case cases[] = {
        {"object", 1, &EngineObject3d::startSplineOrLinearHandler, {2, 3, 4}},
        {"bone", 4, &EngineObject3d::startSplineOrLinearHandler, {2, 3, 4}},
        {"light", 2, &EngineObject3d::startSplineOrLinearHandler, {1, 1, 1}},
        {"camera", 3, &EngineObject3d::startSplineOrLinearHandler, {1, 1, 1}},
        {"object, second set", 1, &EngineObject3d::startSplineOrLinearHandlerForObject3dChild, {2, 3, 4}},
        {"light, second set", 2, &EngineObject3d::startSplineOrLinearHandlerForLight, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = itemWithPose(c.kind, pose);
        item->defaultPositionX = 10.0f;
        item->defaultPositionY = 20.0f;
        item->defaultPositionZ = 30.0f;
        item->defaultHeading = 1.0f;
        item->defaultPitch = 2.0f;
        item->defaultBank = 3.0f;
        ((*item).*c.evaluate)();
        // Channel value plus default: 1 + 10, 2 + 20, 3 + 30; the angles are 10 + 1, 20 + 2, 30 +
        // 3.
        EXPECT_EQ(item->positionX, 11.0f);
        EXPECT_EQ(item->positionY, 22.0f);
        EXPECT_EQ(item->positionZ, 33.0f);
        EXPECT_EQ(item->heading, 11.0f);
        EXPECT_EQ(item->pitch, 22.0f);
        EXPECT_EQ(item->bank, 33.0f);
        const float scales[6] = {item->scaleX, item->scaleY, item->scaleZ,
                                 item->ownScaleX, item->ownScaleY, item->ownScaleZ};
        // i % 3 maps the own-scale fields onto the same expected triple, so scale and own scale
        // must agree.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(scales[i], c.scale[i % 3]) << "scale field " << i;
    }
}

TEST(ItemTransformTest, CameraBuilderOnOtherKindsKeepsTheChannelScaleAndLeavesThePivotRow) {
    Pose pose;
    pose.x = 4.0f;
    pose.sx = pose.sy = pose.sz = 2.0f;
    auto item = itemWithPose(1, pose);
    item->startSplineOrLinearHandlerForCamera();
    // On kind 1 the camera evaluation keeps the channel scale 2 rather than forcing 1.
    EXPECT_EQ(item->scaleX, 2.0f);
    EXPECT_EQ(item->ownScaleZ, 2.0f);
    item->mulTheMatrisTogetherForCamera();
    // Only a camera's pivot row is scaled: -4 stays -4.
    EXPECT_EQ(item->preCalcWorldMatrix[3][0], -4.0f);
}

TEST(ItemTransformTest, AnItemWithoutMotionKeepsItsValuesAndMatrices) {
    auto item = makeItem(1);
    item->defaultPositionX = 5.0f;
    item->startSplineOrLinearHandler();
    item->startSplineOrLinearHandlerForObject3dChild();
    item->startSplineOrLinearHandlerForCamera();
    item->increaseTime(1.0f, 0.0f, 100.0f);
    item->setMotion3dFrame(3.0f);
    // Without a current motion none of the calls above changes anything: the default 5 is not
    // added and the scale stays 1.
    EXPECT_EQ(item->positionX, 0.0f);
    EXPECT_EQ(item->scaleX, 1.0f);
    item->mulTheMatrisTogetherForObjectAndBones();
    M4 identity;
    Matris::clear4x4Matris(identity);
    // The product on untouched fields leaves the identity.
    expectSame(item->worldMatrix, identity);
}

TEST(ItemTransformTest, EveryEvaluationFollowedByItsProductGivesTheSameMatrix) {
    std::mt19937 random(99);
    Pose pose = randomPose(random);
    auto item = itemWithPose(1, pose);
    item->startSplineOrLinearHandler();
    item->mulTheMatrisTogetherForObjectAndBones();
    M4 once;
    Matris::copy4x4Matris(item->worldMatrix, once);
    // Each evaluation rebuilds the pivot row, so the scaling the product applied is not
    // compounded.
    item->startSplineOrLinearHandler();
    item->mulTheMatrisTogetherForObjectAndBones();
    expectSame(item->worldMatrix, once);

    // Two products after one evaluation scale the pivot row twice.
    item->mulTheMatrisTogetherForObjectAndBones();
    // For this seed the twice-scaled [3][0] differs from the once-scaled value.
    EXPECT_NE(item->worldMatrix[3][0], once[3][0]);
}

TEST(ItemTransformTest, PivotRotationIsBuiltOnceIntoTheSetEvaluatedFirst) {
    Pose first;
    first.pivotHeading = 30.0f;
    Pose later;
    later.pivotHeading = 60.0f;
    M4 z, y30, x, identity;
    Rotations::makeObject3dMatris(30.0f, 0.0f, 0.0f, z, y30, x);
    Matris::clear4x4Matris(identity);

    auto mainFirst = itemWithPose(1, first);
    mainFirst->startSplineOrLinearHandler();
    // The first evaluation builds R from pivot heading 30 into the main set's pivotRotationMatrix.
    expectSame(mainFirst->pivotRotationMatrix, y30);
    // Another current motion does not rebuild it, in either set.
    SplineOrLinearHandler* motion = mainFirst->currentMotion;
    mainFirst->currentMotion = stillMotion(later);
    // The replaced motion is deleted here, after currentMotion no longer points at it.
    delete motion;
    mainFirst->startSplineOrLinearHandler();
    mainFirst->startSplineOrLinearHandlerForObject3dChild();
    expectSame(mainFirst->pivotRotationMatrix, y30);
    // The later second-set evaluation builds nothing either, so its matrix keeps the identity.
    expectSame(mainFirst->preCalcPivotRotationMatrix, identity);

    auto secondFirst = itemWithPose(1, first);
    // Starting with the second set reverses the roles: its matrix gets R and the main set's stays
    // identity.
    secondFirst->startSplineOrLinearHandlerForLight();
    secondFirst->startSplineOrLinearHandler();
    expectSame(secondFirst->preCalcPivotRotationMatrix, y30);
    expectSame(secondFirst->pivotRotationMatrix, identity);
}

TEST(ItemTransformTest, ZeroOwnScaleMovesThePositionToZeroInsteadOfNaN) {
    Pose pose;
    pose.x = 5.0f;
    pose.y = -3.0f;
    pose.sx = pose.sy = pose.sz = 0.0f;
    auto item = itemWithPose(1, pose);
    item->startSplineOrLinearHandler();
    item->mulTheMatrisTogetherObject3dChild();
    // With s = o = 0, x times s/o would be 0/0; the expected row is 0 and every element is finite.
    EXPECT_TRUE(allFinite(item->worldMatrix));
    EXPECT_EQ(item->worldMatrix[3][0], 0.0f);
    EXPECT_EQ(item->worldMatrix[3][1], 0.0f);

    item->startSplineOrLinearHandlerForObject3dChild();
    item->mulTheMatrisTogetherForObject3dChild();
    // The second and main sets must also stay finite with a zero scale.
    EXPECT_TRUE(allFinite(item->preCalcWorldMatrix));

    item->startSplineOrLinearHandler();
    item->mulTheMatrisTogetherForObjectAndBones();
    EXPECT_TRUE(allFinite(item->worldMatrix));
}

TEST(ItemTransformTest, PositionRowFollowsTheParentsShareOfTheScale) {
    // The scale pass multiplies the parents' scale in: s = 6, own scale 2.
    Pose pose;
    pose.x = 5.0f;
    pose.sx = pose.sy = pose.sz = 2.0f;
    auto item = itemWithPose(1, pose);
    item->startSplineOrLinearHandler();
    item->scaleX = 6.0f;
    item->mulTheMatrisTogetherObject3dChild();
    // 5 x 6 / 2 = 15.
    EXPECT_FLOAT_EQ(item->worldMatrix[3][0], 15.0f);
}

TEST(ItemTransformTest, CameraDirectionStepMovesAlongTheThirdRowBackwardWins) {
    struct Case {
        const char* what;
        bool forward, backward;
        float step;
    };
    // Step 0.35 forward, -0.35 backward, and backward wins when both keys are down.
    const Case cases[] = {
        {"no key", false, false, 0.0f},
        {"forward", true, false, 0.35f},
        {"backward", false, true, -0.35f},
        {"both", true, true, -0.35f},
    };
    Pose pose;
    pose.heading = 90.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto camera = itemWithPose(3, pose);
        camera->startSplineOrLinearHandler();
        camera->cameraMoveForward = c.forward;
        camera->cameraMoveBackward = c.backward;
        camera->defaultPositionY = 1.0f;
        // The step runs along the third row of the heading matrix; from 0, x and z become the step
        // times that row's x and z, and y keeps its 1.
        camera->mulTheMatrisTogetherForCameraDirectionMovement();
        M4 z, y, x;
        Rotations::makeObject3dMatris(90.0f, 0.0f, 0.0f, z, y, x);
        // With heading 90 and no pitch or bank, the direction matrix is the heading matrix alone.
        expectSame(camera->directionMatrix, y);
        EXPECT_EQ(camera->defaultPositionX, c.step * y[2][0]);
        EXPECT_EQ(camera->defaultPositionY, 1.0f);
        EXPECT_EQ(camera->defaultPositionZ, c.step * y[2][2]);
    }
}

// ---- Parent and camera-space products ----

namespace {

// A matrix with a rotation, a move and a non-unit fourth column element, so
// that the affine and the full product differ.
const M4 kParent = {{0.0f, 1.0f, 0.0f, 0.5f}, {-1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 3.0f, 2.0f}};
const M4 kChild = {{2.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.25f}, {0.0f, 0.0f, 1.0f, 0.0f}, {4.0f, 5.0f, 6.0f, 1.0f}};

}  // namespace

TEST(ItemTransformTest, ParentProductsChainTheRightMatricesInTheRightOrder) {
    auto caller = makeItem(1);
    auto parent = makeItem(1);
    auto child = makeItem(1);
    M4 expected;

    Matris::copy4x4Matris(kParent, parent->preCalcWorldMatrix);
    Matris::copy4x4Matris(kChild, child->preCalcWorldMatrix);
    caller->calculateParentObject3dChild(parent.get(), child.get());
    // mul4x4MatrisParent with the child's matrix first.
    Matris::mul4x4MatrisParent(kChild, kParent, expected);
    expectSame(child->preCalcWorldMatrix, expected);

    Matris::copy4x4Matris(kParent, parent->worldMatrix);
    Matris::copy4x4Matris(kChild, child->worldMatrix);
    // The bone product works on worldMatrix and yields the same values.
    caller->calculateBoneParent(parent.get(), child.get());
    expectSame(child->worldMatrix, expected);

    // The light's product is the full one, through the caller's scratch.
    Matris::copy4x4Matris(kChild, child->preCalcWorldMatrix);
    caller->calculateParentLight(parent.get(), child.get());
    Matris::mul4x4Matris(kChild, kParent, expected);
    expectSame(child->preCalcWorldMatrix, expected);
    // The caller's workMatrix8 ends up holding the child's old matrix, copied before the product.
    expectSame(caller->workMatrix8, kChild);

    // Cameras hold view matrices: the parent's stands on the left.
    Matris::copy4x4Matris(kChild, child->preCalcWorldMatrix);
    caller->calculateParentCamera(parent.get(), child.get());
    Matris::mul4x4MatrisParentCamera(kParent, kChild, expected);
    expectSame(child->preCalcWorldMatrix, expected);

    // A missing parent or child changes nothing.
    caller->calculateParentObject3dChild(nullptr, child.get());
    caller->calculateBoneParent(parent.get(), nullptr);
    caller->calculateParentLight(nullptr, child.get());
    caller->calculateParentCamera(parent.get(), nullptr);
    // Each null case returns early, so the child's preCalcWorldMatrix still holds the camera
    // result.
    expectSame(child->preCalcWorldMatrix, expected);
}

TEST(ItemTransformTest, LightParentProductOfAnItemWithItselfUsesItsOldMatrix) {
    auto light = makeItem(2);
    Matris::copy4x4Matris(kParent, light->preCalcWorldMatrix);
    // The old matrix is copied to scratch first, so both factors are the original kParent rather
    // than a half-written result.
    light->calculateParentLight(light.get(), light.get());
    M4 expected;
    Matris::mul4x4Matris(kParent, kParent, expected);
    expectSame(light->preCalcWorldMatrix, expected);
}

TEST(ItemTransformTest, AddCameraUsesTheFixedCameraFirstAndSurvivesNoCamera) {
    auto sceneCamera = makeItem(3);
    auto fixed = makeItem(3);
    Matris::copy4x4Matris(kParent, sceneCamera->cameraMatrix);
    Matris::copy4x4Matris(kChild, fixed->cameraMatrix);
    auto item = makeItem(1);
    Matris::copy4x4Matris(kChild, item->worldMatrix);
    M4 expected;

    item->addCamera(sceneCamera.get());
    EXPECT_EQ(item->camera, sceneCamera.get());
    // Without a fixed camera, cameraMatrix is the world matrix times the scene camera's
    // cameraMatrix.
    Matris::mul4x4MatrisParent(kChild, kParent, expected);
    expectSame(item->cameraMatrix, expected);

    item->setCamera(fixed.get());
    EXPECT_EQ(item->fixedCamera, fixed.get());
    item->addCamera(sceneCamera.get());
    // Once set, the fixed camera replaces the argument.
    EXPECT_EQ(item->camera, fixed.get());
    Matris::mul4x4MatrisParent(kChild, kChild, expected);
    expectSame(item->cameraMatrix, expected);

    auto lone = makeItem(1);
    Matris::copy4x4Matris(kChild, lone->cameraMatrix);
    lone->addCamera(nullptr);
    EXPECT_EQ(lone->camera, nullptr);
    // A null camera with no fixed camera leaves cameraMatrix as it was.
    expectSame(lone->cameraMatrix, kChild);
}

TEST(ItemTransformTest, LightPositionIsTheFullProductWithTheCamerasMatrix) {
    auto camera = makeItem(3);
    Matris::copy4x4Matris(kParent, camera->cameraMatrix);
    auto light = makeItem(2);
    Matris::copy4x4Matris(kChild, light->worldMatrix);
    // The first argument is passed null; only the camera's cameraMatrix takes part, in a full
    // product.
    light->setLightPosition(nullptr, camera.get());
    M4 expected;
    Matris::mul4x4Matris(kChild, kParent, expected);
    expectSame(light->cameraMatrix, expected);

    light->setLightPosition(nullptr, nullptr);
    // A null camera leaves the previous result.
    expectSame(light->cameraMatrix, expected);

    light->setParentCamera(camera.get());
    EXPECT_EQ(light->parentCamera, camera.get());
}
