/*
 * Keeps each String as one malloc'd buffer that release frees, so every buffer that becomes data
 * must come from malloc. Copies go through copyFrom, which allocates first and releases the old
 * text after, so a source inside the old buffer is still read whole. Appends go through
 * appendBytes, which asks StringTools for a joined buffer and then adopts it. Numbers are printed
 * by Parse or newFloatText, and that buffer itself becomes data when the String was empty. The cut
 * methods hand the buffer to StringTools and keep whatever pointer comes back. A failed allocation
 * is noted with AllocationFailures and leaves the null text.
 */
#include "foundation/String.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/AllocationFailures.h"

namespace {

// Room for the "%f" text of any float: at most 39 integer digits, a sign,
// a point and six fraction digits.
const int kFloatTextSize = 100;

// Prints value with "%f" into a new buffer of kFloatTextSize bytes; null when
// the buffer cannot be allocated.
char* newFloatText(float value, int* length) {
    char* text = static_cast<char*>(malloc(kFloatTextSize));
    if (text == nullptr) {
        AllocationFailures::note();
        return nullptr;
    }
    // 1.5f prints "1.500000", so length is 8.
    int printed = snprintf(text, kFloatTextSize, "%f", static_cast<double>(value));
    // A negative result is an output error; the text then becomes "" with length 0.
    if (printed < 0) printed = 0;
    // A result of 100 or more means the print was cut; length then stops at 99, the last byte
    // written before the NUL.
    if (printed >= kFloatTextSize) printed = kFloatTextSize - 1;
    text[printed] = 0;
    *length = printed;
    return text;
}

}  // namespace

String::String() : data(nullptr), length(0) {}

String::String(const char* text) : data(nullptr), length(0) {
    if (text != nullptr) copyFrom(text, stringTools.sizeOfStringWithOutEndNull(text));
}

String::String(const String& other) : data(nullptr), length(0) {
    if (other.data != nullptr) copyFrom(other.data, other.length);
}

String::String(const String* other) : data(nullptr), length(0) {
    if (other != nullptr && other->data != nullptr) copyFrom(other->data, other->length);
}

// The buffer from intToString is adopted without a copy; when it is null the String keeps the null
// text.
String::String(int value) : data(nullptr), length(0) {
    int n = 0;
    char* text = parse.intToString(value, &n);
    if (text == nullptr) return;
    data = text;
    length = n;
}

// The 100-byte print buffer itself becomes the text.
String::String(float value) : data(nullptr), length(0) {
    int n = 0;
    char* text = newFloatText(value, &n);
    if (text == nullptr) return;
    data = text;
    length = n;
}

String::~String() { release(); }

// Leaves the null text; every replacement of data goes through here, so the old buffer is freed
// once.
void String::release() {
    if (data != nullptr) free(data);
    data = nullptr;
    length = 0;
}

// Copies first and frees after, so text may point into the old buffer.
void String::copyFrom(const char* text, int len) {
    // len + 1 bytes leave room for the NUL; len must not be negative, which setString checks
    // before calling.
    char* copy = static_cast<char*>(malloc(static_cast<size_t>(len) + 1));
    if (copy != nullptr) stringTools.copyString(text, len, copy);
    // The old text is released even when the copy fails, so a failed copy ends in the null text
    // rather than keeping the old value.
    if (copy == nullptr) AllocationFailures::note();
    release();
    if (copy == nullptr) return;
    data = copy;
    length = len;
}

void String::setString(const char* text, int len) {
    if (text == nullptr || len < 0) {
        release();
        return;
    }
    // A non-null text with len 0 makes the allocated one-byte "", not the null text.
    copyFrom(text, len);
}

String& String::operator=(const String& other) {
    // Self-assignment returns early, so no copy is made of its own buffer; a null other releases
    // instead of allocating, so the null form carries over.
    if (&other == this) return *this;
    if (other.data == nullptr) {
        release();
        return *this;
    }
    copyFrom(other.data, other.length);
    return *this;
}

String& String::operator=(const char* text) {
    if (text == nullptr) {
        release();
        return *this;
    }
    // The length is measured up to the first NUL.
    copyFrom(text, stringTools.sizeOfStringWithOutEndNull(text));
    return *this;
}

// Appends len bytes of text (which has its NUL at len). Joins into a new
// buffer before freeing the old one, so text may be this String's own data.
// A failed join leaves the null text.
void String::appendBytes(const char* text, int len) {
    // Appending to the null text is a plain copy, since there is nothing to join.
    if (data == nullptr) {
        copyFrom(text, len);
        return;
    }
    char* joined = stringTools.addStringTwoString(data, length, text, len);
    // Summed before release, which sets length back to 0.
    int joinedLength = length + len;
    release();
    if (joined == nullptr) return;
    data = joined;
    length = joinedLength;
}

// "a" += 12 gives "a12", length 3; on the null text the printed buffer is adopted as is, otherwise
// it is appended and freed.
String& String::operator+=(int value) {
    int n = 0;
    char* text = parse.intToString(value, &n);
    if (text == nullptr) return *this;
    if (data == nullptr) {
        data = text;
        length = n;
        return *this;
    }
    appendBytes(text, n);
    free(text);
    return *this;
}

