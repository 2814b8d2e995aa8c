#include "assets/SGI.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <string>
#include <vector>

#include "SgiImageWriter.h"
#include "TextureFolder.h"
#include "foundation/Binary.h"
#include "support/BoundedChild.h"

using sgitest::Bytes;
using sgitest::Rgba;
using sgitest::SgiHeader;
using sgitest::TextureFolder;

namespace {

// Top row blue, white; bottom row red, green.
std::vector<Rgba> goldenPixels(unsigned char alpha) {
    return {{0, 0, 255, alpha}, {255, 255, 255, alpha}, {255, 0, 0, alpha}, {0, 255, 0, alpha}};
}

const std::vector<unsigned int> kGoldenWords = {0x000000FF, 0x00FFFFFF, 0x00FF0000, 0x0000FF00};

// The cache file of the golden image with the default displacement settings.
const Bytes kGoldenCache = {
    0x01, 0x04, 0, 0, 0, 0x02, 0, 0, 0,              // int width 2
    0x01, 0x04, 0, 0, 0, 0x02, 0, 0, 0,              // int height 2
    0x03, 0x10, 0, 0, 0,                             // raw, 16 bytes
    0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00,  // blue, white
    0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0x00,  // red, green
    0x00, 0x04, 0, 0, 0, 0x0A, 0xD7, 0xA3, 0x3C,     // heightMapScale 0.02
    0x00, 0x04, 0, 0, 0, 0x0A, 0xD7, 0x23, 0x3C,     // lodBias 0.01
    0x00, 0x04, 0, 0, 0, 0x00, 0x00, 0x80, 0x43,     // textureWidth 256
    0x00, 0x04, 0, 0, 0, 0x00, 0x00, 0x80, 0x43,     // textureHeight 256
    0x01, 0x04, 0, 0, 0, 0x0C, 0x00, 0x00, 0x00,     // maxSamples 12
    0x01, 0x04, 0, 0, 0, 0x18, 0x00, 0x00, 0x00,     // minSamples 24
    0x00, 0x04, 0, 0, 0, 0xE1, 0x7A, 0x14, 0x3F,     // shadowSoftening 0.58
    0x00, 0x04, 0, 0, 0, 0x0A, 0xD7, 0xA3, 0xBB,     // heightBiasP -0.005
    0x00, 0x04, 0, 0, 0, 0x0A, 0xD7, 0x23, 0x3C,     // heightMapScaleP 0.01
    0x01, 0x04, 0, 0, 0, 0x03, 0x00, 0x00, 0x00,     // numberOfP 3
};

std::vector<unsigned int> pixelsOf(SGI& texture) {
    if (texture.getBuffer() == nullptr) return {};
    return std::vector<unsigned int>(texture.getBuffer(),
                                     texture.getBuffer() + texture.getWidth() * texture.getHeight());
}

void expectEmpty(SGI& texture, const std::string& what) {
    EXPECT_EQ(texture.getBuffer(), nullptr) << what;
    EXPECT_EQ(texture.getWidth(), 0) << what;
    EXPECT_EQ(texture.getHeight(), 0) << what;
}

// A cache file of one pixel, told apart from the image by its colour and
// by numberOfP 7.
void writeOnePixelCache(const std::string& file) {
    Binary cache;
    cache.addInt(1);
    cache.addInt(1);
    const char pixel[] = {0x56, 0x34, 0x12, 0x00};
    cache.addCharBuffer(pixel, 4);
    for (int i = 0; i < 4; ++i) cache.addFloat(1.0f);
    cache.addInt(1);
    cache.addInt(2);
    for (int i = 0; i < 3; ++i) cache.addFloat(1.0f);
    cache.addInt(7);
    sgitest::writeContainer(file, cache);
}

// A compressed texture file of one pixel: raw bytes kept as stored.
void writeOnePixelCompressed(const std::string& file) {
    Binary comp;
    comp.addInt(1);
    comp.addInt(1);
    comp.addInt(5);
    comp.addInt(6);
    const char bytes[] = {0x11, 0x22, 0x33, 0x44};
    comp.addCharBuffer(bytes, 4);
    sgitest::writeContainer(file, comp);
}

unsigned int wordOfBytes(unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3) {
    unsigned int word;
    const unsigned char bytes[] = {b0, b1, b2, b3};
    memcpy(&word, bytes, 4);
    return word;
}

}  // namespace

