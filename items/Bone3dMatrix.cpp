/*
 * Value-initialises the 4x4 matrix to zeros, and the destructor does nothing.
 */
#include "items/Bone3dMatrix.h"

Bone3dMatrix::Bone3dMatrix() : matrix() {}

Bone3dMatrix::~Bone3dMatrix() {}
