// Cache paths of an object path, the order in which the cache files are
// tried, and textures shared between models.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "ModelCacheFolder.h"
#include "support/BoundedChild.h"
#include "foundation/IntArrayList.h"

using modelcache::Bytes;
using modelcache::ModelFolder;
using modelcache::ModelUnderTest;
using modelcache::colourOf;
using modelcache::fixture;
using modelcache::readText;

namespace {

std::string text(const String& s) { return s.data != nullptr ? std::string(s.data, s.length) : std::string(); }

struct PathCase {
    const char* objectPath;
    const char* name;
    const char* bin;
    const char* vertex;
    const char* vertexe;
    const char* vertbin;
};

TEST(ModelCachePaths, DerivedFromTheObjectPath) {
    const PathCase cases[] = {
        {"data/object/ship.lwo", "ship", "data/object/bin/ship.bin", "data/object/vertex/ship.vertex",
         "data/object/vertexe/ship.vertexe", "data/object/vertbin/ship.vertbin"},
        // No folder: a file of the working directory, named by its file name.
        {"ship.lwo", "ship", "bin/ship.bin", "vertex/ship.vertex", "vertexe/ship.vertexe", "vertbin/ship.vertbin"},
        {"cube", "cube", "bin/cube.bin", "vertex/cube.vertex", "vertexe/cube.vertexe", "vertbin/cube.vertbin"},
        // A name without "." is kept whole.
        {"models/car", "car", "models/bin/car.bin", "models/vertex/car.vertex", "models/vertexe/car.vertexe",
         "models/vertbin/car.vertbin"},
        {"data/object/cube", "cube", "data/object/bin/cube.bin", "data/object/vertex/cube.vertex",
         "data/object/vertexe/cube.vertexe", "data/object/vertbin/cube.vertbin"},
        {"a/b.c/d", "d", "a/b.c/bin/d.bin", "a/b.c/vertex/d.vertex", "a/b.c/vertexe/d.vertexe",
         "a/b.c/vertbin/d.vertbin"},
        // Only the last "." starts the extension.
        {"a.b.lwo", "a.b", "bin/a.b.bin", "vertex/a.b.vertex", "vertexe/a.b.vertexe", "vertbin/a.b.vertbin"},
        // The file name follows the last separator of either kind; the
        // folder of the caches is the one the file system sees.
        {"data/object/Objects\\cube.lwo", "cube", "data/object/bin/cube.bin", "data/object/vertex/cube.vertex",
         "data/object/vertexe/cube.vertexe", "data/object/vertbin/cube.vertbin"},
        // A path that ends in a separator, or whose name is "..", names no model.
        {"dir/", "", "dir/bin/.bin", "dir/vertex/.vertex", "dir/vertexe/.vertexe", "dir/vertbin/.vertbin"},
        {"Objects\\", "", "bin/.bin", "vertex/.vertex", "vertexe/.vertexe", "vertbin/.vertbin"},
        {"..", "", "bin/.bin", "vertex/.vertex", "vertexe/.vertexe", "vertbin/.vertbin"},
        {"data/object/..", "", "data/object/bin/.bin", "data/object/vertex/.vertex", "data/object/vertexe/.vertexe",
         "data/object/vertbin/.vertbin"},
        {"data/object/ship.v2.lwo", "ship.v2", "data/object/bin/ship.v2.bin", "data/object/vertex/ship.v2.vertex",
         "data/object/vertexe/ship.v2.vertexe", "data/object/vertbin/ship.v2.vertbin"},
        // An empty folder part never becomes the root of the file system.
        {"/ship.lwo", "ship", "bin/ship.bin", "vertex/ship.vertex", "vertexe/ship.vertexe", "vertbin/ship.vertbin"},
        {"", "", "bin/.bin", "vertex/.vertex", "vertexe/.vertexe", "vertbin/.vertbin"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.objectPath);
        ModelUnderTest model;
        EXPECT_EQ(1, model->scanLwoFile(String(c.objectPath)));
        EXPECT_EQ(c.objectPath, text(model->sourcePath));
        EXPECT_EQ(c.name, text(model->modelName));
        EXPECT_EQ(c.bin, text(model->binPath));
        EXPECT_EQ(c.vertex, text(model->vertexPath));
        EXPECT_EQ(c.vertexe, text(model->vertexePath));
        EXPECT_EQ(c.vertbin, text(model->vertbinPath));
        // None of these files exists.
        EXPECT_EQ(0, model->modelLoadState);
    }
}

// Which cache files are present in the object folder before the load.
struct OrderCase {
    const char* label;
    bool vertex;
    const char* badVertex;  // a geometry file that holds no model, or null
    bool vertbin;
    bool emptyVertbin;
    bool vertexe;
    int state;
    int colour;            // -1: no colour list
    bool vertbinWritten;   // the vertbin holds the vertexe's model afterwards
};

// The red triangle's binary file, made from the red text file; the text file
// in the folder is the same triangle in green, so the colour tells which
// file was read.
Bytes redVertbin() {
    ModelFolder maker;
    sgitest::writeText(maker.vertexe("m"), readText(fixture("red_triangle.vertexe")));
    ModelUnderTest model;
    model->scanLwoFile(String(maker.objectPath("m").c_str()));
    return sgitest::readBytes(maker.vertbin("m"));
}

std::string greenVertexe() {
    std::string green = readText(fixture("red_triangle.vertexe"));
    green.replace(green.find("16711680"), 8, "65280");
    return green;
}

TEST(ModelCacheLoadOrder, FirstReadableFileWins) {
    const int red = 16711680, green = 65280;
    const OrderCase cases[] = {
        {"nothing", false, nullptr, false, false, false, 0, -1, false},
        {"geometry only", true, nullptr, false, false, false, 1, -1, false},
        {"geometry wins over both", true, nullptr, true, false, true, 1, -1, false},
        {"binary only", false, nullptr, true, false, false, 2, red, false},
        {"binary wins over text", false, nullptr, true, false, true, 2, red, false},
        {"text only", false, nullptr, false, false, true, 2, green, true},
        {"empty geometry file is skipped", false, "", false, false, true, 2, green, true},
        {"cut-short geometry file is skipped", false, "VertexList\nNumberOfPolygons: 1\nNumberOfVertices: 3\nPoints1\n", false, false, true, 2, green, true},
        {"empty binary file is skipped", false, nullptr, false, true, true, 2, green, true},
    };
    Bytes redBinary = redVertbin();
    ASSERT_EQ(216u, redBinary.size());
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.label);
        ModelFolder folder;
        if (c.vertex) sgitest::writeText(folder.vertex("m"), readText(fixture("triangle.vertex")));
        if (c.badVertex != nullptr) sgitest::writeText(folder.vertex("m"), c.badVertex);
        if (c.vertbin) modelcache::writeBytes(folder.vertbin("m"), redBinary);
        if (c.emptyVertbin) sgitest::writeText(folder.vertbin("m"), "");
        if (c.vertexe) sgitest::writeText(folder.vertexe("m"), greenVertexe());

