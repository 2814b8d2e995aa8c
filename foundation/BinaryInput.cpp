/*
 * Reads typed values from a byte buffer, moving a cursor forward. The buffer comes from readFile
 * or is handed over by setInternBuffer; either way it is released with free. Each read first sets
 * status to false, checks canRead, and only when the bytes are there advances the cursor and sets
 * status to true, so getBinaryStatus reports whether the last read got its bytes. Multi-byte
 * values follow the order chosen by setBigEndian, which is little-endian until set. charCounter
 * adds up bytes consumed apart from the cursor and is reset on its own. A word is copied into
 * memory owned here and freed by the next word read or the destructor.
 */
#include "foundation/BinaryInput.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/AllocationFailures.h"
#include "foundation/FileTools.h"
#include "foundation/NetWorkTools.h"
#include "foundation/StringTools.h"

BinaryInput::BinaryInput()
    : fileStatus(0),
      start(nullptr),
      cursor(0),
      word(nullptr),
      size(0),
      scanStatus(true),
      bigEndian(false),
      status(false),
      charCounter(0),
      fileTools(new FileTools()),
      stringTools(new StringTools()) {}

BinaryInput::~BinaryInput() {
    releaseBuffer();
    releaseWord();
    delete fileTools;
    delete stringTools;
}

// free is used on whatever start holds, so a buffer passed to setInternBuffer must come from
// malloc and belongs to this object afterwards.
void BinaryInput::releaseBuffer() {
    free(start);
    start = nullptr;
    cursor = 0;
    size = 0;
}

void BinaryInput::releaseWord() {
    free(word);
    word = nullptr;
}

int BinaryInput::readFile(const String& path) {
    return readFile(path.data);
}

int BinaryInput::readFile(const char* path) {
    int error = 0;
    return readFile(path, &error);
}

int BinaryInput::readFile(const char* path, int* error) {
    // Dropping the old buffer first means a failed read leaves nothing to read, with size and
    // cursor both 0.
    releaseBuffer();
    FileTools reader;
    int length = 0;
    int result = reader.readStringFile(path, &length, error);
    if (result == 1 && reader.buffer != nullptr) {
        start = reader.buffer;
        // A negative length counts as an empty buffer.
        size = length > 0 ? length : 0;
    }
    scanStatus = true;
    fileStatus = result;
    return result;
}

void BinaryInput::setInternBuffer(char* buf, int n) {
    // A null buffer is ignored and the current one is kept. Passing the current buffer again only
    // rewinds the cursor, without freeing it.
    if (buf == nullptr) return;
    if (buf != start) releaseBuffer();
    start = buf;
    cursor = 0;
    size = n > 0 ? n : 0;
    scanStatus = true;
}

// True when k more bytes lie inside the buffer. Offsets are compared in 64-bit
// arithmetic, so no k can wrap around.
bool BinaryInput::canRead(long long k) const {
    // With size 10 and cursor 8, canRead(2) is true and canRead(3) is false.
    return start != nullptr && k >= 0 && cursor >= 0 &&
           static_cast<long long>(cursor) + k <= static_cast<long long>(size);
}

// The counter wraps like an unsigned word instead of overflowing.
void BinaryInput::advance(int k) {
    // A negative k moves both the cursor and the counter back.
    cursor += k;
    charCounter = static_cast<int>(static_cast<unsigned int>(charCounter) +
                                   static_cast<unsigned int>(k));
}

// The k bytes at the cursor as an unsigned value in the selected byte order.
unsigned int BinaryInput::readUnsigned(int k) {
    // k is 2 or 4 here. The bytes 01 02 give 0x0102 in big-endian order and 0x0201 in
    // little-endian order.
    const unsigned char* b = reinterpret_cast<const unsigned char*>(start + cursor);
    unsigned int value = 0;
    for (int i = 0; i < k; ++i) {
        unsigned int byte = bigEndian ? b[i] : b[k - 1 - i];
        value = (value << 8) | byte;
    }
    return value;
}

char BinaryInput::getChar() {
    status = false;
    if (!canRead(1)) return 0;
    char c = start[cursor];
    advance(1);
    status = true;
    return c;
}

