/*
 * Constructs FPoints with zero coordinates and zero plane distances.
 */
#include "render/FPoint.h"

FPoint::FPoint() : x(0.0f), y(0.0f), z(0.0f), distance0(0.0f), distance1(0.0f) {}

FPoint::~FPoint() {}
