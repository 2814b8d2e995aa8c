#pragma once

class EngineObject3d;

// One entry of a scene's light list: a light item of the scene. The item
// belongs to its object group; deleting the entry (or the list) leaves it
// alone.
class LightObject {
public:
    EngineObject3d* item;  // not owned

    explicit LightObject(EngineObject3d* item);
    ~LightObject() {}
};
