#pragma once

class FloatLinkedList;

// Sorts positions lo..hi (inclusive) of a FloatLinkedList in place, through the
// list's position access. A sort does nothing when lo >= hi; a partition
// returns the final position of its pivot (the value at hi).
class FloatLinkedListQuickSort {
public:
    FloatLinkedListQuickSort();
    ~FloatLinkedListQuickSort();

    static void sortSmallestOrder(FloatLinkedList* list, int lo, int hi);
    static int partitionSmallestOrder(FloatLinkedList* list, int lo, int hi);
    static void sortLargestOrder(FloatLinkedList* list, int lo, int hi);
    static int partitionLargestOrder(FloatLinkedList* list, int lo, int hi);
};
