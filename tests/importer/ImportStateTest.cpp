// The importer's lists after init, and what every chunk reader shares: a
// foreign id or the other layout reads nothing, names are padded to an even
// length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImportFixture.h"
#include "foundation/StringArrayList.h"
#include "foundation/StringLinkedList.h"

using importtest::ImportModel;
using importtest::Reader;
using lwotest::Lwo;

namespace {

// Fails unless the list holds exactly one element, named "COLR", whose inner list is empty; the
// ASSERT checks end only this helper, not the test, and SCOPED_TRACE tags each failure with name
// so the calling test shows which list failed.
template <typename Inner>
void expectOneEmptyColrElement(ObjectLinkedList<Inner>* list, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count, 1);
    ASSERT_NE(list->head->name, nullptr);
    EXPECT_TRUE(*list->head->name == "COLR");
    ASSERT_NE(list->head->object, nullptr);
    EXPECT_EQ(list->head->object->count, 0);
}

// A chunk id paired with its reader; the tests offer the id itself, "XXXX" and the id with "S"
// appended.
struct NamedReader {
    const char* id;
    Reader reader;
};

// READER(PNTS) becomes NamedReader{"PNTS", &LwoLoader::computeChunkPNTS}, so the id is always the
// reader's own name suffix.
#define READER(name) NamedReader{#name, &LwoLoader::computeChunk##name}

std::vector<NamedReader> everyReader() {
    // TAGS is spelled out because its reader, computeChunkSRFSORTAGS, does not have the
    // computeChunk<id> form the macro builds; nineteen readers in all.
    return {READER(PNTS), READER(POLS), READER(PTAG), NamedReader{"TAGS", &LwoLoader::computeChunkSRFSORTAGS},
            READER(COLR), READER(SPEC), READER(TRAN), READER(VTRN), READER(FLAG), READER(SMAN),
            READER(CTEX), READER(BTEX), READER(TCTR), READER(TSIZ), READER(TFLG), READER(TWRP),
            READER(TFP0), READER(TFP1), READER(TIMG)};
}

}  // namespace

// The constructor already ran init once, so this checks the lists a repeated init leaves.
TEST(ImportState, InitMakesEveryMapListWithOneEmptyColrElement) {
    ImportModel m(true);
    LwoLoader& model = m.model;
    // A second init replaces the lists (the sanitizer build sees no leak).
    model.init();

    expectOneEmptyColrElement(model.vmapFloats1, "u of the UV maps");
    expectOneEmptyColrElement(model.vmapFloats2, "v of the UV maps");
    expectOneEmptyColrElement(model.vmapInts1, "points of the UV maps");
    expectOneEmptyColrElement(model.vmapFloats3, "weights");
    expectOneEmptyColrElement(model.vmapInts2, "points of the weight maps");
    expectOneEmptyColrElement(model.vmapNames, "colour map names");
    expectOneEmptyColrElement(model.vmapColours1, "colour map colours");
    expectOneEmptyColrElement(model.vmapColours2, "colour map points");
    expectOneEmptyColrElement(model.vmadNames, "discontinuous UV map names");
    expectOneEmptyColrElement(model.rgbVmadNames, "discontinuous colour map names");
    expectOneEmptyColrElement(model.rgbVmadInts1, "discontinuous colours");
    expectOneEmptyColrElement(model.vmadFloats1, "discontinuous u");
    expectOneEmptyColrElement(model.vmadFloats2, "discontinuous v");
    expectOneEmptyColrElement(model.vmadInts1, "discontinuous UV points");
    expectOneEmptyColrElement(model.vmadInts2, "discontinuous UV polygons");
    expectOneEmptyColrElement(model.rgbVmadInts2, "discontinuous colour points");
    expectOneEmptyColrElement(model.rgbVmadInts3, "discontinuous colour polygons");

    // Unlike the lists above, vertexMapNames is expected to stay null.
    EXPECT_EQ(model.vertexMapNames, nullptr);
    ASSERT_NE(model.surfaceVertexColours, nullptr);
    EXPECT_EQ(model.surfaceVertexColours->count, 0);
    for (StringLinkedList* names : {model.surfaceNames, model.partNames, model.layerNames}) {
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(names->count, 0);
    }
    ASSERT_NE(model.modelTextures, nullptr);
    EXPECT_EQ(model.modelTextures->count, 0);
    // The three texture layer lists have different types, so they are compared as void pointers to
    // share one loop.
    for (const void* list : {static_cast<const void*>(model.textureLayerIndices),
                             static_cast<const void*>(model.textureLayerInts),
                             static_cast<const void*>(model.textureLayerImages)}) {
        EXPECT_NE(list, nullptr);
    }
    // init leaves the state alone.
    EXPECT_EQ(model.surfaceCount, 0);
    EXPECT_EQ(model.currentSurface, 0);
    EXPECT_EQ(model.currentChannel, 0);
    // The constructor set lwo2Mode after its own init, so 1 here shows the second init did not
    // reset it.
    EXPECT_EQ(model.lwo2Mode, 1);
}

