#pragma once

// The scene fuzz targets write each input to a scene file in a scratch
// folder of their own (removed at exit), since the scene readers read files.
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// The target's scratch folder, made on first use from pattern (a mkdtemp
// pattern such as "/tmp/scene_load.XXXXXX").
inline const std::string& scratchFolder(const char* pattern) {
    static std::string folder;
    if (folder.empty()) {
        std::string name(pattern);
        char* dir = mkdtemp(&name[0]);
        if (dir == nullptr) abort();
        folder = dir;
        atexit([] { rmdir(folder.c_str()); });
    }
    return folder;
}

inline void writeFile(const std::string& file, const uint8_t* data, size_t size) {
    FILE* out = fopen(file.c_str(), "wb");
    if (out == nullptr) abort();
    if (size > 0 && fwrite(data, 1, size, out) != size) abort();
    fclose(out);
}
