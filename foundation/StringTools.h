#pragma once

// Compare, measure, copy, order, search, cut and join NUL-terminated texts.
// Holds no state. Every returned buffer is malloc'd and belongs to the caller;
// the cut routines take over the buffer passed to them. A null text counts as
// absent (or empty where a routine has no other answer for it).
class StringTools {
public:
    StringTools() {}
    ~StringTools() {}

    int compareString(const char* a, int la, const char* b, int lb);
    // The equality of the whole system: both null, or same size and bytes.
    int compareString(const char* a, const char* b);
    // 1 when b begins with the sizeA - 1 characters of a (sizes count the NUL).
    int compareStringAPart(const char* a, int sizeA, const char* b, int sizeB);

    // Characters plus one; 0 for a null text.
    int sizeOfString(const char* text);
    // Characters from text up to the NUL or to last, plus one.
    int sizeOfString(const char* text, const char* last);
    int sizeOfStringWithOutEndNULL(const char* text);
    int sizeOfStringWithOutEndNull(const char* text);

    void copyString(const char* src, char* dst);
    void copyString(const char* src, int n, char* dst);

    // Byte order. Note the names: isStringSmaller is 1 when a sorts after b
    // or equals it, 0 when a sorts before b.
    int isStringSmaller(const char* a, int la, const char* b, int lb);
    int isStringLarger(const char* a, int la, const char* b, int lb);
    // Value order: the shorter text is smaller; equal lengths compare bytes.
    int isStringValueSmaller(const char* a, int la, const char* b, int lb);
    int isStringValueLarger(const char* a, int la, const char* b, int lb);

    int backFind(const char* text, char ch);
    int forwardFind(const char* text, char ch);
    int checkBack(const char* text, int len, const char* suffix, int slen);
    int checkFront(const char* text, int len, const char* prefix, int plen);
    void moveBack(char* buffer, int to, int from, int size);

    char* addStringTwoString(const char* a, int la, const char* b, int lb);
    char* addStringTwoString(const char* a, const char* b);

    // 1 when the path, with its ".." steps resolved, lies under dir (the name
    // reads inverted: 1 means it is under).
    int theFilePathIsNotUnder(const char* path, int plen, const char* dir, int dlen);

    // Keep what precedes the last (first) ch, in the same buffer.
    char* cutTheBegining(char* text, int* len, char ch);
    char* seekForwardAndCutTheBegining(char* text, int* len, char ch);
    // Keep what follows the last (first) ch, in a new buffer; frees text.
    char* cutTheBack(char* text, int* len, char ch);
    char* seekForwardAndCutTheBack(char* text, int* len, char ch);

private:
    char* cutAfter(char* text, int* len, int index);
    char* cutBefore(char* text, int* len, int index);
};
