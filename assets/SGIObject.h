#pragma once

class SGI;

// A list element that refers to a texture without owning it: a model's
// texture references and a scene's fire textures. Deleting the element (or
// the list holding it) leaves the texture alive; textures belong to the
// engine's texture lists.
class SGIObject {
public:
    SGI* texture;  // not owned

    explicit SGIObject(SGI* texture);
    ~SGIObject();
};
