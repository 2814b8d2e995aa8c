/*
 * Implements the allocation work behind the inline accessors. The sized constructor zeroes its
 * slots, addLast swaps in a one-slot-longer array from BinaryTools, and removeInt shifts slots in
 * place. The sorts hand the slots in use to ArrayQuickSort.
 */
#include "foundation/IntArrayList.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/AllocationFailures.h"
#include "foundation/ArrayQuickSort.h"
#include "foundation/BinaryTools.h"

IntArrayList::IntArrayList() : data(nullptr), size(0), internIndex(0) {}

// calloc both zeroes the slots and refuses a byte count that overflows,
// which matters on 32-bit hosts where n * 4 wraps.
IntArrayList::IntArrayList(int n) : data(nullptr), size(0), internIndex(0) {
    if (n <= 0) return;
    data = static_cast<int*>(calloc(static_cast<size_t>(n), sizeof(int)));
    if (data != nullptr) {
        size = n;
    } else {
        // The list keeps zero slots, so reads give 0.
        AllocationFailures::note();
    }
}

IntArrayList::~IntArrayList() {
    if (data != nullptr) free(data);
}

void IntArrayList::clearBuffer(int value) {
    for (int i = 0; i < size; ++i) data[i] = value;
}

void IntArrayList::addLast(int value) {
    // size + 1 would overflow int.
    if (size == INT_MAX) return;
    BinaryTools tools;
    int* grown = tools.addIntValueToArray(data, size, value);
    if (grown == nullptr) return;
    // The old array is freed only once the longer one exists.
    if (data != nullptr) free(data);
    data = grown;
    ++size;
}

void IntArrayList::removeInt(int index) {
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(size)) return;
    --size;
    // size is already one less: size 5, index 1 moves the 3 ints at 2..4 down to 1..3; memmove
    // because the ranges overlap.
    memmove(data + index, data + index + 1, static_cast<size_t>(size - index) * sizeof(int));
}

IntArrayList* IntArrayList::clone() {
    IntArrayList* copy = new IntArrayList(size);
    // The copy has no slots when allocation fails, so its size bounds the copy.
    if (copy->size > 0) memcpy(copy->data, data, static_cast<size_t>(copy->size) * sizeof(int));
    return copy;
}

void IntArrayList::sortSmallestOrder() {
    // Fewer than two slots are already in order.
    if (size < 2) return;
    ArrayQuickSort::sortSmallestOrder(data, 0, size - 1);
}

void IntArrayList::sortLargestOrder() {
    if (size < 2) return;
    ArrayQuickSort::sortLargestOrder(data, 0, size - 1);
}
