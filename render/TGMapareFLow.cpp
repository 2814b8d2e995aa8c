#include "render/TGMapareFLow.h"

#include "render/SpanMapper.h"

static TGMapareFLow* tMapareF = nullptr;

FloatArrayList TGMapareFLow::ditherUTabel(4);
FloatArrayList TGMapareFLow::ditherVTabel(4);
FloatArrayList TGMapareFLow::ditherUFinalTabel(4);
FloatArrayList TGMapareFLow::ditherVFinalTabel(4);

namespace {

using Fields = SpanMapper::AttributesWI<TGMapareFLow>;

}  // namespace

TGMapareFLow* TGMapareFLow::getInstance() {
    if (tMapareF == nullptr) tMapareF = new TGMapareFLow();
    return tMapareF;
}

TGMapareFLow::TGMapareFLow()
    : frameBuffer(nullptr), depthBuffer(nullptr), width(0), lastRow(0),
      lightColour{0.0f, 0.0f, 0.0f}, polygonColour{0.0f, 0.0f, 0.0f}, dWdx(0.0f), dIdx(0.0f),
      dWdy(0.0f), dIdy(0.0f), leftX(0.0f), rightX(0.0f), leftW(0.0f), leftI(0.0f), leftXStep(0.0f),
      rightXStep(0.0f), stepW(0.0f), stepI(0.0f), mipMapLevel(0.0f), dWdx16(0.0f), dIdx16(0.0f),
      mipMapSecondLevel(0.0f) {
    SpanMapper::fillDitherTables(ditherUTabel, ditherVTabel, ditherUFinalTabel, ditherVFinalTabel);
}

TGMapareFLow::~TGMapareFLow() {
    if (tMapareF == this) tMapareF = nullptr;
}

void TGMapareFLow::drawtpolyperspsubtri(TPolytri* tri, TMapareData* data) {
    // The scale 1 takes channel 0's intensities as they are, unlike the 255 scale of the RGB
    // mapper; a record without that channel draws nothing.
    SpanMapper::setUpFromChannels<Fields>(*this, *tri, data, 1.0f);
}

void TGMapareFLow::drawtpolyperspsubtriseg(int firstRow, int endRow) {
    // PerBlockDepth is the one choice that sets this class apart from its medium twin, which
    // writes a depth for every pixel.
    SpanMapper::drawSegment<Fields, SpanMapper::PerBlockDepth, SpanMapper::ShadedColour>(*this, firstRow, endRow);
}

void TGMapareFLow::setMipMapLevel(float level, float second) {
    mipMapSecondLevel = second;
    SpanMapper::rescaleDitherTables(level, &mipMapLevel, ditherUTabel, ditherVTabel, ditherUFinalTabel,
                                    ditherVFinalTabel);
}
