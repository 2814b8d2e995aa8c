/*
 * Checks the 2D pixel helpers: ColourBit's fill, word copy and stepped resize, and DrawSprite's
 * clipped sprite drawing, clear and plain copy. Each case fills a buffer with a known guard value
 * and makes one call. It then checks the pixels the call should write and that every word past
 * them keeps the guard, so both an overrun and a skipped pixel fail. Sprite cases are compared
 * with expectedPicture, a per-pixel model of the clipping.
 */
#include "render/ColourBit.h"
#include "render/DrawSprite.h"
#include "render/ScreenHandler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const unsigned int kGuard = 0xDEADBEEF;

// Reads the index-th 16-bit unit in native byte order. It copies the bytes so 16-bit pixels can be
// read out of 32-bit storage.
uint16_t halfword(const std::vector<unsigned int>& buffer, int index) {
    uint16_t value;
    memcpy(&value, reinterpret_cast<const unsigned char*>(buffer.data()) + index * 2, 2);
    return value;
}

}  // namespace

TEST(PixelHelpersTest, FillTable) {
    const struct {
        int depth;
        unsigned char red, green, blue;
        bool result;
        int halfwords;  // 0: 32-bit words
        unsigned int value;
    } cases[] = {
        {32, 0x12, 0x34, 0x56, true, 0, 0x00123456},
        {16, 255, 0, 0, true, 8, 0x001F},
        {15, 255, 0, 0, true, 8, 0x001F},
        {16, 0, 255, 0, true, 8, 0x07E0},
        {15, 0, 255, 0, true, 8, 0x03E0},
        {16, 0, 0, 255, true, 8, 0xF800},
        {15, 0, 0, 255, true, 8, 0x7C00},
        {15, 255, 255, 255, true, 8, 0x7FFF},
        {24, 255, 255, 255, false, 0, kGuard},
    };
    // The 16-bit rows show the layout. Red fills the low 5 bits (0x001F). Green fills 6 bits from
    // bit 5 at depth 16 (0x07E0), or 5 bits at depth 15 (0x03E0). Blue takes the top bits (0xF800,
    // 0x7C00). At depth 32 red lands in bits 16 to 23, and depth 24 returns false and writes
    // nothing.
    ColourBit colourBit;
    for (const auto& c : cases) {
        // Two rows of 8 bytes, then guard words.
        std::vector<unsigned int> buffer(8, kGuard);
        // The call fills 2 rows of 8 bytes, 16 bytes in all: 4 words at depth 32, or 8 halfwords
        // at 15 and 16 bits. Words 4 to 7 must keep the guard in every case.
        EXPECT_EQ(colourBit.convert(buffer.data(), 2, 8, c.depth, c.red, c.green, c.blue), c.result);
        if (c.halfwords > 0) {
            for (int i = 0; i < c.halfwords; ++i) EXPECT_EQ(halfword(buffer, i), c.value) << "depth " << c.depth;
        } else {
            for (int i = 0; i < 4; ++i) EXPECT_EQ(buffer[i], c.value) << "depth " << c.depth;
        }
        for (int i = 4; i < 8; ++i) EXPECT_EQ(buffer[i], kGuard) << "depth " << c.depth;
    }
}

TEST(PixelHelpersTest, CopyTakesWholeWordsOfEachRow) {
    ColourBit colourBit;
    std::vector<unsigned int> source(12);
    for (int i = 0; i < 12; ++i) source[i] = 100 + i;
    for (int flagged = 0; flagged < 2; ++flagged) {
        std::vector<unsigned int> destination(12, kGuard);
        // A pitch of 10 bytes is 2 whole words per row.
        bool done = flagged ? colourBit.convert(destination.data(), source.data(), 10, 3, 32, true)
                            : colourBit.convert(destination.data(), source.data(), 10, 3, 32);
        EXPECT_TRUE(done);
        // Only whole words move: 10 / 4 = 2 words per row for 3 rows, at consecutive indices on
        // both sides. Source words 0 to 5 land in destination words 0 to 5, the 2 spare bytes per
        // row are not copied, and both overloads must agree.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(destination[i], 100u + i);
        for (int i = 6; i < 12; ++i) EXPECT_EQ(destination[i], kGuard);
    }
}

