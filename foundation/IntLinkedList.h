#pragma once

#include "foundation/IntElement.h"

class IntArrayList;

// A doubly linked list of ints, read and written by 0-based position. Every
// position access walks from the head. Positions outside the list do not
// fail: a read gives -1 (the same as a stored -1) and a write is ignored.
//
// head and tail mean something only while count > 0; every walk is bounded
// by count, never by a null link.
class IntLinkedList {
public:
    IntElement* head;
    IntElement* tail;
    int count;

    IntLinkedList();
    ~IntLinkedList();

    IntLinkedList(const IntLinkedList&) = delete;
    IntLinkedList& operator=(const IntLinkedList&) = delete;

    void addLast(int value);
    void addFirst(int value);

    int getInt(int index);
    // The value comes first, the position second.
    void setInt(int value, int index);

    // 1 when element index was removed, 0 when index is outside the list.
    int removeInt(int index);
    void removeAllInts();

    // A new array list (owned by the caller) holding the values in list order.
    IntArrayList* clone();

    void sortSmallestOrder();
    void sortLargestOrder();

private:
    IntElement* elementAt(int index);
    void link(IntElement* element, bool atFront);
};
