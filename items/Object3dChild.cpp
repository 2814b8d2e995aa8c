/*
 * Empty constructor and destructor of a class that holds no state.
 */
#include "items/Object3dChild.h"

Object3dChild::Object3dChild() {}

Object3dChild::~Object3dChild() {}
