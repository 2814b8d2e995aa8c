// Texture layers, the textures of the images, the texture set of a chunk
// container, and the channel pointers of the pre-cache modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportFixture.h"
#include "assets/SGIObject.h"
#include "foundation/Binary.h"
#include "foundation/StringArrayList.h"
#include "foundation/StringLinkedList.h"

using importtest::ImportModel;
using importtest::intsOf;
using lwotest::Lwo;

namespace {

// Offers one CLIP chunk per file, each with clip number 1 and a STIL subchunk holding the path.
// The tests below index the images only by the order of the files given.
void addImages(ImportModel& m, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        Lwo clip;
        clip.u4(1).sub("STIL", Lwo().name(file));
        m.offer(&LwoLoader::computeChunkCLIP, "CLIP", clip);
    }
}

// Counts the filled slots of a layer. An empty slot is a null pointer, not a missing entry, so
// size alone overstates the references.
int references(ObjectArrayList<SGIObject>* slots) {
    int n = 0;
    for (int j = 0; j < slots->size; ++j) n += slots->getObject(j) != nullptr ? 1 : 0;
    return n;
}

// Returns the texture a slot points at, or nullptr for an empty slot, so callers can compare slots
// without checking for null first.
SGI* textureIn(ObjectArrayList<SGIObject>* slots, int j) {
    SGIObject* reference = slots->getObject(j);
    return reference != nullptr ? reference->texture : nullptr;
}

}  // namespace

TEST(TextureLayers, ALayerHasASlotPerSurfaceAndPerImage) {
    ImportModel m(true);
    m.surfaces(3);
    addImages(m, {"i/a.png", "i/b.png"});
    LwoLoader& model = m.model;
    // The first call for a name makes the layer and returns 1. A repeated name returns 0 and adds
    // nothing, which keeps layerNames at one.
    EXPECT_EQ(model.addTextureLayer(String("COLR")), 1);
    EXPECT_EQ(model.addTextureLayer(String("COLR")), 0);
    ASSERT_EQ(model.layerNames->count, 1);
    // The slot list is sized by the two images, not by the three surfaces.
    EXPECT_EQ(model.surfaceTextureLayers->getObject(0)->size, 2);
    // -1 per surface marks that no image has been chosen for any of the three surfaces yet.
    EXPECT_EQ(intsOf(model.surfaceImages->getObject(0)), (std::vector<int>{-1, -1, -1}));
    // Each per-layer int list is keyed by the layer's name and holds one 0 for each of the three
    // surfaces.
    for (ObjectLinkedList<IntArrayList>* lists :
         {model.textureWrapX, model.textureWrapY, model.textureAxis, model.surfaceProjections}) {
        ASSERT_EQ(lists->count, 1);
        EXPECT_TRUE(*lists->head->name == "COLR");
        EXPECT_EQ(intsOf(lists->getObject(0)), (std::vector<int>{0, 0, 0}));
    }
    // Each float list of the layer also gets one entry per surface (3).
    for (ObjectLinkedList<FloatArrayList>* lists :
         {model.textureParameter0, model.textureParameter1, model.textureCentreX, model.textureCentreY,
          model.textureCentreZ, model.textureSizeX, model.textureSizeY, model.textureSizeZ, model.textureRotationX,
          model.textureRotationY, model.textureRotationZ}) {
        ASSERT_EQ(lists->count, 1);
        EXPECT_EQ(lists->getObject(0)->size, 3);
    }
    // The layer's vertex map names get one entry per surface too.
    EXPECT_EQ(model.vertexMapNames->getObject(String("COLR"))->size, 3);

    // Without the surface lists no layer is made.
    ImportModel bare(true);
    // Without a call to surfaces(), addTextureLayer refuses and returns 0.
    EXPECT_EQ(bare.model.addTextureLayer(String("COLR")), 0);
}

