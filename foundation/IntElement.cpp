/*
 * Builds a detached element: the value is stored and both links are null.
 */
#include "foundation/IntElement.h"

IntElement::IntElement(int value) : value(value), next(nullptr), previous(nullptr) {}

IntElement::~IntElement() {}
