// Visibility and sight checks: the mesh tests, the view-volume check that
// fills a borrowing group list, the sight matrix and its dump, and the
// in-group parent chain list.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/IntArrayList.h"
#include "items/CollisionScene.h"
#include "items/Object3dChildObject.h"
#include "items/SceneItems.h"
#include "support/WorkingDirTest.h"

using namespace collisiontest;
using namespace itemtest;

namespace {

// ---- Mesh tests ----

// The unit cube (half 1 about the origin) as the enclosing item, tested
// against a second item's mesh.
TEST(MeshInside, CubeAgainstMeshesOfEveryPlacement) {
    struct Row {
        const char* what;
        Mesh mesh;
        bool inside;
    };
    const Row rows[] = {
        {"wholly inside, touching no face", cubeMesh(0.2f, 0.1f, 0.0f, 0.3f), true},
        {"crossing a face", cubeMesh(1.0f, 0.0f, 0.0f, 0.3f), true},
        {"enclosing the cube without touching it", cubeMesh(0.0f, 0.0f, 0.0f, 3.0f), false},
        {"wholly outside", cubeMesh(4.0f, 0.0f, 0.0f, 0.3f), false},
        {"no triangles at all", Mesh{{{9.0f, 9.0f, 9.0f}}, {}}, true},
    };
    std::unique_ptr<LwoLoader> cube = modelOf(cubeMesh(0.0f, 0.0f, 0.0f, 1.0f));
    std::unique_ptr<EngineObject3d> volume(newObject());
    volume->lwoLoad(cube.get());
    for (const Row& row : rows) {
        std::unique_ptr<LwoLoader> model = modelOf(row.mesh);
        std::unique_ptr<EngineObject3d> tested(newObject());
        tested->lwoLoad(model.get());
        EXPECT_EQ(row.inside, volume->checkObjectInsideObject(tested.get())) << row.what;
    }
}

TEST(MeshInside, TheMeshIsPlacedByTheWorldMatrix) {
    std::unique_ptr<LwoLoader> cube = modelOf(cubeMesh(0.0f, 0.0f, 0.0f, 1.0f));
    std::unique_ptr<LwoLoader> small = modelOf(cubeMesh(0.0f, 0.0f, 0.0f, 0.2f));
    std::unique_ptr<EngineObject3d> volume(newObject());
    std::unique_ptr<EngineObject3d> tested(newObject());
    volume->lwoLoad(cube.get());
    tested->lwoLoad(small.get());
    placeAt(volume.get(), 10.0f, 0.0f, 0.0f);
    EXPECT_FALSE(volume->checkObjectInsideObject(tested.get()));
    placeAt(tested.get(), 10.0f, 0.5f, 0.0f);
    EXPECT_TRUE(volume->checkObjectInsideObject(tested.get()));
}

TEST(MeshInside, MissingModelsOrListsAnswerFalse) {
    std::unique_ptr<LwoLoader> cube = modelOf(cubeMesh(0.0f, 0.0f, 0.0f, 1.0f));
    std::unique_ptr<LwoLoader> bare(new LwoLoader(nullptr, nullptr, nullptr));
    modeltest::setGeometry(*bare, cubeMesh(0.0f, 0.0f, 0.0f, 0.2f).vertices,
                           cubeMesh(0.0f, 0.0f, 0.0f, 0.2f).triangles);  // no collision lists
    std::unique_ptr<EngineObject3d> volume(newObject());
    std::unique_ptr<EngineObject3d> tested(newObject());
    std::unique_ptr<EngineObject3d> withoutModel(newObject());
    volume->lwoLoad(cube.get());
    tested->lwoLoad(bare.get());
    EXPECT_FALSE(volume->checkObjectInsideObject(tested.get()));
    EXPECT_FALSE(volume->checkObjectInsideObject(withoutModel.get()));
    EXPECT_FALSE(volume->checkObjectInsideObject(static_cast<EngineObject3d*>(nullptr)));
    EXPECT_FALSE(withoutModel->checkObjectInsideObject(volume.get()));
    EXPECT_FALSE(tested->checkObjectInsideObject(volume.get()));
    EXPECT_FALSE(volume->checkObjectInsideObject(static_cast<CollisionObject*>(nullptr)));
}

// The plane x = 1 (normal (1, 0, 0), constant 1) against one triangle.
TEST(MeshInside, PlaneTestCountsACornerOnThePlaneAsOutside) {
    struct Row {
        const char* what;
        float cornerX;
        bool behind;
    };
    const Row rows[] = {
        {"every corner behind", 0.5f, true},
        {"one corner exactly on the plane", 1.0f, false},
        {"one corner beyond", 1.5f, false},
    };
    std::unique_ptr<EngineObject3d> item(newObject());
    for (const Row& row : rows) {
        std::unique_ptr<LwoLoader> model = modelOf(Mesh{{{0, 0, 0}, {0, 1, 0}, {row.cornerX, 0, 1}}, {{0, 1, 2}}});
        EXPECT_EQ(row.behind, item->checkObjectInside(1.0f, 0.0f, 0.0f, 1.0f, model->corner1, model->corner2,
                                                      model->corner3, model->vertexX, model->vertexY, model->vertexZ))
            << row.what;
    }
}

TEST(MeshInside, LoopsStopAtTheShortestCornerListAndPassOverBadCorners) {
    std::unique_ptr<EngineObject3d> item(newObject());
    // The second triangle reaches beyond the plane x = 1.
    std::unique_ptr<LwoLoader> model =
        modelOf(Mesh{{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 0, 0}}, {{0, 1, 2}, {0, 1, 3}}});
    auto behindPlane = [&]() {
        return item->checkObjectInside(1.0f, 0.0f, 0.0f, 1.0f, model->corner1, model->corner2, model->corner3,
                                       model->vertexX, model->vertexY, model->vertexZ);
    };
    EXPECT_FALSE(behindPlane());
    // With the third corner list one short, the second triangle is not read.
    model->corner3->size = 1;
    EXPECT_TRUE(behindPlane());
    // A triangle with a corner index past the vertex lists is passed over.
    model->corner3->size = 2;
    model->corner2->setInt(1000, 1);
    EXPECT_TRUE(behindPlane());
    // A triangle at z = 0.2 crosses the first triangle only.
    model->corner2->setInt(1, 1);
    auto crossesMesh = [&]() {
        return item->checkObjectInside(-1.0f, 0.2f, 0.2f, 1.0f, 0.2f, 0.2f, 0.0f, 0.3f, 0.2f, model->corner1,
                                       model->corner2, model->corner3, model->vertexX, model->vertexY, model->vertexZ);
    };
    EXPECT_TRUE(crossesMesh());
    model->corner2->setInt(-1, 0);
    EXPECT_FALSE(crossesMesh());
}

