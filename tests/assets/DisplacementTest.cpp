/*
 * Tests that an SGI texture takes its displacement settings from a text file beside the image when
 * it converts the image, stores them in the cache file, and later takes them from the cache. Each
 * case checks the settings the object holds and also those in the cache, read separately with
 * Binary. The rules the cases pin down: a missing file gives the defaults, and a present file
 * zeroes every key it doesn't name. Keys must match in case, the first of repeated keys wins, and
 * int values are cut toward zero and pinned to the int range.
 */
#include "assets/SGI.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "SgiImageWriter.h"
#include "TextureFolder.h"
#include "foundation/Binary.h"

using sgitest::Rgba;
using sgitest::TextureFolder;

namespace {

// Fields are in the order that settingsOf and the brace initialisers use, so kDefaults and kZero
// list their values in this order.
struct Settings {
    float heightMapScale, lodBias, textureWidth, textureHeight;
    int maxSamples, minSamples;
    float shadowSoftening, heightBiasP, heightMapScaleP;
    int numberOfP;
};

const Settings kDefaults = {0.02f, 0.01f, 256.0f, 256.0f, 12, 24, 0.58f, -0.005f, 0.01f, 3};
// What a settings file that names no key gives: every field zero.
const Settings kZero = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

Settings settingsOf(const SGI& t) {
    return {t.heightMapScale, t.lodBias,         t.textureWidth, t.textureHeight,  t.maxSamples,
            t.minSamples,     t.shadowSoftening, t.heightBiasP,  t.heightMapScaleP, t.numberOfP};
}

// The settings as a cache file stores them: floats 0 to 6 and ints 2 to 4.
Settings settingsOf(Binary& cache) {
    return {cache.getFloat(0), cache.getFloat(1), cache.getFloat(2), cache.getFloat(3),
            cache.getInt(2),   cache.getInt(3),   cache.getFloat(4), cache.getFloat(5),
            cache.getFloat(6), cache.getInt(4)};
}

void expectSettings(const Settings& actual, const Settings& expected, const std::string& what) {
    EXPECT_FLOAT_EQ(actual.heightMapScale, expected.heightMapScale) << what;
    EXPECT_FLOAT_EQ(actual.lodBias, expected.lodBias) << what;
    EXPECT_FLOAT_EQ(actual.textureWidth, expected.textureWidth) << what;
    EXPECT_FLOAT_EQ(actual.textureHeight, expected.textureHeight) << what;
    EXPECT_EQ(actual.maxSamples, expected.maxSamples) << what;
    EXPECT_EQ(actual.minSamples, expected.minSamples) << what;
    EXPECT_FLOAT_EQ(actual.shadowSoftening, expected.shadowSoftening) << what;
    EXPECT_FLOAT_EQ(actual.heightBiasP, expected.heightBiasP) << what;
    EXPECT_FLOAT_EQ(actual.heightMapScaleP, expected.heightMapScaleP) << what;
    EXPECT_EQ(actual.numberOfP, expected.numberOfP) << what;
}

// Copies s with one field changed; used with kZero, it says that only that key was read.
Settings with(Settings s, float heightMapScale) {
    s.heightMapScale = heightMapScale;
    return s;
}

Settings withSamples(Settings s, int maxSamples, int minSamples) {
    s.maxSamples = maxSamples;
    s.minSamples = minSamples;
    return s;
}

const std::vector<Rgba> kImage(4, Rgba{10, 20, 30, 255});

}  // namespace

