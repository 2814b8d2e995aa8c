#include "assets/SGIObject.h"

SGIObject::SGIObject(SGI* texture) : texture(texture) {}

SGIObject::~SGIObject() {}
