// The engine's residency commands: marking, resets and snapshots, clean-up,
// use counts, the word lists and the view-port model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "ResidencyFolder.h"
#include "items/EngineObject3d.h"

namespace {

class Engine3dResidencyTest : public ResidencyFolderTest {};

// One shared model "tri" referring to one texture, shown by scene "s":
// every event of the residency table applied to both, from states 0, 1, 2,
// 3 and 7. -1 in a row means the event leaves that one as it was.
TEST_F(Engine3dResidencyTest, StateTableForEveryEvent) {
    const int starts[] = {0, 1, 2, 3, 7};
    struct Event {
        const char* name;
        std::function<void(Engine3d&)> apply;
        int model[5];
        int texture[5];
    };
    const std::vector<Event> events = {
        {"mark, neither flag", [](Engine3d& e) { e.loadLwoAndTextureForLwo("tri", false, false); },
         {1, 1, 2, 3, 7}, {1, 1, 2, 3, 7}},
        {"mark, permanent", [](Engine3d& e) { e.loadLwoAndTextureForLwo("tri", true, false); },
         {2, 2, 2, 3, 7}, {2, 2, 2, 3, 7}},
        {"mark, both flags", [](Engine3d& e) { e.loadLwoAndTextureForLwo("tri", true, true); },
         {3, 3, 2, 3, 7}, {3, 3, 2, 3, 7}},
        {"mark, temporary", [](Engine3d& e) { e.loadLwoAndTextureTemporaryForLwo("tri"); },
         {3, 3, 2, 3, 7}, {3, 3, 2, 3, 7}},
        {"scene mark, permanent", [](Engine3d& e) { e.loadLwoAndTextureForScene("s", true, false); },
         {2, 2, 2, 3, 7}, {2, 2, 2, 3, 7}},
        {"scene mark, temporary cached", [](Engine3d& e) { e.loadLwoAndTextureForSceneTemporaryCached("s"); },
         {3, 3, 2, 3, 7}, {3, 3, 2, 3, 7}},
        {"scene mark, unknown scene", [](Engine3d& e) { e.loadLwoAndTextureForScene("t", true, false); },
         {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}},
        {"mark, unknown model", [](Engine3d& e) { e.loadLwoAndTextureForLwo("square", true, false); },
         {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}},
        {"loadDefaultTexture", [](Engine3d& e) { e.loadDefaultTexture("data/textures.txt"); },
         {-1, -1, -1, -1, -1}, {2, 2, 2, 2, 7}},
        {"loadDefaultLWO", [](Engine3d& e) { e.loadDefaultLWO(); },
         {2, 2, 2, 2, 7}, {-1, -1, -1, -1, -1}},
        {"addTexture3", [](Engine3d& e) { e.addTexture3("buttons"); },
         {-1, -1, -1, -1, -1}, {3, 3, 2, 3, 7}},
        {"reset, all false", [](Engine3d& e) { e.resetLwoUsed("", false); e.resetTextureUsed("", false); },
         {0, 0, 2, 3, 7}, {0, 0, 2, 3, 7}},
        {"reset, all true", [](Engine3d& e) { e.resetLwoUsed("", true); e.resetTextureUsed("", true); },
         {0, 0, 2, 0, 7}, {0, 0, 2, 0, 7}},
        {"clean-up", [](Engine3d& e) { e.cleanLwoUsed(""); e.cleanTextureUsed(""); },
         {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}},
    };
    write("data/textures.txt", "data/texturer/wood.rgb\n");
    write("data/lwoDefault.txt", "tri\n");
    write("data/ButtonCachedAdd/buttons.txt", "data/texturer/wood.rgb\n");
    placeModel("tri");

    for (const Event& event : events) {
        for (int s = 0; s < 5; ++s) {
            SCOPED_TRACE(std::string(event.name) + " from " + std::to_string(starts[s]));
            delete engine3d;
            Engine3d& engine = *makeEngine();
            SGI* texture = addTexture("data/texturer/wood.rgb");
            engine.lwoLoad("tri");
            LwoLoader* model = engine.lwoList->getObject(String("tri"));
            ASSERT_NE(model, nullptr);
            refer(model, {texture});
            addGroup(addScene("s"), "g", {"tri"});
            model->residencyState = starts[s];
            texture->residencyState = starts[s];

            event.apply(engine);

            EXPECT_EQ(model->residencyState, event.model[s] < 0 ? starts[s] : event.model[s]);
            EXPECT_EQ(texture->residencyState, event.texture[s] < 0 ? starts[s] : event.texture[s]);
            EXPECT_EQ(engine.textureList->count, 2);  // "NULL" and the texture: nothing created
            EXPECT_EQ(engine.secondTextureList->count, 0);
        }
    }
}

// A new engine: the texture list holds "NULL" and the snapshot nothing, the
// model list and its snapshot are both empty. A reset makes both equal; any
// change of a state, and any model or texture added since, makes them
// differ until the next reset.
TEST_F(Engine3dResidencyTest, SnapshotsFollowResetsMarksAndAdditions) {
    Engine3d& engine = *makeEngine();
    EXPECT_FALSE(engine.textureUsedEqual(""));
    EXPECT_TRUE(engine.lwoUsedEqual(""));
    engine.resetTextureUsed("", false);
    EXPECT_TRUE(engine.textureUsedEqual(""));

    SGI* texture = addTexture("data/texturer/wood.rgb");
    EXPECT_FALSE(engine.textureUsedEqual(""));
    LwoLoader* model = loadModel("tri");
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(engine.lwoUsedEqual(""));
    refer(model, {texture});

    engine.resetTextureUsed("", false);
    engine.resetLwoUsed("", false);
    EXPECT_TRUE(engine.textureUsedEqual(""));
    EXPECT_TRUE(engine.lwoUsedEqual(""));

    engine.loadLwoAndTextureForLwo("tri", false, false);  // 0 -> 1 on both
    EXPECT_FALSE(engine.textureUsedEqual(""));
    EXPECT_FALSE(engine.lwoUsedEqual(""));
    engine.resetTextureUsed("", false);
    engine.resetLwoUsed("", false);
    EXPECT_EQ(texture->residencyState, 0);
    EXPECT_TRUE(engine.textureUsedEqual(""));
    EXPECT_TRUE(engine.lwoUsedEqual(""));

    // Marking that changes no state (2 stays 2) keeps them equal.
    model->residencyState = 2;
    engine.resetLwoUsed("", false);
    engine.loadLwoAndTextureForLwo("tri", false, true);
    EXPECT_TRUE(engine.lwoUsedEqual(""));
}

// A node without a texture keeps its place in the snapshot, so the states
// of the textures after it are still compared with their own.
TEST_F(Engine3dResidencyTest, SnapshotKeepsItsPlaceForNodesWithoutTexture) {
    Engine3d& engine = *makeEngine();
    engine.textureList->addLast(nullptr, String("hole"));
    SGI* texture = addTexture("data/texturer/wood.rgb");
    texture->residencyState = 2;
    engine.resetTextureUsed("", false);
    EXPECT_EQ(engine.textureUsedSnapshot.count, 3);
    EXPECT_TRUE(engine.textureUsedEqual(""));
    texture->residencyState = 3;
    EXPECT_FALSE(engine.textureUsedEqual(""));
}

// The clean-up frees the texture references of models in state 0 only; the
// textures, the geometry and the model's place stay, and later markings and
// counts reach none of its textures.
TEST_F(Engine3dResidencyTest, CleanUpDropsTheReferencesOfUnusedModelsOnly) {
    Engine3d& engine = *makeEngine();
    SGI* wood = addTexture("data/texturer/wood.rgb");
    SGI* stone = addTexture("data/texturer/stone.rgb");
    LwoLoader* unused = loadModel("tri");
    LwoLoader* used = loadModel("square", true);
    ASSERT_NE(unused, nullptr);
    ASSERT_NE(used, nullptr);
    refer(unused, {wood});
    refer(used, {stone});
    used->residencyState = 1;
    addGroup(addScene("s"), "g", {"tri", "square"});

    engine.cleanLwoUsed("");
    engine.cleanTextureUsed("");

    EXPECT_EQ(unused->modelTextures, nullptr);
    ASSERT_NE(used->modelTextures, nullptr);
    EXPECT_EQ(keysOf(engine.lwoList), (std::vector<std::string>{"tri", "square"}));
    EXPECT_EQ(engine.textureList->count, 3);
    ASSERT_NE(unused->vertexX, nullptr);
    EXPECT_EQ(unused->vertexX->size, 3);
    EXPECT_EQ(unused->corner1->size, 1);

    engine.loadLwoAndTextureForLwo("tri", true, false);
    engine.checkWhichTexturesMostUsed();
    EXPECT_EQ(unused->residencyState, 2);
    EXPECT_EQ(wood->residencyState, 0);
    EXPECT_EQ(wood->getTimesUsed(), 0);
    EXPECT_EQ(stone->getTimesUsed(), 1);
}

// The clean-up takes nothing a draw needs: the quad scene draws the same
// frame before and after its model lost its texture references.
TEST_F(Engine3dResidencyTest, CleanedModelDrawsTheSamePixels) {
    placeQuadScene();
    Engine3d& engine = *makeEngine();
    String quad("quad");
    engine.addSceneSoftware(quad, quad);
    engine.setViewPort(quad, 0, 0, 160, 120);
    LwoLoader* model = engine.lwoList->getObject(quad);
    ASSERT_NE(model, nullptr);
    refer(model, {addTexture("data/texturer/quarters.rgb")});
    Scene3d* scene = engine.getScene(quad);

    auto drawFirstFrame = [&]() {
        engine.setScene(quad);
        engine.run(1.0f);
        return std::vector<int>(scene->frameBuffer, scene->frameBuffer + 160 * 120);
    };
    std::vector<int> before = drawFirstFrame();
    engine.cleanLwoUsed("");
    ASSERT_EQ(model->modelTextures, nullptr);
    std::vector<int> after = drawFirstFrame();

    EXPECT_EQ(after, before);
    EXPECT_NE(std::count(before.begin(), before.end(), 0xFF0000), 0);  // the square's red quarter is there
}

// Every item showing a model adds one use to each texture the model refers
// to, in every scene; the counts are never reset, so a second call doubles
// them. Textures of the second list are never counted.
TEST_F(Engine3dResidencyTest, UseCountsGrowPerReferencePerItemAndDouble) {
    Engine3d& engine = *makeEngine();
    SGI* wood = addTexture("data/texturer/wood.rgb");
    SGI* stone = addTexture("data/texturer/stone.rgb");
    SGI* second = engine.secondTextureList->addLast(new SGI(), String("data/texturer/other.rgb"));
    LwoLoader* tri = loadModel("tri");
    LwoLoader* square = loadModel("square", true);
    refer(tri, {wood, stone});
    refer(square, {wood});
    addGroup(addScene("s"), "g", {"tri", "tri", "square"});
    addGroup(addScene("t"), "h", {"square"});

    engine.checkWhichTexturesMostUsed();
    EXPECT_EQ(wood->getTimesUsed(), 4);
    EXPECT_EQ(stone->getTimesUsed(), 2);
    engine.checkWhichTexturesMostUsed();
    EXPECT_EQ(wood->getTimesUsed(), 8);
    EXPECT_EQ(stone->getTimesUsed(), 4);
    EXPECT_EQ(second->getTimesUsed(), 0);
    EXPECT_EQ(engine.textureList->getObject(String("NULL"))->getTimesUsed(), 0);
    EXPECT_EQ(engine.getTextoryMemory(), 0);
}

TEST_F(Engine3dResidencyTest, TextureUsedListOfARegisteredSceneOnly) {
    Engine3d& engine = *makeEngine();
    SGI* wood = addTexture("data/texturer/wood.rgb");
    LwoLoader* tri = loadModel("tri");
    refer(tri, {wood});
    addGroup(addScene("s"), "g", {"tri", "tri"});

    EXPECT_EQ(engine.getTextureUsedList("t"), nullptr);
    ObjectLinkedList<String>* names = engine.getTextureUsedList("s");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(keysOf(names), std::vector<std::string>{"data/texturer/wood.rgb"});
}

// ---- Word lists ----

// A word counts only with white space after it; a word given twice is
// logged twice and created once; a word that would leave its folder is
// neither logged nor created. The new records keep the word as their path,
// hold no pixels and are permanent.
TEST_F(Engine3dResidencyTest, DefaultTexturesFromAWordList) {
    struct Case {
        const char* list;
        const char* log;
        std::vector<std::string> keys;
    } cases[] = {
        {"a b c", "\na\nb\n", {"NULL", "b", "a"}},
        {"a\r\n\"q r\"\tb a ../up ", "\na\nq r\nb\na\n", {"NULL", "b", "a", "q r"}},
        {"", "\n", {"NULL", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        delete engine3d;
        Engine3d& engine = *makeEngine();
        addTexture("b");
        write("data/list.txt", c.list);
        engine.loadDefaultTexture("data/list.txt");
        EXPECT_EQ(listing("data/defaultTextures.doc"), c.log);
        EXPECT_EQ(keysOf(engine.textureList), c.keys);
        for (size_t k = 1; k < c.keys.size(); ++k) {
            SGI* texture = engine.textureList->getObject(String(c.keys[k].c_str()));
            bool listed = std::string(c.log).find("\n" + c.keys[k] + "\n") != std::string::npos;
            EXPECT_EQ(texture->residencyState, listed ? 2 : 0) << c.keys[k];
            EXPECT_EQ(texture->getBuffer(), nullptr);
            EXPECT_EQ(text(texture->getInternFileName()), c.keys[k]);
        }
        EXPECT_EQ(engine.textureList->getObject(String("NULL"))->residencyState, 0);
    }
}

// A missing list still rewrites the log with its first line; a list name
// that would leave its folder is neither read nor logged.
TEST_F(Engine3dResidencyTest, DefaultTextureLogOfMissingAndRefusedLists) {
    Engine3d& engine = *makeEngine();
    write("data/defaultTextures.doc", "old log");
    engine.loadDefaultTexture("data/none.txt");
    EXPECT_EQ(listing("data/defaultTextures.doc"), "\n");
    EXPECT_EQ(engine.textureList->count, 1);

    write("data/defaultTextures.doc", "old log");
    write("list.txt", "a b ");
    engine.loadDefaultTexture("data/../list.txt");
    EXPECT_EQ(listing("data/defaultTextures.doc"), "old log");
    EXPECT_EQ(engine.textureList->count, 1);
}

// A bare name loads "data/object/" + name + ".lwo" and is marked and
// logged, also when it has no cache files (the model is kept, empty, and is
// never drawn); a path word loads its model under the model's name, so it is
// found under the word neither to be marked nor logged; a word that leaves
// its folder loads nothing.
TEST_F(Engine3dResidencyTest, DefaultModelsFromTheWordList) {
    Engine3d& engine = *makeEngine();
    placeModel("tri");
    placeModel("square", true);
    write("data/lwoDefault.txt", "tri data/object/square.lwo missing ../object/up tri");
    engine.loadDefaultLWO();

    EXPECT_EQ(listing("data/defaultLwo.doc"), "\ntri\nmissing\n");
    EXPECT_EQ(keysOf(engine.lwoList), (std::vector<std::string>{"tri", "square", "missing"}));
    EXPECT_EQ(engine.lwoList->getObject(String("tri"))->residencyState, 2);
    EXPECT_EQ(engine.lwoList->getObject(String("square"))->residencyState, 0);
    EXPECT_EQ(engine.lwoList->getObject(String("missing"))->residencyState, 2);
    EXPECT_EQ(engine.lwoList->getObject(String("missing"))->vertexX, nullptr);

    std::filesystem::remove(path("data/lwoDefault.txt"));
    engine.loadDefaultLWO();
    EXPECT_EQ(listing("data/defaultLwo.doc"), "\n");
}

// Listed textures in state 0, 1 or 3 become 3, permanent ones stay, unknown
// names create nothing; an unreadable list or a list name that leaves its
// folder changes nothing.
TEST_F(Engine3dResidencyTest, ButtonTexturesArePreloaded) {
    Engine3d& engine = *makeEngine();
    SGI* a = addTexture("a");
    SGI* b = addTexture("b");
    SGI* c = addTexture("c");
    a->residencyState = 1;
    b->residencyState = 2;
    write("data/ButtonCachedAdd/menu.txt", "a b unknown c");  // c is last: not read
    write("data/ButtonCachedAdd/empty.txt", "");
    write("data/all.txt", "c ");

    engine.addTexture3("missing");
    engine.addTexture3("empty");
    engine.addTexture3("../../data/all");
    EXPECT_EQ(c->residencyState, 0);

    engine.addTexture3("menu");
    EXPECT_EQ(a->residencyState, 3);
    EXPECT_EQ(b->residencyState, 2);
    EXPECT_EQ(c->residencyState, 0);
    EXPECT_EQ(keysOf(engine.textureList), (std::vector<std::string>{"NULL", "a", "b", "c"}));
}

// ---- View-port model ----

// The first four vertices of the shared model become a rectangle at the
// depth, sized for the view; the model is loaded when missing. Nothing
// happens for an unregistered scene or a view without area.
TEST_F(Engine3dResidencyTest, ChangeViewPortReshapesTheSharedModel) {
    Engine3d& engine = *makeEngine();
    addScene("s");
    placeModel("screen", true);
    placeModel("tri");

    engine.changeViewPort("t", "screen", 640, 480, 10.0f);
    EXPECT_EQ(engine.lwoList->count, 0);
    engine.changeViewPort("s", "screen", 0, 480, 10.0f);
    engine.changeViewPort("s", "screen", 640, -1, 10.0f);
    EXPECT_EQ(engine.lwoList->count, 0);
    engine.changeViewPort("s", "../screen", 640, 480, 10.0f);
    EXPECT_EQ(engine.lwoList->count, 0);
    // Without cache files the model is kept empty: nothing to reshape.
    engine.changeViewPort("s", "none", 640, 480, 10.0f);
    ASSERT_EQ(engine.lwoList->count, 1);
    EXPECT_EQ(engine.lwoList->getObject(String("none"))->vertexX, nullptr);

    engine.changeViewPort("s", "screen", 640, 480, 10.0f);
    LwoLoader* screen = engine.lwoList->getObject(String("screen"));
    ASSERT_NE(screen, nullptr);
    const float k = 0.017444445f;
    const float x = static_cast<float>(std::cos(45.24 * 480.0 / 640.0 * k) * 10.0);
    const float y = static_cast<float>(std::sin(34.71 * 640.0 / 480.0 * k) * 10.0);
    const float xs[] = {-x, -x, x, x}, ys[] = {-y, y, y, -y};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(screen->vertexX->getFloat(i), xs[i], 1e-4f) << i;
        EXPECT_NEAR(screen->vertexY->getFloat(i), ys[i], 1e-4f) << i;
        EXPECT_EQ(screen->vertexZ->getFloat(i), 10.0f) << i;
    }

    // A loaded model is reshaped in place; its three vertices take the first
    // three corners.
    LwoLoader* tri = loadModel("tri");
    engine.changeViewPort("s", "tri", 640, 480, 5.0f);
    EXPECT_EQ(tri->vertexX->size, 3);
    EXPECT_NEAR(tri->vertexX->getFloat(2), x / 2, 1e-4f);
    EXPECT_EQ(tri->vertexZ->getFloat(0), 5.0f);
    engine.changeViewPort("t", "tri", 640, 480, 7.0f);
    EXPECT_EQ(tri->vertexZ->getFloat(0), 5.0f);
}

// ---- An engine without lists ----

// Every command of the residency and listing set runs on the default
// engine: nothing crashes, the questions give false, null and 0, and the
// files hold their first lines only.
TEST_F(Engine3dResidencyTest, EngineWithoutListsDoesNothing) {
    write("data/lwoDefault.txt", "tri ");
    write("data/list.txt", "a ");
    write("data/ButtonCachedAdd/menu.txt", "a ");
    placeModel("tri");
    engine3d = new Engine3d();
    Engine3d& engine = *engine3d;

    engine.lwoLoad("tri");
    engine.lwoLoadWithCollision("tri");
    engine.lwoLoadAndSaveAscii("tri");
    engine.loadLwoAndTextureForLwo("tri", true, true);
    engine.loadLwoAndTextureTemporaryForLwo("tri");
    engine.loadLwoAndTextureForScene("s", true, false);
    engine.loadLwoAndTextureForSceneTemporaryCached("s");
    engine.resetTextureUsed("", true);
    engine.resetLwoUsed("", true);
    EXPECT_FALSE(engine.textureUsedEqual(""));
    EXPECT_FALSE(engine.lwoUsedEqual(""));
    engine.cleanTextureUsed("");
    engine.cleanLwoUsed("");
    engine.checkWhichTexturesMostUsed();
    EXPECT_EQ(engine.getTextoryMemory(), 0);
    EXPECT_EQ(engine.getTextureUsedList("s"), nullptr);
    engine.loadDefaultTexture("data/list.txt");
    engine.loadDefaultLWO();
    engine.addTexture3("menu");
    engine.changeViewPort("s", "tri", 640, 480, 1.0f);
    engine.writeAllTextures();
    engine.writeAllLWO();
    engine.printNumberOfTexturesUsedToFile();

    EXPECT_EQ(engine.lwoList, nullptr);
    EXPECT_EQ(engine.textureList, nullptr);
    EXPECT_EQ(engine.textureUsedSnapshot.count, 0);
    EXPECT_EQ(engine.lwoUsedSnapshot.count, 0);
    EXPECT_EQ(listing("data/defaultTextures.doc"), "\n");
    EXPECT_EQ(listing("data/defaultLwo.doc"), "\n");
    EXPECT_EQ(listing("data/AllTextures.doc"), "\n");
    EXPECT_EQ(listing("data/AllLwo.doc"), "\n");
    EXPECT_EQ(listing("data/numberOfTimesUsedTexture.doc"), "Start\n0\n");
}

}  // namespace
