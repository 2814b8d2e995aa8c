#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SceneReaderFixture.h"

namespace {

void expectNear(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance,
                const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " " << i;
}

}  // namespace

// ---- Scene files of our own, in both versions ----

TEST_F(SceneReaderTest, SampleSceneVersionThree) {
    loadFixture("scenes/sample3.lws");
    EXPECT_EQ(reader->formatVersion, 1);
    EXPECT_EQ(reader->previewFirstFrame, 0);
    EXPECT_EQ(reader->previewLastFrame, 120);
    ASSERT_EQ(groupNames(), std::vector<std::string>({"planet", "moon", "Sun", "(unnamed)"}));
    const int kinds[] = {1, 1, 2, 3};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(root(i)->itemKind, kinds[i]) << i;

    // The planet turns once, linearly, until its last key near frame 117.
    SplineOrLinearHandler* planet = root(0)->currentMotion;
    expectNear(keyValues(planet, 3), {0.0f, 360.0f}, 0.001f, "planet heading");
    expectNear(keyFrames(planet, 3), {0.0f, 117.0f}, 0.001f, "planet frames");
    EXPECT_EQ(linearFlags(planet, 3), std::vector<int>({1, 1}));
    EXPECT_EQ(planet->proportional, 1);

    SplineOrLinearHandler* moon = root(1)->currentMotion;
    EXPECT_EQ(moon->parentGroupIndex, 1);
    EXPECT_EQ(moon->groupParentItemKind, 1);
    EXPECT_EQ(moon->groupParentItemNumber, 1);

    EngineObject3d* sun = root(2);
    EXPECT_EQ(sun->diffuseColour[0], 1.0f);
    EXPECT_EQ(sun->diffuseColour[2], 1.0f);
    EXPECT_FLOAT_EQ(sun->ambientColour[1], 0.2f);
    EXPECT_FLOAT_EQ(scene->ambientRed, 0.2f);

    EXPECT_EQ(text(root(3)->name), "(unnamed)");
    expectNear(keyValues(root(3)->currentMotion, 2), {-10.0f, -7.0f}, 0.0001f, "camera z");
}

TEST_F(SceneReaderTest, SampleSceneVersionOne) {
    loadFixture("scenes/sample1.lws");
    EXPECT_EQ(reader->formatVersion, 0);
    // The camera keeps the name after "CameraMotion".
    ASSERT_EQ(groupNames(), std::vector<std::string>({"planet", "moon", "Sun", "Camera"}));

    SplineOrLinearHandler* planet = root(0)->currentMotion;
    EXPECT_EQ(keyValues(planet, 3), std::vector<float>({0.0f, 360.0f}));
    EXPECT_EQ(keyFrames(planet, 3), std::vector<float>({0.0f, 117.0f}));
    EXPECT_EQ(linearFlags(planet, 3), std::vector<int>({1, 1}));
    EXPECT_EQ(planet->getEndBehavior(3), 1);
    EXPECT_EQ(planet->proportional, 0);

    SplineOrLinearHandler* moon = root(1)->currentMotion;
    EXPECT_EQ(moon->parentByName, 1);
    EXPECT_EQ(text(moon->parentName), "planet");
    EXPECT_EQ(keyValues(moon, 6), std::vector<float>({0.5f}));

    EngineObject3d* sun = root(2);
    EXPECT_EQ(sun->diffuseColour[1], 1.0f);  // "LgtIntensity 0.0" is the full colour
    EXPECT_FLOAT_EQ(sun->ambientColour[0], 0.2f);
    EXPECT_EQ(keyValues(sun->currentMotion, 3), std::vector<float>({30.0f}));
    EXPECT_EQ(root(3)->itemKind, 3);
}

// ---- The sample demo's scenes ----

