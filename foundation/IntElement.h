#pragma once

// One element of an IntLinkedList. The links start out null; the list that
// takes the element sets them.
class IntElement {
public:
    int value;
    IntElement* next;
    IntElement* previous;

    explicit IntElement(int value);
    ~IntElement();
};
