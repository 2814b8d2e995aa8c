#include "foundation/IntLinkedList.h"

#include "foundation/IntArrayList.h"
#include "foundation/IntLinkedListQuickSort.h"

IntLinkedList::IntLinkedList() : head(nullptr), tail(nullptr), count(0) {}

IntLinkedList::~IntLinkedList() { removeAllInts(); }

void IntLinkedList::link(IntElement* element, bool atFront) {
    if (count == 0) {
        head = element;
        tail = element;
    } else if (atFront) {
        head->previous = element;
        element->next = head;
        head = element;
    } else {
        tail->next = element;
        element->previous = tail;
        tail = element;
    }
    ++count;
}

void IntLinkedList::addLast(int value) { link(new IntElement(value), false); }

void IntLinkedList::addFirst(int value) { link(new IntElement(value), true); }

IntElement* IntLinkedList::elementAt(int index) {
    if (index < 0 || index >= count) return nullptr;
    IntElement* element = head;
    for (int i = 0; i < index; ++i) element = element->next;
    return element;
}

int IntLinkedList::getInt(int index) {
    IntElement* element = elementAt(index);
    return element != nullptr ? element->value : -1;
}

void IntLinkedList::setInt(int value, int index) {
    IntElement* element = elementAt(index);
    if (element != nullptr) element->value = value;
}

int IntLinkedList::removeInt(int index) {
    IntElement* element = elementAt(index);
    if (element == nullptr) return 0;
    // Neighbours are taken by position, so the links at either end of the
    // list are never followed; the new ends get null links.
    IntElement* before = index > 0 ? element->previous : nullptr;
    IntElement* after = index < count - 1 ? element->next : nullptr;
    if (before != nullptr) before->next = after; else head = after;
    if (after != nullptr) after->previous = before; else tail = before;
    --count;
    delete element;
    return 1;
}

void IntLinkedList::removeAllInts() {
    IntElement* element = head;
    for (int i = 0; i < count; ++i) {
        IntElement* next = element->next;
        delete element;
        element = next;
    }
    head = nullptr;
    tail = nullptr;
    count = 0;
}

// One walk instead of a walk per position; the values and their order are
// the same.
IntArrayList* IntLinkedList::clone() {
    IntArrayList* copy = new IntArrayList(count);
    IntElement* element = head;
    for (int i = 0; i < count; ++i) {
        copy->setInt(element->value, i);
        element = element->next;
    }
    return copy;
}

void IntLinkedList::sortSmallestOrder() {
    IntLinkedListQuickSort::sortSmallestOrder(this, 0, count - 1);
}

void IntLinkedList::sortLargestOrder() {
    IntLinkedListQuickSort::sortLargestOrder(this, 0, count - 1);
}
