/*
 * Tests how an LwoLoader model acquires and releases its lists, plus a few of its small routines.
 * Each Field names one member and reads its pointer through a lambda. The fields are grouped by
 * which call frees them, and everyField joins the four groups, so the construction test and the
 * release tests check one shared set of members. fullModel fills every field of a model whose
 * shared texture lists and screen belong to an Engine; that Engine must outlive the model, which
 * each test arranges by deleting the model first. The residency and view-port tests drive single
 * methods on bare models built with null shared pointers.
 */
#include "assets/LwoLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "assets/SGI.h"
#include "render/ScreenHandler.h"

using modeltest::makeDrawable;
using modeltest::squareTriangles;
using modeltest::squareVertices;

namespace {

// The accessor returns the member as const void*, so lists of unrelated element types can be
// compared against nullptr in one loop.
struct Field {
    std::string name;
    std::function<const void*(const LwoLoader&)> get;
};

// #f turns the member name into the Field's label, so a failure message names the member; the
// lambda converts m.f to const void*.
#define FIELD(f) Field{#f, [](const LwoLoader& m) -> const void* { return m.f; }}

// One entry per slot of a field that is an array of lists.
template <int N, typename Get>
void addSlots(std::vector<Field>& fields, const char* name, Get get) {
    // Gives each array slot its own Field, named like "distanceLists1[0]" through
    // "distanceLists1[5]" for N = 6; only slots 0 to N-1 are ever checked.
    for (int i = 0; i < N; ++i) {
        // i is captured by value, so each lambda keeps its own slot index after the loop moves on.
        fields.push_back(Field{std::string(name) + "[" + std::to_string(i) + "]",
                               [get, i](const LwoLoader& m) -> const void* { return get(m)[i]; }});
    }
}

// Released by remove() whatever the mode.
std::vector<Field> releasedInEveryMode() {
    // Every field in this group must be null after remove() with any of the modes tried in
    // ReleaseModes, including 7.
    std::vector<Field> f = {
        FIELD(backFaceCull), FIELD(lightHandler), FIELD(visible), FIELD(useCount), FIELD(transformedX), FIELD(transformedY),
        FIELD(transformedZ), FIELD(boneX), FIELD(boneY), FIELD(boneZ), FIELD(intensity), FIELD(lightGroupInts),
        FIELD(lightRed), FIELD(lightGreen), FIELD(lightBlue), FIELD(vertexNormalX), FIELD(vertexNormalY),
        FIELD(vertexNormalZ), FIELD(vertexNormalCount), FIELD(surfaceFlags), FIELD(polygonNormalX),
        FIELD(polygonNormalY), FIELD(polygonNormalZ), FIELD(rotatedNormalX), FIELD(rotatedNormalY),
        FIELD(rotatedNormalZ), FIELD(planeDistance), FIELD(imageNames), FIELD(imagePaths), FIELD(lwoInput),
        FIELD(polygonSurface), FIELD(polygonTag), FIELD(surfaceProjections), FIELD(surfaceTransparency),
        FIELD(surfaceSpecular), FIELD(textureWrapX), FIELD(textureWrapY), FIELD(textureParameter0),
        FIELD(textureParameter1), FIELD(textureAxis), FIELD(textureSizeX), FIELD(textureSizeY), FIELD(textureSizeZ),
        FIELD(textureCentreX), FIELD(textureCentreY), FIELD(textureCentreZ), FIELD(textureRotationX),
        FIELD(textureRotationY), FIELD(textureRotationZ), FIELD(partNames), FIELD(surfaceNames), FIELD(layerNames),
        FIELD(vmapFloats1), FIELD(vmapFloats2), FIELD(vmapFloats3), FIELD(vmapInts1), FIELD(vmapInts2),
        FIELD(vertexMapNames), FIELD(vmadFloats1), FIELD(vmadFloats2), FIELD(vmadInts1), FIELD(vmadInts2),
        FIELD(rgbVmadInts1), FIELD(rgbVmadInts2), FIELD(rgbVmadInts3), FIELD(vmadNames), FIELD(vmapNames),
        FIELD(rgbVmadNames), FIELD(surfaceVertexColours),
    };
    addSlots<6>(f, "distanceLists1", [](const LwoLoader& m) { return m.distanceLists1; });
    addSlots<6>(f, "distanceLayers", [](const LwoLoader& m) { return m.distanceLayers; });
    addSlots<18>(f, "distanceLists2", [](const LwoLoader& m) { return m.distanceLists2; });
    return f;
}

// Released only by remove(0): the geometry and the collision lists.
std::vector<Field> releasedInModeZero() {
    // Frees only when the mode is exactly 0; remove(7) leaves these lists in place, as
    // ReleaseModes expects.
    return {FIELD(vertexX), FIELD(vertexY), FIELD(vertexZ), FIELD(corner1), FIELD(corner2), FIELD(corner3),
            FIELD(collisionX), FIELD(collisionY), FIELD(collisionZ), FIELD(collisionNormalX),
            FIELD(collisionNormalY), FIELD(collisionNormalZ), FIELD(collisionDistance)};
}

// Released by every mode but 2, with the cached first layers.
std::vector<Field> releasedUnlessModeTwo() {
    // Frees when the mode is 0, 1 or 7, and keeps them for mode 2.
    return {FIELD(textureIndex), FIELD(polygonColour), FIELD(u1Layers), FIELD(v1Layers), FIELD(u2Layers),
            FIELD(v2Layers), FIELD(u3Layers), FIELD(v3Layers), FIELD(surfaceTextureLayers), FIELD(surfaceImages),
            FIELD(firstU1), FIELD(firstV1), FIELD(firstU2), FIELD(firstV2), FIELD(firstU3), FIELD(firstV3)};
}

// Never released by remove(): freed by clear, finalRemove or the destructor,
// or not owned at all.
std::vector<Field> keptByRemove() {
    // Includes textureList, secondTextureList and screenHandler, which hold the pointers given to
    // the constructor; NewModelHoldsNothing skips these three by name.
    std::vector<Field> f = {FIELD(vertexPoints1), FIELD(vertexPoints2), FIELD(vertexPoints3), FIELD(vmapColours1),
                            FIELD(vmapColours2), FIELD(textureLayerIndices), FIELD(textureLayerInts),
                            FIELD(textureLayerImages), FIELD(modelTextures), FIELD(boneWeights),
                            FIELD(colourMapRed), FIELD(colourMapGreen), FIELD(colourMapBlue), FIELD(textureList),
                            FIELD(secondTextureList), FIELD(screenHandler)};
    addSlots<9>(f, "distanceLists3", [](const LwoLoader& m) { return m.distanceLists3; });
    return f;
}

// Group order matters little, but every field appears once, so checking all of them non-null
// before a release shows that fullModel filled each one.
std::vector<Field> everyField() {
    std::vector<Field> all;
    for (auto group : {releasedInEveryMode(), releasedInModeZero(), releasedUnlessModeTwo(), keptByRemove()})
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

// The shared lists and the texture a model points at without owning them.
struct Engine {
    ObjectLinkedList<SGI> textures;
    ObjectLinkedList<SGI> secondTextures;
    ScreenHandler screen;
    SGI* texture;
    // The texture goes into secondTextures under a path key; ReleaseModes reads
    // texture->residencyState after deleting the model, which needs the texture to still be alive
    // then.
    Engine() : texture(new SGI()) { secondTextures.addLast(texture, String("data/texturer/a.rgb")); }
};

// A drawable model with collision lists and every importer list filled.
LwoLoader* fullModel(Engine& engine) {
    // The model only points at engine's lists and screen; the caller must delete it before engine
    // goes out of scope.
    LwoLoader* model = new LwoLoader(&engine.textures, &engine.secondTextures, &engine.screen);
    makeDrawable(*model, squareVertices(), squareTriangles());
    modeltest::addCollisionLists(*model);
    modeltest::fillImporterLists(*model, engine.texture);
    return model;
}

// With null true every field must be null, with false every field must be set; context is appended
// so a failure says whether it came before or after the release.
void expectNull(const LwoLoader& model, const std::vector<Field>& fields, bool null, const std::string& context) {
    for (const Field& field : fields) {
        if (null)
            EXPECT_EQ(field.get(model), nullptr) << field.name << " " << context;
        else
            EXPECT_NE(field.get(model), nullptr) << field.name << " " << context;
    }
}

}  // namespace

// A fresh model starts in load state -1 with channelDefault -100, and every owned list and String
// is empty.
TEST(LwoLoaderTest, NewModelHoldsNothing) {
    Engine engine;
    LwoLoader model(&engine.textures, &engine.secondTextures, &engine.screen);
    EXPECT_EQ(model.modelLoadState, -1);
    EXPECT_EQ(model.residencyState, 0);
    EXPECT_EQ(model.channelDefault, -100);
    EXPECT_EQ(model.surfaceCount, 0);
    EXPECT_EQ(model.currentChannel, 0);
    EXPECT_EQ(model.currentSurface, 0);
    EXPECT_EQ(model.layerFlag, 0);
    EXPECT_EQ(model.hasVertexColours, 0);
    for (int w : model.channelWords) EXPECT_EQ(w, 0);
    EXPECT_EQ(model.textureList, &engine.textures);
    EXPECT_EQ(model.secondTextureList, &engine.secondTextures);
    EXPECT_EQ(model.screenHandler, &engine.screen);
    for (const String* s : {&model.modelName, &model.sourcePath, &model.binPath, &model.vertexPath,
                            &model.vertexePath, &model.vertbinPath, &model.imageMapName}) {
        EXPECT_EQ(s->data, nullptr);
    }
    for (const Field& field : everyField()) {
        // These three hold the pointers passed to the constructor, so they are checked for
        // equality above rather than for null.
        if (field.name == "textureList" || field.name == "secondTextureList" || field.name == "screenHandler")
            continue;
        EXPECT_EQ(field.get(model), nullptr) << field.name;
    }
}

// Passes if loading, clearing, releasing and deleting run with null shared lists and no screen
// without crashing.
TEST(LwoLoaderTest, ModelWithoutSharedListsIsUsable) {
    LwoLoader* model = new LwoLoader(nullptr, nullptr, nullptr);
    makeDrawable(*model, squareVertices(), squareTriangles());
    model->loadLwoAndTextures(true, false);
    model->clear();
    model->remove(1);
    delete model;
}

// reset() zeroes every layer word except index 2, zeroes spareWord2, and leaves the load and
// residency states as they were.
TEST(LwoLoaderTest, ResetNullsListsAndKeepsTheThirdLayerWord) {
    LwoLoader model(nullptr, nullptr, nullptr);
    for (int& w : model.layerWords) w = 5;
    model.spareWord2 = 5;
    model.modelLoadState = 2;
    model.residencyState = 3;
    model.reset();
    EXPECT_EQ(model.layerWords[0], 0);
    EXPECT_EQ(model.layerWords[1], 0);
    EXPECT_EQ(model.layerWords[2], 5);
    EXPECT_EQ(model.layerWords[3], 0);
    EXPECT_EQ(model.layerWords[4], 0);
    EXPECT_EQ(model.layerWords[5], 0);
    EXPECT_EQ(model.spareWord2, 0);
    EXPECT_EQ(model.modelLoadState, 2);
    EXPECT_EQ(model.residencyState, 3);
}

// Which lists each release mode frees; the sanitizer build checks that every
// list is freed exactly once across remove() and the destructor, and that
// the shared texture outlives the model.
TEST(LwoLoaderTest, ReleaseModes) {
    // Mode 7 falls outside 0 to 2 and behaves like mode 1 here: the geometry stays and the texture
    // layers are freed.
    for (int mode : {0, 1, 2, 7}) {
        Engine engine;
        LwoLoader* model = fullModel(engine);
        std::string context = "before remove(" + std::to_string(mode) + ")";
        // Unless every field is set beforehand, the null checks after remove() would prove
        // nothing.
        expectNull(*model, everyField(), false, context);

        model->remove(mode);
        context = "after remove(" + std::to_string(mode) + ")";
        expectNull(*model, releasedInEveryMode(), true, context);
        expectNull(*model, releasedInModeZero(), mode == 0, context);
        expectNull(*model, releasedUnlessModeTwo(), mode != 2, context);
        expectNull(*model, keptByRemove(), false, context);

        // A second release of the same mode finds nothing more to free.
        model->remove(mode);
        // The destructor must free exactly what remove() left, so under the sanitizer build any
        // list freed twice or leaked shows up here.
        delete model;
        // Reading the texture after the model is gone shows the model did not free the shared
        // texture.
        EXPECT_EQ(engine.texture->residencyState, 0);
    }
}

// Empty, repeated and mixed sequences of release modes, each followed by clear, finalRemove and a
// second clear, must free every list at most once.
TEST(LwoLoaderTest, ReleaseSequencesFreeEachListOnce) {
    const std::vector<std::vector<int>> sequences = {
        {}, {2, 1, 0}, {0, 0}, {1, 2}, {2, 2}, {0, 2, 1},
    };
    for (const std::vector<int>& modes : sequences) {
        Engine engine;
        LwoLoader* model = fullModel(engine);
        for (int mode : modes) model->remove(mode);
        model->clear();
        model->finalRemove();
        model->clear();
        delete model;
    }
}

// clear() frees only the four texture-layer lists, and a second clear finds nothing more;
// finalRemove then frees boneWeights but keeps vertexX.
TEST(LwoLoaderTest, ClearDropsTextureListsAndKeepsTheRest) {
    Engine engine;
    LwoLoader* model = fullModel(engine);
    const std::vector<Field> cleared = {FIELD(textureLayerIndices), FIELD(textureLayerInts),
                                        FIELD(textureLayerImages), FIELD(modelTextures)};
    const std::vector<Field> kept = {FIELD(vertexX), FIELD(corner1), FIELD(polygonNormalX), FIELD(vertexNormalX),
                                     FIELD(boneWeights), FIELD(backFaceCull), FIELD(u1Layers), FIELD(collisionX),
                                     FIELD(colourMapRed), FIELD(vertexPoints1)};
    for (int round = 0; round < 2; ++round) {
        model->clear();
        expectNull(*model, cleared, true, "after clear");
        expectNull(*model, kept, false, "after clear");
    }
    model->finalRemove();
    EXPECT_EQ(model->boneWeights, nullptr);
    EXPECT_NE(model->vertexX, nullptr);
    delete model;
    EXPECT_EQ(engine.texture->residencyState, 0);
}

// No release mode, and no clear(), changes modelLoadState or residencyState, whatever value they
// held.
TEST(LwoLoaderTest, ReleaseLeavesLoadAndResidencyStates) {
    for (int state : {-1, 0, 1, 2}) {
        for (int mode : {0, 1, 2}) {
            LwoLoader model(nullptr, nullptr, nullptr);
            makeDrawable(model, squareVertices(), squareTriangles());
            model.modelLoadState = state;
            model.residencyState = 3;
            model.remove(mode);
            model.clear();
            EXPECT_EQ(model.modelLoadState, state) << "mode " << mode;
            EXPECT_EQ(model.residencyState, 3) << "mode " << mode;
        }
    }
}

// Traced from the rows: states 0 and 1 become 1 with no flag, 2 when permanent, and 3 when
// preloading, even when permanent too; states -1, 2, 3 and 7 stay unchanged.
TEST(LwoLoaderTest, ResidencyStepTable) {
    struct Flags {
        bool permanent;
        bool preload;
    };
    const Flags flags[4] = {{false, false}, {true, false}, {false, true}, {true, true}};
    struct Row {
        int state;
        int expected[4];  // for the four flag pairs above
    };
    const Row rows[] = {
        {-1, {-1, -1, -1, -1}}, {0, {1, 2, 3, 3}}, {1, {1, 2, 3, 3}},
        {2, {2, 2, 2, 2}},      {3, {3, 3, 3, 3}}, {7, {7, 7, 7, 7}},
    };
    for (const Row& row : rows) {
        for (int f = 0; f < 4; ++f) {
            LwoLoader model(nullptr, nullptr, nullptr);
            model.residencyState = row.state;
            model.loadLwo(flags[f].permanent, flags[f].preload);
            EXPECT_EQ(model.residencyState, row.expected[f])
                << "state " << row.state << " permanent " << flags[f].permanent << " preload " << flags[f].preload;
        }
    }
}

namespace {

// One float step between a and b at most.
bool withinOneUlp(float a, float b) {
    // nextafter(a, b) is the float one step from a toward b, so the test accepts a equal to b or
    // one float step away on either side.
    return a == b || std::nextafter(a, b) == b;
}

}  // namespace

TEST(LwoLoaderTest, ViewPortRectangle) {
    LwoLoader model(nullptr, nullptr, nullptr);
    modeltest::setGeometry(model, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}}, {});
    model.setViewPort(640, 480, 10.0f);

    // The expected corners are computed in double and only then narrowed to float, so they can
    // differ from the loader's result by one float step.
    const float x = static_cast<float>(10.0 * std::cos(45.24 * 0.75 * 0.017444445));
    const float y = static_cast<float>(10.0 * std::sin(34.71 * 1.3333334 * 0.017444445));
    // Corner order is (-x,-y), (-x,y), (x,y), (x,-y); every corner takes z from the distance
    // argument, 10.
    const float xs[4] = {-x, -x, x, x};
    const float ys[4] = {-y, y, y, -y};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(withinOneUlp(model.vertexX->getFloat(i), xs[i])) << i << ": " << model.vertexX->getFloat(i);
        EXPECT_TRUE(withinOneUlp(model.vertexY->getFloat(i), ys[i])) << i << ": " << model.vertexY->getFloat(i);
        EXPECT_EQ(model.vertexZ->getFloat(i), 10.0f);
    }
    // The fifth vertex is not part of the rectangle.
    EXPECT_EQ(model.vertexX->getFloat(4), 5.0f);
    EXPECT_EQ(model.vertexZ->getFloat(4), 5.0f);
}

