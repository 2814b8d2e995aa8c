#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "SceneReaderFixture.h"

namespace {

// A version-3 scene with one object entry, readable with or without its copy.
std::string shipScene(const char* name) {
    return std::string("LWSC\n3\n\nLoadObjectLayer 1 Objects/") + name + ".lwo\nObjectMotion\n" + restMotion3();
}

std::string swappedHalves(const std::string& bytes) {
    std::string out(bytes);
    for (char& c : out) {
        unsigned char b = static_cast<unsigned char>(c);
        c = static_cast<char>((b << 4) | (b >> 4));
    }
    return out;
}

}  // namespace

// ---- The scrambled copy ----

TEST_F(SceneReaderTest, FirstLoadWritesTheScrambledCopyAndReadsThePlainText) {
    std::string plain = shipScene("Ship");
    load(plain);

    std::string copy = contents(path("scene.ch"));
    ASSERT_EQ(copy.size(), plain.size());
    EXPECT_EQ(copy, swappedHalves(plain));
    EXPECT_EQ(copy.substr(0, 4), "\xC4\x75\x35\x34");  // "LWSC"
    EXPECT_FALSE(std::filesystem::exists(path("scene.ch.tmp")));
    EXPECT_EQ(groupNames(), std::vector<std::string>({"Ship"}));
    EXPECT_EQ(reader->input, nullptr);
}

TEST_F(SceneReaderTest, LaterLoadsPreferTheCopy) {
    load(shipScene("Ship"));
    // An edited scene file is not seen while its copy exists.
    write("scene.lws", shipScene("Boat"));
    makeScene(nullptr);
    reader->read(path("scene.lws").c_str());
    EXPECT_EQ(groupNames(), std::vector<std::string>({"Ship"}));

    // The copy alone is enough.
    std::filesystem::remove(path("scene.lws"));
    makeScene(nullptr);
    reader->read(path("scene.lws").c_str());
    EXPECT_EQ(groupNames(), std::vector<std::string>({"Ship"}));
}

TEST_F(SceneReaderTest, NeitherFileGivesAnEmptyScene) {
    reader->read(path("missing.lws").c_str());
    EXPECT_EQ(groupCount(), 0);
    EXPECT_EQ(reader->previewFirstFrame, 0);
    EXPECT_EQ(reader->previewLastFrame, 0);
    EXPECT_FALSE(std::filesystem::exists(path("missing.ch")));
    EXPECT_EQ(reader->input, nullptr);
}

// A copy that cannot be written is no reason not to load; it leaves no
// temporary file behind, and the next load reads the scene file again.
TEST_F(SceneReaderTest, UnwritableCopyStillLoads) {
    std::filesystem::create_directories(path("scene.ch.tmp"));
    load(shipScene("Ship"));
    EXPECT_EQ(groupNames(), std::vector<std::string>({"Ship"}));
    EXPECT_FALSE(std::filesystem::exists(path("scene.ch")));
    EXPECT_TRUE(std::filesystem::is_directory(path("scene.ch.tmp")));
}

TEST(ScrambledCopyNameTest, ReplacesOnlyTheFileNamesOwnExtension) {
    struct Case {
        const char* file;
        const char* copy;
    } cases[] = {
        {"data/Scene/demo.lws", "data/Scene/demo.ch"},
        {"data/Scene/demo.part.lws", "data/Scene/demo.part.ch"},
        {"data/Scene/demo", "data/Scene/demo.ch"},      // no extension: its own copy, not "./.ch"
        {"data/v1.2/demo", "data/v1.2/demo.ch"},        // a dot in a folder is no extension
        {"demo", "demo.ch"},
        {"data/Scene/.lws", "data/Scene/.lws.ch"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(LwsLoader::scrambledCopyName(c.file).data), c.copy) << c.file;
    }
}

TEST_F(SceneReaderTest, SceneNamesWithoutExtensionKeepApartCopies) {
    write("a", shipScene("Ship"));
    write("b", shipScene("Boat"));
    reader->read(path("a").c_str());
    makeScene(nullptr);
    reader->read(path("b").c_str());
    EXPECT_EQ(groupNames(), std::vector<std::string>({"Boat"}));
    EXPECT_TRUE(std::filesystem::exists(path("a.ch")));
    EXPECT_TRUE(std::filesystem::exists(path("b.ch")));
}

// ---- Header and dispatch ----

TEST_F(SceneReaderTest, HeaderPicksTheFormatVersion) {
    struct Case {
        const char* text;
        int version;
        const char* group;  // the entry's group under the version's path rules
    } cases[] = {
        {"LWSC\n3\nLoadObjectLayer 1 Objects/Ship.lwo\n", 1, "Ship"},
        {"LWSC\n1\nLoadObject Objects\\Ship.lwo\n", 0, "Ship"},
        {"words before LWSC\n1\nLoadObject Objects\\Ship.lwo\n", 0, "Ship"},
        {"LWSC\n2\nLoadObject Objects\\Ship.lwo\n", 0, "Ship"},   // another version reads as "1"
        {"LWSC\n5\nLoadObject Objects\\Ship.lwo\n", 0, "Ship"},
        {"LoadObject Objects\\Ship.lwo\n", 0, nullptr},          // no header: nothing read
    };
    for (const Case& c : cases) {
        makeScene(nullptr);
        load(c.text);
        EXPECT_EQ(reader->formatVersion, c.version) << c.text;
        if (c.group == nullptr) {
            EXPECT_EQ(groupCount(), 0) << c.text;
        } else {
            EXPECT_EQ(groupNames(), std::vector<std::string>({c.group})) << c.text;
        }
    }
}

