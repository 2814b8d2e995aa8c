#include "foundation/FileTools.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/AllocationFailures.h"
#include "foundation/AtomicFileWriter.h"
#include "foundation/RegularFile.h"

namespace {

// Reads exactly size bytes into buffer: the largest multiple of 512 as 512
// equal items, then the remainder as one item. A short read fails, with
// error the system's error number, or 0 when the file simply ended sooner
// (it was cut while it was read).
bool readWhole(FILE* file, char* buffer, long size, int* error) {
    long done = 0;
    bool whole = true;
    if (size >= 512) {
        size_t item = static_cast<size_t>(size / 512);
        whole = fread(buffer, item, 512, file) == 512;
        done = static_cast<long>(item) * 512;
    }
    long rest = size - done;
    if (whole && rest > 0) whole = fread(buffer + done, static_cast<size_t>(rest), 1, file) == 1;
    *error = whole || !ferror(file) ? 0 : errno;
    return whole;
}

// The size of an open file, with the file at its start again; -1 when it
// cannot be taken (error the system's error number) or does not fit the
// int length a whole read hands back with its NUL after it (error 0: no
// such file is ever read).
long wholeSizeOf(FILE* file, int* error) {
    *error = 0;
    long size = -1;
    if (fseek(file, 0, SEEK_END) == 0) size = ftell(file);
    if (size >= INT_MAX) return -1;
    if (size < 0 || fseek(file, 0, SEEK_SET) != 0) {
        *error = errno;
        return -1;
    }
    return size;
}

long wholeSizeOf(FILE* file) {
    int error = 0;
    return wholeSizeOf(file, &error);
}

// The whole content of an open file into a new buffer with a NUL after it,
// and its size; closes the file. Status 1, or 3 when the size cannot be
// taken, does not fit an int, or the bytes cannot be held or read; error
// then tells why as wholeSizeOf and readWhole do (ENOMEM when the bytes
// cannot be held). An empty file gives 1 with size 0.
int readOpened(FILE* file, char** bytes, long* size, int* error) {
    *bytes = nullptr;
    *size = wholeSizeOf(file, error);
    if (*size < 0) {
        fclose(file);
        return 3;
    }
    char* buffer = static_cast<char*>(malloc(static_cast<size_t>(*size) + 1));
    if (buffer == nullptr) {
        AllocationFailures::note();
        *error = ENOMEM;
    }
    if (buffer == nullptr || !readWhole(file, buffer, *size, error)) {
        free(buffer);
        fclose(file);
        return 3;
    }
    buffer[*size] = 0;
    *bytes = buffer;
    fclose(file);
    return 1;
}

// The status of a whole-file write: zero bytes to write count as a failed
// write even when the (empty) file was made.
int statusOf(AtomicFileWriter::Outcome outcome, bool anyBytes) {
    switch (outcome) {
    case AtomicFileWriter::written:
        return anyBytes ? 1 : 4;
    case AtomicFileWriter::notWritten:
        return 4;
    default:
        return 0;
    }
}

int replaceFile(const char* path, const char* bytes, int len) {
    bool anyBytes = bytes != nullptr && len > 0;
    return statusOf(AtomicFileWriter::write(path, bytes, anyBytes ? static_cast<size_t>(len) : 0), anyBytes);
}

// Whether a regular file (not a link to one) holds the name, so appending
// must keep its bytes.
bool holdsRegularFile(const char* path) {
    struct stat status;
    return lstat(path, &status) == 0 && S_ISREG(status.st_mode);
}

// An append writes the old bytes and the new ones as a new whole file, so
// it never writes through a link planted at the name: only a regular file's
// bytes are kept, and anything else there is replaced. A regular file that
// cannot be read is left alone rather than cut to the new bytes.
int appendToFile(const char* path, const char* bytes, int len) {
    bool anyBytes = bytes != nullptr && len > 0;
    char* old = nullptr;
    long oldSize = 0;
    if (holdsRegularFile(path)) {
        FILE* file = RegularFile::openForReading(path, false);
        int error = 0;
        if (file == nullptr || readOpened(file, &old, &oldSize, &error) != 1) return 0;
    }
    size_t added = anyBytes ? static_cast<size_t>(len) : 0;
    size_t total = static_cast<size_t>(oldSize) + added;
    char* whole = static_cast<char*>(malloc(total + 1));
    if (whole == nullptr) {
        free(old);
        return 4;
    }
    if (oldSize > 0) memcpy(whole, old, static_cast<size_t>(oldSize));
    if (added > 0) memcpy(whole + oldSize, bytes, added);
    free(old);
    int status = statusOf(AtomicFileWriter::write(path, whole, total), anyBytes);
    free(whole);
    return status;
}

}  // namespace

int FileTools::readStringFile(const char* path, int* length) {
    int error = 0;
    return readStringFile(path, length, &error);
}

int FileTools::readStringFile(const char* path, int* length, int* error) {
    buffer = nullptr;
    *error = 0;
    if (path == nullptr) return 2;
    // Anything but a regular file (a fifo, a device, a folder) is missing.
    FILE* file = RegularFile::openForReading(path, true, error);
    if (file == nullptr) return 0;
    char* bytes = nullptr;
    long size = 0;
    int status = readOpened(file, &bytes, &size, error);
    if (size >= 0 && size < INT_MAX) *length = static_cast<int>(size);
    if (status != 1) return status;
    if (size == 0) {
        free(bytes);
        return 3;
    }
    buffer = bytes;
    return 1;
}

bool FileTools::canReadWhole(const char* path) {
    if (path == nullptr) return false;
    FILE* file = RegularFile::openForReading(path);
    if (file == nullptr) return false;
    long size = wholeSizeOf(file);
    fclose(file);
    return size > 0;
}

// Every write makes a new file and renames it into place (AtomicFileWriter):
// a mode starting with "w" replaces the file, one starting with "a" appends
// to it; no other mode writes.
int FileTools::writeFile(const char* path, const char* bytes, int len, const char* mode) {
    if (path == nullptr) return 2;
    if (mode == nullptr) return 0;
    if (mode[0] == 'w') return replaceFile(path, bytes, len);
    if (mode[0] == 'a') return appendToFile(path, bytes, len);
    return 0;
}

int FileTools::writeFile(const char* path, const char* bytes, int len) {
    return writeFile(path, bytes, len, "w+b");
}

int FileTools::writeToFileEnd(const char* path, const char* bytes, int len) {
    return writeFile(path, bytes, len, "a+b");
}
