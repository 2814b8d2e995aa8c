// The converter program: its statuses and messages case by case, what it
// leaves on disk, and every real LightWave object of the fixtures converted
// into a cache that loads drawable.
#include "importer/LwoConvert.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ImportFixture.h"
#include "foundation/AtomicFileWriter.h"
#include "LwoWriter.h"
#include "support/BoundedChild.h"
#include "support/FileSystemStandIn.h"
#include "support/WorkingDirTest.h"

namespace {

using importtest::lightwave;
using importtest::realObjects;

struct Printed {
    int status;
    std::string text;  // standard output, then standard error
};

Printed run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "lwoconvert");
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(&a[0]);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = LwoConvert::run(static_cast<int>(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    return {status, out + testing::internal::GetCapturedStderr()};
}

struct Loaded {
    explicit Loaded(const std::string& path) : model(&first, nullptr, nullptr) {
        model.scanLwoFile(String(path.c_str()), 0);
    }
    int triangles() const { return model.modelLoadState == 2 ? model.corner1->size : -1; }
    ObjectLinkedList<SGI> first;
    LwoLoader model;
};

typedef std::vector<std::pair<std::string, std::string> > Files;

std::string polygonRevisitingItsPoints();

// What a cache path held before a conversion, in the cases where another
// conversion puts a cache there meanwhile.
struct Before {
    const char* what;
    std::optional<std::string> bytes;  // none: nothing
};
const Before nothingOrAFileThatDoesNotLoad[] = {
    {"nothing at the cache path", std::nullopt},
    {"a file that does not load at the cache path", std::string("not a model\n")},
};

class Convert : public WorkingDirTest {
protected:
    // Writes fan.lwo, an object of 1,021 triangles, and returns the cache a
    // conversion of it alone writes: what another conversion puts at the
    // cache path in the tests, a cache that loads.
    std::string anotherConversionsCache() {
        write("fan.lwo", polygonRevisitingItsPoints());
        EXPECT_EQ(run({"fan.lwo", "alone/m.lwo"}).status, LwoConvert::converted);
        return contents("alone/vertexe/m.vertexe");
    }

    // A .vertbin as the player writes it for a cache of no triangles.
    std::string binaryCacheOfNoTriangles() {
        std::filesystem::create_directories("empty/vertbin");
        write("empty/vertexe/m.vertexe", "VertexList\nNumberOfPolygons: 0\nNumberOfVertices: 0\nTextureSize 0\n");
        Loaded("empty/m.lwo");
        std::string bytes = contents("empty/vertbin/m.vertbin");
        std::filesystem::remove_all("empty");
        return bytes;
    }

    // The cube converted into d/m.lwo in a child process, once prepare (the
    // child's limits, stand-ins and seams) has returned true: its status
    // (255 when prepare failed, -1 when it ended by a signal) and what it
    // printed.
    Printed convertTheCubeInChild(const std::function<bool()>& prepare) {
        const std::string cube = lightwave("simple_cube.lwo");
        fflush(nullptr);
        const int status = runInChild([&] {
            int out = open("printed", O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0 || !prepare()) return 255;
            int converted = LwoConvert::convert(String(cube.c_str()), String("d/m.lwo"));
            fflush(nullptr);
            return converted;
        });
        return {status, contents("printed")};
    }

    // Every file below the working folder with its bytes, by name.
    Files everyFile() const {
        Files files;
        for (const std::string& name : filesEndingIn("")) {
            if (std::filesystem::is_regular_file(name)) files.emplace_back(name, contents(name));
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // The files below the working folder whose name ends in suffix.
    std::vector<std::string> filesEndingIn(const std::string& suffix) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            std::string name = entry.path().string();
            if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                found.push_back(name);
        }
        return found;
    }
};

std::string realFile(const std::string& name) {
    std::ifstream in(lightwave(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// simple_cube.lwo (560 bytes, 12 triangles) with the size field of its PNTS
// chunk claiming nearly 2 GB: the points run past the end of the file.
std::string cubeWithPointsPastTheEnd() {
    std::string cube = realFile("simple_cube.lwo");
    cube.replace(64, 4, std::string("\x7F\xFF\xFF\xF0", 4));
    return cube;
}

// A LightWave header followed by bytes of a fixed pseudo-random sequence.
std::string headerAndNoise(const std::string& object) {
    std::string bytes = object.substr(0, 12);
    unsigned int state = 12345u;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 16);
    }
    return bytes;
}

// An LWO2 object of one surface: the points of list and one polygon naming
// the given point indices.
std::string objectOfOnePolygon(const std::vector<lwotest::Point>& list, const std::vector<uint32_t>& polygon) {
    using lwotest::Lwo;
    Lwo chunks;
    chunks.chunk("TAGS", lwotest::names({"Surface"}));
    chunks.chunk("PNTS", lwotest::points(list));
    chunks.chunk("POLS", lwotest::lwo2Polygons("FACE", {polygon}));
    chunks.chunk("PTAG", lwotest::polygonTags("SURF", {{0, 0}}));
    chunks.chunk("SURF", Lwo().name("Surface").name("").sub("COLR", lwotest::lwo2Colour(1, 0, 0)));
    lwotest::Bytes bytes = lwotest::form("LWO2", chunks);
    return std::string(bytes.begin(), bytes.end());
}

// A polygon of 1,023 points that names the points 0, 1, 2 over and over: a
// fan of 1,021 triangles, more than the file has 4-byte words.
std::string polygonRevisitingItsPoints() {
    std::vector<uint32_t> polygon;
    for (int i = 0; i < 1023; ++i) polygon.push_back(static_cast<uint32_t>(i % 3));
    return objectOfOnePolygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, polygon);
}

// A square whose fourth point is not in the file: of its two triangles the
// second names that point.
std::string squareWithAMissingPoint() {
    return objectOfOnePolygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 1, 2, 3});
}

