#pragma once

#include "foundation/FileTools.h"
#include "foundation/NetWorkTools.h"
#include "foundation/Parse.h"
#include "foundation/StringTools.h"

// The text value of the whole system: an owned, NUL-terminated heap text and
// its length. There is no spare capacity and no sharing; every change makes a
// buffer of the needed size and frees the old one.
//
// Two empty forms exist and are kept apart on purpose:
//  - the null text: data is null, length 0 (default, built from a null text,
//    after a failed allocation, after a cut that found nothing);
//  - the allocated "": data holds only the NUL, length 0 (built from a text of
//    no characters).
// They compare unequal to each other; only the allocated form equals "".
// Names are compared with sameName below, which does not keep them apart.
class String {
public:
    char* data;
    int length;
    Parse parse;
    StringTools stringTools;
    NetWorkTools netWorkTools;
    FileTools fileTools;

    String();
    String(const char* text);
    String(const String& other);
    String(const String* other);
    String(int value);
    String(float value);
    ~String();

    // Replaces the text with the first len bytes of text. Safe when text
    // points into this String's own buffer. A null text or a negative len
    // leaves the null text.
    void setString(const char* text, int len);

    String& operator=(const String& other);
    String& operator=(const char* text);

    String& operator+=(int value);
    String& operator+=(float value);
    String& operator+=(const char* text);
    String& operator+=(const String& other);

    bool operator==(const String& other) const;
    bool operator==(const char* text) const;

    // Keeps what follows the last ch; null text when ch is absent or last.
    void cutTheBack(char ch);
    // Keeps what precedes the last ch (in place); null text when ch is absent.
    void cutTheBegining(char ch);
    // Keeps what follows the first ch; null text when ch is absent or last.
    void seekForwardAndCutTheBack(char ch);
    // Keeps the file name of a path written with either folder separator:
    // what follows its last "/" or "\"; the whole text when it has neither;
    // the null text when a separator is last.
    void cutTheFolder();

    int checkFront(const char* prefix);
    int checkBack(const char* suffix);

    int isItAInt();
    int stringToInt();
    float stringToFloat();

    // Replaces the file with the text; the null text writes one NUL byte.
    // Returns the FileTools status.
    int writeToFile(const char* path);
    // Appends the text and a LF; the null text appends nothing.
    void writeLineToFileEnd(const char* path);

private:
    void copyFrom(const char* text, int len);
    void release();
    void appendBytes(const char* text, int len);
};

String operator+(const String& a, const String& b);
String operator+(const String& a, const char* text);

// Names of scenes, groups, items, models, textures, maps and motions are
// compared only through these two, never with ==. A name read from a file,
// cut from a path or passed by a caller may be empty in either form, and
// both mean "no name": were the forms kept apart, a thing registered under
// one could never be found under the other.
//
// True when both names are empty, in either form, or their texts are equal
// (exact and case-sensitive).
bool sameName(const String& a, const String& b);
bool sameName(const char* a, const char* b);
// True when the name is empty, in either form.
bool hasNoName(const String& name);
bool hasNoName(const char* name);
