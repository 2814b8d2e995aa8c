// The converter program as it runs from the command line, on what may lie
// at its paths: planted links, fifos and folders, an object file named like
// a temporary file, and two converters writing one model path at once. The
// program runs as a child process with a limit that only a hang reaches.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ImportFixture.h"
#include "LwoWriter.h"
#include "support/TempDirTest.h"

namespace {

const std::chrono::seconds hangLimit(300);

// A resource limit the converter runs under (setrlimit).
struct Limit {
    int resource = RLIMIT_FSIZE;
    rlim_t value = RLIM_INFINITY;
};

struct Ended {
    int status = -1;  // the exit status; -1 when killed or ended by a signal
    std::string text;  // standard output, then standard error
};

class ConverterFilesTest : public TempDirTest {
protected:
    // Starts lwoconvert in the test's folder with its output in files of
    // its own (run names them), under a resource limit when one is given.
    pid_t start(const std::string& object, const std::string& modelPath, const std::string& run,
                Limit resourceLimit = Limit()) {
        std::string program = DEMOPLAYER_CONVERTER;
        std::string out = path(run + ".out");
        std::string err = path(run + ".err");
        std::vector<std::string> words = {program, object, modelPath};
        pid_t child = fork();
        if (child != 0) return child;
        int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFile < 0 || errFile < 0 || chdir(dir.c_str()) != 0) _exit(126);
        dup2(outFile, STDOUT_FILENO);
        dup2(errFile, STDERR_FILENO);
        // The signal as a shell leaves it, so the program alone decides.
        signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit = {resourceLimit.value, resourceLimit.value};
        if (setrlimit(resourceLimit.resource, &limit) != 0) _exit(125);
        char* argv[] = {words[0].data(), words[1].data(), words[2].data(), nullptr};
        execv(argv[0], argv);
        _exit(127);
    }

    Ended finish(pid_t child, const std::string& run) {
        Ended ended;
        int status = 0;
        auto deadline = std::chrono::steady_clock::now() + hangLimit;
        bool done = false;
        while (!done && std::chrono::steady_clock::now() < deadline) {
            done = waitpid(child, &status, WNOHANG) == child;
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!done) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        } else if (WIFEXITED(status)) {
            ended.status = WEXITSTATUS(status);
        }
        ended.text = contents(path(run + ".out")) + contents(path(run + ".err"));
        std::filesystem::remove(path(run + ".out"));
        std::filesystem::remove(path(run + ".err"));
        return ended;
    }

    Ended convert(const std::string& object, const std::string& modelPath, Limit limit = Limit()) {
        return finish(start(object, modelPath, "run", limit), "run");
    }

    void putBytes(const std::string& name, const lwotest::Bytes& bytes) {
        write(name, std::string(bytes.begin(), bytes.end()));
    }

    // The names in a folder of the test's folder, hidden ones included.
    std::set<std::string> namesIn(const std::string& folder) const {
        std::set<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(path(folder), error)) {
            names.insert(entry.path().filename());
        }
        return names;
    }
};

std::string cubeObject() {
    std::ifstream in(importtest::lightwave("simple_cube.lwo"), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

// The object file is only read, whatever its name: one named like the
// temporary file the cache once went through is converted and left as it
// was. A fifo (no writer) or a folder as the object file reads as a missing
// one: "cannot read", status 2, at once.
TEST_F(ConverterFilesTest, TheObjectFileIsOnlyReadAndMustBeARegularFile) {
    struct Case {
        const char* what;
        const char* object;
        char kind;  // 'f' a file holding the cube, 'p' a fifo, 'd' a folder
        int status;
        const char* message;
    } cases[] = {
        {"named like the cache's old temporary file", "d/vertexe/m.vertexe.part", 'f', 0,
         "wrote d/vertexe/m.vertexe (12 triangles)"},
        {"a fifo", "in.lwo", 'p', 2, "cannot read in.lwo"},
        {"a folder", "in.lwo", 'd', 2, "cannot read in.lwo"},
        {"no file at all", "in.lwo", '-', 2, "cannot read in.lwo"},
    };
    const std::string cube = cubeObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(path("d"));
        std::filesystem::remove_all(path("in.lwo"));
        if (c.kind == 'f') write(c.object, cube);
        if (c.kind == 'p') {
            ASSERT_EQ(mkfifo(path(c.object).c_str(), 0600), 0);
        }
        if (c.kind == 'd') std::filesystem::create_directories(path(c.object));

        Ended run = convert(c.object, "d/m.lwo");
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.text.find(c.message), std::string::npos) << run.text;
        if (c.kind == 'f') {
            EXPECT_EQ(contents(path(c.object)), cube);
            EXPECT_EQ(namesIn("d/vertexe"), std::set<std::string>({"m.vertexe", "m.vertexe.part"}));
        } else {
            EXPECT_FALSE(std::filesystem::exists(path("d")));
        }
    }
}

