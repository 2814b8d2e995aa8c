#pragma once

// Makes SGI image files for tests, so no test needs an image made elsewhere.
//
// An image is a 512-byte big-endian header followed by one plane per channel;
// each plane holds the rows bottom row first, each row left to right, one
// byte per pixel (two, big-endian, for 16-bit images). The header fields can
// be overridden one by one to make malformed images; the planes are always
// written verbatim from the pixels given.

#include <cstdio>
#include <string>
#include <vector>

namespace sgitest {

struct Rgba {
    unsigned char r, g, b, a;
};

struct SgiHeader {
    int magic = 474;
    int storage = 0;          // 0 verbatim, 1 run-length
    int bytesPerChannel = 1;  // 1 or 2
    int dimension = 3;
    int channels = 4;         // z size; also the number of planes written
    int headerWidth = -1;     // -1: the real width; otherwise written as 16 bits
    int headerHeight = -1;    // -1: the real height
};

inline void putBigEndian16(std::vector<unsigned char>& out, size_t at, int value) {
    out[at] = static_cast<unsigned char>((static_cast<unsigned int>(value) >> 8) & 0xFFu);
    out[at + 1] = static_cast<unsigned char>(static_cast<unsigned int>(value) & 0xFFu);
}

inline void putBigEndian32(std::vector<unsigned char>& out, size_t at, unsigned int value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>((value >> (24 - 8 * i)) & 0xFFu);
}

inline unsigned char channelOf(const Rgba& p, int channel) {
    switch (channel) {
        case 0: return p.r;
        case 1: return p.g;
        case 2: return p.b;
        default: return p.a;
    }
}

// The bytes of a width x height image; topRowFirst holds width x height
// pixels, the top row first (as a texture stores them).
inline std::vector<unsigned char> sgiImageBytes(int width, int height,
                                                const std::vector<Rgba>& topRowFirst,
                                                const SgiHeader& header = SgiHeader()) {
    std::vector<unsigned char> out(512, 0);
    putBigEndian16(out, 0, header.magic);
    out[2] = static_cast<unsigned char>(header.storage);
    out[3] = static_cast<unsigned char>(header.bytesPerChannel);
    putBigEndian16(out, 4, header.dimension);
    putBigEndian16(out, 6, header.headerWidth >= 0 ? header.headerWidth : width);
    putBigEndian16(out, 8, header.headerHeight >= 0 ? header.headerHeight : height);
    putBigEndian16(out, 10, header.channels);
    putBigEndian32(out, 12, 0);    // smallest pixel value
    putBigEndian32(out, 16, 255);  // largest pixel value
    const char name[] = "test image";
    for (size_t i = 0; i + 1 < sizeof(name); ++i) out[24 + i] = static_cast<unsigned char>(name[i]);

    for (int channel = 0; channel < header.channels; ++channel) {
        for (int row = height - 1; row >= 0; --row) {
            for (int x = 0; x < width; ++x) {
                unsigned char value = channelOf(topRowFirst[static_cast<size_t>(row) * width + x], channel);
                if (header.bytesPerChannel == 2) out.push_back(value);
                out.push_back(value);
            }
        }
    }
    return out;
}

inline bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file) == 1;
    return std::fclose(file) == 0 && ok;
}

inline bool writeSgiImage(const std::string& path, int width, int height,
                          const std::vector<Rgba>& topRowFirst,
                          const SgiHeader& header = SgiHeader()) {
    return writeBytes(path, sgiImageBytes(width, height, topRowFirst, header));
}

}  // namespace sgitest
