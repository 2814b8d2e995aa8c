// The surface sub-chunks: colour, specularity, transparency, smoothing and
// the LWOB texture description.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

template <typename T>
void addLayerList(ObjectLinkedList<T>* lists, const char* name, int n) {
    lists->addLast(new T(n), String(name));
}

// A texture layer with a slot per surface in every per-layer list, as the
// texture layers of an import have them.
void addLayer(LwoLoader& model, const char* name) {
    // The slot count is read from surfaceCount, so surfaces() must run before addLayer.
    int n = model.surfaceCount;
    addLayerList(model.surfaceProjections, name, n);
    addLayerList(model.textureAxis, name, n);
    addLayerList(model.textureWrapX, name, n);
    addLayerList(model.textureWrapY, name, n);
    addLayerList(model.textureParameter0, name, n);
    addLayerList(model.textureParameter1, name, n);
    addLayerList(model.textureCentreX, name, n);
    addLayerList(model.textureCentreY, name, n);
    addLayerList(model.textureCentreZ, name, n);
    addLayerList(model.textureSizeX, name, n);
    addLayerList(model.textureSizeY, name, n);
    addLayerList(model.textureSizeZ, name, n);
}

// An LWOB model with three surfaces, the colour and bump layers, and the
// cursors of every per-layer list on surface 1.
struct LwobSurfaces : ImportModel {
    // The layers are added in this order, so layer index 0 is "COLR" and 1 is "BUMP" in layerInt
    // and layerFloat.
    LwobSurfaces() : ImportModel(false) {
        surfaces(3);
        addLayer(model, "COLR");
        addLayer(model, "BUMP");
        // The texture chunk readers store at each list's internIndex. The float lists and the int
        // lists are set in two loops because each braced list of pointers needs a single element
        // type. surfaceTransparency is included because VTRN also writes at its cursor.
        for (auto* lists : {model.textureParameter0, model.textureParameter1, model.textureCentreX,
                            model.textureCentreY, model.textureCentreZ, model.textureSizeX, model.textureSizeY,
                            model.textureSizeZ, model.surfaceTransparency})
            for (int i = 0; i < lists->count; ++i) lists->getObject(i)->internIndex = 1;
        for (auto* lists : {model.surfaceProjections, model.textureAxis, model.textureWrapX, model.textureWrapY})
            for (int i = 0; i < lists->count; ++i) lists->getObject(i)->internIndex = 1;
    }
    int layerInt(ObjectLinkedList<IntArrayList>* lists, int layer, int surface) {
        return lists->getObject(layer)->getInt(surface);
    }
    float layerFloat(ObjectLinkedList<FloatArrayList>* lists, int layer, int surface) {
        return lists->getObject(layer)->getFloat(surface);
    }
};

// Two big-endian bytes, as FLAG, TFLG and the other 16-bit chunks read them.
Lwo shortPayload(unsigned value) {
    Lwo payload;
    payload.u2(value);
    return payload;
}

}  // namespace

TEST(SurfaceChunks, ColourPacksRedGreenBlueAboveAZeroByte) {
    struct Case {
        const char* what;
        bool lwo2;
        Lwo payload;
        unsigned colour;
        int consumed;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Lwo lwob;
    lwob.u1(0xC8).u1(0x64).u1(0x32).u1(0x00);
    // Each LWO2 channel is scaled by 255 and truncated (0.5 gives 0x7F). Values above 1 clamp to
    // 0xFF, while negatives and NaN give 0. Red goes in the top byte and the low byte stays 0.
    // LWO2 reads 14 bytes (12 of floats and a 2-byte envelope); LWOB reads 4 raw bytes.
    const Case cases[] = {
        {"LWO2 1, 0.5, 0", true, lwotest::lwo2Colour(1.0f, 0.5f, 0.0f), 0xFF7F0000u, 14},
        {"LWO2 above 1", true, lwotest::lwo2Colour(2.0f, 1.0f, 1.0f), 0xFFFFFF00u, 14},
        {"LWO2 below 0 and NaN", true, lwotest::lwo2Colour(-0.5f, 0.5f, nan), 0x007F0000u, 14},
        {"LWOB bytes", false, lwob, 0xC8643200u, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImportModel m(c.lwo2);
        m.surfaces(2);
        m.model.currentSurface = 1;
        EXPECT_EQ(m.offer(&LwoLoader::computeChunkCOLR, "COLR", c.payload), 1);
        EXPECT_EQ(m.consumed(), c.consumed);
        // Only currentSurface's slot is written; surface 0 keeps -1.
        EXPECT_EQ(intsOf(first(m.model.polygonColour)), (std::vector<int>{-1, static_cast<int>(c.colour)}));
    }
}

TEST(SurfaceChunks, SurfaceValuesGoToTheCurrentSurface) {
    ImportModel m(true);
    m.surfaces(2);
    m.model.currentSurface = 1;
    Lwo value;
    value.f4(0.25f).u2(0);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkSPEC, "SPEC", value), 1);
    // SPEC reads the float and its 2-byte envelope.
    EXPECT_EQ(m.consumed(), 6);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkTRAN, "TRAN", value), 1);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkSMAN, "SMAN", value), 1);
    // SMAN reads only the 4-byte angle, and a non-zero angle sets the surface's flag to 1.
    EXPECT_EQ(m.consumed(), 4);
    EXPECT_EQ(floatsOf(first(m.model.surfaceSpecular)), (std::vector<float>{0.0f, 0.25f}));
    EXPECT_EQ(floatsOf(first(m.model.surfaceTransparency)), (std::vector<float>{0.0f, 0.25f}));
    EXPECT_EQ(intsOf(m.model.surfaceFlags), (std::vector<int>{0, 1}));

    struct Flag {
        unsigned flags;
        int smoothing;
    };
    // Only the 0x4 bit decides LWOB smoothing: 0x0004 and 0xFFFF give 1, while 0x0003 gives 0.
    for (Flag f : {Flag{0x0004, 1}, Flag{0x0003, 0}, Flag{0xFFFF, 1}}) {
        ImportModel lwob(false);
        lwob.surfaces(1);
        EXPECT_EQ(lwob.offer(&LwoLoader::computeChunkFLAG, "FLAG", shortPayload(f.flags)), 1);
        EXPECT_EQ(intsOf(lwob.model.surfaceFlags), (std::vector<int>{f.smoothing})) << f.flags;
    }
}

