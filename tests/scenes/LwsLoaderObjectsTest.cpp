#include <gtest/gtest.h>

#include "assets/LwoLoader.h"
#include "engine/EngineFolder.h"
#include "items/ExludeLight.h"
#include "SceneReaderFixture.h"

// ---- Preview frames ----

TEST_F(SceneReaderTest, PreviewFramesKeepTheLastValidValue) {
    load("LWSC\n3\nPreviewFirstFrame -10\nPreviewLastFrame 50\nPreviewFirstFrame 2.5\nPreviewLastFrame x\n"
         "AddLight w w w w w w\nPreviewLastFrame 60\n");
    EXPECT_EQ(reader->previewFirstFrame, -10);
    EXPECT_EQ(reader->previewLastFrame, 60);  // read anywhere in the file
}

// ---- Object entries ----

TEST_F(SceneReaderTest, ObjectEntriesMakeGroupsAfterTheirModelKey) {
    struct Case {
        const char* text;
        const char* group;   // the group's name in the scene's list
        const char* item;    // the root item's name
        const char* itemGroup;
        int layer;
    } cases[] = {
        {"LWSC\n3\nLoadObjectLayer 1 Objects/Ship.lwo\n", "Ship", "Ship", "ShipGroup", 1},
        {"LWSC\n1\nLoadObject Objects\\Ship.lwo\n", "Ship", "Ship", "ShipGroup", 0},
        {"LWSC\n3\nLoadObjectLayer 2 a/b/Ship.part.lwo\n", "Ship.part", "Ship.part", "Ship.partGroup", 2},
        // Either separator in either version, or none at all.
        {"LWSC\n1\nLoadObject Objects/Ship.lwo\n", "Ship", "Ship", "ShipGroup", 0},
        {"LWSC\n3\nLoadObjectLayer 1 Ship.lwo\n", "Ship", "Ship", "ShipGroup", 1},
        // A path ending in a separator gives an empty key.
        {"LWSC\n3\nLoadObjectLayer 1 Objects\\\n", "", "", "Group", 1},
        // Plain "LoadObject" in a version-3 file takes the path as its layer
        // and the next word as the path, a name without extension.
        {"LWSC\n3\nLoadObject Objects/Ship.lwo\nShowObject 7\n", "ShowObject", "ShowObject", "ShowObjectGroup", 0},
        {"LWSC\n3\nAddNullObject Target\n", "Target", "Target", "", 0},
        {"LWSC\n1\nAddNullObject Target\n", "Target", "Target", "", 0},
    };
    for (const Case& c : cases) {
        makeScene(nullptr);
        load(c.text);
        ASSERT_EQ(groupCount(), 1) << c.text;
        EXPECT_EQ(groupName(0), c.group) << c.text;
        EngineObject3d* item = root(0);
        ASSERT_NE(item, nullptr) << c.text;
        EXPECT_EQ(text(item->name), c.item) << c.text;
        EXPECT_EQ(text(item->groupName), c.itemGroup) << c.text;
        EXPECT_EQ(item->nullObject, 1) << c.text;  // no model list here
        EXPECT_EQ(reader->objectLayer, c.layer) << c.text;
        EXPECT_EQ(reader->currentItem, item) << c.text;
        EXPECT_EQ(reader->currentGroup, group(0)) << c.text;
    }
}

TEST_F(SceneReaderTest, EntriesOfOneModelShareAGroup) {
    load("LWSC\n3\nLoadObjectLayer 1 Objects/Ship.lwo\nLoadObjectLayer 1 Other/Ship.lwo\n"
         "AddNullObject Ship\nLoadObjectLayer 1 Objects/Boat.lwo\n");
    ASSERT_EQ(groupNames(), std::vector<std::string>({"Ship", "Boat"}));
    Object3d* ships = group(0);
    ASSERT_EQ(ships->children->size, 3);
    EXPECT_EQ(ships->root, ships->children->getObject(0));
    EXPECT_EQ(text(ships->children->getObject(2)->name), "Ship");  // the null entry joins by its name
}

TEST_F(SceneReaderTest, EntryNeedsTextAfterItsPath) {
    load("LWSC\n3\nLoadObjectLayer 1 Objects/Ship.lwo");
    EXPECT_EQ(groupCount(), 0);
}

