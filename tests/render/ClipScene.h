#pragma once

#include "render/Clipping3d.h"
#include "render/TMapareData.h"

// A one-triangle model for driving the clipper the way the draw path does:
// vertices 0, 1, 2 form triangle 0, and every input pointer of the clipper
// points into this scene.
struct ClipScene {
    float x[3] = {};
    float y[3] = {};
    float z[3] = {};
    int corner1[1] = {0};
    int corner2[1] = {1};
    int corner3[1] = {2};
    float u1[1] = {}, v1[1] = {}, u2[1] = {}, v2[1] = {}, u3[1] = {}, v3[1] = {};
    int polygonColour[1] = {};
    float intensity[3] = {};
    float lightRed[3] = {};
    float lightGreen[3] = {};
    float lightBlue[3] = {};

    void attach(Clipping3d& clipper) {
        clipper.transformedX = x;
        clipper.transformedY = y;
        clipper.transformedZ = z;
        clipper.corner1 = corner1;
        clipper.corner2 = corner2;
        clipper.corner3 = corner3;
        clipper.u1 = u1;
        clipper.v1 = v1;
        clipper.u2 = u2;
        clipper.v2 = v2;
        clipper.u3 = u3;
        clipper.v3 = v3;
        clipper.polygonColour = polygonColour;
        clipper.intensity = intensity;
        clipper.lightRed = lightRed;
        clipper.lightGreen = lightGreen;
        clipper.lightBlue = lightBlue;
    }

    void setCorner(int k, float cx, float cy, float cz) {
        x[k] = cx;
        y[k] = cy;
        z[k] = cz;
    }

    void setTriangle(const float (&corners)[3][3]) {
        for (int k = 0; k < 3; ++k) setCorner(k, corners[k][0], corners[k][1], corners[k][2]);
    }

    // Texture coordinates and vertex light that repeat the corner's x and y,
    // so after clipping every piece's channels must equal its own corners.
    void channelsFollowCorners() {
        float* us[3] = {u1, u2, u3};
        float* vs[3] = {v1, v2, v3};
        for (int k = 0; k < 3; ++k) {
            us[k][0] = x[k];
            vs[k][0] = y[k];
            lightRed[k] = x[k];
            lightGreen[k] = y[k];
            lightBlue[k] = x[k];
        }
    }
};

inline TMapareData* pieceAt(Clipping3d& clipper, int slot) { return clipper.pool->getObject(slot); }
