#include "engine/ListingFile.h"

#include <stdlib.h>
#include <string.h>

ListingFile::ListingFile(const char* path) : path(path) {}

void ListingFile::start(const char* firstLine) {
    writeLine(firstLine, firstLine != nullptr ? static_cast<int>(strlen(firstLine)) : 0, true);
}

void ListingFile::appendLine(const String& text) {
    if (text.length == 0) return;
    writeLine(text.data, text.length, false);
}

void ListingFile::writeLine(const char* text, int length, bool truncate) {
    // One write per line, so a line is never left without its LF.
    char* line = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
    if (line == nullptr) return;
    if (length > 0) memcpy(line, text, static_cast<size_t>(length));
    line[length] = '\n';
    if (truncate) {
        fileTools.writeFile(path, line, length + 1);
    } else {
        fileTools.writeToFileEnd(path, line, length + 1);
    }
    free(line);
}
