#pragma once

#include "foundation/String.h"

// A fixed array of owned texts with a cursor. Every slot made by the
// constructor or addLast holds a String (possibly empty). getString hands out
// the slot's own text, not a copy: it stays valid until that slot's text is
// replaced or removed. Reads outside the array give null and writes outside
// it are ignored; as in IntArrayList, one unsigned range test covers both,
// because size is never above 0 without data.
class StringArrayList {
public:
    String** data;    // malloc'd array of new'd Strings, all owned
    int size;         // slots in use; the allocation may be larger
    int internIndex;  // the cursor

    StringArrayList();
    // n empty texts. A size of 0 or less, or one that cannot be allocated,
    // gives a list of no slots.
    explicit StringArrayList(int n);
    ~StringArrayList();

    StringArrayList(const StringArrayList&) = delete;
    StringArrayList& operator=(const StringArrayList&) = delete;

    // The slot's text; null outside the array or when the slot is empty.
    char* getString(int index) const {
        if (static_cast<unsigned>(index) >= static_cast<unsigned>(size)) return nullptr;
        return data[index] != nullptr ? data[index]->data : nullptr;
    }
    char* getString() const { return getString(internIndex); }

    // Replace slot index's text with a copy (the text comes first, the
    // position second). A null or empty text leaves the slot empty. The text
    // may be the slot's own (as handed out by getString).
    void setString(const String& text, int index);
    // A null pointer is ignored.
    void setString(const String* text, int index);
    void setString(const char* text, int index);
    // The same at the cursor.
    void setString(const String& text);
    void setString(const String* text);
    void setString(const char* text);

    // Appends a slot holding a copy of the text; the cursor stays. Out of
    // memory leaves the list unchanged.
    void addLast(const char* text);
    void addLast(const String* text);
    void addLast(const String& text);

    // A new malloc'd array of count + 1 pointers: those of array, then text.
    // array is neither changed nor freed. Null when it cannot be allocated.
    String** addStringToArray(String** array, int count, String* text);

    // Deletes slot index's String and shifts the later slots down by one;
    // the array is not shrunk.
    void removeString(int index);

    int getInternIndex() const { return internIndex; }
    void resetInternIndex() { internIndex = 0; }
    // Stops at the last slot, so a reader counts its own steps.
    void internIndexForward() {
        if (internIndex >= 0 && internIndex + 1 < size) ++internIndex;
    }

    // Reorder the slots by text (byte order), ascending or descending.
    void sortSmallestOrder();
    void sortLargestOrder();

private:
    String* slotAt(int index) const;
    void append(String* text);
};
