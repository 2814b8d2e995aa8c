#pragma once

// Marks where a writer appends a double quote to a text; holds nothing.
class Quota {
public:
    Quota();
    ~Quota();
};
