#pragma once

#include "foundation/ObjectLinkedList.h"

class LightObject;

// Per-vertex lighting of one model from a scene's light list: one intensity
// per vertex for the intensity-shaded mappers, or a red, green and blue value
// per vertex for the RGB-shaded mappers. Built by the model over its own
// arrays (it owns none of them and its destructor frees nothing); the model
// makes a new one whenever it replaces those arrays.
//
// Every call recomputes the outputs from zero: the contributions of the
// lights in list order, then the ambient share of the FIRST light, then a
// clamp of values above 1 to 1 (there is no lower clamp). All arithmetic is
// single precision, in the order the comments below give, because the
// Gouraud mappers turn these values straight into pixels.
//
// What a light item contributes (light matrix = its preCalcWorldMatrix, D its
// third row, L its fourth row, C its cone cosine; v the vertex, n its normal,
// t its camera-space position, P = (v, 1) x m):
//   type 0 distant  e = max(0, -(D . n))
//   type 1 point    e = max(0, unit(v + L) . n)   proportional workers
//                   e = max(0, unit(P + L) . n)   not-proportional workers
//   type 2 spot     s = unit(v + L) . n           proportional workers
//                   s = sum of the first three components of
//                       (unit(t) * n, 1) x inverse(light matrix)
//                                                 not-proportional workers
//                   lit when s > 0 and (-0.025 - C) > c, where
//                   c = -D.x k.x - D.y k.y + D.z k.z and
//                   k = unit(P.x - L.x, P.y - L.y, P.z + L.z)
//   other types     nothing
// The diffuse colour tints distant lights in both RGB workers and point
// lights only in the proportional one; spot lights always add white.
//
// Lights without a light item add nothing; an empty (or missing) list lights
// nothing, so every output becomes 0. unit() of a vector of length 0 is
// (0, 0, 0), and a spot light never lights a vertex whose t or cone vector
// has length 0. A worker whose arrays are missing (null) does nothing.
class LightHandler {
public:
    float* vertexX;  // object-space vertices
    float* vertexY;
    float* vertexZ;
    float* currentX;  // the vertex set of the current call: object or bone-deformed vertices
    float* currentY;
    float* currentZ;
    float* transformedX;  // camera-space vertices of this frame
    float* transformedY;
    float* transformedZ;
    float* boneX;  // bone-deformed object-space vertices
    float* boneY;
    float* boneZ;
    float* polygonNormalX;  // held for the model, never read here
    float* polygonNormalY;
    float* polygonNormalZ;
    float* rotatedNormalX;  // held for the model, never read here
    float* rotatedNormalY;
    float* rotatedNormalZ;
    int* corner1;  // held for the model, never read here
    int* corner2;
    int* corner3;
    int* useCount;  // held for the model, never read here
    int* visible;   // held for the model, never read here
    int vertexCount;   // every array above indexed by vertex holds at least this many
    int polygonCount;  // held, never read here
    float* lightRed;  // output of the RGB workers
    float* lightGreen;
    float* lightBlue;
    float* vertexNormalX;  // unit vertex normals, input of every worker
    float* vertexNormalY;
    float* vertexNormalZ;
    float* intensity;  // output of the intensity workers
    float spotMatrix[4][4];  // scratch: inverse light matrix of the spot light being applied

    // Stores every argument in the field of the same name; the current
    // vertex set starts null. Note the order: polygons first, then vertices.
    LightHandler(int polygonCount, int vertexCount, float* vertexX, float* vertexY, float* vertexZ,
                 float* transformedX, float* transformedY, float* transformedZ, float* boneX, float* boneY,
                 float* boneZ, float* polygonNormalX, float* polygonNormalY, float* polygonNormalZ,
                 float* rotatedNormalX, float* rotatedNormalY, float* rotatedNormalZ, int* corner1, int* corner2,
                 int* corner3, int* useCount, int* visible, float* lightRed, float* lightGreen, float* lightBlue,
                 float* vertexNormalX, float* vertexNormalY, float* vertexNormalZ, float* intensity);
    ~LightHandler() {}

    LightHandler(const LightHandler&) = delete;
    LightHandler& operator=(const LightHandler&) = delete;

    // m is the lit item's world matrix. type 0: object vertices, not
    // proportional; 1: object vertices, proportional; 2: bone-deformed
    // vertices, not proportional; any other type changes nothing.
    void computeMultiplyLights(ObjectLinkedList<LightObject>* lights, const float m[4][4], int type);
    void computeMultiplyRGBLights(ObjectLinkedList<LightObject>* lights, const float m[4][4], int type);

    // The four workers; they light the current vertex set as last chosen.
    void computeMultiplyLightsProportional(ObjectLinkedList<LightObject>* lights, const float m[4][4]);
    void computeMultiplyLightsNotProportional(ObjectLinkedList<LightObject>* lights, const float m[4][4]);
    void computeMultiplyRGBLightsProportional(ObjectLinkedList<LightObject>* lights, const float m[4][4]);
    void computeMultiplyRGBLightsNotProportional(ObjectLinkedList<LightObject>* lights, const float m[4][4]);

private:
    // Points the current vertex set at the object or the bone-deformed
    // vertices for a dispatcher type; false for an unknown type.
    bool chooseVertexSet(int type);
};
