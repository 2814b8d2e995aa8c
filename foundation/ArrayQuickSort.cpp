#include "foundation/ArrayQuickSort.h"

#include "foundation/HoleQuickSort.h"
#include "foundation/String.h"
#include "foundation/StringTools.h"

namespace {

// The array's slots in one numeric order. Values equal to the pivot stay
// where they are.
template <bool smallestFirst>
struct IntSlots {
    int* values;

    int get(int i) const { return values[i]; }
    void set(int value, int i) { values[i] = value; }
    bool belongsAfter(int v, int pivot) const { return smallestFirst ? v > pivot : v < pivot; }
    bool belongsBefore(int v, int pivot) const { return smallestFirst ? v < pivot : v > pivot; }
};

// The array's slots in one text order. isStringSmaller(v, p) reads "v is not
// before p", so texts equal to the pivot pass both tests and are moved from
// either side.
template <bool smallestFirst>
struct TextSlots {
    String** texts;

    String* get(int i) const { return texts[i]; }
    void set(String* value, int i) { texts[i] = value; }
    bool belongsAfter(const String* v, const String* pivot) {
        return smallestFirst ? notBefore(v, pivot) : notBefore(pivot, v);
    }
    bool belongsBefore(const String* v, const String* pivot) {
        return smallestFirst ? notBefore(pivot, v) : notBefore(v, pivot);
    }
    static bool notBefore(const String* a, const String* b) {
        const char* textA = a != nullptr ? a->data : nullptr;
        const char* textB = b != nullptr ? b->data : nullptr;
        int lengthA = textA != nullptr ? a->length : 0;
        int lengthB = textB != nullptr ? b->length : 0;
        StringTools tools;
        return tools.isStringSmaller(textA, lengthA, textB, lengthB) != 0;
    }
};

template <typename Slots, typename Array>
void sortSlots(Array array, int lo, int hi) {
    if (array == nullptr) return;
    Slots slots{array};
    HoleQuickSort<Slots>::sort(slots, lo, hi);
}

}  // namespace

void ArrayQuickSort::sortSmallestOrder(int* values, int lo, int hi) {
    sortSlots<IntSlots<true>>(values, lo, hi);
}

void ArrayQuickSort::sortLargestOrder(int* values, int lo, int hi) {
    sortSlots<IntSlots<false>>(values, lo, hi);
}

void ArrayQuickSort::sortSmallestStringOrder(String** texts, int lo, int hi) {
    sortSlots<TextSlots<true>>(texts, lo, hi);
}

void ArrayQuickSort::sortLargestStringOrder(String** texts, int lo, int hi) {
    sortSlots<TextSlots<false>>(texts, lo, hi);
}
