#pragma once

#include "foundation/FileInfo.h"
#include "foundation/String.h"

// Facts about a file from the platform: its size, its modification date,
// whether it is a directory and whether its owner may read it. Sizes are
// ints; a size that does not fit one is reported as unknown (-1).
class FileHandler {
public:
    FileInfo* info;  // the record of the last getFileInfo, owned

    FileHandler();
    ~FileHandler();

    FileHandler(const FileHandler&) = delete;
    FileHandler& operator=(const FileHandler&) = delete;

    // Size in bytes; -1 when the path cannot be examined or the size does
    // not fit an int.
    int getFileSize(const char* path);
    int getFileSize(const String& path);

    // Replaces info by a new record filled for the path and returns it; the
    // handler keeps it. A path that cannot be examined gives the defaults.
    FileInfo* getFileInfo(const char* path);
    FileInfo* getFileInfo(const String& path);
};
