#include "render/TUVGMapareFLow.h"

#include "render/SpanMapper.h"

// The shared instance; the destructor resets it.
static TUVGMapareFLow* tMapareF = nullptr;

FloatArrayList TUVGMapareFLow::ditherUTabel(4);
FloatArrayList TUVGMapareFLow::ditherVTabel(4);
FloatArrayList TUVGMapareFLow::ditherUFinalTabel(4);
FloatArrayList TUVGMapareFLow::ditherVFinalTabel(4);

namespace {

using Fields = SpanMapper::AttributesWUVI<TUVGMapareFLow>;

}  // namespace

TUVGMapareFLow* TUVGMapareFLow::getInstance() {
    if (tMapareF == nullptr) tMapareF = new TUVGMapareFLow();
    return tMapareF;
}

TUVGMapareFLow::TUVGMapareFLow()
    : frameBuffer(nullptr), depthBuffer(nullptr), width(0), lastRow(0), textureWidth(0),
      textureHeight(0), lightColour{0.0f, 0.0f, 0.0f}, dWdx(0.0f), dUdx(0.0f), dVdx(0.0f),
      dIdx(0.0f), dWdy(0.0f), dUdy(0.0f), dVdy(0.0f), dIdy(0.0f), leftX(0.0f), rightX(0.0f),
      leftW(0.0f), leftU(0.0f), leftV(0.0f), leftI(0.0f), leftXStep(0.0f), rightXStep(0.0f),
      stepW(0.0f), stepU(0.0f), stepV(0.0f), stepI(0.0f), texture(nullptr), mipMapLevel(0.0f),
      texelMask(-1), dWdx16(0.0f), dUdx16(0.0f), dVdx16(0.0f), dIdx16(0.0f), mipMapSecondLevel(0.0f) {
    SpanMapper::fillDitherTables(ditherUTabel, ditherVTabel, ditherUFinalTabel, ditherVFinalTabel);
}

TUVGMapareFLow::~TUVGMapareFLow() {
    if (tMapareF == this) tMapareF = nullptr;
}

// Unlike TTMapareFMedium, this method takes no texture or mask itself; all of the set-up is left
// to the call with tri and data.
void TUVGMapareFLow::drawtpolyperspsubtri(TPolytri* tri, TMapareData* data) {
    SpanMapper::setUpTexturedFromChannels<Fields>(*this, *tri, data);
}

void TUVGMapareFLow::drawtpolyperspsubtriseg(int firstRow, int endRow) {
    SpanMapper::drawSegment<Fields, SpanMapper::PerBlockDepth, SpanMapper::LitTexel>(*this, firstRow, endRow);
}

void TUVGMapareFLow::setMipMapLevel(float level, float second) {
    // second is only stored; the rescale gets level and the address of mipMapLevel.
    mipMapSecondLevel = second;
    SpanMapper::rescaleDitherTables(level, &mipMapLevel, ditherUTabel, ditherVTabel, ditherUFinalTabel,
                                    ditherVFinalTabel);
}
