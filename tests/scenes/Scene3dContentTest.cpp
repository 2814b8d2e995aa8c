/*
 * These tests write scene text into the fixture's directory, load it through the scene's lwsLoad,
 * and check what the scene built. They cover the groups, the choice of camera, parent indices, the
 * draw and light lists, clock resets, operations applied to every group, lookups, and destruction.
 * The helpers light3 and camera3 build version-3 item blocks that end in the fixture's rest
 * motion. Most cases call makeScene(nullptr) first so that each load starts from an empty scene.
 */
#include <string>

#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "assets/SGIObject.h"
#include "items/AnotherRootObject.h"
#include "items/Object3dChildObject.h"
#include "scenes/LightObject.h"
#include "scenes/Object3dObject.h"
#include "SceneReaderFixture.h"

namespace {

// The motion comes last in the block, so a "ParentItem" line appended by a caller belongs to this
// light's motion.
std::string light3(const char* name) {
    return std::string("AddLight\nLightName ") + name + "\nShowLight 0 5\nLightMotion\n" + restMotion3();
}

// Unlike light3, the block has no Add line; it starts at CameraName.
std::string camera3(const char* name) {
    return std::string("CameraName ") + name + "\nShowCamera 1 2\nCameraMotion\n" + restMotion3();
}

}  // namespace

// Scenes read whole through the scene's own lwsLoad.
class SceneLoadTest : public SceneReaderTest {
protected:
    void loadScene(const std::string& text) {
        // Deletes any scene.ch beside the scene file so that no file of that name from an earlier
        // load is present when the text is read.
        std::filesystem::remove(path("scene.ch"));
        scene->lwsLoad(write("scene.lws", text).c_str());
    }
};

// ---- Loading ----

TEST_F(SceneLoadTest, CameraNamedCameraIsChosenAndParentsAreResolved) {
    // In "ParentItem 30000001" the leading 3 is the camera kind and 0000001 picks the second
    // camera by zero-based count. That is "Camera", which is the fourth group.
    loadScene("LWSC\n3\nPreviewFirstFrame 0\nPreviewLastFrame 60\n" + light3("Lamp") + light3("Follow") +
         "ParentItem 30000001\n" + camera3("Other") + camera3("Camera"));
    // The camera named "Camera" lands in a group named "(unnamed)". That group's root becomes the
    // current camera, ahead of the earlier "Other".
    ASSERT_EQ(groupNames(), (std::vector<std::string>{"Lamp", "Follow", "Other", "(unnamed)"}));
    EXPECT_EQ(scene->currentCamera, root(3));
    // Kind 3 is the camera kind; the second file uses 1 for objects, 2 for lights and 4 for bones.
    EXPECT_EQ(scene->currentCamera->itemKind, 3);
    // The second light hangs under the second camera, the fourth group.
    EXPECT_EQ(root(1)->currentMotion->parentGroupIndex, 4);
    // Parent indices count groups from 1, so 4 above is root(3), and -1 means the group has no
    // parent.
    EXPECT_EQ(root(0)->currentMotion->parentGroupIndex, -1);
    // All four groups are sorted and all four are drawn.
    EXPECT_EQ(scene->sortedGroupCount, 4);
    EXPECT_EQ(scene->drawCount, 4);
}

TEST_F(SceneLoadTest, FirstCameraIsNeverALight) {
    struct Case {
        std::string text;
        int cameraGroup;  // -1: the camera is no group's root
    } cases[] = {
        // Without a camera named "(unnamed)" the first camera root is taken.
        {"LWSC\n3\n" + light3("Lamp") + camera3("First") + camera3("Second"), 1},
        // A light of that name does not make the scene look through it.
        {"LWSC\n3\n" + light3("(unnamed)") + camera3("Cam"), 1},
        // Version 1: light and camera both named after their "(unnamed)"
        // motions; the camera joined the light's group.
        {"LWSC\n1\nAddLight\nLightName x\nShowLight 0 5\nLightMotion (unnamed) 9\n" + restMotion1() +
             "CameraMotion (unnamed) 9\n" + restMotion1(),
         -1},
    };
    // Each case starts from a fresh scene so that groups from the previous case cannot be picked
    // as the camera.
    for (const Case& c : cases) {
        makeScene(nullptr);
        loadScene(c.text);
        ASSERT_NE(scene->currentCamera, nullptr) << c.text;
        EXPECT_EQ(scene->currentCamera->itemKind, 3) << c.text;
        // A case with cameraGroup -1 checks only that a camera was found and that it has the
        // camera kind.
        if (c.cameraGroup >= 0) {
            EXPECT_EQ(scene->currentCamera, root(c.cameraGroup)) << c.text;
        }
    }

    makeScene(nullptr);
    // A scene holding only a light leaves currentCamera null rather than falling back to the
    // light.
    loadScene("LWSC\n3\n" + light3("Lamp"));
    EXPECT_EQ(scene->currentCamera, nullptr);
}

