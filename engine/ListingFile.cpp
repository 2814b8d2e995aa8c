/*
 * Gathers lines in memory and writes them once, from the destructor. start clears the buffer and
 * picks writeFile over writeToFileEnd, later lines are only buffered, and a listing never given a
 * line leaves the file untouched.
 */
#include "engine/ListingFile.h"

#include <string.h>

#include "foundation/FileTools.h"

ListingFile::ListingFile(const char* path) : path(path), replacing(false), pending(false) {}

ListingFile::~ListingFile() {
    if (!pending) return;
    FileTools fileTools;
    int length = static_cast<int>(lines.size());
    if (replacing) {
        fileTools.writeFile(path, lines.data(), length);
    } else {
        fileTools.writeToFileEnd(path, lines.data(), length);
    }
}

void ListingFile::start(const char* firstLine) {
    lines.clear();
    replacing = true;
    addLine(firstLine, firstLine != nullptr ? strlen(firstLine) : 0);
}

void ListingFile::appendLine(const String& text) {
    // An empty text adds no line, not even its LF.
    if (text.length == 0) return;
    addLine(text.data, static_cast<size_t>(text.length));
}

void ListingFile::addLine(const char* text, size_t length) {
    if (length > 0) lines.append(text, length);
    lines += '\n';
    pending = true;
}
