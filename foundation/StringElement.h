#pragma once

#include "foundation/String.h"

// One element of a StringLinkedList. It owns value, its own copy of the text.
class StringElement {
public:
    String* value;
    StringElement* next;
    StringElement* previous;

    explicit StringElement(const String& text);
    ~StringElement();

    StringElement(const StringElement&) = delete;
    StringElement& operator=(const StringElement&) = delete;
};
