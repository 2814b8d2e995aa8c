/*
 * Tests the fire effect an SGI texture runs over its own pixel buffer. Each case fixes rand with
 * srand(11) and runs four frames through the texture. It then compares the pixels with a Fire run
 * directly over a copy of the starting pixels from the same seed, for both modes and for a texture
 * either converted from the image or read from its cache. A Fire is made only when the texture has
 * pixels, and only by the first initFire call; without one, fireLoop leaves the pixels as they
 * are.
 */
#include "assets/SGI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SgiImageWriter.h"
#include "TextureFolder.h"
#include "render/Fire.h"

using sgitest::Rgba;
using sgitest::TextureFolder;

namespace {

const int kSize = 16;

// Empty when the texture has no pixel buffer, so the size check catches a failed load.
std::vector<unsigned int> pixelsOf(SGI& texture) {
    if (texture.getBuffer() == nullptr) return {};
    return std::vector<unsigned int>(texture.getBuffer(),
                                     texture.getBuffer() + texture.getWidth() * texture.getHeight());
}

// Black above a white bar, grey below it: a silhouette fire stands on the
// bar, a band fire blends into the bottom rows.
std::vector<Rgba> picture() {
    std::vector<Rgba> p(kSize * kSize, Rgba{0, 0, 0, 255});
    for (int x = 0; x < kSize; ++x) p[10 * kSize + x] = Rgba{255, 255, 255, 255};
    for (int i = 11 * kSize; i < kSize * kSize; ++i) p[i] = Rgba{40, 40, 40, 255};
    return p;
}

// The same fire run directly over a copy of the pixels, from the same point
// of the random sequence.
std::vector<unsigned int> referenceFire(std::vector<unsigned int> pixels, int mode, int frames) {
    srand(11);
    Fire fire(kSize, kSize, 5);
    // Mirrors initFire(mode, 500, 300, 2, 5, 0.5f) as the test calls it: the 5 goes to the
    // constructor and the other values, in order, go to set.
    fire.set(mode, 500, 300, 2, 0.5f);
    for (int i = 0; i < frames; ++i) {
        fire.fireLoop(reinterpret_cast<int*>(pixels.data()), kSize, kSize, 1.0f);
    }
    return pixels;
}

}  // namespace

TEST(FireTextureTest, FireTexturePaintsIntoItsOwnPixels) {
    for (bool fromCache : {false, true}) {
        for (int mode : {0, 1}) {
            std::string what = std::string(fromCache ? "cache" : "image") + ", mode " + std::to_string(mode);
            TextureFolder folder;
            ASSERT_TRUE(sgitest::writeSgiImage(folder.image("lava"), kSize, kSize, picture()));
            // This first object converts the image and writes the cache, so the second load below
            // reads from the cache.
            if (fromCache) {
                SGI converted(String(folder.image("lava").c_str()));
            }
            SGI texture(String(folder.image("lava").c_str()));
            std::vector<unsigned int> before = pixelsOf(texture);
            ASSERT_EQ(before.size(), static_cast<size_t>(kSize * kSize)) << what;

            srand(11);
            texture.initFire(mode, 500, 300, 2, 5, 0.5f);
            ASSERT_NE(texture.fire, nullptr) << what;
            for (int i = 0; i < 4; ++i) texture.fireLoop(1.0f);

            std::vector<unsigned int> after = pixelsOf(texture);
            // A changed picture shows that the fire ran; matching the reference shows that it ran
            // over the texture's own pixels with the same settings.
            EXPECT_NE(after, before) << what;
            EXPECT_EQ(after, referenceFire(before, mode, 4)) << what;
        }
    }
}

TEST(FireTextureTest, FireNeedsPixelsAndIsMadeOnce) {
    SGI empty;
    empty.initFire(1, 500, 300, 2, 5, 0.5f);
    EXPECT_EQ(empty.fire, nullptr);
    empty.fireLoop(1.0f);

    TextureFolder folder;
    SGI missing(String(folder.image("none").c_str()));
    missing.initFire(1, 500, 300, 2, 5, 0.5f);
    EXPECT_EQ(missing.fire, nullptr);

    ASSERT_TRUE(sgitest::writeSgiImage(folder.image("lava"), kSize, kSize, picture()));
    SGI texture(String(folder.image("lava").c_str()));
    texture.initFire(1, 500, 300, 2, 5, 0.5f);
    Fire* first = texture.fire;
    ASSERT_NE(first, nullptr);
    // A second call with other values is ignored: the same Fire keeps the first call's mode, heat
    // and divisor.
    texture.initFire(0, 100, 50, 4, 0, 2.0f);
    EXPECT_EQ(texture.fire, first);
    EXPECT_EQ(first->fireMode, 1);
    EXPECT_EQ(first->heat0, 500);
    EXPECT_EQ(first->rowDivisor, 2);
}

TEST(FireTextureTest, TextureWithoutFireKeepsItsPixels) {
    TextureFolder folder;
    ASSERT_TRUE(sgitest::writeSgiImage(folder.image("lava"), kSize, kSize, picture()));
    SGI texture(String(folder.image("lava").c_str()));
    std::vector<unsigned int> before = pixelsOf(texture);
    for (int i = 0; i < 5; ++i) texture.fireLoop(1.0f);
    EXPECT_EQ(pixelsOf(texture), before);
}
