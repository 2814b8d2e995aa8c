// Reads arbitrary bytes as a block configuration file and as a row key/value
// file, then runs every kind of lookup. Every lookup must end and stay inside
// the text; a failed read must add exactly one line to the error file.
#include <stdint.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/ConfigInput.h"
#include "foundation/ExtProperties.h"

namespace {

volatile unsigned int sink;

void touch(const char* text) {
    if (text != nullptr) sink = sink + static_cast<unsigned int>(strlen(text));
}

void touch(const String* text) {
    if (text != nullptr) touch(text->data);
}

struct Scratch {
    std::string dir;
    std::string input;
    std::string errorFile;
};

// A temp folder with an "Error" folder for the reader's error file, removed
// at exit.
const Scratch& scratch() {
    static Scratch paths;
    if (paths.dir.empty()) {
        char pattern[] = "/tmp/config_input.XXXXXX";
        char* dir = mkdtemp(pattern);
        if (dir == nullptr) abort();
        paths.dir = dir;
        paths.input = paths.dir + "/input.txt";
        paths.errorFile = paths.dir + "/Error/configInData.txt";
        if (mkdir((paths.dir + "/Error").c_str(), 0700) != 0) abort();
        atexit([] {
            std::remove(paths.input.c_str());
            std::remove(paths.errorFile.c_str());
            rmdir((paths.dir + "/Error").c_str());
            rmdir(paths.dir.c_str());
        });
    }
    return paths;
}

void writeInput(const uint8_t* data, size_t size) {
    FILE* file = fopen(scratch().input.c_str(), "wb");
    if (file == nullptr) abort();
    if (size > 0 && fwrite(data, 1, size, file) != size) abort();
    fclose(file);
}

long errorFileSize() {
    struct stat status;
    if (stat(scratch().errorFile.c_str(), &status) != 0) return 0;
    return static_cast<long>(status.st_size);
}

// Reads with the scratch folder as the working directory, so the error
// file lands there; returns the bytes the read appended to it.
long readInScratch(ConfigInput& config) {
    char previous[4096];
    if (getcwd(previous, sizeof previous) == nullptr) abort();
    if (chdir(scratch().dir.c_str()) != 0) abort();
    const long before = errorFileSize();
    config.readFile(String(scratch().input.c_str()));
    const long added = errorFileSize() - before;
    std::remove(scratch().errorFile.c_str());
    if (chdir(previous) != 0) abort();
    return added;
}

// A lookup returns null or one of the object's own Strings.
bool owned(const String* result, const String* field) {
    return result == nullptr || result == field;
}

void fuzzConfigInput(size_t size) {
    ConfigInput config;
    const long appended = readInScratch(config);
    const bool failed = config.input->getInternBuffer() == nullptr;
    if (appended != (failed ? 28 : 0)) abort();
    if (failed != (size == 0)) abort();

    const int blocks = config.getSize();
    if (blocks < 0 || blocks > static_cast<int>(size) / 2) abort();
    if (config.pairCounts.count > blocks) abort();

    for (int b = -1; b <= blocks; ++b) {
        String* name = config.getKey(b);
        if (!owned(name, config.type)) abort();
        if ((b < 0 || b >= blocks) && name != nullptr) abort();
        const String blockName(name);
        const int pairs = config.getStructSize(blockName);
        if (pairs < -1 || pairs > static_cast<int>(size) / 2) abort();
        for (int n = -1; n <= 2; ++n) {
            if (!owned(config.getData(b, n), config.value)) abort();
            if (!owned(config.getData(blockName, n), config.value)) abort();
        }
        String* first = config.getData(blockName, 0);
        if (first != nullptr) {
            // The key of the pair found is searched for by key in the same
            // blocks and must be found (there or at an earlier pair).
            const String keyText(config.key);
            if (config.getData(blockName, keyText) == nullptr) abort();
        }
        touch(config.getType(b));
        config.getKeyStructure(b);
        config.getKeyStructure(blockName);
    }
    touch(config.getData(String(), String()));
    touch(config.getData(String("a"), String("b")));
}

void fuzzExtProperties(size_t size) {
    ExtProperties properties;
    properties.readFile(scratch().input.c_str());
    if (properties.rows == nullptr) abort();
    const int rows = properties.rows->count;
    if (rows > static_cast<int>(size) + 1) abort();
    for (int r = 0; r < rows; ++r) {
        ExtPropertiesElement* row = properties.rows->getObject(r);
        if (row == nullptr) abort();
        for (int c = 0; c < row->getSize(); ++c) {
            char* key = row->getKey(c);
            char* data = properties.getData(r, c);
            if (key == nullptr || data == nullptr) abort();
            if (c < 4 && row->getKeyData(key) == nullptr) abort();
        }
        if (properties.getData(r, row->getSize()) != nullptr) abort();
    }
    if (properties.getData(rows, 0) != nullptr) abort();
    touch(properties.newRowOrNot());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeInput(data, size);
    fuzzConfigInput(size);
    fuzzExtProperties(size);
    return 0;
}
