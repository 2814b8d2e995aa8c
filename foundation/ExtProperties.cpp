#include "foundation/ExtProperties.h"

#include "foundation/String.h"

namespace {

const char kRowData[] = "info";

}  // namespace

ExtProperties::ExtProperties() : newRow(false), rows(nullptr), input(nullptr) {}

ExtProperties::~ExtProperties() { release(); }

void ExtProperties::release() {
    delete rows;
    rows = nullptr;
    delete input;
    input = nullptr;
}

char* ExtProperties::newRowOrNot() {
    if (input == nullptr) return nullptr;
    char* word = input->scanWord();
    if (input->getScanWordStatus() == 0) return nullptr;
    if (input->getScanRowStatus() != 0) newRow = true;
    return word;
}

void ExtProperties::readFile(const char* path) {
    release();
    rows = new ObjectLinkedList<ExtPropertiesElement>();
    input = new StringInput();
    // A file that cannot be read leaves the tokenizer without text, so no
    // row is built.
    input->readFile(String(path));
    newRow = true;
    buildRows();
    input->resetScanWord();
}

void ExtProperties::buildRows() {
    ExtPropertiesElement* row = nullptr;
    while (input->getScanWordStatus() != 0) {
        if (newRow) {
            row = rows->addLast(new ExtPropertiesElement(input->scanWord(), kRowData));
            newRow = false;
        }
        // The tokenizer reuses its word buffer, so the key is copied before
        // the value is scanned.
        const String pairKey(newRowOrNot());
        if (newRow) continue;  // the word starts the next row and is read again
        const char* pairValue = newRowOrNot();
        if (pairKey.data != nullptr && pairValue != nullptr) row->addLast(pairKey.data, pairValue);
    }
}

char* ExtProperties::getData(int r, int c) {
    if (rows == nullptr) return nullptr;
    ExtPropertiesElement* row = rows->getObject(r);
    return row != nullptr ? row->getData(c) : nullptr;
}
