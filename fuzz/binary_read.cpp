// Reads arbitrary bytes as a chunk container, through a file or a copied
// buffer, and walks every chunk with every typed read: by index, through the
// three cursors and with the sequential scan. Then appends to the container
// and reads through the cursors again, which must still stay in bounds.
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/Binary.h"

namespace {

volatile unsigned int sink;

// Touches the first and last payload byte so a wrong length shows up at once.
void touch(const char* payload, int len) {
    if (payload == nullptr) return;
    if (len < 0) abort();
    if (len > 0) sink = sink + payload[0] + payload[len - 1];
}

const std::string& scratchFile() {
    static std::string path;
    if (path.empty()) {
        char pattern[] = "/tmp/binary_read.XXXXXX";
        char* dir = mkdtemp(pattern);
        if (dir == nullptr) abort();
        path = std::string(dir) + "/input.bin";
        static std::string dirPath = dir;
        atexit([] {
            std::remove(path.c_str());
            rmdir(dirPath.c_str());
        });
    }
    return path;
}

void load(Binary& b, const uint8_t* bytes, size_t size) {
    const char* text = reinterpret_cast<const char*>(bytes);
    if (size > 0 && (bytes[0] & 0x80) != 0) {
        const std::string& path = scratchFile();
        FILE* f = fopen(path.c_str(), "wb");
        if (f == nullptr) abort();
        fwrite(text, 1, size, f);
        fclose(f);
        int status = b.readFile(String(path.c_str()));
        if (status == 1 && b.length != size) abort();
        if (status != 1 && (b.length != 0 || b.data != nullptr)) abort();
    } else {
        b.setBinary(text, static_cast<int>(size));
    }
}

void walkByIndex(Binary& b) {
    // Index reads walk from the start each time; the first chunks suffice.
    for (int type = 0; type < 4; ++type) {
        for (int n = 0; n < 64; ++n) {
            int len = -1;
            char* p = b.getChunk(static_cast<char>(type), &len, n);
            if (p == nullptr) {
                if (len != 0) abort();
                break;
            }
            if (p < b.data || p + len > b.data + b.length) abort();
            touch(p, len);
        }
    }
    for (int n = -1; n < 8; ++n) {
        sink = sink + static_cast<unsigned int>(b.getInt(n));
        sink = sink + static_cast<unsigned int>(b.getFloat(n) != 0.0f);
        String s = b.getString(n);
        touch(s.data, s.length);
        int len = -1;
        touch(b.getCharBuffer(n, &len), len);
    }
}

void walkCursors(Binary& b) {
    b.resetInternIndexForInt();
    b.resetInternIndexForFloat();
    b.resetInternIndexForString();
    // Every step passes a whole chunk of at least 5 bytes, so this many steps
    // always reach the end; more would mean a cursor that does not move on.
    unsigned int steps = b.length / 5 + 2;
    for (unsigned int i = 0; i < steps; ++i) {
        sink = sink + static_cast<unsigned int>(b.getInt());
        sink = sink + static_cast<unsigned int>(b.getFloat() != 0.0f);
        String s = b.getString();
        touch(s.data, s.length);
        b.internIndexForwardForInt();
        b.internIndexForwardForFloat();
        b.internIndexForwardForString();
    }
    if (b.getInt() != 0 || b.getFloat() != 0.0f || b.getString().data != nullptr) abort();
}

void walkSequentialScan(Binary& b) {
    for (int type = 0; type < 4; ++type) {
        int len = -1;
        char* first = b.getChunk(static_cast<char>(type), &len);
        touch(first, len);
        if (b.getChunk(static_cast<char>(type), &len) != first) abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    Binary b;
    load(b, bytes, size);
    walkByIndex(b);
    walkCursors(b);
    walkSequentialScan(b);

    // Cursors left deep in the buffer must survive appends (which move it) and
    // a replacement by a shorter buffer.
    b.resetInternIndexForString();
    for (int i = 0; i < 3; ++i) b.internIndexForwardForInt();
    b.addInt(static_cast<int>(size));
    b.addString(String("tail"));
    b.addCharBuffer(reinterpret_cast<const char*>(bytes), static_cast<int>(size / 2));
    sink = sink + static_cast<unsigned int>(b.getInt());
    String s = b.getString();
    touch(s.data, s.length);

    Binary* joined = b.addBinary(&b);
    if (joined != nullptr) {
        walkCursors(*joined);
        delete joined;
    }

    b.setBinary(reinterpret_cast<const char*>(bytes), static_cast<int>(size / 3));
    sink = sink + static_cast<unsigned int>(b.getInt());
    s = b.getString();
    touch(s.data, s.length);
    walkByIndex(b);
    return 0;
}
