#pragma once

#include "foundation/FloatArrayList.h"
#include "foundation/IntArrayList.h"
#include "foundation/ObjectLinkedList.h"
#include "foundation/String.h"

// The small steps on the model's lists that every part of the importer
// takes: a list that is missing reads as empty, and a list that is replaced
// is released.
class ListTools {
public:
    // Releases what field holds and keeps list there instead.
    template <typename T>
    static void replace(T*& field, T* list) {
        delete field;
        field = list;
    }
    template <typename T>
    static void release(T*& field) {
        replace(field, static_cast<T*>(nullptr));
    }
    // The object at position of lists (0: the first); null when either is
    // missing.
    template <typename T>
    static T* at(ObjectLinkedList<T>* lists, int position) {
        return lists != nullptr ? lists->getObject(position) : nullptr;
    }
    template <typename T>
    static T* first(ObjectLinkedList<T>* lists) {
        return at(lists, 0);
    }
    // The object of the first element named name; null when there is none.
    template <typename T>
    static T* named(ObjectLinkedList<T>* lists, const String& name) {
        return lists != nullptr ? lists->getObject(name) : nullptr;
    }
    static int sizeOf(const IntArrayList* list) { return list != nullptr ? list->size : 0; }
    static int sizeOf(const FloatArrayList* list) { return list != nullptr ? list->size : 0; }
};
