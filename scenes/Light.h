#pragma once

// A light of the scene file format. Lights are scene items (item kind 2);
// this class holds nothing and nothing creates one.
class Light {
public:
    Light();
    ~Light();
};
