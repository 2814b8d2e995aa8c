#pragma once

// A scene with its reader for the scene file reader tests: whole files are
// read from a temporary folder, single handlers are fed a text directly.

#include <memory>
#include <string>
#include <vector>

#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "foundation/StringInput.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinear.h"
#include "items/SplineOrLinearHandler.h"
#include "scenes/LwsLoader.h"
#include "scenes/Scene3d.h"
#include "support/TempDirTest.h"

class SceneReaderTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        makeScene(nullptr);
    }

    // A fresh scene on the given model list (null: models are not loaded).
    void makeScene(ObjectLinkedList<LwoLoader>* models) {
        scene.reset(new Scene3d(nullptr, nullptr, nullptr, nullptr, nullptr, models, true));
        reader = scene->lwsLoader;
    }

    // Reads text as the scene file "scene.lws" of the temporary folder
    // (without the scrambled copy an earlier load left, which would win).
    void load(const std::string& text) {
        std::filesystem::remove(path("scene.ch"));
        std::string file = write("scene.lws", text);
        reader->read(file.c_str());
    }

    // Reads a scene file of the test fixtures from a copy in the temporary
    // folder, so that its scrambled copy is not written into the sources.
    void loadFixture(const std::string& relativePath) { loadCopyOf(std::string(DEMOPLAYER_FIXTURES) + "/" + relativePath); }

    // Reads a copy of the scene file in the temporary folder.
    void loadCopyOf(const std::string& file) {
        std::filesystem::remove(path("fixture.ch"));
        std::filesystem::copy_file(file, path("fixture.lws"), std::filesystem::copy_options::overwrite_existing);
        reader->read(path("fixture.lws").c_str());
    }

    // Gives the reader a tokenizer over text, as a read in progress has.
    void feed(const std::string& text, int formatVersion) {
        delete reader->input;
        reader->input = new StringInput();
        reader->input->setInternBuffer(text.c_str(), static_cast<int>(text.size()));
        reader->formatVersion = static_cast<unsigned char>(formatVersion);
    }

    // The next word left in the fed text ("" at the end).
    std::string nextWord() {
        char* word = reader->input->scanWord();
        return word != nullptr ? word : "";
    }

    static std::string text(const String& s) { return s.data != nullptr ? std::string(s.data, s.length) : ""; }

    int groupCount() { return scene->objectList->size; }
    Object3d* group(int i) { return scene->objectList->getObject(i); }
    std::string groupName(int i) { return text(*scene->objectList->elements[i]->name); }
    std::vector<std::string> groupNames() {
        std::vector<std::string> names;
        for (int i = 0; i < groupCount(); ++i) names.push_back(groupName(i));
        return names;
    }
    EngineObject3d* root(int i) { return group(i)->root; }

    static SplineOrLinear* channel(SplineOrLinearHandler* motion, int c) { return motion->getSplineOrLinear(c); }
    static std::vector<float> keyValues(SplineOrLinearHandler* motion, int c) {
        FloatArrayList* list = channel(motion, c)->values;
        return list != nullptr ? std::vector<float>(list->data, list->data + list->size) : std::vector<float>();
    }
    static std::vector<float> keyFrames(SplineOrLinearHandler* motion, int c) {
        FloatArrayList* list = channel(motion, c)->frames;
        return list != nullptr ? std::vector<float>(list->data, list->data + list->size) : std::vector<float>();
    }
    static std::vector<int> linearFlags(SplineOrLinearHandler* motion, int c) {
        IntArrayList* list = channel(motion, c)->linearFlags;
        return list != nullptr ? std::vector<int>(list->data, list->data + list->size) : std::vector<int>();
    }

    std::unique_ptr<Scene3d> scene;
    LwsLoader* reader = nullptr;
};

// A version-3 channel block holding one key.
inline std::string singleKeyChannel(int c, const char* value) {
    return "Channel " + std::to_string(c) + "\n{ Envelope\n  1\n  Key " + value +
           " 0 0 0 0 0 0 0 0\n  Behaviors 1 1\n}\n";
}

// A version-3 motion of nine one-key channels: position x y z, rotation
// 0 0 0, scale 1 1 1.
inline std::string restMotion3(const char* x = "0", const char* y = "0", const char* z = "0") {
    const char* values[9] = {x, y, z, "0", "0", "0", "1", "1", "1"};
    std::string block = "NumChannels 9\n";
    for (int c = 0; c < 9; ++c) block += singleKeyChannel(c, values[c]);
    return block;
}

// A version-1 motion block (after the name and channel count words): one
// key at frame 0.
inline std::string restMotion1(const char* x = "0", const char* y = "0", const char* z = "0") {
    return std::string("1\n") + x + " " + y + " " + z + " 0 0 0 1 1 1\n0 0 0 0 0\n";
}
