// Loads arbitrary bytes as a texture source. The first byte chooses the
// source: 0 an SGI image, 1 a texture cache file, 2 a compressed texture
// file, 3 an SGI image under an alpha-texture name; the rest is written to
// that file in a scratch data folder and loaded through SGI(path). A loaded
// texture must have a size that matches its pixels, every pixel is touched,
// and a converted image must come back unchanged from the cache it wrote.
#include <stdint.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "assets/SGI.h"

namespace {

volatile unsigned int sink;

struct Scratch {
    std::string top;
    std::string data;
};

const Scratch& scratch() {
    static Scratch folders;
    if (folders.top.empty()) {
        char pattern[] = "/tmp/sgi_image.XXXXXX";
        char* dir = mkdtemp(pattern);
        if (dir == nullptr) abort();
        folders.top = dir;
        folders.data = folders.top + "/data";
        mkdir(folders.data.c_str(), 0700);
        for (const char* sub : {"texturer", "texturerbin", "texturercompressed"}) {
            mkdir((folders.data + "/" + sub).c_str(), 0700);
        }
        atexit([] {
            const Scratch& f = scratch();
            for (const char* sub : {"texturer", "texturerbin", "texturercompressed"}) {
                rmdir((f.data + "/" + sub).c_str());
            }
            rmdir(f.data.c_str());
            rmdir(f.top.c_str());
        });
    }
    return folders;
}

void writeFile(const std::string& path, const uint8_t* bytes, size_t size) {
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr) abort();
    if (size > 0) fwrite(bytes, 1, size, f);
    fclose(f);
}

// Every word of a loaded texture is read, so a buffer smaller than its
// size shows up at once.
void checkTexture(SGI& texture) {
    unsigned int* pixels = texture.getBuffer();
    int width = texture.getWidth();
    int height = texture.getHeight();
    if (pixels == nullptr) {
        if (width != 0 || height != 0) abort();
        return;
    }
    if (width <= 0 || height <= 0) abort();
    unsigned int sum = 0;
    long long count = static_cast<long long>(width) * height;
    for (long long i = 0; i < count; ++i) sum += pixels[i];
    sink = sink + sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) return 0;
    const Scratch& f = scratch();
    int source = bytes[0] & 3;
    const char* name = source == 3 ? "fuzz_ALFA" : "fuzz";
    std::string image = f.data + "/texturer/" + name + ".rgb";
    std::string cache = f.data + "/texturerbin/" + name + ".bin";
    std::string compressed = f.data + "/texturercompressed/" + name + ".comp";
    std::string target = source == 1 ? cache : source == 2 ? compressed : image;
    writeFile(target, bytes + 1, size - 1);

    {
        SGI texture(String(image.c_str()));
        checkTexture(texture);
        if (source == 0 || source == 3) {
            // The image was the only source: what it converted into must
            // come back unchanged from the cache file it wrote.
            SGI reloaded(String(image.c_str()));
            checkTexture(reloaded);
            if (reloaded.getWidth() != texture.getWidth() || reloaded.getHeight() != texture.getHeight()) {
                abort();
            }
            long long count = static_cast<long long>(texture.getWidth()) * texture.getHeight();
            for (long long i = 0; i < count; ++i) {
                if (reloaded.getBuffer()[i] != texture.getBuffer()[i]) abort();
            }
        }
    }

    std::remove(image.c_str());
    std::remove(cache.c_str());
    std::remove(compressed.c_str());
    return 0;
}
