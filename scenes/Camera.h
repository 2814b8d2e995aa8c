#pragma once

// A camera of the scene file format. Cameras are scene items (item kind 3);
// this class holds nothing and nothing creates one.
class Camera {
public:
    Camera();
    ~Camera();
};
