#pragma once

#include "foundation/FloatArrayList.h"
#include "render/TMapareData.h"
#include "render/TPolytri.h"

// The low-precision twin of TUVGRGBMapareFMedium: the same colours, but one
// depth value per 16-pixel block (65536 / W at the block's end, and at the
// span's end for the tail).
//
// One instance per process (getInstance). The scene stores its buffers into
// it before every run; the draw path stores the texture's size into
// textureWidth and textureHeight and hands the clipped record whose channels
// 0 to 4 hold u, v (fractions of the texture's size) and the corner's red,
// green and blue light. A triangle whose texture has no pixels, or whose
// record lacks one of those channels, draws nothing.
class TUVGRGBMapareFLow {
public:
    unsigned int* frameBuffer;  // width x (lastRow + 3) pixels, not owned
    float* depthBuffer;         // the same shape, not owned
    int width;
    int lastRow;
    int textureWidth;
    int textureHeight;
    float dWdx, dUdx, dVdx, dRdx, dGdx, dBdx;
    float dWdy, dUdy, dVdy, dRdy, dGdy, dBdy;
    float leftX, rightX;
    float leftW, leftU, leftV, leftR, leftG, leftB;
    float leftXStep, rightXStep;
    float stepW, stepU, stepV, stepR, stepG, stepB;
    unsigned int* texture;
    float mipMapLevel;
    int texelMask;
    float dWdx16, dUdx16, dVdx16, dRdx16, dGdx16, dBdx16;
    float mipMapSecondLevel;  // kept by setMipMapLevel; nothing reads it

    static FloatArrayList ditherUTabel;
    static FloatArrayList ditherVTabel;
    static FloatArrayList ditherUFinalTabel;
    static FloatArrayList ditherVFinalTabel;

    TUVGRGBMapareFLow();
    // Destroying the shared instance clears the shared pointer, so the next
    // getInstance makes a new one instead of handing out freed memory.
    ~TUVGRGBMapareFLow();

    TUVGRGBMapareFLow(const TUVGRGBMapareFLow&) = delete;
    TUVGRGBMapareFLow& operator=(const TUVGRGBMapareFLow&) = delete;

    // The shared instance, created on first use. Main thread only.
    static TUVGRGBMapareFLow* getInstance();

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
