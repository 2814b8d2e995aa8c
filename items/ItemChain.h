#pragma once

class EngineObject3d;

// The items of one parent chain while a pass works on it: element 0 is the
// item the pass runs on, each further element the parent of the one before.
// Every element carries one int for the pass's own use (how it is evaluated,
// or a frame to put back).
//
// The passes run every frame, so a chain lives in a fixed array; only a
// chain longer than that (far deeper parenting than scenes use) takes a
// larger array from the heap. An item is held at most once: adding an item
// already in the chain is refused, which is what ends a walk round a cycle
// of parents.
class ItemChain {
public:
    ItemChain();
    ~ItemChain();

    ItemChain(const ItemChain&) = delete;
    ItemChain& operator=(const ItemChain&) = delete;

    // Appends item with its tag. False, and nothing added, for a null item,
    // an item already in the chain, or when no larger array can be had.
    bool add(EngineObject3d* item, int tag);
    bool contains(const EngineObject3d* item) const;

    int count() const { return size; }
    // Element i; i must lie in 0..count()-1.
    EngineObject3d* item(int i) const { return entries[i].item; }
    int tag(int i) const { return entries[i].tag; }
    void setTag(int i, int value) { entries[i].tag = value; }

private:
    struct Entry {
        EngineObject3d* item;
        int tag;
    };

    static const int kFixedCapacity = 16;

    Entry fixed[kFixedCapacity];
    Entry* entries;  // fixed, or a heap array once the chain outgrew it
    int size;
    int capacity;

    bool grow();
};
