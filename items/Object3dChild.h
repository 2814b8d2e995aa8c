#pragma once

// A group-family class that holds nothing; nothing creates one.
class Object3dChild {
public:
    Object3dChild();
    ~Object3dChild();
};
