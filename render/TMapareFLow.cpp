/*
 * Connects the low-precision texture mapper to the shared span code through the W, U and V
 * attribute set, per-pixel depth and the texel-word writer. Each triangle first stores its texture
 * and a texel mask derived from the stored texture size, then sets W, U and V up in the instance's
 * fields. Segments draw rows from that state, so setup must run first.
 */
#include "render/TMapareFLow.h"

#include "render/SpanMapper.h"

static TMapareFLow* tMapareF = nullptr;

FloatArrayList TMapareFLow::ditherUTabel(4);
FloatArrayList TMapareFLow::ditherVTabel(4);
FloatArrayList TMapareFLow::ditherUFinalTabel(4);
FloatArrayList TMapareFLow::ditherVFinalTabel(4);

namespace {

using Fields = SpanMapper::AttributesWUV<TMapareFLow>;

}  // namespace

TMapareFLow* TMapareFLow::getInstance() {
    if (tMapareF == nullptr) tMapareF = new TMapareFLow();
    return tMapareF;
}

TMapareFLow::TMapareFLow()
    : frameBuffer(nullptr), depthBuffer(nullptr), width(0), lastRow(0),
      textureWidth(0), textureHeight(0),
      dWdx(0.0f), dUdx(0.0f), dVdx(0.0f), dWdy(0.0f), dUdy(0.0f), dVdy(0.0f),
      leftX(0.0f), rightX(0.0f), leftW(0.0f), leftU(0.0f), leftV(0.0f),
      leftXStep(0.0f), rightXStep(0.0f), stepW(0.0f), stepU(0.0f), stepV(0.0f),
      texture(nullptr), mipMapLevel(0.0f), texelMask(-1),
      dWdx16(0.0f), dUdx16(0.0f), dVdx16(0.0f), mipMapSecondLevel(0.0f) {
    SpanMapper::fillDitherTables(ditherUTabel, ditherVTabel, ditherUFinalTabel, ditherVFinalTabel);
}

TMapareFLow::~TMapareFLow() {
    if (tMapareF == this) tMapareF = nullptr;
}

void TMapareFLow::drawtpolyperspsubtri(TPolytri* tri) {
    texture = tri->texture;
    // texelMaskFor reads textureWidth and textureHeight as they are stored, so the caller must set
    // them for this texture before the call.
    texelMask = SpanMapper::texelMaskFor(texture, textureWidth, textureHeight);
    if (texelMask < 0) return;
    // Each corner carries 1 for W beside its u and v, already in texels.
    const float value[3][3] = {{1.0f, tri->u1, tri->v1}, {1.0f, tri->u2, tri->v2}, {1.0f, tri->u3, tri->v3}};
    SpanMapper::setUpTriangle<Fields>(*this, *tri, value);
}

void TMapareFLow::drawtpolyperspsubtriseg(int firstRow, int endRow) {
    // PerPixelDepth is used even though this is the low-precision class, so its pixels and depths
    // match the medium twin's.
    SpanMapper::drawSegment<Fields, SpanMapper::PerPixelDepth, SpanMapper::TexelWord>(*this, firstRow, endRow);
}

void TMapareFLow::setMipMapLevel(float level, float second) {
    mipMapSecondLevel = second;
    SpanMapper::rescaleDitherTables(level, &mipMapLevel, ditherUTabel, ditherVTabel, ditherUFinalTabel,
                                    ditherVFinalTabel);
}
