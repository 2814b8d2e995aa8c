/*
 * Builds a detached element: the value is stored and both links are null.
 */
#include "foundation/FloatElement.h"

FloatElement::FloatElement(float value) : value(value), next(nullptr), previous(nullptr) {}

FloatElement::~FloatElement() {}
