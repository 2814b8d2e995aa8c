#pragma once

#include <sys/types.h>

#include <cstddef>

// Writes a whole file so that its name shows either the old content or the
// complete new one, never a part. The bytes go to a new file created
// exclusively, under a name of its own, in the target's folder; once they
// are written and the file is closed it is renamed over the target. No
// existing name is ever opened for writing and no link is followed: a link
// planted at the target is itself replaced, and its target keeps its bytes.
// Two writers into one place each write their own file, so the place ends
// with one of them whole (the later rename).
//
// The new file's name is ".<target's file name>.<random letters>" beside the
// target. It is there only while the bytes are written; a program killed in
// that time leaves it behind, and nothing else ever uses it.
class AtomicFileWriter {
public:
    // What a name held when a caller looked at it: nothing, or the file of
    // that device and inode (a link counts as itself, not as its target).
    struct Identity {
        bool present = false;
        bool folder = false;
        dev_t device = 0;
        ino_t inode = 0;

        // Both nothing, or both the same file.
        bool sameAs(const Identity& other) const;
    };

    enum Outcome {
        written,     // the target now holds exactly the bytes
        notCreated,  // no new file could be made in the target's folder
        notWritten,  // writing or closing the new file failed
        notRenamed,  // the new file could not take the target's place
        occupied,    // the target no longer holds what the caller saw; it is left as it is
    };

    // Writes length bytes (none when bytes is null) to path. A path without
    // a folder names a file of the working directory. On any failure the new
    // file is removed again and the target is left as it was.
    static Outcome write(const char* path, const char* bytes, size_t length);

    // What path names now; the identity of nothing when it names nothing.
    static Identity identityOf(const char* path);

    // Writes as write does, but the new file takes the place only of what
    // the caller saw at path (seen, from identityOf), so that a file another
    // program puts there meanwhile is never replaced unawares:
    // - seen is nothing: the new file takes the name only while nothing has
    //   it; a file that appeared meanwhile stays, and the outcome is occupied.
    // - seen is a file: the new file trades places with whatever the name
    //   holds at that moment in one step, and replaced tells what it took
    //   the place of: seen, or a file put there meanwhile (then removed all
    //   the same). A folder put there meanwhile goes back: occupied.
    // - seen is a folder: no file takes its place (notRenamed).
    // replaced is the identity of nothing when the new file filled an empty
    // name. Where the file system cannot trade or refuse in one step, the
    // name is looked at just before the rename instead.
    static Outcome writeInPlaceOf(const char* path, const char* bytes, size_t length, const Identity& seen,
                                  Identity* replaced);

private:
    // How the new file takes the target's place.
    enum Placing { replaceAnything, onlyInPlaceOfSeen };

    static Outcome writeAndPlace(const char* path, const char* bytes, size_t length, Placing placing,
                                 const Identity& seen, Identity* replaced);
    static int createUniqueFile(const char* path, char* name, size_t nameSize);
    static bool writeAll(int descriptor, const char* bytes, size_t length);
    static Outcome placeInEmptyName(const char* name, const char* path);
    static Outcome placeInPlaceOf(const char* name, const char* path, const Identity& seen, Identity* replaced);
};
