#pragma once

#include <cstdio>

// Opens files that are read whole. Only a regular file is ever read: a fifo
// with no writer would block the open (and every later read) for ever, and
// a device or a folder has no content of a file, so all of these count as
// missing. The open itself never blocks.
class RegularFile {
public:
    // The file at path opened for reading in binary mode, or null when it
    // is missing, cannot be opened or is not a regular file. With
    // followLinks false a symbolic link at path counts as missing too.
    static FILE* openForReading(const char* path, bool followLinks = true);
    // The same, telling in error why not when it gives null: 0 when path
    // names nothing (no such file, a link to nowhere or a loop of links)
    // or names something that is not a regular file, which read as
    // missing; otherwise the system's error number of what failed (no
    // permission, no descriptor left, no memory, ...).
    static FILE* openForReading(const char* path, bool followLinks, int* error);
};