TEST_F(SceneReaderTest, DemoIntroScene) {
    loadCopyOf(std::string(DEMOPLAYER_SAMPLE_DATA) + "/Scene/intro.lws");
    EXPECT_EQ(reader->formatVersion, 0);
    EXPECT_EQ(reader->previewLastFrame, 201);
    ASSERT_EQ(groupNames(), std::vector<std::string>({"logo", "cube", "ring", "ball", "Sun", "(unnamed)"}));
    EXPECT_EQ(root(5)->itemKind, 3);
    EXPECT_EQ(root(4)->diffuseColour[0], 1.0f);
    EXPECT_EQ(root(4)->ambientColour[0], 0.5f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(root(i)->currentMotion->getEndBehavior(0), 1) << i;
}

TEST_F(SceneReaderTest, DemoMachineScene) {
    loadCopyOf(std::string(DEMOPLAYER_SAMPLE_DATA) + "/Scene/machine.lws");
    EXPECT_EQ(reader->formatVersion, 1);
    ASSERT_EQ(groupNames(), std::vector<std::string>({"lavawall", "disc", "Spinner", "arm", "crate", "tentacle",
                                                      "Bone1", "Bone2", "glass", "KeyLight", "FillLight",
                                                      "(unnamed)"}));
    const int kinds[] = {1, 1, 1, 1, 1, 1, 4, 4, 1, 2, 2, 3};
    for (int i = 0; i < groupCount(); ++i) EXPECT_EQ(root(i)->itemKind, kinds[i]) << i;
    // The spinner hangs from the disc, the second bone from the first.
    EXPECT_EQ(root(2)->currentMotion->parentGroupIndex, 2);
    EXPECT_EQ(root(2)->currentMotion->groupParentItemKind, 1);
    SplineOrLinearHandler* bone2 = root(7)->currentMotion;
    EXPECT_EQ(bone2->groupParentItemKind, 4);
    EXPECT_EQ(bone2->groupParentItemNumber, 1);
    EXPECT_EQ(bone2->groupParentObjectNumber, 6);
    EXPECT_EQ(root(6)->boneOwner, root(5));
    EXPECT_EQ(root(7)->boneOwner, root(5));
    EXPECT_EQ(root(7)->boneRestLength, 3.0f);
    EXPECT_EQ(root(10)->lightType, 1);
    EXPECT_EQ(reader->currentCamera, root(11));
}

// ---- LightWave scene files made by other tools ----

// Version 3: the object, the camera and every key of their channels as the
// file writes them. Its "ShowLight" line has five values, so "LightMotion"
// is not the sixth word after "AddLight" and no light is made.
TEST_F(SceneReaderTest, LightWaveVersionThreeFile) {
    loadFixture("lightwave/scenes/move_x_oldformat_6.lws");
    EXPECT_EQ(reader->formatVersion, 1);
    EXPECT_EQ(reader->previewLastFrame, 60);
    EXPECT_FLOAT_EQ(scene->ambientRed, 0.05f);
    // The path is a plain file name, kept whole.
    ASSERT_EQ(groupNames(), std::vector<std::string>({"simple_cube", "(unnamed)"}));
    EXPECT_EQ(reader->currentLight, nullptr);

    SplineOrLinearHandler* cube = root(0)->currentMotion;
    ASSERT_NE(cube, nullptr);
    expectNear(keyValues(cube, 0), {0.0f, 2.0691125f, -2.3748658f}, 1e-5f, "x");
    expectNear(keyFrames(cube, 0), {0.0f, 20.0f, 40.0f}, 1e-3f, "x frames");
    EXPECT_EQ(linearFlags(cube, 0), std::vector<int>({0, 0, 0}));
    expectNear(keyValues(cube, 1), {-0.04f}, 1e-6f, "y");
    expectNear(keyValues(cube, 6), {0.97975808f}, 1e-6f, "scale x");
    expectNear(keyValues(cube, 7), {0.88587332f}, 1e-6f, "scale y");
    expectNear(keyValues(cube, 8), {0.95491594f}, 1e-6f, "scale z");
    EXPECT_EQ(cube->getPreBehavior(0), 1);
    EXPECT_EQ(cube->getEndBehavior(0), 1);
    EXPECT_EQ(cube->proportional, 0);

    EngineObject3d* camera = root(1);
    EXPECT_EQ(camera->itemKind, 3);
    SplineOrLinearHandler* view = camera->currentMotion;
    EXPECT_EQ(view->channels->size, 6);
    expectNear(keyValues(view, 0), {-0.1f}, 1e-6f, "camera x");
    expectNear(keyValues(view, 1), {0.95f}, 1e-6f, "camera y");
    expectNear(keyValues(view, 2), {-6.384f}, 1e-5f, "camera z");
}

// Versions 2 and 5 are read as version "1": their motion blocks have another
// shape and are misread, which must stay harmless.
TEST_F(SceneReaderTest, LightWaveFilesOfOtherVersionsLoadHarmlessly) {
    const char* files[] = {
        "move_x.lws",            "move_x_oldformat_56.lws",      "move_x_oldformat_6.lws",
        "move_x_post_constant.lws", "move_x_post_linear.lws",    "move_x_post_repeat.lws",
        "move_x_post_reset.lws", "move_xz_hermite.lws",          "move_xz_linear.lws",
        "move_xz_spline.lws",    "move_xz_stepped.lws",          "move_y_pre_ofrep_post_osc.lws",
    };
    for (const char* file : files) {
        makeScene(nullptr);
        loadFixture(std::string("lightwave/scenes/") + file);
        EXPECT_EQ(reader->input, nullptr) << file;
        ASSERT_EQ(groupCount(), 2) << file;
        EXPECT_EQ(root(0)->itemKind, 1) << file;
        EXPECT_EQ(root(1)->itemKind, 3) << file;
        for (int i = 0; i < groupCount(); ++i) EXPECT_NE(root(i)->currentMotion, nullptr) << file;
    }

    makeScene(nullptr);
    loadFixture("lightwave/scenes/move_x_oldformat_56.lws");
    EXPECT_EQ(reader->formatVersion, 0);
    EXPECT_FLOAT_EQ(scene->ambientRed, 12.75f);  // 255 x 0.05
    EXPECT_EQ(groupNames(), std::vector<std::string>({"simple_cube", "(unnamed)"}));

    makeScene(nullptr);
    loadFixture("lightwave/scenes/move_y_pre_ofrep_post_osc.lws");
    EXPECT_EQ(reader->formatVersion, 0);
    EXPECT_EQ(reader->previewFirstFrame, -240);
}

// The cube's x keys lie at 0, 2/3 and 4/3 seconds, read as frames 0,
// 19.99999 and 39.99998, with the end behaviour constant. The channel's
// length is the last key's frame rounded down (39), and constant holds the
// value at one frame before that: from the last key on, the cube stands at
// its frame-38 place, a step back from frame 39, never at the last key's
// value.
TEST_F(SceneReaderTest, LightWaveVersionThreeKeysHoldBeforeTheirLastKey) {
    loadFixture("lightwave/scenes/move_x_oldformat_6.lws");
    SplineOrLinearHandler* cube = root(0)->currentMotion;
    ASSERT_NE(cube, nullptr);
    std::vector<float> x(1, 0.0f);  // x[f]: the value at scene frame f
    for (int frame = 1; frame <= 60; ++frame) {
        cube->behaviorHandler(1.0f, 0.0f, 60.0f);
        x.push_back(cube->getChannelValue(0));
    }
    EXPECT_NEAR(x[20], 2.0691125f, 1e-3f);  // on the middle key
    EXPECT_LT(x[39], x[38]);                // still falling toward -2.3748658
    EXPECT_GT(x[39], -2.3748658f);
    for (int frame = 40; frame <= 60; ++frame) EXPECT_EQ(x[frame], x[38]) << frame;
}

// The third-party scene with offset repeat before the first key: the cube's
// y keys lie at 0, 1 and 1.7 seconds (frames 0, 29.99999 and 50.99999) with
// values 0, 0 and 0.989, and the scene starts at -240, so the first key is
// at scene frame 240 and the loops before it start at 40, 90, 140 and 190,
// each one rise lower than the next. The header says version 5, which is
// read with the older grammar; the envelopes have the version-3 shape, so
// the file is read here as version 3. Played in quarter frames, the cube
// must not jump by a rise at the end of a loop: no step before the first key
// is larger than the steepest one-frame step of the curve itself (the key
// range is cut to 50 whole frames of its 51, so a loop ends a little short of
// the last key's value).
TEST_F(SceneReaderTest, LightWaveOffsetRepeatBeforeTheFirstKeyHasNoJumps) {
    std::string text = contents(std::string(DEMOPLAYER_FIXTURES) + "/lightwave/scenes/move_y_pre_ofrep_post_osc.lws");
    ASSERT_EQ(text.compare(0, 7, "LWSC\n5\n"), 0);
    text.replace(0, 7, "LWSC\n3\n");
    scene->lwsLoad(write("scene.lws", text).c_str());
    ASSERT_GE(groupCount(), 1);
    EngineObject3d* cube = root(0);
    ASSERT_NE(cube->currentMotion, nullptr);
    EXPECT_EQ(cube->currentMotion->getPreBehavior(1), 4);
    EXPECT_EQ(scene->firstFrame, -240.0f);

    // y[i]: the cube's y at scene frame i / 4, up to the frame before its
    // last key.
    std::vector<float> y(1, 0.0f);
    for (int i = 1; i < 290 * 4; ++i) {
        cube->increaseTime(0.25f, scene->firstFrame, scene->sceneLength);
        y.push_back(cube->currentMotion->getChannelValue(1));
    }
    EXPECT_EQ(y[240 * 4], 0.0f);  // on the first key

    float steepestFrameStep = 0.0f;
    for (size_t i = 240 * 4; i + 4 < y.size(); ++i) {
        steepestFrameStep = std::max(steepestFrameStep, std::fabs(y[i + 4] - y[i]));
    }
    for (size_t i = 2; i <= 240 * 4; ++i) {
        ASSERT_LE(std::fabs(y[i] - y[i - 1]), steepestFrameStep)
            << "between scene frames " << (i - 1) / 4.0f << " and " << i / 4.0f;
    }
}
