#include "foundation/Properties.h"

#include <cstdlib>
#include <cstring>

namespace {

// The word buffer the tokenizer starts with; it grows for longer words.
const int kWordBufferSize = 1000;

}  // namespace

Properties::Properties() : input(new StringInput()), pairCount(0), key(nullptr), value(nullptr) {
    input->dontDefragMemory(kWordBufferSize);
    value = new String();
    key = new String();
}

Properties::~Properties() {
    delete input;
    delete value;
    delete key;
}

void Properties::rewind() {
    input->resetScanWord();
    key->setString(nullptr, 0);
    value->setString(nullptr, 0);
}

// An absent word (end of text, or "") leaves target empty.
void Properties::scanInto(String* target) {
    const char* word = input->scanWord();
    if (word != nullptr) {
        *target = word;
    } else {
        target->setString(nullptr, 0);
    }
}

void Properties::scanPair() {
    scanInto(key);
    scanInto(value);
}

bool Properties::keyEquals(const String& keyText) { return stringTools.compareString(keyText.data, key->data) != 0; }

// The loop runs while text is left before a pair; the test comes after both
// words, so a value that is the very last word of the text is still seen.
int Properties::findPair(const String& keyText) {
    rewind();
    for (int index = 0; input->getScanWordStatus() != 0; ++index) {
        scanPair();
        if (keyEquals(keyText)) return index;
    }
    return -1;
}

int Properties::readFile(const String& path) {
    int status = input->readFile(path);
    rewind();
    pairCount = 0;
    while (input->getScanWordStatus() != 0) {
        scanPair();
        if (key->data != nullptr && value->data != nullptr) ++pairCount;
    }
    return status;
}

int Properties::size() { return pairCount; }

char* Properties::getData(const String& keyText) {
    if (findPair(keyText) < 0) return nullptr;
    return value->data;
}

int Properties::getDataIndex(const String& keyText) { return findPair(keyText); }

// Past the end of the text every word is absent, so once the text is used up
// the pair asked for is empty and the scan can stop early.
void Properties::scanToPair(int index) {
    rewind();
    if (index < 0) return;
    for (int i = 0; i <= index; ++i) {
        if (input->getScanWordStatus() == 0) {
            key->setString(nullptr, 0);
            value->setString(nullptr, 0);
            return;
        }
        scanPair();
    }
}

String* Properties::getData(int index) {
    scanToPair(index);
    return value;
}

String* Properties::getKey(int index) {
    scanToPair(index);
    return key;
}

void Properties::addKey(const String& keyText, const String& data) {
    const char* text = input->getInternBuffer();
    const size_t textLength = text != nullptr ? static_cast<size_t>(input->getInternBufferSize()) : 0;
    const size_t keyLength = keyText.data != nullptr ? static_cast<size_t>(keyText.length) : 0;
    const size_t dataLength = data.data != nullptr ? static_cast<size_t>(data.length) : 0;
    // LF, key, SPACE, quote, data, quote.
    const size_t joinedLength = textLength + 1 + keyLength + 2 + dataLength + 1;
    char* joined = static_cast<char*>(malloc(joinedLength + 1));
    if (joined == nullptr) return;
    char* at = joined;
    if (textLength > 0) memcpy(at, text, textLength);
    at += textLength;
    *at++ = '\n';
    if (keyLength > 0) memcpy(at, keyText.data, keyLength);
    at += keyLength;
    *at++ = ' ';
    *at++ = '"';
    if (dataLength > 0) memcpy(at, data.data, dataLength);
    at += dataLength;
    *at++ = '"';
    *at = 0;
    input->setInternBuffer(joined, static_cast<int>(joinedLength));
    free(joined);
}

void Properties::removeAllKeys() { input->setInternBuffer("", 0); }

int Properties::writeToFile(const String&) { return 0; }
