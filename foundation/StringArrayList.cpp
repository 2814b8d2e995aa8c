/*
 * Keeps a malloc'd array of size pointers, each to a heap String the list owns and deletes.
 * Growing makes a new array one pointer longer, copies the old pointers and frees the old array,
 * so each append costs time in proportion to size. The setters without an index write the slot at
 * internIndex. Any index outside 0..size-1 is ignored. A failed allocation is noted and leaves the
 * list as it was.
 */
#include "foundation/StringArrayList.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/AllocationFailures.h"
#include "foundation/ArrayQuickSort.h"

namespace {

// A malloc'd array of n pointers, or null when the byte count overflows or
// cannot be allocated.
String** newPointerArray(size_t n) {
    // Zero pointers gives null without noting a failure.
    if (n == 0) return nullptr;
    // The division keeps n * sizeof(String*) from overflowing size_t.
    String** array = n <= SIZE_MAX / sizeof(String*) ? static_cast<String**>(malloc(n * sizeof(String*))) : nullptr;
    if (array == nullptr) AllocationFailures::note();
    return array;
}

}  // namespace

StringArrayList::StringArrayList() : data(nullptr), size(0), internIndex(0) {}

StringArrayList::StringArrayList(int n) : data(nullptr), size(0), internIndex(0) {
    // A zero or negative n gives the empty list.
    if (n <= 0) return;
    String** slots = newPointerArray(static_cast<size_t>(n));
    if (slots == nullptr) return;
    for (int i = 0; i < n; ++i) {
        slots[i] = new (std::nothrow) String();
        if (slots[i] == nullptr) {
            AllocationFailures::note();
            // Out of memory part way: give back what was made, keep no slots.
            for (int k = 0; k < i; ++k) delete slots[k];
            free(slots);
            return;
        }
    }
    data = slots;
    size = n;
}

StringArrayList::~StringArrayList() {
    if (data == nullptr) return;
    for (int i = 0; i < size; ++i) delete data[i];
    free(data);
}

String* StringArrayList::slotAt(int index) const {
    // The unsigned cast rejects negatives too: -1 becomes a value above any size.
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(size)) return nullptr;
    return data[index];
}

void StringArrayList::setString(const String& text, int index) {
    String* slot = slotAt(index);
    if (slot != nullptr) *slot = text;
}

void StringArrayList::setString(const String* text, int index) {
    if (text != nullptr) setString(*text, index);
}

void StringArrayList::setString(const char* text, int index) {
    String* slot = slotAt(index);
    if (slot == nullptr) return;
    if (text == nullptr) {
        slot->setString(nullptr, 0);
        return;
    }
    // String::setString copies before it frees, so text may be the slot's own.
    slot->setString(text, slot->stringTools.sizeOfStringWithOutEndNull(text));
}

void StringArrayList::setString(const String& text) { setString(text, internIndex); }

void StringArrayList::setString(const String* text) { setString(text, internIndex); }

void StringArrayList::setString(const char* text) { setString(text, internIndex); }

// Makes a new array with the count old pointers followed by text; the old array is neither freed
// nor changed, and null is returned on failure.
String** StringArrayList::addStringToArray(String** array, int count, String* text) {
    size_t kept = count > 0 ? static_cast<size_t>(count) : 0;
    String** grown = newPointerArray(kept + 1);
    if (grown == nullptr) return nullptr;
    if (kept > 0) memcpy(grown, array, kept * sizeof(String*));
    grown[kept] = text;
    return grown;
}

void StringArrayList::append(String* text) {
    if (text == nullptr) {
        AllocationFailures::note();
        return;
    }
    // Stopping at INT_MAX keeps ++size from overflowing; when growth fails the new String is
    // deleted, so append always takes ownership of text.
    String** grown = size < INT_MAX ? addStringToArray(data, size, text) : nullptr;
    if (grown == nullptr) {
        delete text;
        return;
    }
    // Only the pointer array is freed; the Strings now live in grown.
    if (data != nullptr) free(data);
    data = grown;
    ++size;
}

void StringArrayList::addLast(const char* text) { append(new (std::nothrow) String(text)); }

// A null pointer appends an empty slot, as a null C text does.
void StringArrayList::addLast(const String* text) { append(new (std::nothrow) String(text)); }

void StringArrayList::addLast(const String& text) { append(new (std::nothrow) String(text)); }

void StringArrayList::removeString(int index) {
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(size)) return;
    delete data[index];
    --size;
    // Pointers after index move down one place: with size 4 and index 1, size becomes 3 and 2
    // pointers move. The array keeps its old allocation.
    memmove(data + index, data + index + 1, static_cast<size_t>(size - index) * sizeof(String*));
}

void StringArrayList::sortSmallestOrder() {
    if (size < 2) return;
    // The range is inclusive, 0 through size - 1, and fewer than 2 strings need no sort.
    ArrayQuickSort::sortSmallestStringOrder(data, 0, size - 1);
}

void StringArrayList::sortLargestOrder() {
    if (size < 2) return;
    ArrayQuickSort::sortLargestStringOrder(data, 0, size - 1);
}
