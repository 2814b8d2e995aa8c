#include "assets/TextureWithoutPixels.h"

#include <cstdio>
#include <set>

#include "foundation/BinaryInput.h"
#include "foundation/PrintableText.h"
#include "foundation/String.h"

namespace {

// The fields of an SGI image header the reader looks at (big-endian).
const int kHeaderSize = 512;
const int kSgiMagic = 474;
const int kVerbatim = 0;
const int kRunLength = 1;
const int kOneBytePerChannel = 1;
const int kChannels = 4;

const char kWhatLoads[] = "only verbatim 8-bit SGI images with four channels load";

struct ImageHeader {
    long long fileSize;
    int magic;
    int storage;
    int bytesPerChannel;
    int width;   // as stored: unsigned 16 bits
    int height;
    int channels;
};

int byteAt(const unsigned char* bytes, int size, int at) { return at < size ? bytes[at] : 0; }

int bigEndian16At(const unsigned char* bytes, int size, int at) {
    return (byteAt(bytes, size, at) << 8) | byteAt(bytes, size, at + 1);
}

ImageHeader headerOf(BinaryInput* image) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(image->getInternBuffer());
    int size = bytes != nullptr ? image->getInternBufferSize() : 0;
    ImageHeader header;
    header.fileSize = size;
    header.magic = size >= 2 ? bigEndian16At(bytes, size, 0) : -1;
    header.storage = byteAt(bytes, size, 2);
    header.bytesPerChannel = byteAt(bytes, size, 3);
    header.width = bigEndian16At(bytes, size, 6);
    header.height = bigEndian16At(bytes, size, 8);
    header.channels = bigEndian16At(bytes, size, 10);
    return header;
}

bool layoutIsRead(const ImageHeader& header) {
    return header.storage == kVerbatim && header.bytesPerChannel == kOneBytePerChannel &&
           header.channels == kChannels;
}

// "run-length compressed SGI image with 2 bytes per channel and 3 channels"
std::string layoutOf(const ImageHeader& header) {
    std::string text;
    if (header.storage == kRunLength) {
        text = "run-length compressed SGI image";
    } else if (header.storage != kVerbatim) {
        text = "SGI image of unknown storage " + std::to_string(header.storage);
    } else {
        text = "SGI image";
    }
    std::string with;
    if (header.bytesPerChannel != kOneBytePerChannel) {
        with = std::to_string(header.bytesPerChannel) +
               (header.bytesPerChannel == 1 ? " byte per channel" : " bytes per channel");
    }
    if (header.channels != kChannels) {
        if (!with.empty()) with += " and ";
        with += std::to_string(header.channels) + (header.channels == 1 ? " channel" : " channels");
    }
    return with.empty() ? text : text + " with " + with;
}

// The reader takes width and height as signed 16-bit values.
bool sizeIsRead(const ImageHeader& header) {
    return header.width >= 1 && header.width <= 32767 && header.height >= 1 && header.height <= 32767;
}

}  // namespace

std::string TextureWithoutPixels::whyImageLoadsNoPixels(BinaryInput* image) {
    ImageHeader header = headerOf(image);
    if (header.magic != kSgiMagic) return std::string("not an SGI image; ") + kWhatLoads;
    if (header.fileSize < kHeaderSize) {
        return "SGI image cut short: " + std::to_string(header.fileSize) +
               " bytes, less than its 512-byte header";
    }
    if (!layoutIsRead(header)) return layoutOf(header) + "; " + kWhatLoads;
    if (!sizeIsRead(header)) {
        return "SGI image of " + std::to_string(header.width) + " x " + std::to_string(header.height) +
               " pixels; only sizes from 1 to 32767 load";
    }
    long long needed = static_cast<long long>(header.width) * header.height * kChannels;
    return "SGI image cut short: " + std::to_string(header.width) + " x " +
           std::to_string(header.height) + " pixels need " + std::to_string(needed) +
           " bytes after the header, the file holds " + std::to_string(header.fileSize - kHeaderSize);
}

void TextureWithoutPixels::nameOnce(const String& path, const std::string& reason) {
    static std::set<std::string> named;
    std::string key = path.data != nullptr ? std::string(path.data, static_cast<size_t>(path.length)) : "";
    if (!named.insert(key).second) return;
    // The path is built from a name in a model or scene file.
    fprintf(stderr, "%s: %s\n", PrintableText::of(key.c_str(), key.size()).c_str(), reason.c_str());
}
