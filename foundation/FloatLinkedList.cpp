#include "foundation/FloatLinkedList.h"

#include "foundation/FloatArrayList.h"
#include "foundation/FloatLinkedListQuickSort.h"

FloatLinkedList::FloatLinkedList() : head(nullptr), tail(nullptr), count(0) {}

FloatLinkedList::~FloatLinkedList() { removeAllFloats(); }

void FloatLinkedList::link(FloatElement* element, bool atFront) {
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

void FloatLinkedList::addLast(float value) { link(new FloatElement(value), false); }

void FloatLinkedList::addFirst(float value) { link(new FloatElement(value), true); }

FloatElement* FloatLinkedList::elementAt(int index) {
    if (index < 0 || index >= count) return nullptr;
    FloatElement* element = head;
    for (int i = 0; i < index; ++i) element = element->next;
    return element;
}

float FloatLinkedList::getFloat(int index) {
    FloatElement* element = elementAt(index);
    return element != nullptr ? element->value : -1.0f;
}

void FloatLinkedList::setFloat(float value, int index) {
    FloatElement* element = elementAt(index);
    if (element != nullptr) element->value = value;
}

int FloatLinkedList::removeFloat(int index) {
    FloatElement* element = elementAt(index);
    if (element == nullptr) return 0;
    // Neighbours are taken by position, so the links at either end of the
    // list are never followed; the new ends get null links.
    FloatElement* before = index > 0 ? element->previous : nullptr;
    FloatElement* after = index < count - 1 ? element->next : nullptr;
    if (before != nullptr) before->next = after; else head = after;
    if (after != nullptr) after->previous = before; else tail = before;
    --count;
    delete element;
    return 1;
}

void FloatLinkedList::removeAllFloats() {
    FloatElement* element = head;
    for (int i = 0; i < count; ++i) {
        FloatElement* next = element->next;
        delete element;
        element = next;
    }
    head = nullptr;
    tail = nullptr;
    count = 0;
}

// One walk instead of a walk per position; the values and their order are
// the same.
FloatArrayList* FloatLinkedList::clone() {
    FloatArrayList* copy = new FloatArrayList(count);
    FloatElement* element = head;
    for (int i = 0; i < count; ++i) {
        copy->setFloat(element->value, i);
        element = element->next;
    }
    return copy;
}

void FloatLinkedList::sortSmallestOrder() {
    FloatLinkedListQuickSort::sortSmallestOrder(this, 0, count - 1);
}

void FloatLinkedList::sortLargestOrder() {
    FloatLinkedListQuickSort::sortLargestOrder(this, 0, count - 1);
}
