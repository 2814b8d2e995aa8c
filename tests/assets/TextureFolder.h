/*
 * Builds a private temporary folder holding a data folder with four texture subfolders, and
 * removes the whole tree when the object is destroyed. The path helpers turn a bare texture name
 * into the file it would have in each subfolder, with that subfolder's extension. The free
 * functions read a whole file as raw bytes, write text, and copy a Binary container's bytes into a
 * vector or onto disk. Only one object owns a given folder, because copying is disabled.
 */
#pragma once

// A throw-away "data" folder for texture tests: <tmp>/data with the texture
// folders beside each other, as a demo's data folder has them. Removed with
// everything in it when the object goes.

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/Binary.h"

namespace sgitest {

typedef std::vector<unsigned char> Bytes;

class TextureFolder {
public:
    TextureFolder() {
        // mkdtemp replaces the six X's in place, so the pattern must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/texturetest.XXXXXX";
        char* made = mkdtemp(pattern);
        // When mkdtemp fails it returns null, so top stays empty and the destructor removes
        // nothing.
        top = made != nullptr ? made : "";
        data = top + "/data";
        // The data folder is made first, because mkdir cannot create the subfolders without their
        // parent.
        mkdir(data.c_str(), 0700);
        for (const char* sub : {"texturer", "texturerbin", "texturercompressed", "DisplacementData"}) {
            mkdir((data + "/" + sub).c_str(), 0700);
        }
    }
    ~TextureFolder() {
        std::error_code ignored;
        // The error_code overload keeps remove_all from throwing inside a destructor; any failure
        // to remove is ignored.
        if (!top.empty()) std::filesystem::remove_all(top, ignored);
    }
    // A copy would delete the same tree in its own destructor while the original still used it.
    TextureFolder(const TextureFolder&) = delete;
    TextureFolder& operator=(const TextureFolder&) = delete;

    // data/<relative>
    std::string path(const std::string& relative) const { return data + "/" + relative; }
    // For example, image("wood") gives top + "/data/texturer/wood.rgb".
    std::string image(const std::string& name) const { return path("texturer/" + name + ".rgb"); }
    std::string cache(const std::string& name) const { return path("texturerbin/" + name + ".bin"); }
    std::string compressedFile(const std::string& name) const {
        return path("texturercompressed/" + name + ".comp");
    }
    std::string displacement(const std::string& name) const {
        return path("DisplacementData/" + name + ".txt");
    }

    // True for any existing entry, file or folder; any stat failure counts as absent.
    bool exists(const std::string& file) const {
        struct stat info;
        return stat(file.c_str(), &info) == 0;
    }

    std::string top;   // the temporary folder itself
    std::string data;  // top + "/data"
};

inline Bytes readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // istreambuf_iterator copies raw bytes without skipping whitespace; a file that cannot be
    // opened yields an empty vector.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeText(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

inline Bytes bytesOf(Binary& container) {
    // A container without data gives empty bytes, and its length is not read.
    if (container.data == nullptr) return Bytes();
    return Bytes(container.data, container.data + container.length);
}

// Writes the chunks of container as a file.
inline void writeContainer(const std::string& file, Binary& container) {
    Bytes bytes = bytesOf(container);
    std::ofstream out(file, std::ios::binary);
    // write takes a signed streamsize, so the size_t count is cast.
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace sgitest
