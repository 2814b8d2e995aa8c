#pragma once

#include "foundation/FloatArrayList.h"
#include "render/TPolytri.h"

// The transparent variant of TMapare: one exact division per pixel, texel
// coordinates dithered by a 2 x 2 ordered pattern of offsets (the unit's
// final dither tables, set by setMipMapLevel), texel 0 a hole that leaves
// pixel and depth alone, and any other texel blended 119/255 over the old
// pixel channel by channel (top byte 0). The depth buffer takes z itself.
// Triangles within one row or one column of pixel centres return at once.
// Texel addresses are masked to the texture, so no coordinate reads
// outside it.
//
// One instance per process (getInstance). The scene stores its buffers into
// it before every run; the caller stores textureWidth and textureHeight and
// hands a TPolytri whose u and v are in texels. The draw path of the player
// never draws with it; without a texture size it draws nothing.
class TTransparentMapare {
public:
    unsigned int* frameBuffer;  // width x (lastRow + 3) pixels, not owned
    float* depthBuffer;         // the same shape, not owned
    int width;
    int lastRow;
    int textureWidth;
    int textureHeight;  // bounds the texel reads
    float dWdx, dUdx, dVdx;
    float dWdy, dUdy, dVdy;
    float leftX, rightX;
    float leftW, leftU, leftV;
    float leftXStep, rightXStep;
    float stepW, stepU, stepV;
    unsigned int* texture;
    float mipMapLevel;
    int texelMask;

    static FloatArrayList ditherUTabel;
    static FloatArrayList ditherVTabel;
    static FloatArrayList ditherUFinalTabel;
    static FloatArrayList ditherVFinalTabel;

    TTransparentMapare();
    // Destroying the shared instance clears the shared pointer, so the next
    // getInstance makes a new one instead of handing out freed memory.
    ~TTransparentMapare();

    TTransparentMapare(const TTransparentMapare&) = delete;
    TTransparentMapare& operator=(const TTransparentMapare&) = delete;

    // The shared instance, created on first use. Main thread only.
    static TTransparentMapare* getInstance();

    void drawtpolyperspsubtri(TPolytri* tri);
    // Mapper rows firstRow to endRow - 1 from the current edge state.
    void drawtpolyperspsubtriseg(int firstRow, int endRow);
    void swapFloat(float* a, float* b) {
        const float t = *a;
        *a = *b;
        *b = t;
    }
    void setMipMapLevel(float level);
};