TEST(SurfaceChunks, PastTheLastSurfaceNothingIsRead) {
    Lwo payload;
    payload.f4(1.0f).f4(1.0f).f4(1.0f).u2(0);
    struct Case {
        const char* id;
        Reader reader;
        bool lwo2;
    };
    const Case cases[] = {{"COLR", &LwoLoader::computeChunkCOLR, true}, {"COLR", &LwoLoader::computeChunkCOLR, false},
                          {"SPEC", &LwoLoader::computeChunkSPEC, true}, {"TRAN", &LwoLoader::computeChunkTRAN, true},
                          {"FLAG", &LwoLoader::computeChunkFLAG, false}, {"SMAN", &LwoLoader::computeChunkSMAN, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ImportModel m(c.lwo2);
        m.surfaces(2);
        // With two surfaces, index 2 is past the last one; each reader then returns 0 and consumes
        // none of the payload.
        m.model.currentSurface = 2;
        EXPECT_EQ(m.offer(c.reader, c.id, payload), 0);
        EXPECT_EQ(m.consumed(), 0);
    }
}

TEST(SurfaceChunks, TextureTypeChoosesTheLayerAndProjection) {
    LwobSurfaces m;
    Lwo planar;
    planar.name("Planar Image Map");
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkCTEX, "CTEX", planar), 1);
    // "Planar Image Map" is 16 characters, plus a NUL and a pad byte, making 18 bytes.
    EXPECT_EQ(m.consumed(), 18);
    EXPECT_EQ(m.model.currentChannel, 0);
    // The projection goes to the chunk's layer at cursor surface 1: planar 1, spherical 3,
    // cylindrical 2, and a procedural name 0.
    EXPECT_EQ(m.layerInt(m.model.surfaceProjections, 0, 1), 1);

    Lwo spherical;
    spherical.name("Spherical Image Map");
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkBTEX, "BTEX", spherical), 1);
    EXPECT_EQ(m.model.currentChannel, 1);
    EXPECT_EQ(m.layerInt(m.model.surfaceProjections, 1, 1), 3);
    // The texture settings that follow address the bump layer.
    Lwo centre;
    centre.floats(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkTCTR, "TCTR", centre), 1);
    EXPECT_EQ(m.layerFloat(m.model.textureCentreX, 1, 1), 1.0f);
    EXPECT_EQ(m.layerFloat(m.model.textureCentreY, 1, 1), 2.0f);
    EXPECT_EQ(m.layerFloat(m.model.textureCentreZ, 1, 1), 3.0f);
    // The centre lands only in the bump layer, because BTEX switched currentChannel to 1.
    EXPECT_EQ(m.layerFloat(m.model.textureCentreX, 0, 1), 0.0f);

    Lwo procedural;
    procedural.name("Fractal Noise");
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkCTEX, "CTEX", procedural), 1);
    EXPECT_EQ(m.layerInt(m.model.surfaceProjections, 0, 1), 0);
    Lwo cylinder;
    cylinder.name("Cylindrical Image Map");
    m.offer(&LwoLoader::computeChunkCTEX, "CTEX", cylinder);
    EXPECT_EQ(m.layerInt(m.model.surfaceProjections, 0, 1), 2);

    // Without a bump layer BTEX reads nothing.
    ImportModel bare(false);
    bare.surfaces(1);
    addLayer(bare.model, "COLR");
    // With only the colour layer present, BTEX fails without reading and without changing
    // currentChannel.
    EXPECT_EQ(bare.offer(&LwoLoader::computeChunkBTEX, "BTEX", planar), 0);
    EXPECT_EQ(bare.consumed(), 0);
    EXPECT_EQ(bare.model.currentChannel, 0);
}

