#pragma once

#include "foundation/IntLinkedList.h"
#include "foundation/String.h"
#include "foundation/StringInput.h"
#include "foundation/StringTools.h"

// A configuration text of named blocks holding key/value pairs:
//
//     name {
//         key value
//         key value
//     };
//
// "{" and "};" are words of their own (a brace joined to a name or a key is
// an ordinary word). Words are the tokenizer's words; line ends mean nothing
// and there are no comments. Names and keys compare exactly, and several
// blocks may share a name.
//
// Like Properties, the whole text stays in a tokenizer and every lookup
// rescans it; readFile additionally records how many complete pairs each
// closed block holds. A pair is complete when both words are present and at
// least one character of the text follows the value, so a file must end with
// white space after its last "};".
//
// Lookups return the object's own key, value or type String and rewrite all
// three, so a returned text is valid only until the next call.
class ConfigInput {
public:
    StringInput* input;
    int blockCount;       // blocks counted by the last successful readFile
    String* key;          // key of the pair the last lookup stopped on
    String* value;        // value of the pair the last lookup stopped on
    String* type;         // name of the block the last block walk stopped on
    int blockIndex;       // well-formed named blocks passed by the last walk by name
    IntLinkedList pairCounts;  // complete pairs of each closed block, in file order

    ConfigInput();
    ~ConfigInput();

    ConfigInput(const ConfigInput&) = delete;
    ConfigInput& operator=(const ConfigInput&) = delete;

    // Loads the file and counts its blocks and pairs. When the file cannot be
    // read (missing, no path, empty) one line is appended to
    // "Error/configInData.txt" in the working directory, the text is gone and
    // getSize() keeps the count of the last successful read.
    void readFile(const String& path);

    int getSize();

    // The name of block b counted from the start; null outside 0..getSize()-1.
    String* getKey(int b);
    // The name of block b counted from the current position (no rewind);
    // null when the text ends first.
    String* getType(int b);
    // 1 with the scan standing right after the header of block b, counted
    // from the current position; 0 when the text ends first.
    int getKeyStructure(int b);
    // 1 with the scan standing right after the header of the next block
    // named name; 0 when there is none. Sets blockIndex.
    int getKeyStructure(const String& name);
    // Complete pairs of the first block named name; -1 when there is none.
    int getStructSize(const String& name);

    // Value of complete pair n of block b. A block with fewer pairs hands
    // the search on to the block b places after it, counting from 0 again.
    String* getData(int b, int n);
    // Value of complete pair n in a block named name; a block with fewer
    // pairs hands the search on to the next block of that name.
    String* getData(const String& name, int n);
    // Value of the first complete pair with key keyText in a block named name.
    String* getData(const String& name, const String& keyText);

private:
    StringTools stringTools;

    bool exhausted();
    bool isWord(const char* word, const char* expected);
    void rewind();
    void clearPair();
    // Copies the next word into target; an absent word leaves it empty.
    void scanInto(String* target);
    // Drops words up to and including the next "};" or to the end.
    void skipBlock();
    void parseBlocks();
    void reportReadFailure();
    // The shared pair search of the getData forms: byName selects the walk
    // by name over the walk by position b; keyText, when given, is matched
    // instead of the pair position n.
    String* findPair(bool byName, int b, const String* name, int n, const String* keyText);
};
