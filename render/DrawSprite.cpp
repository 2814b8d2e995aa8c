/*
 * Draws clipped sprites into pixel buffers. Both public sprite entries go through drawClipped. It
 * drops calls with null buffers, nonpositive sizes, off-buffer positions or a depth other than 8
 * and 32. It then cuts the sprite against the window and the buffer with clipSpan, turns the
 * clipped rectangle into start indices, and hands the rows to sprite_8, sprite2_8 or sprite_32. At
 * depth 8 the int pointers are read as bytes, so widths, strides and starts count bytes.
 */
#include "render/DrawSprite.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// A half-open range of window positions; it is empty when end is not past first.
struct Span {
    long long first;  // first drawn position, in window coordinates
    long long end;    // one past the last
};

// The positions of a sprite at `position` and `size` that fall inside the
// window [0, window) and, once shifted by `origin`, inside the buffer
// [0, buffer).
Span clipSpan(int position, int size, int window, int origin, int buffer) {
    // Example: position -3 and origin 2 give first = max(-3, 0, -2) = 0, which skips the three
    // sprite columns left of the window.
    long long first = std::max<long long>({position, 0, -static_cast<long long>(origin)});
    // The sums are in long long so position + size or buffer - origin cannot overflow. Example:
    // position 5, size 10, window 12, buffer 14 and origin 6 give end = min(15, 12, 8) = 8, so
    // positions 5 to 7 land on buffer columns 11 to 13.
    long long end = std::min<long long>({static_cast<long long>(position) + size, window,
                                         static_cast<long long>(buffer) - origin});
    return {first, end};
}

}  // namespace

void DrawSprite::sprite(SGI*, int, int) {}

void DrawSprite::sprite(int* destination, int x, int y, int clipWidth, int clipHeight,
                        const int* source, int spriteWidth, int spriteHeight, int destinationWidth,
                        int destinationHeight, int offset, int offsetRows, int depth) {
    drawClipped(destination, x, y, clipWidth, clipHeight, source, spriteWidth, spriteHeight,
                destinationWidth, destinationHeight, offset, offsetRows, depth, true);
}

void DrawSprite::sprite2(int* destination, int x, int y, int clipWidth, int clipHeight,
                         const int* source, int spriteWidth, int spriteHeight, int destinationWidth,
                         int destinationHeight, int offset, int offsetRows, int depth) {
    drawClipped(destination, x, y, clipWidth, clipHeight, source, spriteWidth, spriteHeight,
                destinationWidth, destinationHeight, offset, offsetRows, depth, false);
}

// The window may be given larger than the buffer, or placed partly outside
// it; the drawn rectangle is cut to both, so no write leaves the buffer.
void DrawSprite::drawClipped(int* destination, int x, int y, int clipWidth, int clipHeight,
                             const int* source, int spriteWidth, int spriteHeight,
                             int destinationWidth, int destinationHeight, int offset,
                             int offsetRows, int depth, bool keyed) {
    if (destination == nullptr || source == nullptr) return;
    if (spriteWidth <= 0 || spriteHeight <= 0 || destinationWidth <= 0 || destinationHeight <= 0) return;
    // Compares the position in window coordinates with the buffer size, and rejects sprites lying
    // wholly left of or above position 0.
    if (x >= destinationWidth || x < -spriteWidth || y >= destinationHeight || y < -spriteHeight) return;
    if (depth != 8 && depth != 32) return;

    Span columns = clipSpan(x, spriteWidth, clipWidth, offset, destinationWidth);
    Span rows = clipSpan(y, spriteHeight, clipHeight, offsetRows, destinationHeight);
    // An end at or before first means nothing overlaps; without this check the width or height
    // below would be zero or negative.
    if (columns.end <= columns.first || rows.end <= rows.first) return;

    int width = static_cast<int>(columns.end - columns.first);
    int height = static_cast<int>(rows.end - rows.first);
    // All of these lie inside their buffers, so they fit an int.
    int sourceStart = static_cast<int>((columns.first - x) + (rows.first - y) * spriteWidth);
    // The window origin shifts window positions to buffer positions, with destinationWidth as the
    // row stride.
    int destinationStart = static_cast<int>((offset + columns.first) +
                                            (offsetRows + rows.first) * destinationWidth);

    // At depth 8 the caller's buffers must hold spriteWidth x spriteHeight and destinationWidth x
    // destinationHeight bytes.
    if (depth == 8) {
        unsigned char* to = reinterpret_cast<unsigned char*>(destination);
        const unsigned char* from = reinterpret_cast<const unsigned char*>(source);
        if (keyed) {
            sprite_8(to, from, width, height, spriteWidth, destinationWidth, destinationStart, sourceStart);
        } else {
            sprite2_8(to, from, width, height, spriteWidth, destinationWidth, destinationStart, sourceStart);
        }
    } else {
        // Depth 32 always takes the keyed copy, whatever keyed says.
        sprite_32(destination, source, width, height, spriteWidth, destinationWidth, destinationStart,
                  sourceStart);
    }
}

