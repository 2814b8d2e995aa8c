/*
 * Draws a perspective-textured triangle whose texels are blended over the frame, leaving holes
 * where a texel is 0. drawtpolyperspsubtri takes the texture and the corner u and v from the
 * TPolytri and sets up this instance's edge fields. drawtpolyperspsubtriseg then fills rows from
 * those fields, so it belongs after a set-up that did not return early. The dither tables belong
 * to the class; construction fills them and setMipMapLevel rescales them.
 */
#include "render/TTMapareFMedium.h"

#include "render/SpanMapper.h"

// The shared instance, built by getInstance.
static TTMapareFMedium* tMapareF = nullptr;

FloatArrayList TTMapareFMedium::ditherUTabel(4);
FloatArrayList TTMapareFMedium::ditherVTabel(4);
FloatArrayList TTMapareFMedium::ditherUFinalTabel(4);
FloatArrayList TTMapareFMedium::ditherVFinalTabel(4);

namespace {

using Fields = SpanMapper::AttributesWUV<TTMapareFMedium>;

// Texel 0 is a hole; any other texel is blended over the old pixel channel
// by channel with weight 30583/65536. The shift is arithmetic, so a channel
// that darkens rounds toward minus infinity; the sum stays within 0 to 255.
struct TexelBlend {
    SpanMapper::TexelWord texels;
    bool ready;

    // ready copies the texel reader's own flag.
    explicit TexelBlend(const TTMapareFMedium& m) : texels(m), ready(texels.ready) {}

    static unsigned int blendChannel(unsigned int texel, unsigned int old, int shift) {
        const int t = static_cast<int>((texel >> shift) & 0xffu);
        const int o = static_cast<int>((old >> shift) & 0xffu);
        // Worked: texel channel 255 over old 0 gives (255 x 30583 + 32768) >> 16 = 119. Texel
        // channel 0 over old 255 gives 255 - 119 = 136.
        return static_cast<unsigned int>(o + (((t - o) * 30583 + 32768) >> 16)) << shift;
    }

    void put(unsigned int* pixel, float* depth, float d, const uint32_t* f) const {
        const unsigned int t = texels.texel(f);
        if (t == 0) return;
        // Depth is written only when a texel is drawn, so a hole keeps the old depth as well as
        // the old pixel.
        const unsigned int o = *pixel;
        *pixel = blendChannel(t, o, 16) | blendChannel(t, o, 8) | blendChannel(t, o, 0);
        *depth = d;
    }
};

}  // namespace

TTMapareFMedium* TTMapareFMedium::getInstance() {
    if (tMapareF == nullptr) tMapareF = new TTMapareFMedium();
    return tMapareF;
}

TTMapareFMedium::TTMapareFMedium()
    : frameBuffer(nullptr), depthBuffer(nullptr), width(0), lastRow(0),
      textureWidth(0), textureHeight(0),
      dWdx(0.0f), dUdx(0.0f), dVdx(0.0f), dWdy(0.0f), dUdy(0.0f), dVdy(0.0f),
      leftX(0.0f), rightX(0.0f), leftW(0.0f), leftU(0.0f), leftV(0.0f),
      leftXStep(0.0f), rightXStep(0.0f), stepW(0.0f), stepU(0.0f), stepV(0.0f),
      texture(nullptr), mipMapLevel(0.0f), texelMask(-1),
      dWdx16(0.0f), dUdx16(0.0f), dVdx16(0.0f), mipMapSecondLevel(0.0f) {
    SpanMapper::fillDitherTables(ditherUTabel, ditherVTabel, ditherUFinalTabel, ditherVFinalTabel);
}

TTMapareFMedium::~TTMapareFMedium() {
    // Deleting any instance other than the shared one leaves the pointer alone.
    if (tMapareF == this) tMapareF = nullptr;
}

void TTMapareFMedium::drawtpolyperspsubtri(TPolytri* tri) {
    texture = tri->texture;
    texelMask = SpanMapper::texelMaskFor(texture, textureWidth, textureHeight);
    // A negative mask means there is no usable texture or size. Returning here skips
    // setUpTriangle, so the edge fields keep what the previous triangle left.
    if (texelMask < 0) return;
    // There is one row per corner: a constant 1, then the corner's u and v, in the order of the W,
    // U and V attributes of Fields.
    const float value[3][3] = {{1.0f, tri->u1, tri->v1}, {1.0f, tri->u2, tri->v2}, {1.0f, tri->u3, tri->v3}};
    SpanMapper::setUpTriangle<Fields>(*this, *tri, value);
}

void TTMapareFMedium::drawtpolyperspsubtriseg(int firstRow, int endRow) {
    SpanMapper::drawSegment<Fields, SpanMapper::PerPixelDepth, TexelBlend>(*this, firstRow, endRow);
}

void TTMapareFMedium::setMipMapLevel(float level, float second) {
    // second is only stored; the rescale gets level and the address of mipMapLevel.
    mipMapSecondLevel = second;
    SpanMapper::rescaleDitherTables(level, &mipMapLevel, ditherUTabel, ditherVTabel, ditherUFinalTabel,
                                    ditherVFinalTabel);
}
