/*
 * Connects the RGB-shaded mapper to the shared span code through the W, R, G and B attribute set,
 * per-pixel depth and the RGB-colour writer. Setup reads the corner colours from channels 0 to 2
 * of the clipped record and leaves the edge state in the instance's fields. The segment calls draw
 * rows from those fields, so setup must come first for each triangle.
 */
#include "render/TGRGBMapareFMedium.h"

#include "render/SpanMapper.h"

static TGRGBMapareFMedium* tMapareF = nullptr;

FloatArrayList TGRGBMapareFMedium::ditherUTabel(4);
FloatArrayList TGRGBMapareFMedium::ditherVTabel(4);
FloatArrayList TGRGBMapareFMedium::ditherUFinalTabel(4);
FloatArrayList TGRGBMapareFMedium::ditherVFinalTabel(4);

namespace {

using Fields = SpanMapper::AttributesWRGB<TGRGBMapareFMedium>;

}  // namespace

TGRGBMapareFMedium* TGRGBMapareFMedium::getInstance() {
    if (tMapareF == nullptr) tMapareF = new TGRGBMapareFMedium();
    return tMapareF;
}

TGRGBMapareFMedium::TGRGBMapareFMedium()
    : frameBuffer(nullptr), depthBuffer(nullptr), width(0), lastRow(0), dWdx(0.0f), dRdx(0.0f),
      dGdx(0.0f), dBdx(0.0f), dWdy(0.0f), dRdy(0.0f), dGdy(0.0f), dBdy(0.0f), leftX(0.0f),
      rightX(0.0f), leftW(0.0f), leftR(0.0f), leftG(0.0f), leftB(0.0f), leftXStep(0.0f),
      rightXStep(0.0f), stepW(0.0f), stepR(0.0f), stepG(0.0f), stepB(0.0f), mipMapLevel(0.0f),
      dWdx16(0.0f), dRdx16(0.0f), dGdx16(0.0f), dBdx16(0.0f), mipMapSecondLevel(0.0f) {
    SpanMapper::fillDitherTables(ditherUTabel, ditherVTabel, ditherUFinalTabel, ditherVFinalTabel);
}

TGRGBMapareFMedium::~TGRGBMapareFMedium() {
    if (tMapareF == this) tMapareF = nullptr;
}

void TGRGBMapareFMedium::drawtpolyperspsubtri(TPolytri* tri, TMapareData* data) {
    // The scale 255 turns the clipper's 0 to 1 colours into 0 to 255 channel parts: a corner red
    // of 0.5 enters as 127.5 before it is carried in 16.16 fixed point.
    SpanMapper::setUpFromChannels<Fields>(*this, *tri, data, 255.0f);
}

void TGRGBMapareFMedium::drawtpolyperspsubtriseg(int firstRow, int endRow) {
    // Per-pixel depth is used here, where the low-precision twin keeps one depth per 16-pixel
    // block.
    SpanMapper::drawSegment<Fields, SpanMapper::PerPixelDepth, SpanMapper::RGBColour>(*this, firstRow, endRow);
}

void TGRGBMapareFMedium::setMipMapLevel(float level, float second) {
    mipMapSecondLevel = second;
    SpanMapper::rescaleDitherTables(level, &mipMapLevel, ditherUTabel, ditherVTabel, ditherUFinalTabel,
                                    ditherVFinalTabel);
}
