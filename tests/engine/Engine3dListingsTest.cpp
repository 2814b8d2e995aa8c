// The diagnostic listings of textures, models and texture use counts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "ResidencyFolder.h"

namespace {

class Engine3dListingsTest : public ResidencyFolderTest {
protected:
    // A texture read from a w x 1 image of its own, used count times.
    SGI* addImageTexture(const std::string& name, int width, int count) {
        writeImage(name, width, 1, std::vector<sgitest::Rgba>(width, sgitest::Rgba{1, 2, 3, 255}));
        String key(name.c_str());
        SGI* texture = engine3d->textureList->addLast(new SGI(key), key);
        for (int i = 0; i < count; ++i) texture->addTimesUsed();
        return texture;
    }
};

// A new engine: "NULL" has no path, so only the use-count listing shows it,
// as a line that begins with the blank.
TEST_F(Engine3dListingsTest, NewEngine) {
    Engine3d& engine = *makeEngine();
    engine.writeAllTextures();
    engine.writeAllLWO();
    engine.printNumberOfTexturesUsedToFile();
    EXPECT_EQ(listing("data/AllTextures.doc"), "\n");
    EXPECT_EQ(listing("data/AllLwo.doc"), "\n");
    EXPECT_EQ(listing("data/numberOfTimesUsedTexture.doc"), "Start\n 0 0\n0\n");
}

// Paths and model names in list order; a second call rewrites the file.
TEST_F(Engine3dListingsTest, TexturesAndModelsInListOrder) {
    Engine3d& engine = *makeEngine();
    addTexture("data/texturer/b.rgb");
    addTexture("a");
    loadModel("tri");
    loadModel("square", true);
    for (int call = 0; call < 2; ++call) {
        engine.writeAllTextures();
        engine.writeAllLWO();
        EXPECT_EQ(listing("data/AllTextures.doc"), "\ndata/texturer/b.rgb\na\n");
        EXPECT_EQ(listing("data/AllLwo.doc"), "\ntri\nsquare\n");
    }
}

// Counts 10, 2 and 9 come out as 2, 9, 10 (numeric, not text order) after
// "NULL" with 0; the total comes last; a second call rewrites the file. The
// two 9s come out as the first partition leaves them: the last line is its
// pivot and lands before the other 9.
TEST_F(Engine3dListingsTest, UseCountsSortedWithSizesAndTotal) {
    Engine3d& engine = *makeEngine();
    addImageTexture("data/texturer/ten.rgb", 1, 10);
    addImageTexture("data/texturer/two.rgb", 2, 2);
    addImageTexture("data/texturer/nine.rgb", 1, 9);
    addImageTexture("data/texturer/nine2.rgb", 3, 9);
    const std::string expected =
        "Start\n"
        " 0 0\n"
        "data/texturer/two.rgb 2 8\n"
        "data/texturer/nine2.rgb 9 12\n"
        "data/texturer/nine.rgb 9 4\n"
        "data/texturer/ten.rgb 10 4\n"
        "28\n";
    for (int call = 0; call < 2; ++call) {
        engine.printNumberOfTexturesUsedToFile();
        EXPECT_EQ(listing("data/numberOfTimesUsedTexture.doc"), expected);
    }
}

TEST_F(Engine3dListingsTest, AllZeroCountsKeepListOrder) {
    Engine3d& engine = *makeEngine();
    for (const char* name : {"c", "a", "d", "b"}) addTexture(name);
    engine.printNumberOfTexturesUsedToFile();
    EXPECT_EQ(listing("data/numberOfTimesUsedTexture.doc"), "Start\n 0 0\nc 0 0\na 0 0\nd 0 0\nb 0 0\n0\n");
}

// Sizes beyond an int and their total are printed in full.
TEST_F(Engine3dListingsTest, LargeSizesAndTotalInFull) {
    Engine3d& engine = *makeEngine();
    for (const char* name : {"big1", "big2"}) {
        engine.textureList->addLast(new SGI(engine.screenHandler, 32767, 32767, 0), String(name));
        engine.textureList->getObject(String(name))->path = name;
    }
    engine.printNumberOfTexturesUsedToFile();
    EXPECT_EQ(listing("data/numberOfTimesUsedTexture.doc"),
              "Start\n 0 0\nbig1 0 4294705156\nbig2 0 4294705156\n8589410312\n");
}

// Use counts come from checkWhichTexturesMostUsed: twice doubles them.
TEST_F(Engine3dListingsTest, ListsTheCountsOfTwoUseCountPasses) {
    Engine3d& engine = *makeEngine();
    SGI* wood = addImageTexture("data/texturer/wood.rgb", 2, 0);
    SGI* stone = addImageTexture("data/texturer/stone.rgb", 1, 0);
    refer(loadModel("tri"), {wood});
    refer(loadModel("square", true), {stone, wood});
    addGroup(addScene("s"), "g", {"tri", "square", "square"});
    engine.checkWhichTexturesMostUsed();
    engine.checkWhichTexturesMostUsed();
    engine.printNumberOfTexturesUsedToFile();
    EXPECT_EQ(listing("data/numberOfTimesUsedTexture.doc"),
              "Start\n 0 0\ndata/texturer/stone.rgb 4 4\ndata/texturer/wood.rgb 6 8\n12\n");
}

// Without a "data/" folder no listing can be written: every command still
// runs to its end, writes nothing anywhere, and the word list is still
// loaded and marked.
TEST_F(Engine3dListingsTest, MissingDataFolderWritesNothingAndStillMarks) {
    std::filesystem::remove_all(path("data"));
    Engine3d& engine = *makeEngine();
    write("list.txt", "a b ");
    engine.loadDefaultTexture("list.txt");
    engine.loadDefaultLWO();
    engine.writeAllTextures();
    engine.writeAllLWO();
    engine.printNumberOfTexturesUsedToFile();

    EXPECT_FALSE(std::filesystem::exists(path("data")));
    EXPECT_EQ(keysOf(engine.textureList), (std::vector<std::string>{"NULL", "a", "b"}));
    EXPECT_EQ(engine.textureList->getObject(String("a"))->residencyState, 2);
    EXPECT_EQ(engine.textureList->getObject(String("b"))->residencyState, 2);
    EXPECT_EQ(engine.lwoList->count, 0);
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) entries.push_back(entry.path().filename());
    EXPECT_EQ(entries, std::vector<std::string>{"list.txt"});
}

}  // namespace

