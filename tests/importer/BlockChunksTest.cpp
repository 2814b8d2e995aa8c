// The LWO2 texture blocks: the image-map header and its layer, the block
// attributes, and the images of the CLIP chunks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportFixture.h"
#include "foundation/StringLinkedList.h"

using importtest::first;
using importtest::floatsOf;
using importtest::ImportModel;
using importtest::intsOf;
using importtest::Reader;
using lwotest::Lwo;

namespace {

// An image-map header: ordinal, channel, opacity, enable, negative.
Lwo imageMap(const char* channel) {
    Lwo header;
    header.name("\x80").sub("CHAN", Lwo().id(channel)).sub("OPAC", Lwo().u2(0).f4(1.0f).u2(0));
    header.sub("ENAB", Lwo().u2(1)).sub("NEGA", Lwo().u2(0));
    return header;
}

Lwo stillClip(const std::string& file) {
    Lwo clip;
    // The u4 comes first, then a STIL subchunk carrying the file name.
    clip.u4(1).sub("STIL", Lwo().name(file));
    return clip;
}

// An LWO2 model with three surfaces, the current one 1, and the layer of
// channel "COLR" current.
struct BlockModel : ImportModel {
    // Offering IMAP in the constructor makes the COLR layer exist, and be current, before any
    // attribute chunk is read.
    BlockModel() : ImportModel(true) {
        surfaces(3);
        model.currentSurface = 1;
        offer(&LwoLoader::computeChunkIMAP, "IMAP", imageMap("COLR"));
    }
    // The per-layer lists are looked up by channel name, here COLR.
    IntArrayList* ints(ObjectLinkedList<IntArrayList>* lists) { return lists->getObject(String("COLR")); }
    FloatArrayList* floats(ObjectLinkedList<FloatArrayList>* lists) { return lists->getObject(String("COLR")); }
};

}  // namespace

TEST(BlockChunks, ClipFileNamesBecomeTexturePaths) {
    struct Case {
        std::string file;
        const char* base;
    };
    // After the last "/" or "\\" (all of it without one), before the last
    // "." (all of it without one); a name ending in a separator has none.
    const Case cases[] = {
        {"Images/wood.tga", "wood"},
        {"x/wood.final.tga", "wood.final"},
        {"uvtest.png", "uvtest"},
        {"Images/wood", "wood"},
        {"wood", "wood"},
        {"C:\\Images\\wood.tga", "wood"},
        {"C:\\Images/x\\wood.tga", "wood"},
        {"dir/", nullptr},
        {"dir\\", nullptr},
        {"C:Users/me/Bunker_L.png", "Bunker_L"},
        {"../../etc/x/../passwd.x", "passwd"},
        // A base name that is a step up gets the empty name.
        {"x/...png", nullptr},
        {"...png", nullptr},
    };
    ImportModel m(true);
    m.surfaces(1);
    for (const Case& c : cases) {
        // Every clip is accepted; only the stored path and name vary.
        EXPECT_EQ(m.offer(&LwoLoader::computeChunkCLIP, "CLIP", stillClip(c.file)), 1);
    }
    // A clip of another kind keeps its place with the empty name.
    Lwo sequence;
    sequence.u4(2).sub("ISEQ", Lwo().u1(3).u1(0).u2(0).u2(9).name("Images/seq"));
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkCLIP, "CLIP", sequence), 1);

    const int n = static_cast<int>(sizeof cases / sizeof cases[0]);
    // The extra entry is the sequence clip.
    ASSERT_EQ(m.model.imagePaths->count, n + 1);
    for (int i = 0; i < n; ++i) {
        std::string base = cases[i].base != nullptr ? cases[i].base : "";
        // The extension is always replaced by ".rgb" under data/texturer/, and the name list keeps
        // only the base. A null base stands for the empty name.
        EXPECT_TRUE(m.model.imagePaths->getString(i) == ("data/texturer/" + base + ".rgb").c_str()) << cases[i].file;
        EXPECT_EQ(std::string(m.model.imageNames->getString(i).data != nullptr ? m.model.imageNames->getString(i).data
                                                                                : ""),
                  base);
    }
    EXPECT_TRUE(m.model.imagePaths->getString(n) == "data/texturer/.rgb");

    // Names of 9 and 10 characters: NUL alone, NUL and pad.
    for (int length : {9, 10}) {
        // The name is "d/" plus length-2 letters, so it is length characters long.
        Lwo clip = stillClip("d/" + std::string(static_cast<size_t>(length) - 2, 'a'));
        // These four bytes follow the clip and must stay unread.
        clip.u4(0xDDDDDDDD);
        m.offer(&LwoLoader::computeChunkCLIP, "CLIP", clip);
        // Here 4 is the u4 and 6 is the STIL id and size. The name plus NUL is padded to an even
        // count: 9+1=10, while 10+1=11 becomes 12.
        EXPECT_EQ(m.consumed(), 4 + 6 + (length == 9 ? 10 : 12));
    }
}