TEST(TextureCacheTest, GoldenImageConvertsAndWritesItsCache) {
    TextureFolder folder;
    ASSERT_TRUE(sgitest::writeSgiImage(folder.image("wall"), 2, 2, goldenPixels(255)));

    SGI texture(String(folder.image("wall").c_str()));
    ASSERT_EQ(texture.getWidth(), 2);
    ASSERT_EQ(texture.getHeight(), 2);
    EXPECT_EQ(pixelsOf(texture), kGoldenWords);
    EXPECT_FALSE(texture.compressed);
    EXPECT_EQ(sgitest::readBytes(folder.cache("wall")), kGoldenCache);

    // The next texture of that path reads the cache, not the image.
    ASSERT_EQ(unlink(folder.image("wall").c_str()), 0);
    SGI again(String(folder.image("wall").c_str()));
    EXPECT_EQ(pixelsOf(again), kGoldenWords);
    EXPECT_EQ(again.numberOfP, 3);
    EXPECT_FLOAT_EQ(again.shadowSoftening, 0.58f);
}

TEST(TextureCacheTest, AlphaTextureKeepsAlphaInTopRedAndBlueBytes) {
    TextureFolder folder;
    ASSERT_TRUE(sgitest::writeSgiImage(folder.image("glass_ALFA"), 2, 2, goldenPixels(128)));
    SGI texture(String(folder.image("glass_ALFA").c_str()));
    // Green stays in place; alpha takes the top, red and blue bytes.
    EXPECT_EQ(pixelsOf(texture),
              (std::vector<unsigned int>{0x80800080, 0x8080FF80, 0x80800080, 0x8080FF80}));
    // The cache keeps the whole word, top byte included.
    Bytes cache = sgitest::readBytes(folder.cache("glass_ALFA"));
    ASSERT_EQ(cache.size(), 129u);
    EXPECT_EQ(Bytes(cache.begin() + 23, cache.begin() + 27), (Bytes{0x80, 0x00, 0x80, 0x80}));

    // The suffix is case-sensitive.
    ASSERT_TRUE(sgitest::writeSgiImage(folder.image("glass_alfa"), 2, 2, goldenPixels(128)));
    SGI plain(String(folder.image("glass_alfa").c_str()));
    EXPECT_EQ(pixelsOf(plain), kGoldenWords);
}

TEST(TextureCacheTest, SourcesAreTriedCompressedThenCacheThenImage) {
    const unsigned int kImage = 0x000000FF;        // first golden pixel
    const unsigned int kCache = 0x00123456;
    const unsigned int kCompressed = wordOfBytes(0x11, 0x22, 0x33, 0x44);
    const struct {
        bool comp, bin, rgb;
        unsigned int firstPixel;  // 0: no pixels
        bool compressed;
        size_t cacheSizeAfter;    // 0: no cache file
    } cases[] = {
        {false, false, false, 0, false, 0},
        {false, false, true, kImage, false, 129},
        {false, true, false, kCache, false, 117},
        {false, true, true, kCache, false, 117},
        {true, false, false, kCompressed, true, 0},
        {true, false, true, kCompressed, true, 0},
        {true, true, false, kCompressed, true, 117},
        {true, true, true, kCompressed, true, 117},
    };
    for (const auto& c : cases) {
        std::string what = std::string("comp ") + (c.comp ? "yes" : "no") + ", bin " +
                           (c.bin ? "yes" : "no") + ", rgb " + (c.rgb ? "yes" : "no");
        TextureFolder folder;
        if (c.comp) writeOnePixelCompressed(folder.compressedFile("wall"));
        if (c.bin) writeOnePixelCache(folder.cache("wall"));
        if (c.rgb) {
            ASSERT_TRUE(sgitest::writeSgiImage(folder.image("wall"), 2, 2, goldenPixels(255)));
        }

        SGI texture(String(folder.image("wall").c_str()));
        if (c.firstPixel == 0) {
            expectEmpty(texture, what);
        } else {
            ASSERT_NE(texture.getBuffer(), nullptr) << what;
            EXPECT_EQ(texture.getBuffer()[0], c.firstPixel) << what;
        }
        EXPECT_EQ(texture.compressed, c.compressed) << what;
        if (c.compressed) {
            EXPECT_EQ(texture.compressedWord0, 5) << what;
            EXPECT_EQ(texture.compressedWord1, 6) << what;
        }
        if (c.firstPixel == kCache) {
            EXPECT_EQ(texture.numberOfP, 7) << what;
        }
        EXPECT_EQ(sgitest::readBytes(folder.cache("wall")).size(), c.cacheSizeAfter) << what;
    }
}

