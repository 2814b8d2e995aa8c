#pragma once

// A companion of NewRow; holds nothing.
class NewRowW {
public:
    NewRowW();
    ~NewRowW();
};
