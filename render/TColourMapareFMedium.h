#pragma once

#include "foundation/FloatArrayList.h"
#include "render/TMapareData.h"
#include "render/TPolytri.h"

// Draws a triangle in one flat colour: every covered pixel nearer than the
// depth it covers becomes flatColour (the whole word) and the depth buffer
// takes 65536 / W per pixel.
//
// One instance per process (getInstance). The scene stores its buffers into
// it before every run; the draw path stores the polygon's colour word into
// flatColour before each triangle. The clipped record is not read.
class TColourMapareFMedium {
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

    TColourMapareFMedium();
    // Destroying the shared instance clears the shared pointer, so the next
    // getInstance makes a new one instead of handing out freed memory.
    ~TColourMapareFMedium();

    TColourMapareFMedium(const TColourMapareFMedium&) = delete;
    TColourMapareFMedium& operator=(const TColourMapareFMedium&) = delete;

    // The shared instance, created on first use. Main thread only.
    static TColourMapareFMedium* getInstance();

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