// A model path is the cut name under "data/object/": the folders of a path
// that climbs out with ".." are dropped with the rest. A cut name that is
// ".." loads nothing: the entry is the null item a missing model gives, and
// no model joins the engine's list.
TEST_F(SceneReaderTest, PathsLeavingTheModelFolderLoadNothing) {
    ObjectLinkedList<LwoLoader> models;
    makeScene(&models);
    load("LWSC\n1\nLoadObject Objects\\../../secret/Ship.lwo\nLoadObject Objects\\..\nLoadObject ..\n"
         "LoadObject Objects\\Boat.lwo\n");
    // ".." names no model: its entries have the empty key.
    ASSERT_EQ(groupNames(), std::vector<std::string>({"Ship", "", "Boat"}));
    ASSERT_NE(root(0)->model, nullptr);
    EXPECT_EQ(text(root(0)->model->sourcePath), "data/object/Ship.lwo");
    EXPECT_EQ(text(root(1)->name), "");
    EXPECT_EQ(text(root(1)->groupName), "Group");
    EXPECT_EQ(root(1)->nullObject, 1);
    ASSERT_EQ(group(1)->children->size, 2);  // both ".." entries
    EXPECT_EQ(root(1)->model, nullptr);
    EXPECT_EQ(group(1)->children->getObject(1)->model, nullptr);
    // Only the entries inside the model folder went to the model list.
    ASSERT_EQ(models.count, 2);
    EXPECT_EQ(text(*models.head->name), "Ship");
    EXPECT_EQ(text(*models.head->next->name), "Boat");
}

// A scene of the engine in a working folder of its own, whose entries load
// their models from data/object/.
class SceneModelsTest : public EngineFolderTest {
protected:
    void SetUp() override {
        EngineFolderTest::SetUp();
        makeEngine();
        scene.reset(new Scene3d(engine3d->textureList, engine3d->secondTextureList, engine3d->backgroundPictureList,
                                engine3d->fontImageList, engine3d->screenHandler, engine3d->lwoList, true));
    }
    void TearDown() override {
        scene.reset();
        EngineFolderTest::TearDown();
    }

    // A model cache of one triangle of the colour, for the model name.
    void placeModel(const std::string& name, const char* colour) {
        std::string model = contents(std::string(DEMOPLAYER_FIXTURES) + "/models/red_triangle.vertexe");
        model.replace(model.find("16711680"), 8, colour);
        write("data/object/vertexe/" + name + ".vertexe", model);
    }

    // Reads a version-1 scene file holding body.
    void readScene(const std::string& body) {
        std::filesystem::remove("data/Scene/s.ch");
        write("data/Scene/s.lws", "LWSC\n1\n\n" + body + "AddLight\n");
        scene->lwsLoader->read("data/Scene/s.lws");
    }

    EngineObject3d* root(int i) { return scene->objectList->getObject(i)->root; }
    static std::string nameOf(const String& s) { return s.data != nullptr ? std::string(s.data, s.length) : ""; }

    std::unique_ptr<Scene3d> scene;
};

// The model of an entry is named by the file name its path ends in, without
// the extension when it has one; a path that ends in a separator, or whose
// name is "..", has no model.
TEST_F(SceneModelsTest, TheEntrysPathNamesItsModelAndCache) {
    const struct {
        const char* path;
        const char* model;    // "": no model
        const char* vertexe;  // the cache it loads
    } cases[] = {
        {"Objects\\cube", "cube", "data/object/vertexe/cube.vertexe"},
        {"Objects/cube.lwo", "cube", "data/object/vertexe/cube.vertexe"},
        {"cube", "cube", "data/object/vertexe/cube.vertexe"},
        {"a.b.lwo", "a.b", "data/object/vertexe/a.b.vertexe"},
        {"Objects/", "", ""},
        {"..", "", ""},
    };
    placeModel("cube", "255");
    placeModel("a.b", "255");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        delete engine3d;
        makeEngine();
        scene.reset(new Scene3d(engine3d->textureList, engine3d->secondTextureList, engine3d->backgroundPictureList,
                                engine3d->fontImageList, engine3d->screenHandler, engine3d->lwoList, true));
        readScene(std::string("LoadObject ") + c.path + "\n");
        ASSERT_EQ(scene->objectList->size, 1);
        LwoLoader* model = root(0)->model;
        if (*c.model == 0) {
            EXPECT_EQ(model, nullptr);
            EXPECT_EQ(engine3d->lwoList->count, 0);
            continue;
        }
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(nameOf(model->modelName), c.model);
        EXPECT_EQ(nameOf(model->vertexePath), c.vertexe);
        EXPECT_EQ(model->modelLoadState, 2);
    }
}

