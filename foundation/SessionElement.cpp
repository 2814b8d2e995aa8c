/*
 * Copies the name into a new String that the destructor deletes.
 */
#include "foundation/SessionElement.h"

SessionElement::SessionElement(const String& name, long value) : name(new String(name)), value(value) {}

SessionElement::~SessionElement() { delete name; }
