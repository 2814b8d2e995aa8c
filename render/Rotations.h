#pragma once

class FloatArrayList;
class IntArrayList;

// Builds rotation, pivot and translation matrices from LightWave angles
// (heading, pitch, bank in degrees) and positions, and moves whole vertex
// lists through a matrix. The builders never multiply their matrices together;
// callers combine them in their own order. Degrees become radians with the
// factor 3.14 / 180 (not pi / 180), which the stored scenes are tuned to.
class Rotations {
public:
    Rotations() {}
    ~Rotations() {}

    // Writes only the rotation elements of the three matrices (angles in
    // radians): mZ turns by a1 about Z, mY by a2 about Y, mX by a3 about X.
    // The other elements keep what the caller put there.
    static void calcAngleToXYZMatris(float mZ[4][4], float mY[4][4], float mX[4][4],
                                     float a1, float a2, float a3);

    // Bank turns about Z, heading about Y, pitch about X.
    static void makeObject3dMatris(float h, float p, float b,
                                   float rotZ[4][4], float rotY[4][4], float rotX[4][4]);
    // As above; pivotM's fourth row becomes minus the pivot, posM's the
    // position.
    static void makeObject3dMatris(float h, float p, float b,
                                   float pivotX, float pivotY, float pivotZ,
                                   float x, float y, float z,
                                   float rotZ[4][4], float rotY[4][4], float rotX[4][4],
                                   float pivotM[4][4], float posM[4][4]);
    // As above with a second set of rotations from (h2, p2, b2).
    static void makeObject3dMatris(float h, float p, float b,
                                   float h2, float p2, float b2,
                                   float pivotX, float pivotY, float pivotZ,
                                   float x, float y, float z,
                                   float rotZ[4][4], float rotY[4][4], float rotX[4][4],
                                   float rot2Z[4][4], float rot2Y[4][4], float rot2X[4][4],
                                   float pivotM[4][4], float posM[4][4]);
    // The matrices that undo a camera's placement: negated angles and
    // transM's fourth row = (-x, -y, -z). pivotM stays the identity.
    static void makeCameraMatris(float h, float p, float b, float x, float y, float z,
                                 float rotZ[4][4], float rotY[4][4], float rotX[4][4],
                                 float transM[4][4], float pivotM[4][4]);
    // Negated angles as for the camera, but posM's fourth row = (x, y, z).
    // m4 stays the identity.
    static void makeLightMatris(float h, float p, float b, float x, float y, float z,
                                float rotZ[4][4], float rotY[4][4], float rotX[4][4],
                                float m4[4][4], float posM[4][4]);
    // Ignores its six floats: identities, with rotY turned by 1.57 radians.
    static void makeLightMatrisForSpotLight(float, float, float, float, float, float,
                                            float rotZ[4][4], float rotY[4][4], float rotX[4][4],
                                            float m4[4][4], float m5[4][4]);

    // out = in x m for every vertex whose use count is above 0; the others
    // keep the output values they had. Runs over the shortest of the seven
    // lists.
    static void calculateRotation(const float m[4][4],
                                  FloatArrayList* outX, FloatArrayList* outY, FloatArrayList* outZ,
                                  FloatArrayList* inX, FloatArrayList* inY, FloatArrayList* inZ,
                                  IntArrayList* useCount);
    // out = in x m for every vertex, over the shortest of the six vertex
    // lists; the use counts are not read.
    static void calculateRotation2(const float m[4][4],
                                   FloatArrayList* outX, FloatArrayList* outY, FloatArrayList* outZ,
                                   FloatArrayList* inX, FloatArrayList* inY, FloatArrayList* inZ,
                                   IntArrayList* useCount);
};