TEST(TextureCacheTest, MalformedImagesLoadNoPixelsAndWriteNoCache) {
    std::vector<Rgba> golden = goldenPixels(255);
    auto image = [&](const SgiHeader& header) { return sgitest::sgiImageBytes(2, 2, golden, header); };
    auto cut = [](Bytes bytes, size_t size) {
        bytes.resize(size);
        return bytes;
    };
    auto withHeader = [](int width, int height) {
        SgiHeader h;
        h.headerWidth = width;
        h.headerHeight = height;
        return h;
    };
    SgiHeader rle, threeChannels, sixteenBits;
    rle.storage = 1;
    threeChannels.channels = 3;
    sixteenBits.bytesPerChannel = 2;
    std::vector<Rgba> many(64 * 64, Rgba{1, 2, 3, 4});

    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty file", Bytes()},
        {"100 bytes", cut(image(SgiHeader()), 100)},
        {"header only", cut(image(SgiHeader()), 512)},
        {"one byte short", cut(image(SgiHeader()), 512 + 15)},
        {"64x64 in 1000 data bytes", cut(sgitest::sgiImageBytes(64, 64, many), 1512)},
        {"width 40000", image(withHeader(40000, 2))},
        {"height 40000", image(withHeader(2, 40000))},
        {"width 0", image(withHeader(0, 2))},
        {"height 0", image(withHeader(2, 0))},
        {"run-length", image(rle)},
        {"three channels", image(threeChannels)},
        {"16 bits per channel", image(sixteenBits)},
    };
    for (const auto& c : cases) {
        TextureFolder folder;
        ASSERT_TRUE(sgitest::writeBytes(folder.image("bad"), c.bytes));
        SGI texture(String(folder.image("bad").c_str()));
        expectEmpty(texture, c.name);
        EXPECT_FALSE(folder.exists(folder.cache("bad"))) << c.name;
    }
}

TEST(TextureCacheTest, TrailingBytesAfterThePlanesStillLoadInsideTheFile) {
    // The planes are split evenly over everything after the header, so extra
    // bytes shift them; the picture is then off, but every read stays inside.
    TextureFolder folder;
    Bytes bytes = sgitest::sgiImageBytes(2, 2, goldenPixels(255));
    bytes.insert(bytes.end(), 4, 0x7F);
    ASSERT_TRUE(sgitest::writeBytes(folder.image("long"), bytes));
    SGI texture(String(folder.image("long").c_str()));
    EXPECT_EQ(texture.getWidth(), 2);
    EXPECT_EQ(texture.getHeight(), 2);
    EXPECT_NE(texture.getBuffer(), nullptr);
    EXPECT_EQ(sgitest::readBytes(folder.cache("long")).size(), 129u);
}

