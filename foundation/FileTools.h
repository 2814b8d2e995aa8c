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
    // Whether readStringFile reads the file at path: a regular file that is
    // not empty and whose size fits the int length it hands back. Nothing is
    // read; only memory to hold the bytes can still fail the read.
    static bool canReadWhole(const char* path);
    int writeFile(const char* path, const char* bytes, int len, const char* mode);
    int writeFile(const char* path, const char* bytes, int len);
    int writeToFileEnd(const char* path, const char* bytes, int len);
};
