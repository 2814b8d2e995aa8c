/*
 * Keeps the texts in a chain of StringElements, passing head, tail and count to LinkedChain on
 * each add, lookup and removal. Sorting hands positions 0 to count-1 to StringLinkedListQuickSort.
 */
#include "foundation/StringLinkedList.h"

#include "foundation/LinkedChain.h"
#include "foundation/StringLinkedListQuickSort.h"

StringLinkedList::StringLinkedList() : count(0), head(nullptr), tail(nullptr) {}

StringLinkedList::~StringLinkedList() { removeAllStrings(); }

void StringLinkedList::addLast(const String& text) {
    LinkedChain<StringElement>::link(head, tail, count, new StringElement(text), false);
}

StringElement* StringLinkedList::elementAt(int index) {
    return LinkedChain<StringElement>::elementAt(head, count, index);
}

String StringLinkedList::getString(int index) {
    StringElement* element = elementAt(index);
    // An out-of-range read builds its result from the integer 0.
    if (element == nullptr) return String(static_cast<int>(0));
    return String(element->value);
}

void StringLinkedList::setString(const String& text, int index) {
    StringElement* element = elementAt(index);
    // Assigns into the element's existing String, so the element and its value pointer stay in
    // place.
    if (element != nullptr) *element->value = text;
}

int StringLinkedList::removeString(int index) {
    return LinkedChain<StringElement>::remove(head, tail, count, index);
}

void StringLinkedList::removeAllStrings() { LinkedChain<StringElement>::removeAll(head, tail, count); }

void StringLinkedList::sortSmallestOrder() {
    // For an empty list hi is -1, so the sort does nothing.
    StringLinkedListQuickSort::sortSmallestOrder(this, 0, count - 1);
}

void StringLinkedList::sortLargestOrder() {
    StringLinkedListQuickSort::sortLargestOrder(this, 0, count - 1);
}
