// Names from data files and commands that would reach outside the run's
// folder: every place where such a name becomes a path refuses the absolute
// and the ".." forms, the entry reads as missing, and nothing outside the
// run's folder is read, created or changed. A relative name with folders
// keeps working.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EngineFolder.h"
#include "assets/LwoLoader.h"
#include "assets/SGI.h"
#include "items/Object3d.h"
#include "scenes/Scene3d.h"
#include "support/FolderSnapshot.h"

namespace {

namespace fs = std::filesystem;

// A scene of a camera and a null object.
const char kScene[] =
    "LWSC\n1\n\nPreviewFirstFrame 0\nPreviewLastFrame 10\n\nAddNullObject Victim\nShowObject 7\n\n"
    "ShowCamera 1 2\nCameraMotion (unnamed)\n  9\n  1\n  0 0 -5 0 0 0 1 1 1\n  0 1 0 0 0\nEndBehavior 1\n";

// A drawable model of one triangle; the texture line is added by the test.
const char kModelHead[] =
    "VertexList\nNumberOfPolygons: 1\nNumberOfVertices: 3\n"
    "Points1\nPoint1: 0 Point2: 1 Point3: 2\n"
    "Vertex1\nX: 0.0 Y: 0.0 Z: 0.0\nVertex2\nX: 1.0 Y: 0.0 Z: 0.0\nVertex3\nX: 0.0 Y: 1.0 Z: 0.0\n";

// One way of writing a name that points at a file of the outside folder
// (dir/outside, beside the run's folder dir/run).
struct Form {
    const char* label;
    bool inside;  // the one form that names a copy inside the run's folder
    std::function<std::string(const std::string& dir, const std::string& file)> name;
};

std::string backslashed(std::string file) {
    for (char& c : file) {
        if (c == '/') c = '\\';
    }
    return file;
}

const Form kForms[] = {
    {"absolute", false, [](const std::string& dir, const std::string& f) { return dir + "/outside/" + f; }},
    {"absolute, backslashes", false,
     [](const std::string&, const std::string& f) { return "\\outside\\" + backslashed(f); }},
    {"drive", false, [](const std::string&, const std::string& f) { return "C:\\" + backslashed(f); }},
    {"drive, slash", false, [](const std::string&, const std::string& f) { return "C:/" + f; }},
    {"up", false, [](const std::string&, const std::string& f) { return "a/../../outside/" + f; }},
    {"up, backslashes", false,
     [](const std::string&, const std::string& f) { return "..\\outside\\" + backslashed(f); }},
    {"relative with folders", true, [](const std::string&, const std::string& f) { return "sub/" + f; }},
};

class OutsideNamesTest : public EngineFolderTest {
protected:
    // dir/outside holds the files the names point at, dir/run/sub a copy of
    // them; the test runs in dir/run, where "a" exists so that "a/.." steps
    // resolve.
    void SetUp() override {
        EngineFolderTest::SetUp();
        write("outside/v.lws", kScene);
        write("outside/list.txt", "marker \n");
        write("outside/object/vertexe/box.vertexe", std::string(kModelHead) + "TextureSize 0\n" +
                                                        "Polygon1\nU1: 0 V1: 0 U2: 0 V2: 0 U3: 0 V3: 0 "
                                                        "Colour: 255 Texture: -1\n");
        write("outside/texturer/logo.rgb", "");
        ASSERT_TRUE(sgitest::writeSgiImage(path("outside/texturer/logo.rgb"), 2, 2,
                                           std::vector<sgitest::Rgba>(4, sgitest::Rgba{1, 2, 3, 255})));
        // Folders where a load would write its caches, were it let through.
        for (const char* folder : {"outside/object/vertbin", "outside/texturerbin", "run/a",
                                   "run/data/object/vertexe", "run/data/object/vertbin"}) {
            fs::create_directories(path(folder));
        }
        fs::copy(path("outside"), path("run/sub"), fs::copy_options::recursive);
        outsideBefore = snapshotOfFolder(path("outside"));
        ASSERT_EQ(chdir(path("run").c_str()), 0);
    }

    // A place where a data file or command names a file: it is given the
    // name and says whether it found what the name points at.
    struct Place {
        const char* label;
        const char* file;  // under the outside folder (and its copy in sub/)
        std::function<bool(const std::string& name)> found;
    };

