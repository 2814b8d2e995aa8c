/*
 * Adapts a FloatLinkedList to HoleQuickSort. FloatPositions turns get and set into the list's
 * position access, and its template flag picks ascending or descending comparisons. Each public
 * function instantiates one of the two templates.
 */
#include "foundation/FloatLinkedListQuickSort.h"

#include "foundation/HoleQuickSort.h"
#include "foundation/FloatLinkedList.h"

namespace {

// The list's positions in one order. Values equal to the pivot stay where
// they are.
template <bool smallestFirst>
struct FloatPositions {
    FloatLinkedList* list;

    float get(int i) { return list->getFloat(i); }
    void set(float value, int i) { list->setFloat(value, i); }
    // Ascending puts larger values after the pivot and descending puts smaller ones there; ties
    // fail both tests.
    bool belongsAfter(float v, float pivot) const { return smallestFirst ? v > pivot : v < pivot; }
    bool belongsBefore(float v, float pivot) const { return smallestFirst ? v < pivot : v > pivot; }
};

template <bool smallestFirst>
void sortRange(FloatLinkedList* list, int lo, int hi) {
    // A null list is left alone.
    if (list == nullptr) return;
    // Only the list pointer is held, so each get and set walks the list again.
    FloatPositions<smallestFirst> positions{list};
    HoleQuickSort<FloatPositions<smallestFirst>>::sort(positions, lo, hi);
}

template <bool smallestFirst>
int partitionRange(FloatLinkedList* list, int lo, int hi) {
    // Ranges with lo >= hi come back as lo without reading the list.
    if (list == nullptr || lo >= hi) return lo;
    FloatPositions<smallestFirst> positions{list};
    return HoleQuickSort<FloatPositions<smallestFirst>>::partition(positions, lo, hi);
}

}  // namespace

FloatLinkedListQuickSort::FloatLinkedListQuickSort() {}

FloatLinkedListQuickSort::~FloatLinkedListQuickSort() {}

void FloatLinkedListQuickSort::sortSmallestOrder(FloatLinkedList* list, int lo, int hi) {
    sortRange<true>(list, lo, hi);
}

int FloatLinkedListQuickSort::partitionSmallestOrder(FloatLinkedList* list, int lo, int hi) {
    return partitionRange<true>(list, lo, hi);
}

void FloatLinkedListQuickSort::sortLargestOrder(FloatLinkedList* list, int lo, int hi) {
    sortRange<false>(list, lo, hi);
}

int FloatLinkedListQuickSort::partitionLargestOrder(FloatLinkedList* list, int lo, int hi) {
    return partitionRange<false>(list, lo, hi);
}
