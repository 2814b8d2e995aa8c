/*
 * Empty constructor and destructor: Camera has no members to set or release.
 */
#include "scenes/Camera.h"

Camera::Camera() {}

Camera::~Camera() {}
