/*
 * The constructor only copies the given item pointer; a null item is stored as it is.
 */
#include "scenes/LightObject.h"

LightObject::LightObject(EngineObject3d* item) : item(item) {}
