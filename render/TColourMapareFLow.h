#pragma once

#include "foundation/FloatArrayList.h"
#include "render/TMapareData.h"
#include "render/TPolytri.h"

// The low-precision twin of TColourMapareFMedium: the same colour, but one
// depth value per 16-pixel block (65536 / W at the block's end, and at the
// span's end for the tail): the cheapest span of all.
//
// One instance per process (getInstance). The scene stores its buffers into
// it before every run; the draw path stores the polygon's colour word into
// flatColour before each triangle. The clipped record is not read.
class TColourMapareFLow {
public:
    unsigned int* frameBuffer;  // width x (lastRow + 3) pixels, not owned
    float* depthBuffer;         // the same shape, not owned
    int width;
    int lastRow;
    unsigned int flatColour;  // 0x00RRGGBB
    float dWdx;
    float dWdy;
    float leftX, rightX;
    float leftW;
    float leftXStep, rightXStep;
    float stepW;
    float mipMapLevel;
    float dWdx16;
    float mipMapSecondLevel;  // kept by setMipMapLevel; nothing reads it

    static FloatArrayList ditherUTabel;
    static FloatArrayList ditherVTabel;
    static FloatArrayList ditherUFinalTabel;
    static FloatArrayList ditherVFinalTabel;

    TColourMapareFLow();
    // Destroying the shared instance clears the shared pointer, so the next
    // getInstance makes a new one instead of handing out freed memory.
    ~TColourMapareFLow();

    TColourMapareFLow(const TColourMapareFLow&) = delete;
    TColourMapareFLow& operator=(const TColourMapareFLow&) = delete;

    // The shared instance, created on first use. Main thread only.
    static TColourMapareFLow* getInstance();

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
