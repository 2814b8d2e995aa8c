#pragma once

#include <cstdlib>

#include "foundation/AllocationFailures.h"
#include "foundation/ObjectElement.h"
#include "foundation/String.h"
#include "foundation/StringTools.h"

// An array of slots addressed by position. A slot is empty (null) or holds an
// element with an owned object and an owned name. The list owns its array,
// every element, name and object: an object handed to setObject or addLast
// belongs to the list from then on (unless setObject rejects the index).
//
// Slots the list names itself get the decimal text of their index, so the
// lookup of "3" in such a list finds slot 3.
//
// Other code walks elements[0..size-1] directly. elements comes from malloc
// and is null whenever there are no slots; code that replaces the array keeps
// to both. There is no spare capacity: addLast reallocates every time.
template <typename T>
class ObjectArrayList {
public:
    ObjectElement<T>** elements;
    int size;
    int spare1;  // the callers' slot cursor (a running index); the list never uses it
    StringTools* stringTools;
    String* scratchName;
    int spare2;

    ObjectArrayList()
        : elements(nullptr), size(0), spare1(0), stringTools(new StringTools()), scratchName(new String()), spare2(0) {}

    // n empty slots; none for n <= 0.
    explicit ObjectArrayList(int n) : ObjectArrayList() {
        if (n <= 0) return;
        elements = static_cast<ObjectElement<T>**>(calloc(static_cast<size_t>(n), sizeof(ObjectElement<T>*)));
        if (elements != nullptr) {
            size = n;
        } else {
            AllocationFailures::note();
        }
    }

    ~ObjectArrayList() {
        removeAllObjects();
        delete scratchName;
        delete stringTools;
    }

    // Copying would leave two lists deleting the same objects.
    ObjectArrayList(const ObjectArrayList&) = delete;
    ObjectArrayList& operator=(const ObjectArrayList&) = delete;

    // Puts object into slot index and names the slot by the index. An object
    // the slot held before is deleted, unless it is the very same object.
    // Outside 0..size-1 nothing happens and the caller keeps object.
    void setObject(T* object, int index) {
        if (elements == nullptr || index < 0 || index >= size) return;
        ObjectElement<T>* element = elements[index];
        if (element != nullptr) {
            if (element->object != nullptr && element->object != object) deleteHeldObject(element->object);
            element->object = object;
            if (element->name == nullptr) element->name = new String();
            *element->name = String(index);
            return;
        }
        *scratchName = String(index);
        element = new ObjectElement<T>();
        element->name = new String(*scratchName);
        element->object = object;
        elements[index] = element;
    }

    // Appends a slot holding object, named by its index ("0", "1", ...).
    void addLast(T* object) {
        *scratchName = String(size);
        append(object, new String(*scratchName));
    }

    // Appends a slot holding object under a copy of name.
    void addLast(T* object, const String& name) { append(object, new String(name)); }

    // The object of slot index; null outside the slots or for an empty slot.
    T* getObject(int index) {
        if (elements == nullptr || index < 0 || index >= size || elements[index] == nullptr) return nullptr;
        return elements[index]->object;
    }

    // The object of the first occupied slot whose name is key (sameName),
    // which may itself be null; null when no slot matches.
    T* getObject(const String& key) {
        int index = getObjectIndexByName(key);
        return index >= 0 ? elements[index]->object : nullptr;
    }

    // The index of the first occupied slot whose name is key (sameName: the
    // two empty forms are one name), counting empty slots too; -1 when none
    // is.
    int getObjectIndexByName(const String& key) {
        if (elements == nullptr) return -1;
        for (int i = 0; i < size; ++i) {
            ObjectElement<T>* element = elements[i];
            if (element == nullptr || element->name == nullptr) continue;
            if (sameName(*element->name, key)) return i;
        }
        return -1;
    }

    // Takes the first slot named key out of the array; the slots after it
    // move down one. The slot's object is not deleted: it is returned and
    // belongs to the caller from then on. Null when no slot matches.
    T* removeObject(const String& key) { return removeObjectAt(getObjectIndexByName(key)); }

    // Takes slot index out of the array the same way, whatever its name, so
    // that callers holding a position take out that very slot even where
    // names repeat. Null outside the slots or for an empty slot (which is
    // taken out all the same).
    T* removeObjectAt(int index) {
        if (elements == nullptr || index < 0 || index >= size) return nullptr;
        ObjectElement<T>* element = elements[index];
        T* object = element != nullptr ? element->object : nullptr;
        if (element != nullptr) {
            delete element->name;
            delete element;
        }
        for (int i = index; i < size - 1; ++i) elements[i] = elements[i + 1];
        --size;
        if (size == 0) {
            free(elements);
            elements = nullptr;
        }
        return object;
    }

    // Deletes every slot with its object and name; the list is left with no
    // slots and stays usable.
    void removeAllObjects() {
        if (elements != nullptr) {
            for (int i = 0; i < size; ++i) {
                ObjectElement<T>* element = elements[i];
                if (element == nullptr) continue;
                if (element->object != nullptr) deleteHeldObject(element->object);
                delete element->name;
                delete element;
            }
            free(elements);
        }
        elements = nullptr;
        size = 0;
    }

private:
    void append(T* object, String* name) {
        ObjectElement<T>* element = new ObjectElement<T>();
        element->name = name;
        element->object = object;
        const int kept = elements != nullptr ? size : 0;
        ObjectElement<T>** grown =
            static_cast<ObjectElement<T>**>(malloc((static_cast<size_t>(kept) + 1) * sizeof(ObjectElement<T>*)));
        if (grown == nullptr) {
            AllocationFailures::note();
            // The list has taken the object; with nowhere to keep it, it is
            // released rather than leaked.
            if (object != nullptr) deleteHeldObject(object);
            delete name;
            delete element;
            return;
        }
        for (int i = 0; i < kept; ++i) grown[i] = elements[i];
        grown[kept] = element;
        free(elements);
        elements = grown;
        size = kept + 1;
    }
};