        ModelUnderTest model;
        EXPECT_EQ(1, model->scanLwoFile(String(folder.objectPath("m").c_str())));
        EXPECT_EQ(c.state, model->modelLoadState);
        if (c.colour >= 0) {
            EXPECT_EQ(c.colour, colourOf(*model, 0));
        } else {
            EXPECT_EQ(nullptr, model->polygonColour);
        }
        // Collision lists belong to a geometry-only model, the culling object
        // and the texture indices to a drawable one.
        EXPECT_EQ(c.state == 1, model->collisionX != nullptr && model->collisionNormalX != nullptr &&
                                    model->collisionDistance != nullptr);
        EXPECT_EQ(c.state == 2, model->backFaceCull != nullptr);
        EXPECT_EQ(c.state == 2, model->textureIndex != nullptr);
        EXPECT_EQ(c.state != 0, model->vertexX != nullptr && model->vertexX->size == 3);

        if (c.vertbinWritten) {
            ModelUnderTest again;
            folder.erase(folder.vertexe("m"));
            again->scanLwoFile(String(folder.objectPath("m").c_str()));
            EXPECT_EQ(2, again->modelLoadState);
            EXPECT_EQ(green, colourOf(*again, 0));
        } else if (!c.vertbin) {
            EXPECT_FALSE(folder.exists(folder.vertbin("m")));
        }
    }
}

TEST(ModelCacheLoadOrder, ReadVertexListReportsTheLastFileStatus) {
    ModelFolder folder;
    ModelUnderTest model;
    model->scanLwoFile(String(folder.objectPath("m").c_str()));
    EXPECT_EQ(0, model->readVertexList());  // nothing can be opened
    sgitest::writeText(folder.vertexe("m"), "");
    EXPECT_EQ(3, model->readVertexList());  // the text file is empty
    EXPECT_EQ(0, model->modelLoadState);
    sgitest::writeText(folder.vertexe("m"), readText(fixture("red_triangle.vertexe")));
    EXPECT_EQ(1, model->readVertexList());
    EXPECT_EQ(2, model->modelLoadState);
}

