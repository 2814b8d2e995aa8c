#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "SceneReaderFixture.h"
#include "support/BoundedChild.h"

namespace {

// A version-3 scene with one object entry, readable with or without its copy.
std::string shipScene(const char* name) {
    return std::string("LWSC\n3\n\nLoadObjectLayer 1 Objects/") + name + ".lwo\nObjectMotion\n" + restMotion3();
}

// The names in a folder, hidden ones included.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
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

// A copy that cannot be written (a folder holds its name) is no reason not
// to load; it leaves no file of its own behind, and the next load reads the
// scene file again.
TEST_F(SceneReaderTest, UnwritableCopyStillLoads) {
    std::filesystem::create_directories(path("scene.ch/inside"));
    reader->read(write("scene.lws", shipScene("Ship")).c_str());
    EXPECT_EQ(groupNames(), std::vector<std::string>({"Ship"}));
    EXPECT_TRUE(std::filesystem::is_directory(path("scene.ch/inside")));
    EXPECT_EQ(namesIn(dir), std::set<std::string>({"scene.ch", "scene.lws"}));
}

// The copy is written through a new file renamed into place: a link planted
// at the copy's name (to a file that is not there, else it is read as the
// copy) or at the name of a fixed temporary file is never written through.
TEST_F(SceneReaderTest, PlantedLinksKeepTheirTargets) {
    struct Case {
        const char* link;
        const char* target;
    } cases[] = {
        {"scene.ch", "created"},
        {"scene.ch.tmp", "victim"},
        {"scene.ch.tmp", "created"},
    };
    const std::string plain = shipScene("Ship");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " -> " + c.target);
        std::filesystem::remove(path("scene.ch"));
        std::filesystem::remove(path("scene.ch.tmp"));
        write("victim", "secret");
        ASSERT_EQ(symlink(path(c.target).c_str(), path(c.link).c_str()), 0);
        makeScene(nullptr);
        reader->read(write("scene.lws", plain).c_str());

        EXPECT_EQ(groupNames(), std::vector<std::string>({"Ship"}));
        EXPECT_FALSE(std::filesystem::is_symlink(path("scene.ch")));
        EXPECT_EQ(contents(path("scene.ch")), swappedHalves(plain));
        EXPECT_EQ(contents(path("victim")), "secret");
        EXPECT_FALSE(std::filesystem::exists(path("created")));
        std::set<std::string> expected = {"scene.ch", "scene.lws", "victim", c.link};
        EXPECT_EQ(namesIn(dir), expected);
    }
}

// A fifo (no writer) or a folder in place of the scene file or its copy
// reads as missing, at once: the scene file's place gives an empty scene,
// the copy's place is passed over for the scene file and then replaced by
// the copy. Each load runs in a child process with a limit only a hang
// reaches, since the open of a fifo used to wait for ever.
TEST_F(SceneReaderTest, FifosAndFoldersReadAsMissing) {
    struct Case {
        const char* what;
        const char* odd;    // the name a fifo or a folder takes
        bool fifo;
        bool sceneFile;     // a scene file is there too
        int groups;         // the groups the load gives
    } cases[] = {
        {"a fifo as the scene file", "scene.lws", true, false, 0},
        {"a folder as the scene file", "scene.lws", false, false, 0},
        {"a fifo as the copy", "scene.ch", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(path("scene.lws"));
        std::filesystem::remove_all(path("scene.ch"));
        if (c.fifo) {
            ASSERT_EQ(mkfifo(path(c.odd).c_str(), 0600), 0);
        } else {
            std::filesystem::create_directories(path(c.odd));
        }
        if (c.sceneFile) write("scene.lws", shipScene("Ship"));
        int groups = runInChild([this]() {
            reader->read(path("scene.lws").c_str());
            return groupCount();
        });
        EXPECT_EQ(groups, c.groups);
        if (c.sceneFile) {
            EXPECT_TRUE(std::filesystem::is_regular_file(path("scene.ch")));
            EXPECT_EQ(contents(path("scene.ch")), swappedHalves(shipScene("Ship")));
        } else {
            EXPECT_FALSE(std::filesystem::is_regular_file(path("scene.ch")));
        }
    }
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
