/*
 * Checks the bookkeeping of an Object3d group. This covers the adders that put model, light, bone,
 * camera and line items into the children list and name their slots, the excluded-light list, and
 * the resolution of parent references into 1-based parentIndex values. It also covers removal by
 * group name, the texture-name list and the root accessors. Most cases build a group with null
 * constructor arguments and add children through the grouptest helpers. The model-loading cases
 * pass an ObjectLinkedList<LwoLoader> as the fourth argument and run in a temporary folder, so
 * cache lookups under data/object find only the files a test writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroupFixture.h"
#include "assets/LwoLoader.h"
#include "assets/SGIObject.h"
#include "items/ExludeLight.h"
#include "support/WorkingDirTest.h"

using namespace grouptest;

namespace {

// A null data pointer becomes the empty string, so an unnamed item compares equal to "".
std::string text(const String& s) { return s.data != nullptr ? std::string(s.data) : std::string(); }

// Runs each test inside its own temporary folder, so the model loads look
// for their cache files under <tmp>/data/object.
class GroupFolderTest : public WorkingDirTest {
protected:
    // The shared model list that fixture tests pass as the group's fourth constructor argument.
    ObjectLinkedList<LwoLoader> models;
};

}  // namespace

// ---- Adders ----

TEST_F(GroupFolderTest, AddLwoObjectNamesTheItemSlotAndGroupFromThePath) {
    struct Case {
        const char* path;
        const char* groupIn;
        bool nullObject;
        const char* name;       // item name and slot name
        const char* groupOut;   // the item's group name and the caller's String afterwards
        int models;             // lwoList count afterwards
    };
    // With a path, the name is the file name minus its last extension, so a.b.lwo keeps a.b. An
    // empty group name becomes that name plus "Group", and a non-empty group name is kept.
    const Case cases[] = {
        {"data/object/box.lwo", "", false, "box", "boxGroup", 1},
        {"data/object/box.lwo", "G", false, "box", "G", 1},
        {"data/object/a.b.lwo", "", false, "a.b", "a.bGroup", 1},
        {"box.lwo", "", false, "box", "boxGroup", 1},
        {"box.lwo", "G", false, "box", "G", 1},
        {"data/object/noext", "", false, "noext", "noextGroup", 1},
        // A path that ends in a separator names no model: a null item.
        {"data/object/sub/", "", false, "", "Group", 0},
        // The null-object form keeps the whole path and the group name as given.
        {"data/object/box.lwo", "", true, "data/object/box.lwo", "", 0},
        {"data/object/box.lwo", "G", true, "data/object/box.lwo", "G", 0},
        {"box.lwo", "", true, "box.lwo", "", 0},
        {"data/object/noext", "G", true, "data/object/noext", "G", 0},
    };
    // Each case gets its own list and group, so model counts do not carry over from one case to
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " group '" + c.groupIn + "' null " + std::to_string(c.nullObject));
        ObjectLinkedList<LwoLoader> list;
        Object3d group(nullptr, nullptr, nullptr, &list, nullptr);
        String path(c.path);
        String groupName(c.groupIn);
        // groupName is checked again afterwards, because this adder writes the derived group name
        // back into the caller's String.
        EngineObject3d* item = group.addLwoObject(path, c.nullObject, groupName, &group);

        ASSERT_NE(item, nullptr);
        ASSERT_EQ(group.children->size, 1);
        EXPECT_EQ(group.children->getObject(0), item);
        EXPECT_EQ(text(item->name), c.name);
        EXPECT_EQ(text(slotName(group, 0)), c.name);
        EXPECT_EQ(text(item->groupName), c.groupOut);
        EXPECT_EQ(text(groupName), c.groupOut);
        EXPECT_EQ(item->owner, &group);
        EXPECT_EQ(item->siblings, group.children);
        // A count of 1 means a loader was stored even though no cache file backs it.
        EXPECT_EQ(list.count, c.models);
        if (c.nullObject || c.models == 0) {
            EXPECT_EQ(item->nullObject, 1);
            EXPECT_EQ(item->model, nullptr);
        } else {
            // No cache file exists: the model is kept, in load state 0 (never
            // drawn), under the same key the lookup uses.
            ASSERT_EQ(item->model, list.getObject(0));
            EXPECT_EQ(item->model->modelLoadState, 0);
            EXPECT_EQ(text(item->model->modelName), c.name);
        }
        // Adding an item leaves no cached transform order and leaves a parentQueue in place, and
        // this holds even for the first item.
        EXPECT_EQ(group.transformPairList, nullptr);
        EXPECT_NE(group.parentQueue, nullptr);
    }
}

TEST_F(GroupFolderTest, AModelIsLoadedOnceAndSharedByEveryItemOfItsPath) {
    // Only box gets a geometry cache file, a copy of the fixture triangle, so only its model
    // reaches load state 1.
    write("data/object/vertex/box.vertex", TempDirTest::contents(std::string(DEMOPLAYER_FIXTURES) +
                                                                 "/models/triangle.vertex"));
    Object3d group(nullptr, nullptr, nullptr, &models, nullptr);
    String path("data/object/box.lwo");
    String groupName("G");
    EngineObject3d* first = group.addLwoObject(path, groupName, &group);
    EngineObject3d* second = group.addLwoObject(path, groupName, &group);
    // A path without "/" is named by its file name too: the model of that
    // name is found.
    String bare("box.lwo");
    EngineObject3d* third = group.addLwoObject(bare, groupName, &group);
    // Another name without an extension is a model of its own.
    String other("data/object/ring");
    EngineObject3d* fourth = group.addLwoObject(other, groupName, &group);

    // Four adds of three paths give two loaders: box, shared by the two directory paths and the
    // bare file name, and ring.
    EXPECT_EQ(models.count, 2);
    EXPECT_EQ(third->model, first->model);
    ASSERT_NE(fourth->model, nullptr);
    EXPECT_NE(fourth->model, first->model);
    EXPECT_EQ(text(fourth->model->modelName), "ring");
    ASSERT_NE(first->model, nullptr);
    EXPECT_EQ(first->model->modelLoadState, 1);  // read from the geometry cache
    EXPECT_EQ(second->model, first->model);
    EXPECT_EQ(first->nullObject, 0);
    // Both items from the same path get the slot name box, so duplicate slot names are accepted.
    EXPECT_EQ(text(slotName(group, 0)), "box");
    EXPECT_EQ(text(slotName(group, 1)), "box");
}

// With no model list, addLwoObject still names the item and fills in the empty group name, but it
// has no model to attach.
TEST(Object3dTest, WithoutAModelListAnObjectItemIsANullObject) {
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    String path("data/object/box.lwo");
    String groupName;
    EngineObject3d* item = group.addLwoObject(path, groupName, &group);
    EXPECT_EQ(item->model, nullptr);
    EXPECT_EQ(item->nullObject, 1);
    EXPECT_EQ(text(item->name), "box");
    EXPECT_EQ(text(groupName), "boxGroup");
}

// These three adders take an item built by the caller and a group name by value. The item gets its
// name plus "Group" when the given name is empty, and the caller's String keeps its null data.
TEST(Object3dTest, LightBoneAndCameraAddersTakeTheItemOverWithoutChangingTheCallersGroupName) {
    // Using a member-function pointer lets one loop run all three adders through identical checks.
    typedef EngineObject3d* (Object3d::*Adder)(String, String, EngineObject3d*);
    const struct {
        Adder adder;
        int kind;
    } adders[] = {{&Object3d::addLightObject, 2}, {&Object3d::addBoneObject, 4}, {&Object3d::addCameraObject, 3}};
    for (const auto& a : adders) {
        SCOPED_TRACE(a.kind);
        Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
        String groupName;
        EngineObject3d* item = newItem(a.kind);
        // nullObject is cleared first so that the adder visibly sets it to 1.
        item->nullObject = 0;
        EXPECT_EQ((group.*a.adder)(String("Lamp"), groupName, item), item);
        EXPECT_EQ(groupName.data, nullptr);
        EXPECT_EQ(text(item->name), "Lamp");
        EXPECT_EQ(text(item->groupName), "LampGroup");
        EXPECT_EQ(item->nullObject, 1);
        EXPECT_EQ(text(slotName(group, 0)), "Lamp");

        // A non-empty group name is used as given.
        EXPECT_EQ((group.*a.adder)(String("Other"), String("Given"), newItem(a.kind))->groupName, "Given");
        // A null item comes back as null and is not added, so each group ends up with two children
        // from three calls.
        EXPECT_EQ((group.*a.adder)(String("None"), String(""), nullptr), nullptr);
        EXPECT_EQ(group.children->size, 2);
    }
}

// addLine stores its name only in the slot. The item's own name and group name stay null.
TEST(Object3dTest, AddLineNamesOnlyTheSlotAndResolvesParentsAgain) {
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    EngineObject3d* a = addObject(group, "A");
    EngineObject3d* b = addObject(group, "B");
    b->currentMotion->parentByName = 1;
    b->currentMotion->parentName = "A";

    String lineName("line");
    EngineObject3d* line = group.addLine(lineName, 1, 2, 3, 4, 5, 6, &group);
    ASSERT_EQ(group.children->size, 3);
    EXPECT_EQ(text(slotName(group, 2)), "line");
    EXPECT_EQ(line->name.data, nullptr);
    EXPECT_EQ(line->groupName.data, nullptr);
    EXPECT_EQ(line->itemKind, 1);
    ASSERT_NE(line->currentMotion, nullptr);
    EXPECT_EQ(line->currentMotion->parentIndex, -1);
    // Adding the line resolves B's name reference again, to A in slot 0, which gives index 1. This
    // shows that parent indices are 1-based slot positions.
    EXPECT_EQ(b->currentMotion->parentIndex, 1);
    EXPECT_EQ(a->currentMotion->parentIndex, -1);
}

// Exclusions match on the second argument only, and the first is stored as kind. Entries are keyed
// "0", "1" and so on in the order they are added.
TEST(Object3dTest, ExcludedLightsAreFoundByNumberAloneAndNamedInOrder) {
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    // An empty exclusion list excludes nothing.
    EXPECT_FALSE(group.checkIfExludeLight(0));
    group.addExludeLight(2, 5);
    group.addExludeLight(3, 7);
    EXPECT_TRUE(group.checkIfExludeLight(7));
    EXPECT_TRUE(group.checkIfExludeLight(5));
    EXPECT_FALSE(group.checkIfExludeLight(2));
    EXPECT_FALSE(group.checkIfExludeLight(3));
    ASSERT_EQ(group.excludeLightList->count, 2);
    EXPECT_EQ(text(*group.excludeLightList->head->name), "0");
    EXPECT_EQ(text(*group.excludeLightList->tail->name), "1");
    EXPECT_EQ(group.excludeLightList->tail->object->kind, 3);
}

// ---- Parent resolution ----

TEST(Object3dTest, ParentReferencesResolveByNameOrByKindAndNumber) {
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    EngineObject3d* a = addObject(group, "A");    // 1
    addLight(group, "L1");                        // 2
    EngineObject3d* b = addObject(group, "B");    // 3
    addLight(group, "L2");                        // 4
    addBone(group, "boneA", a);                   // 5
    addBone(group, "boneB", b);                   // 6
    addObject(group, "N", false);                 // 7, no motion: never counted
    EngineObject3d* c = addObject(group, "C");    // 8, the item under test
    addObject(group, "B");                        // 9, a second slot named B

    struct Case {
        const char* what;
        int byName;
        const char* name;
        int index, kind, number, objectNumber;
        int expected;
    };
    // A name lookup takes the first slot with that name. A kind lookup counts only items that have
    // a motion, numbered from 1, and a bone lookup also matches its object number, counting
    // objects only. With byName 0 and kind 0 the given index is kept, and an index of -1 stays a
    // root even when a kind is set.
    const Case cases[] = {
        {"first of two slots of that name", 1, "B", -1, 0, -1, -1, 3},
        {"a light by name", 1, "L2", -1, 0, -1, -1, 4},
        {"a name no slot has", 1, "missing", 7, 0, -1, -1, -1},
        {"the second light", 0, "", 1, 2, 2, -1, 4},
        {"the first light", 0, "", 1, 2, 1, -1, 2},
        {"the third light: none", 0, "", 1, 2, 3, -1, -1},
        {"bone 1 of object 2", 0, "", 1, 4, 1, 2, 6},
        {"bone 1 of object 1", 0, "", 1, 4, 1, 1, 5},
        {"bone 2 of object 1: none", 0, "", 1, 4, 2, 1, -1},
        {"bone of object 9: none", 0, "", 1, 4, 1, 9, -1},
        {"object 3 skips the item without motion", 0, "", 1, 1, 3, -1, 8},
        {"a root stays a root", 0, "", -1, 2, 1, -1, -1},
        {"an index without a kind is kept", 0, "", 3, 0, -1, -1, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The same item C is reconfigured for every case, so every reference field is set each
        // time.
        SplineOrLinearHandler* m = c->currentMotion;
        m->parentByName = static_cast<unsigned char>(k.byName);
        m->parentName = k.name;
        m->parentIndex = k.index;
        m->parentItemKind = k.kind;
        m->parentItemNumber = k.number;
        m->parentObjectNumber = k.objectNumber;
        group.correctParentName();
        EXPECT_EQ(m->parentIndex, k.expected);
    }
    // The arguments are object number, kind and item number. Bone 1 of object 2 is slot 6, object
    // 4 is the second B in slot 9, and kind 0 matches nothing.
    EXPECT_EQ(group.findParentObject(2, 4, 1), 6);
    EXPECT_EQ(group.findParentObject(-1, 1, 4), 9);
    EXPECT_EQ(group.findParentObject(-1, 0, 1), -1);
    // Every bone is given the group's children.
    EXPECT_EQ(group.children->getObject(4)->siblings, group.children);
    EXPECT_EQ(group.children->getObject(5)->siblings, group.children);

    Object3d empty(nullptr, nullptr, nullptr, nullptr, nullptr);
    // A group with no children finds no parent.
    EXPECT_EQ(empty.findParentObject(-1, 1, 1), -1);
}

TEST(Object3dTest, SelectingAMotionKeepsCopiedParentsAndDropsTheOrderOnlyWhenParentsChange) {
    typedef void (Object3d::*Select)(String&, float);
    for (Select select : {static_cast<Select>(&Object3d::setMotion3d), static_cast<Select>(&Object3d::setMotion3dFrame)}) {
        Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
        EngineObject3d* p = addObject(group, "P");
        addObject(group, "X");
        EngineObject3d* q = group.children->getObject(1);
        // q is placed under P by kind 1 and number 1, the first object that has a motion.
        q->currentMotion->parentIndex = 1;
        q->currentMotion->parentItemKind = 1;
        q->currentMotion->parentItemNumber = 1;
        group.correctParentName();
        ASSERT_EQ(q->currentMotion->parentIndex, 1);

        // A later motion takes over only the index of the first one.
        SplineOrLinearHandler* walk = giveMotion(q, "walk");
        SplineOrLinearHandler* fly = giveMotion(q, "fly");
        fly->parentIndex = -1;
        // walk inherits only the resolved index, with kind 0, so resolving again keeps it as
        // given.
        ASSERT_EQ(walk->parentIndex, 1);
        ASSERT_EQ(walk->parentItemKind, 0);

        group.treeSortParentObject(1);
        group.treeSortParentObject(0);
        ASSERT_NE(group.transformPairList, nullptr);

        String walkName("walk");
        (group.*select)(walkName, 0.0f);
        EXPECT_EQ(q->currentMotion, walk);
        EXPECT_EQ(walk->parentIndex, 1) << "the item stays under its parent";
        EXPECT_NE(group.transformPairList, nullptr) << "same trees: the order is kept";

        String flyName("fly");
        (group.*select)(flyName, 0.0f);
        EXPECT_EQ(q->currentMotion, fly);
        EXPECT_EQ(group.transformPairList, nullptr) << "other trees: the order is rebuilt";
        EXPECT_EQ(group.scalePairList, nullptr);
        // P stays a root after both selections.
        EXPECT_EQ(p->currentMotion->parentIndex, -1);
    }
}

// ---- Removal ----

TEST(Object3dTest, RemoveGroupTakesOutByPositionAndKeepsTheRemovedItemsAlive) {
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    EngineObject3d* x1 = group.addLightObject(String("x1"), String("G"), newItem(2));
    EngineObject3d* y = group.addLightObject(String("dup"), String("H"), newItem(2));
    EngineObject3d* x2 = group.addLightObject(String("dup"), String("G"), newItem(2));
    EngineObject3d* z = group.addLightObject(String("z"), String("H"), newItem(2));
    EngineObject3d* x3 = group.addLightObject(String("x3"), String("G"), newItem(2));
    // Every item gets a motion so that parent references can be resolved.
    for (EngineObject3d* item : {x1, y, x2, z, x3}) giveMotion(item);
    y->currentMotion->parentByName = 1;
    y->currentMotion->parentName = "z";
    group.root = x1;
    group.correctParentName();
    // y names z, and z sits in slot 4.
    ASSERT_EQ(y->currentMotion->parentIndex, 4);
    group.treeSortParentObject(1);
    group.treeSortParentObject(0);
    ASSERT_NE(group.scalePairList, nullptr);

    String g("G");
    // Group G takes out x1, x2 and x3 by position, so y stays even though x2 shares its name dup.
    // y's parent is resolved again to z's new slot 2.
    group.removeGroupAndSetRootNull(g);

    ASSERT_EQ(group.children->size, 2);
    EXPECT_EQ(group.children->getObject(0), y);
    EXPECT_EQ(group.children->getObject(1), z);
    EXPECT_EQ(text(slotName(group, 0)), "dup");
    EXPECT_EQ(y->currentMotion->parentIndex, 2);
    EXPECT_EQ(group.transformPairList, nullptr);
    EXPECT_EQ(group.scalePairList, nullptr);
    // The removed items live on (the sanitizer build checks these reads)
    // and go with the group.
    ASSERT_EQ(group.detachedChildren->count, 3);
    EXPECT_EQ(group.detachedChildren->getObject(0), x1);
    EXPECT_EQ(group.detachedChildren->getObject(1), x2);
    EXPECT_EQ(group.detachedChildren->getObject(2), x3);
    EXPECT_EQ(text(x2->name), "dup");
    // The root pointer still equals x1, which is now detached and marked as a null object.
    EXPECT_EQ(group.root, x1);
    EXPECT_EQ(x1->nullObject, 1);

    String nothing("nothing");
    // A group name that no item carries removes nothing.
    group.removeGroup(nothing);
    EXPECT_EQ(group.children->size, 2);

    String h("H");
    // Removing the last two items leaves no element array at all. Adding afterwards still works,
    // and the detached items add up to 5.
    group.removeGroup(h);
    EXPECT_EQ(group.children->size, 0);
    EXPECT_EQ(group.children->elements, nullptr);
    group.addLightObject(String("again"), String("H"), newItem(2));
    EXPECT_EQ(group.children->size, 1);
    EXPECT_EQ(group.detachedChildren->count, 5);
}

TEST(Object3dTest, RemovingTheEmptyGroupNameRemovesEveryLine) {
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    String name("line");
    group.addLine(name, 0, 0, 0, 1, 1, 1, &group);
    addObject(group, "kept");
    group.addLine(name, 0, 0, 0, 2, 2, 2, &group);
    String empty("");
    // The empty group name removes both lines and keeps the object item.
    group.removeGroup(empty);
    ASSERT_EQ(group.children->size, 1);
    EXPECT_EQ(text(group.children->getObject(0)->name), "kept");
}

// ---- Textures and accessors ----

TEST(Object3dTest, TextureNamesAreListedOnceInOrderOfFirstUse) {
    LwoLoader first(nullptr, nullptr, nullptr);
    LwoLoader second(nullptr, nullptr, nullptr);
    // Each model carries its own list of texture names, and a.rgb appears in both lists.
    first.modelTextures = new ObjectLinkedList<SGIObject>();
    first.modelTextures->addLast(new SGIObject(nullptr), String("a.rgb"));
    second.modelTextures = new ObjectLinkedList<SGIObject>();
    second.modelTextures->addLast(new SGIObject(nullptr), String("b.rgb"));
    second.modelTextures->addLast(new SGIObject(nullptr), String("a.rgb"));

    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    addObject(group, "one")->lwoLoad(&first);
    // none has no model and so adds no names.
    addObject(group, "none");
    addObject(group, "two")->lwoLoad(&second);
    addObject(group, "three")->lwoLoad(&first);

    // Calling twice shows that a second call returns the group's own textureUsedList again without
    // adding duplicates.
    for (int call = 0; call < 2; ++call) {
        ObjectLinkedList<String>* names = group.getTextureUsedList();
        ASSERT_EQ(names, group.textureUsedList);
        ASSERT_EQ(names->count, 2);
        EXPECT_EQ(text(*names->getObject(0)), "a.rgb");
        EXPECT_EQ(text(*names->getObject(1)), "b.rgb");
        EXPECT_EQ(text(*names->tail->name), "b.rgb");
    }
}

TEST(Object3dTest, RootAccessorsWriteTheRootsDefaultsAndDoNothingWithoutARoot) {
    Object3d group(nullptr, nullptr, nullptr, nullptr, nullptr);
    // With no root, these setters do nothing and the getters return 0.
    group.setXPosition(1);
    group.setYAngle(2);
    EXPECT_EQ(group.getXPosition(), 0.0f);
    EXPECT_EQ(group.getYPosition(), 0.0f);
    EXPECT_EQ(group.getZPosition(), 0.0f);

    EngineObject3d* root = addObject(group, "root");
    EngineObject3d* other = addObject(group, "other");
    group.root = root;
    typedef void (Object3d::*Setter)(float);
    const struct {
        Setter set;
        float EngineObject3d::*field;
    } setters[] = {
        {&Object3d::setXPosition, &EngineObject3d::defaultPositionX},
        {&Object3d::setYPosition, &EngineObject3d::defaultPositionY},
        {&Object3d::setZPosition, &EngineObject3d::defaultPositionZ},
        {&Object3d::setXAngle, &EngineObject3d::defaultHeading},
        {&Object3d::setYAngle, &EngineObject3d::defaultPitch},
        {&Object3d::setZAngle, &EngineObject3d::defaultBank},
    };
    // Each setter gets a distinct value from 10 to 15, so a failing assertion shows which field
    // went wrong.
    float value = 10.0f;
    for (const auto& s : setters) {
        (group.*s.set)(value);
        EXPECT_EQ(root->*s.field, value);
        EXPECT_EQ(other->*s.field, 0.0f);
        value += 1.0f;
    }
    EXPECT_EQ(group.getXPosition(), 10.0f);
    EXPECT_EQ(group.getYPosition(), 11.0f);
    EXPECT_EQ(group.getZPosition(), 12.0f);

    String otherName("other");
    group.setDefualtYAngle(otherName, 45.0f);
    EXPECT_EQ(other->defaultPitch, 45.0f);
    String unknown("unknown");
    group.setDefualtYAngle(unknown, 5.0f);
    // The unknown name changes nothing, so the root's pitch keeps the 14 that setYAngle wrote.
    EXPECT_EQ(root->defaultPitch, 14.0f);

    group.time = 3.5f;
    // getMotion3dTime returns the group clock in time.
    EXPECT_EQ(group.getMotion3dTime(), 3.5f);
}
