// The converter program: its statuses, and every real LightWave object of the
// fixtures converted into a cache that loads drawable.
#include "importer/LwoConvert.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ImportFixture.h"
#include "support/TempDirTest.h"

namespace {

using importtest::lightwave;
using importtest::realObjects;

int run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "lwoconvert");
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(&a[0]);
    return LwoConvert::run(static_cast<int>(argv.size()), argv.data());
}

struct Loaded {
    explicit Loaded(const std::string& path) : model(&first, nullptr, nullptr) {
        model.scanLwoFile(String(path.c_str()), 0);
    }
    ObjectLinkedList<SGI> first;
    LwoLoader model;
};

class Convert : public TempDirTest {};

}  // namespace

TEST_F(Convert, TheProgramTakesAnObjectAndAModelPath) {
    const std::string cube = lightwave("simple_cube.lwo");
    const std::string model = path("data/object/simple_cube.lwo");
    EXPECT_EQ(run({}), LwoConvert::usage);
    EXPECT_EQ(run({cube}), LwoConvert::usage);
    EXPECT_EQ(run({cube, model, "more"}), LwoConvert::usage);
    EXPECT_EQ(run({cube, path("data/object/")}), LwoConvert::usage);
    EXPECT_EQ(run({path("missing.lwo"), model}), LwoConvert::unreadable);
    EXPECT_EQ(run({lightwave("LICENSE"), model}), LwoConvert::notAnObject);

    // The folders are made; the cache is the model's full file.
    ASSERT_EQ(run({cube, model}), LwoConvert::converted);
    const std::string cache = path("data/object/vertexe/simple_cube.vertexe");
    std::string written = contents(cache);
    EXPECT_EQ(written.compare(0, 52, "VertexList\nNumberOfPolygons: 12\nNumberOfVertices: 8\n"), 0);

    // A cache that loads is never overwritten.
    put(cache, written + "\n");
    EXPECT_EQ(run({cube, model}), LwoConvert::cacheExists);
    EXPECT_EQ(contents(cache), written + "\n");

    // A folder in the way of the cache file.
    mkdir(path("blocked").c_str(), 0700);
    mkdir(path("blocked/vertexe").c_str(), 0700);
    mkdir(path("blocked/vertexe/cube.vertexe").c_str(), 0700);
    EXPECT_EQ(run({cube, path("blocked/cube.lwo")}), LwoConvert::notWritten);
}

TEST_F(Convert, EveryRealObjectConvertsAndLoadsDrawable) {
    std::vector<std::string> names = realObjects();
    ASSERT_GE(names.size(), 15u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string model = path("object/" + name);
        ASSERT_EQ(LwoConvert::convert(String(lightwave(name).c_str()), String(model.c_str())), LwoConvert::converted);
        Loaded loaded(model);
        ASSERT_EQ(loaded.model.modelLoadState, 2);
        EXPECT_GT(loaded.model.corner1->size, 0);
        EXPECT_TRUE(loaded.model.cornersInRange());
        EXPECT_NE(loaded.model.backFaceCull, nullptr);
    }
}