// The length adds the two magnitudes. For example, -10 and 50 give 10 + 50 = 60, and 1 and 60 give
// 61, not the 60 frames between them. Without preview lines both frames and the length stay 0.
TEST_F(SceneLoadTest, SceneLengthIsTheSumOfThePreviewFramesMagnitudes) {
    struct Case {
        const char* lines;
        float first, last, length;
    } cases[] = {
        {"PreviewFirstFrame 0\nPreviewLastFrame 300\n", 0, 300, 300},
        {"PreviewFirstFrame -10\nPreviewLastFrame 50\n", -10, 50, 60},
        {"PreviewFirstFrame 1\nPreviewLastFrame 60\n", 1, 60, 61},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        makeScene(nullptr);
        loadScene(std::string("LWSC\n3\n") + c.lines + camera3("Camera"));
        EXPECT_EQ(scene->firstFrame, c.first) << c.lines;
        EXPECT_EQ(scene->lastFrame, c.last) << c.lines;
        EXPECT_EQ(scene->sceneLength, c.length) << c.lines;
    }
}

TEST_F(SceneLoadTest, MissingFileLeavesAnEmptySceneThatCanBeOrdered) {
    // The file is never written, so lwsLoad meets a path that does not exist.
    String missing(path("nothing.lws").c_str());
    scene->lwsLoad(missing);
    EXPECT_EQ(groupCount(), 0);
    EXPECT_EQ(scene->currentCamera, nullptr);
    EXPECT_EQ(scene->sceneLength, 0.0f);
    // Ordering an empty scene must still work and leave drawCount at 0.
    scene->treeSortParentObject(0);
    EXPECT_EQ(scene->drawCount, 0);
}

TEST_F(SceneLoadTest, AddedCamerasJoinTheDrawOrder) {
    loadScene("LWSC\n3\n" + light3("Lamp") + camera3("Camera"));
    EngineObject3d* first = scene->currentCamera;
    std::string other = write("other.lws", "LWSC\n3\n" + camera3("Extra"));
    String otherName(other.c_str());
    // addCamera reads the other file's camera as a third group, appends it to the draw order at
    // position 2, and keeps the current camera.
    scene->addCamera(otherName);
    ASSERT_EQ(groupCount(), 3);
    EXPECT_EQ(scene->currentCamera, first);
    EXPECT_EQ(scene->sortedGroupCount, 3);
    EXPECT_EQ(scene->drawCount, 3);
    EXPECT_EQ(scene->drawList->getObject(2)->group, group(2));
}

TEST_F(SceneLoadTest, VersionOneSampleWithItsParentChain) {
    // The sample is copied into the fixture's directory so that the load reads it from there.
    std::filesystem::copy_file(std::string(DEMOPLAYER_FIXTURES) + "/scenes/sample1.lws", path("sample1.lws"));
    scene->lwsLoad(path("sample1.lws").c_str());
    ASSERT_EQ(groupNames(), (std::vector<std::string>{"planet", "moon", "Sun", "Camera"}));
    EXPECT_EQ(scene->currentCamera, root(3));
    EXPECT_EQ(scene->sceneLength, 120.0f);
    // The planet is the first group, so the moon's parent index is 1.
    EXPECT_EQ(root(1)->currentMotion->parentGroupIndex, 1);  // "ParentObject planet"
    EXPECT_EQ(scene->getNumberOfLights(), 1);
    scene->treeSortParentObject(0);
    ASSERT_NE(scene->parentMulList, nullptr);
    // The list holds parent and child in turn, so a size of 2 is the single pair planet, then
    // moon.
    ASSERT_EQ(scene->parentMulList->size, 2);
    EXPECT_EQ(scene->parentMulList->getObject(0)->item, root(0));
    EXPECT_EQ(scene->parentMulList->getObject(1)->item, root(1));
}