TEST_F(SceneReaderTest, KeywordsActOnlyWhereTheirRowApplies) {
    struct Case {
        const char* text;
        int groups;
        float sceneAmbientRed;
    } cases[] = {
        // An object entry after the first light is skipped.
        {"LWSC\n3\nAddLight\nLightName Sun\nShowLight 0 5\nLightMotion\nNumChannels 0\n"
         "LoadObjectLayer 1 Objects/Ship.lwo\n",
         1, 1.0f},
        // The ambient keywords stop at the camera.
        {"LWSC\n3\nCameraName Cam\nCameraMotion\nNumChannels 0\nAmbientColor 0.5 0.5 0.5\nAmbientIntensity 1\n", 1,
         1.0f},
        {"LWSC\n3\nAmbientColor 0.5 0.5 0.5\nAmbientIntensity 1\n", 0, 0.5f},
        // A keyword needs a byte after it: the last word of the text is lost.
        {"LWSC\n3\nAmbientColor 0.5 0.5 0.5\nAmbientIntensity", 0, 1.0f},
        // A value word may end the text.
        {"LWSC\n3\nAmbientColor 0.5 0.5 0.5\nAmbientIntensity 1", 0, 0.5f},
    };
    for (const Case& c : cases) {
        makeScene(nullptr);
        load(c.text);
        EXPECT_EQ(groupCount(), c.groups) << c.text;
        EXPECT_EQ(scene->ambientRed, c.sceneAmbientRed) << c.text;
    }
}

// In a version-1 file "EndBehavior" goes to the object before the first
// light, to the light after it and to the camera once the camera exists;
// version-3 files carry their behaviours in the motion blocks.
TEST_F(SceneReaderTest, EndBehaviourFollowsThePlaceInTheFile) {
    load(std::string("LWSC\n1\nLoadObject Objects\\Ship.lwo\nObjectMotion (unnamed) 9\n") + restMotion1() +
         "EndBehavior 2\n"
         "AddLight LightName Sun ShowLight 0 5 LightMotion Sun 9\n" + restMotion1() + "EndBehavior 3\n"
         "CameraMotion Cam 9\n" + restMotion1() + "EndBehavior 4\n");
    ASSERT_EQ(groupNames(), std::vector<std::string>({"Ship", "Sun", "Cam"}));
    EXPECT_EQ(root(0)->currentMotion->getEndBehavior(8), 2);
    EXPECT_EQ(root(1)->currentMotion->getEndBehavior(0), 3);
    EXPECT_EQ(root(2)->currentMotion->getEndBehavior(5), 4);

    makeScene(nullptr);
    load(std::string("LWSC\n3\nLoadObjectLayer 1 Objects/Ship.lwo\nObjectMotion\n") + restMotion3() +
         "EndBehavior 2\n");
    EXPECT_EQ(root(0)->currentMotion->getEndBehavior(0), 1);
}

// Without any light the words after the camera reach both the object and
// the camera handlers; each takes its own value word.
TEST_F(SceneReaderTest, WithoutLightsObjectAndCameraHandlersShareTheWords) {
    load(std::string("LWSC\n1\nLoadObject Objects\\Ship.lwo\nObjectMotion (unnamed) 9\n") + restMotion1() +
         "CameraMotion Cam 9\n" + restMotion1() + "EndBehavior 2 4\n");
    EXPECT_EQ(root(0)->currentMotion->getEndBehavior(0), 2);
    EXPECT_EQ(root(1)->currentMotion->getEndBehavior(0), 4);
}

// The word buffer grows for long words instead of overrunning.
TEST_F(SceneReaderTest, WordsOfAnyLengthAreRead) {
    std::string name(5000, 'n');
    load("LWSC\n3\nAddNullObject " + name + "\n\"" + std::string(3000, 'q') + "\"\n");
    ASSERT_EQ(groupCount(), 1);
    EXPECT_EQ(groupName(0), name);
}

// ---- Identifiers and paths ----

TEST_F(SceneReaderTest, HexadecimalIdentifiers) {
    struct Case {
        const char* word;
        bool boneNumber;
        int value;
    } cases[] = {
        {"10000003", false, 3},  {"10001000", false, 4096}, {"1000000a", false, 10}, {"1000000A", false, 0},
        {"4002000a", true, 2},   {"4002000a", false, 10},   {"30000000", true, 0},   {"30000000", false, 0},
        {"1000ffff", false, 65535}, {"40ff0001", true, 255},
        // Short words use the characters they have.
        {"1", false, 1},         {"4", true, 0},            {"4", false, 4},         {"", false, 0},
        {"12", false, 0x12},     {"4123456", true, 0x412},  {"40001", true, 4},
    };
    for (const Case& c : cases) {
        String word(c.word);
        EXPECT_EQ(reader->convertHexaToNumber(&word, c.boneNumber), c.value) << c.word << " " << c.boneNumber;
    }
    String none;
    EXPECT_EQ(reader->convertHexaToNumber(&none, true), 0);
}

TEST_F(SceneReaderTest, NodeDisplacementBlockIsListedInTheWorkingDirectory) {
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    feed("a b NodeDisplacementOrder c ", 1);
    String word("NodeDisplacement");
    reader->computeChunkNodeDisplacement(word);
    std::string next = nextWord();
    std::filesystem::current_path(before);
    EXPECT_EQ(contents(path("nulldata.doc")), "a\nb\nNodeDisplacementOrder\n");
    EXPECT_EQ(next, "c");
}
