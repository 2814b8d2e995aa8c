#pragma once

// Whole-file input and output with status codes:
// 1 success, 0 cannot open, 2 no path, 3 empty file or read error, 4 write error.
// Only regular files are read (anything else is "cannot open", without
// waiting); every write makes a new file beside the target and renames it
// into place (AtomicFileWriter), appends included.
class FileTools {
public:
    // The buffer of the last successful readStringFile. Never freed here: the
    // caller takes it over right after the call.
    char* buffer;

    FileTools() : buffer(nullptr) {}
    ~FileTools() {}

    int readStringFile(const char* path, int* length);
    // The same, telling in error why a file that is there could not be read
    // whole: the system's error number when it could not be opened, its
    // bytes could not be held (ENOMEM) or reading them failed; 0 when it
    // was read, is missing or not a regular file, is empty or too large
    // to read whole, or was cut while it was read: what it holds, not the
    // system, kept it from being read.
    int readStringFile(const char* path, int* length, int* error);
    // Whether readStringFile reads the file at path: a regular file that is
    // not empty and whose size fits the int length it hands back. Nothing is
    // read; only memory to hold the bytes can still fail the read.
    static bool canReadWhole(const char* path);
    int writeFile(const char* path, const char* bytes, int len, const char* mode);
    int writeFile(const char* path, const char* bytes, int len);
    int writeToFileEnd(const char* path, const char* bytes, int len);
};
