#pragma once

#include "foundation/FloatArrayList.h"
#include "render/TMapareData.h"
#include "render/TPolytri.h"

// The low-precision twin of TGRGBMapareFMedium: the same colours, but one
// depth value per 16-pixel block (65536 / W at the block's end, and at the
// span's end for the tail).
//
// One instance per process (getInstance). The scene stores its buffers into
// it before every run; the draw path hands the clipped record whose
// channels 0 to 2 hold the corner's red, green and blue (0 to 1). A record
// without those channels draws nothing.
class TGRGBMapareFLow {
public:
    unsigned int* frameBuffer;  // width x (lastRow + 3) pixels, not owned
    float* depthBuffer;         // the same shape, not owned
    int width;
    int lastRow;
    float dWdx, dRdx, dGdx, dBdx;
    float dWdy, dRdy, dGdy, dBdy;
    float leftX, rightX;
    float leftW, leftR, leftG, leftB;
    float leftXStep, rightXStep;
    float stepW, stepR, stepG, stepB;
    float mipMapLevel;
    float dWdx16, dRdx16, dGdx16, dBdx16;
    float mipMapSecondLevel;  // kept by setMipMapLevel; nothing reads it

    static FloatArrayList ditherUTabel;
    static FloatArrayList ditherVTabel;
    static FloatArrayList ditherUFinalTabel;
    static FloatArrayList ditherVFinalTabel;

    TGRGBMapareFLow();
    // Destroying the shared instance clears the shared pointer, so the next
    // getInstance makes a new one instead of handing out freed memory.
    ~TGRGBMapareFLow();

    TGRGBMapareFLow(const TGRGBMapareFLow&) = delete;
    TGRGBMapareFLow& operator=(const TGRGBMapareFLow&) = delete;

    // The shared instance, created on first use. Main thread only.
    static TGRGBMapareFLow* getInstance();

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
