/*
 * Adapts an IntLinkedList to HoleQuickSort. IntPositions turns get and set into the list's
 * position access, and its template flag picks ascending or descending comparisons. Each public
 * function instantiates one of the two templates.
 */
#include "foundation/IntLinkedListQuickSort.h"

#include "foundation/HoleQuickSort.h"
#include "foundation/IntLinkedList.h"

namespace {

// The list's positions in one order. Values equal to the pivot stay where
// they are.
template <bool smallestFirst>
struct IntPositions {
    IntLinkedList* list;

    int get(int i) { return list->getInt(i); }
    void set(int value, int i) { list->setInt(value, i); }
    // Ascending puts larger values after the pivot and descending puts smaller ones there; ties
    // fail both tests.
    bool belongsAfter(int v, int pivot) const { return smallestFirst ? v > pivot : v < pivot; }
    bool belongsBefore(int v, int pivot) const { return smallestFirst ? v < pivot : v > pivot; }
};

template <bool smallestFirst>
void sortRange(IntLinkedList* list, int lo, int hi) {
    // A null list is left alone.
    if (list == nullptr) return;
    // Only the list pointer is held, so each get and set walks the list again.
    IntPositions<smallestFirst> positions{list};
    HoleQuickSort<IntPositions<smallestFirst>>::sort(positions, lo, hi);
}

template <bool smallestFirst>
int partitionRange(IntLinkedList* list, int lo, int hi) {
    // Ranges with lo >= hi come back as lo without reading the list.
    if (list == nullptr || lo >= hi) return lo;
    IntPositions<smallestFirst> positions{list};
    return HoleQuickSort<IntPositions<smallestFirst>>::partition(positions, lo, hi);
}

}  // namespace

IntLinkedListQuickSort::IntLinkedListQuickSort() {}

IntLinkedListQuickSort::~IntLinkedListQuickSort() {}

void IntLinkedListQuickSort::sortSmallestOrder(IntLinkedList* list, int lo, int hi) {
    sortRange<true>(list, lo, hi);
}

int IntLinkedListQuickSort::partitionSmallestOrder(IntLinkedList* list, int lo, int hi) {
    return partitionRange<true>(list, lo, hi);
}

void IntLinkedListQuickSort::sortLargestOrder(IntLinkedList* list, int lo, int hi) {
    sortRange<false>(list, lo, hi);
}

int IntLinkedListQuickSort::partitionLargestOrder(IntLinkedList* list, int lo, int hi) {
    return partitionRange<false>(list, lo, hi);
}