TEST(PixelHelpersTest, ResizeTable) {
    const struct {
        const char* name;
        int sourceWidth, sourceHeight, destinationPitch, destinationHeight;
        bool result;
        int rowStep, columnStep;  // destination (i, x) = source (i rowStep, x columnStep)
    } cases[] = {
        {"halve", 8, 8, 16, 4, true, 2, 2},
        {"columns only", 8, 4, 8, 4, true, 1, 4},
        {"enlarge repeats the first pixel", 2, 2, 16, 4, true, 0, 0},
        {"uneven", 7, 5, 12, 2, true, 2, 2},
        {"pitch below one word", 8, 8, 3, 4, false, 0, 0},
        {"no rows", 8, 8, 16, 0, true, 0, 0},
        {"empty source", 0, 8, 16, 4, false, 0, 0},
    };
    ColourBit colourBit;
    for (const auto& c : cases) {
        std::vector<unsigned int> source(64);
        for (int i = 0; i < 64; ++i) source[i] = 1000 + i;
        // Each step is the source size over the destination size, truncated. For "uneven", 7 x 5
        // pixels become 12 / 4 = 3 words by 2 rows, with steps 7 / 3 = 2 and 5 / 2 = 2. For
        // "enlarge" the step is 2 / 4 = 0, so every word repeats source pixel 0.
        int words = c.destinationPitch / 4;
        // A false result or zero rows must leave every destination word as the guard.
        bool writes = c.result && c.destinationHeight > 0;
        std::vector<unsigned int> destination(64, kGuard);
        EXPECT_EQ(colourBit.convertAndResize(destination.data(), source.data(), c.sourceWidth, c.sourceHeight,
                                             c.destinationPitch, c.destinationHeight, 32, false),
                  c.result)
            << c.name;
        int written = writes ? words * c.destinationHeight : 0;
        for (int i = 0; i < written; ++i) {
            int row = i / words;
            int x = i % words;
            EXPECT_EQ(destination[i], source[row * c.rowStep * c.sourceWidth + x * c.columnStep])
                << c.name << " word " << i;
        }
        for (int i = written; i < 64; ++i) EXPECT_EQ(destination[i], kGuard) << c.name << " word " << i;
    }
}

namespace {

// A 32-bit destination of 20 x 5 pixels followed by guard words.
const int kWidth = 20;
const int kHeight = 5;

// Reference: every sprite pixel that lands inside the window and the buffer,
// transparent where the source is 0 unless copied plainly.
std::vector<int> expectedPicture(const std::vector<int>& before, const std::vector<int>& sprite, int spriteWidth,
                                 int spriteHeight, int x, int y, int clipWidth, int clipHeight, int offset,
                                 int offsetRows, bool keyed) {
    std::vector<int> after = before;
    for (int sy = 0; sy < spriteHeight; ++sy) {
        for (int sx = 0; sx < spriteWidth; ++sx) {
            int wx = x + sx;
            int wy = y + sy;
            // Clips twice. It clips first to the window in window coordinates, then, after the
            // shift by offset and offsetRows, to the 20 x 5 buffer. A window larger than the
            // buffer, or moved past its edge, still writes only inside it.
            if (wx < 0 || wy < 0 || wx >= clipWidth || wy >= clipHeight) continue;
            int bx = wx + offset;
            int by = wy + offsetRows;
            if (bx < 0 || by < 0 || bx >= kWidth || by >= kHeight) continue;
            int value = sprite[sy * spriteWidth + sx];
            // A keyed 0 leaves the buffer's old value showing through.
            if (keyed && value == 0) continue;
            after[by * kWidth + bx] = value;
        }
    }
    return after;
}

}  // namespace