// Only the first four vertices are rewritten, and only as far as each list reaches: with three
// vertices the size stays 3.
TEST(LwoLoaderTest, ViewPortWritesOnlyTheVerticesThatExist) {
    LwoLoader model(nullptr, nullptr, nullptr);
    modeltest::setGeometry(model, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}}, {});
    model.setViewPort(640, 480, 10.0f);
    EXPECT_EQ(model.vertexX->size, 3);
    EXPECT_LT(model.vertexX->getFloat(0), 0.0f);
    EXPECT_GT(model.vertexX->getFloat(2), 0.0f);
    EXPECT_EQ(model.vertexZ->getFloat(2), 10.0f);

    // Lists of different lengths, and no lists at all.
    delete model.vertexY;
    // With vertexY gone and vertexX holding a single entry, the call must still write the lists
    // that exist, up to their own lengths.
    model.vertexY = nullptr;
    delete model.vertexX;
    model.vertexX = modeltest::floatsOf({7});
    model.setViewPort(640, 480, 4.0f);
    EXPECT_LT(model.vertexX->getFloat(0), 0.0f);
    EXPECT_EQ(model.vertexZ->getFloat(2), 4.0f);

    LwoLoader empty(nullptr, nullptr, nullptr);
    empty.setViewPort(640, 480, 10.0f);
    // A model with no lists gets none created.
    EXPECT_EQ(empty.vertexX, nullptr);
}