// ---- The view volume ----

// A scene with a "pyramid" group whose root is a unit cube, and tested items
// in groups of their own, standing inside or outside it.
class ViewVolume : public ::testing::Test {
protected:
    SceneGroups scene;
    std::unique_ptr<LwoLoader> volumeModel = modelOf(cubeMesh(0.0f, 0.0f, 0.0f, 1.0f));
    std::unique_ptr<LwoLoader> smallModel = modelOf(cubeMesh(0.0f, 0.0f, 0.0f, 0.2f));
    EngineObject3d* volume = nullptr;
    // Groups standing in the list's slots before the check; they live on the
    // stack, so deleting one through the list would fail loudly.
    Object3d earlier{nullptr, nullptr, nullptr, nullptr, nullptr};
    Object3d later{nullptr, nullptr, nullptr, nullptr, nullptr};

    void SetUp() override {
        volume = scene.addGroupRoot("pyramid", kObject, Pose());
        volume->lwoLoad(volumeModel.get());
    }

    // A group named name whose root (and first child) stands at x; more
    // children make a larger group.
    Object3d* addTested(const char* name, float x, int children = 1) {
        EngineObject3d* root = scene.addGroupRoot(name, kObject, at(x, 0.0f, 0.0f));
        root->lwoLoad(smallModel.get());
        Object3d* group = scene.group(scene.groups.size - 1);
        for (int i = 1; i < children; ++i) scene.addItem(group, "extra", kObject, Pose());
        volume->addCollisionObject(4, String(name), root, group);
        return group;
    }

    EngineObject3d* rootOf(Object3d* group) { return group->root; }

    // A list of n slots, slots 3 and 4 borrowing the stack groups.
    static std::unique_ptr<ObjectArrayList<Object3d> > slotsWithGroups(int n, Object3d* a, Object3d* b) {
        std::unique_ptr<ObjectArrayList<Object3d> > list(new ObjectArrayList<Object3d>(n));
        if (n > 3) list->setObject(a, 3);
        if (n > 4) list->setObject(b, 4);
        return list;
    }

