/*
 * Builds an element holding its own copy of the text and frees that copy with it.
 */
#include "foundation/StringElement.h"

StringElement::StringElement(const String& text)
    : value(new String(text)), next(nullptr), previous(nullptr) {}

StringElement::~StringElement() { delete value; }
