#pragma once

class EngineObject3d;

// The items of one parent chain while a pass works on it: element 0 is the
// item the pass runs on, each further element the parent of the one before.
// Every element carries one int for the pass's own use (how it is evaluated,
// or a frame to put back). The chain also runs the two steps every pass
// shares: scales down the chain, and the composition of the matrices.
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

    typedef void (EngineObject3d::*MatrixRoutine)();
    typedef void (EngineObject3d::*ProductRoutine)(EngineObject3d* parent, EngineObject3d* child);

    // Scales multiply down the chain from the root-most pair, so every
    // element ends with the product of its own scale and all its
    // ancestors'.
    void multiplyScalesDown() const;
    // Every element builds its own matrix (matrix), then the parent products
    // run pair by pair from the root-most pair down to (element 1, element
    // 0), each as caller.product(parent, child), so every child takes an
    // already composed parent.
    void compose(EngineObject3d& caller, MatrixRoutine matrix, ProductRoutine product) const;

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
