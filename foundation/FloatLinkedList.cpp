/*
 * Keeps its chain in head, tail and count and hands linking, lookup and removal to LinkedChain. It
 * sorts through FloatLinkedListQuickSort, which reads and writes by position, so every step of a
 * sort walks from the head.
 */
#include "foundation/FloatLinkedList.h"

#include "foundation/FloatArrayList.h"
#include "foundation/LinkedChain.h"
#include "foundation/FloatLinkedListQuickSort.h"

FloatLinkedList::FloatLinkedList() : head(nullptr), tail(nullptr), count(0) {}

// removeAllFloats deletes every element and resets head, tail and count.
FloatLinkedList::~FloatLinkedList() { removeAllFloats(); }

void FloatLinkedList::link(FloatElement* element, bool atFront) {
    LinkedChain<FloatElement>::link(head, tail, count, element, atFront);
}

// The list owns the new element; remove and removeAll delete it.
void FloatLinkedList::addLast(float value) { link(new FloatElement(value), false); }

void FloatLinkedList::addFirst(float value) { link(new FloatElement(value), true); }

FloatElement* FloatLinkedList::elementAt(int index) { return LinkedChain<FloatElement>::elementAt(head, count, index); }

float FloatLinkedList::getFloat(int index) {
    FloatElement* element = elementAt(index);
    return element != nullptr ? element->value : -1.0f;
}

void FloatLinkedList::setFloat(float value, int index) {
    FloatElement* element = elementAt(index);
    if (element != nullptr) element->value = value;
}

int FloatLinkedList::removeFloat(int index) { return LinkedChain<FloatElement>::remove(head, tail, count, index); }

void FloatLinkedList::removeAllFloats() { LinkedChain<FloatElement>::removeAll(head, tail, count); }

// One walk instead of a walk per position; the values and their order are
// the same.
FloatArrayList* FloatLinkedList::clone() {
    // With count 0, or an allocation that fails, the copy has no slots and setFloat ignores every
    // write.
    FloatArrayList* copy = new FloatArrayList(count);
    FloatElement* element = head;
    // Bounded by count because the end links are not relied on.
    for (int i = 0; i < count; ++i) {
        copy->setFloat(element->value, i);
        element = element->next;
    }
    return copy;
}

void FloatLinkedList::sortSmallestOrder() {
    // hi is count - 1, so a list of 0 or 1 elements gives lo >= hi and is left alone.
    FloatLinkedListQuickSort::sortSmallestOrder(this, 0, count - 1);
}

void FloatLinkedList::sortLargestOrder() {
    FloatLinkedListQuickSort::sortLargestOrder(this, 0, count - 1);
}
