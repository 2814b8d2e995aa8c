/*
 * Builds an excluded-light record from its item kind and number; destruction does no work of its
 * own.
 */
#include "items/ExludeLight.h"

ExludeLight::ExludeLight(int kind, int number) : kind(kind), number(number) {}

ExludeLight::~ExludeLight() {}