// A fifo at a cache path reads as a missing cache, at once; the conversion
// replaces it (the cache) or removes it (the geometry file read before the
// cache), and writes the cache.
TEST_F(ConverterFilesTest, FifosAtTheCachePathsReadAsMissing) {
    for (const char* fifo : {"d/vertexe/m.vertexe", "d/vertex/m.vertex"}) {
        SCOPED_TRACE(fifo);
        std::filesystem::remove_all(path("d"));
        write("in.lwo", cubeObject());
        std::filesystem::create_directories(std::filesystem::path(path(fifo)).parent_path());
        ASSERT_EQ(mkfifo(path(fifo).c_str(), 0600), 0);

        Ended run = convert("in.lwo", "d/m.lwo");
        EXPECT_EQ(run.status, 0) << run.text;
        EXPECT_NE(run.text.find("wrote d/vertexe/m.vertexe (12 triangles)"), std::string::npos) << run.text;
        EXPECT_TRUE(std::filesystem::is_regular_file(path("d/vertexe/m.vertexe")));
        EXPECT_FALSE(std::filesystem::exists(path("d/vertex/m.vertex")));
        EXPECT_EQ(namesIn("d/vertexe"), std::set<std::string>({"m.vertexe"}));
    }
}

// A link planted at the cache's name or at its old temporary name is never
// written through: its target keeps its bytes (or stays missing), and the
// cache becomes a regular file holding the model. (A link at the cache's
// name to a file is read as the cache, which here is no model, and replaced.)
TEST_F(ConverterFilesTest, PlantedLinksKeepTheirTargets) {
    struct Case {
        const char* link;
        const char* target;
    } cases[] = {
        {"d/vertexe/m.vertexe", "victim"},
        {"d/vertexe/m.vertexe", "created"},
        {"d/vertexe/m.vertexe.part", "victim"},
        {"d/vertexe/m.vertexe.part", "created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.link) + " -> " + c.target);
        std::filesystem::remove_all(path("d"));
        std::filesystem::create_directories(path("d/vertexe"));
        write("in.lwo", cubeObject());
        write("victim", "secret\n");
        ASSERT_EQ(symlink(path(c.target).c_str(), path(c.link).c_str()), 0);

        Ended run = convert("in.lwo", "d/m.lwo");
        EXPECT_EQ(run.status, 0) << run.text;
        EXPECT_EQ(contents(path("victim")), "secret\n");
        EXPECT_FALSE(std::filesystem::exists(path("created")));
        EXPECT_FALSE(std::filesystem::is_symlink(path("d/vertexe/m.vertexe")));
        EXPECT_EQ(contents(path("d/vertexe/m.vertexe")).compare(0, 52,
                                                                 "VertexList\nNumberOfPolygons: 12\nNumberOfVertices: 8\n"),
                  0);
        std::set<std::string> expected = {"m.vertexe"};
        expected.insert(std::filesystem::path(c.link).filename());
        EXPECT_EQ(namesIn("d/vertexe"), expected);
    }
}

// Two converters into one model path at once, a small model and a large
// one, round after round, with nothing at the cache path or with a file
// there that does not load. Whatever the interleaving, each says truthfully
// what it did: it wrote the cache, or it found the other's cache there and
// left it (status 4), or it replaced the other's and says so. The two never
// both say only "wrote". The cache is always one of the two whole, the one
// whose run wrote it last, with no other file beside it.
TEST_F(ConverterFilesTest, TwoConvertersIntoOneModelPathLeaveOneWholeCache) {
    write("small.lwo", cubeObject());
    putBytes("large.lwo", lwotest::uvGrid(60));
    // The cache of each model alone.
    std::string whole[2];
    const char* objects[2] = {"small.lwo", "large.lwo"};
    for (int k = 0; k < 2; ++k) {
        std::string model = std::string("alone") + static_cast<char>('0' + k) + "/m.lwo";
        ASSERT_EQ(convert(objects[k], model).status, 0);
        whole[k] = contents(path(std::string("alone") + static_cast<char>('0' + k) + "/vertexe/m.vertexe"));
    }
    ASSERT_GT(whole[1].size(), 1000000u);
    const std::string refused = "not converted: a model cache already loads for d/m.lwo";
    const std::string replacedTheOther =
        "replaced d/vertexe/m.vertexe: another program put it there while this conversion ran";

    for (int round = 0; round < 40; ++round) {
        const bool garbageFirst = round % 2 == 1;
        SCOPED_TRACE("round " + std::to_string(round) + (garbageFirst ? ", a file that does not load there" : ""));
        std::filesystem::remove_all(path("d"));
        if (garbageFirst) write("d/vertexe/m.vertexe", "not a model\n");
        // The small one starts a little later from round to round, so that
        // it ends before, while or after the large one places its cache;
        // what is checked holds for every order.
        pid_t large = start("large.lwo", "d/m.lwo", "large");
        std::this_thread::sleep_for(std::chrono::milliseconds(20 * (round / 2 % 10)));
        pid_t small = start("small.lwo", "d/m.lwo", "small");
        Ended ended[2] = {finish(small, "small"), finish(large, "large")};
        std::string cache = contents(path("d/vertexe/m.vertexe"));
        EXPECT_TRUE(cache == whole[0] || cache == whole[1]) << cache.size() << " bytes";

        bool said[2];
        for (int k = 0; k < 2; ++k) said[k] = ended[k].text.find(replacedTheOther) != std::string::npos;
        for (int k = 0; k < 2; ++k) {
            const Ended& run = ended[k];
            const Ended& other = ended[1 - k];
            if (run.status == 0) {
                EXPECT_NE(run.text.find("wrote d/vertexe/m.vertexe"), std::string::npos) << run.text;
            } else {
                // Only the other's whole cache, there already, stops a run.
                EXPECT_EQ(run.status, 4) << run.text;
                EXPECT_NE(run.text.find(refused), std::string::npos) << run.text;
                EXPECT_EQ(other.status, 0) << other.text;
                EXPECT_EQ(cache, whole[1 - k]);
            }
        }
        if (ended[0].status == 0 && ended[1].status == 0) {
            // The later one replaced the other's cache, said so, and its
            // cache is the one there; the earlier replaced only the file
            // that did not load.
            EXPECT_NE(said[0], said[1]) << ended[0].text << ended[1].text;
            if (said[0] != said[1]) {
                EXPECT_EQ(cache, whole[said[0] ? 0 : 1]);
            }
        } else {
            EXPECT_FALSE(said[0] || said[1]) << ended[0].text << ended[1].text;
        }
        EXPECT_EQ(namesIn("d"), std::set<std::string>({"vertexe"}));
        EXPECT_EQ(namesIn("d/vertexe"), std::set<std::string>({"m.vertexe"}));
    }
}

// Under a file-size limit the cache's write fails part way: that is a write
// error like any other (status 5, "cannot write"), not a signal that ends
// the converter. A file that was there stays as it was, and the new file is
// gone again; so are the folders the converter made for it.
TEST_F(ConverterFilesTest, AFileSizeLimitIsAWriteError) {
    const struct {
        const char* what;
        const char* before;  // the cache path's bytes before; null: no file
        bool folders;        // d/vertexe/ is there before
    } cases[] = {
        {"no cache before", nullptr, true},
        {"a file that does not load", "not a model\n", true},
        {"no folder before", nullptr, false},
    };
    write("in.lwo", cubeObject());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(path("d"));
        if (c.folders) std::filesystem::create_directories(path("d/vertexe"));
        if (c.before != nullptr) write("d/vertexe/m.vertexe", c.before);

        // The cube's cache is some 3 KB; what the converter prints is less.
        Ended run = convert("in.lwo", "d/m.lwo", {RLIMIT_FSIZE, 1024});
        EXPECT_EQ(run.status, 5) << run.text;
        EXPECT_NE(run.text.find("cannot write d/vertexe/m.vertexe: File too large\n"), std::string::npos) << run.text;
        if (!c.folders) {
            EXPECT_FALSE(std::filesystem::exists(path("d"))) << "the folders it made are left";
        } else if (c.before != nullptr) {
            EXPECT_EQ(contents(path("d/vertexe/m.vertexe")), c.before);
            EXPECT_EQ(namesIn("d/vertexe"), std::set<std::string>({"m.vertexe"}));
        } else {
            EXPECT_EQ(namesIn("d/vertexe"), std::set<std::string>());
        }
    }
}

