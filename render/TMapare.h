#pragma once

#include "foundation/FloatArrayList.h"
#include "render/TPolytri.h"

// The base perspective texture mapper: one exact division per pixel, no
// fixed point. Every covered pixel whose z = 1/W is below the stored depth
// becomes the texel word at (trunc(u z), trunc(v z)), and the depth buffer
// takes z itself (not 65536 z, so nothing drawn by the 16-pixel mappers can
// cover it afterwards in the same frame). Texel addresses are masked to the
// texture like those of the 16-pixel mappers, so no coordinate reads outside
// it.
//
// One instance per process (getInstance). The scene stores its buffers into
// it before every run; the caller stores textureWidth and textureHeight and
// hands a TPolytri whose u and v are in texels. The draw path of the player
// never draws with it; without a texture size it draws nothing.
class TMapare {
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

    TMapare();
    // Destroying the shared instance clears the shared pointer, so the next
    // getInstance makes a new one instead of handing out freed memory.
    ~TMapare();

    TMapare(const TMapare&) = delete;
    TMapare& operator=(const TMapare&) = delete;

    // The shared instance, created on first use. Main thread only.
    static TMapare* getInstance();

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
