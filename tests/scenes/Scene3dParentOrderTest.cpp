#include <string>
#include <vector>

#include "items/Object3dChildObject.h"
#include "scenes/Object3dObject.h"
#include "SceneGroups.h"

namespace {

const int kObject = 1;
const int kLight = 2;
const int kCamera = 3;
const int kBone = 4;

}  // namespace

class SceneParentOrderTest : public SceneGroupsTest {
protected:
    // The recorded pairs as "parent>child" by root name.
    std::vector<std::string> pairs() {
        std::vector<std::string> out;
        if (scene.parentMulList == nullptr) return out;
        for (int k = 0; k + 1 < scene.parentMulList->size; k += 2) {
            EngineObject3d* parent = scene.parentMulList->getObject(k)->item;
            EngineObject3d* child = scene.parentMulList->getObject(k + 1)->item;
            out.push_back(std::string(parent->name.data) + ">" + child->name.data);
        }
        return out;
    }

    // One frame of the scene's root pass: every group listed rebuilds its
    // own matrix (a move by 1 along x), then the parents are multiplied in.
    void frame(std::vector<Object3d*> rebuilt) {
        for (Object3d* group : rebuilt) placeAt(group, 1.0f);
        scene.treeSortParentObject(0);
    }
};

// ---- The walk and its replay ----

TEST_F(SceneParentOrderTest, ChainIsBuiltBreadthFirstAndReplayedWithTheSameResult) {
    // Listed child first: the order comes from the parents, not the list.
    Object3d* c = addGroup("C", kObject, 2);
    Object3d* b = addGroup("B", kObject, 3);
    Object3d* a = addGroup("A", kObject);
    Object3d* d = addGroup("D", kObject, 3);
    scene.resizeTreeSort();

    for (int run = 0; run < 3; ++run) {
        frame({a, b, c, d});
        EXPECT_EQ(worldX(a), 1.0f) << run;
        EXPECT_EQ(worldX(b), 2.0f) << run;
        EXPECT_EQ(worldX(d), 2.0f) << run;
        EXPECT_EQ(worldX(c), 3.0f) << run;
        EXPECT_EQ(pairs(), (std::vector<std::string>{"A>B", "A>D", "B>C"})) << run;
    }
    // The queues served the build only.
    EXPECT_EQ(scene.parentQueue, nullptr);
    EXPECT_EQ(scene.childQueue, nullptr);
}

TEST_F(SceneParentOrderTest, GroupNotRebuiltThisFrameKeepsItsProduct) {
    Object3d* a = addGroup("A", kObject);
    Object3d* b = addGroup("B", kObject, 1);
    Object3d* c = addGroup("C", kObject, 2);
    scene.resizeTreeSort();
    frame({a, b, c});
    ASSERT_EQ(worldX(b), 2.0f);

    // Frozen: B's matrices stand still and must not take A's product again.
    b->updateState = 2;
    for (int run = 0; run < 3; ++run) {
        frame({a, c});
        EXPECT_EQ(worldX(b), 2.0f) << run;
        EXPECT_EQ(worldX(c), 3.0f) << run;
    }

    // Not processed on the visibility path: the same.
    b->updateState = 0;
    scene.visibleList->setObject(a, 0);
    scene.visibleList->setObject(c, 1);
    for (int run = 0; run < 3; ++run) {
        placeAt(a, 1.0f);
        placeAt(c, 1.0f);
        scene.treeSortParentObject(0, scene.visibleList, 2);
        EXPECT_EQ(worldX(b), 2.0f) << run;
        EXPECT_EQ(worldX(c), 3.0f) << run;
    }

    // The frame that builds the order leaves a frozen group alone too.
    scene.resizeTreeSort();
    b->updateState = 2;
    frame({a, c});
    EXPECT_EQ(worldX(b), 2.0f);
    EXPECT_EQ(pairs(), (std::vector<std::string>{"A>B", "B>C"}));
}

TEST_F(SceneParentOrderTest, CycleAndBadParentsAreNeverReached) {
    Object3d* a = addGroup("A", kObject, 2);  // A and B parent each other
    Object3d* b = addGroup("B", kObject, 1);
    Object3d* d = addGroup("D", kObject);
    Object3d* e = addGroup("E", kObject, 3);
    Object3d* self = addGroup("Self", kObject, 5);
    Object3d* outside = addGroup("Outside", kObject, 99);
    Object3d* zero = addGroup("Zero", kObject, 0);
    scene.resizeTreeSort();

    frame({a, b, d, e, self, outside, zero});
    EXPECT_EQ(pairs(), (std::vector<std::string>{"D>E"}));
    for (Object3d* group : {a, b, d, self, outside, zero}) EXPECT_EQ(worldX(group), 1.0f);
    EXPECT_EQ(worldX(e), 2.0f);
}

