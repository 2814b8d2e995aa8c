/*
 * The record keeps the given array and frees it with delete[] when destroyed.
 */
#include "items/PointListObject.h"

PointListObject::PointListObject(int* points) : points(points) {}

PointListObject::~PointListObject() { delete[] points; }
