#pragma once

// Fills and copies of plain pixel buffers. A buffer is `height` rows of
// `pitch` bytes; 32-bit pixels are 0x00RRGGBB words. The routines write only
// inside the rows and pitch they are given.
class ColourBit {
public:
    ColourBit() {}
    ~ColourBit() {}

    // Fills height rows with one colour: depth 32 as pitch / 4 words per row,
    // depth 16 (blue 5, green 6, red 5 bits, red in the low bits) and 15
    // (blue 5, green 5, red 5) as pitch / 2 halfwords per row. Any other
    // depth writes nothing and gives false.
    bool convert(unsigned int* buffer, int height, int pitch, int depth, unsigned char red,
                 unsigned char green, unsigned char blue);
    // Copies height rows of pitch / 4 words; depth and flag are not read.
    bool convert(unsigned int* destination, const unsigned int* source, int pitch, int height,
                 int depth, bool flag);
    bool convert(unsigned int* destination, const unsigned int* source, int pitch, int height,
                 int depth);
    // Nearest-neighbour resize of a sourceWidth x sourceHeight word image
    // into destinationHeight rows of destinationPitch / 4 words, stepping
    // through the source by whole-number factors (a factor of 0 repeats the
    // first row or column). depth and flag are not read. No destination rows
    // gives true with nothing done; a destination narrower than one word or
    // an empty source gives false with nothing written.
    bool convertAndResize(unsigned int* destination, const unsigned int* source, int sourceWidth,
                          int sourceHeight, int destinationPitch, int destinationHeight, int depth,
                          bool flag);
};
