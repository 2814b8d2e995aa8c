/*
 * Tests how the scene reader turns light, ambient and camera keywords into scene items, by loading
 * short scene texts through the shared fixture and checking what it leaves on the reader, the
 * scene and each item's motion handler. Light blocks come from light3 and light1, which write a
 * light in the version-3 and version-1 layouts, each followed by the fixture's rest motion. Most
 * tests loop over cases and call makeScene before each load, so every case starts from a new
 * scene. The AddLight test instead feeds words straight to computeAddLight and checks which word
 * the reader is left at.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SceneReaderFixture.h"

namespace {

// Version-3 light block: LightMotion carries no name, so the light is named by the word after
// LightName, as the version-1 AddLight cases below show with Sun.
std::string light3(const char* name) {
    return std::string("AddLight\nLightName ") + name + "\nShowLight 0 5\nLightMotion\n" + restMotion3();
}

// Version-1 light block: the word after LightName is only a placeholder; the name given here
// follows LightMotion, with 9 after it, and that word names the light, as the version-0 AddLight
// case shows with Lamp.
std::string light1(const char* name) {
    return std::string("AddLight\nLightName x\nShowLight 0 5\nLightMotion ") + name + " 9\n" + restMotion1();
}

struct Colour {
    float r, g, b;
};

}  // namespace

// ---- Light colours ----

TEST_F(SceneReaderTest, LightColoursAtTheIntensityKeyword) {
    // Each case gives a scene text and the colours the last light must hold. Worked numbers: in
    // version 1, 255 255 255 at intensity 1.0 gives 255/255 + 1 = 2, and 255 0 51 at intensity 0
    // gives 1, 0, 0.2; in version 3, 1 0.5 0 at intensity 2 gives 2, 1, 0. A scene ambient of 255
    // 51 0 at 0.5 reaches the light as 0.5, 0.1, 0.
    struct Case {
        std::string text;
        Colour diffuse;
        Colour ambient;
    } cases[] = {
        // Version 1: colours 0..255, the intensity adds to one full colour.
        {"LWSC\n1\n" + light1("Sun") + "LightColor 255 255 255\nLgtIntensity 1.0\n", {2, 2, 2}, {1, 1, 1}},
        {"LWSC\n1\n" + light1("Sun") + "LightColor 255 0 51\nLgtIntensity 0.0\n", {1, 0, 0.2f}, {1, 1, 1}},
        {"LWSC\n1\nAmbientColor 255 51 0\nAmbIntensity 0.5\n" + light1("Sun") +
             "LightColor 255 255 255\nLgtIntensity 0\n",
         {1, 1, 1}, {0.5f, 0.1f, 0}},
        // Version 3: colours 0..1, the intensity scales them.
        {"LWSC\n3\n" + light3("Sun") + "LightColor 1 0.5 0\nLightIntensity 2\n", {2, 1, 0}, {255, 255, 255}},
        {"LWSC\n3\nAmbientColor 1 1 1\nAmbientIntensity 0.5\n" + light3("Sun") +
             "LightColor 1 1 1\nLightIntensity 1\n",
         {1, 1, 1}, {0.5f, 0.5f, 0.5f}},
        // The light's ambient is taken at its intensity line.
        {"LWSC\n3\n" + light3("Sun") + "LightColor 1 1 1\nLightIntensity 1\nAmbientColor 1 1 1\n"
             "AmbientIntensity 0.5\n",
         {1, 1, 1}, {255, 255, 255}},
        // Without a colour line the colour words are empty.
        {"LWSC\n3\n" + light3("Sun") + "LgtIntensity 1\n", {0, 0, 0}, {255, 255, 255}},
    };
    // currentLight is the last light read; ASSERT_NE stops the case before a null light would be
    // dereferenced.
    for (const Case& c : cases) {
        makeScene(nullptr);
        load(c.text);
        ASSERT_NE(reader->currentLight, nullptr) << c.text;
        EngineObject3d* light = reader->currentLight;
        EXPECT_FLOAT_EQ(light->diffuseColour[0], c.diffuse.r) << c.text;
        EXPECT_FLOAT_EQ(light->diffuseColour[1], c.diffuse.g) << c.text;
        EXPECT_FLOAT_EQ(light->diffuseColour[2], c.diffuse.b) << c.text;
        EXPECT_FLOAT_EQ(light->ambientColour[0], c.ambient.r) << c.text;
        EXPECT_FLOAT_EQ(light->ambientColour[1], c.ambient.g) << c.text;
        EXPECT_FLOAT_EQ(light->ambientColour[2], c.ambient.b) << c.text;
    }
}

// Version-1 scene ambient is colour times intensity with no division by 255, unlike a light's
// ambient: 10, 20, 30 at 0.5 give 5, 10, 15.
TEST_F(SceneReaderTest, AmbientKeywordsSetTheScenesAmbient) {
    load("LWSC\n1\nAmbientColor 10 20 30\nAmbIntensity 0.5\n");
    EXPECT_EQ(scene->ambientRed, 5.0f);
    EXPECT_EQ(scene->ambientGreen, 10.0f);
    EXPECT_EQ(scene->ambientBlue, 15.0f);
    // The colour alone changes nothing until the next intensity.
    makeScene(nullptr);
    // Without an intensity line the scene keeps the ambient red of 1.0 that a new scene has here.
    load("LWSC\n3\nAmbientColor 0.5 0.5 0.5\n");
    EXPECT_EQ(scene->ambientRed, 1.0f);
}

// Angles are stored as their cosines: 60 gives 0.5 and 0 gives 1. The light type stays 2 after the
// later 2.5 line.
TEST_F(SceneReaderTest, LightSettings) {
    load("LWSC\n3\n" + light3("Spot") +
         "LightType 2\nLightType 2.5\nLightConeAngle 60\nLightEdgeAngle 0\nLightRange 5\nLightFalloff 0.25\n");
    EngineObject3d* light = reader->currentLight;
    EXPECT_EQ(light->lightType, 2);
    EXPECT_FLOAT_EQ(light->coneAngleCos, 0.5f);
    EXPECT_EQ(light->edgeAngleCos, 1.0f);
    EXPECT_EQ(light->lightRange, 5.0f);
    EXPECT_EQ(light->lightFalloff, 0.25f);
}

// Light keywords before the first AddLight have no light to act on, so the light made afterwards
// keeps type 0 and a black diffuse colour.
TEST_F(SceneReaderTest, LightKeywordsBeforeAnyLightAreSkipped) {
    load("LWSC\n3\nLightType 2\nLightColor 1 1 1\n" + light3("Sun") + "LightIntensity 1\n");
    EXPECT_EQ(reader->currentLight->lightType, 0);
    EXPECT_EQ(reader->currentLight->diffuseColour[0], 0.0f);
}

// ---- The "AddLight" window ----

TEST_F(SceneReaderTest, AddLightReadsExactlySixWords) {
    // Each case gives the words fed after the AddLight keyword, the expected light name (null when
    // no light is made) and the word the reader must be at afterwards. In both null cases that is
    // the seventh word, so exactly six were taken: for example 20000000, LightName, Sun,
    // ShowLight, 0, 5 leave LightMotion next.
    struct Case {
        int version;
        std::string block;
        const char* light;  // null: no light is made
        const char* next;   // the word the block leaves next
    } cases[] = {
        {1, "LightName Sun ShowLight 0 5 LightMotion " + restMotion3() + "after", "Sun", "after"},
        {1, "LightName Sun ShowLight 0 5 SchematicPosition 1 2 LightMotion " + restMotion3() + "after", "Sun",
         "after"},
        {1, "20000000 LightName Sun ShowLight 0 5 LightMotion", nullptr, "LightMotion"},
        {1, "LightName Sun ShowLight 1 -1 0.9 0.3 0.9 LightMotion", nullptr, "0.3"},
        {0, "LightName Sun ShowLight 0 5 LightMotion Lamp 9 " + restMotion1() + "after", "Lamp", "after"},
    };
    for (const Case& c : cases) {
        makeScene(nullptr);
        feed(c.block, c.version);
        String keyword("AddLight");
        // computeAddLight is called directly, so only the fed words are read. A light that is made
        // becomes the root of group 0, gets a group name with Group appended, and holds its motion
        // in currentMotion with no motion list.
        reader->computeAddLight(keyword, String());
        EXPECT_EQ(nextWord(), c.next) << c.block;
        if (c.light == nullptr) {
            EXPECT_EQ(reader->currentLight, nullptr) << c.block;
            EXPECT_EQ(groupCount(), 0) << c.block;
            continue;
        }
        ASSERT_EQ(groupNames(), std::vector<std::string>({c.light})) << c.block;
        EngineObject3d* light = root(0);
        EXPECT_EQ(light, reader->currentLight);
        EXPECT_EQ(light, reader->currentItem);
        EXPECT_EQ(light->itemKind, 2);
        EXPECT_EQ(text(light->name), c.light);
        EXPECT_EQ(text(light->groupName), std::string(c.light) + "Group");
        EXPECT_EQ(light->owner, group(0));
        ASSERT_NE(light->currentMotion, nullptr);
        EXPECT_EQ(light->motionList, nullptr);
    }
}

// Lights with the same name are not merged: each gets its own group and root.
TEST_F(SceneReaderTest, LightsOfOneNameGetAGroupEach) {
    load("LWSC\n3\n" + light3("Sun") + light3("Sun"));
    EXPECT_EQ(groupNames(), std::vector<std::string>({"Sun", "Sun"}));
    EXPECT_NE(root(0), root(1));
}

// ---- Camera ----

TEST_F(SceneReaderTest, CameraNamesAndGroups) {
    // cameraGroup is the index of the group the camera ends in. In version 3 the name Camera
    // becomes (unnamed) while any other name is kept; in version 1 the word after CameraMotion
    // names the camera.
    struct Case {
        std::string text;
        std::vector<std::string> groups;
        int cameraGroup;
        const char* cameraName;
    } cases[] = {
        {"LWSC\n3\nCameraName Camera\nCameraMotion\n" + restMotion3(), {"(unnamed)"}, 0, "(unnamed)"},
        {"LWSC\n3\nCameraName Camera2\nCameraMotion\n" + restMotion3(), {"Camera2"}, 0, "Camera2"},
        {"LWSC\n1\nCameraName Camera\nCameraMotion Cam 9\n" + restMotion1(), {"Cam"}, 0, "Cam"},
        // A version-1 light and camera LightWave names alike share a group.
        {"LWSC\n1\n" + light1("(unnamed)") + "CameraMotion (unnamed) 9\n" + restMotion1(), {"(unnamed)"}, 0,
         "(unnamed)"},
        // A camera named like an earlier group joins the first of them.
        {"LWSC\n3\n" + light3("Sun") + light3("Sun") + "CameraName Sun\nCameraMotion\n" + restMotion3(),
         {"Sun", "Sun"}, 0, "Sun"},
    };
    // The camera must be the last child of its group, and currentGroup and currentItem must point
    // at that group and that camera.
    for (const Case& c : cases) {
        makeScene(nullptr);
        load(c.text);
        ASSERT_EQ(groupNames(), c.groups) << c.text;
        EngineObject3d* camera = reader->currentCamera;
        ASSERT_NE(camera, nullptr) << c.text;
        EXPECT_EQ(camera->itemKind, 3) << c.text;
        EXPECT_EQ(text(camera->name), c.cameraName) << c.text;
        EXPECT_EQ(text(reader->cameraName), c.cameraName) << c.text;
        EXPECT_EQ(reader->currentItem, camera) << c.text;
        EXPECT_EQ(reader->currentGroup, group(c.cameraGroup)) << c.text;
        EXPECT_EQ(group(c.cameraGroup)->children->getObject(group(c.cameraGroup)->children->size - 1), camera);
        EXPECT_NE(camera->currentMotion, nullptr) << c.text;
    }
}

// A camera named like an existing group is added as a child of that group rather than a new root:
// the light stays root and the group holds two children.
TEST_F(SceneReaderTest, CameraJoiningAGroupLeavesItsRoot) {
    load("LWSC\n3\n" + light3("Sun") + "CameraName Sun\nCameraMotion\n" + restMotion3());
    ASSERT_EQ(groupCount(), 1);
    EXPECT_EQ(root(0)->itemKind, 2);
    EXPECT_EQ(group(0)->children->size, 2);
}

// The camera gets the scene's group list even when nothing comes before it;
// after a light it also gets that light's group as its siblings.
TEST_F(SceneReaderTest, CameraSceneLists) {
    load("LWSC\n3\nCameraName Cam\nCameraMotion\n" + restMotion3());
    EXPECT_EQ(reader->currentCamera->sceneTrees, scene->objectList);
    EXPECT_EQ(reader->currentCamera->siblings, nullptr);

    makeScene(nullptr);
    load("LWSC\n3\n" + light3("Sun") + "CameraName Cam\nCameraMotion\n" + restMotion3());
    EXPECT_EQ(reader->currentCamera->sceneTrees, scene->objectList);
    EXPECT_EQ(reader->currentCamera->siblings, group(0)->children);
}

// The text ends on the camera's last value word with no motion after it, so no camera and no group
// is made.
TEST_F(SceneReaderTest, CameraMotionNeedsTextAfterIt) {
    load("LWSC\n1\nCameraMotion Cam 9");
    EXPECT_EQ(reader->currentCamera, nullptr);
    EXPECT_EQ(groupCount(), 0);
}

// ---- Parents of lights and cameras ----

TEST_F(SceneReaderTest, LightAndCameraParents) {
    // Each case adds parent lines under the light or the camera; -1 means no parent group.
    // Identifiers are read as hexadecimal: 10000002 reads as 2 and the camera stores index 3,
    // while 30000000 reads as 0 and the light stores index 1 with kind 3. A camera parent that is
    // no identifier, such as 5 or Null, is kept as a name instead.
    struct Case {
        const char* lightLines;
        const char* cameraLines;
        int lightGroupIndex;
        int lightKind;
        int cameraGroupIndex;
        const char* cameraParentName;
    } cases[] = {
        {"ParentItem 30000000\n", "", 1, 3, -1, ""},
        {"ParentItem Null\n", "", -1, 0, -1, ""},  // a light's parent name is ignored
        {"", "ParentItem 10000002\n", -1, 0, 3, ""},
        {"", "ParentItem 5\n", -1, 0, -1, "5"},
        {"", "ParentObject Null\n", -1, 0, -1, "Null"},
    };
    for (const Case& c : cases) {
        std::string lines = std::string(c.lightLines) + c.cameraLines;
        makeScene(nullptr);
        load("LWSC\n3\n" + light3("Sun") + c.lightLines + "CameraName Cam\nCameraMotion\n" + restMotion3() +
             c.cameraLines);
        SplineOrLinearHandler* light = reader->currentLight->currentMotion;
        SplineOrLinearHandler* camera = reader->currentCamera->currentMotion;
        EXPECT_EQ(light->parentGroupIndex, c.lightGroupIndex) << lines;
        EXPECT_EQ(light->groupParentItemKind, c.lightKind) << lines;
        EXPECT_EQ(light->parentByName, 0) << lines;
        EXPECT_EQ(camera->parentGroupIndex, c.cameraGroupIndex) << lines;
        EXPECT_EQ(text(camera->parentName), c.cameraParentName) << lines;
    }
}

// In version 1 a light's ParentObject number is stored as it stands: 3 gives index 3 and kind 0.
TEST_F(SceneReaderTest, VersionOneLightParentIsAPlainNumber) {
    load("LWSC\n1\n" + light1("Sun") + "ParentObject 3\n");
    EXPECT_EQ(reader->currentLight->currentMotion->parentGroupIndex, 3);
    EXPECT_EQ(reader->currentLight->currentMotion->groupParentItemKind, 0);
}

// ---- Cameras of another file ----

TEST_F(SceneReaderTest, CamerasOfAnotherFile) {
    // computeCamera given a file name reads that file's cameras into new groups after the loaded
    // ones, naming Camera as (unnamed). It closes the input and leaves the file's scrambled copy
    // beside it, as a normal load does.
    load("LWSC\n3\n" + light3("Sun"));
    std::string other = write("other.lws", "LWSC\n3\nCameraName Camera\nCameraMotion\n" + restMotion3() +
                                                "EndBehavior 2\nCameraName Second\nCameraMotion\n" + restMotion3());
    String otherName(other.c_str());
    reader->computeCamera(otherName);
    ASSERT_EQ(groupNames(), std::vector<std::string>({"Sun", "(unnamed)", "Second"}));
    EXPECT_EQ(root(1)->itemKind, 3);
    EXPECT_EQ(root(2)->itemKind, 3);
    // Here the camera's "EndBehavior" counts in both versions.
    EXPECT_EQ(root(1)->currentMotion->getEndBehavior(0), 2);
    EXPECT_EQ(reader->input, nullptr);
    EXPECT_TRUE(std::filesystem::exists(path("other.ch")));
}
