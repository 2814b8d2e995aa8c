#pragma once

// 4x4 float matrices stored row after row. Points are row vectors, so a point
// p is transformed as (x, y, z, 1) x M and the translation is the fourth row;
// in a product A x B the transform A acts first. Every operation is static and
// works on matrices the caller owns.
class Matris {
public:
    Matris() {}
    ~Matris() {}

    static void copy4x4Matris(const float src[4][4], float dst[4][4]);
    // Sets m to the identity.
    static void clear4x4Matris(float m[4][4]);
    // out = a x b, the full product. Elements are written as they are
    // computed, so out must be a third matrix, never a or b.
    static void mul4x4Matris(const float a[4][4], const float b[4][4], float out[4][4]);
    // Affine product used to chain an item's matrix onto its parent's: the
    // fourth column of a is taken as 0, out's fourth column becomes
    // (0, 0, 0, a33 * b33). out may be a or b.
    static void mul4x4MatrisParent(const float a[4][4], const float b[4][4], float out[4][4]);
    // The same product, used on camera parent chains.
    static void mul4x4MatrisParentCamera(const float a[4][4], const float b[4][4], float out[4][4]);
    // Inverts m in place by cofactors; a matrix whose determinant is exactly
    // 0 is left as it is.
    static void inverse4x4Matris(float m[4][4]);
    // out = identity with its upper 3x3 set to the transpose of a's upper 3x3.
    static void transpose(const float a[4][4], float out[4][4]);
};
