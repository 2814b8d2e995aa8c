// Content commands by scene name: lines, groups taken out, visibility,
// look-ups, models given to items, marker views and groups read from
// another scene file.
#include <gtest/gtest.h>

#include "CommandScene.h"

namespace {

class ContentCommandsTest : public CommandSceneTest {
protected:
    void nullView(bool marker);

    const String cmd{"cmd"};
};

// A second line of the same name is the first; a group taken out stays
// valid for whoever holds it, and the scene goes on without it.
TEST_F(ContentCommandsTest, LinesAddedOnceAndTakenOut) {
    Object3d* line = engine3d->addLineToScene(cmd, String("line"), 0, 0, 0, 1, 2, 3);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(engine3d->addLineToScene(cmd, String("line"), 5, 5, 5, 6, 6, 6), line);
    EXPECT_EQ(scene->objectList->size, 5);
    EXPECT_EQ(engine3d->getSceneObject(cmd, String("line")), line);
    EngineObject3d* lineItem = engine3d->getObject3dChildByName(cmd, String("line"), String("line"));
    ASSERT_NE(lineItem, nullptr);
    EXPECT_FLOAT_EQ(lineItem->lineEndZ, 3.0f);

    engine3d->removeObjectFromScene(cmd, String("line"));
    EXPECT_EQ(engine3d->getSceneObject(cmd, String("line")), nullptr);
    EXPECT_EQ(scene->objectList->size, 4);
    EXPECT_EQ(line->root, lineItem);  // still alive: the scene keeps it until it goes
    EXPECT_FLOAT_EQ(lineItem->lineEndY, 2.0f);
    scene->run(1.0f);

    Object3d* again = engine3d->addLineToScene(cmd, String("line"), 0, 0, 0, 1, 1, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(engine3d->getSceneObject(cmd, String("line")), again);
    engine3d->removeLineFromScene(cmd, String("line"));
    engine3d->removeLineFromScene(cmd, String("nope"));
    engine3d->removeObjectFromScene(cmd, String("nope"));
    EXPECT_EQ(scene->objectList->size, 4);
    scene->run(1.0f);
    EXPECT_NE(centrePixel(), 0);
}

// The only group of a scene taken out leaves it empty; lines are added to
// the empty scene again.
TEST_F(ContentCommandsTest, EmptiedSceneTakesLinesAgain) {
    String empty("empty");
    engine3d->addEmptyScene(empty);
    Scene3d* other = engine3d->getScene(empty);
    ASSERT_NE(engine3d->addLineToScene(empty, String("a"), 0, 0, 0, 1, 1, 1), nullptr);
    engine3d->removeLineFromScene(empty, String("a"));
    EXPECT_EQ(other->objectList->size, 0);
    ASSERT_NE(engine3d->addLineToScene(empty, String("b"), 0, 0, 0, 1, 1, 1), nullptr);
    engine3d->removeObjectFromScene(empty, String("b"));
    EXPECT_EQ(other->objectList->size, 0);
    EXPECT_NE(engine3d->addLineToScene(empty, String("c"), 0, 0, 0, 1, 1, 1), nullptr);
    EXPECT_EQ(other->objectList->size, 1);
}

// A hidden group shows one item again; the triangle disappears from the
// frame while hidden.
TEST_F(ContentCommandsTest, VisibilityOfGroupsAndItems) {
    Object3d* rig = addLineGroup("rig", {"r2", "r3"});
    ASSERT_NE(rig, nullptr);
    engine3d->setObject3dVisibly(cmd, String("rig"), false);
    engine3d->setObjectChildVisibly(cmd, String("rig"), String("r2"), true);
    EXPECT_EQ(item("rig", "rig")->visible, 0);
    EXPECT_EQ(item("rig", "r2")->visible, 1);
    EXPECT_EQ(item("rig", "r3")->visible, 0);

    engine3d->setObjectChildVisibly(cmd, String("tri"), String("tri"), false);
    scene->run(0.0f);
    EXPECT_EQ(centrePixel(), 0);
    engine3d->setObject3dVisibly(cmd, String("tri"), true);
    scene->run(0.0f);
    EXPECT_NE(centrePixel(), 0);

    std::string before = snapshot();
    engine3d->setObjectChildVisibly(cmd, String("rig"), String("nope"), false);
    engine3d->setObjectChildVisibly(cmd, String("nope"), String("r2"), false);
    engine3d->setObject3dVisibly(cmd, String("nope"), false);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ContentCommandsTest, LookUps) {
    EXPECT_EQ(engine3d->getSceneObject(cmd, String("tri")), group("tri"));
    EXPECT_EQ(engine3d->getObject3dChildByName(cmd, String("tri"), String("tri")), root("tri"));
    EXPECT_EQ(engine3d->getObject3dChildByName(cmd, String("Sun"), String("Sun")), root("Sun"));
    EXPECT_EQ(engine3d->getSceneObject(cmd, String("Tri")), nullptr);
    EXPECT_EQ(engine3d->getObject3dChildByName(cmd, String("tri"), String("Null")), nullptr);
    EXPECT_EQ(engine3d->getObject3dChildByName(cmd, String("nope"), String("tri")), nullptr);
    EXPECT_EQ(engine3d->getSceneObject(String("nope"), String("tri")), nullptr);
}

// A null flag alone changes no drawing; the null view then gives every
// flagged object the marker model. When the marker file is missing the model
// loader still keeps a "nullobject1" model, one that loaded nothing and is
// never drawn, so the flagged objects vanish from the frame.
void ContentCommandsTest::nullView(bool marker) {
    if (marker) placeMarkerModel("nullobject1");
    EngineObject3d* tri = root("tri");
    EngineObject3d* null = root("Null");
    EXPECT_EQ(null->nullObject, 1);
    LwoLoader* triangle = tri->model;
    ASSERT_NE(triangle, nullptr);

    engine3d->setLwoToNull(cmd, String("tri"), String("tri"));
    EXPECT_EQ(tri->nullObject, 1);
    EXPECT_EQ(tri->model, triangle);
    scene->run(0.0f);
    EXPECT_NE(centrePixel(), 0);

    engine3d->showNulls(cmd);
    LwoLoader* expected = model("nullobject1");
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(expected->modelLoadState, marker ? 2 : 0);
    EXPECT_EQ(tri->model, expected);
    EXPECT_EQ(null->model, expected);
    EXPECT_EQ(tri->nullObject, 0);
    EXPECT_EQ(tri->lighting, 0);
    EXPECT_EQ(root("Sun")->model, nullptr);
    scene->run(0.0f);
    if (!marker) {
        EXPECT_EQ(centrePixel(), 0);
    }
}

TEST_F(ContentCommandsTest, NullViewWithItsMarker) { nullView(true); }

TEST_F(ContentCommandsTest, NullViewWithoutItsMarker) { nullView(false); }

// Lights take the light marker (their group bears their name); bones would
// take the bone marker, and there are none here.
TEST_F(ContentCommandsTest, LightAndBoneViews) {
    placeMarkerModel("light");
    placeMarkerModel("bone");
    engine3d->showLights(cmd);
    ASSERT_NE(model("light"), nullptr);
    EXPECT_EQ(root("Sun")->model, model("light"));
    EXPECT_EQ(root("Sun")->lighting, 0);
    EXPECT_EQ(root("tri")->model, model("tri"));
    engine3d->showBones(cmd);
    EXPECT_NE(model("bone"), nullptr);
    EXPECT_EQ(root("tri")->model, model("tri"));
    scene->run(1.0f);
}

// A model is loaded by path or by name with the scene named second; with
// the two swapped nothing is loaded. An item given a model of a name that
// is not loaded has none.
TEST_F(ContentCommandsTest, ModelsLoadedAndGiven) {
    placeMarkerModel("extra");
    placeMarkerModel("other");
    int models = engine3d->lwoList->count;
    engine3d->addLwoToScene(cmd, String("data/object/extra.lwo"));
    engine3d->addLwoToScene(String("data/object/extra.lwo"), String("Cmd"));
    EXPECT_EQ(engine3d->lwoList->count, models);
    engine3d->addLwoToScene(String("data/object/extra.lwo"), cmd);
    engine3d->addLwoToScene(String("other"), cmd);
    EXPECT_EQ(engine3d->lwoList->count, models + 2);
    ASSERT_NE(model("extra"), nullptr);
    ASSERT_NE(model("other"), nullptr);

    EngineObject3d* null = root("Null");
    engine3d->setLwo(cmd, String("Null"), String("Null"), String("extra"));
    EXPECT_EQ(null->model, model("extra"));
    EXPECT_EQ(null->nullObject, 0);
    engine3d->setLwo(cmd, String("tri"), String("tri"), String("missing"));
    EXPECT_EQ(root("tri")->model, nullptr);
    scene->run(0.0f);
    EXPECT_EQ(centrePixel(), 0);
    engine3d->setLwo(cmd, String("tri"), String("tri"), String("tri"));
    scene->run(0.0f);
    EXPECT_NE(centrePixel(), 0);
}

// The items of a sub-group leave their group (alive, not drawn); the second
// form first marks the group's root a null object.
TEST_F(ContentCommandsTest, SubGroupsTakenOut) {
    EngineObject3d* tri = root("tri");
    engine3d->removeGroup(cmd, String("tri"), String("nope"));
    engine3d->removeGroup(cmd, String("nope"), String("triGroup"));
    EXPECT_EQ(group("tri")->children->size, 1);
    engine3d->removeGroupAndSetRootNull(cmd, String("tri"), String("triGroup"));
    EXPECT_EQ(group("tri")->children->size, 0);
    EXPECT_EQ(tri->nullObject, 1);
    EXPECT_EQ(tri->model, model("tri"));
    scene->run(0.0f);
    EXPECT_EQ(centrePixel(), 0);

    Object3d* rig = addLineGroup("rig", {"r2"});
    ASSERT_NE(rig, nullptr);
    EngineObject3d* r2 = item("rig", "r2");
    String subGroup(r2->groupName);
    engine3d->removeGroup(cmd, String("rig"), subGroup);
    EXPECT_EQ(item("rig", "r2"), nullptr);
    EXPECT_EQ(r2->visible, 1);
    scene->run(1.0f);
}

// Objects of another scene file become a group under the name given, with
// the scene named second; swapped, nothing is added. The five-text forms
// read the file's objects into a group the scene has, whose target item
// stands in for the file's root object and takes its model.
TEST_F(ContentCommandsTest, GroupsFromAnotherSceneFile) {
    placeSceneFile("jump");
    String file("data/Scene/jump.lws");
    EXPECT_EQ(engine3d->addObject3dToScene(cmd, file, String("copy")), nullptr);
    EXPECT_EQ(engine3d->addObject3dToScene(String("data/Scene/none.lws"), cmd, String("copy")), nullptr);
    EXPECT_EQ(scene->objectList->size, 4);

    Object3d* copy = engine3d->addObject3dToScene(file, cmd, String("copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(engine3d->getSceneObject(cmd, String("copy")), copy);
    EXPECT_EQ(scene->objectList->size, 5);
    ASSERT_NE(copy->root, nullptr);
    EXPECT_EQ(copy->root->model, model("tri"));

    Object3d* third = engine3d->addObject3dToScene(file, cmd, String("copy3"), String("tri3Group"));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(engine3d->getSceneObject(cmd, String("copy3")), third);

    Object3d* host = addLineGroup("host");
    Object3d* host5 = addLineGroup("host5");
    ASSERT_NE(host5, nullptr);
    EXPECT_EQ(host->root->model, nullptr);
    EXPECT_EQ(engine3d->addObject3dToScene(file, cmd, String("host"), String("host"), String("")), host);
    EXPECT_EQ(host->root->model, model("tri"));
    engine3d->addObject3dToSceneNoLoadingLabel(file, String("host5"), cmd, String("host5"), String(""));
    EXPECT_EQ(host5->root->model, nullptr);  // swapped: no scene of that name
    engine3d->addObject3dToSceneNoLoadingLabel(file, cmd, String("host5"), String("host5"), String(""));
    EXPECT_EQ(host5->root->model, model("tri"));
    EXPECT_EQ(scene->objectList->size, 8);
    for (int i = 0; i < 3; ++i) scene->run(1.0f);
}

}  // namespace