    // The list only borrows: empty every slot before it goes.
    static void release(ObjectArrayList<Object3d>& list) {
        for (int i = 0; i < list.size; ++i) {
            if (list.elements[i] != nullptr) list.elements[i]->object = nullptr;
        }
    }
};

TEST_F(ViewVolume, InsideEntriesFillSlotsFromStartWithoutDeletingWhatTheyHeld) {
    Object3d* single = addTested("single", 0.3f);
    addTested("far", 5.0f);
    Object3d* pair = addTested("pair", -0.3f, 2);
    std::unique_ptr<ObjectArrayList<Object3d> > list = slotsWithGroups(6, &earlier, &later);

    const int processed = volume->checkObjectVisible(3, &scene.groups, list.get());

    EXPECT_EQ(5, processed);
    EXPECT_EQ(single, list->getObject(3));
    EXPECT_EQ(pair, list->getObject(4));
    EXPECT_EQ(nullptr, list->getObject(5));
    String three(3);
    EXPECT_EQ(single, list->getObject(three));
    EXPECT_EQ(0, volume->visible);
    // A group of one stays drawn; an item of a larger group is hidden.
    EXPECT_EQ(1, rootOf(single)->visible);
    EXPECT_EQ(0, rootOf(pair)->visible);
    // The stack groups were dropped, not deleted: they still answer.
    EXPECT_EQ(0, earlier.children->size);
    EXPECT_EQ(0, later.children->size);
    release(*list);
}

TEST_F(ViewVolume, TheCountNeverExceedsTheSlots) {
    Object3d* first = addTested("first", 0.3f);
    addTested("second", -0.3f);
    std::unique_ptr<ObjectArrayList<Object3d> > list = slotsWithGroups(4, &earlier, &later);
    EXPECT_EQ(4, volume->checkObjectVisible(3, &scene.groups, list.get()));
    EXPECT_EQ(first, list->getObject(3));
    EXPECT_EQ(0, volume->checkObjectVisible(0, &scene.groups, nullptr));
    release(*list);
}

TEST_F(ViewVolume, EmptyOrMissingEntryListsAndEntriesLackingTheirItems) {
    ObjectArrayList<Object3d> list(8);
    EXPECT_EQ(0, volume->checkObjectVisible(3, &scene.groups, &list));
    EXPECT_EQ(1, volume->visible);

    // Entries that are not of type 4, or lack their item or group, add
    // nothing and leave the volume drawn.
    Object3d* group = addTested("changed", 0.3f);
    volume->visibilityCheckList->getObject(0)->checkType = 1;
    volume->addCollisionObject(4, String("no item"), nullptr, group);
    volume->addCollisionObject(4, String("no group"), rootOf(group), static_cast<Object3d*>(nullptr));
    EXPECT_EQ(3, volume->checkObjectVisible(3, &scene.groups, &list));
    EXPECT_EQ(1, volume->visible);
    EXPECT_EQ(nullptr, list.getObject(3));

    ObjectArrayList<CollisionObject>* entries = volume->visibilityCheckList;
    volume->visibilityCheckList = nullptr;
    EXPECT_EQ(3, volume->checkObjectVisible(3, &scene.groups, &list));
    volume->visibilityCheckList = entries;
}

// ---- Sight ----

// The dump goes to the working directory: each test runs in a fresh one.
class Sight : public WorkingDirTest {};

TEST_F(Sight, DumpWritesSevenLinesOfTheCamerasMatrix) {
    std::unique_ptr<LwoLoader> cube = modelOf(cubeMesh(0.0f, 0.0f, 0.0f, 1.0f));
    std::unique_ptr<EngineObject3d> viewer(newObject());
    std::unique_ptr<EngineObject3d> tested(newObject());
    std::unique_ptr<EngineObject3d> camera(newObject());
    viewer->lwoLoad(cube.get());
    tested->lwoLoad(cube.get());
    camera->cameraMatrix[0][1] = 2.0f;
    camera->cameraMatrix[2][2] = 3.0f;
    CollisionObject entry(4, tested.get());

    EXPECT_TRUE(viewer->checkObjectInsideSight(&entry, camera.get(), 0.0f, 0.0f));

    std::ifstream in("normXYZP.doc");
    std::stringstream text;
    text << in.rdbuf();
    const float c = -0.319913f;
    char b[32];
    std::snprintf(b, sizeof b, "%f", static_cast<double>(0.0f * c + 0.0f * c + 3.0f * c));
    EXPECT_EQ(std::string("\n0.000000\n-0.319913\n1.000000\n0.000000\n") + b + "\n3.000000\n", text.str());
}