// A pentagon of which only the first three points are in the file: of its
// three triangles the last two name a missing point.
std::string pentagonWithTwoMissingPoints() {
    return objectOfOnePolygon({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {0, 1, 2, 3, 4});
}

// The three points of a triangle; its POLS chunk holds the polygons whose
// indices follow "FACE", and the chunk after it begins with the bytes of
// next (an id the walk skips, of no payload).
std::string objectWithCutPolygons(const std::vector<unsigned>& indices, const char* next) {
    lwotest::Lwo polygons;
    polygons.id("FACE");
    for (unsigned index : indices) polygons.u2(index);
    lwotest::Bytes bytes = lwotest::objectWithPolygonChunk({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, polygons,
                                                           lwotest::Lwo().id(next).u4(0));
    return std::string(bytes.begin(), bytes.end());
}

// A cache of one triangle, as the player reads it.
const char* const kOneTriangleCache =
    "VertexList\nNumberOfPolygons: 1\nNumberOfVertices: 3\n"
    "Points1\nPoint1: 0 Point2: 1 Point3: 2\n"
    "Vertex1\nX: 0.0 Y: 0.0 Z: 0.0\nVertex2\nX: 1.0 Y: 0.0 Z: 0.0\nVertex3\nX: 0.0 Y: 1.0 Z: 0.0\n"
    "TextureSize 0\nPolygon1\nU1: 0.0 V1: 0.0 U2: 0.0 V2: 0.0 U3: 0.0 V3: 0.0 Colour: 255 Texture: -1\n";

struct Case {
    const char* what;
    std::optional<std::string> input;  // the object file's bytes; none: no file
    std::string object;                // where the object file lies
    std::string modelPath;
    Files before;                      // files there before the run
    std::vector<std::string> folders;  // folders there before the run
    int status;
    std::string message;  // a part of what the program prints
    std::string cache;    // the cache file of the model path
    int triangles;        // converted: the triangles the model path loads with
};

}  // namespace

TEST_F(Convert, EachCaseEndsWithItsStatusMessageAndFiles) {
    const std::string cube = realFile("simple_cube.lwo");
    // Cut after the third of its six quads.
    const std::string cubeCut = cube.substr(0, 238);
    const std::string model = "d/m.lwo";
    const std::string cache = "d/vertexe/m.vertexe";
    const std::string noPolygons = "the object holds no polygons it can convert: in.lwo (nothing written)";
    const std::string replaced = "replaced d/vertexe/m.vertexe: it did not load as a model with triangles";
    const std::string wrote = "wrote d/vertexe/m.vertexe (12 triangles)";
    const int none = -1;

    const Case cases[] = {
        {"a whole object", cube, "in.lwo", model, {}, {}, LwoConvert::converted, wrote, cache, 12},
        {"a model path without a folder", cube, "in.lwo", "bare.lwo", {}, {}, LwoConvert::converted,
         "wrote ./vertexe/bare.vertexe (12 triangles)", "vertexe/bare.vertexe", 12},
        {"only the first 12 bytes of an object", cube.substr(0, 12), "in.lwo", model, {}, {},
         LwoConvert::noPolygons, noPolygons, cache, none},
        {"a header and random bytes", headerAndNoise(cube), "in.lwo", model, {}, {}, LwoConvert::noPolygons,
         noPolygons, cache, none},
        {"a chunk that runs past the end", cubeWithPointsPastTheEnd(), "in.lwo", model, {}, {},
         LwoConvert::noPolygons, "in.lwo ends after 560 bytes, before its declared length of 2147483700 bytes\n",
         cache, none},
        {"an object cut short among its polygons", cubeCut, "in.lwo", model, {}, {}, LwoConvert::convertedInPart,
         "in.lwo ends after 238 bytes, before its declared length of 560 bytes: converted the 6 triangles of "
         "what is whole",
         cache, 6},
        {"a polygon that names its points again and again", polygonRevisitingItsPoints(), "in.lwo", model, {}, {},
         LwoConvert::converted, "wrote d/vertexe/m.vertexe (1021 triangles)", cache, 1021},
        {"a polygon naming a point the object does not hold", squareWithAMissingPoint(), "in.lwo", model, {}, {},
         LwoConvert::convertedInPart,
         "in.lwo: left out 1 of its 2 triangles: its corners name points it does not hold", cache, 1},
        {"a polygon naming two points the object does not hold", pentagonWithTwoMissingPoints(), "in.lwo", model, {},
         {}, LwoConvert::convertedInPart,
         "in.lwo: left out 2 of its 3 triangles: their corners name points it does not hold", cache, 1},
        // Three corners declared, two inside the chunk: the next chunk's id
        // would give the third (point 2).
        {"a polygon that runs past the end of its chunk", objectWithCutPolygons({3, 0, 1}, "\x00\x02Zz"), "in.lwo",
         model, {}, {}, LwoConvert::noPolygons, "in.lwo: left out 1 polygon that runs past the end of its POLS chunk",
         cache, none},
        // A bare corner count: the next chunk's header would give 0 1 0.
        {"a triangle, then a count its chunk ends after", objectWithCutPolygons({3, 0, 1, 2, 3}, "\x00\x00\x00\x01"),
         "in.lwo", model, {}, {}, LwoConvert::convertedInPart,
         "wrote d/vertexe/m.vertexe (1 triangle): converted in part (see standard error)\n"
         "lwoconvert: in.lwo: left out 1 polygon that runs past the end of its POLS chunk\n",
         cache, 1},
        {"an empty object file", std::string(), "in.lwo", model, {}, {}, LwoConvert::notAnObject,
         "not a LightWave object file (LWO2 or LWOB): in.lwo", cache, none},
        {"a text file", std::string("FORM LWO2 is not enough\n"), "in.lwo", model, {}, {},
         LwoConvert::notAnObject, "not a LightWave object file", cache, none},
        {"no object file", std::nullopt, "in.lwo", model, {}, {}, LwoConvert::unreadable, "cannot read in.lwo", cache,
         none},
        {"garbage at the cache path", cube, "in.lwo", model, {{cache, "not a model\n"}}, {}, LwoConvert::converted,
         replaced, cache, 12},
        {"an empty file at the cache path", cube, "in.lwo", model, {{cache, ""}}, {}, LwoConvert::converted, replaced,
         cache, 12},
        {"a half-written cache", cube, "in.lwo", model,
         {{cache, "VertexList\nNumberOfPolygons: 12\nNumberOfVertices: 8\nPoints1\nPoint1: 0 Point2: 1"}}, {},
         LwoConvert::converted, replaced, cache, 12},
        {"a cache of no triangles", cube, "in.lwo", model,
         {{cache, "VertexList\nNumberOfPolygons: 0\nNumberOfVertices: 0\nTextureSize 0\n"}}, {},
         LwoConvert::converted, replaced, cache, 12},
        {"a damaged geometry file, read before the cache", cube, "in.lwo", model,
         {{"d/vertex/m.vertex", "VertexList\nNumberOfPolygons: 9\n"}}, {}, LwoConvert::converted,
         "removed d/vertex/m.vertex: the player would read it before the new cache", cache, 12},
        {"a cache that loads with triangles", cube, "in.lwo", model, {{cache, kOneTriangleCache}}, {},
         LwoConvert::cacheExists, "not converted: a model cache already loads for d/m.lwo", cache, none},
        // The player would read the empty geometry file first, but the cache
        // behind it loads on its own: it is named, not taken for another
        // program's, and the geometry file is named as what hides it.
        {"an empty geometry file and a cache that loads", cube, "in.lwo", model,
         {{"d/vertex/m.vertex", "VertexList\nNumberOfPolygons: 0\nNumberOfVertices: 0\n"}, {cache, kOneTriangleCache}},
         {}, LwoConvert::cacheExists,
         "not converted: a model cache already loads for d/m.lwo\n"
         "lwoconvert: remove it to convert again: d/vertexe/m.vertexe\n"
         "lwoconvert: also remove d/vertex/m.vertex: the player reads it before the cache that loads, and it holds "
         "no triangles, so the model is not drawn\n",
         cache, none},
        {"no object file, and a cache that loads", std::nullopt, "in.lwo", model, {{cache, kOneTriangleCache}}, {},
         LwoConvert::cacheExists, "remove it to convert again: d/vertexe/m.vertexe", cache, none},
        {"a model path without an extension", cube, "in.lwo", "d/m", {}, {}, LwoConvert::converted, wrote, cache,
         12},
        {"a model path without a name", cube, "in.lwo", "d/", {}, {}, LwoConvert::usage,
         "the model path gives no model name (it ends in a separator): d/", cache, none},
        {"a model path whose name is \"..\"", cube, "in.lwo", "d/..", {}, {}, LwoConvert::usage,
         "the model path gives no model name (its file name is \"..\"): d/..", cache, none},
        // The model name is the file name before its last ".": none here.
        {"a hidden file name", cube, "in.lwo", ".hidden", {}, {}, LwoConvert::usage,
         "the model path gives no model name (its file name has nothing before its last \".\"): .hidden",
         "vertexe", none},
        {"the working folder", cube, "in.lwo", ".", {}, {}, LwoConvert::usage,
         "the model path gives no model name (its file name has nothing before its last \".\"): .", "vertexe",
         none},
        {"a folder's own name", cube, "in.lwo", "a/.", {{"a/x", "kept"}}, {}, LwoConvert::usage,
         "the model path gives no model name (its file name has nothing before its last \".\"): a/.",
         "a/vertexe", none},
        {"an extension alone", cube, "in.lwo", "data/object/.lwo", {}, {}, LwoConvert::usage,
         "the model path gives no model name (its file name has nothing before its last \".\"): "
         "data/object/.lwo",
         "data", none},
        {"the object file at the cache path", cube, cache, model, {}, {}, LwoConvert::usage,
         "the object file is a cache file of the model path: d/vertexe/m.vertexe", cache, none},
        // The wrong argument, not a cache to remove: that would be the
        // object file itself.
        {"the object file at the cache path, a cache that loads", std::string(kOneTriangleCache), cache, model, {},
         {}, LwoConvert::usage, "the object file is a cache file of the model path: d/vertexe/m.vertexe", cache,
         none},
        {"an empty model path", cube, "in.lwo", "", {}, {}, LwoConvert::usage, "the model path is empty\n", "vertexe",
         none},
        {"an empty object path", std::nullopt, "", model, {}, {}, LwoConvert::usage, "the object path is empty\n",
         cache, none},
        {"one triangle", objectOfOnePolygon({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}), "in.lwo", model, {}, {},
         LwoConvert::converted, "wrote d/vertexe/m.vertexe (1 triangle)\n", cache, 1},
        {"a folder in the way of the cache", cube, "in.lwo", model, {}, {cache}, LwoConvert::notWritten,
         "cannot write d/vertexe/m.vertexe: Is a directory\n", cache, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* folder : {"d", "vertexe", "a", "data"}) std::filesystem::remove_all(folder);
        std::filesystem::remove("in.lwo");
        for (const std::string& folder : c.folders) std::filesystem::create_directories(folder);
        for (const auto& file : c.before) write(file.first, file.second);
        if (c.input) write(c.object, *c.input);

        Printed printed = run({c.object, c.modelPath});
        EXPECT_EQ(printed.status, c.status);
        EXPECT_NE(printed.text.find(c.message), std::string::npos) << printed.text;

        // The object file is only read.
        if (c.input) {
            EXPECT_EQ(contents(c.object), *c.input);
        }
        // No part of a cache is left beside it.
        EXPECT_EQ(filesEndingIn(".part"), std::vector<std::string>());
        if (c.status == LwoConvert::converted || c.status == LwoConvert::convertedInPart) {
            std::string loadedAs = c.modelPath.find('/') == std::string::npos ? "./" + c.modelPath : c.modelPath;
            EXPECT_EQ(Loaded(loadedAs).triangles(), c.triangles);
            // The files the player would read before the new cache are gone.
            for (const auto& file : c.before) {
                if (file.first != c.cache) {
                    EXPECT_FALSE(std::filesystem::exists(file.first)) << file.first;
                }
            }
        } else {
            // Nothing written: what was there is as it was.
            for (const auto& file : c.before) EXPECT_EQ(contents(file.first), file.second) << file.first;
            bool cacheWasThere = c.input && c.object == c.cache;
            for (const auto& file : c.before) cacheWasThere = cacheWasThere || file.first == c.cache;
            if (!cacheWasThere && c.folders.empty()) {
                EXPECT_FALSE(std::filesystem::exists(c.cache));
            }
        }
    }
}

// A triangle, a quad and a polygon of three corners with two inside its
// POLS chunk, then a surface: its file cut short within the surface still
// names the cut polygon; cut within the polygons, the cut end alone says it.
TEST_F(Convert, ACutPolygonIsNamedUnlessTheFilesEndLiesInItsChunk) {
    using lwotest::Lwo;
    Lwo chunks;
    chunks.chunk("TAGS", lwotest::names({"S"}));
    chunks.chunk("PNTS", lwotest::points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    chunks.chunk("POLS", Lwo().id("FACE").u2(3).u2(0).u2(1).u2(2).u2(4).u2(0).u2(1).u2(2).u2(3).u2(3).u2(0).u2(1));
    chunks.chunk("SURF", Lwo().name("S").name("").sub("COLR", lwotest::lwo2Colour(1, 0, 0)));
    const lwotest::Bytes form = lwotest::form("LWO2", chunks);
    const std::string whole(form.begin(), form.end());
    const std::string named = "in.lwo: left out 1 polygon that runs past the end of its POLS chunk";
    struct Cut {
        const char* what;
        size_t size;
        int triangles;
        std::string fileEnd;  // the line of the cut end; empty: none
        bool cutPolygonNamed;
    };
    const size_t polygonsEnd = whole.find("SURF");  // the end of the POLS chunk
    const Cut cuts[] = {
        {"whole", whole.size(), 3, "", true},
        {"cut within the surface", whole.size() - 6, 3,
         "in.lwo ends after " + std::to_string(whole.size() - 6) + " bytes, before its declared length of " +
             std::to_string(whole.size()) + " bytes: converted the 3 triangles of what is whole\n",
         true},
        {"cut within the quad", polygonsEnd - 12, 1,
         "in.lwo ends after " + std::to_string(polygonsEnd - 12) + " bytes, before its declared length of " +
             std::to_string(whole.size()) + " bytes: converted the 1 triangle of what is whole\n",
         false},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("d");
        write("in.lwo", whole.substr(0, c.size));
        Printed printed = run({"in.lwo", "d/m.lwo"});
        EXPECT_EQ(printed.status, LwoConvert::convertedInPart);
        EXPECT_EQ(Loaded("d/m.lwo").triangles(), c.triangles);
        EXPECT_EQ(printed.text.find(named) != std::string::npos, c.cutPolygonNamed) << printed.text;
        if (!c.fileEnd.empty()) {
            EXPECT_NE(printed.text.find(c.fileEnd), std::string::npos) << printed.text;
        }
    }
}

TEST_F(Convert, TheProgramTakesTwoArguments) {
    const std::string cube = lightwave("simple_cube.lwo");
    EXPECT_EQ(run({}).status, LwoConvert::usage);
    EXPECT_EQ(run({cube}).status, LwoConvert::usage);
    EXPECT_EQ(run({cube, "d/m.lwo", "more"}).status, LwoConvert::usage);
    EXPECT_FALSE(std::filesystem::exists("d"));
}

TEST_F(Convert, AConvertedCacheBlocksTheNextConversion) {
    const std::string cube = lightwave("simple_cube.lwo");
    ASSERT_EQ(run({cube, "data/object/simple_cube.lwo"}).status, LwoConvert::converted);
    const std::string cache = "data/object/vertexe/simple_cube.vertexe";
    std::string written = contents(cache);
    EXPECT_EQ(written.compare(0, 52, "VertexList\nNumberOfPolygons: 12\nNumberOfVertices: 8\n"), 0);
    EXPECT_EQ(run({cube, "data/object/simple_cube.lwo"}).status, LwoConvert::cacheExists);
    EXPECT_EQ(contents(cache), written);
}

// The files a refusal names after advice, in the order it names them: the
// words from the advice to the end of the line, or to the first ": " after
// them.
std::vector<std::string> namedAfter(const std::string& advice, const std::string& printed) {
    std::vector<std::string> files;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        size_t at = line.find(advice);
        if (at == std::string::npos) continue;
        std::string file = line.substr(at + advice.size());
        files.push_back(file.substr(0, file.find(": ")));
    }
    return files;
}

// The files a refusal names for removal as caches that load.
std::vector<std::string> namedForRemoval(const std::string& printed) {
    return namedAfter("remove it to convert again: ", printed);
}

// Deciding that a cache is there writes nothing, not even the .vertbin the
// player writes when it reads a .vertexe; the refusal names every file that
// would load, and each file the player would read before the first of
// those and take though it holds no triangles (so the model is not drawn):
// with those removed the player draws the cache, and with all named files
// removed the next conversion runs. A geometry file whose counts its words
// do not hold is passed over by the player, and not named.
TEST_F(Convert, TheRefusalWritesNothingAndItsAdviceCanBeFollowed) {
    const std::string cube = lightwave("simple_cube.lwo");
    const std::string geometry = "d/vertex/m.vertex";
    const std::string binary = "d/vertbin/m.vertbin";
    const std::string emptyBinary = binaryCacheOfNoTriangles();
    ASSERT_FALSE(emptyBinary.empty());
    const struct {
        const char* what;
        bool playerLoadedIt;  // the player has read the cache, writing its .vertbin
        Files before;         // put there after the conversion
        std::vector<std::string> named;
        std::vector<std::string> hiding;
    } cases[] = {
        {"the cache, and a folder for the .vertbin", false, {}, {"d/vertexe/m.vertexe"}, {}},
        {"the cache and the .vertbin the player wrote", true, {}, {binary, "d/vertexe/m.vertexe"}, {}},
        {"the cache, behind a .vertex of no triangles", false,
         {{geometry, "VertexList\nNumberOfPolygons: 0\nNumberOfVertices: 0\n"}}, {"d/vertexe/m.vertexe"}, {geometry}},
        {"the cache, behind a .vertex of one word", false, {{geometry, "garbage\n"}}, {"d/vertexe/m.vertexe"},
         {geometry}},
        {"the cache, behind a .vertbin of no triangles", false, {{binary, emptyBinary}}, {"d/vertexe/m.vertexe"},
         {binary}},
        {"the cache, behind a damaged .vertex", false, {{geometry, "VertexList\nNumberOfPolygons: 9\n"}},
         {"d/vertexe/m.vertexe"}, {}},
        {"the cache, behind a .vertex that loads", false, {{geometry, kOneTriangleCache}},
         {geometry, "d/vertexe/m.vertexe"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("d");
        ASSERT_EQ(run({cube, "d/m.lwo"}).status, LwoConvert::converted);
        std::filesystem::create_directories("d/vertbin");
        if (c.playerLoadedIt) {
            ASSERT_EQ(Loaded("d/m.lwo").triangles(), 12);
            ASSERT_TRUE(std::filesystem::exists("d/vertbin/m.vertbin"));
        }
        for (const auto& file : c.before) write(file.first, file.second);
        const Files before = everyFile();

        Printed refused = run({cube, "d/m.lwo"});
        EXPECT_EQ(refused.status, LwoConvert::cacheExists);
        EXPECT_EQ(everyFile(), before);
        std::vector<std::string> named = namedForRemoval(refused.text);
        EXPECT_EQ(named, c.named) << refused.text;
        const std::vector<std::string> hiding = namedAfter("also remove ", refused.text);
        EXPECT_EQ(hiding, c.hiding) << refused.text;
        if (!hiding.empty()) {
            EXPECT_NE(refused.text.find(": the player reads it before the cache that loads, and it holds no "
                                        "triangles, so the model is not drawn\n"),
                      std::string::npos)
                << refused.text;
            for (const std::string& file : hiding) std::filesystem::remove(file);
            EXPECT_EQ(Loaded("d/m.lwo").triangles(), 12);
            std::filesystem::remove(binary);
        }

        for (const std::string& file : named) std::filesystem::remove(file);
        Printed again = run({cube, "d/m.lwo"});
        EXPECT_EQ(again.status, LwoConvert::converted) << again.text;
        EXPECT_EQ(Loaded("d/m.lwo").triangles(), 12);
    }
}

TEST_F(Convert, EveryRealObjectConvertsAndLoadsDrawable) {
    std::vector<std::string> names = realObjects();
    ASSERT_GE(names.size(), 15u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string model = path("object/" + name);
        // Of a layered object only the last layer is converted, and the
        // converter says so.
        const int whole = name == "hierarchy.lwo" ? LwoConvert::convertedInPart : LwoConvert::converted;
        ASSERT_EQ(LwoConvert::convert(String(lightwave(name).c_str()), String(model.c_str())), whole);
        Loaded loaded(model);
        ASSERT_EQ(loaded.model.modelLoadState, 2);
        EXPECT_GT(loaded.model.corner1->size, 0);
        EXPECT_TRUE(loaded.model.cornersInRange());
        EXPECT_NE(loaded.model.backFaceCull, nullptr);
    }
}

namespace {

// Empties the converter's placing seams when a test ends, however it ends.
struct SeamsEmptied {
    ~SeamsEmptied() {
        LwoConvert::newCacheWritten = nullptr;
        LwoConvert::cacheLookedAt = nullptr;
    }
};

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// How many descriptors the test process has open: a conversion leaves none.
size_t openDescriptors() {
    size_t count = 0;
    for (auto entry = std::filesystem::directory_iterator("/proc/self/fd"); entry != std::filesystem::directory_iterator();
         ++entry)
        ++count;
    return count;
}

}  // namespace

// A second conversion into the same model path runs whole while the first
// has written its new cache and not yet looked at the cache path. Whatever
// the path held before, the first then finds the second's cache loading
// there and leaves it (status 4): the second's cache stays whole, and the
// first one's new file and the files its looks held are gone.
TEST_F(Convert, ACacheAnotherConversionPlacesWhileThisOneWritesStays) {
    SeamsEmptied emptied;
    const std::string cube = lightwave("simple_cube.lwo");
    const std::string secondCache = anotherConversionsCache();
    const std::string cache = "d/vertexe/m.vertexe";

    for (const Before& c : nothingOrAFileThatDoesNotLoad) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("d");
        if (c.bytes) write(cache, *c.bytes);
        bool secondRan = false;
        int secondStatus = -1;
        LwoConvert::newCacheWritten = [&] {
            if (secondRan) return;
            secondRan = true;
            secondStatus = LwoConvert::convert(String("fan.lwo"), String("d/m.lwo"));
        };
        const size_t descriptors = openDescriptors();

        Printed first = run({cube, "d/m.lwo"});
        LwoConvert::newCacheWritten = nullptr;
        ASSERT_TRUE(secondRan);
        EXPECT_EQ(secondStatus, LwoConvert::converted);
        EXPECT_EQ(first.status, LwoConvert::cacheExists) << first.text;
        EXPECT_NE(first.text.find("not converted: a model cache already loads for d/m.lwo (another program wrote it "
                                  "while this conversion ran)"),
                  std::string::npos)
            << first.text;
        EXPECT_TRUE(contents(cache) == secondCache) << "the cache is not the second conversion's";
        EXPECT_EQ(namesIn("d/vertexe"), std::vector<std::string>({"m.vertexe"}));
        EXPECT_EQ(openDescriptors(), descriptors);
    }
}

// Between the look and the placing, a third writer replaces the file seen
// at the cache path (removing it), and new files are made in the folder
// until one gets the removed file's inode, where the file system hands it
// on (ext4 does at once); that one is put at the cache path. The converter
// must name what it replaced as another program's file, not as the file
// it saw.
TEST_F(Convert, AFileGivenTheSeenFilesInodeIsNotTakenForTheSeenFile) {
    SeamsEmptied emptied;
    const std::string cache = "d/vertexe/m.vertexe";
    write(cache, "not a model\n");
    bool thirdRan = false;
    bool inodeHandedOn = false;
    LwoConvert::cacheLookedAt = [&] {
        if (thirdRan) return;
        thirdRan = true;
        struct stat seen;
        ASSERT_EQ(lstat(cache.c_str(), &seen), 0);
        ASSERT_EQ(AtomicFileWriter::write(cache.c_str(), "third\n", 6), AtomicFileWriter::written);
        std::string newcomer;
        for (int i = 0; i < 1000 && !inodeHandedOn; ++i) {
            newcomer = "d/vertexe/newcomer" + std::to_string(i);
            write(newcomer, "newcomer\n");
            struct stat made;
            ASSERT_EQ(lstat(newcomer.c_str(), &made), 0);
            inodeHandedOn = made.st_ino == seen.st_ino && made.st_dev == seen.st_dev;
        }
        ASSERT_EQ(rename(newcomer.c_str(), cache.c_str()), 0);
    };

    Printed printed = run({lightwave("simple_cube.lwo"), "d/m.lwo"});
    ASSERT_TRUE(thirdRan);
    EXPECT_EQ(printed.status, LwoConvert::converted) << printed.text;
    EXPECT_NE(printed.text.find("replaced d/vertexe/m.vertexe: another program put it there while this conversion ran"),
              std::string::npos)
        << printed.text << (inodeHandedOn ? "(a newcomer had the seen file's inode)" : "");
    EXPECT_EQ(printed.text.find("it did not load"), std::string::npos) << printed.text;
    EXPECT_EQ(Loaded("d/m.lwo").triangles(), 12);
}

// Under a limit of four descriptors, another conversion places a cache that
// loads once this one has written its new cache. The look at the cache path
// holds the file it finds open, which leaves no descriptor to read it: the
// file it could not read stays, the converter says why it cannot tell
// whether it loads (status 5), and its new file is gone. Run in a child
// process, where the limit stays.
TEST_F(Convert, ACacheThatNoDescriptorIsLeftToReadStays) {
    const std::string loading = anotherConversionsCache();
    const std::string cache = "d/vertexe/m.vertexe";
    for (const Before& c : nothingOrAFileThatDoesNotLoad) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("d");
        if (c.bytes) write(cache, *c.bytes);
        write("loading", loading);
        Printed printed = convertTheCubeInChild([&] {
            close_range(3, ~0U, 0);
            struct rlimit limit = {4, 4};
            LwoConvert::newCacheWritten = [&] { rename("loading", cache.c_str()); };
            return setrlimit(RLIMIT_NOFILE, &limit) == 0;
        });
        EXPECT_EQ(printed.status, LwoConvert::notWritten) << printed.text;
        EXPECT_NE(printed.text.find("cannot read d/vertexe/m.vertexe to tell whether it loads: Too many open files\n"),
                  std::string::npos)
            << printed.text;
        EXPECT_TRUE(contents(cache) == loading) << "the cache is not the other conversion's";
        EXPECT_EQ(namesIn("d/vertexe"), std::vector<std::string>({"m.vertexe"}));
    }
}

// Where the file system can neither trade places nor refuse to replace in
// one step (stood in for in a child process), another conversion's cache
// that loads comes in the very moment this one renames (the rename waits
// while it is put there). With a file that does not load there first, the
// converter takes what the name holds aside, finds it is not the file it
// looked at, puts it back and leaves it (status 4), never calling it the
// file that did not load. With nothing there first and no hard links, the
// cache that came is replaced, as nothing can prevent there: the converter
// says it cannot rule that out.
TEST_F(Convert, WhereRenameTakesNoFlagsTheMessagesClaimOnlyWhatTheConverterSaw) {
    const std::string loading = anotherConversionsCache();
    const std::string cache = "d/vertexe/m.vertexe";
    const std::string cannotRuleOut =
        "d/vertexe/m.vertexe: this file system cannot rename without replacing, so a file another program put there "
        "in the moment before the rename cannot be ruled out (it would have been replaced unseen)\n";
    const struct {
        const char* what;
        bool hardLinks;
        std::optional<std::string> before;  // at the cache path; none: nothing
        int status;
        std::string message;
        bool othersCacheStays;
        bool unguarded;
    } cases[] = {
        {"a file that does not load there, with hard links", true, std::string("not a model\n"),
         LwoConvert::cacheExists,
         "not converted: a model cache already loads for d/m.lwo (another program wrote it while this conversion "
         "ran)\nlwoconvert: remove it to convert again: d/vertexe/m.vertexe\n",
         true, false},
        {"a file that does not load there, without hard links", false, std::string("not a model\n"),
         LwoConvert::cacheExists,
         "not converted: a model cache already loads for d/m.lwo (another program wrote it while this conversion "
         "ran)\nlwoconvert: remove it to convert again: d/vertexe/m.vertexe\n",
         true, true},
        {"nothing there, without hard links", false, std::nullopt, LwoConvert::converted,
         "wrote d/vertexe/m.vertexe (12 triangles)\n", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("d");
        if (c.before) write(cache, *c.before);
        write("loading", loading);
        Printed printed = convertTheCubeInChild([&] {
            FileSystemStandIn standIn;
            standIn.hardLinks = c.hardLinks;
            standIn.beforeRename = [&](const char* from, const char* to) {
                if (cache == from || cache == to) rename("loading", cache.c_str());
            };
            return standInFor(standIn);
        });
        EXPECT_FALSE(std::filesystem::exists("loading")) << "the other conversion's cache never came";
        EXPECT_EQ(printed.status, c.status) << printed.text;
        EXPECT_NE(printed.text.find(c.message), std::string::npos) << printed.text;
        EXPECT_EQ(printed.text.find("it did not load"), std::string::npos) << printed.text;
        EXPECT_EQ(printed.text.find(cannotRuleOut) != std::string::npos, c.unguarded) << printed.text;
        EXPECT_EQ(contents(cache) == loading, c.othersCacheStays);
        EXPECT_EQ(namesIn("d/vertexe"), std::vector<std::string>({"m.vertexe"}));
    }
}

// The hidden file a converter names as where the file that was at the
// cache path now is; empty when it names none.
std::string namedAsAside(const std::string& printed) {
    const std::string said = "is now at ";
    size_t at = printed.find(said);
    if (at == std::string::npos) return "";
    at += said.size();
    return printed.substr(at, printed.find(':', at) - at);
}

// Where the file system cannot trade places (stood in for in a child
// process), the converter takes what the cache path holds aside before it
// places its cache. Each case: a file that does not load is there at the
// look; another conversion's cache that loads may come after the look
// (the seam), a third one at the first link (while what was taken is
// aside), and links may fail. A file at the cache path is never replaced
// by one going back: what cannot go back stays under a hidden name that
// the converter names, saying how to put it back, and renamed back it is
// whole. The file looked at, removed when a third file takes its name
// first, is said to be removed.
TEST_F(Convert, WhereRenameCannotTradePlacesAFileTakenAsideIsNeitherLostNorHiddenUnsaid) {
    const std::string second = anotherConversionsCache();
    const std::string third = kOneTriangleCache;
    const std::string cache = "d/vertexe/m.vertexe";
    const std::string refused = "not converted: a model cache already loads for d/m.lwo (another program wrote it "
                                "while this conversion ran)\nlwoconvert: remove it to convert again: "
                                "d/vertexe/m.vertexe\n";
    const std::string cannotWrite = "cannot write d/vertexe/m.vertexe: Input/output error\n";
    const std::string keptNewer = ": another program put a file at d/vertexe/m.vertexe while it was aside; rename it "
                                  "back to d/vertexe/m.vertexe to keep it instead\n";
    const std::string notPutBack = ": it could not be put back: Input/output error; rename it back to "
                                   "d/vertexe/m.vertexe to restore it\n";
    const std::string removed = "removed the file that was at d/vertexe/m.vertexe: it did not load as a model with "
                                "triangles, and another program put a file there while it was aside\n";
    const struct {
        const char* what;
        bool secondAfterTheLook;
        bool thirdAtTheLink;
        int linkError;
        int status;
        std::vector<std::string> messages;
        std::optional<std::string> left;   // at the cache path afterwards; none: nothing
        std::optional<std::string> aside;  // under the hidden name; none: no such file
    } cases[] = {
        {"another conversion's cache taken, a third's placed while it is aside", true, true, 0,
         LwoConvert::cacheExists, {keptNewer, refused}, third, second},
        {"the file looked at taken, a third conversion's cache placed meanwhile", false, true, 0,
         LwoConvert::cacheExists, {removed, refused}, third, std::nullopt},
        {"the file looked at taken, the put-back fails", false, false, EIO, LwoConvert::notWritten,
         {notPutBack, cannotWrite}, std::nullopt, std::string("not a model\n")},
        {"another conversion's cache taken, the put-back fails", true, false, EIO, LwoConvert::notWritten,
         {notPutBack, cannotWrite}, std::nullopt, second},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("d");
        write(cache, "not a model\n");
        write("second", second);
        write("third", third);
        Printed printed = convertTheCubeInChild([&] {
            FileSystemStandIn standIn;
            standIn.linkError = c.linkError;
            if (c.thirdAtTheLink) {
                standIn.beforeLink = [&](const char*, const char* to) {
                    if (cache == to) rename("third", cache.c_str());
                };
            }
            if (c.secondAfterTheLook) {
                LwoConvert::cacheLookedAt = [&] { rename("second", cache.c_str()); };
            }
            return standInFor(standIn);
        });
        EXPECT_EQ(printed.status, c.status) << printed.text;
        for (const std::string& message : c.messages) {
            EXPECT_NE(printed.text.find(message), std::string::npos) << printed.text;
        }
        EXPECT_EQ(printed.text.find("replaced"), std::string::npos) << printed.text;
        EXPECT_EQ(std::filesystem::exists(cache), c.left.has_value());
        if (c.left) {
            EXPECT_TRUE(contents(cache) == *c.left) << "the cache is not the third conversion's";
        }
        const std::string aside = namedAsAside(printed.text);
        EXPECT_EQ(aside.empty(), !c.aside) << printed.text;
        if (c.aside && !aside.empty()) {
            EXPECT_NE(printed.text.find("the file that was at d/vertexe/m.vertexe is now at " + aside), std::string::npos)
                << printed.text;
            EXPECT_TRUE(contents(aside) == *c.aside) << "the hidden file is not the one taken";
            std::vector<std::string> names = {std::filesystem::path(aside).filename()};
            if (c.left) names.push_back("m.vertexe");
            EXPECT_EQ("d/vertexe/" + names.front(), aside);
            EXPECT_EQ(namesIn("d/vertexe"), names);
            // Renamed back as said, it is at the cache path again.
            EXPECT_EQ(rename(aside.c_str(), cache.c_str()), 0);
            EXPECT_TRUE(contents(cache) == *c.aside);
            EXPECT_EQ(namesIn("d/vertexe"), std::vector<std::string>({"m.vertexe"}));
        }
        if (!c.aside) {
            EXPECT_EQ(namesIn("d/vertexe"), std::vector<std::string>({"m.vertexe"}));
        }
    }
}

namespace {

// Five triangles: two of a surface textured with "Images/MyPic.png", one
// with "wood.tga", one untextured and one textured with "Other/MyPic.jpg",
// which is the same texture file as the first; and an image that no
// surface uses.
std::string objectOfTwoTextures() {
    using lwotest::Lwo;
    Lwo chunks;
    chunks.chunk("TAGS", lwotest::names({"Pic", "Wood", "Plain", "PicAgain"}));
    chunks.chunk("PNTS", lwotest::points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
    chunks.chunk("POLS", lwotest::lwo2Polygons("FACE", {{0, 1, 2}, {0, 2, 3}, {1, 2, 3}, {0, 1, 3}, {1, 3, 0}}));
    chunks.chunk("PTAG", lwotest::polygonTags("SURF", {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}}));
    chunks.chunk("CLIP", Lwo().u4(1).sub("STIL", Lwo().name("Images/MyPic.png")));
    chunks.chunk("CLIP", Lwo().u4(2).sub("STIL", Lwo().name("wood.tga")));
    chunks.chunk("CLIP", Lwo().u4(3).sub("STIL", Lwo().name("unused.png")));
    chunks.chunk("CLIP", Lwo().u4(4).sub("STIL", Lwo().name("Other/MyPic.jpg")));
    // A white surface textured with the image of CLIP image, planar along Z.
    auto textured = [](const char* name, unsigned image) {
        return Lwo().name(name).name("").sub("COLR", lwotest::lwo2Colour(1, 1, 1)).sub(
            "BLOK", lwotest::placedImageBlock(0, 2, image, 1));
    };
    chunks.chunk("SURF", textured("Pic", 1));
    chunks.chunk("SURF", textured("Wood", 2));
    chunks.chunk("SURF", Lwo().name("Plain").name("").sub("COLR", lwotest::lwo2Colour(1, 0, 0)));
    chunks.chunk("SURF", textured("PicAgain", 4));
    lwotest::Bytes bytes = lwotest::form("LWO2", chunks);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// After "wrote", the converter names once each texture file the model's
// polygons are drawn with, as the player looks for it from the working
// folder; one that is not there, nor its texture cache, is said to be not
// found, with what that means. A picture named in other letters is not
// found. The conversion is whole all the same.
TEST_F(Convert, TheTexturesOfTheModelAreNamedAndTheMissingOnesSaid) {
    write("in.lwo", objectOfTwoTextures());
    const std::string picNotFound = "lwoconvert: texture data/texturer/MyPic.rgb: not found from the working folder, so "
                                    "the polygons that use it are not drawn\n";
    const std::string picFound = "lwoconvert: texture data/texturer/MyPic.rgb\n";
    const std::string woodFound = "lwoconvert: texture data/texturer/wood.rgb\n";
    const std::string wrote = "lwoconvert: wrote data/object/vertexe/m.vertexe (5 triangles)\n";
    const struct {
        const char* what;
        std::vector<std::string> there;  // files there before the run
        std::string textures;            // the lines after "wrote"
    } cases[] = {
        {"the picture named in other letters", {"data/texturer/mypic.rgb", "data/texturer/wood.rgb"},
         picNotFound + woodFound},
        {"only the picture's texture cache", {"data/texturerbin/MyPic.bin", "data/texturer/wood.rgb"},
         picFound + woodFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("data");
        for (const std::string& file : c.there) write(file, "picture");

        Printed printed = run({"in.lwo", "data/object/m.lwo"});
        EXPECT_EQ(printed.status, LwoConvert::converted) << printed.text;
        EXPECT_EQ(printed.text.substr(0, wrote.size() + c.textures.size()), wrote + c.textures);
        EXPECT_EQ(printed.text.find("unused"), std::string::npos) << printed.text;
    }
}

namespace {

// An object of one triangle per image, each of a surface of its own, of
// colour, textured with that image (CLIP names as given), planar along Z;
// and an untextured triangle.
std::string objectTexturedWith(const std::vector<std::string>& images, float red, float green, float blue) {
    using lwotest::Lwo;
    std::vector<std::string> surfaces;
    for (size_t i = 0; i < images.size(); ++i) surfaces.push_back("Surface" + std::to_string(i));
    surfaces.push_back("Plain");
    std::vector<std::vector<uint32_t> > triangles;
    std::vector<std::pair<uint32_t, unsigned> > tags;
    for (unsigned i = 0; i < surfaces.size(); ++i) {
        triangles.push_back({0, 1, 2});
        tags.push_back({i, i});
    }
    Lwo chunks;
    chunks.chunk("TAGS", lwotest::names(surfaces));
    chunks.chunk("PNTS", lwotest::points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    chunks.chunk("POLS", lwotest::lwo2Polygons("FACE", triangles));
    chunks.chunk("PTAG", lwotest::polygonTags("SURF", tags));
    for (unsigned i = 0; i < images.size(); ++i) {
        chunks.chunk("CLIP", Lwo().u4(i + 1).sub("STIL", Lwo().name(images[i])));
    }
    for (unsigned i = 0; i < images.size(); ++i) {
        chunks.chunk("SURF", Lwo().name(surfaces[i]).name("").sub("COLR", lwotest::lwo2Colour(red, green, blue)).sub(
                                 "BLOK", lwotest::placedImageBlock(0, 2, i + 1, 1)));
    }
    chunks.chunk("SURF", Lwo().name("Plain").name("").sub("COLR", lwotest::lwo2Colour(0, 0, 1)));
    lwotest::Bytes bytes = lwotest::form("LWO2", chunks);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Texture names come from the object file, often a third party's download:
// the converter prints them with a terminal's control bytes escaped (a
// title change and colours, a carriage return that would write the rest of
// the line over its "not found"), and printable names, UTF-8 too, as they
// are. The cache holds the names as the object gives them.
TEST_F(Convert, TextureNamesArePrintedWithTheirControlBytesEscaped) {
    write("in.lwo", objectTexturedWith({"Images/\x1b]0;T\x07\x1b[31mred\x1b[0m.png", "Images/over\rX.png",
                                        "Bilder/tr\xc3\xa4" "d.png"},
                                       1, 1, 1));
    write("data/texturer/tr\xc3\xa4" "d.rgb", "picture");

    Printed printed = run({"in.lwo", "data/object/m.lwo"});
    EXPECT_EQ(printed.status, LwoConvert::converted) << printed.text;
    const std::string notFound = ": not found from the working folder, so the polygons that use it are not drawn\n";
    EXPECT_EQ(printed.text, "lwoconvert: wrote data/object/vertexe/m.vertexe (4 triangles)\n"
                            "lwoconvert: texture data/texturer/\\e]0;T\\x07\\e[31mred\\e[0m.rgb" + notFound +
                            "lwoconvert: texture data/texturer/over\\rX.rgb" + notFound +
                            "lwoconvert: texture data/texturer/tr\xc3\xa4" "d.rgb\n");
    const std::string cache = contents("data/object/vertexe/m.vertexe");
    EXPECT_NE(cache.find("TextureSize 3\nTextureName1 data/texturer/\x1b]0;T\x07\x1b[31mred\x1b[0m.rgb\n"
                         "TextureName2 \"data/texturer/over\rX.rgb\"\nTextureName3 data/texturer/tr\xc3\xa4" "d.rgb\n"),
              std::string::npos)
        << cache;
}

// A texture name holding a double quote cannot be named in the cache (the
// reader would end the name at the quote): its polygons are written
// untextured, in their surface colour. The converter says so, naming the
// texture (escaped), and ends with status 7; the other textures are kept
// and named as always.
TEST_F(Convert, ATextureTheCacheCannotNameIsSaidAndConvertsInPart) {
    write("in.lwo", objectTexturedWith({"Images/\"q.png", "wood.tga", "Other/\"\x1b[31mq.png", "Images/\"q.jpg"},
                                       1, 0, 0));
    write("data/texturer/wood.rgb", "picture");

    Printed printed = run({"in.lwo", "data/object/m.lwo"});
    EXPECT_EQ(printed.status, LwoConvert::convertedInPart) << printed.text;
    const std::string why = ": a model cache cannot name a texture holding a double quote, so the polygons that use "
                            "it are drawn in their surface colour\n";
    EXPECT_EQ(printed.text, "lwoconvert: wrote data/object/vertexe/m.vertexe (5 triangles): converted in part (see "
                            "standard error)\n"
                            "lwoconvert: texture data/texturer/wood.rgb\n"
                            "lwoconvert: in.lwo: left out the texture data/texturer/\"q.rgb" + why +
                            "lwoconvert: in.lwo: left out the texture data/texturer/\"\\e[31mq.rgb" + why);
    // The cache as before: only the texture it can name; the polygons of
    // the others untextured, in their surface's red (0xFF0000).
    const std::string cache = contents("data/object/vertexe/m.vertexe");
    EXPECT_NE(cache.find("TextureSize 1\nTextureName2 data/texturer/wood.rgb\nPolygon1\n"), std::string::npos)
        << cache;
    auto colourAndTextureOf = [&](int polygon) {
        const std::string label = "Polygon" + std::to_string(polygon) + "\n";
        const size_t at = cache.find(label);
        if (at == std::string::npos) return std::string();
        const size_t lineEnd = cache.find('\n', at + label.size());
        const size_t colour = cache.rfind(" Colour: ", lineEnd);
        return cache.substr(colour, lineEnd - colour);
    };
    for (int polygon : {1, 3, 4}) EXPECT_EQ(colourAndTextureOf(polygon), " Colour: 16711680 Texture: -1") << polygon;
    EXPECT_EQ(colourAndTextureOf(2), " Colour: -1 Texture: 0");
    EXPECT_EQ(colourAndTextureOf(5), " Colour: 255 Texture: -1");
}
