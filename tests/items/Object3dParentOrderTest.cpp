#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "GroupFixture.h"
#include "items/Object3dChildObject.h"
#include "render/Matris.h"

using namespace grouptest;

namespace {

const float kDegrees = 3.14f / 180.0f;

// A group of line items (each has a current motion) named by the letters of
// names, in that order, all roots until parents are given.
class ParentOrderTest : public ::testing::Test {
protected:
    Object3d group{nullptr, nullptr, nullptr, nullptr, nullptr};

    EngineObject3d* add(const char* name) {
        String slot(name);
        return group.addLine(slot, 0, 0, 0, 0, 0, 0, &group);
    }
    EngineObject3d* item(int i) { return group.children->getObject(i); }
    static void setParent(EngineObject3d* item, int parentIndex) { item->currentMotion->parentIndex = parentIndex; }

    static void translation(float m[4][4], float x, float y, float z) {
        Matris::clear4x4Matris(m);
        m[3][0] = x;
        m[3][1] = y;
        m[3][2] = z;
    }

    // The (parent, child) slot names of a pair list, as "AC AB BD".
    std::string pairs(ObjectArrayList<Object3dChildObject>* list) {
        std::string out;
        for (int k = 0; k + 1 < list->size; k += 2) {
            if (!out.empty()) out += " ";
            out += slotOf(list->getObject(k)->item) + slotOf(list->getObject(k + 1)->item);
        }
        return out;
    }
    std::string slotOf(EngineObject3d* target) {
        for (int i = 0; i < group.children->size; ++i) {
            if (item(i) == target) return group.children->elements[i]->name->data;
        }
        return "?";
    }
};

}  // namespace

TEST_F(ParentOrderTest, PairsGoTreeByTreeLevelByLevelAndFramesReplayBitForBit) {
    // Array order D C B A S X F E: D under B, C and B under A, F under E;
    // S is its own parent and X names a slot that does not exist.
    for (const char* name : {"D", "C", "B", "A", "S", "X", "F", "E"}) add(name);
    setParent(item(0), 3);
    setParent(item(1), 4);
    setParent(item(2), 4);
    setParent(item(4), 5);
    setParent(item(5), 99);
    setParent(item(6), 8);

    // Own matrices: a rotation, a scale and a translation each, so that every
    // element of the products matters.
    const float offsets[8][3] = {{10, 0, 0}, {0, 0, 3}, {0, 2, 0}, {1, 0, 0}, {7, 7, 7}, {8, 8, 8}, {0, 5, 0}, {0, 0, 100}};
    float own[8][4][4];
    for (int i = 0; i < 8; ++i) {
        float c = std::cos((10.0f * i + 5.0f) * kDegrees), s = std::sin((10.0f * i + 5.0f) * kDegrees);
        float scale = 1.0f + 0.25f * i;
        Matris::clear4x4Matris(own[i]);
        own[i][0][0] = c * scale;
        own[i][0][1] = s * scale;
        own[i][1][0] = -s * scale;
        own[i][1][1] = c * scale;
        own[i][2][2] = scale;
        own[i][3][0] = offsets[i][0];
        own[i][3][1] = offsets[i][1];
        own[i][3][2] = offsets[i][2];
    }
    auto runFrame = [&](float worlds[8][4][4], float scales[8]) {
        for (int i = 0; i < 8; ++i) {
            item(i)->scaleX = item(i)->scaleY = item(i)->scaleZ = 1.0f + i;
            Matris::copy4x4Matris(own[i], item(i)->worldMatrix);
        }
        group.treeSortParentObject(1);
        group.treeSortParentObject(0);
        for (int i = 0; i < 8; ++i) {
            Matris::copy4x4Matris(item(i)->worldMatrix, worlds[i]);
            scales[i] = item(i)->scaleY;
        }
    };

    float built[8][4][4], replayed[8][4][4], builtScales[8], replayedScales[8];
    runFrame(built, builtScales);
    ASSERT_NE(group.transformPairList, nullptr);
    ASSERT_NE(group.scalePairList, nullptr);
    EXPECT_EQ(pairs(group.transformPairList), "AC AB BD EF");
    EXPECT_EQ(pairs(group.scalePairList), "AC AB BD EF");
    EXPECT_EQ(group.transformPairList->size, 8);
    EXPECT_EQ(group.parentQueue, nullptr) << "the work queues go once both orders exist";
    EXPECT_EQ(group.childQueue, nullptr);

    runFrame(replayed, replayedScales);
    EXPECT_EQ(std::memcmp(built, replayed, sizeof built), 0);
    EXPECT_EQ(std::memcmp(builtScales, replayedScales, sizeof builtScales), 0);

    // D = D x (B x A): B's world is complete before D's pair comes.
    float ba[4][4], dba[4][4];
    Matris::mul4x4MatrisParent(own[2], own[3], ba);
    Matris::mul4x4MatrisParent(own[0], ba, dba);
    EXPECT_EQ(std::memcmp(built[0], dba, sizeof dba), 0);
    // Scales multiply down the chain: D 1 x B 3 x A 4.
    EXPECT_EQ(builtScales[0], 12.0f);
    EXPECT_EQ(builtScales[1], 2.0f * 4.0f);
    EXPECT_EQ(builtScales[6], 7.0f * 8.0f);
    // Items no root reaches keep their own matrix and scale.
    for (int i : {4, 5}) {
        EXPECT_EQ(std::memcmp(built[i], own[i], sizeof own[i]), 0) << i;
        EXPECT_EQ(builtScales[i], 1.0f + i) << i;
    }
}