namespace {

// A cache that loads: triangles enough for about bytes bytes, each naming
// the three points.
std::string cacheOfSize(size_t bytes) {
    const std::string triangle = "Point1: 0 Point2: 1 Point3: 2\n";
    const std::string polygon = "U1: 0.000000 V1: 0.000000 U2: 0.000000 V2: 0.000000 U3: 0.000000 V3: 0.000000 "
                                "Colour: 255 Texture: -1\n";
    const size_t triangles = bytes / (triangle.size() + polygon.size() + 20);
    std::string text = "VertexList\nNumberOfPolygons: " + std::to_string(triangles) + "\nNumberOfVertices: 3\n";
    for (size_t i = 1; i <= triangles; ++i) text += "Points" + std::to_string(i) + "\n" + triangle;
    text += "Vertex1\nX: 0.0 Y: 0.0 Z: 0.0\nVertex2\nX: 1.0 Y: 0.0 Z: 0.0\nVertex3\nX: 0.0 Y: 1.0 Z: 0.0\n";
    text += "TextureSize 0\n";
    for (size_t i = 1; i <= triangles; ++i) text += "Polygon" + std::to_string(i) + "\n" + polygon;
    return text;
}

// A cache of one triangle that loads, whose texture name is one word of
// bytes letters.
std::string cacheWithATextureNameOf(size_t bytes) {
    return "VertexList\nNumberOfPolygons: 1\nNumberOfVertices: 3\nPoints1\nPoint1: 0 Point2: 1 Point3: 2\n"
           "Vertex1\nX: 0.0 Y: 0.0 Z: 0.0\nVertex2\nX: 1.0 Y: 0.0 Z: 0.0\nVertex3\nX: 0.0 Y: 1.0 Z: 0.0\n"
           "TextureSize 1\nTextureName1 data/texturer/" +
           std::string(bytes, 'x') +
           ".rgb\nPolygon1\nU1: 0.0 V1: 0.0 U2: 0.0 V2: 0.0 U3: 0.0 V3: 0.0 Colour: -1 Texture: 0\n";
}

}  // namespace