// Each reader, in both layouts and with two surfaces present, must return 0 and leave the cursor
// at 0 for a chunk id that is not its own.
TEST(ImportState, AReaderOfferedAnotherChunkReadsNothing) {
    Lwo payload;
    payload.u4(0x11223344).u4(0x55667788).u4(0).u4(0);
    for (const NamedReader& named : everyReader()) {
        for (bool lwo2 : {true, false}) {
            SCOPED_TRACE(std::string(named.id) + (lwo2 ? " LWO2" : " LWOB"));
            ImportModel m(lwo2);
            m.surfaces(2);
            EXPECT_EQ(m.offer(named.reader, "XXXX", payload), 0);
            EXPECT_EQ(m.consumed(), 0);
            // A name that only begins like the reader's is another name.
            std::string longer = std::string(named.id) + "S";
            // For PNTS this offers "PNTSS", which must not match on its first four letters.
            EXPECT_EQ(m.offer(named.reader, longer.c_str(), payload), 0);
            EXPECT_EQ(m.consumed(), 0);
        }
    }
}

// The 10-byte payload is a float, a u2 and a u4. SPEC, TRAN and SMAN accept it only under LWO2,
// and FLAG only under LWOB; a refusing reader reads nothing.
TEST(ImportState, ReadersOfOneLayoutReadNothingInTheOther) {
    Lwo payload;
    payload.f4(1.0f).u2(0).u4(0);
    const NamedReader lwo2Only[] = {READER(SPEC), READER(TRAN), READER(SMAN)};
    for (const NamedReader& named : lwo2Only) {
        SCOPED_TRACE(named.id);
        ImportModel lwob(false);
        lwob.surfaces(1);
        EXPECT_EQ(lwob.offer(named.reader, named.id, payload), 0);
        EXPECT_EQ(lwob.consumed(), 0);
        ImportModel lwo2(true);
        lwo2.surfaces(1);
        EXPECT_EQ(lwo2.offer(named.reader, named.id, payload), 1);
    }
    ImportModel lwo2(true);
    lwo2.surfaces(1);
    EXPECT_EQ(lwo2.offer(&LwoLoader::computeChunkFLAG, "FLAG", payload), 0);
    EXPECT_EQ(lwo2.consumed(), 0);
    ImportModel lwob(false);
    lwob.surfaces(1);
    EXPECT_EQ(lwob.offer(&LwoLoader::computeChunkFLAG, "FLAG", payload), 1);
}

TEST(ImportState, NamesTakeAnEvenNumberOfBytes) {
    struct Case {
        const char* name;
        int bytes;
    };
    // Name and NUL, plus a pad byte when the length without the NUL is even.
    const Case cases[] = {{"abc", 4}, {"abcd", 6}, {"abcde", 6}, {"", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportModel m(true);
        Lwo payload;
        // The trailing u4 gives the reader bytes past the name, so reading too far shows up in
        // consumed().
        payload.name(c.name).u4(0xAAAAAAAA);
        EXPECT_EQ(m.offer(&LwoLoader::computeChunkTIMG, "TIMG", payload), 1);
        // The bytes read must equal the padded name length alone.
        EXPECT_EQ(m.consumed(), c.bytes);
    }
}
