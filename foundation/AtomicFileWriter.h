#pragma once

#include <cstddef>

// Writes a whole file so that its name shows either the old content or the
// complete new one, never a part. The bytes go to a new file created
// exclusively, under a name of its own, in the target's folder; once they
// are written and the file is closed it is renamed over the target. No
// existing name is ever opened for writing and no link is followed: a link
// planted at the target is itself replaced, and its target keeps its bytes.
// Two writers into one place each write their own file, so the place ends
// with one of them whole (the later rename).
class AtomicFileWriter {
public:
    enum Outcome {
        written,     // the target now holds exactly the bytes
        notCreated,  // no new file could be made in the target's folder
        notWritten,  // writing or closing the new file failed
        notRenamed,  // the new file could not take the target's place
    };

    // Writes length bytes (none when bytes is null) to path. A path without
    // a folder names a file of the working directory. On any failure the new
    // file is removed again and the target is left as it was.
    static Outcome write(const char* path, const char* bytes, size_t length);

private:
    static int createUniqueFile(const char* path, char* name, size_t nameSize);
    static bool writeAll(int descriptor, const char* bytes, size_t length);
};