TEST(TextureCacheTest, DamagedCacheIsNotLoadedAndIsRebuiltFromTheImage) {
    auto container = [](int w, int h, int rawBytes, bool withRaw) {
        Binary b;
        b.addInt(w);
        b.addInt(h);
        if (withRaw) {
            std::vector<char> raw(static_cast<size_t>(rawBytes), 0x40);
            b.addCharBuffer(raw.data(), rawBytes);
        }
        b.addFloat(9.0f);
        b.addInt(9);
        b.addInt(9);
        b.addInt(9);
        return sgitest::bytesOf(b);
    };
    Bytes truncated = kGoldenCache;
    truncated.resize(30);  // cut inside the pixel chunk

    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"pixel chunk too short", container(2, 2, 12, true)},
        {"pixel chunk too long", container(2, 2, 20, true)},
        {"no pixel chunk", container(2, 2, 0, false)},
        {"size 0 x 0", container(0, 0, 0, true)},
        {"negative width", container(-2, -2, 16, true)},
        {"size past an int", container(65536, 65536, 16, true)},
        {"cut inside the pixels", truncated},
        {"not a container", Bytes{'h', 'e', 'l', 'l', 'o'}},
    };
    for (const auto& c : cases) {
        for (bool withImage : {false, true}) {
            std::string what = std::string(c.name) + (withImage ? ", with image" : ", no image");
            TextureFolder folder;
            ASSERT_TRUE(sgitest::writeBytes(folder.cache("wall"), c.bytes));
            if (withImage) {
                ASSERT_TRUE(sgitest::writeSgiImage(folder.image("wall"), 2, 2, goldenPixels(255)));
            }
            SGI texture(String(folder.image("wall").c_str()));
            if (withImage) {
                EXPECT_EQ(pixelsOf(texture), kGoldenWords) << what;
                EXPECT_EQ(sgitest::readBytes(folder.cache("wall")), kGoldenCache) << what;
                EXPECT_EQ(texture.numberOfP, 3) << what;
            } else {
                expectEmpty(texture, what);
                EXPECT_EQ(texture.numberOfP, 3) << what;  // settings untouched
            }
        }
    }
}

TEST(TextureCacheTest, DamagedCompressedFileFallsThroughToTheNextSource) {
    const struct {
        const char* name;
        int w, h, rawBytes;
    } cases[] = {
        {"pixels too short", 2, 2, 15},
        {"size 0 x 0", 0, 0, 0},
        {"negative height", 2, -1, 16},
    };
    for (const auto& c : cases) {
        TextureFolder folder;
        Binary comp;
        comp.addInt(c.w);
        comp.addInt(c.h);
        comp.addInt(5);
        comp.addInt(6);
        std::vector<char> raw(static_cast<size_t>(c.rawBytes), 0x40);
        comp.addCharBuffer(raw.data(), c.rawBytes);
        sgitest::writeContainer(folder.compressedFile("wall"), comp);
        ASSERT_TRUE(sgitest::writeSgiImage(folder.image("wall"), 2, 2, goldenPixels(255)));

        SGI texture(String(folder.image("wall").c_str()));
        EXPECT_EQ(pixelsOf(texture), kGoldenWords) << c.name;
        EXPECT_FALSE(texture.compressed) << c.name;
        EXPECT_EQ(texture.compressedWord0, 0) << c.name;
        EXPECT_EQ(texture.compressedWord1, 9) << c.name;
    }
}