TEST(BlockChunks, ImageMapHeaderMakesItsChannelTheCurrentLayer) {
    ImportModel m(true);
    m.surfaces(2);
    Lwo header = imageMap("COLR");
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkIMAP, "IMAP", header), 1);
    // The whole header is read, including the subchunks after CHAN.
    EXPECT_EQ(m.consumed(), static_cast<int>(header.bytes.size()));
    EXPECT_TRUE(m.model.imageMapName == "COLR");
    EXPECT_EQ(m.model.imageMapSeen, 1);
    ASSERT_EQ(m.model.layerNames->count, 1);
    // The same channel again: the layer is current again, not made twice.
    m.offer(&LwoLoader::computeChunkIMAP, "IMAP", imageMap("BUMP"));
    m.offer(&LwoLoader::computeChunkIMAP, "IMAP", imageMap("COLR"));
    EXPECT_EQ(m.model.layerNames->count, 2);
    EXPECT_TRUE(m.model.imageMapName == "COLR");
    EXPECT_EQ(m.model.surfaceTextureLayers->count, 2);

    // The channel is found wherever it stands in the header.
    Lwo reordered;
    reordered.name("\x80").sub("ENAB", Lwo().u2(1)).sub("AXIS", Lwo().u2(0)).sub("CHAN", Lwo().id("DIFF"));
    m.offer(&LwoLoader::computeChunkIMAP, "IMAP", reordered);
    EXPECT_TRUE(m.model.imageMapName == "DIFF");

    // A channel cut off by the header's end leaves no name.
    Lwo cut;
    // The declared size is 4, but only 2 bytes follow.
    cut.name("\x80").id("CHAN").u2(4).u1('C').u1('O');
    m.offer(&LwoLoader::computeChunkIMAP, "IMAP", cut);
    EXPECT_EQ(m.model.imageMapName.length, 0);
}

TEST(BlockChunks, AttributesGoToTheCurrentLayerAtTheCurrentSurface) {
    BlockModel m;
    LwoLoader& model = m.model;
    for (int p = 0; p <= 6; ++p) {
        Lwo value;
        value.u2(static_cast<unsigned>(p));
        EXPECT_EQ(m.offer(&LwoLoader::computeChunkPROJ, "PROJ", value), 1);
        // Values 0 to 5 are stored as one more; 6 is stored as 0. Only the entry of surface 1
        // changes.
        EXPECT_EQ(m.ints(model.surfaceProjections)->getInt(1), p < 6 ? p + 1 : 0) << p;
    }
    m.offer(&LwoLoader::computeChunkAXIS, "AXIS", Lwo().u2(2));
    // AXIS 2 is stored as 3 at surface 1, and the other surfaces keep 0.
    EXPECT_EQ(intsOf(m.ints(model.textureAxis)), (std::vector<int>{0, 3, 0}));
    // Images count from 1 in the file; 0 is none.
    m.offer(&LwoLoader::computeChunkIMAG, "IMAG", Lwo().u2(1));
    // Surfaces with no image hold -1, and the file's 1 becomes index 0.
    EXPECT_EQ(intsOf(m.ints(model.surfaceImages)), (std::vector<int>{-1, 0, -1}));
    m.offer(&LwoLoader::computeChunkIMAG, "IMAG", Lwo().u2(0));
    EXPECT_EQ(m.ints(model.surfaceImages)->getInt(1), -1);
    // The vx form is also stored as the value minus one.
    m.offer(&LwoLoader::computeChunkIMAG, "IMAG", Lwo().vx(0x10001));
    EXPECT_EQ(m.ints(model.surfaceImages)->getInt(1), 0x10000);

    m.offer(&LwoLoader::computeChunkWRPW, "WRPW", Lwo().f4(2.0f).u2(0));
    m.offer(&LwoLoader::computeChunkWRPH, "WRPH", Lwo().f4(3.0f).u2(0));
    EXPECT_EQ(m.floats(model.textureParameter0)->getFloat(1), 2.0f);
    EXPECT_EQ(m.floats(model.textureParameter1)->getFloat(1), 3.0f);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkCNTR, "CNTR", Lwo().floats(1, 2, 3).u2(0)), 1);
    // 14 is three 4-byte floats plus the trailing u2.
    EXPECT_EQ(m.consumed(), 14);
    EXPECT_EQ(m.floats(model.textureCentreZ)->getFloat(1), 3.0f);
    m.offer(&LwoLoader::computeChunkSIZE, "SIZE", Lwo().floats(4, 5, 6).u2(0));
    EXPECT_EQ(m.floats(model.textureSizeY)->getFloat(1), 5.0f);

    m.offer(&LwoLoader::computeChunkROTA, "ROTA", Lwo().floats(1.0f, 1.5707964f, 0.0f).u2(0));
    // The first case shows the factor applied to each rotation value: 1.0 becomes 57.32484. The
    // second value is therefore checked with a 1e-4 tolerance.
    EXPECT_EQ(m.floats(model.textureRotationX)->getFloat(1), 57.32484f);
    EXPECT_NEAR(m.floats(model.textureRotationY)->getFloat(1), 90.04565f, 1e-4);
    EXPECT_EQ(m.floats(model.textureRotationZ)->getFloat(1), 0.0f);

    // BLOK reads none of its payload; it takes 244 from the extra argument as blockCount and sets
    // blockFlag.
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkBLOK, "BLOK", Lwo().u4(0), 244), 1);
    EXPECT_EQ(model.blockCount, 244);
    EXPECT_EQ(model.blockFlag, 1);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkTMAP, "TMAP", Lwo().u4(0)), 1);
    EXPECT_EQ(model.textureMapFlag, 1);
    EXPECT_EQ(m.consumed(), 0);
}