TEST(PixelHelpersTest, SpriteClippingTable) {
    const struct {
        const char* name;
        int x, y, spriteWidth, spriteHeight, clipWidth, clipHeight, offset, offsetRows;
    } cases[] = {
        {"inside", 2, 1, 4, 3, kWidth, kHeight, 0, 0},
        {"left edge: 7 columns from source column 3", -3, 0, 10, 2, kWidth, kHeight, 0, 0},
        {"right edge: 5 columns", 15, 0, 10, 2, kWidth, kHeight, 0, 0},
        {"wider than the buffer: 20 columns", -3, 0, 30, 2, kWidth, kHeight, 0, 0},
        {"top edge", 0, -1, 4, 3, kWidth, kHeight, 0, 0},
        {"bottom edge", 0, 3, 4, 3, kWidth, kHeight, 0, 0},
        {"wholly above", 0, -4, 4, 3, kWidth, kHeight, 0, 0},
        {"wholly left", -4, 0, 4, 3, kWidth, kHeight, 0, 0},
        {"right of the buffer", 20, 0, 4, 3, kWidth, kHeight, 0, 0},
        {"narrow window", 5, 0, 10, 3, 8, 2, 0, 0},
        {"window wider and taller than the buffer", 15, 2, 10, 6, 40, 30, 0, 0},
        {"window moved into the buffer", 0, 0, 6, 3, 6, 3, 10, 1},
        {"window moved past the buffer's corner", 0, 0, 8, 4, 40, 30, 16, 3},
        {"window moved off the buffer", 0, 0, 4, 3, 40, 30, 25, 0},
    };
    DrawSprite drawSprite;
    for (const auto& c : cases) {
        // Pixel values start at 0x100, so no drawn pixel is 0 by chance; only every fifth index is
        // transparent.
        std::vector<int> sprite(c.spriteWidth * c.spriteHeight);
        for (int i = 0; i < static_cast<int>(sprite.size()); ++i) {
            // Every fifth pixel transparent.
            sprite[i] = i % 5 == 4 ? 0 : 0x100 + i;
        }
        for (int plain = 0; plain < 2; ++plain) {
            // The 8 spare words after the picture also start as 7 and are part of the comparison,
            // so any write past the last row fails.
            std::vector<int> buffer(kWidth * kHeight + 8, 7);
            std::vector<int> expected =
                expectedPicture(buffer, sprite, c.spriteWidth, c.spriteHeight, c.x, c.y, c.clipWidth, c.clipHeight,
                                c.offset, c.offsetRows, true);
            // 32-bit pixels are colour-keyed by both entry points.
            if (plain) {
                drawSprite.sprite2(buffer.data(), c.x, c.y, c.clipWidth, c.clipHeight, sprite.data(), c.spriteWidth,
                                   c.spriteHeight, kWidth, kHeight, c.offset, c.offsetRows, 32);
            } else {
                drawSprite.sprite(buffer.data(), c.x, c.y, c.clipWidth, c.clipHeight, sprite.data(), c.spriteWidth,
                                  c.spriteHeight, kWidth, kHeight, c.offset, c.offsetRows, 32);
            }
            EXPECT_EQ(buffer, expected) << c.name << (plain ? " (sprite2)" : "");
        }
    }
}

