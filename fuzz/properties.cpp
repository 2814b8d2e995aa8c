// Reads arbitrary bytes as a key/value file and looks keys up by name and by
// position, then appends a pair and empties the text. Every lookup must end,
// stay inside the text and agree with the pair count of the read.
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/Properties.h"

namespace {

volatile unsigned int sink;

void touch(const char* text) {
    if (text != nullptr) sink = sink + static_cast<unsigned int>(strlen(text));
}

const std::string& scratchFile() {
    static std::string path;
    if (path.empty()) {
        char pattern[] = "/tmp/properties.XXXXXX";
        char* dir = mkdtemp(pattern);
        if (dir == nullptr) abort();
        path = std::string(dir) + "/input.txt";
        static std::string dirPath = dir;
        atexit([] {
            std::remove(path.c_str());
            rmdir(dirPath.c_str());
        });
    }
    return path;
}

void writeScratch(const uint8_t* data, size_t size) {
    FILE* file = fopen(scratchFile().c_str(), "wb");
    if (file == nullptr) abort();
    if (size > 0 && fwrite(data, 1, size, file) != size) abort();
    fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeScratch(data, size);
    Properties properties;
    int status = properties.readFile(String(scratchFile().c_str()));
    if (status != 1 && properties.size() != 0) abort();
    const int pairs = properties.size();
    if (pairs < 0 || pairs > static_cast<int>(size)) abort();

    // Every complete pair can be found by position, and its key by name
    // (at that position or at an earlier pair of the same key).
    int complete = 0;
    for (int i = 0; complete < pairs; ++i) {
        if (i > static_cast<int>(size)) abort();
        String key(properties.getKey(i));
        String value(properties.getData(i));
        if (key.data == nullptr || value.data == nullptr) continue;
        ++complete;
        int index = properties.getDataIndex(key);
        if (index < 0 || index > i) abort();
        touch(properties.getData(key));
    }
    touch(properties.getData(String("fire")));
    touch(properties.getData(String()));
    touch(properties.getData(String("")));
    touch(properties.getData(-1)->data);
    touch(properties.getKey(pairs + 1)->data);

    properties.addKey(String("added"), String("value"));
    char* added = properties.getData(String("added"));
    // Found unless an earlier pair holds the same key.
    if (added != nullptr && properties.getDataIndex(String("added")) < 0) abort();
    if (properties.size() != pairs) abort();

    properties.removeAllKeys();
    if (properties.getData(String("added")) != nullptr) abort();
    if (properties.getDataIndex(String("added")) != -1) abort();
    return 0;
}
