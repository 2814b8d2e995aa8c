/*
 * Fills and copies word-addressed pixel buffers. The fill packs one colour for the given depth and
 * writes rows times the per-row pixel count as one run, with a negative height or pitch counting
 * as zero. The copies move pitch / 4 words per row, and the resize samples the source at fixed
 * whole-number steps.
 */
#include "render/ColourBit.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The buffer is typed as words; halfwords go in through memcpy so the stores
// neither alias nor need alignment.
void fillHalfwords(unsigned int* buffer, ptrdiff_t count, uint16_t value) {
    unsigned char* bytes = reinterpret_cast<unsigned char*>(buffer);
    for (ptrdiff_t i = 0; i < count; ++i) memcpy(bytes + i * 2, &value, sizeof value);
}

}  // namespace

bool ColourBit::convert(unsigned int* buffer, int height, int pitch, int depth, unsigned char red,
                        unsigned char green, unsigned char blue) {
    ptrdiff_t rows = height > 0 ? height : 0;
    ptrdiff_t perRow = pitch > 0 ? pitch : 0;
    switch (depth) {
        case 32: {
            // Example: red 0x12, green 0x34, blue 0x56 give 0x00123456; the top byte stays 0.
            unsigned int word = (static_cast<unsigned int>(red) << 16) |
                                (static_cast<unsigned int>(green) << 8) | blue;
            // The per-row count truncates: a pitch of 10 bytes fills 2 words per row.
            ptrdiff_t count = rows * (perRow / 4);
            for (ptrdiff_t i = 0; i < count; ++i) buffer[i] = word;
            return true;
        }
        case 16: {
            // White packs to (31 << 11) | (63 << 5) | 31 = 0xFFFF; pure red 255 gives 0x001F.
            uint16_t half = static_cast<uint16_t>(((blue >> 3) << 11) | ((green >> 2) << 5) | (red >> 3));
            fillHalfwords(buffer, rows * (perRow / 2), half);
            return true;
        }
        case 15: {
            // Five bits per channel leave the top bit 0, so white gives 0x7FFF.
            uint16_t half = static_cast<uint16_t>(((blue >> 3) << 10) | ((green >> 3) << 5) | (red >> 3));
            fillHalfwords(buffer, rows * (perRow / 2), half);
            return true;
        }
        default:
            return false;
    }
}

bool ColourBit::convert(unsigned int* destination, const unsigned int* source, int pitch,
                        int height, int, bool) {
    // A nonpositive pitch copies zero bytes per row; a nonpositive height skips the loop.
    ptrdiff_t words = pitch > 0 ? pitch / 4 : 0;
    for (ptrdiff_t row = 0; row < height; ++row) {
        memcpy(destination + row * words, source + row * words, static_cast<size_t>(words) * 4);
    }
    return true;
}

bool ColourBit::convert(unsigned int* destination, const unsigned int* source, int pitch,
                        int height, int depth) {
    return convert(destination, source, pitch, height, depth, false);
}

bool ColourBit::convertAndResize(unsigned int* destination, const unsigned int* source,
                                 int sourceWidth, int sourceHeight, int destinationPitch,
                                 int destinationHeight, int, bool) {
    // Zero or negative destination rows succeed before any other argument is checked.
    if (destinationHeight <= 0) return true;
    int destinationWidth = destinationPitch / 4;
    if (destinationWidth <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return false;
    // The steps are at most the source size over the destination size, so
    // every sampled row and column lies inside the source.
    ptrdiff_t rowStep = sourceHeight / destinationHeight;
    // Example: 100 source columns into 30 give step 3, sampling columns 0 to 87; 20 into 30 give
    // step 0, so every pixel comes from column 0.
    ptrdiff_t columnStep = sourceWidth / destinationWidth;
    for (ptrdiff_t i = 0; i < destinationHeight; ++i) {
        const unsigned int* sourceRow = source + i * rowStep * sourceWidth;
        unsigned int* destinationRow = destination + i * destinationWidth;
        for (ptrdiff_t x = 0; x < destinationWidth; ++x) destinationRow[x] = sourceRow[x * columnStep];
    }
    return true;
}
