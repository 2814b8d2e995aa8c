#include "foundation/RegularFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The errors of a path that names no file at all: it reads as missing.
bool namesNothing(int error) {
    return error == ENOENT || error == ENOTDIR || error == ELOOP;
}

// A look before the open, so a device (whose open may act on it) or a fifo
// is never opened at all. error as openForReading tells it.
bool looksRegular(const char* path, bool followLinks, int* error) {
    struct stat status;
    int result = followLinks ? stat(path, &status) : lstat(path, &status);
    if (result != 0) {
        *error = namesNothing(errno) ? 0 : errno;
        return false;
    }
    return S_ISREG(status.st_mode);
}

// The descriptor is what counts: the name may have been replaced between
// the look and the open.
bool isRegular(int descriptor) {
    struct stat status;
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

FILE* RegularFile::openForReading(const char* path, bool followLinks) {
    int error = 0;
    return openForReading(path, followLinks, &error);
}

FILE* RegularFile::openForReading(const char* path, bool followLinks, int* error) {
    *error = 0;
    if (path == nullptr || path[0] == '\0' || !looksRegular(path, followLinks, error)) return nullptr;
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (!followLinks) flags |= O_NOFOLLOW;
    int descriptor = open(path, flags);
    if (descriptor < 0) {
        *error = namesNothing(errno) ? 0 : errno;
        return nullptr;
    }
    if (!isRegular(descriptor)) {
        close(descriptor);
        return nullptr;
    }
    // Reads of a regular file never wait; the flag only mattered for the open.
    int status = fcntl(descriptor, F_GETFL);
    if (status != -1) fcntl(descriptor, F_SETFL, status & ~O_NONBLOCK);
    FILE* file = fdopen(descriptor, "rb");
    if (file == nullptr) {
        *error = errno;
        close(descriptor);
    }
    return file;
}
