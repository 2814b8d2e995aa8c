#pragma once

#include "foundation/String.h"

// Holds its own copy of a text and frees it with itself.
class ObjectLinkElement {
public:
    String* value;

    explicit ObjectLinkElement(const String& text);
    ~ObjectLinkElement();

    ObjectLinkElement(const ObjectLinkElement&) = delete;
    ObjectLinkElement& operator=(const ObjectLinkElement&) = delete;
};
