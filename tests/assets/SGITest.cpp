/*
 * Unit tests for the SGI texture record: each test writes small images into a TextureFolder with
 * the shared writer, builds textures through one of the record's constructors, and checks the
 * fields and pixel buffer that result. The tests cover the default state and the screen-backed
 * constructor, which only records a path and mode. They also cover the path constructor, which
 * decodes at once, and the size-only constructor. Further tests cover repeated software loads from
 * converted, cached, packed and missing sources, cache writing, reference lists that share
 * textures, and methods that must leave everything unchanged.
 */
#include "assets/SGI.h"
#include "assets/SGIObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SgiImageWriter.h"
#include "TextureFolder.h"
#include "foundation/Binary.h"
#include "foundation/ObjectLinkedList.h"
#include "render/ScreenHandler.h"

using sgitest::Rgba;
using sgitest::TextureFolder;

namespace {

// Turns a String into a std::string for comparisons and failure messages, using the marker <null>
// when the data pointer is null so an unset name still prints; the length field bounds the copy,
// so no terminator is needed.
std::string textOf(const String& s) { return s.data == nullptr ? std::string("<null>") : std::string(s.data, s.length); }

// Writes a 2×2 image whose four pixels all hold the channel values 1, 2, 3, 4; an ASSERT inside a
// void helper only returns from this helper, not from the calling test.
void writeSmallImage(const std::string& file) {
    ASSERT_TRUE(sgitest::writeSgiImage(file, 2, 2, std::vector<Rgba>(4, Rgba{1, 2, 3, 4})));
}

}  // namespace

// A default-built record has no pixels, size, name, colour table or fire, and a usage count of
// zero that addTimesUsed raises by one per call.
TEST(SGITest, EmptyTextureHasNothing) {
    SGI texture;
    EXPECT_EQ(texture.getBuffer(), nullptr);
    EXPECT_EQ(texture.getWidth(), 0);
    EXPECT_EQ(texture.getHeight(), 0);
    EXPECT_EQ(texture.getInternFileName().data, nullptr);
    // The default mode and the second compressed word are pinned to their exact starting values,
    // so a change to either default fails here.
    EXPECT_EQ(texture.mode, -3);
    EXPECT_EQ(texture.colourBit, nullptr);
    EXPECT_EQ(texture.residencyState, 0);
    EXPECT_EQ(texture.getTimesUsed(), 0);
    EXPECT_FALSE(texture.compressed);
    EXPECT_EQ(texture.compressedWord0, 0);
    EXPECT_EQ(texture.compressedWord1, 9);
    EXPECT_EQ(texture.fire, nullptr);
    texture.addTimesUsed();
    texture.addTimesUsed();
    EXPECT_EQ(texture.getTimesUsed(), 2);
}

TEST(SGITest, RecordWithScreenNeverLoadsAndMarksBumpFiles) {
    TextureFolder folder;
    writeSmallImage(folder.image("BumpRock"));
    ScreenHandler screen;
    // Each case gives a path, the mode passed in and the mode expected afterwards. The cases show
    // mode turning to 1, from 0 or -1, only for a name beginning with Bump right after a folder
    // separator. Bump only in a folder name, a lowercase bump, Bump later in the name, or a bare
    // name with no folder leaves 0, and 4 on a lowercase name stays 4.
    const struct {
        std::string path;
        int mode;
        int expectedMode;
    } cases[] = {
        {folder.image("BumpRock"), 0, 1},
        {"data/texturer/BumpRock.rgb", -1, 1},
        {"data/texturer/rockBump.rgb", 0, 0},
        {"data/Bumpy/rock.rgb", 0, 0},
        {"BumpRock.rgb", 0, 0},
        {"data/texturer/bumpRock.rgb", 4, 4},
        {"data/texturer/", 0, 0},
    };
    for (const auto& c : cases) {
        // The screen constructor only records the path, screen and mode and sets up the colour
        // table; it must not read the file, which the null buffer and zero width confirm even for
        // the path that exists on disk.
        SGI texture(String(c.path.c_str()), &screen, c.mode);
        EXPECT_EQ(texture.mode, c.expectedMode) << c.path;
        EXPECT_EQ(texture.getBuffer(), nullptr) << c.path;
        EXPECT_EQ(texture.getWidth(), 0) << c.path;
        EXPECT_EQ(texture.screenHandler, &screen) << c.path;
        EXPECT_NE(texture.colourBit, nullptr) << c.path;
        EXPECT_EQ(textOf(texture.getInternFileName()), c.path);
    }
    // Nothing was converted, so no cache file either.
    EXPECT_FALSE(folder.exists(folder.cache("BumpRock")));
}

// Without a screen, the path constructor decodes at once into mode -2 and releases its input and
// cache reader afterwards; a missing file gives the same mode but no buffer and a zero size.
TEST(SGITest, PathConstructorLoadsAtOnce) {
    TextureFolder folder;
    writeSmallImage(folder.image("rock"));
    SGI texture(String(folder.image("rock").c_str()));
    EXPECT_EQ(texture.mode, -2);
    EXPECT_NE(texture.colourBit, nullptr);
    EXPECT_EQ(texture.getWidth(), 2);
    ASSERT_NE(texture.getBuffer(), nullptr);
    // The expected word holds the channel values 1, 2 and 3 in its three low bytes with a zero top
    // byte, so the fourth written value, 4, is not kept.
    EXPECT_EQ(texture.getBuffer()[0], 0x00010203u);
    EXPECT_EQ(texture.input, nullptr);
    EXPECT_EQ(texture.cacheBinary, nullptr);

    SGI missing(String(folder.image("nothing").c_str()));
    EXPECT_EQ(missing.mode, -2);
    EXPECT_EQ(missing.getBuffer(), nullptr);
    EXPECT_EQ(missing.getWidth(), 0);
    EXPECT_EQ(missing.getHeight(), 0);
}

