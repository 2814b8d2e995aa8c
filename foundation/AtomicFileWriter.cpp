#include "foundation/AtomicFileWriter.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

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

// The file system (or the kernel) does not offer the kind of rename asked
// for; the caller falls back to a plainer one.
bool refusedByTheFileSystem(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

}  // namespace

AtomicFileWriter::Outcome AtomicFileWriter::write(const char* path, const char* bytes, size_t length) {
    AtomicFileWriter writer(path);
    Outcome outcome = writer.writeNewFile(bytes, length);
    return outcome == written ? writer.placeOverAnything() : outcome;
}

// The file is opened as a path only: that needs no permission on the file,
// reads nothing, never blocks (a fifo) and opens a link as itself.
AtomicFileWriter::Identity AtomicFileWriter::identityOf(const char* path) {
    Identity identity;
    if (path == nullptr) return identity;
    struct stat status;
    int descriptor = open(path, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor >= 0) {
        if (fstat(descriptor, &status) != 0) {
            close(descriptor);
            return identity;
        }
        identity.held = descriptor;
    } else if (errno == ENOENT || errno == ENOTDIR || lstat(path, &status) != 0) {
        return identity;
    }
    // Without a descriptor to spare the file is still told, only not held.
    identity.present = true;
    identity.folder = S_ISDIR(status.st_mode);
    identity.device = status.st_dev;
    identity.inode = status.st_ino;
    return identity;
}

AtomicFileWriter::Identity::Identity(Identity&& other) noexcept
    : present(other.present), folder(other.folder), device(other.device), inode(other.inode), held(other.held) {
    other.held = -1;
}

AtomicFileWriter::Identity& AtomicFileWriter::Identity::operator=(Identity&& other) noexcept {
    if (this == &other) return *this;
    if (held >= 0) close(held);
    present = other.present;
    folder = other.folder;
    device = other.device;
    inode = other.inode;
    held = other.held;
    other.held = -1;
    return *this;
}

AtomicFileWriter::Identity::~Identity() {
    if (held >= 0) close(held);
}

bool AtomicFileWriter::Identity::sameAs(const Identity& other) const {
    if (!present || !other.present) return present == other.present;
    return device == other.device && inode == other.inode;
}

AtomicFileWriter::AtomicFileWriter(const char* path) : target(path != nullptr ? path : "") {}

AtomicFileWriter::~AtomicFileWriter() {
    if (!newName.empty() && !placed) unlink(newName.c_str());
}

AtomicFileWriter::Outcome AtomicFileWriter::writeNewFile(const char* bytes, size_t length) {
    if (!newName.empty()) return notCreated;
    // A path that ends in a folder separator names no file to replace.
    if (target.empty() || target.back() == '/') {
        failure = target.empty() ? ENOENT : EISDIR;
        return notCreated;
    }
    std::vector<char> name(target.size() + kSuffixLength + 3);
    int descriptor = createUniqueFile(target.c_str(), name.data(), name.size());
    if (descriptor < 0) return failed(notCreated);
    newName = name.data();
    bool whole = writeAll(descriptor, bytes, bytes != nullptr ? length : 0);
    int writeError = whole ? 0 : errno;
    // A write error of the file system may show only when the file closes.
    bool closed = close(descriptor) == 0;
    if (whole && closed) return written;
    failure = whole ? errno : writeError;
    unlink(newName.c_str());
    newName.clear();
    return notWritten;
}

AtomicFileWriter::Outcome AtomicFileWriter::placeInPlaceOf(const Identity& seen, Identity* replaced) {
    Identity unused;
    if (replaced == nullptr) replaced = &unused;
    *replaced = Identity();
    asideName.clear();
    asideError = 0;
    if (newName.empty() || placed) return notCreated;
    Outcome outcome = seen.present ? placeInPlaceOfFile(seen, replaced) : placeInEmptyName();
    placed = outcome == written;
    return outcome;
}

AtomicFileWriter::Outcome AtomicFileWriter::placeOverAnything() {
    if (rename(newName.c_str(), target.c_str()) != 0) return failed(notRenamed);
    placed = true;
    return written;
}

// The new file takes the target's name only while nothing is there.
AtomicFileWriter::Outcome AtomicFileWriter::placeInEmptyName() {
    return fillEmptyName(newName.c_str());
}

