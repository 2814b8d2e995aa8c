#pragma once

#include "foundation/FloatArrayList.h"
#include "render/TMapareData.h"
#include "render/TPolytri.h"

// Draws an untextured triangle in red, green and blue values interpolated
// from its corners (255 x the clipper's channels 0 to 2) and carried in
// 16.16 fixed point: a covered pixel nearer than the depth it covers becomes
// the integer parts of red << 16, green << 8 and blue, added without masks,
// so a part outside 0 to 255 carries into or borrows from the channel above.
// The depth buffer takes 65536 / W per pixel.
//
// One instance per process (getInstance). The scene stores its buffers into
// it before every run; the draw path hands the clipped record whose
// channels 0 to 2 hold the corner's red, green and blue (0 to 1). A record
// without those channels draws nothing.
class TGRGBMapareFMedium {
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

    TGRGBMapareFMedium();
    // Destroying the shared instance clears the shared pointer, so the next
    // getInstance makes a new one instead of handing out freed memory.
    ~TGRGBMapareFMedium();

    TGRGBMapareFMedium(const TGRGBMapareFMedium&) = delete;
    TGRGBMapareFMedium& operator=(const TGRGBMapareFMedium&) = delete;

    // The shared instance, created on first use. Main thread only.
    static TGRGBMapareFMedium* getInstance();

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
