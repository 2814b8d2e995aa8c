#pragma once

#include <string>

#include "foundation/String.h"

// One of the engine's plain-text listings: started anew with its first
// line, then extended one line at a time. Every line is its text followed by
// a single LF, written byte for byte, and an empty text makes no line. The
// lines are gathered and the file is written once, whole, when the listing
// goes out of scope: every write replaces the whole file (through a new file
// renamed into place), so writing line by line would rewrite it per line.
// Nothing reads the listings back, so a file that cannot be written is
// skipped without a word.
class ListingFile {
public:
    explicit ListingFile(const char* path);
    // Writes the gathered lines: the whole file after start, else appended.
    ~ListingFile();

    ListingFile(const ListingFile&) = delete;
    ListingFile& operator=(const ListingFile&) = delete;

    // The file will be replaced by firstLine and LF; an empty first line
    // gives the file a lone LF.
    void start(const char* firstLine);
    // Adds text and LF; nothing for either empty form of a text.
    void appendLine(const String& text);

private:
    const char* path;
    std::string lines;
    bool replacing;  // start was called: the lines replace the file
    bool pending;    // there is something to write

    void addLine(const char* text, size_t length);
};
