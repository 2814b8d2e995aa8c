// The sample demo under data/ (made by tools/make_demo_data.py): every file
// the player reads is checked the way the player reads it, so a change to the
// generator that would leave the demo unplayable fails here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "foundation/ObjectLinkedList.h"
#include "foundation/Parse.h"
#include "foundation/StringInput.h"

namespace {

namespace fs = std::filesystem;

// Names the folder holding the demo data; every path these checks read is built from it.
const std::string demoData = DEMOPLAYER_SAMPLE_DATA;
const std::string configFolder = demoData + "/LinuxConfig/";

// Maps a null word to an empty string so a failed scan can still be stored and compared.
std::string textOf(const char* word) { return word != nullptr ? std::string(word) : std::string(); }

// Reads a whole file as a flat list of words split the way the player's scanner splits them; an
// unreadable file, where readFile does not return 1, gives an empty list. The loop stops when a
// scan finds no word, and also right after a word once the scanner reports nothing further, so a
// last word with no white space after it is still kept.
std::vector<std::string> wordsOf(const std::string& file) {
    StringInput input;
    std::vector<std::string> words;
    if (input.readFile(String(file.c_str())) != 1) return words;
    for (;;) {
        const char* word = input.scanWord();
        if (input.scanWordStatus == 0) break;
        words.push_back(textOf(word));
        if (input.getScanWordStatus() == 0) break;
    }
    return words;
}

struct Records {
    int status = 0;                               // readFile status
    std::vector<std::vector<std::string>> whole;  // records followed by white space
    int leftOver = 0;                             // words of a record that does not count
};

// A configuration file as the shell reads it: records of n words, each
// counted only when at least one character follows its last word.
Records recordsOf(const std::string& file, size_t n) {
    // Example with n = 2 on the text "a 1 b 2": the record a, 1 has a space after it and is kept,
    // while b, 2 ends the text, so getScanWordStatus is 0 after it and its two words are added to
    // leftOver.
    Records out;
    StringInput input;
    out.status = input.readFile(String(file.c_str()));
    while (input.getScanWordStatus() != 0) {
        std::vector<std::string> record;
        // The first word of a record is always attempted, and later words only while text remains;
        // trailing white space then ends in the break below with an empty record, which adds
        // nothing to leftOver.
        while (record.size() < n && (record.empty() || input.getScanWordStatus() != 0)) {
            const char* word = input.scanWord();
            if (input.scanWordStatus == 0) break;  // only white space was left
            record.push_back(textOf(word));
        }
        if (record.size() == n && input.getScanWordStatus() != 0) {
            out.whole.push_back(record);
        } else {
            out.leftOver += static_cast<int>(record.size());
        }
    }
    return out;
}

// True only for a word the player's parser accepts as an integer whose value lies in [low, high],
// both ends included; an empty word is refused before the parser sees it.
bool isInt(const std::string& word, int low, int high) {
    Parse parse;
    if (word.empty() || parse.isItAInt(word.c_str()) == 0) return false;
    int value = parse.stringToInt(word.c_str());
    return value >= low && value <= high;
}

// Digits with an optional minus and at most one point: the only float form
// the player's number reader takes at its word.
bool isDecimal(const std::string& word) {
    // Example: "-12.5" skips the minus, counts three digits and one point, and passes; "-" and "."
    // have no digit, "1.2.3" has two points, and any sign other than a leading minus is refused.
    size_t i = word.size() > 0 && word[0] == '-' ? 1 : 0;
    int digits = 0, points = 0;
    for (; i < word.size(); ++i) {
        if (word[i] == '.') {
            ++points;
        } else if (word[i] >= '0' && word[i] <= '9') {
            ++digits;
        } else {
            return false;
        }
    }
    return digits > 0 && points <= 1;
}

// A decimal word whose parsed value is above zero, so "0.0" and "-1" both fail.
bool isPositive(const std::string& word) {
    Parse parse;
    return isDecimal(word) && parse.stringToFloat(word.c_str()) > 0.0f;
}

// Scene names in the order scene.txt lists them, taken only from its whole one-word records.
std::vector<std::string> sceneNames() {
    std::vector<std::string> names;
    for (const std::vector<std::string>& record : recordsOf(demoData + "/scene.txt", 1).whole) {
        names.push_back(record[0]);
    }
    return names;
}

// What a scene file holds for the checks: its format version word, its
// object groups (model keys and null names, as the scene reader names them)
// and its preview frames.
struct SceneFile {
    // The word after the LWSC tag; it stays empty when the file cannot be read or does not start
    // with that tag.
    std::string version;
    std::set<std::string> groups;
    std::set<std::string> models;
    // Stays 0 when no PreviewLastFrame word is found.
    int lastFrame = 0;
};

// Example: "a/b/c.lwo" with '/' gives "c.lwo"; text without the separator gives an empty string.
std::string cutAfter(const std::string& text, char separator) {
    size_t at = text.rfind(separator);
    return at == std::string::npos ? std::string() : text.substr(at + 1);
}

// Version 3 files use forward slashes and put the object path two words after LoadObject or
// LoadObjectLayer; other versions use backslashes with the path right after the keyword. The key
// is the file name with its last extension removed, so a path ending in rock.lwo gives rock. That
// key becomes both a group and a model, while AddNullObject adds only a group, and a keyword in
// the last word position is never read.
SceneFile readScene(const std::string& name) {
    SceneFile scene;
    std::vector<std::string> words = wordsOf(demoData + "/Scene/" + name + ".lws");
    if (words.size() < 2 || words[0] != "LWSC") return scene;
    scene.version = words[1];
    char separator = scene.version == "3" ? '/' : '\\';
    Parse parse;
    for (size_t i = 2; i + 1 < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "PreviewLastFrame") scene.lastFrame = parse.stringToInt(words[i + 1].c_str());
        if (word == "AddNullObject") scene.groups.insert(words[i + 1]);
        if (word != "LoadObject" && word != "LoadObjectLayer") continue;
        size_t pathAt = scene.version == "3" ? i + 2 : i + 1;
        if (pathAt >= words.size()) continue;
        std::string file = cutAfter(words[pathAt], separator);
        std::string key = file.substr(0, file.rfind('.'));
        scene.groups.insert(key);
        scene.models.insert(key);
    }
    return scene;
}

