/*
 * Implements the per-corner RGB lit textured mapper of TUVGRGBMapareFLow.h. Set-up passes the
 * clipped triangle and its channel record to setUpTexturedFromChannels with the W, U, V, R, G and
 * B attributes. Rows go through drawSegment with PerBlockDepth and RGBLitTexel. Only the depth
 * policy differs from TUVGRGBMapareFMedium's first segment call.
 */
#include "render/TUVGRGBMapareFLow.h"

#include "render/SpanMapper.h"

// The shared instance; the destructor resets it.
static TUVGRGBMapareFLow* tMapareF = nullptr;

FloatArrayList TUVGRGBMapareFLow::ditherUTabel(4);
FloatArrayList TUVGRGBMapareFLow::ditherVTabel(4);
FloatArrayList TUVGRGBMapareFLow::ditherUFinalTabel(4);
FloatArrayList TUVGRGBMapareFLow::ditherVFinalTabel(4);

namespace {

using Fields = SpanMapper::AttributesWUVRGB<TUVGRGBMapareFLow>;

}  // namespace

TUVGRGBMapareFLow* TUVGRGBMapareFLow::getInstance() {
    if (tMapareF == nullptr) tMapareF = new TUVGRGBMapareFLow();
    return tMapareF;
}

TUVGRGBMapareFLow::TUVGRGBMapareFLow()
    : frameBuffer(nullptr), depthBuffer(nullptr), width(0), lastRow(0), textureWidth(0),
      textureHeight(0), dWdx(0.0f), dUdx(0.0f), dVdx(0.0f), dRdx(0.0f), dGdx(0.0f), dBdx(0.0f),
      dWdy(0.0f), dUdy(0.0f), dVdy(0.0f), dRdy(0.0f), dGdy(0.0f), dBdy(0.0f), leftX(0.0f),
      rightX(0.0f), leftW(0.0f), leftU(0.0f), leftV(0.0f), leftR(0.0f), leftG(0.0f), leftB(0.0f),
      leftXStep(0.0f), rightXStep(0.0f), stepW(0.0f), stepU(0.0f), stepV(0.0f), stepR(0.0f),
      stepG(0.0f), stepB(0.0f), texture(nullptr), mipMapLevel(0.0f), texelMask(-1), dWdx16(0.0f),
      dUdx16(0.0f), dVdx16(0.0f), dRdx16(0.0f), dGdx16(0.0f), dBdx16(0.0f), mipMapSecondLevel(0.0f) {
    SpanMapper::fillDitherTables(ditherUTabel, ditherVTabel, ditherUFinalTabel, ditherVFinalTabel);
}

TUVGRGBMapareFLow::~TUVGRGBMapareFLow() {
    if (tMapareF == this) tMapareF = nullptr;
}

void TUVGRGBMapareFLow::drawtpolyperspsubtri(TPolytri* tri, TMapareData* data) {
    // This method takes no texture or mask itself; all of the set-up rests on the call with tri
    // and data.
    SpanMapper::setUpTexturedFromChannels<Fields>(*this, *tri, data);
}

void TUVGRGBMapareFLow::drawtpolyperspsubtriseg(int firstRow, int endRow) {
    SpanMapper::drawSegment<Fields, SpanMapper::PerBlockDepth, SpanMapper::RGBLitTexel>(*this, firstRow, endRow);
}

void TUVGRGBMapareFLow::setMipMapLevel(float level, float second) {
    // second is only stored; the rescale gets level and the address of mipMapLevel.
    mipMapSecondLevel = second;
    SpanMapper::rescaleDitherTables(level, &mipMapLevel, ditherUTabel, ditherVTabel, ditherUFinalTabel,
                                    ditherVFinalTabel);
}
