/*
 * Byte-level helpers on NUL-terminated texts, some taking explicit lengths. Comparisons, orderings
 * and searches return 1/0 or an index and allocate nothing. The joiners and cutAfter return new
 * malloc'd buffers; when allocation fails they call AllocationFailures::note and return null. Each
 * cut routine finds a character with backFind or forwardFind and passes the index to cutBefore,
 * which shortens the buffer in place, or to cutAfter, which replaces it. theFilePathIsNotUnder
 * combines copyString, moveBack and compareStringAPart.
 */
#include "foundation/StringTools.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/AllocationFailures.h"

namespace {

// Byte i of a text of length len; the NUL and anything past it read as 0, so
// comparisons never read beyond the shorter text.
unsigned char byteAt(const char* text, int len, int i) {
    if (text == nullptr || i >= len) return 0;
    return static_cast<unsigned char>(text[i]);
}

}  // namespace

int StringTools::compareString(const char* a, int la, const char* b, int lb) {
    if (a == nullptr && b == nullptr) return 1;
    if (a == nullptr || b == nullptr) return 0;
    if (la != lb) return 0;
    // Equal lengths of zero or less count as equal without reading either text, so two empty texts
    // match.
    if (la <= 0) return 1;
    return memcmp(a, b, static_cast<size_t>(la)) == 0 ? 1 : 0;
}

int StringTools::compareString(const char* a, const char* b) {
    if (a == nullptr && b == nullptr) return 1;
    if (a == nullptr || b == nullptr) return 0;
    return strcmp(a, b) == 0 ? 1 : 0;
}

int StringTools::compareStringAPart(const char* a, int sizeA, const char* b, int sizeB) {
    if (a == nullptr || b == nullptr) return 0;
    // n leaves the NUL out of sizeA: a = "ab" with sizeA 3 gives n 2, and b = "abc" (sizeB 4)
    // matches. An empty a (sizeA 1) matches any non-null b.
    int n = sizeA > 0 ? sizeA - 1 : sizeA;
    if (sizeB < n) return 0;
    if (n <= 0) return 1;
    return memcmp(a, b, static_cast<size_t>(n)) == 0 ? 1 : 0;
}

int StringTools::sizeOfString(const char* text) {
    if (text == nullptr) return 0;
    return static_cast<int>(strlen(text)) + 1;
}

// Unlike the one-argument form, a null or reversed bound gives 1 rather than 0. The byte at last
// is not counted: text "abcdef" with last four bytes on gives 4 + 1 = 5.
int StringTools::sizeOfString(const char* text, const char* last) {
    if (text == nullptr || last == nullptr) return 1;
    uintptr_t from = reinterpret_cast<uintptr_t>(text);
    uintptr_t to = reinterpret_cast<uintptr_t>(last);
    if (to < from) return 1;
    size_t limit = static_cast<size_t>(to - from);
    return static_cast<int>(strnlen(text, limit)) + 1;
}

int StringTools::sizeOfStringWithOutEndNULL(const char* text) {
    if (text == nullptr) return 0;
    return static_cast<int>(strlen(text));
}

int StringTools::sizeOfStringWithOutEndNull(const char* text) { return sizeOfStringWithOutEndNULL(text); }

void StringTools::copyString(const char* src, char* dst) {
    if (src == nullptr) {
        dst[0] = 0;
        return;
    }
    memcpy(dst, src, strlen(src) + 1);
}

void StringTools::copyString(const char* src, int n, char* dst) {
    if (n <= 0 || src == nullptr) {
        dst[0] = 0;
        return;
    }
    memcpy(dst, src, static_cast<size_t>(n));
    dst[n] = 0;
}

