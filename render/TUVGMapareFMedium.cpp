#include "render/TUVGMapareFMedium.h"

#include "render/SpanMapper.h"

// The shared instance; the destructor resets it, so a later getInstance builds a new one.
static TUVGMapareFMedium* tMapareF = nullptr;

FloatArrayList TUVGMapareFMedium::ditherUTabel(4);
FloatArrayList TUVGMapareFMedium::ditherVTabel(4);
FloatArrayList TUVGMapareFMedium::ditherUFinalTabel(4);
FloatArrayList TUVGMapareFMedium::ditherVFinalTabel(4);

namespace {

using Fields = SpanMapper::AttributesWUVI<TUVGMapareFMedium>;

}  // namespace

TUVGMapareFMedium* TUVGMapareFMedium::getInstance() {
    if (tMapareF == nullptr) tMapareF = new TUVGMapareFMedium();
    return tMapareF;
}

TUVGMapareFMedium::TUVGMapareFMedium()
    : frameBuffer(nullptr), depthBuffer(nullptr), width(0), lastRow(0), textureWidth(0),
      textureHeight(0), lightColour{0.0f, 0.0f, 0.0f}, dWdx(0.0f), dUdx(0.0f), dVdx(0.0f),
      dIdx(0.0f), dWdy(0.0f), dUdy(0.0f), dVdy(0.0f), dIdy(0.0f), leftX(0.0f), rightX(0.0f),
      leftW(0.0f), leftU(0.0f), leftV(0.0f), leftI(0.0f), leftXStep(0.0f), rightXStep(0.0f),
      stepW(0.0f), stepU(0.0f), stepV(0.0f), stepI(0.0f), texture(nullptr), mipMapLevel(0.0f),
      texelMask(-1), dWdx16(0.0f), dUdx16(0.0f), dVdx16(0.0f), dIdx16(0.0f), mipMapSecondLevel(0.0f) {
    SpanMapper::fillDitherTables(ditherUTabel, ditherVTabel, ditherUFinalTabel, ditherVFinalTabel);
}

TUVGMapareFMedium::~TUVGMapareFMedium() {
    if (tMapareF == this) tMapareF = nullptr;
}

void TUVGMapareFMedium::drawtpolyperspsubtri(TPolytri* tri, TMapareData* data) {
    SpanMapper::setUpTexturedFromChannels<Fields>(*this, *tri, data);
}

void TUVGMapareFMedium::drawtpolyperspsubtriseg(int firstRow, int endRow) {
    // This is the same span walk as in TUVGMapareFLow, with PerPixelDepth in place of
    // PerBlockDepth.
    SpanMapper::drawSegment<Fields, SpanMapper::PerPixelDepth, SpanMapper::LitTexel>(*this, firstRow, endRow);
}

void TUVGMapareFMedium::setMipMapLevel(float level, float second) {
    // second is kept in mipMapSecondLevel only; level goes to the rescale together with the
    // address of mipMapLevel.
    mipMapSecondLevel = second;
    SpanMapper::rescaleDitherTables(level, &mipMapLevel, ditherUTabel, ditherVTabel, ditherUFinalTabel,
                                    ditherVFinalTabel);
}