// ---- Lights ----

class SceneLightsTest : public SceneLoadTest {
protected:
    // The light list as the names of its lights, and the names of its entries.
    std::vector<std::string> lights() {
        std::vector<std::string> out;
        // Walks count nodes from head. Each entry reads as the light root's name, "@", and the
        // entry's own name, which the cases expect to be the light's position in the list.
        ObjectElement<LightObject>* node = scene->lightList->head;
        for (int i = 0; i < scene->lightList->count; ++i, node = node->next) {
            out.push_back(text(node->object->item->name) + "@" + text(*node->name));
        }
        return out;
    }
};

TEST_F(SceneLightsTest, LightCarriedByTheCameraIsTheOnlyLight) {
    struct Case {
        std::string lights;
        std::vector<std::string> expected;
    } cases[] = {
        {light3("Lamp") + light3("Follow") + "ParentItem 30000001\n", {"Follow@0"}},
        // Carried by the camera first: the lights after it are not added.
        {light3("Follow") + "ParentItem 30000001\n" + light3("Lamp"), {"Follow@0"}},
        // Carried by the other camera: an ordinary light.
        {light3("Lamp") + light3("Follow") + "ParentItem 30000000\n", {"Lamp@0", "Follow@1"}},
    };
    for (const Case& c : cases) {
        makeScene(nullptr);
        loadScene("LWSC\n3\n" + c.lights + camera3("Other") + camera3("Camera"));
        ASSERT_EQ(scene->currentCamera, root(3)) << c.lights;
        // Counting twice must give the same list, so each count rebuilds the list rather than
        // appending to it.
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_EQ(scene->getNumberOfLights(), static_cast<int>(c.expected.size())) << c.lights;
            EXPECT_EQ(lights(), c.expected) << c.lights;
        }
        // disableLights reports as many lights as the list holds.
        EXPECT_EQ(scene->disableLights(), static_cast<int>(c.expected.size())) << c.lights;
    }
}

TEST_F(SceneLightsTest, LightsAreMadeVisibleAndNeedACamera) {
    loadScene("LWSC\n3\n" + light3("Lamp") + light3("Other"));
    // With no camera, counting finds no lights, leaves the list empty and leaves the hidden
    // light's visible flag at 0.
    root(0)->visible = 0;
    EXPECT_EQ(scene->getNumberOfLights(), 0);
    EXPECT_EQ(scene->disableLights(), 0);
    EXPECT_EQ(scene->lightList->count, 0);
    EXPECT_EQ(root(0)->visible, 0);

    makeScene(nullptr);
    loadScene("LWSC\n3\n" + light3("Lamp") + camera3("Camera"));
    // With a camera the hidden light is counted and its visible flag is set back to 1.
    root(0)->visible = 0;
    EXPECT_EQ(scene->getNumberOfLights(), 1);
    EXPECT_EQ(root(0)->visible, 1);

    // A scene without lights has an empty list, not a failure.
    makeScene(nullptr);
    loadScene("LWSC\n3\n" + camera3("Camera"));
    EXPECT_EQ(scene->getNumberOfLights(), 0);
}

TEST_F(SceneLightsTest, ParentCyclesOfLightsEnd) {
    // The first light names itself, the next two each other.
    loadScene("LWSC\n3\n" + light3("Self") + "ParentItem 20000000\n" + light3("A") + "ParentItem 20000002\n" +
              light3("B") + "ParentItem 20000001\n" + camera3("Camera"));
    // Indices count groups from 1, so Self points at 1, which is itself, A at 3, and B at 2.
    ASSERT_EQ(root(0)->currentMotion->parentGroupIndex, 1);
    ASSERT_EQ(root(1)->currentMotion->parentGroupIndex, 3);
    ASSERT_EQ(root(2)->currentMotion->parentGroupIndex, 2);
    EXPECT_EQ(scene->getNumberOfLights(), 3);
    scene->treeSortParentObject(0);
    // No group in a cycle reaches the top, so the ordering records no parent-child pairs.
    EXPECT_EQ(scene->parentMulList->size, 0);
}

// ---- Clock ----