// Two paths without an extension are two models, each from its own cache.
TEST_F(SceneModelsTest, PathsWithoutAnExtensionLoadModelsOfTheirOwn) {
    placeModel("cube", "255");
    placeModel("ring", "65280");
    readScene("LoadObject Objects\\cube\nLoadObject Objects\\ring\n");

    ASSERT_EQ(scene->objectList->size, 2);
    LwoLoader* cube = root(0)->model;
    LwoLoader* ring = root(1)->model;
    ASSERT_NE(cube, nullptr);
    ASSERT_NE(ring, nullptr);
    EXPECT_NE(cube, ring);
    EXPECT_EQ(engine3d->lwoList->count, 2);
    EXPECT_EQ(nameOf(cube->modelName), "cube");
    EXPECT_EQ(nameOf(ring->modelName), "ring");
    // Each drawn in the colour of its own cache.
    ASSERT_EQ(cube->modelLoadState, 2);
    ASSERT_EQ(ring->modelLoadState, 2);
    EXPECT_EQ(cube->polygonColour->getObject(0)->getInt(0), 255);
    EXPECT_EQ(ring->polygonColour->getObject(0)->getInt(0), 65280);
}

// ---- Pivots ----

TEST_F(SceneReaderTest, PivotsFillTheMotionReadLast) {
    load(std::string("LWSC\n3\nLoadObjectLayer 1 Objects/Ship.lwo\nPivotPosition 9 9 9\nObjectMotion\n") +
         restMotion3() + "PivotPosition 1 2 3\nPivotRotation 10 20 30\n"
         "LoadObjectLayer 1 Objects/Boat.lwo\nPivotPoint 4 5 6\nObjectMotion\n" + restMotion3());
    SplineOrLinearHandler* ship = root(0)->currentMotion;
    SplineOrLinearHandler* boat = root(1)->currentMotion;
    // Lines before an entry's motion block fill the previous entry's motion.
    EXPECT_EQ(ship->pivotX, 4.0f);
    EXPECT_EQ(ship->pivotY, 5.0f);
    EXPECT_EQ(ship->pivotZ, 6.0f);
    EXPECT_EQ(ship->pivotHeading, 10.0f);
    EXPECT_EQ(ship->pivotPitch, 20.0f);
    EXPECT_EQ(ship->pivotBank, 30.0f);
    EXPECT_EQ(boat->pivotX, 0.0f);
}

// ---- Parent lines ----

namespace {

// Offers a parent line with the word to a new motion of a group; the motion
// is returned with what the line wrote.
std::unique_ptr<SplineOrLinearHandler> readParentLine(LwsLoader* reader, ObjectArrayList<Object3d>* groups,
                                                      bool sceneLevel) {
    std::unique_ptr<SplineOrLinearHandler> motion(new SplineOrLinearHandler(9));
    Object3d group(nullptr, nullptr, nullptr, nullptr, groups);
    reader->currentMotion = motion.get();
    String keyword("ParentItem");
    reader->computeChunkParentObject(keyword, nullptr, &group, sceneLevel, String());
    reader->currentMotion = nullptr;
    return motion;
}

}  // namespace

