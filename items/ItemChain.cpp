/*
 * Holds the parent chain in a growable array that starts in the embedded fixed buffer and moves to
 * the heap only on overflow. add refuses duplicates by a linear scan through contains, then grows
 * the array when it is full. grow doubles the capacity and copies the entries across. Both shared
 * passes walk the chain from the root-most end, so each child reads a parent that is already
 * finished.
 */
#include "items/ItemChain.h"

#include <new>

#include "items/EngineObject3d.h"

// entries points at the embedded array until grow first runs, and capacity starts at 16.
ItemChain::ItemChain() : fixed(), entries(fixed), size(0), capacity(kFixedCapacity) {}

ItemChain::~ItemChain() {
    // The fixed array is part of the object and must not be deleted.
    if (entries != fixed) delete[] entries;
}

bool ItemChain::add(EngineObject3d* item, int tag) {
    // The duplicate check scans the whole chain, so building a chain of n items costs about n
    // squared comparisons.
    if (item == nullptr || contains(item)) return false;
    // When grow fails, the entries and size are left exactly as they were.
    if (size == capacity && !grow()) return false;
    entries[size].item = item;
    entries[size].tag = tag;
    ++size;
    return true;
}

bool ItemChain::contains(const EngineObject3d* item) const {
    for (int i = 0; i < size; ++i) {
        if (entries[i].item == item) return true;
    }
    return false;
}

bool ItemChain::grow() {
    // Doubling takes 16 to 32, then 64, and the old entries are copied by value.
    int larger = capacity * 2;
    // The nothrow form yields null instead of throwing, which lets add report false.
    Entry* moved = new (std::nothrow) Entry[larger];
    if (moved == nullptr) return false;
    for (int i = 0; i < size; ++i) moved[i] = entries[i];
    if (entries != fixed) delete[] entries;
    entries = moved;
    capacity = larger;
    return true;
}

void ItemChain::multiplyScalesDown() const {
    // With three elements, i=2 multiplies element 1 by element 2, then i=1 multiplies element 0 by
    // the already updated element 1, so element 0 ends with the product of all three.
    for (int i = size - 1; i >= 1; --i) {
        EngineObject3d* parent = entries[i].item;
        EngineObject3d* child = entries[i - 1].item;
        child->scaleX *= parent->scaleX;
        child->scaleY *= parent->scaleY;
        child->scaleZ *= parent->scaleZ;
    }
}

void ItemChain::compose(EngineObject3d& caller, MatrixRoutine matrix, ProductRoutine product) const {
    for (int i = 0; i < size; ++i) (entries[i].item->*matrix)();
    for (int i = size - 1; i >= 1; --i) (caller.*product)(entries[i].item, entries[i - 1].item);
}
