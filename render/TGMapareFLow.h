#pragma once

#include "foundation/FloatArrayList.h"
#include "render/TMapareData.h"
#include "render/TPolytri.h"

// The low-precision twin of TGMapareFMedium: the same colours, but one depth
// value per 16-pixel block (65536 / W at the block's end, and at the span's
// end for the tail).
//
// One instance per process (getInstance). The scene stores its buffers into
// it before every run; the draw path stores lightColour before it lights an
// item and polygonColour (0 to 255 per channel) before each triangle, and
// hands the clipped record whose channel 0 holds the corner intensity. A
// record without that channel draws nothing.
class TGMapareFLow {
public:
    unsigned int* frameBuffer;  // width x (lastRow + 3) pixels, not owned
    float* depthBuffer;         // the same shape, not owned
    int width;
    int lastRow;
    float lightColour[3];  // red, green, blue factor of the first light
    float polygonColour[3];  // red, green, blue of the polygon, 0 to 255
    float dWdx, dIdx;
    float dWdy, dIdy;
    float leftX, rightX;
    float leftW, leftI;
    float leftXStep, rightXStep;
    float stepW, stepI;
    float mipMapLevel;
    float dWdx16, dIdx16;
    float mipMapSecondLevel;  // kept by setMipMapLevel; nothing reads it

    static FloatArrayList ditherUTabel;
    static FloatArrayList ditherVTabel;
    static FloatArrayList ditherUFinalTabel;
    static FloatArrayList ditherVFinalTabel;

    TGMapareFLow();
    // Destroying the shared instance clears the shared pointer, so the next
    // getInstance makes a new one instead of handing out freed memory.
    ~TGMapareFLow();

    TGMapareFLow(const TGMapareFLow&) = delete;
    TGMapareFLow& operator=(const TGMapareFLow&) = delete;

    // The shared instance, created on first use. Main thread only.
    static TGMapareFLow* getInstance();

    void drawtpolyperspsubtri(TPolytri* tri, TMapareData* data);
    // Mapper rows firstRow to endRow - 1 from the current edge state.
    void drawtpolyperspsubtriseg(int firstRow, int endRow);
    void swapFloat(float* a, float* b) {
        const float t = *a;
        *a = *b;
        *b = t;
    }
    void setMipMapLevel(float level, float second);
};
