/*
 * Implements the transparent mapper of TTransparentMapare.h. drawtpolyperspsubtri takes the
 * texture and the corner u and v from the TPolytri and derives the texel mask. It then drops
 * triangles that have no texture or cover no pixel centres, and sets up this instance's edge
 * fields. drawtpolyperspsubtriseg walks rows through drawDividingSegment and hands each pixel to
 * DitheredBlend.
 */
#include "render/TTransparentMapare.h"

#include "render/SpanMapper.h"

// The shared instance; the destructor resets it, so a later getInstance builds a new one.
static TTransparentMapare* tTransparentMapare = nullptr;

FloatArrayList TTransparentMapare::ditherUTabel(4);
FloatArrayList TTransparentMapare::ditherVTabel(4);
FloatArrayList TTransparentMapare::ditherUFinalTabel(4);
FloatArrayList TTransparentMapare::ditherVFinalTabel(4);

namespace {

using Fields = SpanMapper::AttributesWUVNoBlocks<TTransparentMapare>;

// The texel at the coordinates plus the dither offset of the pixel's place
// in its 2 x 2 block; texel 0 is a hole, any other is blended 119/255 over
// the old pixel (the shift arithmetic, the top byte 0).
struct DitheredBlend {
    const unsigned int* texture;
    uint32_t textureWidth;
    uint32_t texelMask;
    float offsetU[4];
    float offsetV[4];
    bool ready;

    // The offsets are copied from the final tables when the blender is built, so a later
    // setMipMapLevel only reaches blenders built after it. ready is false without a texture or
    // with a negative mask.
    explicit DitheredBlend(const TTransparentMapare& m)
        : texture(m.texture), textureWidth(static_cast<uint32_t>(m.textureWidth)),
          texelMask(static_cast<uint32_t>(m.texelMask)), offsetU{}, offsetV{},
          ready(m.texture != nullptr && m.texelMask >= 0) {
        for (int k = 0; k < 4; ++k) {
            offsetU[k] = TTransparentMapare::ditherUFinalTabel.getFloat(k);
            offsetV[k] = TTransparentMapare::ditherVFinalTabel.getFloat(k);
        }
    }

    static unsigned int blendChannel(unsigned int texel, unsigned int old, int shift) {
        const int t = static_cast<int>((texel >> shift) & 0xffu);
        const int o = static_cast<int>((old >> shift) & 0xffu);
        // Multiplying by 257 and shifting by 16 divides by about 255. Worked: texel channel 255
        // over old 0 gives (255 x 119 x 257 + 32768) >> 16 = 119.
        return static_cast<unsigned int>(o + ((((t - o) * 119) * 257 + 32768) >> 16)) << shift;
    }

    void put(unsigned int* pixel, float* depth, int x, int b, float z, float u, float v) const {
        // Bit 0: parity of the column after x; bit 1: parity of the row.
        const int k = ((x + 1) & 1) | ((b & 1) << 1);
        // The four pixels of a 2 x 2 block take the four k values in turn. Worked: x = 4 and b = 1
        // give k = 1 | 2 = 3.
        const unsigned int t =
            texture[SpanMapper::texelIndexAt(u * z + offsetU[k], v * z + offsetV[k], textureWidth, texelMask)];
        if (t == 0) return;
        const unsigned int o = *pixel;
        *pixel = blendChannel(t, o, 16) | blendChannel(t, o, 8) | blendChannel(t, o, 0);
        *depth = z;
    }
};

}  // namespace

TTransparentMapare* TTransparentMapare::getInstance() {
    if (tTransparentMapare == nullptr) tTransparentMapare = new TTransparentMapare();
    return tTransparentMapare;
}

TTransparentMapare::TTransparentMapare()
    : frameBuffer(nullptr), depthBuffer(nullptr), width(0), lastRow(0), textureWidth(0),
      textureHeight(0), dWdx(0.0f), dUdx(0.0f), dVdx(0.0f), dWdy(0.0f), dUdy(0.0f), dVdy(0.0f),
      leftX(0.0f), rightX(0.0f), leftW(0.0f), leftU(0.0f), leftV(0.0f), leftXStep(0.0f),
      rightXStep(0.0f), stepW(0.0f), stepU(0.0f), stepV(0.0f), texture(nullptr), mipMapLevel(0.0f),
      texelMask(-1) {
    SpanMapper::fillDitherTables(ditherUTabel, ditherVTabel, ditherUFinalTabel, ditherVFinalTabel);
}

TTransparentMapare::~TTransparentMapare() {
    if (tTransparentMapare == this) tTransparentMapare = nullptr;
}

void TTransparentMapare::drawtpolyperspsubtri(TPolytri* tri) {
    texture = tri->texture;
    // The texture and mask are stored before the checks below, so a rejected triangle still leaves
    // them set.
    texelMask = SpanMapper::texelMaskFor(texture, textureWidth, textureHeight);
    if (texelMask < 0) return;
    // Corners within one row or one column of pixel centres cover none.
    const int row1 = SpanMapper::truncToInt(tri->y1 + 0.5f);
    const int col1 = SpanMapper::truncToInt(tri->x1 + 0.5f);
    // For positive y, truncToInt(y + 0.5) rounds to the nearest row. Worked: y values 10.1, 10.3
    // and 10.45 all give row 10, so the triangle returns here. With 10.6 as the third value, that
    // corner gives 11 and the check passes.
    if (row1 == SpanMapper::truncToInt(tri->y2 + 0.5f) && row1 == SpanMapper::truncToInt(tri->y3 + 0.5f)) return;
    if (col1 == SpanMapper::truncToInt(tri->x2 + 0.5f) && col1 == SpanMapper::truncToInt(tri->x3 + 0.5f)) return;
    const float value[3][3] = {{1.0f, tri->u1, tri->v1}, {1.0f, tri->u2, tri->v2}, {1.0f, tri->u3, tri->v3}};
    SpanMapper::setUpTriangle<Fields>(*this, *tri, value);
}

void TTransparentMapare::drawtpolyperspsubtriseg(int firstRow, int endRow) {
    SpanMapper::drawDividingSegment<DitheredBlend>(*this, firstRow, endRow);
}

// Unlike the other mappers, this one takes no second level.
void TTransparentMapare::setMipMapLevel(float level) {
    SpanMapper::rescaleDitherTables(level, &mipMapLevel, ditherUTabel, ditherVTabel, ditherUFinalTabel,
                                    ditherVFinalTabel);
}