// Path of the converted vertex file for a model key.
std::string vertexeOf(const std::string& model) { return demoData + "/object/vertexe/" + model + ".vertexe"; }

// True when a vertex file of any of the scene's models holds the exact word
// data/texturer/<texture>.rgb, the form in which models name their textures.
bool sceneNamesTexture(const SceneFile& scene, const std::string& texture) {
    std::string path = "data/texturer/" + texture + ".rgb";
    for (const std::string& model : scene.models) {
        for (const std::string& word : wordsOf(vertexeOf(model))) {
            if (word == path) return true;
        }
    }
    return false;
}

// Only regular files count, so a folder or a failed lookup is treated as absent; the error code
// keeps filesystem failures from throwing.
bool fileExists(const std::string& file) {
    std::error_code ignored;
    return fs::is_regular_file(file, ignored);
}

// A copy of data/ in a temporary folder that is the working directory while
// the object lives, since models name their textures by paths below it and
// loading writes cache files beside them.
class DemoCopy {
public:
    // mkdtemp fills in the XXXXXX in place, so pattern then names the new folder. previous is set,
    // and ready() reports true, only when the copy, reading the working directory and changing
    // into the copy all succeed; any failure leaves the process where it was.
    DemoCopy() {
        char pattern[] = "/tmp/sampledemo-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        top = pattern;
        std::error_code error;
        fs::copy(demoData, top + "/data", fs::copy_options::recursive, error);
        char cwd[4096];
        if (!error && getcwd(cwd, sizeof cwd) != nullptr && chdir(top.c_str()) == 0) previous = cwd;
    }
    // Changes back before removing the copy so the process never sits in a deleted folder; a
    // failed change back is only reported, and the folder is removed whenever it was created.
    ~DemoCopy() {
        if (!previous.empty() && chdir(previous.c_str()) != 0) perror("chdir");
        std::error_code ignored;
        if (!top.empty()) fs::remove_all(top, ignored);
    }
    // Copying is deleted because two owners would each change back and each remove the same
    // folder.
    DemoCopy(const DemoCopy&) = delete;
    DemoCopy& operator=(const DemoCopy&) = delete;

    bool ready() const { return !previous.empty(); }

private:
    std::string top;
    std::string previous;
};

// n & (n - 1) clears the lowest set bit, so it is zero only when a single bit is set: 256 passes,
// while 0 and 96 fail.
bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

