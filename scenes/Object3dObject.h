#pragma once

class Object3d;

// One entry of a scene's draw list: an object group of the scene. The group
// belongs to the scene's group list; deleting the entry (or the list) leaves
// it alone.
class Object3dObject {
public:
    Object3d* group;  // not owned

    explicit Object3dObject(Object3d* group);
    ~Object3dObject();
};