TEST(DisplacementTest, SettingsFileIsReadWhenTheImageIsConvertedAndStoredInTheCache) {
    const Settings kLava = {0.04f, 0.5f, 512.0f, 128.0f, 16, 32, 0.75f, -0.01f, 0.02f, 5};
    const struct {
        const char* name;
        const char* text;  // null: no settings file
        Settings expected;
    } cases[] = {
        {"no file", nullptr, kDefaults},
        {"empty file", "", kZero},
        {"one key", "heightMapScale 0.5\n", with(kZero, 0.5f)},
        {"key in another case", "heightmapscale 0.5\n", kZero},
        {"ints cut toward zero", "maxSamples 12.9\nminSamples -3.7\n", withSamples(kZero, 12, -3)},
        {"first pair wins", "numberOfP 4 numberOfP 8 ", [] {
             Settings s = kZero;
             s.numberOfP = 4;
             return s;
         }()},
        {"ints beyond an int are pinned", "maxSamples 99999999999\nminSamples -99999999999\n",
         withSamples(kZero, 2147483647, -2147483647 - 1)},
        {"fixture", "<fixture>", kLava},
    };
    for (const auto& c : cases) {
        TextureFolder folder;
        ASSERT_TRUE(sgitest::writeSgiImage(folder.image("lava"), 2, 2, kImage));
        // The "<fixture>" marker copies the fixture file's bytes unchanged instead of writing
        // c.text.
        if (c.text != nullptr && std::string(c.text) == "<fixture>") {
            sgitest::Bytes fixture =
                sgitest::readBytes(std::string(DEMOPLAYER_FIXTURES) + "/displacement/lava.txt");
            ASSERT_FALSE(fixture.empty());
            ASSERT_TRUE(sgitest::writeBytes(folder.displacement("lava"), fixture));
        } else if (c.text != nullptr) {
            sgitest::writeText(folder.displacement("lava"), c.text);
        }

        // Each case uses a new folder, so constructing the texture converts the image, reads the
        // settings file and writes the cache that is read back below.
        SGI texture(String(folder.image("lava").c_str()));
        ASSERT_NE(texture.getBuffer(), nullptr) << c.name;
        expectSettings(settingsOf(texture), c.expected, c.name);

        Binary cache;
        ASSERT_EQ(cache.readFile(String(folder.cache("lava").c_str())), 1) << c.name;
        expectSettings(settingsOf(cache), c.expected, std::string(c.name) + " (cache)");
    }
}

TEST(DisplacementTest, CacheSettingsWinOverAChangedSettingsFile) {
    TextureFolder folder;
    ASSERT_TRUE(sgitest::writeSgiImage(folder.image("lava"), 2, 2, kImage));
    sgitest::writeText(folder.displacement("lava"), "heightMapScale 0.5\n");
    { SGI first(String(folder.image("lava").c_str())); }

    // The first object has already written 0.5 into the cache, so changing the text now must make
    // no difference.
    sgitest::writeText(folder.displacement("lava"), "heightMapScale 0.9\n");
    SGI second(String(folder.image("lava").c_str()));
    expectSettings(settingsOf(second), with(kZero, 0.5f), "from the cache");

    // Only a rebuilt cache takes the new file.
    ASSERT_EQ(unlink(folder.cache("lava").c_str()), 0);
    // With the cache removed, the image is converted again and the new file's 0.9 is read.
    SGI third(String(folder.image("lava").c_str()));
    expectSettings(settingsOf(third), with(kZero, 0.9f), "rebuilt");
}

TEST(DisplacementTest, LoadKeepsValuesWhenThereIsNoFileAndResetRestoresDefaults) {
    TextureFolder folder;
    // The image file doesn't exist, so the object has no pixels, but settings can still be loaded
    // into it.
    SGI texture(String(folder.image("lava").c_str()));  // nothing to load
    texture.heightMapScale = 7.0f;
    texture.numberOfP = 70;
    texture.loadDisplacementData();
    EXPECT_FLOAT_EQ(texture.heightMapScale, 7.0f);
    EXPECT_EQ(texture.numberOfP, 70);

    sgitest::writeText(folder.displacement("lava"), "numberOfP 2 ");
    texture.loadDisplacementData();
    // A present file resets the keys it doesn't name, so heightMapScale drops from 7 to 0.
    EXPECT_FLOAT_EQ(texture.heightMapScale, 0.0f);
    EXPECT_EQ(texture.numberOfP, 2);

    texture.resetDisplacementMapping();
    expectSettings(settingsOf(texture), kDefaults, "reset");
}