TEST(SurfaceChunks, TextureSettingsGoToTheCursorOfTheCurrentLayer) {
    LwobSurfaces m;
    Lwo size;
    size.floats(4.0f, 5.0f, 6.0f);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkTSIZ, "TSIZ", size), 1);
    // A fresh LwobSurfaces is on channel 0, so only cursor slot 1 of the colour layer changes.
    EXPECT_EQ(floatsOf(m.model.textureSizeZ->getObject(0)), (std::vector<float>{0.0f, 6.0f, 0.0f}));

    struct Axis {
        unsigned flags;
        int axis;
    };
    // The flag bits map as 0x1 to 1, 0x2 to 2 and 0x4 to 3. With both 0x2 and 0x4 set, 3 wins;
    // 0x41 still gives 1; no axis bit gives 4, which the projection code treats as no axis.
    for (Axis a : {Axis{0x0006, 3}, Axis{0x0000, 4}, Axis{0x0002, 2}, Axis{0x0041, 1}}) {
        EXPECT_EQ(m.offer(&LwoLoader::computeChunkTFLG, "TFLG", shortPayload(a.flags)), 1);
        EXPECT_EQ(m.layerInt(m.model.textureAxis, 0, 1), a.axis) << a.flags;
    }

    // Wrap modes are signed.
    Lwo wrap;
    // 0xFFFF and 0x8000 are read as signed 16-bit values, hence -1 and -32768.
    wrap.u2(0xFFFF).u2(0x8000);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkTWRP, "TWRP", wrap), 1);
    EXPECT_EQ(m.layerInt(m.model.textureWrapX, 0, 1), -1);
    EXPECT_EQ(m.layerInt(m.model.textureWrapY, 0, 1), -32768);

    Lwo amount;
    amount.f4(2.5f);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkTFP0, "TFP0", amount), 1);
    // Clears the bytes so the same writer can build the next 4-byte payload.
    amount.bytes.clear();
    amount.f4(0.5f);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkTFP1, "TFP1", amount), 1);
    EXPECT_EQ(m.layerFloat(m.model.textureParameter0, 0, 1), 2.5f);
    EXPECT_EQ(m.layerFloat(m.model.textureParameter1, 0, 1), 0.5f);
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkVTRN, "VTRN", amount), 1);
    EXPECT_EQ(floatsOf(first(m.model.surfaceTransparency)), (std::vector<float>{0.0f, 0.5f, 0.0f}));

    // A cursor past the last surface stores nothing and reads nothing.
    m.model.textureSizeX->getObject(0)->internIndex = 3;
    EXPECT_EQ(m.offer(&LwoLoader::computeChunkTSIZ, "TSIZ", size), 0);
    EXPECT_EQ(m.consumed(), 0);
}

TEST(SurfaceChunks, ImageNamesBecomeTexturePaths) {
    struct Case {
        const char* name;
        const char* path;
    };
    // The same base name as an LWO2 clip's: after the last "/" or "\\",
    // before the last "."; a name ending in a separator has none.
    const Case cases[] = {
        {"C:\\Images\\wood.iff", "data/texturer/wood.rgb"},
        {"C:\\Images\\wood.final.iff", "data/texturer/wood.final.rgb"},
        {"x/wood.final.tga", "data/texturer/wood.final.rgb"},
        {"uvtest.png", "data/texturer/uvtest.rgb"},
        {"Images/wood", "data/texturer/wood.rgb"},
        {"C:\\Images\\wood", "data/texturer/wood.rgb"},
        {"C:\\Images\\", "data/texturer/.rgb"},
        {"Images/", "data/texturer/.rgb"},
        {"", "data/texturer/.rgb"},
        {"C:\\Work:Images/wood.iff", "data/texturer/wood.rgb"},
        // Only the cut name becomes a path, so absolute names and names
        // that climb out stay in the texture folder, and a cut name that is
        // a step up gets no name.
        {"x\\../../etc/foo.y", "data/texturer/foo.rgb"},
        {"/abs/foo.iff", "data/texturer/foo.rgb"},
        {"\\abs\\foo", "data/texturer/foo.rgb"},
        {"C:\\foo", "data/texturer/foo.rgb"},
        {"a/../../foo", "data/texturer/foo.rgb"},
        {"..\\foo", "data/texturer/foo.rgb"},
        {"sub/foo", "data/texturer/foo.rgb"},
        {"x\\...iff", "data/texturer/.rgb"},
        {"x\\..wood.iff", "data/texturer/..wood.rgb"},
    };
    // Each TIMG appends one path, so the paths line up with the cases by index.
    ImportModel m(false);
    m.surfaces(1);
    for (const Case& c : cases) {
        Lwo payload;
        payload.name(c.name);
        EXPECT_EQ(m.offer(&LwoLoader::computeChunkTIMG, "TIMG", payload), 1);
    }
    // Asserted rather than expected, so that getString below never indexes past the list.
    ASSERT_EQ(m.model.imagePaths->count, static_cast<int>(sizeof cases / sizeof cases[0]));
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        EXPECT_TRUE(m.model.imagePaths->getString(static_cast<int>(i)) == cases[i].path) << cases[i].name;
    }
}