// A large file at the cache path, read under an address-space limit: at
// every limit, from one that leaves the converter just room for a small
// conversion up to the first that holds the whole look, the converter says
// it cannot read the file and why (status 5) and leaves it; from there on
// the file is read and judged as always (a cache that loads stays and is
// named for removal, a file that does not load is replaced). The limits
// fail the look where it holds the file's bytes, where it holds the
// model's lists, and where it holds one long word.
TEST_F(ConverterFilesTest, AFileAtTheCachePathThatCannotBeHeldInMemoryStays) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under an address-space limit";
#endif
    const rlim_t megabyte = 1 << 20;
    const rlim_t lowest = 16 * megabyte;
    write("in.lwo", cubeObject());
    ASSERT_EQ(convert("in.lwo", "room/m.lwo", {RLIMIT_AS, lowest}).status, 0) << "no room for a small conversion";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a cache of many triangles", cacheOfSize(24 * megabyte)},
        {"a cache of one triangle with a long texture name", cacheWithATextureNameOf(16 * megabyte)},
    };
    for (const auto& c : cases) {
        bool unread = false;
        bool read = false;
        for (rlim_t limit = lowest; !read && limit <= 128 * megabyte; limit += 4 * megabyte) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(limit / megabyte) + " MB");
            std::filesystem::remove_all(path("d"));
            write("d/vertexe/m.vertexe", c.bytes);
            Ended run = convert("in.lwo", "d/m.lwo", {RLIMIT_AS, limit});
            if (run.status == 5) {
                unread = true;
                EXPECT_NE(run.text.find("cannot read d/vertexe/m.vertexe to tell whether it loads: Cannot allocate "
                                        "memory\n"),
                          std::string::npos)
                    << run.text;
            } else {
                read = true;
                EXPECT_EQ(run.status, 4) << run.text;
                EXPECT_NE(run.text.find("remove it to convert again: d/vertexe/m.vertexe\n"), std::string::npos)
                    << run.text;
            }
            EXPECT_TRUE(contents(path("d/vertexe/m.vertexe")) == c.bytes) << "the file was changed";
            EXPECT_EQ(namesIn("d/vertexe"), std::set<std::string>({"m.vertexe"}));
        }
        EXPECT_TRUE(unread && read) << c.what << ": the limits did not reach both outcomes";
    }
}

