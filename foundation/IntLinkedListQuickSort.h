#pragma once

class IntLinkedList;

// Sorts positions lo..hi (inclusive) of a IntLinkedList in place, through the
// list's position access. A sort does nothing when lo >= hi; a partition
// returns the final position of its pivot (the value at hi).
class IntLinkedListQuickSort {
public:
    IntLinkedListQuickSort();
    ~IntLinkedListQuickSort();

    static void sortSmallestOrder(IntLinkedList* list, int lo, int hi);
    static int partitionSmallestOrder(IntLinkedList* list, int lo, int hi);
    static void sortLargestOrder(IntLinkedList* list, int lo, int hi);
    static int partitionLargestOrder(IntLinkedList* list, int lo, int hi);
};
