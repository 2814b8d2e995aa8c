/*
 * Sets up the exact-division texture mapper. Each triangle takes its texture from the TPolytri and
 * derives a texel mask from the stored texture size, then W, U and V are set up across the
 * triangle. Rows are drawn by drawDividingSegment with the TexelAtZ writer, which reads the
 * texture and mask that setup stored. Setup must therefore run before the segments of the same
 * triangle.
 */
#include "render/TMapare.h"

#include "render/SpanMapper.h"

static TMapare* tmapare = nullptr;

FloatArrayList TMapare::ditherUTabel(4);
FloatArrayList TMapare::ditherVTabel(4);
FloatArrayList TMapare::ditherUFinalTabel(4);
FloatArrayList TMapare::ditherVFinalTabel(4);

namespace {

using Fields = SpanMapper::AttributesWUVNoBlocks<TMapare>;

// The pixel becomes the texel word at the truncated coordinates.
struct TexelAtZ {
    const unsigned int* texture;
    uint32_t textureWidth;
    uint32_t texelMask;
    bool ready;

    explicit TexelAtZ(const TMapare& m)
        : texture(m.texture), textureWidth(static_cast<uint32_t>(m.textureWidth)),
          texelMask(static_cast<uint32_t>(m.texelMask)), ready(m.texture != nullptr && m.texelMask >= 0) {}

    // Multiplying u and v by z gives the texel coordinates, which texelIndexAt masks to the
    // texture. The stored depth is z itself, not 65536 z, and the two int arguments go unused.
    void put(unsigned int* pixel, float* depth, int, int, float z, float u, float v) const {
        *pixel = texture[SpanMapper::texelIndexAt(u * z, v * z, textureWidth, texelMask)];
        *depth = z;
    }
};

}  // namespace

TMapare* TMapare::getInstance() {
    if (tmapare == nullptr) tmapare = new TMapare();
    return tmapare;
}

TMapare::TMapare()
    : frameBuffer(nullptr), depthBuffer(nullptr), width(0), lastRow(0), textureWidth(0),
      textureHeight(0), dWdx(0.0f), dUdx(0.0f), dVdx(0.0f), dWdy(0.0f), dUdy(0.0f), dVdy(0.0f),
      leftX(0.0f), rightX(0.0f), leftW(0.0f), leftU(0.0f), leftV(0.0f), leftXStep(0.0f),
      rightXStep(0.0f), stepW(0.0f), stepU(0.0f), stepV(0.0f), texture(nullptr), mipMapLevel(0.0f),
      texelMask(-1) {
    SpanMapper::fillDitherTables(ditherUTabel, ditherVTabel, ditherUFinalTabel, ditherVFinalTabel);
}

TMapare::~TMapare() {
    if (tmapare == this) tmapare = nullptr;
}

void TMapare::drawtpolyperspsubtri(TPolytri* tri) {
    texture = tri->texture;
    texelMask = SpanMapper::texelMaskFor(texture, textureWidth, textureHeight);
    // A negative mask means this texture and size cannot be drawn, so the triangle returns before
    // setUpTriangle is reached.
    if (texelMask < 0) return;
    // Each corner carries 1 for W beside its u and v in texels.
    const float value[3][3] = {{1.0f, tri->u1, tri->v1}, {1.0f, tri->u2, tri->v2}, {1.0f, tri->u3, tri->v3}};
    SpanMapper::setUpTriangle<Fields>(*this, *tri, value);
}

void TMapare::drawtpolyperspsubtriseg(int firstRow, int endRow) {
    SpanMapper::drawDividingSegment<TexelAtZ>(*this, firstRow, endRow);
}

void TMapare::setMipMapLevel(float level) {
    SpanMapper::rescaleDitherTables(level, &mipMapLevel, ditherUTabel, ditherVTabel, ditherUFinalTabel,
                                    ditherVFinalTabel);
}
