#include "foundation/FileTools.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// Reads exactly size bytes into buffer: the largest multiple of 512 as 512
// equal items, then the remainder as one item. A short read fails.
bool readWhole(FILE* file, char* buffer, long size) {
    long done = 0;
    if (size >= 512) {
        size_t item = static_cast<size_t>(size / 512);
        if (fread(buffer, item, 512, file) != 512) return false;
        done = static_cast<long>(item) * 512;
    }
    long rest = size - done;
    if (rest > 0 && fread(buffer + done, static_cast<size_t>(rest), 1, file) != 1) return false;
    return true;
}

}  // namespace

int FileTools::readStringFile(const char* path, int* length) {
    buffer = nullptr;
    if (path == nullptr) return 2;
    FILE* file = fopen(path, "rb");
    if (file == nullptr) return 0;

    long size = -1;
    if (fseek(file, 0, SEEK_END) == 0) size = ftell(file);
    // A size that cannot be taken or does not fit the int length is a read error.
    if (size < 0 || size >= INT_MAX || fseek(file, 0, SEEK_SET) != 0) {
        fclose(file);
        return 3;
    }
    *length = static_cast<int>(size);
    if (size == 0) {
        fclose(file);
        return 3;
    }
    char* bytes = static_cast<char*>(malloc(static_cast<size_t>(size) + 1));
    if (bytes == nullptr) {
        fclose(file);
        return 3;
    }
    if (!readWhole(file, bytes, size)) {
        free(bytes);
        fclose(file);
        return 3;
    }
    bytes[size] = 0;
    buffer = bytes;
    fclose(file);
    return 1;
}

int FileTools::writeFile(const char* path, const char* bytes, int len, const char* mode) {
    if (path == nullptr) return 2;
    if (mode == nullptr) return 0;
    FILE* file = fopen(path, mode);
    if (file == nullptr) return 0;
    bool written = false;
    if (bytes != nullptr && len > 0) written = fwrite(bytes, static_cast<size_t>(len), 1, file) == 1;
    // Always close; a buffered write error (a full disk) may surface only here.
    bool closed = fclose(file) == 0;
    return written && closed ? 1 : 4;
}

int FileTools::writeFile(const char* path, const char* bytes, int len) {
    return writeFile(path, bytes, len, "w+b");
}

int FileTools::writeToFileEnd(const char* path, const char* bytes, int len) {
    return writeFile(path, bytes, len, "a+b");
}
