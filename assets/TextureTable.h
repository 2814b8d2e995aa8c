#pragma once

#include "foundation/ObjectLinkedList.h"

class SGI;

// The textures of a shared texture list by position, so that the draw finds
// the texture of a polygon's texture index in one step instead of walking
// the list for every triangle. A model keeps one over the engine's second
// texture list, whose positions its texture indices are.
//
// The table follows its list: update() rebuilds it when the list is another
// one or its count or end nodes have changed. Textures are only ever
// appended to the engine's lists (nothing takes one out before the engine
// goes), so that is every change a list can see. Rebuilding walks the list
// once and allocates only when the list has grown past what the table
// holds, so a steady scene costs a few comparisons per update.
class TextureTable {
public:
    TextureTable();
    ~TextureTable();

    TextureTable(const TextureTable&) = delete;
    TextureTable& operator=(const TextureTable&) = delete;

    // Makes the table hold the textures of list, in list order; an empty
    // table for a null list.
    void update(ObjectLinkedList<SGI>* list);

    // The texture at position index of the list as last updated; null
    // outside the list or for a node without a texture.
    SGI* at(int index) const {
        return static_cast<unsigned>(index) < static_cast<unsigned>(count) ? textures[index] : nullptr;
    }
    int size() const { return count; }

private:
    SGI** textures;  // count entries in use, room for capacity
    int count;
    int capacity;
    // What the table was built from, to tell when the list has changed.
    const ObjectLinkedList<SGI>* source;
    int sourceCount;
    const void* sourceHead;
    const void* sourceTail;

    bool upToDate(const ObjectLinkedList<SGI>* list) const;
};