TEST_F(SceneReaderTest, ParentWordsAtSceneLevel) {
    struct Case {
        int version;
        const char* parent;
        int groupIndex;
        int kind;
        int number;
        int objectNumber;
        const char* name;  // non-null: the parent is given by name
    } cases[] = {
        {1, "10000000", 1, 1, 1, 1, nullptr},   {1, "10000003", 4, 1, 4, 4, nullptr},
        {1, "20000001", 2, 2, 2, 2, nullptr},   {1, "40010000", 2, 4, 2, 1, nullptr},
        {1, "4002000a", 3, 4, 3, 11, nullptr},  {1, "1", 2, 1, 2, 2, nullptr},
        {1, "Planet", -1, 0, -1, -1, "Planet"}, {1, "5000", -1, 0, -1, -1, "5000"},
        {0, "12", 12, 0, -1, -1, nullptr},      {0, "7", -1, 0, -1, -1, "7"},
        {0, "0", -1, 0, -1, -1, "0"},
    };
    for (const Case& c : cases) {
        feed(std::string(c.parent) + " after", c.version);
        std::unique_ptr<SplineOrLinearHandler> line = readParentLine(reader, scene->objectList, true);
        SplineOrLinearHandler& motion = *line;
        EXPECT_EQ(motion.parentGroupIndex, c.groupIndex) << c.parent;
        EXPECT_EQ(motion.groupParentItemKind, c.kind) << c.parent;
        EXPECT_EQ(motion.groupParentItemNumber, c.number) << c.parent;
        EXPECT_EQ(motion.groupParentObjectNumber, c.objectNumber) << c.parent;
        EXPECT_EQ(motion.parentIndex, -1) << c.parent;
        EXPECT_EQ(motion.parentByName, c.name != nullptr ? 1 : 0) << c.parent;
        EXPECT_EQ(text(motion.parentName), c.name != nullptr ? c.name : "") << c.parent;
    }
}

TEST_F(SceneReaderTest, ParentWordsAtGroupLevel) {
    struct Case {
        int version;
        const char* parent;
        int index;
        int kind;
        int number;
        int objectNumber;
    } cases[] = {
        {1, "10000000", 1, 1, 1, 1},
        {1, "40010000", 2, 4, 2, 1},
        {0, "12", 12, 0, -1, -1},
    };
    for (const Case& c : cases) {
        feed(std::string(c.parent) + " after", c.version);
        std::unique_ptr<SplineOrLinearHandler> line = readParentLine(reader, scene->objectList, false);
        SplineOrLinearHandler& motion = *line;
        EXPECT_EQ(motion.parentIndex, c.index) << c.parent;
        EXPECT_EQ(motion.parentItemKind, c.kind) << c.parent;
        EXPECT_EQ(motion.parentItemNumber, c.number) << c.parent;
        EXPECT_EQ(motion.parentObjectNumber, c.objectNumber) << c.parent;
        EXPECT_EQ(motion.parentGroupIndex, -1) << c.parent;
    }
}

TEST_F(SceneReaderTest, ParentLinesOfAWholeScene) {
    load(std::string("LWSC\n3\nLoadObjectLayer 1 Objects/planet.lwo\nObjectMotion\n") + restMotion3() +
         "LoadObjectLayer 1 Objects/moon.lwo\nObjectMotion\n" + restMotion3("3") + "ParentItem 10000000\n"
         "LoadObjectLayer 1 Objects/ring.lwo\nObjectMotion\n" + restMotion3() + "ParentObject planet\n");
    ASSERT_EQ(groupNames(), std::vector<std::string>({"planet", "moon", "ring"}));
    SplineOrLinearHandler* moon = root(1)->currentMotion;
    EXPECT_EQ(moon->parentGroupIndex, 1);
    EXPECT_EQ(moon->groupParentItemKind, 1);
    SplineOrLinearHandler* ring = root(2)->currentMotion;
    EXPECT_EQ(ring->parentByName, 1);
    EXPECT_EQ(text(ring->parentName), "planet");
    EXPECT_EQ(root(0)->currentMotion->parentGroupIndex, -1);
}

// ---- Excluded lights ----

TEST_F(SceneReaderTest, ExcludedLightsAreRecordedOnTheGroup) {
    load("LWSC\n3\nLoadObjectLayer 1 Objects/Ship.lwo\nExcludeLight 20000001\nExcludeLight 9\n"
         "ExcludeLight 2\nExcludeLight 2000000a\n");
    ObjectLinkedList<ExludeLight>* excluded = group(0)->excludeLightList;
    ASSERT_EQ(excluded->count, 4);
    const int kinds[] = {2, 0, 2, 2};
    const int numbers[] = {1, 0, 2, 10};  // a short word uses the digits it has
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(excluded->getObject(i)->kind, kinds[i]) << i;
        EXPECT_EQ(excluded->getObject(i)->number, numbers[i]) << i;
    }
}

TEST_F(SceneReaderTest, ExcludeLightWithoutAGroupTakesNoWord) {
    load("LWSC\n3\nExcludeLight AddNullObject Target\n");
    EXPECT_EQ(groupNames(), std::vector<std::string>({"Target"}));
}

// ---- Bones ----

