// Feeds arbitrary bytes to the tokenizer: every word forwards (with the row
// report that rewinds the scan), every word backwards, a row search, and the
// scrambler's round trip. The first byte picks the word buffer mode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/StringInput.h"

namespace {

// A scan must end: each word consumes a byte, and a row report rewinds at
// most once per word.
void scanForwards(StringInput& input, int size) {
    long limit = 2L * size + 4;
    long scans = 0;
    while (input.getScanWordStatus() != 0) {
        char* word = input.scanWord();
        if (word != nullptr && static_cast<int>(strlen(word)) > size) abort();
        if (input.getScanWordStatus() != 0) input.getScanRowStatus();
        if (input.cursor < 0 || input.cursor > input.end) abort();
        if (++scans > limit) abort();
    }
}

void scanBackwards(StringInput& input, int size) {
    input.resetBackScanWord();
    long scans = 0;
    while (input.getScanWordStatus() != 0) {
        char* word = input.backScanWord();
        if (word != nullptr && static_cast<int>(strlen(word)) > size) abort();
        if (input.cursor < -1 || input.cursor >= input.end) abort();
        if (++scans > size + 2L) abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int mode = data[0] % 4;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const int len = static_cast<int>(size - 1);

    StringInput input;
    if (mode == 1) input.dontDefragMemory(4);  // replaced by the load's own buffer
    input.setInternBuffer(text, len);
    if (mode == 2) input.dontDefragMemory(2);  // smaller than most words: must grow
    if (mode == 3) input.dontDefragMemory();

    scanForwards(input, len);
    scanBackwards(input, len);
    input.resetScanWord();
    input.findHowManyRows(1 + data[0] % 3);

    input.crypt();
    for (int i = 0; i < len; ++i) {
        uint8_t b = data[1 + i];
        if (static_cast<uint8_t>(input.getInternBuffer()[i]) != static_cast<uint8_t>((b << 4) | (b >> 4))) abort();
    }
    input.deCrypt();
    if (input.getInternBufferSize() != len || memcmp(input.getInternBuffer(), text, static_cast<size_t>(len)) != 0) abort();
    input.reset();
    scanForwards(input, len);
    return 0;
}