TEST_F(Sight, DumpAnswersWithoutWritingWhenPartsAreMissing) {
    std::unique_ptr<LwoLoader> cube = modelOf(cubeMesh(0.0f, 0.0f, 0.0f, 1.0f));
    std::unique_ptr<EngineObject3d> viewer(newObject());
    std::unique_ptr<EngineObject3d> bare(newObject());
    std::unique_ptr<EngineObject3d> camera(newObject());
    viewer->lwoLoad(cube.get());
    CollisionObject noItem(4, static_cast<EngineObject3d*>(nullptr));
    CollisionObject withoutModel(4, bare.get());
    EXPECT_TRUE(viewer->checkObjectInsideSight(&noItem, camera.get(), 0.0f, 0.0f));
    EXPECT_TRUE(viewer->checkObjectInsideSight(&withoutModel, nullptr, 0.0f, 0.0f));
    EXPECT_FALSE(viewer->checkObjectInsideSight(&withoutModel, camera.get(), 0.0f, 0.0f));
    EXPECT_FALSE(std::ifstream("normXYZP.doc").good());
}

TEST(SightMatrix, IsTheInverseRotationTimesTheCameraMatrix) {
    std::unique_ptr<EngineObject3d> item(newObject());
    std::unique_ptr<EngineObject3d> camera(newObject());
    worldOf(at(1.0f, 2.0f, 3.0f), camera->cameraMatrix);
    item->computeSight(camera.get(), 30.0f, 10.0f, 5.0f);

    float rotation[4][4];
    worldOf(turned(Pose(), 30.0f, 10.0f, 5.0f), rotation);
    float expected[4][4];
    float product[4][4];
    Matris::inverse4x4Matris(rotation);
    Matris::mul4x4Matris(rotation, camera->cameraMatrix, product);
    Matris::copy4x4Matris(product, expected);
    EXPECT_LT(matrixDistance(expected, item->sightMatrix6), 1e-5f);
}

// ---- The in-group parent chain list ----

TEST(ReserveTreeListCamera, ChainsEndAtTheRootAtARepeatOrWithoutAMotion) {
    struct Row {
        const char* what;
        int parentOfA, parentOfB, parentOfC;  // 1-based, -1 none
        int expectedLength;
    };
    const Row rows[] = {
        {"C under B under A", -1, 1, 2, 3},
        {"C names itself", -1, 1, 3, 1},
        {"B and C name each other", -1, 3, 2, 2},
        {"a parent index past the group", -1, 1, 9, 1},
    };
    for (const Row& row : rows) {
        SceneGroups scene;
        EngineObject3d* a = scene.addGroupRoot("A", kObject, at(1.0f, 0.0f, 0.0f));
        Object3d* group = scene.group(0);
        scene.addItem(group, "B", kObject, at(2.0f, 0.0f, 0.0f), row.parentOfB);
        EngineObject3d* c = scene.addItem(group, "C", kObject, at(3.0f, 0.0f, 0.0f), row.parentOfC);
        a->currentMotion->parentIndex = row.parentOfA;

        c->makeReserveTreeListCamera();
        c->makeReserveTreeListCamera();  // a second call replaces the list

        ASSERT_NE(nullptr, c->reserveTreeList) << row.what;
        EXPECT_EQ(row.expectedLength, c->reserveTreeList->size) << row.what;
        EXPECT_EQ(c, c->reserveTreeList->getObject(0)->item) << row.what;
        // Every element was evaluated into the second set.
        EXPECT_FLOAT_EQ(3.0f, c->preCalcPositionMatrix[3][0]) << row.what;
    }
}

TEST(ReserveTreeListCamera, AnItemWithoutAMotionEndsTheChainAndNoSiblingsDoNothing) {
    SceneGroups scene;
    scene.addGroupRoot("A", kObject, Pose());
    Object3d* group = scene.group(0);
    EngineObject3d* b = scene.addItem(group, "B", kObject, Pose(), 1);
    EngineObject3d* c = scene.addItem(group, "C", kObject, Pose(), 2);
    b->currentMotion = nullptr;  // still held by its motion list
    c->makeReserveTreeListCamera();
    EXPECT_EQ(2, c->reserveTreeList->size);

    std::unique_ptr<EngineObject3d> loose(newObject());
    loose->makeReserveTreeListCamera();
    EXPECT_EQ(nullptr, loose->reserveTreeList);
}

}  // namespace