TEST(SampleDemo, SceneListNamesShortScenesOfBothFormatVersionsWhoseModelsExist) {
    Records list = recordsOf(demoData + "/scene.txt", 1);
    ASSERT_EQ(1, list.status);
    // A final record with no white space after it would land in leftOver and be lost to the shell.
    EXPECT_EQ(0, list.leftOver) << "scene.txt must end with white space";
    ASSERT_GE(list.whole.size(), 2u);

    std::map<std::string, std::string> timeSync;
    for (const std::vector<std::string>& record : recordsOf(configFolder + "scenetimesyncWindow.txt", 2).whole) {
        timeSync.emplace(record[0], record[1]);
    }
    Parse parse;
    std::set<std::string> versions;
    for (const std::string& name : sceneNames()) {
        SCOPED_TRACE(name);
        SceneFile scene = readScene(name);
        versions.insert(scene.version);
        EXPECT_FALSE(scene.models.empty());
        for (const std::string& model : scene.models) EXPECT_TRUE(fileExists(vertexeOf(model))) << model;

        // Played once at its window time sync (milliseconds per frame), a
        // scene lasts its preview length less one frame.
        ASSERT_EQ(1u, timeSync.count(name));
        // Example: a lastFrame of 301 at 40 milliseconds per frame gives 300 × 40 / 1000 = 12
        // seconds, inside the 10 to 20 second window.
        float seconds = (scene.lastFrame - 1) * parse.stringToFloat(timeSync[name].c_str()) / 1000.0f;
        EXPECT_GE(seconds, 10.0f);
        EXPECT_LE(seconds, 20.0f);
    }
    // Both scene format versions must occur among the listed scenes, and no other.
    EXPECT_EQ((std::set<std::string>{"1", "3"}), versions);
}

TEST(SampleDemo, EveryModelLoadsDrawableWithTexturesThatHavePixels) {
    std::vector<std::string> models;
    // Model names are the stems of the converted .vertexe files, while the loader below reads the
    // matching .lwo file from the copy.
    for (const fs::directory_entry& entry : fs::directory_iterator(demoData + "/object/vertexe")) {
        if (entry.path().extension() == ".vertexe") models.push_back(entry.path().stem().string());
    }
    ASSERT_FALSE(models.empty());

    // Models name textures by relative paths, so loading runs inside the copy; both texture lists
    // are shared by every model, and polygons index into secondTextures.
    DemoCopy copy;
    ASSERT_TRUE(copy.ready());
    ObjectLinkedList<SGI> firstTextures;
    ObjectLinkedList<SGI> secondTextures;
    int textured = 0, boned = 0;
    for (const std::string& name : models) {
        SCOPED_TRACE(name);
        LwoLoader model(&firstTextures, &secondTextures, nullptr);
        model.scanLwoFile(String(("data/object/" + name + ".lwo").c_str()));
        ASSERT_EQ(2, model.modelLoadState);

        int vertices = model.vertexX->size;
        int polygons = model.corner1->size;
        ASSERT_GT(vertices, 0);
        ASSERT_GT(polygons, 0);
        // Every corner index must fall in [0, vertices); a polygon with texture index -1 is
        // untextured, and any other index must select an image that has pixels and power-of-two
        // sides.
        for (int i = 0; i < polygons; ++i) {
            for (IntArrayList* corners : {model.corner1, model.corner2, model.corner3}) {
                ASSERT_GE(corners->getInt(i), 0);
                ASSERT_LT(corners->getInt(i), vertices);
            }
            int texture = model.textureIndex->getInt(i);
            if (texture == -1) continue;
            ++textured;
            SGI* image = secondTextures.getObject(texture);
            ASSERT_NE(nullptr, image) << "polygon " << i;
            EXPECT_NE(nullptr, image->getBuffer()) << textOf(image->getInternFileName().data);
            EXPECT_TRUE(isPowerOfTwo(image->getWidth()) && isPowerOfTwo(image->getHeight()));
        }
        if (model.boneWeights != nullptr && model.boneWeights->getObject(0) != nullptr) {
            // The skinning reads one weight per vertex, so the file's weight
            // count must be the vertex count.
            ++boned;
            std::vector<std::string> words = wordsOf(vertexeOf(name));
            size_t at = std::find(words.begin(), words.end(), "BoneSize") - words.begin();
            ASSERT_LT(at + 1, words.size());
            EXPECT_EQ(std::to_string(vertices), words[at + 1]);
        }
    }
    EXPECT_GT(textured, 0);
    // Across all models, at least one polygon must be textured and exactly one model must carry
    // bone weights.
    EXPECT_EQ(1, boned);
}

