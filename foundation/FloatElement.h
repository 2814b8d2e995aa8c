#pragma once

// One element of a FloatLinkedList; also held on its own as a boxed float by
// the object lists. The links start out null; a list that takes the element
// sets them.
class FloatElement {
public:
    float value;
    FloatElement* next;
    FloatElement* previous;

    explicit FloatElement(float value);
    ~FloatElement();
};
