#include "foundation/AtomicFileWriter.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// A name made from the target's own file name stays readable in a listing,
// but is cut so that the additions never push it past the 255 bytes a file
// name may have.
const size_t kKeptNameBytes = 200;
const int kSuffixLength = 12;
const int kAttempts = 100;

// Random bits for a name no other writer picks; when the system gives none,
// the process, the time and a counter still differ from writer to writer.
uint64_t nameBits() {
    uint64_t bits = 0;
    if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) return bits;
    static std::atomic<uint64_t> counter{0};
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    bits = static_cast<uint64_t>(getpid()) * 0x9E3779B97F4A7C15ull;
    bits ^= static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 32);
    return bits ^ (++counter * 0xBF58476D1CE4E5B9ull);
}

// "<folder>/.<file name>.<random letters>", beside the target.
bool makeCandidateName(const char* path, char* name, size_t nameSize) {
    const char* slash = strrchr(path, '/');
    size_t folderLength = slash != nullptr ? static_cast<size_t>(slash - path) + 1 : 0;
    const char* base = path + folderLength;
    size_t baseLength = strlen(base);
    if (baseLength > kKeptNameBytes) baseLength = kKeptNameBytes;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    char suffix[kSuffixLength + 1];
    uint64_t bits = nameBits();
    for (int i = 0; i < kSuffixLength; ++i) {
        if (i == 10) bits = nameBits();
        suffix[i] = letters[bits % 62];
        bits /= 62;
    }
    suffix[kSuffixLength] = '\0';
    int made = snprintf(name, nameSize, "%.*s.%.*s.%s", static_cast<int>(folderLength), path,
                        static_cast<int>(baseLength), base, suffix);
    return made > 0 && static_cast<size_t>(made) < nameSize;
}

}  // namespace

AtomicFileWriter::Outcome AtomicFileWriter::write(const char* path, const char* bytes, size_t length) {
    if (path == nullptr || path[0] == '\0') return notCreated;
    // A path that ends in a folder separator names no file to replace.
    if (path[strlen(path) - 1] == '/') return notCreated;
    size_t nameSize = strlen(path) + kSuffixLength + 3;
    char* name = new char[nameSize];
    int descriptor = createUniqueFile(path, name, nameSize);
    if (descriptor < 0) {
        delete[] name;
        return notCreated;
    }
    bool whole = writeAll(descriptor, bytes, bytes != nullptr ? length : 0);
    // A write error of the file system may show only when the file closes.
    bool closed = close(descriptor) == 0;
    Outcome outcome = written;
    if (!whole || !closed) {
        outcome = notWritten;
    } else if (rename(name, path) != 0) {
        outcome = notRenamed;
    }
    if (outcome != written) unlink(name);
    delete[] name;
    return outcome;
}

// Creates a new file that did not exist (O_EXCL: never an existing name,
// never through a link), readable by all like any file the programs make,
// as far as the umask allows; returns its descriptor and its name in name.
int AtomicFileWriter::createUniqueFile(const char* path, char* name, size_t nameSize) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!makeCandidateName(path, name, nameSize)) return -1;
        int descriptor = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
        if (descriptor >= 0) return descriptor;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

bool AtomicFileWriter::writeAll(int descriptor, const char* bytes, size_t length) {
    size_t done = 0;
    while (done < length) {
        ssize_t count = ::write(descriptor, bytes + done, length - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        done += static_cast<size_t>(count);
    }
    return true;
}