TEST(SampleDemo, ConfigurationFilesHoldWholeRecordsOfTheirKinds) {
    enum Kind { SCENE, OBJECT, TEXTURE, LIGHT_OPTION, PRECISION, COLOUR, WIDTH, HEIGHT, HEAT, DIVISOR, COUNT,
                POSITIVE, DECIMAL };
    // Each file lists the kind of every word of its records in order; the number of kinds is also
    // the record length recordsOf uses, so a new field in a file needs its kind added here.
    const struct {
        const char* file;
        std::vector<Kind> fields;
    } files[] = {
        {"scenetime.txt", {SCENE, POSITIVE}},
        {"scenetimesync.txt", {SCENE, POSITIVE}},
        {"scenetimesyncWindow.txt", {SCENE, POSITIVE}},
        {"sceneScaleResolution.txt", {SCENE, WIDTH, HEIGHT}},
        {"sceneLightOptionType.txt", {SCENE, LIGHT_OPTION}},
        {"sceneObjectLightOptionType.txt", {SCENE, OBJECT, LIGHT_OPTION}},
        {"scenePrecision.txt", {SCENE, OBJECT, PRECISION}},
        {"scenetransparent.txt", {SCENE, OBJECT}},
        {"scenefiretexture.txt", {SCENE, TEXTURE, PRECISION, HEAT, HEAT, DIVISOR, COUNT, POSITIVE, DECIMAL}},
        {"scenebackground.txt", {SCENE, COLOUR, COLOUR, COLOUR}},
    };
    std::map<std::string, SceneFile> scenes;
    for (const std::string& name : sceneNames()) scenes.emplace(name, readScene(name));
    ASSERT_FALSE(scenes.empty());

    // Scenes that have a scale resolution record; a texture fire of none is refused for these.
    std::set<std::string> scaled;
    for (const std::vector<std::string>& record : recordsOf(configFolder + "sceneScaleResolution.txt", 3).whole) {
        scaled.insert(record[0]);
    }
    for (const auto& entry : files) {
        SCOPED_TRACE(entry.file);
        Records records = recordsOf(configFolder + entry.file, entry.fields.size());
        ASSERT_EQ(1, records.status);
        EXPECT_EQ(0, records.leftOver) << "a record is incomplete or the file does not end with white space";
        EXPECT_FALSE(records.whole.empty());
        for (const std::vector<std::string>& record : records.whole) {
            // Word 0 of every record must name a scene listed in scene.txt, so the kind checks
            // start at k = 1.
            ASSERT_EQ(1u, scenes.count(record[0])) << record[0];
            const SceneFile& scene = scenes[record[0]];
            for (size_t k = 1; k < record.size(); ++k) {
                const std::string& word = record[k];
                bool ok = false;
                switch (entry.fields[k]) {
                    case SCENE: ok = true; break;
                    case OBJECT: ok = scene.groups.count(word) == 1; break;
                    // The screen fire is 640 x 480, so it needs a scene drawn
                    // at that size; a texture fire needs a texture the scene's
                    // models name.
                    case TEXTURE:
                        ok = word == "none" ? scaled.count(record[0]) == 0 : sceneNamesTexture(scene, word);
                        break;
                    case LIGHT_OPTION: ok = isInt(word, 0, 2); break;
                    case PRECISION: ok = isInt(word, 0, 1); break;
                    case COLOUR: ok = isInt(word, 0, 255); break;
                    case WIDTH: ok = isInt(word, 1, 640); break;
                    case HEIGHT: ok = isInt(word, 1, 480); break;
                    case HEAT: ok = isInt(word, 0, 599); break;
                    case DIVISOR: ok = isInt(word, 1, 480); break;
                    case COUNT: ok = isInt(word, 0, 1000); break;
                    case POSITIVE: ok = isPositive(word); break;
                    case DECIMAL: ok = isDecimal(word); break;
                }
                EXPECT_TRUE(ok) << "word " << k + 1 << " \"" << word << "\" of a record for " << record[0];
            }
        }
    }

    // Read as its first two words only: a label and the type for every scene.
    std::vector<std::string> defaultType = wordsOf(configFolder + "sceneDefaultLightOptionType.txt");
    ASSERT_EQ(2u, defaultType.size());
    EXPECT_TRUE(isInt(defaultType[1], 0, 2));
    // Read again as two-word records, the same pair must form one whole record, which requires
    // white space after the type.
    Records defaults = recordsOf(configFolder + "sceneDefaultLightOptionType.txt", 2);
    EXPECT_EQ(1u, defaults.whole.size()) << "the file must end with white space";
}

TEST(SampleDemo, FontImageAndSoundtrack) {
    DemoCopy copy;
    ASSERT_TRUE(copy.ready());
    // The image is loaded inside the copy because its path is relative and loading writes a cache
    // file beside it.
    SGI font(String("data/texturerbin/tahoma3.rgb"));
    EXPECT_NE(nullptr, font.getBuffer());
    EXPECT_EQ(256, font.getWidth());
    EXPECT_EQ(256, font.getHeight());

    // MPEG audio frames begin with eleven set bits; the track stays small.
    std::ifstream track(demoData + "/MP3/wintrack.mp3", std::ios::binary);
    unsigned char head[2] = {0, 0};
    track.read(reinterpret_cast<char*>(head), 2);
    // 0xFF plus the top three bits of the second byte make up those eleven set bits.
    EXPECT_EQ(0xFF, head[0]);
    EXPECT_EQ(0xE0, head[1] & 0xE0);
    std::error_code ignored;
    // On error, file_size with an error code returns the largest uintmax_t value, so a missing
    // track fails this check instead of throwing.
    EXPECT_LT(fs::file_size(demoData + "/MP3/wintrack.mp3", ignored), 1000000u);
}
