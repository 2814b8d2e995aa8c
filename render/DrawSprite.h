#pragma once

class SGI;

// Draws a rectangular sprite into a pixel buffer, clipped, either with colour
// key 0 (a source pixel of 0 leaves the destination pixel) or as a plain
// copy, for 8-bit and 32-bit pixels. Positions and sizes are in pixels.
class DrawSprite {
public:
    DrawSprite() {}
    ~DrawSprite() {}

    // Does nothing.
    void sprite(SGI* texture, int x, int y);

    // Draws the spriteWidth x spriteHeight sprite with its top-left corner at
    // (x, y) of a clipWidth x clipHeight window whose top-left pixel is
    // column `offset`, row `offsetRows` of the destinationWidth x
    // destinationHeight buffer. Only the part inside both the window and the
    // buffer is drawn. depth 8 and 32 use colour key 0; other depths draw
    // nothing.
    void sprite(int* destination, int x, int y, int clipWidth, int clipHeight, const int* source,
                int spriteWidth, int spriteHeight, int destinationWidth, int destinationHeight,
                int offset, int offsetRows, int depth);
    // As sprite, but 8-bit pixels are copied plainly (32-bit pixels still use
    // colour key 0).
    void sprite2(int* destination, int x, int y, int clipWidth, int clipHeight, const int* source,
                 int spriteWidth, int spriteHeight, int destinationWidth, int destinationHeight,
                 int offset, int offsetRows, int depth);

    // The row copies behind sprite and sprite2. They trust the caller: every
    // row of width pixels from each start, advanced by the strides, must lie
    // inside its buffer.
    void sprite_8(unsigned char* destination, const unsigned char* source, int width, int height,
                  int sourceStride, int destinationStride, int destinationStart, int sourceStart);
    void sprite_32(int* destination, const int* source, int width, int height, int sourceStride,
                   int destinationStride, int destinationStart, int sourceStart);
    void sprite2_8(unsigned char* destination, const unsigned char* source, int width, int height,
                   int sourceStride, int destinationStride, int destinationStart, int sourceStart);
    void sprite2_32(int* destination, const int* source, int width, int height, int sourceStride,
                    int destinationStride, int destinationStart, int sourceStart);

    // Sets height rows of width pixels to colour: bytes (its low byte) at
    // depth 8, words at depth 32; other depths do nothing.
    void clearScreen(int* buffer, int width, int height, int colour, int depth);

private:
    void drawClipped(int* destination, int x, int y, int clipWidth, int clipHeight,
                     const int* source, int spriteWidth, int spriteHeight, int destinationWidth,
                     int destinationHeight, int offset, int offsetRows, int depth, bool keyed);
};