// A view port without width or height would put NaN corners into the model.
TEST(LwoLoaderTest, ViewPortWithoutAreaChangesNothing) {
    // With 0 as the width or height, every vertex keeps its value i+1.
    for (auto size : {std::pair<int, int>{0, 480}, {640, 0}, {0, 0}}) {
        LwoLoader model(nullptr, nullptr, nullptr);
        modeltest::setGeometry(model, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}}, {});
        model.setViewPort(size.first, size.second, 10.0f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(model.vertexX->getFloat(i), static_cast<float>(i + 1));
            EXPECT_EQ(model.vertexY->getFloat(i), static_cast<float>(i + 1));
            EXPECT_EQ(model.vertexZ->getFloat(i), static_cast<float>(i + 1));
        }
    }
}

// surfForward moves currentSurface on by one per call; both existElseLoadNewFormat overloads
// return 0 with null arguments, convertBinToBump returns 1, and getVerticesInVertexBufferXYZ
// leaves its three outputs untouched.
TEST(LwoLoaderTest, MembersWithFixedResults) {
    LwoLoader model(nullptr, nullptr, nullptr);
    int surface = model.currentSurface;
    model.surfForward();
    model.surfForward();
    EXPECT_EQ(model.currentSurface, surface + 2);
    EXPECT_EQ(model.existElseLoadNewFormat(nullptr), 0);
    EXPECT_EQ(model.existElseLoadNewFormat(nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(model.convertBinToBump(String("data/object/a.bin")), 1);
    float x = 1.0f, y = 2.0f, z = 3.0f;
    model.getVerticesInVertexBufferXYZ(&x, &y, &z, 0);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(z, 3.0f);
}