// Renames from to the target only while nothing is there: the rename that
// never replaces, else a hard link, which never replaces either. A file
// system that offers neither has the name looked at just before a plain
// rename, and a file that comes in the moment between the two cannot be
// ruled out (renamedUnguarded).
AtomicFileWriter::Outcome AtomicFileWriter::fillEmptyName(const char* from) {
    const char* path = target.c_str();
    if (renameat2(AT_FDCWD, from, AT_FDCWD, path, RENAME_NOREPLACE) == 0) return written;
    if (errno == EEXIST) return occupied;
    if (!refusedByTheFileSystem(errno)) return failed(notRenamed);
    if (link(from, path) == 0) {
        unlink(from);
        return written;
    }
    if (errno == EEXIST) return occupied;
    if (!refusedByTheFileSystem(errno) && errno != EPERM) return failed(notRenamed);
    if (identityOf(path).present) return occupied;
    if (rename(from, path) != 0) return failed(notRenamed);
    unguarded = true;
    return written;
}

// The new file trades places with what the target holds in one step; the
// new file's name then holds what was replaced, which tells whether it was
// the file seen. A name that holds nothing any more is filled as an empty
// one.
AtomicFileWriter::Outcome AtomicFileWriter::placeInPlaceOfFile(const Identity& seen, Identity* replaced) {
    const char* name = newName.c_str();
    const char* path = target.c_str();
    // A file never takes a folder's place, as a plain rename refuses it.
    if (seen.folder) {
        failure = EISDIR;
        return notRenamed;
    }
    if (renameat2(AT_FDCWD, name, AT_FDCWD, path, RENAME_EXCHANGE) == 0) {
        Identity traded = identityOf(name);
        if (traded.folder) {
            // A folder that appeared meanwhile goes back to its name; the
            // new file's name holds the new file again.
            return renameat2(AT_FDCWD, name, AT_FDCWD, path, RENAME_EXCHANGE) == 0 ? occupied : failed(notRenamed);
        }
        *replaced = std::move(traded);
        unlink(name);
        return written;
    }
    if (errno == ENOENT) return placeInEmptyName();
    if (!refusedByTheFileSystem(errno)) return failed(notRenamed);
    return placeByTakingAside(seen, replaced);
}

// Where the file system cannot trade places in one step, what the target
// holds is renamed aside, to a new name of this writer's own, in one step:
// what was taken is then known for sure. Only the file seen is replaced:
// the new file fills the emptied name as an empty one. Anything else taken
// came after the caller's look and goes back for another look; what cannot
// go back stays under its aside name (see putBack).
AtomicFileWriter::Outcome AtomicFileWriter::placeByTakingAside(const Identity& seen, Identity* replaced) {
    const char* path = target.c_str();
    std::vector<char> name(target.size() + kSuffixLength + 3);
    if (!makeCandidateName(path, name.data(), name.size())) {
        failure = ENAMETOOLONG;
        return notRenamed;
    }
    const char* aside = name.data();
    if (rename(path, aside) != 0) return errno == ENOENT ? placeInEmptyName() : failed(notRenamed);
    Identity taken = identityOf(aside);
    if (!taken.sameAs(seen)) {
        Outcome back = putBack(aside, taken.folder);
        return back == written ? occupied : back;
    }
    Outcome outcome = placeInEmptyName();
    if (outcome == notRenamed) {
        int error = failure;
        putBack(aside, false);
        failure = error;
        return outcome;
    }
    // Placed; or a file that came after the one taken filled the name
    // first, and would have replaced it all the same: the file seen is
    // removed either way, and replaced says so.
    *replaced = std::move(taken);
    unlink(aside);
    return outcome;
}

// Puts what was taken aside back at the target, filling the name only
// while it is empty, so a file another program put there meanwhile is
// never replaced; a folder is never renamed over a file. written when it
// is back. Otherwise it stays under its aside name (leftAside): occupied
// when another file has the name, notRenamed when the put-back failed.
AtomicFileWriter::Outcome AtomicFileWriter::putBack(const char* aside, bool folder) {
    Outcome outcome = folder ? putFolderBack(aside) : fillEmptyName(aside);
    if (outcome != written) {
        asideName = aside;
        asideError = outcome == occupied ? 0 : failure;
    }
    return outcome;
}

// A folder goes back by a plain rename, which never replaces a file or a
// folder that holds anything.
AtomicFileWriter::Outcome AtomicFileWriter::putFolderBack(const char* aside) {
    if (rename(aside, target.c_str()) == 0) return written;
    if (errno == ENOTDIR || errno == ENOTEMPTY || errno == EEXIST) return occupied;
    return failed(notRenamed);
}

// Creates a new file that did not exist (O_EXCL: never an existing name,
// never through a link), readable by all like any file the programs make,
// as far as the umask allows; returns its descriptor and its name in name.
int AtomicFileWriter::createUniqueFile(const char* path, char* name, size_t nameSize) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!makeCandidateName(path, name, nameSize)) {
            errno = ENAMETOOLONG;
            return -1;
        }
        int descriptor = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
        if (descriptor >= 0) return descriptor;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

AtomicFileWriter::Outcome AtomicFileWriter::failed(Outcome outcome) {
    failure = errno;
    return outcome;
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
