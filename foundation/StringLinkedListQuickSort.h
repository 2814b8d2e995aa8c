#pragma once

class StringLinkedList;

// Sorts positions lo..hi (inclusive) of a StringLinkedList in place by text
// (byte order), through the list's position access: texts are read and
// written back as copies, the elements stay where they are. A sort does
// nothing when lo >= hi; a partition returns the final position of its
// pivot (the text at hi).
class StringLinkedListQuickSort {
public:
    StringLinkedListQuickSort();
    ~StringLinkedListQuickSort();

    static void sortSmallestOrder(StringLinkedList* list, int lo, int hi);
    static int partitionSmallestOrder(StringLinkedList* list, int lo, int hi);
    static void sortLargestOrder(StringLinkedList* list, int lo, int hi);
    static int partitionLargestOrder(StringLinkedList* list, int lo, int hi);
};