TEST_F(SceneReaderTest, BoneKeywordsFillTheBone) {
    load(std::string("LWSC\n3\nLoadObjectLayer 1 Objects/Arm.lwo\nObjectMotion\n") + restMotion3() +
         "BoneFalloffType 3\nAddBone\nBoneName Upper\nShowBone 2 5\nBoneActive 0\n"
         "BoneRestPosition 1 2 3\nBoneRestDirection 10 20 30\nBoneRestLength 4.5\nBoneStrength 0.5\n"
         "ScaleBoneStrength 2\nBoneMotion\n" + restMotion3() + "ParentItem 10000000\n");
    ASSERT_EQ(groupNames(), std::vector<std::string>({"Arm", "Upper"}));
    EngineObject3d* bone = root(1);
    EXPECT_EQ(bone->itemKind, 4);
    EXPECT_EQ(text(bone->name), "Upper");
    EXPECT_EQ(bone->boneOwner, root(0));
    EXPECT_EQ(bone->boneFalloffType, 3);
    EXPECT_EQ(bone->showBone, 2);
    EXPECT_EQ(bone->showBoneColour, 5);
    EXPECT_EQ(bone->boneActive, 0);
    EXPECT_EQ(bone->boneRestPositionX, 1.0f);
    EXPECT_EQ(bone->boneRestPositionZ, 3.0f);
    EXPECT_EQ(bone->boneRestHeading, 10.0f);
    EXPECT_EQ(bone->boneRestBank, 30.0f);
    EXPECT_EQ(bone->boneRestLength, 4.5f);
    EXPECT_EQ(bone->boneStrength, 0.5f);
    EXPECT_EQ(bone->boneScaleStrength, 2.0f);
    EXPECT_EQ(bone->currentMotion->parentGroupIndex, 1);
    EXPECT_EQ(reader->boneGroupPending, 0);
    EXPECT_EQ(reader->orphanBone, nullptr);
}

TEST_F(SceneReaderTest, BoneActiveIsOffOnlyForZero) {
    const char* words[] = {"0", "1", "2", "off"};
    const int active[] = {0, 1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        makeScene(nullptr);
        load(std::string("LWSC\n3\nAddBone BoneName B\nBoneActive ") + words[i] + "\nParentObject x\n");
        ASSERT_EQ(groupCount(), 1) << words[i];
        EXPECT_EQ(root(0)->boneActive, active[i]) << words[i];
    }
}

// Bone blocks without a parent line join no group; the reader frees them
// (the sanitizer build reports any that leak).
TEST_F(SceneReaderTest, BonesWithoutAParentLineJoinNoGroup) {
    load(std::string("LWSC\n3\nAddBone BoneName A\nBoneMotion\n") + restMotion3() + "BoneRestLength 2\n"
         "AddBone BoneName B\nBoneRestLength 3\nPivotPosition 1 1 1\n");
    EXPECT_EQ(groupCount(), 0);
    ASSERT_NE(reader->currentBone, nullptr);
    EXPECT_EQ(text(reader->currentBone->name), "B");
    EXPECT_EQ(reader->currentBone->boneRestLength, 3.0f);
    EXPECT_EQ(reader->currentMotion, nullptr);  // A's motion went with A
}

TEST_F(SceneReaderTest, AddBoneNeedsTheBoneNameKeyword) {
    load("LWSC\n3\nAddBone Name X\nAddBone BoneName\n");
    EXPECT_EQ(reader->currentBone, nullptr);
    EXPECT_EQ(groupCount(), 0);
}

// A scene that already has a group with an empty name (an entry whose path
// ended in a separator) takes every bone into it.
TEST_F(SceneReaderTest, BonesJoinAGroupWithAnEmptyName) {
    load(std::string("LWSC\n3\nLoadObjectLayer 1 Objects/\nObjectMotion\n") + restMotion3() +
         "AddBone BoneName A\nBoneMotion\n" + restMotion3() + "ParentItem 10000000\n"
         "AddBone BoneName B\nBoneMotion\n" + restMotion3() + "ParentItem 40000000\n");
    ASSERT_EQ(groupNames(), std::vector<std::string>({""}));
    ASSERT_EQ(group(0)->children->size, 3);
    EXPECT_EQ(text(group(0)->children->getObject(2)->name), "B");
    EXPECT_EQ(group(0)->children->getObject(2)->itemKind, 4);
}