TEST_F(SceneParentOrderTest, SingleGroupRecordsNothing) {
    Object3d* only = addGroup("Only", kObject);
    scene.resizeTreeSort();
    frame({only});
    EXPECT_EQ(scene.parentMulList, nullptr);
    EXPECT_EQ(scene.parentMulListInit(0), 0);
    EXPECT_EQ(worldX(only), 1.0f);
}

TEST_F(SceneParentOrderTest, SceneNeverOrderedBuildsNothing) {
    // Groups as a reader leaves them, without resizeTreeSort (a scene that
    // was never loaded has no work queues).
    Object3d* a = addGroup("A", kObject);
    Object3d* b = addGroup("B", kObject, 1);
    frame({a, b});
    EXPECT_EQ(scene.parentMulList, nullptr);
    EXPECT_EQ(worldX(b), 1.0f);
}

TEST_F(SceneParentOrderTest, GroupsWithoutARootMotionTakeNoPart) {
    Object3d* a = addGroup("A", kObject, -1, false);
    Object3d* b = addGroup("B", kObject, 1);
    Object3d* c = addGroup("C", kObject);
    Object3d* d = addGroup("D", kObject, 1, false);
    scene.resizeTreeSort();
    frame({a, b, c, d});
    EXPECT_EQ(pairs(), std::vector<std::string>{});
    EXPECT_EQ(worldX(b), 1.0f);
}

// ---- Draw list ----

TEST_F(SceneParentOrderTest, GroupsWithAnInsideBoxAreDrawnOnlyWhenSteered) {
    Object3d* plain = addGroup("Plain", kObject);
    Object3d* boxed = addGroup("Boxed", kObject);
    Object3d* steered = addGroup("Steered", kObject);
    addItem(boxed, "insidebox", kObject);
    addItem(steered, "insidebox", kObject);

    struct Case {
        EngineObject3d* direction;
        std::vector<Object3d*> drawn;
    } cases[] = {
        {nullptr, {plain}},
        {steered->root, {plain, steered}},
        {boxed->children->getObject(1), {plain}},  // the box itself is not the root
    };
    for (const Case& c : cases) {
        scene.directionObject = c.direction;
        scene.resizeTreeSort();
        ASSERT_EQ(scene.drawCount, static_cast<int>(c.drawn.size()));
        ASSERT_EQ(scene.drawList->size, 3);
        for (int i = 0; i < 3; ++i) {
            Object3dObject* entry = scene.drawList->getObject(i);
            if (i < scene.drawCount) {
                ASSERT_NE(entry, nullptr);
                EXPECT_EQ(entry->group, c.drawn[static_cast<size_t>(i)]);
            } else {
                EXPECT_EQ(entry, nullptr);
            }
        }
        EXPECT_EQ(scene.visibleList->size, 3);
        EXPECT_EQ(scene.sortedGroupCount, 3);
    }
}

// ---- Parent references ----

TEST_F(SceneParentOrderTest, FindParentObjectCountsGroupsOfAKindThatHaveAMotion) {
    EXPECT_EQ(scene.findParentObject(1, kObject, 1), -1);  // no groups

    Object3d* object1 = addGroup("object1", kObject);                       // 1
    addGroup("light1", kLight);                                              // 2
    addGroup("still", kObject, -1, false);                                   // 3
    Object3d* object2 = addGroup("object2", kObject);                       // 4
    addGroup("camera1", kCamera);                                            // 5
    addGroup("boneA", kBone)->root->boneOwner = object2->root;              // 6
    addGroup("boneB", kBone)->root->boneOwner = object1->root;              // 7
    addGroup("boneC", kBone)->root->boneOwner = object2->root;              // 8
    addGroup("rootless", kObject)->root = nullptr;                          // 9

    const struct {
        int objectNumber, kind, number, expected;
    } cases[] = {
        {0, kObject, 1, 1},  {0, kObject, 2, 4},  {0, kObject, 3, -1}, {0, kLight, 1, 2},
        {0, kLight, 2, -1},  {0, kCamera, 1, 5},  {0, kObject, 0, -1},
        // Bones count among the bones of the objectNumber-th object group,
        // which counts groups without a motion too.
        {3, kBone, 1, 6},    {3, kBone, 2, 8},    {1, kBone, 1, 7},    {1, kBone, 2, -1},
        {2, kBone, 1, -1},   {9, kBone, 1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scene.findParentObject(c.objectNumber, c.kind, c.number), c.expected)
            << c.objectNumber << " " << c.kind << " " << c.number;
    }
}

