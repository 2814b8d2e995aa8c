#pragma once

#include "foundation/HoleQuickSort.h"
#include "foundation/IntLinkedList.h"
#include "foundation/ObjectElement.h"
#include "foundation/String.h"
#include "foundation/StringTools.h"

// The registry container: a doubly linked list of owned objects, each under
// an owned name. Objects are found by name (sameName: exact and
// case-sensitive, and the two empty forms are one name; the first match from
// the head wins; names need not be unique) or by position. The
// list deletes its objects, names and nodes when it is emptied or destroyed;
// an object handed to addLast belongs to the list from then on.
//
// order holds node positions: entry k is k after plain appends, and the
// NoMove sort permutes it into a sorted view while the nodes stay in place.
//
// cursor is for walks by other code: set it to head, use cursor->object,
// move to cursor->next, for count nodes. The list itself never reads it, and
// two walks of one list share it.
//
// head and tail mean something only while count > 0; every walk is bounded
// by count.
template <typename T>
class ObjectLinkedList {
public:
    ObjectElement<T>* head;
    ObjectElement<T>* tail;
    int count;
    IntLinkedList* order;
    ObjectElement<T>* cursor;

    ObjectLinkedList() : head(nullptr), tail(nullptr), count(0), order(new IntLinkedList()), cursor(nullptr) {}

    ~ObjectLinkedList() {
        removeAllObjects();
        delete order;
    }

    // Copying would leave two lists deleting the same objects.
    ObjectLinkedList(const ObjectLinkedList&) = delete;
    ObjectLinkedList& operator=(const ObjectLinkedList&) = delete;

    // Appends object under a copy of key; returns object.
    T* addLast(T* object, const String& key) { return append(object, new String(key)); }

    // Appends object under the decimal text of its position ("0", "1", ...).
    T* addLast(T* object) { return append(object, new String(count)); }

    // The object of the first node whose name is key (sameName); null when
    // none is. Registrations look up before they add, so an empty key finds
    // and guards an entry made under either empty form. The walk also ends
    // at a node that has no name String at all.
    T* getObject(const String& key) {
        ObjectElement<T>* node = head;
        for (int i = 0; i < count && node != nullptr && node->name != nullptr; ++i) {
            if (sameName(*node->name, key)) return node->object;
            node = node->next;
        }
        return nullptr;
    }

    // The object of node index (0-based); null outside 0..count-1.
    T* getObject(int index) {
        ObjectElement<T>* node = nodeAt(index);
        return node != nullptr ? node->object : nullptr;
    }

    // Deletes every object, name and node; the list stays usable and the
    // next append starts order again at 0.
    void removeAllObjects() {
        if (count == 0) return;
        order->removeAllInts();
        ObjectElement<T>* node = head;
        for (int i = 0; i < count && node != nullptr; ++i) {
            ObjectElement<T>* next = node->next;
            if (node->object != nullptr) deleteHeldObject(node->object);
            delete node->name;
            delete node;
            node = next;
        }
        head = nullptr;
        tail = nullptr;
        cursor = nullptr;
        count = 0;
    }

    // Sorts the entries lo..hi of order by the value order of the names of
    // the nodes they point at (shorter names first, so decimal names sort by
    // their number). flag 0: largest first; any other value: smallest first.
    // Only order changes; the nodes keep their places.
    void sortLargestValueOrderNoMove(int lo, int hi, int flag) {
        NameOrder sequence(*this, flag);
        HoleQuickSort<NameOrder>::sort(sequence, lo, hi);
    }

    // One partition step of that sort around entry hi; returns where the
    // pivot entry ends up.
    int partitionValueOrderNoMove(int lo, int hi, int flag) {
        NameOrder sequence(*this, flag);
        return HoleQuickSort<NameOrder>::partition(sequence, lo, hi);
    }

private:
    T* append(T* object, String* name) {
        ObjectElement<T>* node = new ObjectElement<T>();
        node->name = name;
        node->object = object;
        if (count == 0) {
            head = node;
        } else {
            tail->next = node;
            node->previous = tail;
        }
        tail = node;
        order->addLast(count);
        ++count;
        return object;
    }

    ObjectElement<T>* nodeAt(int index) {
        if (index < 0 || index >= count) return nullptr;
        ObjectElement<T>* node = head;
        for (int i = 0; i < index && node != nullptr; ++i) node = node->next;
        return node;
    }

    // order seen through the names of the nodes its entries point at.
    class NameOrder {
    public:
        NameOrder(ObjectLinkedList& list, int flag) : list(list), smallestFirst(flag != 0) {}

        int get(int i) { return list.order->getInt(i); }
        void set(int position, int i) { list.order->setInt(position, i); }

        bool belongsAfter(int position, int pivot) {
            return smallestFirst ? isLarger(position, pivot) : isSmaller(position, pivot);
        }
        bool belongsBefore(int position, int pivot) {
            return smallestFirst ? isSmaller(position, pivot) : isLarger(position, pivot);
        }

    private:
        ObjectLinkedList& list;
        bool smallestFirst;
        StringTools tools;

        // A position without a node, or a node without a name, reads as the
        // empty name, the smallest of all.
        const String* nameAt(int position) {
            ObjectElement<T>* node = list.nodeAt(position);
            return node != nullptr ? node->name : nullptr;
        }
        bool isSmaller(int a, int b) {
            const String* na = nameAt(a);
            const String* nb = nameAt(b);
            return tools.isStringValueSmaller(na ? na->data : nullptr, na ? na->length : 0,
                                              nb ? nb->data : nullptr, nb ? nb->length : 0) != 0;
        }
        bool isLarger(int a, int b) { return isSmaller(b, a); }
    };
};