    void expectEveryFormRefusedButTheRelativeOne(const Place& place) {
        for (const Form& form : kForms) {
            std::string name = form.name(dir, place.file);
            SCOPED_TRACE(std::string(place.label) + ", " + form.label + ": " + name);
            delete engine3d;
            makeEngine();
            EXPECT_EQ(place.found(name), form.inside);
            EXPECT_EQ(changedEntries(outsideBefore, snapshotOfFolder(path("outside"))), std::vector<std::string>{});
        }
    }

    FolderSnapshot outsideBefore;
};

TEST_F(OutsideNamesTest, SceneFiles) {
    // A scene list name (the shell loads every listed scene this way).
    expectEveryFormRefusedButTheRelativeOne({"scene list", "v.lws", [](const std::string& name) {
        engine3d->addSceneSoftware(String(name.c_str()), String(name.c_str()));
        Scene3d* scene = engine3d->getScene(String(name.c_str()));
        bool loaded = scene != nullptr && scene->currentCamera != nullptr;
        EXPECT_EQ(Engine3d::canReadSceneFile(String(name.c_str())), loaded);
        return loaded;
    }});
    // A command that reads the objects of another scene file.
    expectEveryFormRefusedButTheRelativeOne({"scene file command", "v.lws", [](const std::string& name) {
        engine3d->addEmptyScene(String("host"));
        return engine3d->addObject3dToScene(String(name.c_str()), String("host"), String("g")) != nullptr;
    }});
}

TEST_F(OutsideNamesTest, Models) {
    expectEveryFormRefusedButTheRelativeOne({"model command", "object/box.lwo", [](const std::string& name) {
        engine3d->lwoLoad(String(name.c_str()));
        LwoLoader* model = engine3d->lwoList->getObject(String("box"));
        return model != nullptr && model->modelLoadState == 2;
    }});
    expectEveryFormRefusedButTheRelativeOne({"model word list", "object/box.lwo", [this](const std::string& name) {
        write("run/data/lwoDefault.txt", name + " \n");
        engine3d->loadDefaultLWO();
        return engine3d->lwoList->getObject(String("box")) != nullptr;
    }});
}

// The model's text cache names the texture; the second load reads the
// binary cache the first one wrote, which names it alike.
TEST_F(OutsideNamesTest, TexturesNamedByModelCaches) {
    auto textureOfModel = [](const std::string& name) {
        engine3d->lwoLoad(String("m"));
        SGI* texture = engine3d->secondTextureList->getObject(String(name.c_str()));
        EXPECT_NE(texture, nullptr);  // the entry keeps its place, as a missing image does
        return texture != nullptr && texture->getBuffer() != nullptr;
    };
    expectEveryFormRefusedButTheRelativeOne({"model cache texture", "texturer/logo.rgb", [&](const std::string& name) {
        fs::remove(path("run/data/object/vertbin/m.vertbin"));
        write("run/data/object/vertexe/m.vertexe",
              std::string(kModelHead) + "TextureSize 1\nTextureName1 \"" + name +
                  "\"\nPolygon1\nU1: 0 V1: 0 U2: 0 V2: 0 U3: 0 V3: 0 Colour: 255 Texture: 0\n");
        bool fromText = textureOfModel(name);
        delete engine3d;
        makeEngine();
        EXPECT_TRUE(fs::exists(path("run/data/object/vertbin/m.vertbin")));
        EXPECT_EQ(textureOfModel(name), fromText);
        return fromText;
    }});
}

TEST_F(OutsideNamesTest, PicturesAndTextureWordLists) {
    // A background picture record keeps its path only when the name may be
    // one.
    expectEveryFormRefusedButTheRelativeOne({"background picture", "texturer/logo.rgb", [](const std::string& name) {
        engine3d->addEmptyScene(String("host"));
        SGI* picture = engine3d->loadBackgroundPicture(String("host"), String(name.c_str()));
        EXPECT_NE(picture, nullptr);
        if (picture == nullptr) return false;
        EXPECT_EQ(picture->getBuffer(), nullptr);
        return picture->path == name.c_str();
    }});
    expectEveryFormRefusedButTheRelativeOne({"texture word list", "list.txt", [](const std::string& name) {
        engine3d->loadDefaultTexture(String(name.c_str()));
        return engine3d->textureList->getObject(String("marker")) != nullptr;
    }});
}

}  // namespace
