/*
 * Implements the row-major matrix operations on matrices the caller owns. The unnamed helpers
 * supply cofactor expansion for inversion and a single affine product behind both parent
 * multiplies. Inversion needs every cofactor of the unchanged input, so it gathers them into a
 * local adjugate before writing m.
 */
#include "render/Matris.h"

namespace {

// Determinant of the 3x3 matrix left of m when row `skipRow` and column
// `skipColumn` are removed.
float minor3x3(const float m[4][4], int skipRow, int skipColumn) {
    // r and c keep the three surviving rows and columns in ascending order, so the expansion along
    // r[0] below is the minor's determinant; for example skipRow 1 gives r = {0, 2, 3}.
    int r[3];
    int c[3];
    for (int i = 0, k = 0; i < 4; ++i) {
        if (i != skipRow) r[k++] = i;
    }
    for (int i = 0, k = 0; i < 4; ++i) {
        if (i != skipColumn) c[k++] = i;
    }
    return m[r[0]][c[0]] * (m[r[1]][c[1]] * m[r[2]][c[2]] - m[r[1]][c[2]] * m[r[2]][c[1]])
         - m[r[0]][c[1]] * (m[r[1]][c[0]] * m[r[2]][c[2]] - m[r[1]][c[2]] * m[r[2]][c[0]])
         + m[r[0]][c[2]] * (m[r[1]][c[0]] * m[r[2]][c[1]] - m[r[1]][c[1]] * m[r[2]][c[0]]);
}

float cofactor(const float m[4][4], int row, int column) {
    float minor = minor3x3(m, row, column);
    // Checkerboard sign: an odd row + column negates the minor, so (0, 1) gives -minor and (1, 1)
    // gives +minor.
    return ((row + column) & 1) ? -minor : minor;
}

// The affine product shared by both parent chains. The result is formed in a
// local matrix first so that out may be one of the inputs.
void mulAffine(const float a[4][4], const float b[4][4], float out[4][4]) {
    float result[4][4];
    // Because a's fourth column is treated as 0, b's fourth row never enters the upper three rows;
    // only the two 3x3 blocks meet there.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            result[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
        }
        result[r][3] = 0.0f;
    }
    for (int c = 0; c < 3; ++c) {
        // Row 3 is a's translation pushed through b's 3x3, plus b's translation scaled by a33.
        result[3][c] = a[3][0] * b[0][c] + a[3][1] * b[1][c] + a[3][2] * b[2][c] + a[3][3] * b[3][c];
    }
    result[3][3] = a[3][3] * b[3][3];
    Matris::copy4x4Matris(result, out);
}

}  // namespace

void Matris::copy4x4Matris(const float src[4][4], float dst[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) dst[r][c] = src[r][c];
    }
}

void Matris::clear4x4Matris(float m[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) m[r][c] = (r == c) ? 1.0f : 0.0f;
    }
}

void Matris::mul4x4Matris(const float a[4][4], const float b[4][4], float out[4][4]) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            out[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c] + a[r][3] * b[3][c];
        }
    }
}

void Matris::mul4x4MatrisParent(const float a[4][4], const float b[4][4], float out[4][4]) {
    mulAffine(a, b, out);
}

void Matris::mul4x4MatrisParentCamera(const float a[4][4], const float b[4][4], float out[4][4]) {
    mulAffine(a, b, out);
}

void Matris::inverse4x4Matris(float m[4][4]) {
    float c0 = cofactor(m, 0, 0);
    float c1 = cofactor(m, 0, 1);
    float c2 = cofactor(m, 0, 2);
    float c3 = cofactor(m, 0, 3);
    // Expansion along row 0: each element times its cofactor, reusing c0 to c3.
    float det = m[0][0] * c0 + m[0][1] * c1 + m[0][2] * c2 + m[0][3] * c3;
    if (det == 0.0f) return;

    float s = 1.0f / det;
    // The adjugate is formed from the untouched input before m is written.
    float adjugate[4][4];
    for (int i = 0; i < 4; ++i) {
        // The adjugate is the transpose of the cofactor matrix, hence the swapped indices (j, i).
        for (int j = 0; j < 4; ++j) adjugate[i][j] = cofactor(m, j, i);
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) m[i][j] = adjugate[i][j] * s;
    }
}

void Matris::transpose(const float a[4][4], float out[4][4]) {
    // Clearing first fixes the fourth row and column at identity values, which drops a's
    // translation; because of this, out must be a different matrix from a, or a is overwritten
    // before it is read.
    clear4x4Matris(out);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) out[i][j] = a[j][i];
    }
}
