// The readers behind the scene's object and motion commands: objects of
// another scene file as a group or as further items of an existing group
// (the other file's root object replaced by an existing item), and motions
// of another file added by name to a group's items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneReaderFixture.h"
#include "assets/LwoLoader.h"
#include "engine/EngineFolder.h"
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "items/SplineOrLinearHandler.h"
#include "scenes/LwsLoader.h"
#include "scenes/Scene3d.h"

namespace {

// One version-3 object entry at rest at x, with a parent line when parent
// is given.
std::string entry(const std::string& key, const char* parent = nullptr, const char* x = "0") {
    std::string text = "LoadObjectLayer 1 Objects/" + key + ".lwo\nObjectMotion\n" + restMotion3(x);
    if (parent != nullptr) text += std::string("ParentItem ") + parent + "\n";
    return text;
}

const char* kLights = "AddLight\nLightName Sun\n";

class ReaderCommandsTest : public EngineFolderTest {
protected:
    void SetUp() override {
        EngineFolderTest::SetUp();
        makeEngine();
        scene.reset(new Scene3d(engine3d->textureList, engine3d->secondTextureList, engine3d->backgroundPictureList,
                                engine3d->fontImageList, engine3d->screenHandler, engine3d->lwoList, true));
        reader = scene->lwsLoader;
    }

    void TearDown() override {
        scene.reset();
        EngineFolderTest::TearDown();
    }

    // A scene file of the working folder holding body after the header.
    String sceneFile(const std::string& name, const std::string& body) {
        write("data/Scene/" + name + ".lws", "LWSC\n3\n\n" + body);
        return String(("data/Scene/" + name + ".lws").c_str());
    }

    // A model cache for every key, so that entries and roots load a model.
    void placeModels(const std::vector<std::string>& keys) {
        std::string model = contents(std::string(DEMOPLAYER_FIXTURES) + "/models/red_triangle.vertexe");
        for (const std::string& key : keys) write("data/object/vertexe/" + key + ".vertexe", model);
    }

    // A group of one line item, the item that takes a file's root object.
    Object3d* hostGroup(const char* name) {
        String s(name);
        return scene->addLine(s, 0, 0, 0, 1, 1, 1);
    }

    static std::vector<std::string> childNames(Object3d* group) {
        std::vector<std::string> names;
        for (int i = 0; i < group->children->size; ++i) names.push_back(text(*group->children->elements[i]->name));
        return names;
    }

    // The key values of channel c of a motion.
    static std::vector<float> keyValues(SplineOrLinearHandler* motion, int c) {
        FloatArrayList* list = motion->getSplineOrLinear(c)->values;
        return list != nullptr ? std::vector<float>(list->data, list->data + list->size) : std::vector<float>();
    }

    static std::string parentOf(Object3d* group, const char* child) {
        String s(child);
        return text(group->getObject3dChildByName(s)->currentMotion->parentName);
    }

