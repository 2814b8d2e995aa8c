// The scene registry: which file a scene is loaded from (and whether it can
// be read) and under which name it is kept, the progress lines, finding
// scenes and the active list.
#include <gtest/gtest.h>

#include "EngineFolder.h"
#include "foundation/Properties.h"
#include "scenes/Scene3d.h"

namespace {

class SceneRegistryTest : public EngineFolderTest {
protected:
    // A scene file with only a camera, whose last preview frame tells the
    // files apart.
    void placeScene(const std::string& file, int lastFrame) {
        write(file, "LWSC\n1\n\nPreviewFirstFrame 0\nPreviewLastFrame " + std::to_string(lastFrame) +
                        "\n\nShowCamera 1 2\nCameraMotion (unnamed)\n  9\n  1\n  0 0 -5 0 0 0 1 1 1\n"
                        "  0 1 0 0 0\nEndBehavior 1\n");
    }

    // The last preview frame the named scene was loaded with; -1 when it
    // was not loaded (or not registered).
    int loadedFrom(const char* name) {
        Scene3d* scene = engine3d->getScene(String(name));
        return scene != nullptr && scene->currentCamera != nullptr ? static_cast<int>(scene->lastFrame) : -1;
    }

    void SetUp() override {
        EngineFolderTest::SetUp();
        placeScene("data/Scene/intro.lws", 100);
        placeScene("data/Scene/dir/.lws", 200);
        placeScene("data/Scene/.lws", 300);
        placeScene("custom/x.lws", 400);
        placeScene("data/Scene/dir/x.lws", 500);
        placeScene("intro.lws", 600);
        write("data/Scene/blank.lws", "");
        makeEngine();
    }
};

TEST_F(SceneRegistryTest, PathAndNameTable) {
    struct Case {
        const char* call;  // which member: software, pair, path, triple
        const char* a;
        const char* b;
        const char* c;
        const char* name;  // the name it is registered under
        int loaded;        // the file it was loaded from (-1: none)
        bool software;
    } cases[] = {
        {"software", "s1", "intro", "", "s1", 100, true},
        {"software", "s2", "data/Scene/intro.lws", "", "s2", 100, true},
        {"software", "s3", "dir/", "", "s3", 200, true},
        {"software", "s4", "", "", "s4", 300, true},
        {"software", "s5", "custom/x.lws", "", "s5", 400, true},
        {"software", "s6", "../intro", "", "s6", -1, true},
        {"software", "s7", "missing", "", "s7", -1, true},
        {"software", "s8", "blank", "", "s8", -1, true},
        {"pair", "p1", "intro", "", "p1", 100, false},
        {"pair", "p2", "data/Scene/dir/../intro.lws", "", "p2", -1, false},
        {"triple", "t1", "dir/", "x", "t1", 500, false},
        {"path", "data/Scene/intro.lws", "", "", "intro", 100, false},
        {"path", "dir/readme", "", "", "", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " " + c.a + " " + c.b);
        int before = engine3d->sceneList->count;
        std::string call = c.call;
        if (call == "software") engine3d->addSceneSoftware(String(c.a), String(c.b));
        if (call == "pair") engine3d->addScene(String(c.a), String(c.b));
        if (call == "triple") engine3d->addScene(String(c.a), String(c.b), String(c.c));
        if (call == "path") engine3d->addScene(String(c.a));
        ASSERT_EQ(engine3d->sceneList->count, before + 1);
        EXPECT_EQ(keysOf(engine3d->sceneList).back(), c.name);
        EXPECT_EQ(loadedFrom(c.name), c.loaded);
        EXPECT_EQ(engine3d->getScene(before)->softwareRendering, c.software);
        // The readability check agrees with what the load found.
        if (call == "software" || call == "pair") {
            EXPECT_EQ(Engine3d::canReadSceneFile(String(c.b)), c.loaded != -1);
        }
    }
    // A bare scene name is registered under itself and loaded from the
    // scene folder; the empty name is found by either empty text.
    engine3d->addScene(String("intro"));
    EXPECT_EQ(engine3d->sceneList->count, static_cast<int>(sizeof(cases) / sizeof(cases[0])));
    EXPECT_NE(engine3d->getScene(String("")), nullptr);
    EXPECT_EQ(engine3d->getScene(String("")), engine3d->getScene(String()));
    EXPECT_EQ(engine3d->getScene(String("INTRO")), nullptr);
}

// Stars count the registry, scenes that are not software included; a name
// already there prints nothing and loads nothing.
TEST_F(SceneRegistryTest, ProgressLines) {
    testing::internal::CaptureStdout();
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) engine3d->addSceneSoftware(String(name), String(name));
    engine3d->addSceneSoftware(String("a"), String("intro"));
    engine3d->addEmptyScene(String("g"));
    engine3d->addSceneSoftware(String("h"), String("intro"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "*\n**\n***\n****\n*****\n*\n***\n");
    EXPECT_EQ(engine3d->sceneList->count, 8);
    EXPECT_EQ(loadedFrom("a"), -1);
    EXPECT_EQ(loadedFrom("h"), 100);
}

TEST_F(SceneRegistryTest, ListsRegisterEveryFileUnderItsBaseName) {
    StringLinkedList files;
    files.addLast(String("data/Scene/intro.lws"));
    files.addLast(String("custom/x.lws"));
    files.addLast(String("data/Scene/intro.lws"));
    engine3d->init(files);
    write("scenes.txt", "one data/Scene/dir/x.lws two intro.lws\n");
    Properties pairs;
    ASSERT_EQ(pairs.readFile(String("scenes.txt")), 1);
    engine3d->init(pairs);
    EXPECT_EQ(keysOf(engine3d->sceneList), (std::vector<std::string>{"intro", "x", "intro", "x", ""}));
    EXPECT_EQ(engine3d->getScene(String("intro")), engine3d->getScene(0));
    EXPECT_EQ(loadedFrom("x"), 400);
    EXPECT_EQ(static_cast<int>(engine3d->getScene(3)->lastFrame), 500);
    EXPECT_EQ(static_cast<int>(engine3d->getScene(4)->lastFrame), 600);
    EXPECT_FALSE(engine3d->getScene(0)->softwareRendering);
}

TEST_F(SceneRegistryTest, ActiveListAndPositions) {
    engine3d->addScene(String("a"), String("intro"));
    engine3d->addEmptyScene(String("b"));
    Scene3d* a = engine3d->getScene(String("a"));
    a->sceneTime = 50.0f;

    engine3d->showScene(String("a"));  // restarts it
    EXPECT_EQ(a->sceneTime, 0.0f);
    engine3d->showScene(String("a"));
    engine3d->run(1.0f);
    EXPECT_EQ(a->sceneTime, 2.0f);  // listed twice, run twice

    engine3d->setScene(String("nope"));
    ASSERT_EQ(engine3d->activeSceneList.count, 1);
    EXPECT_EQ(text(engine3d->activeSceneList.getString(0)), "nope");
    engine3d->run(1.0f);
    EXPECT_EQ(a->sceneTime, 2.0f);
    EXPECT_EQ(engine3d->getSceneTurnCounter(String("nope")), -1);
    EXPECT_EQ(engine3d->getSceneTurnCounter(String("a")), 0);

    EXPECT_EQ(engine3d->getScene(-1), nullptr);
    EXPECT_EQ(engine3d->getScene(2), nullptr);
    EXPECT_EQ(engine3d->getScene(1), engine3d->getScene(String("b")));
    EXPECT_FALSE(engine3d->checkEndOfScene(-1));
    EXPECT_FALSE(engine3d->checkEndOfScene(2));

    for (const char* number : {"0", "", "3", "x"}) engine3d->drawScene(String(number), 1.0f);
    EXPECT_EQ(a->sceneTime, 2.0f);
    engine3d->drawScene(String("1"), 1.0f);
    EXPECT_EQ(a->sceneTime, 3.0f);
    a->sceneTime = 97.0f;
    EXPECT_TRUE(engine3d->checkEndOfScene(0));
}

// The registry of an engine without lists is empty for every member.
TEST_F(SceneRegistryTest, EngineWithoutListsRegistersNothing) {
    Engine3d bare;
    bare.addSceneSoftware(String("a"), String("intro"));
    bare.addScene(String("intro"));
    bare.addEmptyScene(String("b"));
    bare.setScene(String("a"));
    bare.run(1.0f);
    EXPECT_EQ(bare.getScene(0), nullptr);
    EXPECT_EQ(bare.getSceneTurnCounter(String("a")), -1);
    EXPECT_EQ(bare.activeSceneList.count, 1);
}

}  // namespace