// Bytes past either length read as 0, so a prefix sorts first. "ab" against "abc" differs at index
// 2 (0 < 'c') and gives 0, while "abd" against "abc" gives 1.
int StringTools::isStringSmaller(const char* a, int la, const char* b, int lb) {
    int m = la > lb ? la : lb;
    for (int i = 0; i < m; ++i) {
        unsigned char ca = byteAt(a, la, i);
        unsigned char cb = byteAt(b, lb, i);
        if (ca != cb) return ca < cb ? 0 : 1;
    }
    return la <= lb ? 1 : 0;
}

int StringTools::isStringLarger(const char* a, int la, const char* b, int lb) {
    return isStringSmaller(b, lb, a, la);
}

// Length decides first, so "99" is smaller than "100". Only equal, positive lengths reach the byte
// loop, and equal texts give 0.
int StringTools::isStringValueSmaller(const char* a, int la, const char* b, int lb) {
    if (la < lb) return 1;
    if (la > lb || la <= 0) return 0;
    for (int i = 0; i < la; ++i) {
        unsigned char ca = byteAt(a, la, i);
        unsigned char cb = byteAt(b, lb, i);
        if (ca != cb) return ca < cb ? 1 : 0;
    }
    return 0;
}

int StringTools::isStringValueLarger(const char* a, int la, const char* b, int lb) {
    return isStringValueSmaller(b, lb, a, la);
}

int StringTools::backFind(const char* text, char ch) {
    if (text == nullptr) return -1;
    // The search starts at the NUL itself, so looking for 0 returns the length. forwardFind stops
    // before the NUL and returns -1 for it.
    for (int i = static_cast<int>(strlen(text)); i >= 0; --i) {
        if (text[i] == ch) return i;
    }
    return -1;
}

int StringTools::forwardFind(const char* text, char ch) {
    if (text == nullptr) return -1;
    for (int i = 0; text[i] != 0; ++i) {
        if (text[i] == ch) return i;
    }
    return -1;
}

int StringTools::checkBack(const char* text, int len, const char* suffix, int slen) {
    if (len < slen) return 0;
    // A null text matches only a null suffix, through compareString's null rules.
    if (text == nullptr) return compareString(nullptr, 0, suffix, slen);
    // Compares the last slen bytes: "file.txt" (len 8) against ".txt" (slen 4) compares from index
    // 4.
    return compareString(text + len - slen, slen, suffix, slen);
}

int StringTools::checkFront(const char* text, int len, const char* prefix, int plen) {
    if (len < plen) return 0;
    return compareString(text, plen, prefix, plen);
}

void StringTools::moveBack(char* buffer, int to, int from, int size) {
    // Deletes bytes to through from by shifting the text after from, NUL included, down to to.
    // from must lie before the last byte of a buffer of size bytes.
    if (buffer == nullptr || from + 1 >= size || to < 0 || to > from) return;
    size_t moved = strlen(buffer + from + 1) + 1;  // the text and its NUL
    memmove(buffer + to, buffer + from + 1, moved);
    buffer[to + moved] = 0;
}

char* StringTools::addStringTwoString(const char* a, int la, const char* b, int lb) {
    // Null texts and negative lengths join as empty.
    if (a == nullptr || la < 0) la = 0;
    if (b == nullptr || lb < 0) lb = 0;
    char* joined = static_cast<char*>(malloc(static_cast<size_t>(la) + lb + 1));
    if (joined == nullptr) {
        AllocationFailures::note();
        return nullptr;
    }
    if (la > 0) memcpy(joined, a, static_cast<size_t>(la));
    if (lb > 0) memcpy(joined + la, b, static_cast<size_t>(lb));
    joined[la + lb] = 0;
    return joined;
}

char* StringTools::addStringTwoString(const char* a, const char* b) {
    return addStringTwoString(a, sizeOfStringWithOutEndNull(a), b, sizeOfStringWithOutEndNull(b));
}

