#pragma once

#include "foundation/FileTools.h"
#include "foundation/String.h"

// One of the engine's plain-text listings: created anew with its first
// line, then extended one line at a time. Every line is its text followed by
// a single LF, written byte for byte in binary mode, and an empty text makes
// no line. Nothing reads the listings back, so a file that cannot be written
// is skipped without a word.
class ListingFile {
public:
    explicit ListingFile(const char* path);

    // Truncates (or creates) the file and writes firstLine and LF; an empty
    // first line gives the file a lone LF.
    void start(const char* firstLine);
    // Appends text and LF; nothing for either empty form of a text.
    void appendLine(const String& text);

private:
    const char* path;
    FileTools fileTools;

    void writeLine(const char* text, int length, bool truncate);
};