namespace {

// A version-3 motion whose channel 0 moves from 0 to 5 over two seconds.
std::string movingMotion3() {
    // Channel 0 has two keys, value 0 at time 0 and value 5 at time 2.
    std::string block = "NumChannels 9\nChannel 0\n{ Envelope\n  2\n  Key 0 0 0 0 0 0 0 0 0\n"
                        "  Key 5 2 0 0 0 0 0 0 0\n  Behaviors 1 1\n}\n";
    // Channels 1 to 8 each get one key, with value 0 for channels 1 to 5 and 1 for channels 6 to
    // 8.
    const char* values[9] = {"0", "0", "0", "0", "0", "0", "1", "1", "1"};
    for (int c = 1; c < 9; ++c) block += singleKeyChannel(c, values[c]);
    return block;
}

}  // namespace

TEST_F(SceneLoadTest, ForceResetRestartsTheCameraAndEveryGroup) {
    loadScene("LWSC\n3\nPreviewLastFrame 60\nAddNullObject Box\n" + light3("Lamp") +
              "CameraName Camera\nCameraMotion\n" + movingMotion3());
    // The channel is kept so that its frame can be read after the reset.
    SplineOrLinear* cameraChannel = scene->currentCamera->currentMotion->getSplineOrLinear(0);
    // Advancing the camera motion by 10 moves the channel's scene frame to 10, which gives the
    // reset something to undo.
    scene->currentCamera->currentMotion->increaseTime(10.0f);
    ASSERT_EQ(cameraChannel->getSceneFrame(), 10.0f);
    scene->sceneTime = 12.0f;
    group(0)->time = 12.0f;

    scene->forceResetScene();
    EXPECT_EQ(scene->sceneTime, 0.0f);
    EXPECT_EQ(cameraChannel->getSceneFrame(), 0.0f);
    EXPECT_EQ(group(0)->time, 0.0f);

    // Without a camera nothing is reset.
    EngineObject3d* camera = scene->currentCamera;
    // forceResetScene does nothing without a camera. The camera is put back at the end so that the
    // rest of the test and teardown see the loaded scene.
    scene->currentCamera = nullptr;
    scene->sceneTime = 12.0f;
    group(0)->time = 12.0f;
    scene->forceResetScene();
    EXPECT_EQ(scene->sceneTime, 12.0f);
    EXPECT_EQ(group(0)->time, 12.0f);
    scene->currentCamera = camera;
}

TEST_F(SceneLoadTest, ResetSceneMovesTheClocksBackByTheLengthLessOne) {
    loadScene("LWSC\n3\nPreviewLastFrame 60\nAddNullObject Box\n" + camera3("Camera"));
    // A group added behind the scene's back is not counted by the reset.
    Object3d* late = new Object3d(nullptr, nullptr, nullptr, nullptr, scene->objectList);
    scene->objectList->addLast(late, String("late"));
    scene->sceneTime = 70.0f;
    group(0)->time = 65.0f;
    late->time = 65.0f;
    // The length is 60, so the clocks move back by 59: 70 becomes 11 and 65 becomes 6. The late
    // group keeps 65.
    scene->resetScene();
    EXPECT_EQ(scene->sceneTime, 11.0f);
    EXPECT_EQ(group(0)->time, 6.0f);
    EXPECT_EQ(late->time, 65.0f);
}

// ---- Operations on every group ----

TEST_F(SceneLoadTest, LightOptionAndLightMarkersReachEveryGroup) {
    ObjectLinkedList<LwoLoader> models;
    // Marker models are found by name in the list handed to makeScene; "light" is the marker for
    // lights.
    LwoLoader* marker = models.addLast(new LwoLoader(nullptr, nullptr, nullptr), String("light"));
    makeScene(&models);
    loadScene("LWSC\n3\nAddNullObject Box\n" + light3("Lamp") + light3("Lamp") + camera3("Camera"));
    ASSERT_EQ(groupCount(), 4);

    // The option reaches the root of every group, including the null, both lights and the camera.
    scene->setSceneLightOptionType(2);
    for (int i = 0; i < groupCount(); ++i) EXPECT_EQ(root(i)->lightOptionType, 2) << i;

    scene->showLights();
    // Lights of one name: the marker goes to the first group of that name.
    EXPECT_EQ(root(1)->model, marker);
    // The second light of the same name gets no marker model, but its lighting is switched off all
    // the same.
    EXPECT_EQ(root(2)->model, nullptr);
    EXPECT_EQ(root(1)->lighting, 0);
    EXPECT_EQ(root(2)->lighting, 0);
    EXPECT_EQ(root(0)->model, nullptr);
    // The scene is destroyed while the local model list its groups point into still exists.
    scene.reset();
}

