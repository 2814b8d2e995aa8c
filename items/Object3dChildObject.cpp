/*
 * Keeps the item pointer given; the empty destructor leaves that item alive.
 */
#include "items/Object3dChildObject.h"

Object3dChildObject::Object3dChildObject(EngineObject3d* item) : item(item) {}

Object3dChildObject::~Object3dChildObject() {}
