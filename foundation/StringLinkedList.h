#pragma once

#include "foundation/String.h"
#include "foundation/StringElement.h"

// A doubly linked list of texts, read and written by 0-based position. Texts
// are copied in and handed out as copies. Every position access walks from
// the head. A read outside the list gives a String holding "0" (the same as
// a stored "0"); a write outside it is ignored.
//
// head and tail mean something only while count > 0; every walk is bounded
// by count, never by a null link.
class StringLinkedList {
public:
    int count;
    StringElement* head;
    StringElement* tail;

    StringLinkedList();
    ~StringLinkedList();

    StringLinkedList(const StringLinkedList&) = delete;
    StringLinkedList& operator=(const StringLinkedList&) = delete;

    void addLast(const String& text);

    String getString(int index);
    // Replaces the text of element index with a copy of text (the text comes
    // first, the position second). Safe when text is that element's own.
    void setString(const String& text, int index);

    // 1 when element index was removed, 0 when index is outside the list.
    int removeString(int index);
    void removeAllStrings();

    void sortSmallestOrder();
    void sortLargestOrder();

private:
    StringElement* elementAt(int index);
};
