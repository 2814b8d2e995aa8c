#pragma once

#include "foundation/String.h"
#include "foundation/StringInput.h"
#include "foundation/StringTools.h"

// A small key/value text file. The whole text stays in a tokenizer and its
// words pair up by position: words 1 and 2 are pair 0, words 3 and 4 pair 1,
// and so on, whatever the lines. An empty quoted word ("") is an absent word
// that still takes its place, and a last word without a partner makes a pair
// whose value is absent. No table is built: every lookup rescans the text
// from the start.
//
// Keys compare exactly (same bytes, case-sensitive); the first match wins.
// Lookups refill the object's own key and value, so a returned text is valid
// only until the next call on the same object.
class Properties {
public:
    StringInput* input;
    int pairCount;  // complete pairs found by the last readFile
    String* key;    // key of the pair the last scan stopped on
    String* value;  // value of the pair the last scan stopped on

    Properties();
    ~Properties();

    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;

    // Loads the file in place of any text held and counts its complete
    // pairs. Returns the file status: 1 read, 0 cannot be opened, 2 no path,
    // 3 empty file or read error; on any but 1 no text is held.
    int readFile(const String& path);

    // Complete pairs counted by the last readFile.
    int size();

    // The value of the first pair whose key equals keyText; null when there
    // is none or its value is absent.
    char* getData(const String& keyText);
    // Position of the first pair whose key equals keyText, counting every
    // pair, complete or not; -1 when there is none.
    int getDataIndex(const String& keyText);

    // The object's own value and key, filled from pair index (every pair
    // counts); empty outside the pairs. Never null.
    String* getData(int index);
    String* getKey(int index);

    // Appends the pair LF keyText SPACE "data" to the text. Nothing is
    // escaped, and size() does not change.
    void addKey(const String& keyText, const String& data);
    void removeAllKeys();

    // Writes nothing; returns 0.
    int writeToFile(const String& path);

private:
    StringTools stringTools;

    void rewind();
    void scanInto(String* target);
    void scanPair();
    bool keyEquals(const String& keyText);
    // Scans pairs from the start until one's key equals keyText; its
    // position, or -1 at the end of the text.
    int findPair(const String& keyText);
    void scanToPair(int index);
};