TEST_F(ParentOrderTest, TranslationsAddUpAlongEachTree) {
    for (const char* name : {"D", "C", "B", "A"}) add(name);
    setParent(item(0), 3);
    setParent(item(1), 4);
    setParent(item(2), 4);
    translation(item(0)->worldMatrix, 10, 0, 0);
    translation(item(1)->worldMatrix, 0, 0, 3);
    translation(item(2)->worldMatrix, 0, 2, 0);
    translation(item(3)->worldMatrix, 1, 0, 0);
    group.treeSortParentObject(0);
    const float expected[4][3] = {{11, 2, 0}, {1, 0, 3}, {1, 2, 0}, {1, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(item(i)->getCalculatedPositionX(), expected[i][0]) << i;
        EXPECT_EQ(item(i)->getCalculatedPositionY(), expected[i][1]) << i;
        EXPECT_EQ(item(i)->getCalculatedPositionZ(), expected[i][2]) << i;
    }
}

TEST_F(ParentOrderTest, PositionOnlyAndParentCameraChildren) {
    EngineObject3d* parent = add("P");
    EngineObject3d* follower = add("F");
    EngineObject3d* turner = add("T");
    EngineObject3d* camera = add("camera");
    setParent(follower, 1);
    setParent(turner, 1);
    setParent(camera, 99);  // outside every tree
    follower->positionOnly = 1;
    turner->parentCamera = camera;

    // Parent: scale 2, turned 90 degrees about z, at (5, 0, 0).
    const float c90 = std::cos(90.0f * kDegrees), s90 = std::sin(90.0f * kDegrees);
    translation(parent->worldMatrix, 5, 0, 0);
    parent->worldMatrix[0][0] = 2 * c90;
    parent->worldMatrix[0][1] = 2 * s90;
    parent->worldMatrix[1][0] = -2 * s90;
    parent->worldMatrix[1][1] = 2 * c90;
    parent->worldMatrix[2][2] = 2;
    // Camera: turned 30 degrees about y, at (3, 4, 5).
    const float c30 = std::cos(30.0f * kDegrees), s30 = std::sin(30.0f * kDegrees);
    translation(camera->worldMatrix, 3, 4, 5);
    camera->worldMatrix[0][0] = c30;
    camera->worldMatrix[0][2] = -s30;
    camera->worldMatrix[2][0] = s30;
    camera->worldMatrix[2][2] = c30;

    float followerOwn[4][4], turnerOwn[4][4], cameraOwn[4][4], parentOwn[4][4];
    translation(followerOwn, 1, 0, 0);
    followerOwn[1][1] = 3;  // its own scale along y
    translation(turnerOwn, 1, 0, 0);
    Matris::copy4x4Matris(camera->worldMatrix, cameraOwn);
    Matris::copy4x4Matris(parent->worldMatrix, parentOwn);

    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame == 0 ? "build" : "replay");
        Matris::copy4x4Matris(followerOwn, follower->worldMatrix);
        Matris::copy4x4Matris(turnerOwn, turner->worldMatrix);
        group.treeSortParentObject(1);
        group.treeSortParentObject(0);
        EXPECT_TRUE(group.positionOnlyInTree);
        EXPECT_TRUE(group.parentCameraInTree);

        // The follower keeps its own 3x3 and sits where the parent carries
        // (1, 0, 0): 2 x (cos 90, sin 90, 0) + (5, 0, 0).
        EXPECT_EQ(follower->worldMatrix[0][0], 1.0f);
        EXPECT_EQ(follower->worldMatrix[1][1], 3.0f);
        EXPECT_EQ(follower->worldMatrix[0][1], 0.0f);
        EXPECT_NEAR(follower->worldMatrix[3][0], 5.0f + 2 * c90, 1e-5);
        EXPECT_NEAR(follower->worldMatrix[3][1], 2 * s90, 1e-5);
        EXPECT_NEAR(follower->worldMatrix[3][2], 0.0f, 1e-6);

        // The turner takes the camera's rotation inverted (its transpose) and
        // the parent's position: (1, 0, 0) x R^T + (5, 0, 0).
        EXPECT_NEAR(turner->worldMatrix[0][0], c30, 1e-5);
        EXPECT_NEAR(turner->worldMatrix[0][2], s30, 1e-5);
        EXPECT_NEAR(turner->worldMatrix[2][0], -s30, 1e-5);
        EXPECT_NEAR(turner->worldMatrix[1][1], 1.0f, 1e-6);
        EXPECT_NEAR(turner->worldMatrix[3][0], 5.0f + c30, 1e-5);
        EXPECT_NEAR(turner->worldMatrix[3][1], 0.0f, 1e-5);
        EXPECT_NEAR(turner->worldMatrix[3][2], s30, 1e-5);
        EXPECT_NEAR(turner->worldMatrix[3][3], 1.0f, 1e-6);

        // Neither the parent nor the camera changes.
        EXPECT_EQ(std::memcmp(parent->worldMatrix, parentOwn, sizeof parentOwn), 0);
        EXPECT_EQ(std::memcmp(camera->worldMatrix, cameraOwn, sizeof cameraOwn), 0);
    }
}