// Sizes a file declares are checked against the pixel bytes it holds before
// they are multiplied. The two regression inputs are in the fuzz target's
// form: their first byte chooses the source (1 cache file, 2 compressed
// file), the rest is that file. The other rows declare sizes whose product
// overflows, wraps round to the bytes present in 32 bits, or matches them
// with both sides negative.
TEST(TextureCacheTest, DeclaredSizesBeyondThePixelBytesLoadNoPixels) {
    enum Source { kCache = 1, kCompressed = 2 };
    auto fixture = [](const char* name) {
        return sgitest::readBytes(std::string(DEMOPLAYER_FIXTURES) + "/regressions/" + name);
    };
    auto container = [](Source source, int w, int h, int rawBytes) {
        Binary b;
        b.addInt(w);
        b.addInt(h);
        if (source == kCompressed) {
            b.addInt(5);
            b.addInt(6);
        }
        std::vector<char> raw(static_cast<size_t>(rawBytes), 0x40);
        b.addCharBuffer(raw.data(), rawBytes);
        Bytes bytes = sgitest::bytesOf(b);
        bytes.insert(bytes.begin(), static_cast<unsigned char>(source));
        return bytes;
    };
    const struct {
        const char* name;
        Bytes bytes;  // source byte, then the file
    } cases[] = {
        {"texture-size-overflow.comp", fixture("texture-size-overflow.comp")},
        {"texture-size-overflow.bin", fixture("texture-size-overflow.bin")},
        {"cache, largest int sides", container(kCache, 0x7FFFFFFF, 0x7FFFFFFF, 16)},
        {"compressed, largest int sides", container(kCompressed, 0x7FFFFFFF, 0x7FFFFFFF, 16)},
        {"cache, 32-bit product wraps to 4", container(kCache, 0x40000001, 1, 4)},
        {"compressed, 32-bit product wraps to 4", container(kCompressed, 1, 0x40000001, 4)},
        {"compressed, both sides negative, product matches", container(kCompressed, -2, -2, 16)},
    };
    for (const auto& c : cases) {
        ASSERT_GE(c.bytes.size(), 1u) << c.name;
        ASSERT_TRUE(c.bytes[0] == kCache || c.bytes[0] == kCompressed) << c.name;
        for (bool withImage : {false, true}) {
            std::string what = std::string(c.name) + (withImage ? ", with image" : ", no image");
            TextureFolder folder;
            std::string file = c.bytes[0] == kCache ? folder.cache("wall") : folder.compressedFile("wall");
            ASSERT_TRUE(sgitest::writeBytes(file, Bytes(c.bytes.begin() + 1, c.bytes.end()))) << what;
            if (withImage) {
                ASSERT_TRUE(sgitest::writeSgiImage(folder.image("wall"), 2, 2, goldenPixels(255)));
            }
            SGI texture(String(folder.image("wall").c_str()));
            if (withImage) {
                EXPECT_EQ(pixelsOf(texture), kGoldenWords) << what;
            } else {
                expectEmpty(texture, what);
            }
            EXPECT_FALSE(texture.compressed) << what;
        }
    }
}

