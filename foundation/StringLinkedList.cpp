#include "foundation/StringLinkedList.h"

#include "foundation/StringLinkedListQuickSort.h"

StringLinkedList::StringLinkedList() : count(0), head(nullptr), tail(nullptr) {}

StringLinkedList::~StringLinkedList() { removeAllStrings(); }

void StringLinkedList::addLast(const String& text) {
    StringElement* element = new StringElement(text);
    if (count == 0) {
        head = element;
    } else {
        tail->next = element;
        element->previous = tail;
    }
    tail = element;
    ++count;
}

StringElement* StringLinkedList::elementAt(int index) {
    if (index < 0 || index >= count) return nullptr;
    StringElement* element = head;
    for (int i = 0; i < index; ++i) element = element->next;
    return element;
}

String StringLinkedList::getString(int index) {
    StringElement* element = elementAt(index);
    if (element == nullptr) return String(static_cast<int>(0));
    return String(element->value);
}

void StringLinkedList::setString(const String& text, int index) {
    StringElement* element = elementAt(index);
    if (element != nullptr) *element->value = text;
}

int StringLinkedList::removeString(int index) {
    StringElement* element = elementAt(index);
    if (element == nullptr) return 0;
    // Neighbours are taken by position, so the links at either end of the
    // list are never followed; the new ends get null links.
    StringElement* before = index > 0 ? element->previous : nullptr;
    StringElement* after = index < count - 1 ? element->next : nullptr;
    if (before != nullptr) before->next = after; else head = after;
    if (after != nullptr) after->previous = before; else tail = before;
    --count;
    delete element;
    return 1;
}

void StringLinkedList::removeAllStrings() {
    StringElement* element = head;
    for (int i = 0; i < count; ++i) {
        StringElement* next = element->next;
        delete element;
        element = next;
    }
    head = nullptr;
    tail = nullptr;
    count = 0;
}

void StringLinkedList::sortSmallestOrder() {
    StringLinkedListQuickSort::sortSmallestOrder(this, 0, count - 1);
}

void StringLinkedList::sortLargestOrder() {
    StringLinkedListQuickSort::sortLargestOrder(this, 0, count - 1);
}