// An object that needs more memory than an address-space limit leaves, at
// every limit from the lowest the converter runs under up to the first that
// holds the whole conversion: each run ends with a status of its own, never
// a signal. Short of memory to read or import the object, the converter
// says so (status 2), never that the object holds no polygons; short of
// memory to make the cache's text, it cannot write it (status 5). Either
// way nothing is left, not even the folders it made. Every cache it writes
// is the whole cache, as without a limit.
TEST_F(ConverterFilesTest, AnObjectThatCannotBeConvertedInMemoryLeavesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under an address-space limit";
#endif
    const rlim_t megabyte = 1 << 20;
    const rlim_t highest = 128 * megabyte;
    // The lowest limit the program starts under: it says an object is missing.
    rlim_t lowest = 2 * megabyte;
    while (lowest < highest && convert("missing.lwo", "p/m.lwo", {RLIMIT_AS, lowest}).status != 2) lowest += megabyte;
    // Some 20,000 triangles on 10,000 points, with texture coordinates.
    putBytes("in.lwo", lwotest::uvGrid(100));
    ASSERT_EQ(convert("in.lwo", "whole/m.lwo").status, 0);
    const std::string whole = contents(path("whole/vertexe/m.vertexe"));

    bool outOfMemory = false;
    bool converted = false;
    for (rlim_t limit = lowest; !converted && limit <= highest; limit += megabyte) {
        SCOPED_TRACE(std::to_string(limit / megabyte) + " MB");
        std::filesystem::remove_all(path("d"));
        Ended run = convert("in.lwo", "d/m.lwo", {RLIMIT_AS, limit});
        if (run.status == 0) {
            converted = true;
            EXPECT_TRUE(contents(path("d/vertexe/m.vertexe")) == whole) << "not the whole cache";
            continue;
        }
        outOfMemory = true;
        if (run.status == 2) {
            EXPECT_TRUE(run.text.find("cannot read in.lwo: Cannot allocate memory\n") != std::string::npos ||
                        run.text.find("cannot convert in.lwo: Cannot allocate memory\n") != std::string::npos)
                << run.text;
        } else if (run.status == 5) {
            EXPECT_NE(run.text.find("cannot write d/vertexe/m.vertexe: Cannot allocate memory\n"), std::string::npos)
                << run.text;
        } else {
            ADD_FAILURE() << "status " << run.status << " (-1: a signal): " << run.text;
        }
        EXPECT_FALSE(std::filesystem::exists(path("d"))) << "left behind";
    }
    EXPECT_TRUE(outOfMemory && converted) << "the limits did not reach both outcomes";
}
