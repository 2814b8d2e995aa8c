// Commands that name a scene: the common look-up with its defaults, and the
// display and render options they set.
#include <gtest/gtest.h>

#include <functional>

#include "EngineFolder.h"
#include "assets/SGI.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "render/Fire.h"
#include "scenes/Scene3d.h"

namespace {

// Each test starts from the placed quad scene, loaded as software scene "quad", with its group
// "quad" and that group's root item kept in the fields below; the scene file must be written
// before addSceneSoftware reads it.
class SceneOptionsTest : public EngineFolderTest {
protected:
    void SetUp() override {
        EngineFolderTest::SetUp();
        placeQuadScene();
        makeEngine();
        engine3d->addSceneSoftware(String("quad"), String("quad"));
        scene = engine3d->getScene(String("quad"));
        String name("quad");
        group = scene->getObject3d(name);
        item = group->root;
    }

    // Every option a command of this family can set, as one text.
    std::string state(Scene3d* s) {
        // Takes the first group and its root, or null when the scene has no groups; in that case
        // the item and group options are left out of the text.
        EngineObject3d* i = s->objectList->size > 0 ? s->objectList->getObject(0)->root : nullptr;
        Object3d* g = s->objectList->size > 0 ? s->objectList->getObject(0) : nullptr;
        // Scene options come first, in a fixed order, so that one string comparison checks every
        // setting a command could touch; booleans print as 0 or 1.
        std::string out = std::to_string(s->sceneScaleWidth) + " " + std::to_string(s->sceneScaleHeight) + " " +
                          std::to_string(s->renderWidth) + " " + std::to_string(s->viewPortOn) + " " +
                          std::to_string(s->backgroundRed) + " " + std::to_string(s->clearBackBufferWithColour) +
                          " " + std::to_string(s->fireOn) + " " + std::to_string(s->destRecOn) + " " +
                          std::to_string(s->textTransparent) + " " + text(s->frontText) + " " +
                          std::to_string(s->onlyZBuffer) + " " + std::to_string(s->backgroundPositionX);
        if (i != nullptr) {
            out += " " + std::to_string(i->lightOptionType) + " " + std::to_string(i->precisionTMap) + " " +
                   std::to_string(i->transparent) + " " + std::to_string(i->zBuffer) + " " +
                   std::to_string(i->lighting) + " " + std::to_string(i->transparentZWrite) + " " +
                   std::to_string(g->updateState) + " " + std::to_string(g->updateDistance);
        }
        return out;
    }

    // Every command of the family on the scene name given.
    void everyCommand(const char* name) {
        // The scene name varies, but the group and item are always "quad", so with the scene name
        // "quad" every command reaches the fixture's group and root.
        String s(name);
        String q("quad");
        engine3d->setSceneScaleResolution(s, 320, 240);
        // The scene-wide light option 2 comes before the item's own 1; the expected state shows
        // the item keeping 1.
        engine3d->setSceneLightOptionType(s, 2);
        engine3d->setLightOptionType(s, q, 1);
        engine3d->setPrecisionTMap(s, q, 1);
        engine3d->setTransparent(s, q, q, true);
        engine3d->setFire(s, 1, 80, 199, 8, 1, 1.0f, 64, 48);
        engine3d->setFireTexture(s, String("quarters"), 0, 80, 199, 8, 1, 1.0f);
        engine3d->setBackGroundColour(s, 9, 9, 9);
        engine3d->setClearBackBufferWithColour(s, true);
        engine3d->setViewPort(s, 1, 2, 640, 480);
        // The overload without a rectangle follows the one with a rectangle; viewPortOn still
        // reads 1 afterwards.
        engine3d->setViewPort(s);
        engine3d->setDestRec(s, 1, 2, 3, 4);
        engine3d->setBackgroundPositionStatic(s, 5, 6);
        engine3d->setBackgroundPosition(s, 7, 8);
        engine3d->setTextTransparent(s, true);
        // The three initFrontText overloads run in turn and the last one wins: the expected state
        // holds "three", frontTextX 1 and textBlue 5.
        engine3d->initFrontText(s, String("one"));
        engine3d->initFrontText(s, String("two"), 1, 2);
        engine3d->initFrontText(s, String("three"), 1, 2, 3, 4, 5);
        engine3d->setZBuffer(s, q, q, false);
        engine3d->setOnlyZBuffer(s, true);
        // The group-wide lighting call sets false, then the item call sets true, so the item's
        // lighting reads 1.
        engine3d->setLwoLighting(s, q, false);
        engine3d->setLwoLighting(s, q, q, true);
        engine3d->setTransparentZWriteEnable(s, q, q, true);
        engine3d->setUpdateOneTime(s, q, true);
        engine3d->setUpdateOneTimeDistance(s, q, 4.5f);
    }

