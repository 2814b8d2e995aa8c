#pragma once

#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "foundation/ObjectArrayList.h"
#include "render/TMapareData.h"
#include "render/TPolytri.h"

// Clips one triangle of the model being drawn against the view volume and
// projects the surviving pieces into the screen triangle for a mapper.
//
// Camera space has the eye at the origin looking along +z. The volume is
// nearZ <= z <= farZ and -z/2 <= x, y <= z/2 whatever the screen size; the
// projection x' = width/2 + width*x/z, y' = height/2 + height*y/z stretches
// that square pyramid onto the screen. Screen y grows with camera y.
//
// The draw path stores the model's arrays into the input pointers, calls
// clipPolygonAgainst6Planes for a triangle, then fetches slots 0 to
// clippedCount - 1 with getClippedData or getClippedChannelData and draws
// every piece for which the fetch returns 1. The channel mappers read the
// channels of lastClipped.
//
// Clipping allocates nothing: the pool of records and the scratch lists are
// made once with the clipper. Every float expression and comparison follows
// one fixed order, because the pixels depend on the exact rounding.
class Clipping3d {
public:
    // Six passes at most double the pieces each: 64 records always suffice.
    static constexpr int kPoolRecords = 64;
    // Channels each pool record carries: u, v and three light values.
    static constexpr int kRecordChannels = 5;

    float planeSinX, planeCosX;  // angle of the left and right planes
    float planeSinY, planeCosY;  // angle of the lower and upper planes
    // The plane being tested or clipped against: p is inside when
    // planeNormal . p >= planeConstant (always 0: every plane holds the eye).
    float planeNormalX, planeNormalY, planeNormalZ;
    float planeConstant;
    float viewWidth, viewHeight;
    float storedWidth, storedHeight;  // written by init, read by nothing
    float centreX, centreY;
    // Records the passes use: kPoolRecords. A smaller value (at least 1),
    // set before the first clip, makes the pool smaller; never raise it.
    int poolSize;
    ObjectArrayList<TMapareData>* pool;
    IntArrayList* cornerOrder;  // entries 0 to 2: corner order of the clip in progress
    FloatArrayList* spareList1;
    FloatArrayList* spareList2;
    FloatArrayList* planeDistances;  // signed distance of each corner from the current plane

    // Inputs: the model's arrays, stored by the draw path before it clips
    // the model's triangles. The clipper owns none of them and checks no
    // index: the model loaders validate the corner indices.
    float* intensity;     // per vertex
    int* polygonColour;   // per triangle, 0x00RRGGBB
    float ambientRed, ambientGreen, ambientBlue;  // stored by the draw path, read by nothing here
    float* lightRed;      // per vertex
    float* lightGreen;
    float* lightBlue;
    float nearZ, farZ;
    float* transformedX;  // per vertex, camera space
    float* transformedY;
    float* transformedZ;
    int* corner1;         // per triangle, vertex index of each corner
    int* corner2;
    int* corner3;
    float* u1;            // per triangle, texture coordinates of each corner
    float* v1;
    float* spareCoordinate1;
    float* u2;
    float* v2;
    float* spareCoordinate2;
    float* u3;
    float* v3;
    float* spareCoordinate3;
    float* spareCoordinates[9];

    float projectionDistance;  // read only by checkIfPolygonIsVisibly
    int orderFirst, orderSecond, orderThird;
    // Pieces the last complete clip left, counted from slot 0. A triangle
    // rejected early leaves the previous count, with every slot free.
    int clippedCount;
    TMapareData* lastClipped;  // record of the last piece fetched for drawing
    int channelCount;          // channels loaded for the triangle in progress

    Clipping3d();
    ~Clipping3d();

    Clipping3d(const Clipping3d&) = delete;
    Clipping3d& operator=(const Clipping3d&) = delete;

    // The shared clipper, created on first use. Main thread only.
    static Clipping3d* getInstance();

    void init(int width, int height, float nearZ, float farZ);
    // The side planes have slope 1/2 for any non-zero size: atan(2).
    void calcPlane(int width, int height);

