#pragma once

#include "foundation/String.h"

// One entry of the object containers: an owned name, an owned object and the
// links of the linked list. The containers create, link and delete it; it
// does nothing on its own, so deleting an element frees neither its name nor
// its object.
template <typename T>
class ObjectElement {
public:
    String* name = nullptr;
    T* object = nullptr;
    ObjectElement* next = nullptr;
    ObjectElement* previous = nullptr;
    int spare1 = 0;
    int spare2 = 0;
};

// Deletes an object held by a container. A container that deleted an
// incomplete type would skip the object's destructor without a word; this
// makes that a compile error instead.
template <typename T>
inline void deleteHeldObject(T* object) {
    static_assert(sizeof(T) > 0, "the held type must be complete where a container deletes it");
    delete object;
}