    Scene3d* scene = nullptr;
    Object3d* group = nullptr;
    EngineObject3d* item = nullptr;
};

// A name that is not registered (also one differing in case only, and the
// empty name) reaches no scene; the getter returns null.
TEST_F(SceneOptionsTest, UnregisteredNamesChangeNothing) {
    std::string before = state(scene);
    // Covers case-only differences, the empty name and a leading space; none of them may match
    // "quad".
    for (const char* name : {"nope", "Quad", "QUAD", "", " quad"}) {
        SCOPED_TRACE(name);
        everyCommand(name);
        EXPECT_EQ(engine3d->loadBackgroundPicture(String(name), String("sky")), nullptr);
        engine3d->resetFrontText(String(name));
        EXPECT_EQ(state(scene), before);
    }
    // Besides leaving the options alone, unmatched names must not add a background picture or
    // create the fire objects.
    EXPECT_EQ(engine3d->backgroundPictureList->count, 0);
    EXPECT_EQ(scene->fire, nullptr);
    EXPECT_EQ(scene->fireTextureList, nullptr);
}

TEST_F(SceneOptionsTest, EveryCommandReachesItsSetting) {
    everyCommand("quad");
    // Trace: 320 240 are the scale size, 320 is the render width taken from it, and 9 is the red
    // channel. backgroundPositionX is 5, from the static call, although setBackgroundPosition(7,
    // 8) ran later. The tail 1 1 1 0 1 1 1 4.500000 covers light type, precision, transparency,
    // zBuffer off, lighting, z-write, update state and distance.
    EXPECT_EQ(state(scene), "320 240 320 1 9 1 1 1 1 three 1 5 1 1 1 0 1 1 1 4.500000");
    EXPECT_EQ(scene->viewPortX, 1);
    EXPECT_EQ(scene->viewPortY, 2);
    EXPECT_EQ(scene->renderHeight, 240);
    EXPECT_EQ(scene->backgroundPositionY, 6);
    EXPECT_EQ(scene->frontTextX, 1);
    EXPECT_EQ(scene->textBlue, 5);
    ASSERT_NE(scene->fire, nullptr);
    EXPECT_EQ(scene->fire->width, 64);
    ASSERT_NE(scene->fireTextureList, nullptr);
    EXPECT_EQ(scene->fireTextureList->count, 1);
    // resetFrontText empties the text entirely: length 0 and no buffer.
    engine3d->resetFrontText(String("quad"));
    EXPECT_EQ(scene->frontText.length, 0);
    EXPECT_EQ(scene->frontText.data, nullptr);
    engine3d->setLwoLighting(String("quad"), String("quad"), false);
    EXPECT_EQ(item->lighting, 0);
}

// Two scenes under one name: every command reaches the first.
TEST_F(SceneOptionsTest, TheFirstOfTwoScenesOfOneName) {
    // init registers the same file again under its base name "quad", so two scenes share one key
    // and the second one sits at index 1.
    StringLinkedList files;
    files.addLast(String("data/Scene/quad.lws"));
    engine3d->init(files);
    Scene3d* second = engine3d->getScene(1);
    ASSERT_NE(second, scene);
    std::string untouched = state(second);
    everyCommand("quad");
    EXPECT_EQ(state(second), untouched);
    EXPECT_EQ(scene->sceneScaleWidth, 320);
}

// The render size takes the scale size per axis where one is set; -1, 0, a
// negative scale size or one beyond any screen counts as not set.
TEST_F(SceneOptionsTest, ViewPortAndScaleTable) {
    // Trace: {-5, 100} gives 640x100, since the negative width falls back to the viewport's 640.
    // {8192, 100000} gives 8192x480, since only the height is out of range.
    struct Case {
        int scaleW, scaleH;
        int w, h;
    } cases[] = {{-1, -1, 640, 480}, {320, 240, 320, 240}, {-1, 240, 640, 240},
                 {320, -1, 320, 480}, {0, 0, 640, 480},    {-5, 100, 640, 100},
                 {8192, 100000, 8192, 480}};
    for (const Case& c : cases) {
        engine3d->setSceneScaleResolution(String("quad"), c.scaleW, c.scaleH);
        engine3d->setViewPort(String("quad"), 0, 0, 640, 480);
        EXPECT_EQ(scene->renderWidth, c.w) << c.scaleW << "x" << c.scaleH;
        EXPECT_EQ(scene->renderHeight, c.h) << c.scaleW << "x" << c.scaleH;
        // The scale width is stored as given, -5 and 0 included, even when the render size ignores
        // it.
        EXPECT_EQ(scene->sceneScaleWidth, c.scaleW);
    }
}

// Background picture records are shared by all scenes, made without pixels.
TEST_F(SceneOptionsTest, BackgroundPicturesAreShared) {
    engine3d->addEmptyScene(String("other"));
    // Both scenes ask for the same path and get the same record, so the list holds only one.
    SGI* first = engine3d->loadBackgroundPicture(String("quad"), String("data/sky.rgb"));
    SGI* second = engine3d->loadBackgroundPicture(String("other"), String("data/sky.rgb"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->getBuffer(), nullptr);
    EXPECT_EQ(engine3d->backgroundPictureList->count, 1);
    EXPECT_EQ(scene->backgroundPicture, first);
}

// Group options on a group that is missing do nothing.
TEST_F(SceneOptionsTest, MissingGroupsAndItemsChangeNothing) {
    std::string before = state(scene);
    // Covers a case-only mismatch ("Quad"), an unknown name, the empty literal and a
    // default-constructed String, used as either the group or the item.
    String q("quad");
    engine3d->setLightOptionType(q, String("Quad"), 2);
    engine3d->setPrecisionTMap(q, String("nope"), 1);
    engine3d->setTransparent(q, q, String("nope"), true);
    engine3d->setZBuffer(q, String("nope"), q, false);
    engine3d->setLwoLighting(q, String(""), false);
    engine3d->setTransparentZWriteEnable(q, q, String(), true);
    engine3d->setUpdateOneTime(q, String("nope"), true);
    engine3d->setUpdateOneTimeDistance(q, String("nope"), 3.0f);
    EXPECT_EQ(state(scene), before);
}

}  // namespace