TEST_F(ParentOrderTest, ScaleChainsCompoundAndFrozenOrSingleGroupsStayAsTheyAre) {
    EngineObject3d* rootItem = add("root");
    EngineObject3d* child = add("child");
    EngineObject3d* grandchild = add("grandchild");
    setParent(child, 1);
    setParent(grandchild, 2);
    rootItem->scaleX = 2;
    child->scaleX = 3;
    grandchild->scaleX = 1;

    group.updateState = 2;
    group.treeSortParentObject(1);
    group.treeSortParentObject(0);
    EXPECT_EQ(grandchild->scaleX, 1.0f);
    EXPECT_EQ(group.scalePairList, nullptr);

    group.updateState = 0;
    group.treeSortParentObject(1);
    EXPECT_EQ(rootItem->scaleX, 2.0f);
    EXPECT_EQ(child->scaleX, 6.0f);
    EXPECT_EQ(grandchild->scaleX, 6.0f);

    Object3d single(nullptr, nullptr, nullptr, nullptr, nullptr);
    String name("only");
    EngineObject3d* only = single.addLine(name, 0, 0, 0, 0, 0, 0, &single);
    only->currentMotion->parentIndex = 1;  // its own parent
    only->scaleX = 5;
    translation(only->worldMatrix, 1, 2, 3);
    single.treeSortParentObject(1);
    single.treeSortParentObject(0);
    EXPECT_EQ(only->scaleX, 5.0f);
    EXPECT_EQ(only->getCalculatedPositionX(), 1.0f);
    EXPECT_EQ(single.transformPairList, nullptr);
}

TEST_F(ParentOrderTest, AnOrderBuiltAgainReplacesTheOldOneAndStructuralChangesDropIt) {
    EngineObject3d* a = add("A");
    EngineObject3d* b = add("B");
    setParent(b, 1);
    translation(a->worldMatrix, 1, 0, 0);
    translation(b->worldMatrix, 0, 1, 0);

    // Without a scale order the transform order is replayed and built again
    // in the same pass, so the product is applied twice.
    group.treeSortParentObject(0);
    ObjectArrayList<Object3dChildObject>* first = group.transformPairList;
    ASSERT_NE(first, nullptr);
    group.treeSortParentObject(0);
    EXPECT_EQ(b->getCalculatedPositionX(), 3.0f);
    EXPECT_EQ(pairs(group.transformPairList), "AB");
    EXPECT_EQ(group.scalePairList, nullptr);

    // Adding an item drops both orders; the next build takes the item in.
    EngineObject3d* c = add("C");
    setParent(c, 2);
    EXPECT_EQ(group.transformPairList, nullptr);
    group.treeSortParentObject(1);
    group.treeSortParentObject(0);
    EXPECT_EQ(pairs(group.transformPairList), "AB BC");
    EXPECT_EQ(pairs(group.scalePairList), "AB BC");
}