int StringTools::theFilePathIsNotUnder(const char* path, int plen, const char* dir, int dlen) {
    if (path == nullptr || dir == nullptr) return 0;
    // Copies at most plen characters, or fewer if the path's NUL comes first.
    int copied = plen > 0 ? static_cast<int>(strnlen(path, static_cast<size_t>(plen))) : 0;
    char* copy = static_cast<char*>(malloc(static_cast<size_t>(copied) + 1));
    if (copy == nullptr) {
        AllocationFailures::note();
        return 0;
    }
    copyString(path, copied, copy);

    // Remove every ".." step together with the component before it.
    int size = copied + 1;
    int i = 0;
    // Example: in "data/../data/x", "/../" matches at index 4. No '/' comes before it, so k is 0
    // and moveBack drops bytes 0 through 6, leaving "/data/x"; scanning then resumes at k.
    while (copy[i] != 0) {
        bool slashStep = copy[i] == '/' && strncmp(copy + i, "/../", 4) == 0;
        bool leadingStep = i == 0 && strncmp(copy, "../", 3) == 0;
        if ((slashStep || leadingStep) && size - i >= 5) {
            int stepEnd = slashStep ? i + 3 : 2;  // the "/" that ends the step
            int k = -1;
            if (slashStep) {
                for (int j = i - 1; j >= 0; --j) {
                    if (copy[j] == '/') {
                        k = j;
                        break;
                    }
                }
            }
            // Without an earlier '/', the step and everything before it are removed, and a leading
            // "../" goes the same way.
            if (k < 0) k = 0;
            moveBack(copy, k, stepEnd - 1, size);
            size = static_cast<int>(strlen(copy)) + 1;
            i = k;
            continue;
        }
        ++i;
    }

    // One leading '/' is ignored, so "/data/x" and "data/x" test alike.
    const char* result = copy[0] == '/' ? copy + 1 : copy;
    // dlen + 1 turns dir's character count into the size, NUL included, that compareStringAPart
    // expects.
    int under = compareStringAPart(dir, dlen + 1, result, sizeOfString(result));
    free(copy);
    return under;
}

char* StringTools::cutBefore(char* text, int* len, int index) {
    // On no match text is freed, so the caller must not use it again.
    if (index < 0) {
        free(text);
        *len = 0;
        return nullptr;
    }
    text[index] = 0;
    *len = index;
    return text;
}

char* StringTools::cutAfter(char* text, int* len, int index) {
    int total = static_cast<int>(strlen(text));
    // Nothing follows index when ch is missing or is the last character: "dir/" frees text and
    // gives null.
    if (index < 0 || index + 1 >= total) {
        free(text);
        *len = 0;
        return nullptr;
    }
    // For "dir/file" with index 3, count is 8 - 3 - 1 = 4 and the new buffer holds "file". The old
    // buffer is freed even if allocation fails.
    int count = total - index - 1;
    char* rest = static_cast<char*>(malloc(static_cast<size_t>(count) + 1));
    if (rest != nullptr) {
        copyString(text + index + 1, count, rest);
        *len = count;
    } else {
        AllocationFailures::note();
        *len = 0;
    }
    free(text);
    return rest;
}

char* StringTools::cutTheBegining(char* text, int* len, char ch) {
    // A null text returns null and leaves *len unchanged.
    if (text == nullptr) return nullptr;
    // For "dir/sub/file" the last '/' is at index 7, which leaves "dir/sub" with *len 7 in the
    // same buffer.
    return cutBefore(text, len, backFind(text, ch));
}

char* StringTools::seekForwardAndCutTheBegining(char* text, int* len, char ch) {
    if (text == nullptr) return nullptr;
    return cutBefore(text, len, forwardFind(text, ch));
}

char* StringTools::cutTheBack(char* text, int* len, char ch) {
    if (text == nullptr) return nullptr;
    return cutAfter(text, len, backFind(text, ch));
}

char* StringTools::seekForwardAndCutTheBack(char* text, int* len, char ch) {
    if (text == nullptr) return nullptr;
    return cutAfter(text, len, forwardFind(text, ch));
}
