#pragma once

// A model being imported, for the chunk reader tests: its own texture list
// (holding "NULL") and screen handler, init run, the layout chosen, and the
// bytes of one chunk payload loaded into its reader.

#include <dirent.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "LwoWriter.h"
#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "foundation/BinaryInput.h"
#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "foundation/ObjectLinkedList.h"
#include "foundation/String.h"
#include "render/ScreenHandler.h"

namespace importtest {

typedef int (LwoLoader::*Reader)(String&, int);

class ImportModel {
public:
    explicit ImportModel(bool lwo2) : model(&textures, nullptr, &screen) {
        textures.addLast(new SGI(), String("NULL"));
        model.init();
        model.lwo2Mode = lwo2 ? 1 : 0;
    }
    ImportModel(const ImportModel&) = delete;
    ImportModel& operator=(const ImportModel&) = delete;

    // A new big-endian reader over bytes, at its first byte.
    void load(const lwotest::Bytes& bytes) {
        delete model.lwoInput;
        model.lwoInput = new BinaryInput();
        char* copy = static_cast<char*>(malloc(bytes.size() + 1));
        if (!bytes.empty()) memcpy(copy, bytes.data(), bytes.size());
        model.lwoInput->setInternBuffer(copy, static_cast<int>(bytes.size()));
        model.lwoInput->setBigEndian(true);
    }

    // Offers payload under id with size (by default the payload's size);
    // the reader's result. consumed() then gives the bytes it read.
    static const int kPayloadSize = INT_MIN;
    int offer(Reader reader, const char* id, const lwotest::Lwo& payload, int size = kPayloadSize) {
        load(payload.bytes);
        String chunkId(id);
        return (model.*reader)(chunkId, size != kPayloadSize ? size : static_cast<int>(payload.bytes.size()));
    }
    int consumed() const { return model.lwoInput != nullptr ? model.lwoInput->cursor : 0; }

    // The surface name chunk: n surfaces named s0, s1, ...
    void surfaces(int n) {
        std::vector<std::string> list;
        for (int i = 0; i < n; ++i) list.push_back("s" + std::to_string(i));
        offer(&LwoLoader::computeChunkSRFSORTAGS, "SRFS", lwotest::names(list));
    }

    ObjectLinkedList<SGI> textures;
    ScreenHandler screen;
    LwoLoader model;
};

inline FloatArrayList* floatList(const std::vector<float>& values) {
    FloatArrayList* list = new FloatArrayList(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) list->setFloat(values[i], static_cast<int>(i));
    return list;
}

inline IntArrayList* intList(const std::vector<int>& values) {
    IntArrayList* list = new IntArrayList(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) list->setInt(values[i], static_cast<int>(i));
    return list;
}

inline std::vector<int> intsOf(const IntArrayList* list) {
    std::vector<int> values;
    if (list != nullptr)
        for (int i = 0; i < list->size; ++i) values.push_back(list->getInt(i));
    return values;
}

inline std::vector<float> floatsOf(const FloatArrayList* list) {
    std::vector<float> values;
    if (list != nullptr)
        for (int i = 0; i < list->size; ++i) values.push_back(list->getFloat(i));
    return values;
}

template <typename T>
T* first(ObjectLinkedList<T>* lists) {
    return lists != nullptr ? lists->getObject(0) : nullptr;
}

// A file of the real LightWave fixtures (made by other tools).
inline std::string lightwave(const std::string& name) {
    return std::string(DEMOPLAYER_FIXTURES) + "/lightwave/" + name;
}

// The names of every real LightWave object of the fixtures, sorted.
inline std::vector<std::string> realObjects() {
    std::vector<std::string> names;
    DIR* folder = opendir(lightwave("").c_str());
    if (folder == nullptr) return names;
    while (dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lwo") == 0) names.push_back(name);
    }
    closedir(folder);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace importtest