// ---- Lookups and group operations ----

TEST_F(SceneLoadTest, LookupsByNameAndKind) {
    loadScene("LWSC\n3\nAddNullObject Target\n" + light3("Lamp") + camera3("Camera"));
    String lamp("Lamp");
    String target("Target");
    String unknown("Nobody");
    // The second argument is the item kind: "Lamp" is found as a light (kind 2) but not as an
    // object (kind 1).
    EXPECT_EQ(scene->getObject3d(lamp, 2), group(1));
    EXPECT_EQ(scene->getObject3d(lamp, 1), nullptr);
    EXPECT_EQ(scene->getObject3d(target, 1), group(0));

    scene->setCheckObject(target);
    EXPECT_EQ(scene->checkObject, root(0));
    scene->setCheckObject(unknown);
    // An unknown name leaves the earlier check object in place.
    EXPECT_EQ(scene->checkObject, root(0));

    scene->setCameraParentOptionToRotationOnly(lamp);
    EXPECT_EQ(root(1)->parentRotationOnly, 1);
    // An unknown name must simply be ignored.
    scene->setCameraParentOptionToRotationOnly(unknown);

    scene->setCameraZPosition(-5.0f);
    EXPECT_EQ(scene->currentCamera->defaultPositionZ, -5.0f);
}

TEST_F(SceneLoadTest, TextureNamesOnceInOrderOfFirstUse) {
    loadScene("LWSC\n3\nAddNullObject One\nAddNullObject Two\nAddNullObject Three\n");
    LwoLoader first(nullptr, nullptr, nullptr);
    LwoLoader second(nullptr, nullptr, nullptr);
    first.modelTextures = new ObjectLinkedList<SGIObject>();
    first.modelTextures->addLast(new SGIObject(nullptr), String("a.rgb"));
    second.modelTextures = new ObjectLinkedList<SGIObject>();
    second.modelTextures->addLast(new SGIObject(nullptr), String("b.rgb"));
    // "a.rgb" appears in both models, so the name list must hold it only once.
    second.modelTextures->addLast(new SGIObject(nullptr), String("a.rgb"));
    root(0)->lwoLoad(&first);
    root(2)->lwoLoad(&second);

    // Asking twice returns the scene's own textureNameList with the same two names, so the list is
    // rebuilt rather than extended.
    for (int call = 0; call < 2; ++call) {
        ObjectLinkedList<String>* names = scene->getTextureUsedList();
        ASSERT_EQ(names, scene->textureNameList);
        ASSERT_EQ(names->count, 2);
        EXPECT_EQ(text(*names->getObject(0)), "a.rgb");
        EXPECT_EQ(text(*names->getObject(1)), "b.rgb");
    }
    // The stack models are unhooked before the fixture's scene is destroyed.
    root(0)->model = nullptr;
    root(2)->model = nullptr;
}

TEST_F(SceneLoadTest, MarkerModelsForNullsAndBones) {
    ObjectLinkedList<LwoLoader> models;
    LwoLoader* nullMarker = models.addLast(new LwoLoader(nullptr, nullptr, nullptr), String("nullobject1"));
    LwoLoader* boneMarker = models.addLast(new LwoLoader(nullptr, nullptr, nullptr), String("bone"));
    makeScene(&models);
    // The bone's "ParentItem 10000000" names the first object, "Target".
    loadScene("LWSC\n3\nAddNullObject Target\nAddBone BoneName Upper\nParentItem 10000000\n");
    ASSERT_EQ(groupCount(), 2);

    scene->showNulls();
    EXPECT_EQ(root(0)->model, nullMarker);
    EXPECT_EQ(root(0)->lighting, 0);
    scene->showBones();
    EXPECT_EQ(root(1)->model, boneMarker);
    EXPECT_EQ(root(1)->lighting, 0);
    // Bone markers also switch off the depth buffer of their root.
    EXPECT_EQ(root(1)->zBuffer, 0);
    scene.reset();
}