TEST(TextureCacheTest, CompressedPixelsAreTheStoredBytes) {
    TextureFolder folder;
    Binary comp;
    comp.addInt(2);
    comp.addInt(1);
    comp.addInt(0);
    comp.addInt(0);
    const char raw[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // two spare bytes
    comp.addCharBuffer(raw, 10);
    sgitest::writeContainer(folder.compressedFile("wall"), comp);

    SGI texture(String(folder.image("wall").c_str()));
    ASSERT_EQ(texture.getWidth(), 2);
    ASSERT_EQ(texture.getHeight(), 1);
    EXPECT_EQ(pixelsOf(texture), (std::vector<unsigned int>{wordOfBytes(1, 2, 3, 4), wordOfBytes(5, 6, 7, 8)}));
}

TEST(TextureCacheTest, ShortPathsUseTheWorkingDirectory) {
    // "texturer/wall.rgb" has no folder above its own: its cache lies in
    // ./texturerbin, never in /texturerbin.
    TextureFolder folder;
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    ASSERT_EQ(chdir(folder.data.c_str()), 0);

    ASSERT_TRUE(sgitest::writeSgiImage("texturer/wall.rgb", 2, 2, goldenPixels(255)));
    {
        SGI texture(String("texturer/wall.rgb"));
        EXPECT_EQ(pixelsOf(texture), kGoldenWords);
    }
    Bytes written = sgitest::readBytes("texturerbin/wall.bin");

    // A cache in ./texturerbin is read for such a path, too.
    writeOnePixelCache("texturerbin/tile.bin");
    SGI tile(String("texturer/tile.rgb"));
    ASSERT_EQ(tile.getWidth(), 1);
    EXPECT_EQ(tile.getBuffer()[0], 0x00123456u);

    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(written, kGoldenCache);
}

TEST(TextureCacheTest, PathWithoutFolderLoadsItsImageWithoutAnyCache) {
    // "wall.rgb" has no name to derive cache paths from; every such texture
    // would share one cache file, so none is read or written.
    TextureFolder folder;
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    ASSERT_EQ(chdir(folder.data.c_str()), 0);

    ASSERT_TRUE(sgitest::writeSgiImage("first.rgb", 2, 2, goldenPixels(255)));
    std::vector<Rgba> grey(4, Rgba{9, 9, 9, 255});
    ASSERT_TRUE(sgitest::writeSgiImage("second.rgb", 2, 2, grey));
    SGI first(String("first.rgb"));
    SGI second(String("second.rgb"));
    bool sharedCacheWritten = folder.exists(folder.path("texturerbin/.bin"));

    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(pixelsOf(first), kGoldenWords);
    EXPECT_EQ(pixelsOf(second), std::vector<unsigned int>(4, 0x00090909));
    EXPECT_FALSE(sharedCacheWritten);
}

// The cache written after a conversion replaces a link planted at its name:
// the link's target keeps its bytes (it is read as a cache first, and holds
// none), or stays missing.
TEST(TextureCacheTest, CacheReplacesALinkPlantedAtItsName) {
    for (const char* target : {"victim", "created"}) {
        SCOPED_TRACE(target);
        TextureFolder folder;
        std::string victim = folder.top + "/victim";
        sgitest::writeText(victim, "secret");
        ASSERT_EQ(symlink((folder.top + "/" + target).c_str(), folder.cache("wall").c_str()), 0);
        ASSERT_TRUE(sgitest::writeSgiImage(folder.image("wall"), 2, 2, goldenPixels(255)));

        SGI texture(String(folder.image("wall").c_str()));
        EXPECT_EQ(pixelsOf(texture), kGoldenWords);
        EXPECT_EQ(sgitest::readBytes(victim), (Bytes{'s', 'e', 'c', 'r', 'e', 't'}));
        EXPECT_FALSE(folder.exists(folder.top + "/created"));
        struct stat status;
        ASSERT_EQ(lstat(folder.cache("wall").c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(sgitest::readBytes(folder.cache("wall")), kGoldenCache);
    }
}

// A fifo (no writer) or a folder in place of the image or of its cache
// reads as missing, at once: no image gives a texture without pixels, no
// cache sends the load to the image, whose cache then replaces the fifo (a
// folder stays). Each load runs in a child process with a limit only a hang
// reaches, since the open of a fifo used to wait for ever.
TEST(TextureCacheTest, FifosAndFoldersReadAsMissing) {
    struct Case {
        const char* label;
        bool image;     // the odd file takes the image's place, else the cache's
        bool fifo;
        int pixels;     // 1 the golden pixels, 0 none
    } cases[] = {
        {"fifo as the image", true, true, 0},
        {"folder as the image", true, false, 0},
        {"fifo as the cache", false, true, 1},
        {"folder as the cache", false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TextureFolder folder;
        std::string odd = c.image ? folder.image("wall") : folder.cache("wall");
        if (c.fifo) {
            ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0);
        } else {
            ASSERT_EQ(mkdir(odd.c_str(), 0700), 0);
        }
        if (!c.image) {
            ASSERT_TRUE(sgitest::writeSgiImage(folder.image("wall"), 2, 2, goldenPixels(255)));
        }
        int pixels = runInChild([&folder]() {
            SGI texture(String(folder.image("wall").c_str()));
            if (texture.getBuffer() == nullptr) return 0;
            return pixelsOf(texture) == kGoldenWords ? 1 : 2;
        });
        EXPECT_EQ(pixels, c.pixels);
        if (!c.image && c.fifo) {
            EXPECT_EQ(sgitest::readBytes(folder.cache("wall")), kGoldenCache);
        }
        if (!c.fifo) {
            struct stat status;
            EXPECT_EQ(stat(odd.c_str(), &status), 0);
            EXPECT_TRUE(S_ISDIR(status.st_mode));
        }
    }
}
