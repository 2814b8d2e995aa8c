/*
 * Builds the nodes of a row/pair tree. Each element copies its key and data into Strings and owns
 * a list of child elements. Lookups fetch child n by position and read its key or its data, and
 * getKeyData scans the children in order for an exact key match.
 */
#include "foundation/ExtPropertiesElement.h"

#include "foundation/StringTools.h"

ExtPropertiesElement::ExtPropertiesElement(const char* keyText, const char* dataText)
    : key(keyText), data(dataText), children(new ObjectLinkedList<ExtPropertiesElement>()) {}

ExtPropertiesElement::~ExtPropertiesElement() { delete children; }

void ExtPropertiesElement::addLast(const char* keyText, const char* dataText) {
    children->addLast(new ExtPropertiesElement(keyText, dataText));
}

int ExtPropertiesElement::getSize() { return children->count; }

ExtPropertiesElement* ExtPropertiesElement::child(int n) { return children->getObject(n); }

char* ExtPropertiesElement::getData(int n) {
    ExtPropertiesElement* element = child(n);
    return element != nullptr ? element->data.data : nullptr;
}

char* ExtPropertiesElement::getKey(int n) {
    ExtPropertiesElement* element = child(n);
    return element != nullptr ? element->key.data : nullptr;
}

// The scan stops at the first match, so among children with duplicate keys the earliest one wins.
char* ExtPropertiesElement::getKeyData(const char* keyText) {
    StringTools tools;
    for (int n = 0; n < getSize(); ++n) {
        if (tools.compareString(getKey(n), keyText)) return getData(n);
    }
    return nullptr;
}
