// Runs the bounded reader over arbitrary bytes. The same bytes serve as the
// buffer and as a script of operations (every getter, words, jumps and
// positioning with values taken from the input), so the fuzzer steers the
// cursor to every edge of the buffer.
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/BinaryInput.h"

namespace {

volatile unsigned int sink;

const std::string& scratchFile() {
    static std::string path;
    if (path.empty()) {
        char pattern[] = "/tmp/binary_input.XXXXXX";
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

void load(BinaryInput& in, const uint8_t* bytes, size_t size) {
    if (size > 0 && (bytes[0] & 0x80) != 0) {
        const std::string& path = scratchFile();
        FILE* f = fopen(path.c_str(), "wb");
        if (f == nullptr) abort();
        fwrite(bytes, 1, size, f);
        fclose(f);
        in.readFile(String(path.c_str()));
    } else {
        // An exact-size copy, so ASan sees any read past the end.
        char* buf = static_cast<char*>(malloc(size > 0 ? size : 1));
        if (size > 0) memcpy(buf, bytes, size);
        in.setInternBuffer(buf, static_cast<int>(size));
    }
}

// A signed argument from the script: small values mostly, extremes sometimes.
int argument(const uint8_t* bytes, size_t size, size_t* at) {
    if (*at >= size) return 0;
    uint8_t selector = bytes[(*at)++];
    if (selector == 0xFF && *at + 4 <= size) {
        uint32_t v = static_cast<uint32_t>(bytes[*at]) | (static_cast<uint32_t>(bytes[*at + 1]) << 8) |
                     (static_cast<uint32_t>(bytes[*at + 2]) << 16) |
                     (static_cast<uint32_t>(bytes[*at + 3]) << 24);
        *at += 4;
        return static_cast<int>(v);
    }
    return static_cast<int8_t>(selector);
}

void checkWord(const char* w, BinaryInput& in) {
    if (w == nullptr) return;
    size_t n = strlen(w);
    if (n > static_cast<size_t>(in.getInternBufferSize())) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    BinaryInput in;
    load(in, bytes, size);
    size_t at = 1;
    for (int step = 0; step < 512 && at < size; ++step) {
        uint8_t op = bytes[at++] % 16;
        int before = in.cursor;
        switch (op) {
        case 0: sink = sink + static_cast<unsigned int>(in.getChar()); break;
        case 1: sink = sink + static_cast<unsigned int>(in.getShort()); break;
        case 2: sink = sink + static_cast<unsigned int>(in.getInt()); break;
        case 3: sink = sink + static_cast<unsigned int>(in.getFloat() != 0.0f); break;
        case 4:
            sink = sink + static_cast<unsigned int>(in.getShortButGoNotFoward());
            if (in.cursor != before) abort();
            break;
        case 5: checkWord(in.getWord(), in); break;
        case 6: checkWord(in.getWord(argument(bytes, size, &at)), in); break;
        case 7: in.jumpForward(argument(bytes, size, &at)); break;
        case 8: in.setInternBufferPosition(argument(bytes, size, &at)); break;
        case 9: in.setBigEndian(!in.bigEndian); break;
        case 10: in.resetScanWord(); break;
        case 11: in.resetCharCounter(); break;
        case 12: sink = sink + static_cast<unsigned int>(in.socketSend(3)); break;
        case 13: sink = sink + static_cast<unsigned int>(in.getCharCounter()); break;
        case 14: in.setInternBufferPosition(in.getInternBufferSize()); break;
        default: checkWord(in.getWord(4), in); break;
        }
        // A refused read moves nothing; the cursor never leaves the buffer.
        if (!in.getBinaryStatus() && op <= 8 && in.cursor != before) abort();
        if (in.cursor < 0 || in.cursor > in.getInternBufferSize()) abort();
    }
    return 0;
}
