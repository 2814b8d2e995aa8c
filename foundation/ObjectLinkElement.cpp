/*
 * Keeps a heap copy of the text and deletes it on destruction.
 */
#include "foundation/ObjectLinkElement.h"

ObjectLinkElement::ObjectLinkElement(const String& text) : value(new String(text)) {}

ObjectLinkElement::~ObjectLinkElement() { delete value; }