TEST_F(SceneParentOrderTest, CorrectParentNameResolvesByKindNumberAndName) {
    addGroup("Base", kObject);
    addGroup("Lamp", kLight);
    Object3d* byKind = addGroup("ByKind", kObject, 7);
    motion(byKind)->groupParentItemKind = kLight;
    motion(byKind)->groupParentItemNumber = 1;
    Object3d* missingKind = addGroup("MissingKind", kObject, 7);
    motion(missingKind)->groupParentItemKind = kCamera;
    motion(missingKind)->groupParentItemNumber = 1;
    Object3d* byName = addGroup("ByName", kObject);
    motion(byName)->parentByName = 1;
    motion(byName)->parentName = "Base";
    Object3d* unknownName = addGroup("UnknownName", kObject, 6);
    motion(unknownName)->parentByName = 1;
    motion(unknownName)->parentName = "Nobody";
    Object3d* plainNumber = addGroup("PlainNumber", kObject, 2);  // version-1 number, kind 0
    Object3d* top = addGroup("Top", kObject);
    motion(top)->groupParentItemKind = kLight;  // a kind without an index is not resolved
    motion(top)->groupParentItemNumber = 1;
    Object3d* bone = addGroup("Bone", kBone);

    scene.correctParentName();
    EXPECT_EQ(motion(byKind)->parentGroupIndex, 2);
    EXPECT_EQ(motion(missingKind)->parentGroupIndex, -1);
    EXPECT_EQ(motion(byName)->parentGroupIndex, 1);
    EXPECT_EQ(motion(unknownName)->parentGroupIndex, 6);
    EXPECT_EQ(motion(plainNumber)->parentGroupIndex, 2);
    EXPECT_EQ(motion(top)->parentGroupIndex, -1);
    EXPECT_EQ(bone->root->sceneTrees, scene.objectList);

    // Resolving again changes nothing.
    scene.correctParentName();
    EXPECT_EQ(motion(byKind)->parentGroupIndex, 2);
    EXPECT_EQ(motion(byName)->parentGroupIndex, 1);
}

// ---- Removal ----

TEST_F(SceneParentOrderTest, RemovalKeepsEveryOtherGroupsParent) {
    Object3d* x = addGroup("X", kObject);
    Object3d* a = addGroup("A", kObject);
    Object3d* b = addGroup("B", kObject, 9);  // the second object group: A
    motion(b)->groupParentItemKind = kObject;
    motion(b)->groupParentItemNumber = 2;
    Object3d* c = addGroup("C", kObject, 3);  // B by its plain position
    scene.resizeTreeSort();
    scene.correctParentName();
    ASSERT_EQ(motion(b)->parentGroupIndex, 2);
    frame({x, a, b, c});
    ASSERT_NE(scene.parentMulList, nullptr);

    String name("X");
    scene.removeObject(name);
    ASSERT_EQ(groupCount(), 3);
    EXPECT_EQ(scene.detachedGroups.getObject(name), x);
    EXPECT_EQ(scene.parentMulList, nullptr);  // the pairs held items of the old set
    EXPECT_EQ(scene.sortedGroupCount, 3);
    EXPECT_EQ(motion(b)->parentGroupIndex, 1);
    EXPECT_EQ(motion(c)->parentGroupIndex, 2);
    // Resolving by kind and number again finds A, not B itself.
    scene.correctParentName();
    EXPECT_EQ(motion(b)->parentGroupIndex, 1);
    frame({a, b, c});
    EXPECT_EQ(worldX(c), 3.0f);

    // A group whose parent goes is left at the top.
    name = "A";
    scene.removeObject(name);
    EXPECT_EQ(motion(b)->parentGroupIndex, -1);
    EXPECT_EQ(motion(c)->parentGroupIndex, 1);
    scene.correctParentName();
    EXPECT_EQ(motion(b)->parentGroupIndex, -1);
}

TEST_F(SceneParentOrderTest, RemovingAnUnknownOrTheLastGroup) {
    Object3d* only = addGroup("Only", kObject);
    scene.resizeTreeSort();
    scene.drawCount = 7;

    String unknown("Nobody");
    scene.removeObject(unknown);
    EXPECT_EQ(groupCount(), 1);
    EXPECT_EQ(scene.drawCount, 1);  // the draw order was rebuilt all the same
    EXPECT_EQ(scene.detachedGroups.count, 0);

    String name("Only");
    scene.removeObject(name);
    EXPECT_EQ(groupCount(), 0);
    EXPECT_EQ(scene.objectList->elements, nullptr);
    EXPECT_EQ(scene.drawCount, 0);
    EXPECT_EQ(scene.detachedGroups.getObject(name), only);
    // The list stays usable.
    addGroup("Again", kObject);
    scene.resizeTreeSort();
    EXPECT_EQ(scene.drawCount, 1);
}