    // Clips triangle polygon of the current model into the pool. channels
    // and type choose what the pieces carry:
    //   channels 2 (any type): u, v
    //   type 1: polygon colour / 255 times the vertex red, green, blue light
    //   type 2: u, v, intensity      type 3: intensity      type 4: nothing
    //   type 5: u, v, red, green, blue light
    //   any other type: channelCount = channels, nothing loaded
    void clipPolygonAgainst6Planes(int polygon, int channels, int type);
    // Projects the piece in slot into tri with channels 0 and 1 as u and v.
    // 1 when tri is ready to draw; 0 when the slot holds no piece or the
    // piece fails the screen test. polygon is not used.
    int getClippedData(TPolytri* tri, int slot, int polygon);
    // The same without u and v: the channel mappers read lastClipped.
    int getClippedChannelData(TPolytri* tri, int slot, int polygon);

    // The steps of a clip.
    // 1 when all three corners lie more than 0.1 outside the current plane.
    bool removePolygon(TMapareData* rec);
    // Makes the side planes current in the order 0 to 3 and returns 1 at the
    // first that removePolygon rejects; else 0 with plane 3 current.
    bool removePolygonXY(TMapareData* rec);
    // Against the near (far = 0) or far (far = 1) depth planeZ.
    void clipZ(TMapareData* rec, float planeZ, int far);
    // Against the current side plane, number plane.
    void clipXY(TMapareData* rec, int plane);
    // Moves corner a towards corner b by t; z becomes planeZ exactly.
    void calcClipZ(TMapareData* rec, float planeZ, int a, int b, float t);
    float interpolateClipZ(float p, float q, float t) { return p + (q - p) * t; }
    // Moves corner cornerOrder[posA] towards corner cornerOrder[posB] by |t|,
    // z included. The last argument is not used.
    void interpolateClipXYPlane(TMapareData* rec, float t, int posA, int posB, float);
    // Corner dstCorner of dst takes the position and channels of corner
    // srcCorner of src.
    void copyPolygonPointClipZ(TMapareData* dst, TMapareData* src, int dstCorner, int srcCorner);
    void copyPolygonPointClipXY(TMapareData* dst, TMapareData* src, int dstCorner, int srcCorner);
    // A free record holding a copy of rec, marked in use and clipped. When
    // none is free, the Z form reuses the last record of the pool and the XY
    // form returns null.
    TMapareData* newPolygonClipZ(TMapareData* rec);
    TMapareData* newPolygonClipXY(TMapareData* rec);
    // Clears the clipped-this-pass mark of every record in use.
    void clearSetClipped(ObjectArrayList<TMapareData>* records);
    // The screen test: 1 when every corner, shifted by 0.5 and truncated
    // toward zero, lies within 0..viewWidth and 0..viewHeight. A corner that
    // is not a number or lies beyond the int range fails.
    bool removePolygon2d(TPolytri* tri, int);

    // Operations the draw path does not use.
    void shiftPoints(TMapareData*, int, int) {}
    // 0 when all three corners lie beyond the same screen edge as seen at
    // projectionDistance, else 1.
    int checkIfPolygonIsVisibly(TMapareData* rec);
    // Unit normal of (corner 2 - corner 1) x (corner 3 - corner 2); no guard
    // against a zero length.
    void calcNormal(TMapareData* rec, float* nx, float* ny, float* nz);
    // Frees every record in use that removePolygonXY rejects.
    void removePolygon(ObjectArrayList<TMapareData>* records);

private:
    TMapareData* slots[kPoolRecords];  // the pool's records in slot order
    int carriedChannels;  // channelCount limited to what the records hold

    void makePlaneCurrent(int plane);
    void storeDistances(TMapareData* rec, float* d);
    bool cornerOnScreen(float x, float y) const;
    void loadChannels(TMapareData* rec, int polygon, int channels, int type);
    bool insideAllPlanes(TMapareData* rec);
    int countLeadingPieces();
    TMapareData* projectSlot(TPolytri* tri, int slot);
};