TEST(TextureLayers, EveryLayerReferencesTheTextureOfEveryImage) {
    ImportModel m(true);
    m.surfaces(1);
    LwoLoader& model = m.model;
    // A layer made before the images has no slots.
    model.addTextureLayer(String("EARLY"));
    // The images come after EARLY, so EARLY keeps its empty slot list while COLR and BUMP get
    // three slots each.
    addImages(m, {"i/a.png", "i/b.png", "i/c.png"});
    model.addTextureLayer(String("COLR"));
    model.addTextureLayer(String("BUMP"));
    // One path is in the texture list already.
    SGI* known = m.textures.addLast(new SGI(String("data/texturer/b.rgb"), &m.screen, 7), String("data/texturer/b.rgb"));
    model.setUpTextureSurfaces();

    // 1 + 1 + 2 is the list's entry from before, the known b texture, and new textures for a and c
    // only.
    EXPECT_EQ(m.textures.count, 1 + 1 + 2);
    // modelTextures has one entry per image (3), even though b's texture was reused.
    EXPECT_EQ(model.modelTextures->count, 3);
    EXPECT_EQ(model.surfaceTextureLayers->getObject(0)->size, 0);
    ObjectArrayList<SGIObject>* colour = model.surfaceTextureLayers->getObject(1);
    ObjectArrayList<SGIObject>* bump = model.surfaceTextureLayers->getObject(2);
    // 2 filled layers × 3 images = 6 references; EARLY adds none.
    EXPECT_EQ(references(colour) + references(bump), 6);
    // Slot 1 holds image b, and it points at the very object added above.
    EXPECT_EQ(textureIn(colour, 1), known);
    // A texture is made once per image and shared by every layer, not made once per layer.
    EXPECT_EQ(textureIn(bump, 2), textureIn(colour, 2));
    // The path i/a.png loses its directory and extension and becomes data/texturer/a.rgb.
    EXPECT_TRUE(textureIn(colour, 0)->getInternFileName() == "data/texturer/a.rgb");
    EXPECT_EQ(textureIn(colour, 0)->mode, 0);

    // A second run finds the textures made by the first.
    model.setUpTextureSurfaces();
    // The count stays at 4 and modelTextures at 3: both are found by path, not appended again.
    EXPECT_EQ(m.textures.count, 4);
    EXPECT_EQ(model.modelTextures->count, 3);
}

TEST(TextureLayers, LwobTexturesTakeTheNumberOfTheFirstLayerThatMadeThem) {
    ImportModel m(false);
    m.surfaces(1);
    for (const char* name : {"C:\\i\\wood.iff", "C:\\i\\Bumpy.iff"}) {
        Lwo image;
        image.name(name);
        m.offer(&LwoLoader::computeChunkTIMG, "TIMG", image);
    }
    // An image without a name references the empty texture.
    m.offer(&LwoLoader::computeChunkTIMG, "TIMG", Lwo().name("(none)"));
    // Emptying the third path makes its slot look up the "NULL" texture instead of a file.
    m.model.imagePaths->setString(String(), 2);
    m.model.addTextureLayer(String("COLR"));
    m.model.addTextureLayer(String("BUMP"));
    m.model.setUpTextureSurfaces();
    ObjectArrayList<SGIObject>* colour = m.model.surfaceTextureLayers->getObject(0);
    ObjectArrayList<SGIObject>* bump = m.model.surfaceTextureLayers->getObject(1);
    // COLR, made first, gives the wood texture mode 0.
    EXPECT_EQ(textureIn(colour, 0)->mode, 0);
    // BUMP reuses the texture COLR made, and its mode stays 0.
    EXPECT_EQ(textureIn(bump, 0), textureIn(colour, 0));
    // A file name beginning "Bump" is a bump texture whatever its layer.
    EXPECT_EQ(textureIn(colour, 1)->mode, 1);
    // The image with the empty path points at the list's "NULL" entry.
    EXPECT_EQ(textureIn(colour, 2), m.textures.getObject(String("NULL")));
    // Only the two named images add a model texture; the empty path adds none.
    EXPECT_EQ(m.model.modelTextures->count, 2);
}

