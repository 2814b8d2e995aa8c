#pragma once

#include "foundation/FloatElement.h"

class FloatArrayList;

// A doubly linked list of floats, read and written by 0-based position. Every
// position access walks from the head. Positions outside the list do not
// fail: a read gives -1.0 (the same as a stored -1.0) and a write is ignored.
//
// head and tail mean something only while count > 0; every walk is bounded
// by count, never by a null link.
class FloatLinkedList {
public:
    FloatElement* head;
    FloatElement* tail;
    int count;

    FloatLinkedList();
    ~FloatLinkedList();

    FloatLinkedList(const FloatLinkedList&) = delete;
    FloatLinkedList& operator=(const FloatLinkedList&) = delete;

    void addLast(float value);
    void addFirst(float value);

    float getFloat(int index);
    // The value comes first, the position second.
    void setFloat(float value, int index);

    // 1 when element index was removed, 0 when index is outside the list.
    int removeFloat(int index);
    void removeAllFloats();

    // A new array list (owned by the caller) holding the values in list order.
    FloatArrayList* clone();

    void sortSmallestOrder();
    void sortLargestOrder();

private:
    FloatElement* elementAt(int index);
    void link(FloatElement* element, bool atFront);
};
