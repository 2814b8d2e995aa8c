#pragma once

#include "foundation/FloatArrayList.h"
#include "render/TMapareData.h"
#include "render/TPolytri.h"

// Draws a textured triangle shaded by one light intensity per corner and the
// colour of the scene's first light: each channel of a covered pixel nearer
// than the depth it covers becomes the low 8 bits of
// trunc(intensity x lightColour x texel channel), with no saturation, and
// the pixel's top byte is kept. The depth buffer takes 65536 / W per pixel.
//
// One instance per process (getInstance). The scene stores its buffers into
// it before every run; the draw path stores lightColour before it lights an
// item (it keeps its value until the next store), the texture's size into
// textureWidth and textureHeight, and hands the clipped record whose
// channels 0 to 2 hold u and v (fractions of the texture's size) and the
// corner intensity. A triangle whose texture has no pixels, or whose record
// lacks one of those channels, draws nothing.
class TUVGMapareFMedium {
public:
    unsigned int* frameBuffer;  // width x (lastRow + 3) pixels, not owned
    float* depthBuffer;         // the same shape, not owned
    int width;
    int lastRow;
    int textureWidth;
    int textureHeight;
    float lightColour[3];  // red, green, blue factor of the first light
    float dWdx, dUdx, dVdx, dIdx;
    float dWdy, dUdy, dVdy, dIdy;
    float leftX, rightX;
    float leftW, leftU, leftV, leftI;
    float leftXStep, rightXStep;
    float stepW, stepU, stepV, stepI;
    unsigned int* texture;
    float mipMapLevel;
    int texelMask;
    float dWdx16, dUdx16, dVdx16, dIdx16;
    float mipMapSecondLevel;  // kept by setMipMapLevel; nothing reads it

    static FloatArrayList ditherUTabel;
    static FloatArrayList ditherVTabel;
    static FloatArrayList ditherUFinalTabel;
    static FloatArrayList ditherVFinalTabel;

    TUVGMapareFMedium();
    // Destroying the shared instance clears the shared pointer, so the next
    // getInstance makes a new one instead of handing out freed memory.
    ~TUVGMapareFMedium();

    TUVGMapareFMedium(const TUVGMapareFMedium&) = delete;
    TUVGMapareFMedium& operator=(const TUVGMapareFMedium&) = delete;

    // The shared instance, created on first use. Main thread only.
    static TUVGMapareFMedium* getInstance();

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
