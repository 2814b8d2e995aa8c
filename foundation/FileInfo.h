#pragma once

#include "foundation/String.h"

// What FileHandler::getFileInfo learnt about one path. The defaults stand
// for "unknown": a path that cannot be examined keeps them.
class FileInfo {
public:
    unsigned char isDirectory;    // 1 when the path opens as a directory
    unsigned char spareFlag;      // unused
    unsigned char ownerReadable;  // 1 when the owner-read bit (0400) is set
    int fileSize;                 // bytes; -1 unknown or too large for an int
    String* dateText;             // modification date, local time: YYYY-MM-DD
    String* spareText;            // unused

    FileInfo();
    ~FileInfo();

    FileInfo(const FileInfo&) = delete;
    FileInfo& operator=(const FileInfo&) = delete;
};