int BinaryInput::getShort() {
    status = false;
    if (!canRead(2)) return 0;
    // The cast sign-extends 16 bits, so the bytes FF FF read as -1.
    int value = static_cast<int16_t>(static_cast<uint16_t>(readUnsigned(2)));
    advance(2);
    status = true;
    return value;
}

int BinaryInput::getInt() {
    status = false;
    if (!canRead(4)) return 0;
    int value = static_cast<int32_t>(static_cast<uint32_t>(readUnsigned(4)));
    advance(4);
    status = true;
    return value;
}

float BinaryInput::getFloat() {
    status = false;
    if (!canRead(4)) return 0.0f;
    uint32_t bits = readUnsigned(4);
    float value;
    memcpy(&value, &bits, sizeof value);
    advance(4);
    status = true;
    return value;
}

int BinaryInput::getShortButGoNotFoward() {
    int value = getShort();
    // Stepping back also takes 2 off charCounter, so the peek leaves both the cursor and the
    // counter where they were.
    if (status) advance(-2);
    return value;
}

char* BinaryInput::getWord() {
    releaseWord();
    status = false;
    if (!canRead(1)) return nullptr;
    const char* from = start + cursor;
    int left = size - cursor;
    const void* nul = memchr(from, 0, static_cast<size_t>(left));
    // Step past the NUL only when it lies inside the buffer.
    int chars = nul != nullptr ? static_cast<int>(static_cast<const char*>(nul) - from) : left;
    // Without a NUL, the word takes the rest of the buffer and the cursor ends at size. With
    // "ab\0c" the word is "ab" and the cursor moves 3.
    int consumed = nul != nullptr ? chars + 1 : chars;
    // The returned pointer stays owned here and is freed by the next getWord or by the destructor.
    word = static_cast<char*>(malloc(static_cast<size_t>(chars) + 1));
    if (word == nullptr) {
        AllocationFailures::note();
        return nullptr;
    }
    stringTools->copyString(from, chars, word);
    advance(consumed);
    status = true;
    return word;
}

char* BinaryInput::getWord(int n) {
    releaseWord();
    status = false;
    // Unlike the other reads, a word must leave at least one byte behind it.
    if (n < 0 || !canRead(static_cast<long long>(n) + 1)) return nullptr;
    word = static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
    if (word == nullptr) {
        AllocationFailures::note();
        return nullptr;
    }
    stringTools->copyString(start + cursor, n, word);
    advance(n);
    status = true;
    return word;
}

bool BinaryInput::jumpForward(int n) {
    status = false;
    // A jump of zero counts as a failure. A negative n may move back as far as offset 0.
    if (n == 0 || start == nullptr) return false;
    long long target = static_cast<long long>(cursor) + n;
    if (target < 0 || target > size) return false;
    advance(n);
    status = true;
    return true;
}

bool BinaryInput::setInternBufferPosition(int p) {
    status = false;
    // p equal to size is accepted; the next read from there fails.
    if (p < 0 || p > size) return false;
    cursor = p;
    status = true;
    return true;
}

char* BinaryInput::getInternBuffer() {
    return start;
}

int BinaryInput::getInternBufferSize() {
    return size;
}

int BinaryInput::getFileStatus() {
    return fileStatus;
}

bool BinaryInput::getBinaryStatus() {
    return status;
}

bool BinaryInput::getScanBinaryStatus() {
    return scanStatus;
}

// Rewinds the cursor but leaves charCounter as it is.
void BinaryInput::resetScanWord() {
    cursor = 0;
    scanStatus = true;
}

void BinaryInput::resetCharCounter() {
    charCounter = 0;
}

int BinaryInput::getCharCounter() {
    return charCounter;
}

void BinaryInput::setBigEndian(bool b) {
    bigEndian = b;
}

int BinaryInput::socketSend(int socket) {
    // Sends the buffer from its start whatever the cursor is; with no buffer nothing is sent and 0
    // is returned.
    if (start == nullptr) return 0;
    NetWorkTools network;
    return network.sendData(socket, start, size, 4096);
}
