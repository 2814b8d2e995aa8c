/*
 * Keeps its chain in head, tail and count and hands linking, lookup and removal to LinkedChain. It
 * sorts through IntLinkedListQuickSort, which reads and writes by position, so every step of a
 * sort walks from the head.
 */
#include "foundation/IntLinkedList.h"

#include "foundation/IntArrayList.h"
#include "foundation/LinkedChain.h"
#include "foundation/IntLinkedListQuickSort.h"

IntLinkedList::IntLinkedList() : head(nullptr), tail(nullptr), count(0) {}

// removeAllInts deletes every element and resets head, tail and count.
IntLinkedList::~IntLinkedList() { removeAllInts(); }

void IntLinkedList::link(IntElement* element, bool atFront) {
    LinkedChain<IntElement>::link(head, tail, count, element, atFront);
}

// The list owns the new element; remove and removeAll delete it.
void IntLinkedList::addLast(int value) { link(new IntElement(value), false); }

void IntLinkedList::addFirst(int value) { link(new IntElement(value), true); }

IntElement* IntLinkedList::elementAt(int index) { return LinkedChain<IntElement>::elementAt(head, count, index); }

int IntLinkedList::getInt(int index) {
    IntElement* element = elementAt(index);
    return element != nullptr ? element->value : -1;
}

void IntLinkedList::setInt(int value, int index) {
    IntElement* element = elementAt(index);
    if (element != nullptr) element->value = value;
}

int IntLinkedList::removeInt(int index) { return LinkedChain<IntElement>::remove(head, tail, count, index); }

void IntLinkedList::removeAllInts() { LinkedChain<IntElement>::removeAll(head, tail, count); }

// One walk instead of a walk per position; the values and their order are
// the same.
IntArrayList* IntLinkedList::clone() {
    // With count 0, or an allocation that fails, the copy has no slots and setInt ignores every
    // write.
    IntArrayList* copy = new IntArrayList(count);
    IntElement* element = head;
    // Bounded by count because the end links are not relied on.
    for (int i = 0; i < count; ++i) {
        copy->setInt(element->value, i);
        element = element->next;
    }
    return copy;
}

void IntLinkedList::sortSmallestOrder() {
    // hi is count - 1, so a list of 0 or 1 elements gives lo >= hi and is left alone.
    IntLinkedListQuickSort::sortSmallestOrder(this, 0, count - 1);
}

void IntLinkedList::sortLargestOrder() {
    IntLinkedListQuickSort::sortLargestOrder(this, 0, count - 1);
}
