/*
 * Holds one borrowed group pointer; construction stores it and destruction leaves the group alone.
 */
#include "scenes/Object3dObject.h"

Object3dObject::Object3dObject(Object3d* group) : group(group) {}

Object3dObject::~Object3dObject() {}
