/*
 * Empty constructor and destructor: Light has no members to set or release.
 */
#include "scenes/Light.h"

Light::Light() {}

Light::~Light() {}