namespace {

// Every listing is written whole through a new file renamed over its name: a
// link planted there is replaced, and its target keeps its bytes (or stays
// missing). The use-count listing of many textures holds all their lines.
TEST_F(Engine3dListingsTest, ListingsReplaceALinkAtTheirName) {
    Engine3d& engine = *makeEngine();
    std::string expected = "Start\n 0 0\n";
    for (int i = 0; i < 300; ++i) {
        addTexture("t" + std::to_string(i));
        expected += "t" + std::to_string(i) + " 0 0\n";
    }
    expected += "0\n";
    write("victim", "secret");
    ASSERT_EQ(symlink(path("victim").c_str(), path("data/numberOfTimesUsedTexture.doc").c_str()), 0);
    ASSERT_EQ(symlink(path("created").c_str(), path("data/AllLwo.doc").c_str()), 0);
    engine.printNumberOfTexturesUsedToFile();
    engine.writeAllLWO();

    EXPECT_EQ(contents(path("victim")), "secret");
    EXPECT_FALSE(std::filesystem::exists(path("created")));
    for (const char* name : {"data/numberOfTimesUsedTexture.doc", "data/AllLwo.doc"}) {
        EXPECT_FALSE(std::filesystem::is_symlink(path(name))) << name;
    }
    EXPECT_EQ(listing("data/AllLwo.doc"), "\n");
    std::string written = listing("data/numberOfTimesUsedTexture.doc");
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 303);
}

}  // namespace
