#pragma once

class String;

// Sorts slots lo..hi (inclusive) of a plain array in place: ints by value,
// String pointers by text (byte order; the pointers move, the Strings do
// not, and a null pointer or an empty String counts as the text of no
// characters). A sort does nothing when lo >= hi or the array is null.
class ArrayQuickSort {
public:
    static void sortSmallestOrder(int* values, int lo, int hi);
    static void sortLargestOrder(int* values, int lo, int hi);
    static void sortSmallestStringOrder(String** texts, int lo, int hi);
    static void sortLargestStringOrder(String** texts, int lo, int hi);
};
