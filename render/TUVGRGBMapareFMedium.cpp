/*
 * Draws textured triangles lit by red, green and blue per corner, with depth written per pixel.
 * drawtpolyperspsubtri sets up the W, U, V, R, G and B edge fields from the clipped triangle and
 * its channel record. drawtpolyperspsubtriseg draws shaded rows from those fields with
 * RGBLitTexel. drawtpolyperspsubtriseg2 draws unshaded texel rows from the same fields, so either
 * can follow one set-up.
 */
#include "render/TUVGRGBMapareFMedium.h"

#include "render/SpanMapper.h"

// The shared instance; the destructor resets it.
static TUVGRGBMapareFMedium* tMapareF = nullptr;

FloatArrayList TUVGRGBMapareFMedium::ditherUTabel(4);
FloatArrayList TUVGRGBMapareFMedium::ditherVTabel(4);
FloatArrayList TUVGRGBMapareFMedium::ditherUFinalTabel(4);
FloatArrayList TUVGRGBMapareFMedium::ditherVFinalTabel(4);

namespace {

using Fields = SpanMapper::AttributesWUVRGB<TUVGRGBMapareFMedium>;
// The texel coordinates alone, for the unshaded second span.
using TexelFields = SpanMapper::AttributesWUV<TUVGRGBMapareFMedium>;

}  // namespace

TUVGRGBMapareFMedium* TUVGRGBMapareFMedium::getInstance() {
    if (tMapareF == nullptr) tMapareF = new TUVGRGBMapareFMedium();
    return tMapareF;
}

TUVGRGBMapareFMedium::TUVGRGBMapareFMedium()
    : frameBuffer(nullptr), depthBuffer(nullptr), width(0), lastRow(0), textureWidth(0),
      textureHeight(0), dWdx(0.0f), dUdx(0.0f), dVdx(0.0f), dRdx(0.0f), dGdx(0.0f), dBdx(0.0f),
      dWdy(0.0f), dUdy(0.0f), dVdy(0.0f), dRdy(0.0f), dGdy(0.0f), dBdy(0.0f), leftX(0.0f),
      rightX(0.0f), leftW(0.0f), leftU(0.0f), leftV(0.0f), leftR(0.0f), leftG(0.0f), leftB(0.0f),
      leftXStep(0.0f), rightXStep(0.0f), stepW(0.0f), stepU(0.0f), stepV(0.0f), stepR(0.0f),
      stepG(0.0f), stepB(0.0f), texture(nullptr), mipMapLevel(0.0f), texelMask(-1), dWdx16(0.0f),
      dUdx16(0.0f), dVdx16(0.0f), dRdx16(0.0f), dGdx16(0.0f), dBdx16(0.0f), mipMapSecondLevel(0.0f) {
    SpanMapper::fillDitherTables(ditherUTabel, ditherVTabel, ditherUFinalTabel, ditherVFinalTabel);
}

TUVGRGBMapareFMedium::~TUVGRGBMapareFMedium() {
    if (tMapareF == this) tMapareF = nullptr;
}

void TUVGRGBMapareFMedium::drawtpolyperspsubtri(TPolytri* tri, TMapareData* data) {
    SpanMapper::setUpTexturedFromChannels<Fields>(*this, *tri, data);
}

void TUVGRGBMapareFMedium::drawtpolyperspsubtriseg(int firstRow, int endRow) {
    SpanMapper::drawSegment<Fields, SpanMapper::PerPixelDepth, SpanMapper::RGBLitTexel>(*this, firstRow, endRow);
}

// Writes texels with no shading, through only the W, U and V attributes. Worked: with firstRow 5,
// endRow 10 and lastRow 7, the loop below adds stepR to leftR three times, for rows 5, 6 and 7.
void TUVGRGBMapareFMedium::drawtpolyperspsubtriseg2(int firstRow, int endRow) {
    SpanMapper::drawSegment<TexelFields, SpanMapper::PerPixelDepth, SpanMapper::TexelWord>(*this, firstRow, endRow);
    // The span code moves W, U and V on for the rows it walks (it stops at
    // the buffer's first row); R follows them, G and B stay.
    for (int y = firstRow; y < endRow && y <= lastRow; ++y) leftR += stepR;
}

void TUVGRGBMapareFMedium::setMipMapLevel(float level, float second) {
    // second is only stored; level goes to the rescale.
    mipMapSecondLevel = second;
    SpanMapper::rescaleDitherTables(level, &mipMapLevel, ditherUTabel, ditherVTabel, ditherUFinalTabel,
                                    ditherVFinalTabel);
}
