#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// Writes a whole file so that its name shows either the old content or the
// complete new one, never a part. The bytes go to a new file created
// exclusively, under a name of its own, in the target's folder; once they
// are written and the file is closed it is renamed over the target. No
// existing name is ever opened for writing and no link is followed: a link
// planted at the target is itself replaced, and its target keeps its bytes.
// Two writers into one place each write their own file, so the place ends
// with one of them whole (the later rename).
//
// write() does it all in one call. A writer object does it in two steps, so
// that its caller can look at the target after the bytes are written and
// just before they take its place: writeNewFile, then placeInPlaceOf. The
// new file is removed when the writer goes without having placed it.
//
// The new file's name is ".<target's file name>.<random letters>" beside the
// target. A program killed before its new file took the target's place
// leaves it behind; one killed between trading places with a file and
// removing that file leaves the file it replaced under the new file's name,
// and one killed while a file it took from the target is aside (where the
// file system cannot trade places) leaves that file under such a name too.
// A file taken aside that cannot go back, because another program's file
// has filled the name meanwhile (which stays) or the file system fails the
// put-back, stays under such a name as well: leftAside() names it, so that
// the caller can say where it is. Nothing else ever uses such a name.
class AtomicFileWriter {
public:
    // What a name held when a caller looked at it: nothing, or the file of
    // that device and inode (a link counts as itself, not as its target).
    // The file stays open while the identity lives: the inode of a file
    // that is open never passes to another one, even once the file is
    // removed, so an identity is the same as a later one only when both are
    // that one file. Identities are moved, never copied.
    struct Identity {
        bool present = false;
        bool folder = false;
        dev_t device = 0;
        ino_t inode = 0;

        Identity() = default;
        Identity(Identity&& other) noexcept;
        Identity& operator=(Identity&& other) noexcept;
        Identity(const Identity&) = delete;
        Identity& operator=(const Identity&) = delete;
        ~Identity();

        // Both nothing, or both the same file.
        bool sameAs(const Identity& other) const;

    private:
        friend class AtomicFileWriter;
        int held = -1;  // the file opened as a path only (O_PATH), or -1
    };

    enum Outcome {
        written,     // the target now holds exactly the bytes (writeNewFile: the new file does)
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

    // A writer of the file at path (copied), for the two steps.
    explicit AtomicFileWriter(const char* path);
    // Removes the new file unless it took the target's place.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // The first step: writes length bytes (none when bytes is null) to the
    // new file beside the target and closes it; the target is not touched.
    // written, notCreated or notWritten (the new file is then removed).
    // Once per writer.
    Outcome writeNewFile(const char* bytes, size_t length);

    // The second step: the new file takes the place only of what the caller
    // saw at the target (seen, from identityOf, taken after writeNewFile),
    // so that a file another program puts there meanwhile is never replaced
    // unawares:
    // - seen is nothing: the new file takes the name only while nothing has
    //   it; a file that appeared meanwhile stays, and the outcome is occupied.
    // - seen is a file: the new file trades places with whatever the name
    //   holds at that moment in one step, and replaced tells what it took
    //   the place of: seen, or a file put there meanwhile (then removed all
    //   the same). A folder put there meanwhile goes back: occupied.
    // - seen is a folder: no file takes its place (notRenamed).
    // replaced is the identity of nothing when the new file filled an empty
    // name. Where the file system cannot trade places in one step (FAT,
    // some network file systems), what the name holds is first renamed
    // aside, so replaced is known as surely: only the file seen is
    // replaced, and anything else goes back to the name for another look
    // (occupied). A file another program puts at the emptied name meanwhile
    // is never replaced: a file taken that is not the one seen then stays
    // aside (see leftAside); the file seen is removed all the same, as that
    // file would have replaced it, and replaced names it though the
    // outcome is occupied. Where the file system can neither refuse to
    // replace nor make a hard link, an empty name is looked at just before
    // a plain rename (see renamedUnguarded). On any outcome but written the
    // new file stays for another look and another try, until the writer
    // goes; without a new file written the outcome is notCreated.
    Outcome placeInPlaceOf(const Identity& seen, Identity* replaced);

    // Where the last placing took a file from the target aside and could
    // not put it back, the name it left that file under (beside the
    // target); empty when it left none. The file stays there for its owner
    // to rename back: whyLeftAside() is 0 when another program's file had
    // filled the target's name meanwhile (that file stays), else the
    // system's error number of the put-back that failed.
    const std::string& leftAside() const { return asideName; }
    int whyLeftAside() const { return asideError; }

    // A placing put a file at the name by a plain rename while the name was
    // empty, as a file system without a rename that refuses to replace and
    // without hard links allows (the new file after a look found the name
    // empty, or a file taken aside going back): a file another program put
    // there in that moment was replaced unseen, and nothing rules it out.
    bool renamedUnguarded() const { return unguarded; }

    // Why the last step that ended notCreated, notWritten or notRenamed
    // failed: the system's error number (EISDIR for a folder at the
    // target); 0 while none has.
    int error() const { return failure; }

private:
    static int createUniqueFile(const char* path, char* name, size_t nameSize);
    static bool writeAll(int descriptor, const char* bytes, size_t length);
    Outcome placeOverAnything();
    Outcome placeInEmptyName();
    Outcome fillEmptyName(const char* from);
    Outcome placeInPlaceOfFile(const Identity& seen, Identity* replaced);
    Outcome placeByTakingAside(const Identity& seen, Identity* replaced);
    Outcome putBack(const char* aside, bool folder);
    Outcome putFolderBack(const char* aside);
    // Keeps errno as the reason of the step that failed with outcome.
    Outcome failed(Outcome outcome);

    std::string target;
    std::string newName;  // the new file's name; empty until it is made
    bool placed = false;
    int failure = 0;
    bool unguarded = false;
    std::string asideName;  // see leftAside
    int asideError = 0;
};
