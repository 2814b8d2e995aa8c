/*
 * Holds the given record pointer as it is, and the destructor frees nothing.
 */
#include "items/CollisionObjectObject.h"

CollisionObjectObject::CollisionObjectObject(CollisionObject* collisionObject) : collisionObject(collisionObject) {}

CollisionObjectObject::~CollisionObjectObject() {}