void DrawSprite::sprite_8(unsigned char* destination, const unsigned char* source, int width,
                          int height, int sourceStride, int destinationStride, int destinationStart,
                          int sourceStart) {
    ptrdiff_t from = sourceStart;
    ptrdiff_t to = destinationStart;
    for (int row = 0; row < height; ++row) {
        for (int j = 0; j < width; ++j) {
            // Colour key 0: a zero source byte leaves the destination byte as it was.
            if (source[from + j] != 0) destination[to + j] = source[from + j];
        }
        from += sourceStride;
        to += destinationStride;
    }
}

void DrawSprite::sprite_32(int* destination, const int* source, int width, int height,
                           int sourceStride, int destinationStride, int destinationStart,
                           int sourceStart) {
    ptrdiff_t from = sourceStart;
    ptrdiff_t to = destinationStart;
    for (int row = 0; row < height; ++row) {
        for (int j = 0; j < width; ++j) {
            if (source[from + j] != 0) destination[to + j] = source[from + j];
        }
        from += sourceStride;
        to += destinationStride;
    }
}

// Whole four-byte groups first, then the remaining bytes of the row.
void DrawSprite::sprite2_8(unsigned char* destination, const unsigned char* source, int width,
                           int height, int sourceStride, int destinationStride,
                           int destinationStart, int sourceStart) {
    if (width <= 0) return;
    ptrdiff_t from = sourceStart;
    ptrdiff_t to = destinationStart;
    // Example: width 10 gives 2 four-byte groups and 2 trailing bytes.
    int groups = width / 4;
    int rest = width % 4;
    for (int row = 0; row < height; ++row) {
        const unsigned char* in = source + from;
        unsigned char* out = destination + to;
        for (int g = 0; g < groups; ++g) {
            // memcpy needs no alignment, so rows may start at any byte.
            memcpy(out, in, 4);
            in += 4;
            out += 4;
        }
        for (int j = 0; j < rest; ++j) out[j] = in[j];
        from += sourceStride;
        to += destinationStride;
    }
}

void DrawSprite::sprite2_32(int* destination, const int* source, int width, int height,
                            int sourceStride, int destinationStride, int destinationStart,
                            int sourceStart) {
    ptrdiff_t from = sourceStart;
    ptrdiff_t to = destinationStart;
    for (int row = 0; row < height; ++row) {
        for (int j = 0; j < width; ++j) destination[to + j] = source[from + j];
        from += sourceStride;
        to += destinationStride;
    }
}

void DrawSprite::clearScreen(int* buffer, int width, int height, int colour, int depth) {
    if (width <= 0 || height <= 0) return;
    // The product is in ptrdiff_t so width x height cannot overflow an int.
    ptrdiff_t count = static_cast<ptrdiff_t>(width) * height;
    if (depth == 8) {
        // At depth 8 the count is bytes, so the buffer must hold width x height bytes.
        memset(buffer, colour & 0xFF, static_cast<size_t>(count));
    } else if (depth == 32) {
        for (ptrdiff_t i = 0; i < count; ++i) buffer[i] = colour;
    }
}