// "x" += 1.5f gives "x1.500000", length 9.
String& String::operator+=(float value) {
    int n = 0;
    char* text = newFloatText(value, &n);
    if (text == nullptr) return *this;
    if (data == nullptr) {
        data = text;
        length = n;
        return *this;
    }
    appendBytes(text, n);
    free(text);
    return *this;
}

String& String::operator+=(const char* text) {
    if (text == nullptr) return *this;
    appendBytes(text, stringTools.sizeOfStringWithOutEndNull(text));
    return *this;
}

String& String::operator+=(const String& other) {
    // A null other adds nothing; an allocated "" still goes through a join of zero bytes.
    if (other.data == nullptr) return *this;
    appendBytes(other.data, other.length);
    return *this;
}

bool String::operator==(const String& other) const {
    StringTools tools;
    // A nonzero compareString result is taken as equal.
    return tools.compareString(data, other.data) != 0;
}

bool String::operator==(const char* text) const {
    StringTools tools;
    return tools.compareString(data, text) != 0;
}

bool hasNoName(const char* name) { return name == nullptr || name[0] == 0; }

bool hasNoName(const String& name) { return hasNoName(name.data); }

bool sameName(const char* a, const char* b) {
    // sameName(nullptr, "") is true since both are empty; sameName("", "a") is false because only
    // one is.
    if (hasNoName(a) || hasNoName(b)) return hasNoName(a) && hasNoName(b);
    StringTools tools;
    return tools.compareString(a, b) != 0;
}

bool sameName(const String& a, const String& b) { return sameName(a.data, b.data); }

String operator+(const String& a, const String& b) {
    // A null operand yields a copy of the other, so the null text plus "" gives the allocated "".
    if (a.data == nullptr) return String(b);
    if (b.data == nullptr) return String(a);
    String joined;
    char* text = joined.stringTools.addStringTwoString(a.data, a.length, b.data, b.length);
    // A failed join returns the null text.
    if (text == nullptr) return joined;
    joined.data = text;
    // "ab" + "c" gives length 2 + 1 = 3.
    joined.length = a.length + b.length;
    return joined;
}

String operator+(const String& a, const char* text) {
    // With a null a, the result is built from text alone, so a null text gives the null text.
    if (a.data == nullptr) return String(text);
    if (text == nullptr) return String(a);
    String joined;
    int n = joined.stringTools.sizeOfStringWithOutEndNull(text);
    char* bytes = joined.stringTools.addStringTwoString(a.data, a.length, text, n);
    if (bytes == nullptr) return joined;
    joined.data = bytes;
    joined.length = a.length + n;
    return joined;
}

void String::cutTheBack(char ch) {
    if (data == nullptr) return;
    // data becomes whatever StringTools returns, and length is updated through its pointer; a null
    // return also sets length to 0.
    data = stringTools.cutTheBack(data, &length, ch);
    if (data == nullptr) length = 0;
}

void String::cutTheBegining(char ch) {
    if (data == nullptr) return;
    data = stringTools.cutTheBegining(data, &length, ch);
    if (data == nullptr) length = 0;
}

void String::cutTheFolder() {
    if (data == nullptr) return;
    int slash = stringTools.backFind(data, '/');
    int backslash = stringTools.backFind(data, '\\');
    if (slash < 0 && backslash < 0) return;
    // The separator found later wins: in "a/b\c.png" slash is at 1 and backslash at 3, so the cut
    // is at "\" and leaves "c.png".
    cutTheBack(slash > backslash ? '/' : '\\');
}

void String::seekForwardAndCutTheBack(char ch) {
    if (data == nullptr) return;
    data = stringTools.seekForwardAndCutTheBack(data, &length, ch);
    if (data == nullptr) length = 0;
}

int String::checkFront(const char* prefix) {
    if (data == nullptr) return 0;
    // The null text never matches; the prefix length is measured up to its NUL.
    return stringTools.checkFront(data, length, prefix,
                                  stringTools.sizeOfStringWithOutEndNull(prefix));
}

int String::checkBack(const char* suffix) {
    if (data == nullptr) return 0;
    return stringTools.checkBack(data, length, suffix,
                                 stringTools.sizeOfStringWithOutEndNull(suffix));
}

int String::isItAInt() {
    // The null text gives 0 without parsing, as do the two conversions below.
    if (data == nullptr) return 0;
    return parse.isItAInt(data);
}

int String::stringToInt() {
    if (data == nullptr) return 0;
    return parse.stringToInt(data);
}

float String::stringToFloat() {
    if (data == nullptr) return 0.0f;
    return parse.stringToFloat(data);
}

int String::writeToFile(const char* path) {
    // The null text is stored as one NUL byte (the buffer of ""), not as an
    // empty write.
    if (data == nullptr) return fileTools.writeFile(path, "", 1);
    // Writes length bytes, without the NUL.
    return fileTools.writeFile(path, data, length);
}

void String::writeLineToFileEnd(const char* path) {
    if (data == nullptr) return;
    // Joins the LF into a temporary so one write adds both: "abc" writes 4 bytes.
    char* line = stringTools.addStringTwoString(data, length, "\n", 1);
    if (line == nullptr) return;
    fileTools.writeToFileEnd(path, line, length + 1);
    free(line);
}