TEST(BlockChunks, PastTheLastSurfaceOrInTheOtherLayoutNothingIsRead) {
    Lwo payload;
    payload.floats(1, 1, 1).u2(0).u4(0);
    struct Case {
        const char* id;
        Reader reader;
        int consumed;
    };
    const Case cases[] = {{"PROJ", &LwoLoader::computeChunkPROJ, 0}, {"AXIS", &LwoLoader::computeChunkAXIS, 0},
                          {"WRPW", &LwoLoader::computeChunkWRPW, 0}, {"WRPH", &LwoLoader::computeChunkWRPH, 0},
                          {"CNTR", &LwoLoader::computeChunkCNTR, 0}, {"SIZE", &LwoLoader::computeChunkSIZE, 0},
                          {"ROTA", &LwoLoader::computeChunkROTA, 0}, {"IMAG", &LwoLoader::computeChunkIMAG, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BlockModel m;
        // With three surfaces, index 3 is past the last one. Every reader then returns 0 and reads
        // nothing, except IMAG, which still reads its 2-byte index and returns 1.
        m.model.currentSurface = 3;
        EXPECT_EQ(m.offer(c.reader, c.id, payload), c.consumed > 0 ? 1 : 0);
        EXPECT_EQ(m.consumed(), c.consumed);
    }
    const Case lwo2Only[] = {{"BLOK", &LwoLoader::computeChunkBLOK, 0}, {"TMAP", &LwoLoader::computeChunkTMAP, 0},
                             {"IMAP", &LwoLoader::computeChunkIMAP, 0}, {"ROTA", &LwoLoader::computeChunkROTA, 0}};
    for (const Case& c : lwo2Only) {
        SCOPED_TRACE(c.id);
        ImportModel lwob(false);
        lwob.surfaces(1);
        // Without the LWO2 layout these readers reject the chunk before reading any byte.
        EXPECT_EQ(lwob.offer(c.reader, c.id, imageMap("COLR")), 0);
        EXPECT_EQ(lwob.consumed(), 0);
    }
    // A centre for a layer that does not exist reads nothing either.
    ImportModel m(true);
    m.surfaces(1);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkCNTR, "CNTR", payload), 0);
    EXPECT_EQ(m.consumed(), 0);
    // SIZE, unlike CNTR, still reads its 14 bytes and returns 1 when no layer exists.
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkSIZE, "SIZE", payload), 1);
    EXPECT_EQ(m.consumed(), 14);
}
