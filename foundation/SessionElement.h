#pragma once

#include "foundation/String.h"

// A named number of a network session.
class SessionElement {
public:
    String* name;  // owned copy of the name given at construction
    long value;

    SessionElement(const String& name, long value);
    ~SessionElement();

private:
    SessionElement(const SessionElement&) = delete;
    SessionElement& operator=(const SessionElement&) = delete;
};