TEST(ModelCacheLoadOrder, RescanReplacesTheModel) {
    ModelFolder folder;
    sgitest::writeText(folder.vertexe("m"), readText(fixture("two_textures_bones.vertexe")));
    sgitest::writeText(folder.vertexe("t"), readText(fixture("red_triangle.vertexe")));
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        ModelUnderTest model;
        model->scanLwoFile(String(folder.objectPath("m").c_str()));
        ASSERT_EQ(3, model->corner1->size);
        // A second scan of another object: every list is the new model's.
        model->scanLwoFile(String(folder.objectPath("t").c_str()), mode);
        EXPECT_EQ(2, model->modelLoadState);
        EXPECT_EQ(1, model->corner1->size);
        EXPECT_EQ(3, model->vertexX->size);
        EXPECT_EQ(1, model->textureIndex->size);
        EXPECT_EQ(3, model->transformedX->size);
        EXPECT_EQ(1, model->visible->size);
        EXPECT_EQ(16711680, colourOf(*model, 0));
    }
}

// A drawable text model of one triangle naming the given texture paths,
// its polygon using texture number textureNumber.
std::string texturedModel(const std::vector<std::string>& paths, int textureNumber) {
    std::string head = readText(fixture("triangle.vertex"));
    std::string out = head + "TextureSize " + std::to_string(paths.size()) + "\n";
    for (size_t i = 0; i < paths.size(); ++i) {
        out += "TextureName" + std::to_string(i + 1) + " \"" + paths[i] + "\"\n";
    }
    out += "Polygon1\nU1: 0.000000 V1: 0.000000 U2: 0.500000 V2: 0.000000 U3: 0.500000 V3: 0.500000 "
           "Colour: -1 Texture: " +
           std::to_string(textureNumber) + "\n";
    return out;
}

// Texture paths in a cache file are names from a data file, so they are
// relative to the working folder, which the test moves into the model's
// data folder for its run.
TEST(ModelCacheTextures, TwoModelsShareOneTextureByName) {
    ModelFolder folder;
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    ASSERT_EQ(chdir(folder.textures.top.c_str()), 0);
    std::string image = "data/texturer/check.rgb";
    ASSERT_TRUE(sgitest::writeSgiImage(image, 2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                                                     {255, 255, 255, 255}}));
    ObjectLinkedList<SGI> shared;
    shared.addLast(new SGI(), String("other"));
    sgitest::writeText(folder.vertexe("a"), texturedModel({image}, 0));
    sgitest::writeText(folder.vertexe("b"), texturedModel({"data/texturer/unused.rgb", image}, 1));

    ModelUnderTest first(&shared, false);
    first->scanLwoFile(String(folder.objectPath("a").c_str()));
    ModelUnderTest second(&shared, false);
    second->scanLwoFile(String(folder.objectPath("b").c_str()));

    ASSERT_EQ(2, first->modelLoadState);
    ASSERT_EQ(2, second->modelLoadState);
    // "other", the image, then the unused name the second model added.
    ASSERT_EQ(3, shared.count);
    EXPECT_EQ(1, first->textureIndex->getInt(0));
    EXPECT_EQ(1, second->textureIndex->getInt(0));
    SGI* texture = shared.getObject(1);
    EXPECT_EQ(texture, shared.getObject(String(image.c_str())));
    EXPECT_EQ(2, texture->getWidth());
    EXPECT_EQ(2, texture->getHeight());

    // Loaded again from the binary files: still the one shared texture.
    ModelUnderTest third(&shared, false);
    third->scanLwoFile(String(folder.objectPath("b").c_str()));
    EXPECT_TRUE(folder.exists(folder.vertbin("b")));
    EXPECT_EQ(3, shared.count);
    EXPECT_EQ(1, third->textureIndex->getInt(0));
    ASSERT_EQ(chdir(previous), 0);
}

