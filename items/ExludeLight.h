#pragma once

#include "foundation/String.h"

// A light that the scene file excludes for a group, given by the light's
// item kind and number as the file states them. The name stays empty.
class ExludeLight {
public:
    String name;
    int kind;
    int number;

    ExludeLight(int kind, int number);
    ~ExludeLight();

    ExludeLight(const ExludeLight&) = delete;
    ExludeLight& operator=(const ExludeLight&) = delete;
};