TEST(PixelHelpersTest, EightBitSpritesKeyOrCopy) {
    DrawSprite drawSprite;
    const int width = 10;
    const int height = 3;
    // 7 x 2 bytes: the plain copy moves one four-byte group and three bytes.
    unsigned char spriteBytes[16] = {1, 2, 0, 4, 5, 6, 7, 8, 0, 10, 11, 12, 13, 14};
    int source[4];
    // Copies all 16 bytes into four ints so the sprite is read as packed 8-bit pixels; bytes 14
    // and 15 lie outside the 7 x 2 sprite.
    memcpy(source, spriteBytes, sizeof source);
    for (int plain = 0; plain < 2; ++plain) {
        int destination[8];
        // 0xEE in every byte marks what was not drawn. The picture is 10 x 3 = 30 bytes, so bytes
        // 30 and 31 must stay 0xEE.
        memset(destination, 0xEE, sizeof destination);
        if (plain) {
            drawSprite.sprite2(destination, 2, 1, width, height, source, 7, 2, width, height, 0, 0, 8);
        } else {
            drawSprite.sprite(destination, 2, 1, width, height, source, 7, 2, width, height, 0, 0, 8);
        }
        unsigned char bytes[32];
        memcpy(bytes, destination, sizeof bytes);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                int sx = x - 2;
                int sy = y - 1;
                unsigned char expected = 0xEE;
                if (sx >= 0 && sx < 7 && sy >= 0 && sy < 2) {
                    unsigned char value = spriteBytes[sy * 7 + sx];
                    // sprite skips the zero bytes at sprite row 0 column 2 and row 1 column 1,
                    // while sprite2 copies them.
                    if (plain || value != 0) expected = value;
                }
                EXPECT_EQ(bytes[y * width + x], expected) << (plain ? "sprite2" : "sprite") << " at " << x << "," << y;
            }
        }
        for (int i = width * height; i < 32; ++i) EXPECT_EQ(bytes[i], 0xEE);
    }
}

TEST(PixelHelpersTest, OtherDepthsDrawNothing) {
    DrawSprite drawSprite;
    int source[4] = {1, 2, 3, 4};
    int destination[16] = {};
    // The buffer must stay all zeros after each of these calls: depth 16 for sprite, depth 24 for
    // sprite2, a 16-bit clear, and the three-argument sprite call with a null buffer.
    drawSprite.sprite(destination, 0, 0, 4, 4, source, 2, 2, 4, 4, 0, 0, 16);
    drawSprite.sprite2(destination, 0, 0, 4, 4, source, 2, 2, 4, 4, 0, 0, 24);
    drawSprite.clearScreen(destination, 4, 4, 9, 16);
    drawSprite.sprite(nullptr, 0, 0);
    for (int v : destination) EXPECT_EQ(v, 0);
}

TEST(PixelHelpersTest, ClearScreenAndPlainCopy) {
    DrawSprite drawSprite;
    int words[8] = {};
    // A 3 x 2 clear at depth 32 writes exactly 6 words, so word 6 stays 0.
    drawSprite.clearScreen(words, 3, 2, 0x00ABCDEF, 32);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(words[i], 0x00ABCDEF);
    EXPECT_EQ(words[6], 0);

    int bytesBuffer[4] = {};
    // At depth 8 the clear covers 5 x 2 = 10 bytes with the colour's low byte 0x34.
    drawSprite.clearScreen(bytesBuffer, 5, 2, 0x1234, 8);
    unsigned char bytes[16];
    memcpy(bytes, bytesBuffer, sizeof bytes);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(bytes[i], 0x34);
    EXPECT_EQ(bytes[10], 0);

    // The unkeyed 32-bit copy: zeros overwrite.
    int source[4] = {0, 5, 0, 6};
    int destination[6] = {9, 9, 9, 9, 9, 9};
    // The 2 x 2 source lands at column 1, row 0 of a destination 3 words wide. Row 0 fills
    // positions 1 and 2 and row 1 fills positions 4 and 5, zeros included, while positions 0 and 3
    // keep 9.
    drawSprite.sprite2_32(destination, source, 2, 2, 2, 3, 1, 0);
    const int expected[6] = {9, 0, 5, 9, 0, 6};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(destination[i], expected[i]);

    ScreenHandler screenHandler;
    (void)screenHandler;
}
