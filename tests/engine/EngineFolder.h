#pragma once

// A temporary working folder for engine tests: the engine reads and writes
// under "data/" of the working directory (the font image, model and
// texture caches, scrambled scene copies), so every test runs in a fresh
// folder of its own and puts there only the data it needs. The global
// engine is cleared before and deleted after each test.

#include <unistd.h>

#include <string>
#include <vector>

#include "assets/SgiImageWriter.h"
#include "engine/Engine3d.h"
#include "support/TempDirTest.h"

class EngineFolderTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof(here)), nullptr);
        previous = here;
        ASSERT_EQ(chdir(dir.c_str()), 0);
        delete engine3d;
        engine3d = nullptr;
    }

    void TearDown() override {
        delete engine3d;
        engine3d = nullptr;
        ASSERT_EQ(chdir(previous.c_str()), 0);
        TempDirTest::TearDown();
    }

    // The shell's engine: made and kept in engine3d.
    Engine3d* makeEngine() {
        engine3d = new Engine3d(640, 480, false);
        return engine3d;
    }

    // An SGI image under the working folder (folders made as needed).
    void writeImage(const std::string& name, int width, int height, const std::vector<sgitest::Rgba>& pixels) {
        write(name, "");
        ASSERT_TRUE(sgitest::writeSgiImage(path(name), width, height, pixels));
    }

    // A 256 x 256 font image whose pixel (r, c) is (r << 8) | c, as the
    // word 0x00RRGGBB: red 0, green r, blue c.
    void writeCoordinateFont() {
        std::vector<sgitest::Rgba> pixels;
        for (int r = 0; r < 256; ++r) {
            for (int c = 0; c < 256; ++c) {
                pixels.push_back({0, static_cast<unsigned char>(r), static_cast<unsigned char>(c), 255});
            }
        }
        writeImage("data/texturerbin/tahoma3.rgb", 256, 256, pixels);
    }

    // The fixture scene "quad": a camera 5 units before a 2 x 2 square that
    // slides from x 0 (frame 0) to x 2 (frame 10), lit by one distant light;
    // the square shows a 16 x 16 texture of four quarters: red top left,
    // green top right, blue bottom left, white bottom right.
    void placeQuadScene() {
        write("data/Scene/quad.lws", contents(fixture("quad.lws")));
        write("data/object/vertexe/quad.vertexe", contents(fixture("quad.vertexe")));
        std::vector<sgitest::Rgba> pixels;
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 16; ++c) {
                bool top = r < 8, left = c < 8;
                sgitest::Rgba p = top ? (left ? sgitest::Rgba{255, 0, 0, 255} : sgitest::Rgba{0, 255, 0, 255})
                                      : (left ? sgitest::Rgba{0, 0, 255, 255} : sgitest::Rgba{255, 255, 255, 255});
                pixels.push_back(p);
            }
        }
        writeImage("data/texturer/quarters.rgb", 16, 16, pixels);
    }

    static std::string fixture(const std::string& name) {
        return std::string(DEMOPLAYER_FIXTURES) + "/engine/" + name;
    }

    static std::string text(const String& s) { return s.data != nullptr ? std::string(s.data, s.length) : ""; }

    // The node names of a list, in order.
    template <typename T>
    static std::vector<std::string> keysOf(ObjectLinkedList<T>* list) {
        std::vector<std::string> keys;
        if (list == nullptr) return keys;
        ObjectElement<T>* node = list->head;
        for (int i = 0; i < list->count && node != nullptr; ++i, node = node->next) {
            keys.push_back(node->name != nullptr ? text(*node->name) : "");
        }
        return keys;
    }

    std::string previous;
};