TEST(TextureLayers, TextureSetFromAChunkContainer) {
    ImportModel m(true);
    LwoLoader& model = m.model;
    // A null buffer returns 0 and leaves textureSetList unset.
    EXPECT_EQ(model.existElseLoad(nullptr), 0);
    EXPECT_EQ(model.textureSetList, nullptr);

    struct Case {
        int groupValues;
        int half;
    };
    // 4 and 5 group values both give a half size of 2, so an odd count rounds down.
    for (Case c : {Case{4, 2}, Case{5, 2}}) {
        Binary binary;
        binary.addInt(0);
        binary.addInt(2);  // paths
        binary.addInt(3);  // slots
        // Slot values: -1 gives the NULL texture, 1 gives the second path, and 5 lies past both
        // paths.
        binary.addInt(-1);
        binary.addInt(1);
        binary.addInt(5);
        binary.addInt(1);  // groups
        binary.addInt(c.groupValues);
        for (int i = 0; i < c.groupValues; ++i) binary.addInt(10 + i);
        binary.addString(String("data/texturer/one.rgb"));
        binary.addFloat(1.5f);
        binary.addString(String("data/texturer/two.rgb"));
        // A buffer returns 1. The second case reloads the same model, and the checks show the
        // earlier set was replaced, not extended.
        ASSERT_EQ(model.existElseLoad(&binary), 1);

        ASSERT_EQ(model.textureSetList->count, 2);
        // The paths keep their order: the second one read is at the tail.
        EXPECT_TRUE(*model.textureSetList->tail->name == "data/texturer/two.rgb");
        ASSERT_EQ(model.textureSetSlots->size, 3);
        EXPECT_EQ(textureIn(model.textureSetSlots, 0), m.textures.getObject(String("NULL")));
        EXPECT_TRUE(textureIn(model.textureSetSlots, 1)->getInternFileName() == "data/texturer/two.rgb");
        // Slot value 5 has no path, so that slot stays null.
        EXPECT_EQ(model.textureSetSlots->getObject(2), nullptr);
        ASSERT_EQ(model.textureSetGroups->size, 1);
        // The last value, 10 + n - 1, arrives, so every value of the group was read.
        EXPECT_EQ(intsOf(model.textureSetGroups->getObject(0)).back(), 10 + c.groupValues - 1);
        EXPECT_EQ(intsOf(model.textureSetHalfSizes), (std::vector<int>{c.half}));
    }
    // Counts beyond the chunks there are read what there is.
    Binary lying;
    lying.addInt(0);
    // Path, slot and group counts are all 0x7FFFFFFF with no data after them.
    lying.addInt(0x7FFFFFFF);
    lying.addInt(0x7FFFFFFF);
    lying.addInt(0x7FFFFFFF);
    ASSERT_EQ(model.existElseLoad(&lying), 1);
    EXPECT_EQ(model.textureSetList->count, 0);
    // Even with no slot data, the slot list still ends with one entry.
    EXPECT_EQ(model.textureSetSlots->size, 1);
    EXPECT_EQ(model.textureSetGroups->size, 0);
}

