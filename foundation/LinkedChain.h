#pragma once

// The link work shared by the typed linked lists: a chain of elements with
// next and previous links, kept in a list's own head, tail and count fields.
// Every walk is bounded by count, never by a null link.
template <typename Element>
class LinkedChain {
public:
    static void link(Element*& head, Element*& tail, int& count, Element* element, bool atFront) {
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

    // The element at a 0-based position, or null outside the chain.
    static Element* elementAt(Element* head, int count, int index) {
        if (index < 0 || index >= count) return nullptr;
        Element* element = head;
        for (int i = 0; i < index; ++i) element = element->next;
        return element;
    }

    // Unlinks and deletes the element at index; 1 when it existed, else 0.
    static int remove(Element*& head, Element*& tail, int& count, int index) {
        Element* element = elementAt(head, count, index);
        if (element == nullptr) return 0;
        // Neighbours are taken by position, so the links at either end of the
        // chain are never followed; the new ends get null links.
        Element* before = index > 0 ? element->previous : nullptr;
        Element* after = index < count - 1 ? element->next : nullptr;
        if (before != nullptr) before->next = after; else head = after;
        if (after != nullptr) after->previous = before; else tail = before;
        --count;
        delete element;
        return 1;
    }

    static void removeAll(Element*& head, Element*& tail, int& count) {
        Element* element = head;
        for (int i = 0; i < count; ++i) {
            Element* next = element->next;
            delete element;
            element = next;
        }
        head = nullptr;
        tail = nullptr;
        count = 0;
    }
};