TEST(SGITest, SizeConstructorKeepsTheSizeWithoutPixels) {
    ScreenHandler screen;
    // Arguments are the screen, width, height and mode: the size is stored as given, but no buffer
    // is allocated.
    SGI texture(&screen, 64, 32, 5);
    EXPECT_EQ(texture.getWidth(), 64);
    EXPECT_EQ(texture.getHeight(), 32);
    EXPECT_EQ(texture.getBuffer(), nullptr);
    EXPECT_EQ(texture.mode, 5);
    EXPECT_NE(texture.colourBit, nullptr);
    EXPECT_EQ(texture.getInternFileName().data, nullptr);
}

TEST(SGITest, EverySourceReleasesItsPixelsOnceAndReloadsCleanly) {
    // Run under the sanitizer build, a leak or a second free of any of these
    // fails the test run.
    TextureFolder folder;
    writeSmallImage(folder.image("converted"));
    writeSmallImage(folder.image("cached"));
    { SGI warmUp(String(folder.image("cached").c_str())); }  // writes the cache
    // A packed source built by hand, four integers 1, 1, 0, 0 followed by four bytes of data,
    // stored as the compressed file for the name packed.
    Binary comp;
    comp.addInt(1);
    comp.addInt(1);
    comp.addInt(0);
    comp.addInt(0);
    comp.addCharBuffer("abcd", 4);
    sgitest::writeContainer(folder.compressedFile("packed"), comp);

    // Each source is loaded twice so the second load must release or reuse what the first
    // produced; only missing, which has no image, ends without a buffer, and no source leaves the
    // cache reader open.
    for (const char* name : {"converted", "cached", "packed", "missing"}) {
        SGI* texture = new SGI(String(folder.image(name).c_str()));
        texture->readAndLoadSoftware();
        texture->readAndLoadSoftware();
        EXPECT_EQ(texture->getBuffer() != nullptr, std::string(name) != "missing") << name;
        EXPECT_EQ(texture->cacheBinary, nullptr) << name;
        delete texture;
    }
}

TEST(SGITest, ReadAndLoadWritesTheCacheAndLeavesAnEmptyRecord) {
    TextureFolder folder;
    writeSmallImage(folder.image("rock"));
    ScreenHandler screen;
    SGI texture(String(folder.image("rock").c_str()), &screen, 0);
    // On a screen-backed record, readAndLoad writes the cache file beside the image and then
    // leaves the record empty; 129 bytes is the cache length this 2×2 image must produce.
    texture.readAndLoad();
    EXPECT_EQ(sgitest::readBytes(folder.cache("rock")).size(), 129u);
    EXPECT_EQ(texture.getBuffer(), nullptr);
    EXPECT_EQ(texture.getWidth(), 0);
    EXPECT_EQ(texture.getHeight(), 0);

    // A record with no path must survive readAndLoad without producing pixels.
    SGI noPath;
    noPath.readAndLoad();
    EXPECT_EQ(noPath.getBuffer(), nullptr);
}

TEST(SGITest, DeletingReferencesLeavesTexturesUsable) {
    TextureFolder folder;
    writeSmallImage(folder.image("rock"));
    ObjectLinkedList<SGI> textures;
    SGI* rock = textures.addLast(new SGI(String(folder.image("rock").c_str())), String("rock"));
    SGI* empty = textures.addLast(new SGI(), String("NULL"));
    {
        // The references share rock twice and also point at the empty record; when this scope ends
        // and the list is destroyed, the textures must stay alive and still be held by the
        // textures list.
        ObjectLinkedList<SGIObject> references;
        references.addLast(new SGIObject(rock), String("rock"));
        references.addLast(new SGIObject(empty), String("NULL"));
        references.addLast(new SGIObject(rock), String("again"));
        EXPECT_EQ(references.getObject(String("again"))->texture, rock);
    }
    ASSERT_EQ(textures.getObject(String("rock")), rock);
    ASSERT_NE(rock->getBuffer(), nullptr);
    // Index 3 is the last pixel of the 2×2 image and still holds the same word as the first.
    EXPECT_EQ(rock->getBuffer()[3], 0x00010203u);
    EXPECT_EQ(textures.getObject(String("NULL"))->getWidth(), 0);
}

TEST(SGITest, StubsDoNothing) {
    TextureFolder folder;
    writeSmallImage(folder.image("rock"));
    SGI texture(String(folder.image("rock").c_str()));
    int values[4] = {1, 2, 3, 4};
    // Each of these calls must change nothing: the fix methods return 0, and both the pixel buffer
    // and the values array keep their contents.
    texture.textureExistElseLoad();
    texture.clear();
    texture.clearBuffer(0);
    texture.fillBuffer(values);
    EXPECT_EQ(texture.textureLoaded(), 0);
    EXPECT_EQ(texture.fixSurfaceAcc(), 0);
    EXPECT_EQ(texture.fixCompressedSurfaceAcc(), 0);
    EXPECT_EQ(texture.fix3dAccTexture(), 0);
    EXPECT_EQ(texture.fix3dAccCompressedTexture(), 0);
    EXPECT_EQ(texture.fix3dAccBumpTexture(), 0);
    ASSERT_NE(texture.getBuffer(), nullptr);
    EXPECT_EQ(texture.getBuffer()[0], 0x00010203u);
    EXPECT_EQ(values[0], 1);
}
