#pragma once

class EngineObject3d;

// A list element that points at a scene item without owning it: the pair
// lists of a group's transform and scale passes, the scene's pair list and
// re-rooted items, and an item's bone and parent-chain lists. Deleting the
// element (or the list holding it) leaves the item alive.
class Object3dChildObject {
public:
    EngineObject3d* item;  // not owned

    explicit Object3dChildObject(EngineObject3d* item);
    ~Object3dChildObject();
};
