/*
 * Connects the flat-colour mapper to the shared span code through the W-only attribute set,
 * per-pixel depth and the flat-colour writer. drawtpolyperspsubtri sets a triangle up in the
 * instance's fields. drawtpolyperspsubtriseg then draws rows from the edge state those fields
 * hold, so setup must run before the segments of the same triangle.
 */
#include "render/TColourMapareFMedium.h"

#include "render/SpanMapper.h"

static TColourMapareFMedium* tMapareF = nullptr;

FloatArrayList TColourMapareFMedium::ditherUTabel(4);
FloatArrayList TColourMapareFMedium::ditherVTabel(4);
FloatArrayList TColourMapareFMedium::ditherUFinalTabel(4);
FloatArrayList TColourMapareFMedium::ditherVFinalTabel(4);

namespace {

using Fields = SpanMapper::AttributesW<TColourMapareFMedium>;

}  // namespace

TColourMapareFMedium* TColourMapareFMedium::getInstance() {
    if (tMapareF == nullptr) tMapareF = new TColourMapareFMedium();
    return tMapareF;
}

TColourMapareFMedium::TColourMapareFMedium()
    : frameBuffer(nullptr), depthBuffer(nullptr), width(0), lastRow(0), flatColour(0), dWdx(0.0f),
      dWdy(0.0f), leftX(0.0f), rightX(0.0f), leftW(0.0f), leftXStep(0.0f), rightXStep(0.0f),
      stepW(0.0f), mipMapLevel(0.0f), dWdx16(0.0f), mipMapSecondLevel(0.0f) {
    // The four tables are static, so every construction refills the same shared tables rather than
    // tables of its own.
    SpanMapper::fillDitherTables(ditherUTabel, ditherVTabel, ditherUFinalTabel, ditherVFinalTabel);
}

TColourMapareFMedium::~TColourMapareFMedium() {
    if (tMapareF == this) tMapareF = nullptr;
}

void TColourMapareFMedium::drawtpolyperspsubtri(TPolytri* tri, TMapareData* data) {
    // The flat colour needs no channel: the record is not read.
    (void)data;
    // Each corner carries the single value 1, so W is the only quantity set up; the pixel colour
    // is whatever flatColour holds.
    const float value[3][1] = {{1.0f}, {1.0f}, {1.0f}};
    SpanMapper::setUpTriangle<Fields>(*this, *tri, value);
}

void TColourMapareFMedium::drawtpolyperspsubtriseg(int firstRow, int endRow) {
    SpanMapper::drawSegment<Fields, SpanMapper::PerPixelDepth, SpanMapper::FlatColour>(*this, firstRow, endRow);
}

void TColourMapareFMedium::setMipMapLevel(float level, float second) {
    mipMapSecondLevel = second;
    SpanMapper::rescaleDitherTables(level, &mipMapLevel, ditherUTabel, ditherVTabel, ditherUFinalTabel,
                                    ditherVFinalTabel);
}
