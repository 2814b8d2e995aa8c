// The scene's commands by group and item name: the look-up rules, the three
// camera choices, the values given for absent names, the members acting on
// items, and the three commands the player's configuration files issue.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneGroups.h"
#include "SceneReaderFixture.h"
#include "foundation/FloatLinkedList.h"
#include "foundation/IntLinkedList.h"
#include "foundation/StringInput.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinear.h"
#include "items/SplineOrLinearHandler.h"
#include "scenes/Scene3d.h"

namespace {

// Item kinds as the scene stores them in itemKind: object 1, light 2, camera 3.
const int kObject = 1;
const int kLight = 2;
const int kCamera = 3;

// Builds on SceneGroupsTest's scene and its addGroup, addItem and motion helpers, adding groups
// with odd names or no root.
class SceneCommandsTest : public SceneGroupsTest {
protected:
    // A group under a name given as a String (either empty form), whose root
    // is an object item named "item".
    Object3d* addNamed(const String& name) {
        // The group enters the scene's list under the given String unchanged, so a null and an
        // empty name can both be tested.
        Object3d* group = new Object3d(nullptr, nullptr, nullptr, nullptr, scene.objectList);
        scene.objectList->addLast(group, name);
        group->root = addItem(group, "item", kObject);
        return group;
    }

    // A group without a root item.
    Object3d* addRootless(const char* name) {
        // Listed in the scene but given no items, so its root stays as the constructor leaves it.
        Object3d* group = new Object3d(nullptr, nullptr, nullptr, nullptr, scene.objectList);
        scene.objectList->addLast(group, String(name));
        return group;
    }

    // The scene frame of the root's motion (one key on every channel).
    static float frameOf(Object3d* group) { return motion(group)->getSplineOrLinear(0)->sceneFrame; }

    // Channel 0 gets keys at frames 0 and 10, so that it can be put at a
    // scene frame.
    static void giveKeys(Object3d* group) {
        // Values equal frames, so channel 0 reads f at frame f between the keys, with linear flags
        // set and tension, continuity and bias all zero.
        FloatLinkedList values, frames, tension, continuity, bias;
        IntLinkedList linear;
        for (float frame : {0.0f, 10.0f}) {
            values.addLast(frame);
            frames.addLast(frame);
            linear.addLast(1);
            tension.addLast(0.0f);
            continuity.addLast(0.0f);
            bias.addLast(0.0f);
        }
        // init runs after the channel is added so that the motion can be placed at a scene frame.
        motion(group)->addChannel(0, values, frames, linear, tension, continuity, bias);
        motion(group)->init();
    }
};

// Look-up takes the first slot whose name matches exactly, with case and trailing spaces
// significant.
TEST_F(SceneCommandsTest, AGroupIsTheFirstSlotOfItsExactName) {
    Object3d* first = addNamed(String("ship"));
    addNamed(String("ship"));
    Object3d* upper = addNamed(String("Ship"));
    // A null group in a slot stops the search: "hole" gives null even though a real "hole" group
    // follows.
    scene.objectList->addLast(nullptr, String("hole"));
    addNamed(String("hole"));
    // A null name and an empty name count as the same name, so the later empty-named group is
    // shadowed.
    Object3d* nullName = addNamed(String());
    addNamed(String(""));  // the same (empty) name: never reached

    struct Case {
        String name;
        Object3d* expected;
    };
    const Case cases[] = {
        {String("ship"), first},   {String("Ship"), upper},     {String("SHIP"), nullptr},
        {String("ship "), nullptr}, {String("hole"), nullptr},   {String(), nullName},
        {String(""), nullName},    {String("absent"), nullptr},
    };
    for (const Case& c : cases) {
        // A null String has no text to print, so its trace says so instead.
        SCOPED_TRACE(c.name.data != nullptr ? std::string("\"") + c.name.data + "\"" : "null text");
        String name(c.name);
        String item("item");
        EXPECT_EQ(scene.getObject3d(name), c.expected);
        // Each group's root is named "item", so the child look-up gives the root exactly when the
        // group look-up succeeds.
        EXPECT_EQ(scene.getObject3dChildByName(name, item), c.expected != nullptr ? c.expected->root : nullptr);
    }
}

// setCamera takes only a camera and restarts it; setCameraNoReset takes any
// root and moves no motion; setCamera with a flag puts whatever camera it
// ends with at the scene time.
TEST_F(SceneCommandsTest, CameraChoicesOnCameraLightAndMissingGroups) {
    // Every group except "empty" gets keys, so its scene frame can be moved and read back.
    Object3d* start = addGroup("start", kCamera);
    Object3d* cam = addGroup("cam", kCamera);
    Object3d* lamp = addGroup("lamp", kLight);
    addRootless("empty");
    for (Object3d* g : {start, cam, lamp}) giveKeys(g);
    // The scene time 7 is where a flagged setCamera puts the resulting camera's motion.
    scene.sceneTime = 7.0f;

    enum Choice { kReset, kNoReset, kWithFlag };
    struct Case {
        Choice choice;
        const char* group;
        Object3d* camera;       // the current camera afterwards
        Object3d* moved;        // the group whose motion moved (null: none)
        float frame;            // that motion's scene frame afterwards
    };
    // The flag passed to setCamera is true only in the cases expected to keep start as the camera.
    const Case cases[] = {
        {kReset, "cam", cam, cam, 0.0f},          {kReset, "lamp", start, nullptr, 0.0f},
        {kReset, "empty", start, nullptr, 0.0f},  {kReset, "none", start, nullptr, 0.0f},
        {kNoReset, "cam", cam, nullptr, 0.0f},    {kNoReset, "lamp", lamp, nullptr, 0.0f},
        {kNoReset, "none", start, nullptr, 0.0f}, {kWithFlag, "cam", cam, cam, 7.0f},
        {kWithFlag, "lamp", lamp, lamp, 7.0f},    {kWithFlag, "none", start, start, 7.0f},
        {kWithFlag, "empty", start, start, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.choice) + " " + c.group);
        // Every case starts from start as the camera and all motions at frame 3, so it sees only
        // its own changes.
        scene.currentCamera = start->root;
        for (Object3d* g : {start, cam, lamp}) motion(g)->setSceneFrame(3.0f);
        String name(c.group);
        if (c.choice == kReset) scene.setCamera(name);
        if (c.choice == kNoReset) scene.setCameraNoReset(name);
        if (c.choice == kWithFlag) scene.setCamera(name, c.camera == start);

        EXPECT_EQ(scene.currentCamera, c.camera->root);
        // Every group that did not move must still be at frame 3.
        for (Object3d* g : {start, cam, lamp}) EXPECT_EQ(frameOf(g), g == c.moved ? c.frame : 3.0f);
    }
}