TEST(ModelCacheTextures, TextureNumbersThatNameNoTextureAreUntextured) {
    ModelFolder folder;
    std::string image = folder.textures.image("check");
    struct Case {
        int number;
        int index;
    };
    // The shared list holds a texture under the key "0": a number outside
    // the file's names must not find it.
    const Case cases[] = {{-1, -1}, {0, 1}, {1, -1}, {5, -1}, {-2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ObjectLinkedList<SGI> shared;
        shared.addLast(new SGI(), String("0"));
        sgitest::writeText(folder.vertexe("m"), texturedModel({image}, c.number));
        folder.erase(folder.vertbin("m"));
        ModelUnderTest model(&shared, false);
        model->scanLwoFile(String(folder.objectPath("m").c_str()));
        ASSERT_EQ(2, model->modelLoadState);
        EXPECT_EQ(c.index, model->textureIndex->getInt(0));
    }
}

TEST(ModelCacheTextures, WithoutASharedListNoTextureIsNamed) {
    ModelFolder folder;
    sgitest::writeText(folder.vertexe("m"), texturedModel({folder.textures.image("check")}, 0));
    LwoLoader model(nullptr, nullptr, nullptr);
    model.scanLwoFile(String(folder.objectPath("m").c_str()));
    ASSERT_EQ(2, model.modelLoadState);
    EXPECT_EQ(-1, model.textureIndex->getInt(0));
}

}  // namespace

// A fifo (no writer) or a folder in place of a cache file reads as a
// missing one, at once, and the next file in the order is read; the binary
// file written after the text one replaces what held its name, unless that
// is a folder. Each load runs in a child process with a limit only a hang
// reaches, since the open of a fifo used to wait for ever.
TEST(ModelCacheLoadOrder, FifosAndFoldersReadAsMissing) {
    const int green = 65280;
    struct Case {
        const char* label;
        const char* odd;  // vertex, vertbin or vertexe: the file that is no regular file
        bool fifo;
        bool vertexe;     // the text file is there too
        int state;
        bool vertbinWritten;
    } cases[] = {
        {"fifo as the geometry file", "vertex", true, true, 2, true},
        {"folder as the geometry file", "vertex", false, true, 2, true},
        {"fifo as the binary file", "vertbin", true, true, 2, true},
        {"folder as the binary file", "vertbin", false, true, 2, false},
        {"fifo as the text file", "vertexe", true, false, 0, false},
        {"folder as the text file", "vertexe", false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ModelFolder folder;
        std::string odd = folder.object + "/" + c.odd + "/m." + c.odd;
        if (c.fifo) {
            ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0);
        } else {
            ASSERT_EQ(mkdir(odd.c_str(), 0700), 0);
        }
        if (c.vertexe) sgitest::writeText(folder.vertexe("m"), greenVertexe());
        int loaded = runInChild([&folder]() {
            ModelUnderTest model;
            model->scanLwoFile(String(folder.objectPath("m").c_str()));
            bool green = model->modelLoadState == 0 || colourOf(*model, 0) == 65280;
            return green ? model->modelLoadState : 100;
        });
        EXPECT_EQ(loaded, c.state);
        if (c.vertbinWritten) {
            ModelUnderTest again;
            folder.erase(folder.vertexe("m"));
            folder.erase(folder.vertex("m"));
            rmdir(folder.vertex("m").c_str());
            again->scanLwoFile(String(folder.objectPath("m").c_str()));
            EXPECT_EQ(2, again->modelLoadState);
            EXPECT_EQ(green, colourOf(*again, 0));
        }
    }
}

// The binary file written after the text one replaces a link planted at its
// name: the link's target keeps its bytes, or stays missing.
TEST(ModelCacheLoadOrder, TheWrittenBinaryFileReplacesALinkAtItsName) {
    for (const char* target : {"victim", "created"}) {
        SCOPED_TRACE(target);
        ModelFolder folder;
        std::string victim = folder.textures.top + "/victim";
        sgitest::writeText(victim, "secret");
        ASSERT_EQ(symlink((folder.textures.top + "/" + target).c_str(), folder.vertbin("m").c_str()), 0);
        sgitest::writeText(folder.vertexe("m"), greenVertexe());

        ModelUnderTest model;
        model->scanLwoFile(String(folder.objectPath("m").c_str()));
        EXPECT_EQ(2, model->modelLoadState);
        EXPECT_EQ(readText(victim), "secret");
        EXPECT_FALSE(folder.exists(folder.textures.top + "/created"));
        struct stat status;
        ASSERT_EQ(lstat(folder.vertbin("m").c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(sgitest::readBytes(folder.vertbin("m")).size(), 216u);
    }
}
