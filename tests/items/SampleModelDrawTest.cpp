// Every model of the sample demo under data/, loaded from its cache file
// with its textures, drawn through every light option and precision,
// opaque and transparent: each shows, and nothing is written outside the
// buffers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DrawScene.h"
#include "support/TempDirTest.h"

namespace fs = std::filesystem;

namespace {

// A copy of data/ in a temporary folder that is the working directory
// during the test: models name their textures by paths below it, and
// loading writes texture caches beside them.
class SampleModels : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        std::error_code error;
        fs::copy(DEMOPLAYER_SAMPLE_DATA, path("data"), fs::copy_options::recursive, error);
        ASSERT_FALSE(error) << error.message();
        previous = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(previous);
        TempDirTest::TearDown();
    }

    static std::vector<std::string> modelNames() {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator("data/object/vertexe"))
            names.push_back(entry.path().stem().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path previous;
};

TEST_F(SampleModels, EveryModelDrawsAtEverySetting) {
    const std::vector<std::string> names = modelNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ObjectLinkedList<SGI> textures;
        ObjectLinkedList<SGI> secondTextures;
        LwoLoader model(&textures, &secondTextures, nullptr);
        model.scanLwoFile(String(("data/object/" + name + ".lwo").c_str()));
        ASSERT_EQ(model.modelLoadState, 2);

        MapperBuffers buffers(160, 120);
        drawtest::drawAtEverySetting(model, buffers, [&](int transparent, int, int) {
            EXPECT_TRUE(buffers.guardsIntact());
            // A transparent model shows only its textured polygons.
            if (transparent == 0) {
                EXPECT_GT(drawtest::pixelsDrawn(buffers), 100);
            }
        });
    }
}

}  // namespace
