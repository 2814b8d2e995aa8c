#pragma once

#include "foundation/String.h"

class EngineObject3d;

// The alternative root of a re-rooted item: a name and the item that stands
// in as root. The record owns its name text only; the item belongs to its
// group.
class AnotherRootObject {
public:
    String name;
    EngineObject3d* item;  // not owned

    AnotherRootObject(String name, EngineObject3d* item);
    ~AnotherRootObject();

    AnotherRootObject(const AnotherRootObject&) = delete;
    AnotherRootObject& operator=(const AnotherRootObject&) = delete;
};