TEST(TextureLayers, PreCacheModesPointAtTheirChannels) {
    typedef ObjectLinkedList<ObjectArrayList<SGIObject> > Channel;
    ImportModel m(true);
    LwoLoader& model = m.model;
    // Channels "COLR" (first), "BUMP", "LUMI" without a texture, "TRAN".
    std::vector<ObjectArrayList<SGIObject>*> textures;
    // Each of the four channels gets one texture list. LUMI's is filed as "Other", so LUMI has no
    // "Texture" entry.
    for (const char* name : {"COLR", "BUMP", "LUMI", "TRAN"}) {
        Channel* channel = model.textureLayerImages->addLast(new Channel(), String(name));
        ObjectArrayList<SGIObject>* texture = new ObjectArrayList<SGIObject>(1);
        textures.push_back(texture);
        channel->addLast(texture, String(std::string(name) == "LUMI" ? "Other" : "Texture"));
    }
    // Only COLR gets index lists; they are the first-channel pointers preCachLwo is expected to
    // cache.
    auto* lists = model.textureLayerIndices->addLast(new ObjectLinkedList<ObjectArrayList<IntArrayList> >(),
                                                     String("COLR"));
    ObjectArrayList<IntArrayList>* firstLists = lists->addLast(new ObjectArrayList<IntArrayList>(), String("Texture"));
    auto* indices = model.textureLayerInts->addLast(new ObjectLinkedList<IntArrayList>(), String("COLR"));
    IntArrayList* firstIndices = indices->addLast(new IntArrayList(1), String("Texture"));

    // `untouched` is a sentinel. A pointer still equal to it was never written, which tells "left
    // alone" apart from "set to null".
    ObjectArrayList<SGIObject> untouched;
    ObjectArrayList<SGIObject>* unset = &untouched;
    struct Case {
        int mode;
        bool firstSet;
        ObjectArrayList<SGIObject>* second;
        ObjectArrayList<SGIObject>* bump;
        ObjectArrayList<SGIObject>* transparency;
    };
    // Modes -100, -2, -3, -8 and -10 cache nothing. Modes 0, -1 and -5 cache only the first
    // channel. -7 adds TRAN as the second texture. -4 and -6 add a second texture and BUMP. -9
    // also adds TRAN as the transparency texture.
    const Case cases[] = {
        {-100, false, unset, unset, unset}, {-2, false, unset, unset, unset}, {-3, false, unset, unset, unset},
        {-8, false, unset, unset, unset},   {-10, false, unset, unset, unset}, {0, true, unset, unset, unset},
        {-1, true, unset, unset, unset},    {-5, true, unset, unset, unset},   {-7, true, textures[3], unset, unset},
        // LUMI has no "Texture": the first channel's texture stands in.
        {-4, true, textures[0], textures[1], unset}, {-6, true, textures[0], textures[1], unset},
        {-9, true, textures[0], textures[1], textures[3]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // All six pointers are reset before each mode so that each case's result stands alone.
        model.channelDefault = c.mode;
        model.cachedLayerLists = nullptr;
        model.cachedLayerIndices = nullptr;
        model.cachedTextures = nullptr;
        model.cachedSecondTextures = unset;
        model.cachedBumpTextures = unset;
        model.cachedTransparencyTextures = unset;
        model.preCachLwo();
        EXPECT_EQ(model.cachedLayerLists, c.firstSet ? firstLists : nullptr);
        EXPECT_EQ(model.cachedLayerIndices, c.firstSet ? firstIndices : nullptr);
        EXPECT_EQ(model.cachedTextures, c.firstSet ? textures[0] : nullptr);
        EXPECT_EQ(model.cachedSecondTextures, c.second);
        EXPECT_EQ(model.cachedBumpTextures, c.bump);
        EXPECT_EQ(model.cachedTransparencyTextures, c.transparency);
    }
    // Without a LUMI channel the BUMP channel is not looked at.
    ImportModel plain(true);
    Channel* bump = plain.model.textureLayerImages->addLast(new Channel(), String("BUMP"));
    bump->addLast(new ObjectArrayList<SGIObject>(1), String("Texture"));
    // -4 is a mode that caches BUMP in the main model.
    plain.model.channelDefault = -4;
    plain.model.preCachLwo();
    EXPECT_EQ(plain.model.cachedBumpTextures, nullptr);
    // Releasing the channels forgets the pointers into them.
    model.clear();
    EXPECT_EQ(model.cachedTextures, nullptr);
    EXPECT_EQ(model.cachedTransparencyTextures, nullptr);
}
