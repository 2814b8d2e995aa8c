#pragma once

// One bone's current 4x4 matrix in an object item's list of bone matrices
// (one per bone, in the order of the item's bone list). The matrix starts
// zeroed; the bone pass writes it before anything reads it.
class Bone3dMatrix {
public:
    float matrix[4][4];

    Bone3dMatrix();
    ~Bone3dMatrix();
};
