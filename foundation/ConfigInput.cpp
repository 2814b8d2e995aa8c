/*
 * Parses a block-structured configuration text held whole in a StringInput tokenizer. readFile
 * loads the text, and parseBlocks makes one pass that counts the blocks and stores the
 * complete-pair count of each closed block in pairCounts. Every later lookup rewinds the tokenizer
 * and walks it again word by word through getKeyStructure, skipBlock and findPair, writing into
 * the shared key, value and type Strings. blockIndex ties a walk by name back to the counts
 * recorded in file order.
 */
#include "foundation/ConfigInput.h"

namespace {

// The word buffer the tokenizer starts with; it grows for longer words.
const int kWordBufferSize = 1000;

const char kBlockOpen[] = "{";
const char kBlockClose[] = "};";

const char kErrorFile[] = "Error/configInData.txt";
const char kReadFailure[] = "Couldnt read config file...\n";

}  // namespace

ConfigInput::ConfigInput()
    : input(new StringInput()), blockCount(0), key(nullptr), value(nullptr), type(nullptr), blockIndex(0) {
    input->dontDefragMemory(kWordBufferSize);
    key = new String();
    value = new String();
    type = new String();
}

ConfigInput::~ConfigInput() {
    delete key;
    delete value;
    delete type;
    delete input;
}

// True once the scan stands on the end of the text: a word that ended the
// text exactly does not count.
bool ConfigInput::exhausted() { return input->getScanWordStatus() == 0; }

// A null word never matches, so an absent token is not taken for a brace.
bool ConfigInput::isWord(const char* word, const char* expected) {
    return word != nullptr && stringTools.compareString(word, expected) != 0;
}

void ConfigInput::rewind() { input->resetScanWord(); }

void ConfigInput::clearPair() {
    key->setString(nullptr, 0);
    value->setString(nullptr, 0);
}

void ConfigInput::scanInto(String* target) {
    const char* word = input->scanWord();
    if (word != nullptr) {
        *target = word;
    } else {
        target->setString(nullptr, 0);
    }
}

void ConfigInput::skipBlock() {
    while (!exhausted()) {
        if (isWord(input->scanWord(), kBlockClose)) return;
    }
}

void ConfigInput::reportReadFailure() {
    FileTools fileTools;
    // The log line carries no path; a missing "Error" folder silently drops it.
    fileTools.writeToFileEnd(kErrorFile, kReadFailure, static_cast<int>(sizeof(kReadFailure) - 1));
}

void ConfigInput::readFile(const String& path) {
    // The counts are emptied before the read, so a failed read leaves pairCounts empty while
    // blockCount keeps the old count.
    pairCounts.removeAllInts();
    if (input->readFile(path) != 1) {
        reportReadFailure();
        return;
    }
    // blockCount is reset only after a successful read.
    blockCount = 0;
    parseBlocks();
}

// Stray words between blocks are taken two at a time as failed headers. A
// block whose "};" never comes is counted but records no pair count.
void ConfigInput::parseBlocks() {
    bool inBlock = false;
    int pairs = 0;
    while (!exhausted()) {
        if (!inBlock) {
            const bool namePresent = input->scanWord() != nullptr;
            // The end is tested between the two header words, so a header cut off by the end of
            // the text adds no block.
            if (exhausted()) return;
            // Both header words are always consumed: a header "a b" without a brace is dropped,
            // and scanning goes on at the next word.
            if (isWord(input->scanWord(), kBlockOpen) && namePresent) {
                ++blockCount;
                pairs = 0;
                inBlock = true;
            }
            continue;
        }
        const char* keyWord = input->scanWord();
        if (exhausted()) return;
        if (isWord(keyWord, kBlockClose)) {
            pairCounts.addLast(pairs);
            inBlock = false;
            continue;
        }
        const bool keyPresent = keyWord != nullptr;
        const bool valuePresent = input->scanWord() != nullptr;
        // Example: for "x {\n k v\n};\n", text remains after v, so pairs becomes 1 and the "};"
        // then records 1.
        if (!exhausted() && keyPresent && valuePresent) ++pairs;
    }
}

int ConfigInput::getSize() { return blockCount; }

String* ConfigInput::getKey(int b) {
    rewind();
    // The rewind makes b count from the start of the text, unlike a direct call to getType.
    if (b < 0 || b >= blockCount || exhausted()) return nullptr;
    return getType(b);
}

String* ConfigInput::getType(int b) { return getKeyStructure(b) != 0 ? type : nullptr; }

// The walk by position counts every two-word header, brace or not.
int ConfigInput::getKeyStructure(int b) {
    // Cleared first, so a walk that ends early leaves no stale name behind.
    type->setString(nullptr, 0);
    for (int passed = 0;; ++passed) {
        if (exhausted()) return 0;
        scanInto(type);
        if (exhausted()) return 0;
        input->scanWord();
        // With b = 0 the walk stops after the first header; with b = 2 it skips two blocks through
        // skipBlock first.
        if (passed == b) return 1;
        skipBlock();
    }
}

// The walk by name counts only well-formed named blocks in blockIndex.
int ConfigInput::getKeyStructure(const String& name) {
    type->setString(nullptr, 0);
    blockIndex = 0;
    for (;;) {
        if (exhausted()) return 0;
        scanInto(type);
        if (exhausted()) return 0;
        // Only headers with a present name and a "{" are compared, and a match returns with
        // blockIndex counting the well-formed blocks passed before it; blockIndex then indexes
        // pairCounts, which holds one count per closed block in file order.
        if (isWord(input->scanWord(), kBlockOpen) && type->data != nullptr) {
            if (stringTools.compareString(type->data, name.data)) return 1;
            ++blockIndex;
        }
        skipBlock();
    }
}

int ConfigInput::getStructSize(const String& name) {
    rewind();
    clearPair();
    if (getKeyStructure(name) == 0) return -1;
    return pairCounts.getInt(blockIndex);
}

// When a block ends, inBlock drops and the next walk starts from the current position: by position
// it skips b more headers, and by name it finds the next block of that name. This is how the
// search hands over to later blocks.
String* ConfigInput::findPair(bool byName, int b, const String* name, int n, const String* keyText) {
    rewind();
    clearPair();
    if (!byName && (b < 0 || b >= blockCount)) return nullptr;
    bool inBlock = false;
    int pairs = 0;
    while (!exhausted()) {
        if (!inBlock) {
            const int found = byName ? getKeyStructure(*name) : getKeyStructure(b);
            if (found == 0) return nullptr;
            inBlock = true;
            pairs = 0;
        }
        scanInto(key);
        if (exhausted()) return nullptr;
        if (isWord(key->data, kBlockClose)) {
            inBlock = false;
            continue;
        }
        scanInto(value);
        // Incomplete pairs are skipped without being counted, matching the counts that readFile
        // records.
        if (exhausted() || key->data == nullptr || value->data == nullptr) continue;
        if (keyText != nullptr) {
            if (stringTools.compareString(key->data, keyText->data)) return value;
        } else if (pairs == n) {
            return value;
        } else {
            ++pairs;
        }
    }
    return nullptr;
}

String* ConfigInput::getData(int b, int n) { return findPair(false, b, nullptr, n, nullptr); }

String* ConfigInput::getData(const String& name, int n) { return findPair(true, 0, &name, n, nullptr); }

String* ConfigInput::getData(const String& name, const String& keyText) {
    return findPair(true, 0, &name, 0, &keyText);
}
