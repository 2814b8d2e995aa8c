/*
 * Implements the allocation work behind the inline accessors. The sized constructor zeroes its
 * slots, addLast swaps in a one-slot-longer array from BinaryTools, and removeFloat shifts slots
 * in place.
 */
#include "foundation/FloatArrayList.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/AllocationFailures.h"
#include "foundation/BinaryTools.h"

FloatArrayList::FloatArrayList() : data(nullptr), size(0), internIndex(0) {}

// calloc both zeroes the slots and refuses a byte count that overflows,
// which matters on 32-bit hosts where n * 4 wraps.
FloatArrayList::FloatArrayList(int n) : data(nullptr), size(0), internIndex(0) {
    if (n <= 0) return;
    data = static_cast<float*>(calloc(static_cast<size_t>(n), sizeof(float)));
    if (data != nullptr) {
        size = n;
    } else {
        // The list keeps zero slots, so reads give 0.0.
        AllocationFailures::note();
    }
}

FloatArrayList::~FloatArrayList() {
    if (data != nullptr) free(data);
}

void FloatArrayList::clearBuffer(float value) {
    for (int i = 0; i < size; ++i) data[i] = value;
}

void FloatArrayList::addLast(float value) {
    // size + 1 would overflow int.
    if (size == INT_MAX) return;
    BinaryTools tools;
    float* grown = tools.addFloatValueToArray(data, size, value);
    if (grown == nullptr) return;
    // The old array is freed only once the longer one exists.
    if (data != nullptr) free(data);
    data = grown;
    ++size;
}

void FloatArrayList::removeFloat(int index) {
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(size)) return;
    --size;
    // size is already one less: size 5, index 1 moves the 3 floats at 2..4 down to 1..3; memmove
    // because the ranges overlap.
    memmove(data + index, data + index + 1, static_cast<size_t>(size - index) * sizeof(float));
}

FloatArrayList* FloatArrayList::clone() {
    FloatArrayList* copy = new FloatArrayList(size);
    // The copy has no slots when allocation fails, so its size bounds the copy.
    if (copy->size > 0) memcpy(copy->data, data, static_cast<size_t>(copy->size) * sizeof(float));
    return copy;
}

void FloatArrayList::sortSmallestOrder() {}

void FloatArrayList::sortLargestOrder() {}
