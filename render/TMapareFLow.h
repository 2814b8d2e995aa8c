#pragma once

#include "foundation/FloatArrayList.h"
#include "render/TPolytri.h"

// The low-precision twin of TMapareFMedium: it draws exactly the same pixels
// and depths (the per-pixel depth rule included) but is a class of its own,
// with its own instance and dither tables, chosen by the draw path for items
// of precision 0.
//
// One instance per process (getInstance). The scene stores its buffers into
// it before every run; the draw path stores the texture's size into
// textureWidth and textureHeight and hands a TPolytri whose u and v are
// already in texels. A triangle whose texture has no pixels draws nothing.
class TMapareFLow {
public:
    unsigned int* frameBuffer;  // width x (lastRow + 3) pixels, not owned
    float* depthBuffer;         // the same shape, not owned
    int width;
    int lastRow;
    int textureWidth;
    int textureHeight;
    float dWdx, dUdx, dVdx;
    float dWdy, dUdy, dVdy;
    float leftX, rightX;
    float leftW, leftU, leftV;
    float leftXStep, rightXStep;
    float stepW, stepU, stepV;
    unsigned int* texture;
    float mipMapLevel;
    int texelMask;
    float dWdx16, dUdx16, dVdx16;
    float mipMapSecondLevel;  // kept by setMipMapLevel; nothing reads it

    static FloatArrayList ditherUTabel;
    static FloatArrayList ditherVTabel;
    static FloatArrayList ditherUFinalTabel;
    static FloatArrayList ditherVFinalTabel;

    TMapareFLow();
    // Destroying the shared instance clears the shared pointer, so the next
    // getInstance makes a new one instead of handing out freed memory.
    ~TMapareFLow();

    TMapareFLow(const TMapareFLow&) = delete;
    TMapareFLow& operator=(const TMapareFLow&) = delete;

    // The shared instance, created on first use. Main thread only.
    static TMapareFLow* getInstance();

    void drawtpolyperspsubtri(TPolytri* tri);
    // Mapper rows firstRow to endRow - 1 from the current edge state.
    void drawtpolyperspsubtriseg(int firstRow, int endRow);
    void swapFloat(float* a, float* b) {
        const float t = *a;
        *a = *b;
        *b = t;
    }
    void setMipMapLevel(float level, float second);
};
