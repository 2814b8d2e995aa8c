#pragma once

// A throw-away data folder for the model cache tests: <tmp>/data/object with
// the three cache folders, beside the texture folders of TextureFolder, and
// helpers to place cache files and read them back.

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SgiImageWriter.h"
#include "TextureFolder.h"
#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "foundation/ObjectLinkedList.h"

namespace modelcache {

typedef std::vector<unsigned char> Bytes;

inline std::string fixture(const std::string& name) {
    return std::string(DEMOPLAYER_FIXTURES) + "/models/" + name;
}

inline std::string readText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

inline void writeBytes(const std::string& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Bytes from hex pairs; anything that is not a hex digit separates them, and
// a "#" runs to the end of its line (for notes in a listing).
inline Bytes hexBytes(const std::string& listing) {
    Bytes out;
    int half = -1;
    bool note = false;
    for (char ch : listing) {
        if (ch == '\n') note = false;
        if (ch == '#') note = true;
        if (note || !std::isxdigit(static_cast<unsigned char>(ch))) continue;
        int digit = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : std::tolower(ch) - 'a' + 10;
        if (half < 0) {
            half = digit;
        } else {
            out.push_back(static_cast<unsigned char>(half * 16 + digit));
            half = -1;
        }
    }
    return out;
}

class ModelFolder {
public:
    ModelFolder() {
        object = textures.data + "/object";
        mkdir(object.c_str(), 0700);
        for (const char* sub : {"vertex", "vertexe", "vertbin"}) mkdir((object + "/" + sub).c_str(), 0700);
    }

    // The object path a scene gives for name: <data>/object/<name>.lwo
    std::string objectPath(const std::string& name) const { return object + "/" + name + ".lwo"; }
    std::string vertex(const std::string& name) const { return object + "/vertex/" + name + ".vertex"; }
    std::string vertexe(const std::string& name) const { return object + "/vertexe/" + name + ".vertexe"; }
    std::string vertbin(const std::string& name) const { return object + "/vertbin/" + name + ".vertbin"; }

    bool exists(const std::string& file) const { return textures.exists(file); }
    void erase(const std::string& file) const { unlink(file.c_str()); }

    sgitest::TextureFolder textures;
    std::string object;
};

// A model with its own texture lists, deleted with it.
class ModelUnderTest {
public:
    ModelUnderTest() : ModelUnderTest(new ObjectLinkedList<SGI>()) {}
    explicit ModelUnderTest(ObjectLinkedList<SGI>* sharedTextures, bool ownsTextures = true)
        : firstTextures(new ObjectLinkedList<SGI>()),
          secondTextures(sharedTextures),
          ownsSecond(ownsTextures),
          model(new LwoLoader(firstTextures, secondTextures, nullptr)) {}
    ~ModelUnderTest() {
        delete model;
        delete firstTextures;
        if (ownsSecond) delete secondTextures;
    }
    ModelUnderTest(const ModelUnderTest&) = delete;
    ModelUnderTest& operator=(const ModelUnderTest&) = delete;

    LwoLoader* operator->() { return model; }
    LwoLoader& operator*() { return *model; }

    ObjectLinkedList<SGI>* firstTextures;
    ObjectLinkedList<SGI>* secondTextures;
    bool ownsSecond;
    LwoLoader* model;
};

inline int colourOf(LwoLoader& model, int polygon) {
    if (model.polygonColour == nullptr || model.polygonColour->getObject(0) == nullptr) return -12345;
    return model.polygonColour->getObject(0)->getInt(polygon);
}

}  // namespace modelcache