TEST_F(SceneCommandsTest, AbsentNamesGiveTheNotFoundValues) {
    addGroup("ship", kObject);
    using Getter = std::function<float(String&, String&)>;
    struct Case {
        const char* what;
        Getter get;
        float absentGroup;
        float absentItem;
    };
    // Default positions give 0 in both absent cases. Calculated positions give 0 for an absent
    // group but -1 for an absent item. The motion time gives -1 for an absent group.
    const Case cases[] = {
        {"getDefualtXPosition", [&](String& g, String& i) { return scene.getDefualtXPosition(g, i); }, 0.0f, 0.0f},
        {"getDefualtYPosition", [&](String& g, String& i) { return scene.getDefualtYPosition(g, i); }, 0.0f, 0.0f},
        {"getDefualtZPosition", [&](String& g, String& i) { return scene.getDefualtZPosition(g, i); }, 0.0f, 0.0f},
        {"getCalculatedXPosition", [&](String& g, String& i) { return scene.getCalculatedXPosition(g, i); }, 0.0f,
         -1.0f},
        {"getCalculatedYPosition", [&](String& g, String& i) { return scene.getCalculatedYPosition(g, i); }, 0.0f,
         -1.0f},
        {"getCalculatedZPosition", [&](String& g, String& i) { return scene.getCalculatedZPosition(g, i); }, 0.0f,
         -1.0f},
        {"getCalculatedXPositionPreCalc",
         [&](String& g, String& i) { return scene.getCalculatedXPositionPreCalc(g, i); }, 0.0f, -1.0f},
        {"getCalculatedYPositionPreCalc",
         [&](String& g, String& i) { return scene.getCalculatedYPositionPreCalc(g, i); }, 0.0f, -1.0f},
        {"getCalculatedZPositionPreCalc",
         [&](String& g, String& i) { return scene.getCalculatedZPositionPreCalc(g, i); }, 0.0f, -1.0f},
        {"checkIfMotion3dForObject3dIsFinished",
         [&](String& g, String& i) { return scene.checkIfMotion3dForObject3dIsFinished(g, i) ? 1.0f : 0.0f; }, 0.0f,
         0.0f},
        {"getMotion3dTimeForObject3d", [&](String& g, String&) { return scene.getMotion3dTimeForObject3d(g); },
         -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        String none("none"), ship("ship"), item("ghost");
        EXPECT_EQ(c.get(none, item), c.absentGroup);
        // "ship" exists but has no item "ghost", so this is the absent-item value.
        EXPECT_EQ(c.get(ship, item), c.absentItem);
    }
    String none("none"), ship("ship");
    EXPECT_EQ(scene.getObject3d(none), nullptr);
    EXPECT_EQ(scene.getObject3dChildByName(none, ship), nullptr);
}

TEST_F(SceneCommandsTest, MembersActingOnItemsFindTheirItemsOrDoNothing) {
    Object3d* ship = addGroup("ship", kObject);
    EngineObject3d* deck = addItem(ship, "deck", kObject);
    Object3d* cam = addGroup("cam", kCamera);
    Object3d* empty = addRootless("empty");
    String s("ship"), d("deck"), c("cam"), e("empty"), none("none");
    // Plain local items, passed only by address and compared by address.
    EngineObject3d start, end;

    scene.setObjectChildVisibly(s, d, false);
    scene.setObjectChildVisibly(s, none, true);
    scene.setParentCamera(s, d, c);
    // The rootless "empty" gives no camera, so ship's root keeps a null parent camera.
    scene.setParentCamera(s, s, e);
    // Duration 5 from start time 20 gives an end time of 25; the modes 1 and 2 are stored as
    // given.
    scene.setStartEndPositionObject(s, d, &start, &end, 99.0f, 5.0f, 20.0f, 1, 2, 98.0f);
    // An unknown group: deck keeps the start and end items of the previous call.
    scene.setStartEndPositionObject(none, d, &end, &start, 0.0f, 1.0f, 1.0f, 0, 0, 0.0f);
    // setAnimSpeed leaves the rootless group at 1; setLwoAnimSpeed still sets it to 3.
    scene.setAnimSpeed(e, 3.0f);
    float rootlessAfterSetAnimSpeed = empty->animSpeed;
    scene.setLwoAnimSpeed(e, 3.0f);

    EXPECT_EQ(deck->visible, 0);
    EXPECT_EQ(deck->parentCamera, cam->root);
    EXPECT_EQ(ship->root->parentCamera, nullptr);
    EXPECT_EQ(deck->startItem, &start);
    EXPECT_EQ(deck->endItem, &end);
    EXPECT_EQ(deck->startToEndDuration, 5.0f);
    EXPECT_EQ(deck->startToEndStartTime, 20.0f);
    EXPECT_EQ(deck->startToEndEndTime, 25.0f);
    EXPECT_EQ(deck->startMode, 1);
    EXPECT_EQ(deck->endMode, 2);
    EXPECT_EQ(rootlessAfterSetAnimSpeed, 1.0f);
    EXPECT_EQ(empty->animSpeed, 3.0f);
}

// An "insidebox" group is drawn only while its root is the direction
// object: choosing that root rebuilds the draw list.
TEST_F(SceneCommandsTest, DirectionMovementValuesBringTheMoverIntoTheDrawList) {
    // Two items are drawn before any direction object is chosen, and the rootless group adds none.
    addGroup("ground", kObject);
    Object3d* box = addGroup("box", kObject);
    addItem(box, "insidebox", kObject);
    addRootless("empty");
    scene.resizeTreeSort();
    ASSERT_EQ(scene.drawCount, 2);

    String empty("empty"), boxName("box");
    // A rootless group yields no direction object, and the draw list stays as it was.
    scene.setDirectionMovementValues(empty, 1.0f, 0.0f, 2.0f, String("walk"), String());
    EXPECT_EQ(scene.directionObject, nullptr);
    EXPECT_EQ(scene.drawCount, 2);

    // Choosing box's root makes it the direction object with box as owner, and the rebuilt draw
    // list grows by one.
    scene.setDirectionMovementValues(boxName, 1.0f, 0.0f, 2.0f, String("walk"), String());
    EXPECT_EQ(scene.directionObject, box->root);
    EXPECT_EQ(box->root->directionOwner, box);
    EXPECT_EQ(scene.drawCount, 3);
}

// The player's configuration records ("scene object value") name a group by
// its model key and, for transparency, the item by the same word.
class PlayerCommandsTest : public SceneReaderTest {};

// Each record passes its object word as both group and item name to setTransparent, and as the
// group to the two other setters.
TEST_F(PlayerCommandsTest, ConfigurationWordsReachTheGroupsOfAVersion3Scene) {
    loadFixture("scenes/sample3.lws");
    // "Planet" and "sun" differ in case from the scene's "planet" and "Sun", so they match no
    // group.
    const std::string records = "sample3 planet 1\nsample3 moon 2\nsample3 Planet 1\nsample3 sun 1\n";
    StringInput input;
    input.setInternBuffer(records.c_str(), static_cast<int>(records.size()));
    while (true) {
        String sceneWord(input.scanWord()), object(input.scanWord()), value(input.scanWord());
        // The loop ends at the first record without a third word.
        if (value.data == nullptr) break;
        // A value of 1 sets lightOptionType 1 and precisionTMap 0; a value of 2 sets 2 and 1.
        int number = value.stringToInt();
        scene->setTransparent(object, object, true);
        scene->setLightOptionType(object, number);
        scene->setPrecisionTMap(object, number - 1);
    }

    String planetName("planet"), moonName("moon");
    EngineObject3d* planet = scene->getObject3d(planetName)->root;
    EngineObject3d* moon = scene->getObject3d(moonName)->root;
    EXPECT_EQ(planet->transparent, 1);
    EXPECT_EQ(planet->lightOptionType, 1);
    EXPECT_EQ(planet->precisionTMap, 0);
    EXPECT_EQ(moon->transparent, 1);
    EXPECT_EQ(moon->lightOptionType, 2);
    EXPECT_EQ(moon->precisionTMap, 1);
    // "Planet" and "sun" name no group: nothing else changed.
    for (int i = 0; i < groupCount(); ++i) {
        // Groups without a root are skipped, and so are the two that were changed.
        EngineObject3d* root = group(i)->root;
        if (root == nullptr || root == planet || root == moon) continue;
        EXPECT_EQ(root->transparent, 0) << groupName(i);
    }
}

}  // namespace
