#pragma once

// Facing tests of one model, built over the model's own arrays (it owns none
// of them). Each test fills the per-triangle `visible` flags: a triangle faces
// away when its dot product is strictly above 0; 0 (edge-on) or NaN counts as
// visible. check2 and check3 also count, per vertex, the visible triangles
// that use it, so the draw transforms only vertices that are seen. Every
// corner index must be below vertexCount (the model loaders check them).
// The pointers dangle once the model replaces its arrays: the model must
// build a new BackFaceCull then.
class BackFaceCull {
public:
    int state1;
    int state2;
    int state3;
    float* vertexX;
    float* vertexY;
    float* vertexZ;
    float* transformedX;
    float* transformedY;
    float* transformedZ;
    float* boneX;
    float* boneY;
    float* boneZ;
    float* polygonNormalX;
    float* polygonNormalY;
    float* polygonNormalZ;
    float* rotatedNormalX;
    float* rotatedNormalY;
    float* rotatedNormalZ;
    int* corner1;
    int* corner2;
    int* corner3;
    int* useCount;
    int* visible;
    int vertexCount;
    int polygonCount;

    BackFaceCull(int polygonCount, int vertexCount,
                 float* vertexX, float* vertexY, float* vertexZ,
                 float* transformedX, float* transformedY, float* transformedZ,
                 float* boneX, float* boneY, float* boneZ,
                 float* polygonNormalX, float* polygonNormalY, float* polygonNormalZ,
                 float* rotatedNormalX, float* rotatedNormalY, float* rotatedNormalZ,
                 int* corner1, int* corner2, int* corner3, int* useCount, int* visible);
    ~BackFaceCull() {}

    // Camera space: the eye is at the origin; the product is the transformed
    // first corner dotted with the rotated normal. Use counts are left as the
    // last check2/check3 set them.
    void check();
    // World space: the first corner moved by objectMatrix, minus the camera
    // position (cameraMatrix's fourth row), dotted with the object-space
    // normal turned by objectMatrix's upper 3x3. Recounts the use counts.
    void check2(const float objectMatrix[4][4], const float cameraMatrix[4][4]);
    // As check2, with the already rotated normals taken as they are.
    void check3(const float objectMatrix[4][4], const float cameraMatrix[4][4]);

private:
    void resetUseCounts();
    // Stores the facing result of triangle i and, when it is visible, counts
    // it for its three corners.
    void markAndCount(int i, float product);
};