TEST_F(SceneLoadTest, BackgroundPictureIsFoundOrMadeOnce) {
    ObjectLinkedList<SGI> pictures;
    // The third constructor argument is the list that takes ownership of background pictures made
    // by the scene.
    Scene3d withPictures(nullptr, nullptr, &pictures, nullptr, nullptr, nullptr, true);
    String name("data/texturer/back.rgb");
    SGI* made = withPictures.loadBackgroundPicture(name);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(pictures.count, 1);
    // A second request for the same name returns the picture already in the list instead of making
    // a new one.
    EXPECT_EQ(withPictures.loadBackgroundPicture(name), made);
    EXPECT_EQ(pictures.count, 1);
    EXPECT_EQ(withPictures.backgroundPicture, made);

    // Without the engine's list nothing is made that nobody would own.
    EXPECT_EQ(scene->loadBackgroundPicture(name), nullptr);
}

TEST_F(SceneLoadTest, ResetAnotherRootFreesTheRecordsNotTheItems) {
    loadScene("LWSC\n3\nAddNullObject A\nAddNullObject B\n");
    // Root A is given a record that points at root B, and the scene's list records A by name.
    root(0)->anotherRoot = new AnotherRootObject(String("B"), root(1));
    scene->anotherRootList->addLast(new Object3dChildObject(root(0)), String("A"));
    // Clearing empties the list and A's pointer, but both groups stay in the scene.
    scene->resetAnotherRoot();
    EXPECT_EQ(scene->anotherRootList->count, 0);
    EXPECT_EQ(root(0)->anotherRoot, nullptr);
    EXPECT_EQ(groupCount(), 2);
}

TEST_F(SceneLoadTest, FrontTextAndItsPosition) {
    // The last three arguments are the colour, so the final 3 ends up in textBlue.
    scene->initFrontText(String("12 fps"), 3, 4, 1, 2, 3);
    EXPECT_EQ(text(scene->frontText), "12 fps");
    EXPECT_EQ(scene->frontTextX, 3);
    EXPECT_EQ(scene->textBlue, 3);
    // Called with only a string, the text is emptied but the position set earlier stays.
    scene->initFrontText(String());
    EXPECT_EQ(scene->frontText.length, 0);
    EXPECT_EQ(scene->frontTextX, 3);
}

// ---- Destruction ----

// Every path that fills or changes the scene's lists, then the scene goes:
// the sanitizer build reports a group freed twice, a read after free or a
// leak.
TEST_F(SceneLoadTest, DestructionAfterEveryPathFreesEachThingOnce) {
    // Five groups are built: pyramid, Box parented to pyramid, the bone Upper parented to Box,
    // Lamp carried by the first camera, and Camera.
    loadScene("LWSC\n3\nPreviewLastFrame 30\nAddNullObject pyramid\nAddNullObject Box\nObjectMotion\n" +
              restMotion3() + "ParentItem 10000000\nAddBone BoneName Upper\nParentItem 10000001\n" +
              light3("Lamp") + "ParentItem 30000000\n" + camera3("Camera"));
    ASSERT_EQ(groupCount(), 5);
    std::string other = write("other.lws", "LWSC\n3\n" + camera3("Extra"));
    String otherName(other.c_str());
    scene->addCamera(otherName);

    // The frame run's visibility path borrows groups into the visible list.
    for (int frame = 0; frame < 2; ++frame) {
        // Fills the visible list from the draw list and orders through that list, as a frame run
        // does.
        for (int i = 0; i < scene->drawCount; ++i) scene->visibleList->setObject(scene->drawList->getObject(i)->group, i);
        scene->treeSortParentObject(0, scene->visibleList, scene->drawCount);
        scene->getNumberOfLights();
    }
    // Adds a record in the list and a record on the Lamp root that points at Box, which is removed
    // next.
    scene->anotherRootList->addLast(new Object3dChildObject(root(3)), String("Lamp"));
    root(3)->anotherRoot = new AnotherRootObject(String("Box"), root(1));

    String box("Box");
    // Box moves into detachedGroups, but the visible list and the record still refer to it.
    scene->removeObject(box);
    scene->visibleList->setObject(group(0), 0);
    // The check object is pointed at the detached group's root, so destruction has to cope with a
    // reference into detachedGroups.
    scene->checkObject = scene->detachedGroups.getObject(box)->root;
    scene->treeSortParentObject(0);
    scene->getNumberOfLights();
    scene->getTextureUsedList();
    scene->resetAnotherRoot();
    scene.reset();
}
