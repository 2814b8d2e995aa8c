#include "foundation/StringLinkedListQuickSort.h"

#include "foundation/HoleQuickSort.h"
#include "foundation/String.h"
#include "foundation/StringLinkedList.h"
#include "foundation/StringTools.h"

namespace {

// The list's positions in one text order. isStringSmaller(v, p) reads "v is
// not before p", so texts equal to the pivot pass both tests and are moved
// from either side. An empty text compares as the text of no characters.
template <bool smallestFirst>
struct TextPositions {
    StringLinkedList* list;

    String get(int i) { return list->getString(i); }
    void set(const String& value, int i) { list->setString(value, i); }
    bool belongsAfter(const String& v, const String& pivot) {
        return smallestFirst ? notBefore(v, pivot) : notBefore(pivot, v);
    }
    bool belongsBefore(const String& v, const String& pivot) {
        return smallestFirst ? notBefore(pivot, v) : notBefore(v, pivot);
    }
    static bool notBefore(const String& a, const String& b) {
        StringTools tools;
        return tools.isStringSmaller(a.data, a.length, b.data, b.length) != 0;
    }
};

template <bool smallestFirst>
void sortRange(StringLinkedList* list, int lo, int hi) {
    if (list == nullptr) return;
    TextPositions<smallestFirst> positions{list};
    HoleQuickSort<TextPositions<smallestFirst>>::sort(positions, lo, hi);
}

template <bool smallestFirst>
int partitionRange(StringLinkedList* list, int lo, int hi) {
    if (list == nullptr || lo >= hi) return lo;
    TextPositions<smallestFirst> positions{list};
    return HoleQuickSort<TextPositions<smallestFirst>>::partition(positions, lo, hi);
}

}  // namespace

StringLinkedListQuickSort::StringLinkedListQuickSort() {}

StringLinkedListQuickSort::~StringLinkedListQuickSort() {}

void StringLinkedListQuickSort::sortSmallestOrder(StringLinkedList* list, int lo, int hi) {
    sortRange<true>(list, lo, hi);
}

int StringLinkedListQuickSort::partitionSmallestOrder(StringLinkedList* list, int lo, int hi) {
    return partitionRange<true>(list, lo, hi);
}

void StringLinkedListQuickSort::sortLargestOrder(StringLinkedList* list, int lo, int hi) {
    sortRange<false>(list, lo, hi);
}

int StringLinkedListQuickSort::partitionLargestOrder(StringLinkedList* list, int lo, int hi) {
    return partitionRange<false>(list, lo, hi);
}
