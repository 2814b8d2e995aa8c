#pragma once

#include "foundation/ObjectLinkedList.h"
#include "foundation/String.h"

// One node of the ExtProperties tree: a row (key = the row's first word,
// data = "info", children = the row's pairs) or a pair (key and value, no
// children). The element owns its children and deletes them with itself.
class ExtPropertiesElement {
public:
    String key;
    String data;
    ObjectLinkedList<ExtPropertiesElement>* children;

    // Copies both texts; a null text gives an empty String.
    ExtPropertiesElement(const char* keyText, const char* dataText);
    ~ExtPropertiesElement();

    ExtPropertiesElement(const ExtPropertiesElement&) = delete;
    ExtPropertiesElement& operator=(const ExtPropertiesElement&) = delete;

    // Appends a child made from the two texts.
    void addLast(const char* keyText, const char* dataText);
    int getSize();
    // The data or key text of child n; null outside 0..getSize()-1.
    char* getData(int n);
    char* getKey(int n);
    // The data text of the first child whose key equals keyText exactly;
    // null when none does.
    char* getKeyData(const char* keyText);

private:
    ExtPropertiesElement* child(int n);
};