    std::unique_ptr<Scene3d> scene;
    LwsLoader* reader = nullptr;
};

// The other file's root object is the last entry before one without a parent
// line, or the last entry. One reader reads every case in turn: no read may
// take its root from the one before it.
TEST_F(ReaderCommandsTest, SingleObjectReadsChooseTheirRootAndLeaveItOut) {
    struct Case {
        const char* host;
        std::string body;
        const char* root;
        std::vector<std::string> added;
    };
    const std::vector<Case> cases = {
        {"chain", entry("A") + entry("B", "A") + entry("C", "B"), "A", {"B", "C"}},
        {"tail", entry("D", "X") + entry("E", "D") + entry("F"), "F", {"D", "E"}},
        {"single", entry("G"), "G", {}},
        // A path without an extension is the model of its whole file name.
        {"bare", "LoadObjectLayer 1 Objects\\H\nObjectMotion\n" + restMotion3(), "H", {}},
    };
    placeModels({"A", "B", "C", "D", "E", "F", "G", "H"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        Object3d* host = hostGroup(c.host);
        String file = sceneFile(c.host, c.body + kLights);
        String group(c.host), target(c.host), itemGroup;

        EXPECT_EQ(reader->readObject(file, group, target, itemGroup), host);

        EXPECT_EQ(text(reader->rootObjectKey), c.root);
        std::vector<std::string> expected = {c.host};
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(childNames(host), expected);
        // The root's model went into the engine's list and the target took it.
        ASSERT_NE(host->root->model, nullptr);
        EXPECT_EQ(text(host->root->model->modelName), c.root);
        EXPECT_EQ(host->root->model->modelLoadState, 2);
        // At "AddLight" the tokenizer stays for the next read.
        EXPECT_NE(reader->input, nullptr);
    }
    // Entries hung from the root hang from the target instead, by name.
    String chainName("chain");
    Object3d* chain = scene->getObject3d(chainName);
    EXPECT_EQ(parentOf(chain, "B"), "chain");
    EXPECT_EQ(parentOf(chain, "C"), "B");
    String b("B"), c("C");
    EXPECT_EQ(chain->getObject3dChildByName(b)->currentMotion->parentIndex, 1);
    EXPECT_EQ(chain->getObject3dChildByName(c)->currentMotion->parentIndex, 2);
}

TEST_F(ReaderCommandsTest, ObjectsOfAFileBecomeOneGroupUnderTheGivenName) {
    String file = sceneFile("pair", entry("P") + entry("Q", "P") + kLights);
    String group("both"), itemGroup;

    Object3d* read = reader->readObject(file, group, itemGroup);

    ASSERT_NE(read, nullptr);
    EXPECT_EQ(scene->getObject3d(group), read);
    EXPECT_EQ(childNames(read), (std::vector<std::string>{"P", "Q"}));
    EXPECT_EQ(text(read->root->name), "P");
    // The item group name the first entry gave is passed on to the others.
    EXPECT_EQ(text(itemGroup), "PGroup");
    String q("Q");
    EXPECT_EQ(read->getObject3dChildByName(q)->currentMotion->parentIndex, 1);
}

// Two children without a parent: the last of them leaves the group's
// children and is kept among its removed items, alive and owned once.
TEST_F(ReaderCommandsTest, TheChildTakenOutAtTheEndIsKeptByTheGroup) {
    String file = sceneFile("loose", entry("P") + entry("Q") + entry("R", "Q") + kLights);
    String group("loose"), itemGroup;

    Object3d* read = reader->readObject(file, group, itemGroup);

    ASSERT_NE(read, nullptr);
    EXPECT_EQ(childNames(read), (std::vector<std::string>{"P", "R"}));
    ASSERT_EQ(read->detachedChildren->count, 1);
    EXPECT_EQ(text(read->detachedChildren->head->object->name), "Q");
}

TEST_F(ReaderCommandsTest, AFileThatCannotBeReadGivesNoGroupAndChangesNothing) {
    placeModels({"A"});
    String file = sceneFile("first", entry("A") + kLights);
    String group("first"), target("A"), itemGroup;
    ASSERT_NE(reader->readObject(file, group, itemGroup), nullptr);
    EngineObject3d* item = scene->getObject3dChildByName(group, target);
    ASSERT_NE(item->model, nullptr);
    String missing("data/Scene/missing.lws");

    EXPECT_EQ(reader->readObject(missing, group, itemGroup), nullptr);
    EXPECT_EQ(reader->readObject(missing, group, target, itemGroup), nullptr);
    EXPECT_EQ(reader->input, nullptr);
    // A file without object entries has no root to stand in for either.
    String noObjects = sceneFile("lights", kLights);
    reader->readObject(noObjects, group, target, itemGroup);

    EXPECT_NE(item->model, nullptr);
    EXPECT_EQ(scene->getObject3d(group)->children->size, 1);
}

// Without "AddLight" the reader reads to the end of the text and frees its
// tokenizer (the sanitizer build reports any leak).
TEST_F(ReaderCommandsTest, AFileWithoutLightsIsReadToItsEnd) {
    String file = sceneFile("open", entry("A") + entry("B", "A"));
    String group("open"), itemGroup;

    Object3d* read = reader->readObject(file, group, itemGroup);

    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->children->size, 2);
    EXPECT_EQ(reader->input, nullptr);
}

// The motions of another file go to the group's items of the same names
// under the given name; entries the group lacks, and motion blocks before any
// entry, go nowhere.
TEST_F(ReaderCommandsTest, MotionsOfAFileJoinTheMatchingItemsOnly) {
    String objects = sceneFile("objects", entry("A") + entry("B", "A") + kLights);
    String groupName("walkers"), itemGroup;
    Object3d* walkers = reader->readObject(objects, groupName, itemGroup);
    String otherName("other");
    Object3d* other = reader->readObject(objects, otherName, itemGroup);
    ASSERT_NE(walkers, nullptr);
    ASSERT_NE(other, nullptr);
    String motions = sceneFile("motions", "ObjectMotion\n" + restMotion3("9") + entry("A", nullptr, "5") +
                                              entry("Z", nullptr, "7") + entry("B", nullptr, "6") + kLights);
    String walk("walk"), a("A"), b("B");

    scene->addMotion3dToObject3d(motions, groupName, walk);

    SplineOrLinearHandler* motionA = walkers->getObject3dChildByName(a)->getMotion3d(walk);
    SplineOrLinearHandler* motionB = walkers->getObject3dChildByName(b)->getMotion3d(walk);
    ASSERT_NE(motionA, nullptr);
    ASSERT_NE(motionB, nullptr);
    EXPECT_EQ(keyValues(motionA, 0), std::vector<float>{5.0f});
    EXPECT_EQ(keyValues(motionB, 0), std::vector<float>{6.0f});
    EXPECT_EQ(other->getObject3dChildByName(b)->getMotion3d(walk), nullptr);
    EXPECT_EQ(walkers->children->size, 2);
    // The first motion of an item stays its current one.
    EXPECT_NE(walkers->getObject3dChildByName(a)->currentMotion, motionA);

    String unknown("nobody");
    scene->addMotion3dToObject3d(motions, unknown, walk);
    EXPECT_EQ(other->getObject3dChildByName(a)->getMotion3d(walk), nullptr);
}

// An object entry's path is cut after its last "/" or "\\" in both format
// versions, and a plain file name is kept whole; only the cut name becomes a
// model path. The scene reader, the group reader and the single-object
// reader cut alike: each of them finds the one model, or none.
TEST_F(ReaderCommandsTest, EntryPathsAreCutAfterEitherSeparatorByEveryReader) {
    struct Case {
        const char* path;
        bool model;  // loads data/object/cube.lwo; otherwise no model
    } cases[] = {
        {"Objects\\cube.lwo", true}, {"Objects/cube.lwo", true}, {"cube.lwo", true},
        {"Objects/", false},         {"../cube.lwo", true},      {"Objects\\..", false},
        // Absolute paths and steps up keep only their file name, so the
        // model always lies under data/object/.
        {"/abs/cube.lwo", true},     {"\\abs\\cube.lwo", true}, {"C:\\cube.lwo", true},
        {"a/../../cube.lwo", true},  {"..\\cube.lwo", true},    {"sub/cube.lwo", true},
    };
    placeModels({"cube"});
    int read = 0;
    for (const char* version : {"1", "3"}) {
        for (const Case& c : cases) {
            std::string name = "entry" + std::to_string(read++);
            SCOPED_TRACE(std::string("version ") + version + " " + c.path);
            std::string entry = std::string(version) == "1" ? "LoadObject " : "LoadObjectLayer 1 ";
            write("data/Scene/" + name + ".lws", std::string("LWSC\n") + version + "\n\n" + entry + c.path +
                                                      "\nShowObject 7\n" + kLights);
            String file(("data/Scene/" + name + ".lws").c_str());

            Scene3d whole(engine3d->textureList, engine3d->secondTextureList, engine3d->backgroundPictureList,
                          engine3d->fontImageList, engine3d->screenHandler, engine3d->lwoList, true);
            whole.lwsLoader->read(file.data);
            ASSERT_EQ(whole.objectList->size, 1);
            String groupName(name.c_str()), itemGroup;
            Object3d* group = reader->readObject(file, groupName, itemGroup);
            ASSERT_NE(group, nullptr);
            Object3d* host = hostGroup(name.c_str());
            String hostName(name.c_str()), target(name.c_str()), hostItemGroup;
            reader->readObject(file, hostName, target, hostItemGroup);

            const std::vector<LwoLoader*> models = {whole.objectList->getObject(0)->root->model,
                                                    group->children->getObject(0)->model, host->root->model};
            for (LwoLoader* model : models) {
                if (!c.model) {
                    EXPECT_EQ(model, nullptr);
                    continue;
                }
                ASSERT_NE(model, nullptr);
                EXPECT_EQ(text(model->sourcePath), "data/object/cube.lwo");
                EXPECT_EQ(model->modelLoadState, 2);
            }
        }
    }
    // One model, loaded once; nothing was loaded for the other entries.
    EXPECT_EQ(engine3d->lwoList->count, 1);
}

// Real LightWave files of other versions: every reader takes them as far as
// it understands them. Each file's one object becomes one item, its motion
// reads back onto that item by name, and a single-object read leaves the
// host group as it was (the file's only object is the root).
TEST_F(ReaderCommandsTest, RealLightWaveFilesPassThroughEveryReader) {
    const char* files[] = {
        "move_x.lws",            "move_x_oldformat_56.lws",      "move_x_oldformat_6.lws",
        "move_x_post_constant.lws", "move_x_post_linear.lws",    "move_x_post_repeat.lws",
        "move_x_post_reset.lws", "move_xz_hermite.lws",          "move_xz_linear.lws",
        "move_xz_spline.lws",    "move_xz_stepped.lws",          "move_y_pre_ofrep_post_osc.lws",
    };
    Object3d* host = hostGroup("host");
    for (const char* name : files) {
        SCOPED_TRACE(name);
        // A copy in the working folder: the reader writes a scrambled copy
        // beside the file it reads.
        String file(("data/Scene/" + std::string(name)).c_str());
        write(text(file), contents(std::string(DEMOPLAYER_FIXTURES) + "/lightwave/scenes/" + name));
        String group(name), itemGroup, again("again"), hostName("host"), target("host");

        Object3d* read = reader->readObject(file, group, itemGroup);
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->children->size, 1);
        EngineObject3d* item = read->children->getObject(0);
        ASSERT_NE(item->currentMotion, nullptr);

        reader->readObjectMotion(read, file, again);
        EXPECT_NE(item->getMotion3d(again), nullptr);
        EXPECT_NE(item->getMotion3d(again), item->currentMotion);

        reader->readObject(file, hostName, target, itemGroup);
        EXPECT_EQ(childNames(host), std::vector<std::string>{"host"});
        EXPECT_EQ(text(reader->rootObjectKey), text(item->name));
    }
}

}  // namespace
