/*
 * Builds and reads a buffer of typed chunks. Every adder goes through appendChunk, which calls
 * reserve to grow the allocation, writes the 5-byte header with setChunk and hands back the
 * payload to fill. Every reader walks chunks through chunkAt, which checks each stored length
 * against the bytes left, so a damaged tail reads as missing. The buffer can be read three ways:
 * indexed getChunk restarts at offset 0, sequential getChunk resumes from the shared scanOffset,
 * and the per-type cursors move with findType. readFile and addBinary take ownership of buffers
 * made elsewhere, and clear and the destructor free data.
 */
#include "foundation/Binary.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/AllocationFailures.h"
#include "foundation/BinaryTools.h"
#include "foundation/FileTools.h"

namespace {

const unsigned int kHeader = 5;  // type byte + 4-byte length
const unsigned long long kMaxLength = INT_MAX;  // lengths are handed out as int
// The first allocation holds at least 64 bytes, so a new container of a few small chunks (a float
// or int chunk is 9 bytes) needs only one allocation.
const unsigned int kMinCapacity = 64;

// Stores v least significant byte first on any host; 0x01020304 becomes the bytes 04 03 02 01.
void writeWordLE(char* p, uint32_t v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>((v >> 8) & 0xFF);
    p[2] = static_cast<char>((v >> 16) & 0xFF);
    p[3] = static_cast<char>((v >> 24) & 0xFF);
}

// Bytes are read as unsigned char, so a byte such as 0xFF cannot sign-extend into the higher bits
// of the result.
uint32_t readWordLE(const char* p) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
           (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

// memcpy moves the float's bit pattern unchanged without reading a float through an integer
// pointer; bitsToFloat is the reverse.
uint32_t floatBits(float v) {
    uint32_t bits;
    memcpy(&bits, &v, sizeof bits);
    return bits;
}

float bitsToFloat(uint32_t bits) {
    float v;
    memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace

// fileTools is owned here and deleted in the destructor.
Binary::Binary()
    : data(nullptr),
      length(0),
      floatHeaderSize(kHeader),
      headerSize(kHeader),
      fileTools(new FileTools()),
      floatScratch(0.0f),
      intScratch(0),
      matchCount(0),
      capacity(0),
      scanOffset(0),
      floatCursorOffset(0),
      intCursorOffset(0),
      stringCursorOffset(0) {}

Binary::~Binary() {
    delete fileTools;
    free(data);
}

// data goes back to null with capacity 0, so reserve's null check forces a fresh allocation. The
// cursors are left as they are because they are checked against length on every use.
void Binary::clear() {
    free(data);
    data = nullptr;
    length = 0;
    capacity = 0;
}

// Makes room for extra more bytes. The capacity at least doubles, so building
// a container of k chunks copies O(k) bytes in all rather than O(k^2).
bool Binary::reserve(unsigned long long extra) {
    // The sum is in 64 bits, so length plus any extra cannot wrap past the INT_MAX check.
    unsigned long long needed = static_cast<unsigned long long>(length) + extra;
    if (needed > kMaxLength) return false;
    // An empty container (data null, capacity 0) always allocates, even for extra 0.
    if (needed <= capacity && data != nullptr) return true;
    // With capacity 64 and 70 bytes needed, grown becomes 128. With capacity 100 and 300 needed,
    // doubling gives 200, which is too small, so grown becomes 300.
    unsigned long long grown = static_cast<unsigned long long>(capacity) * 2;
    if (grown < kMinCapacity) grown = kMinCapacity;
    if (grown < needed) grown = needed;
    // The cap cannot drop grown below needed, because needed was already checked against
    // kMaxLength.
    if (grown > kMaxLength) grown = kMaxLength;
    char* bigger = static_cast<char*>(realloc(data, static_cast<size_t>(grown)));
    // When realloc fails, the old block and length stay as they were, so the container is
    // unchanged and the caller's chunk is dropped.
    if (bigger == nullptr) {
        AllocationFailures::note();
        return false;
    }
    data = bigger;
    capacity = static_cast<unsigned int>(grown);
    return true;
}

// Writes at buf + length, the end of the current chunks, so it must run before length moves past
// the new chunk, as appendChunk does.
void Binary::setChunk(char* buf, int type, int n) {
    char* at = buf + length;
    at[0] = static_cast<char>(type);
    writeWordLE(at + 1, static_cast<uint32_t>(n));
}

// Appends the header of a chunk with an n-byte payload and returns where the
// payload goes; null when n is negative or there is no room.
char* Binary::appendChunk(int type, int n) {
    if (n < 0) return nullptr;
    // reserve covers the header and the payload together; n is widened first, so INT_MAX plus the
    // header cannot overflow.
    if (!reserve(kHeader + static_cast<unsigned long long>(n))) return nullptr;
    setChunk(data, type, n);
    // The payload pointer is taken before length moves on. Its bytes are uninitialised until the
    // caller fills them.
    char* payload = data + length + kHeader;
    length += kHeader + static_cast<unsigned int>(n);
    return payload;
}

void Binary::addFloat(float v) {
    // When there is no room the value is dropped without any signal.
    char* p = appendChunk(BinaryChunkFloat, 4);
    if (p != nullptr) writeWordLE(p, floatBits(v));
}

void Binary::addInt(int v) {
    char* p = appendChunk(BinaryChunkInt, 4);
    // A negative int is stored as its two's-complement bits, so -1 becomes FF FF FF FF.
    if (p != nullptr) writeWordLE(p, static_cast<uint32_t>(v));
}

void Binary::addString(const String& s) {
    if (s.data == nullptr || s.length <= 0) return;
    // One extra byte is kept for the NUL. The text "hi" becomes the 8 bytes 02 03 00 00 00 'h' 'i'
    // 00.
    char* p = appendChunk(BinaryChunkString, s.length + 1);
    if (p == nullptr) return;
    memcpy(p, s.data, static_cast<size_t>(s.length));
    p[s.length] = 0;
}

void Binary::addCharBuffer(const char* bytes, int n) {
    if (bytes == nullptr) return;
    // An n of 0 adds a header-only chunk; a negative n is refused by appendChunk.
    char* p = appendChunk(BinaryChunkRaw, n);
    if (p != nullptr && n > 0) memcpy(p, bytes, static_cast<size_t>(n));
}

void Binary::setBinary(const char* bytes, int n) {
    // The buffer is cleared first, so a null source, a size of 0 or less, or a failed allocation
    // all leave the container empty.
    clear();
    if (bytes == nullptr || n <= 0) return;
    if (!reserve(static_cast<unsigned long long>(n))) return;
    memcpy(data, bytes, static_cast<size_t>(n));
    length = static_cast<unsigned int>(n);
}

Binary* Binary::addBinary(const Binary* other) {
    // A null other counts as an empty container.
    unsigned int otherLength = other != nullptr ? other->length : 0;
    const char* otherData = other != nullptr ? other->data : nullptr;
    unsigned long long total = static_cast<unsigned long long>(otherLength) + length;
    if (total > kMaxLength) return nullptr;

    Binary* joined = new Binary();
    // When both buffers are empty, the result is a new empty container, not null.
    if (total == 0) return joined;
    BinaryTools tools;
    char* bytes = tools.copyBufferToBuffer(otherData, static_cast<int>(otherLength), data,
                                           static_cast<int>(length));
    if (bytes == nullptr) {
        delete joined;
        return nullptr;
    }
    // joined owns the copied bytes and its capacity equals its length, so its first append
    // reallocates.
    joined->data = bytes;
    joined->length = static_cast<unsigned int>(total);
    joined->capacity = joined->length;
    return joined;
}

// True when a whole chunk (header and payload) starts at offset; gives its
// type and payload length. A cut header or a length that runs past the end
// makes the chunk, and so the rest of the buffer, unreadable.
bool Binary::chunkAt(unsigned long long offset, int* type, unsigned int* len) const {
    // offset is 64-bit, so adding the header cannot wrap.
    if (data == nullptr || offset + kHeader > length) return false;
    uint32_t n = readWordLE(data + offset + 1);
    // The subtraction cannot go below zero after the check above. With length 12 and a chunk at 0
    // claiming n = 8, 8 > 7, so the chunk is rejected.
    if (n > length - offset - kHeader) return false;
    *type = static_cast<unsigned char>(data[offset]);
    *len = n;
    return true;
}

// Offset of the chunk after the one at offset; length when there is none.
unsigned int Binary::nextChunk(unsigned int offset) const {
    int type;
    unsigned int len;
    // A damaged chunk yields length, which ends any walk that uses this.
    if (!chunkAt(offset, &type, &len)) return length;
    return offset + kHeader + len;
}

// Offset of the first chunk of type at offset or after it (after it when
// stepFirst); length when the buffer ends first.
unsigned int Binary::findType(unsigned int offset, int type, bool stepFirst) const {
    // An offset already at or past the end comes back as it is.
    if (offset >= length) return offset;
    if (stepFirst) offset = nextChunk(offset);
    while (offset < length) {
        int chunkType;
        unsigned int len;
        // A damaged chunk ends the search at length, as if no later chunk of type existed.
        if (!chunkAt(offset, &chunkType, &len)) return length;
        if (chunkType == type) return offset;
        offset += kHeader + len;
    }
    return offset;
}

// Payload of the chunk at offset when it is whole and of type; else null.
const char* Binary::payloadOfType(unsigned int offset, int type, unsigned int* len) const {
    int chunkType;
    // This is also null while a cursor sits at length, where there is no chunk.
    if (!chunkAt(offset, &chunkType, len) || chunkType != type) return nullptr;
    return data + offset + kHeader;
}

// The text of a text payload: up to its NUL, and never past the payload when a
// damaged chunk has none.
String Binary::textOf(const char* payload, unsigned int len) const {
    String text;
    if (payload == nullptr) return text;
    const void* nul = memchr(payload, 0, len);
    // The payload "ab\0" with len 3 gives 2 characters; a damaged "abc" with no NUL gives all 3.
    size_t chars = nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - payload) : len;
    text.setString(payload, static_cast<int>(chars));
    return text;
}

// n counts from 0 and each call rescans from offset 0. The call also moves the shared scanOffset,
// leaving it on the match or at the point the walk stopped, so a later sequential getChunk
// continues from there.
char* Binary::getChunk(char type, int* len, int n) {
    if (len != nullptr) *len = 0;
    scanOffset = 0;
    matchCount = 0;
    if (n < 0) return nullptr;
    int wanted = static_cast<unsigned char>(type);
    while (scanOffset < length) {
        int chunkType;
        unsigned int chunkLen;
        // A damaged chunk ends the count, so nothing beyond it can be found.
        if (!chunkAt(scanOffset, &chunkType, &chunkLen)) return nullptr;
        if (chunkType == wanted) {
            ++matchCount;
            if (matchCount == n + 1) {
                if (len != nullptr) *len = static_cast<int>(chunkLen);
                return data + scanOffset + kHeader;
            }
        }
        scanOffset += kHeader + chunkLen;
    }
    return nullptr;
}

char* Binary::getChunk(char type, int* len) {
    if (len != nullptr) *len = 0;
    // No step is taken first, so repeated calls keep returning the chunk at scanOffset.
    scanOffset = findType(scanOffset, static_cast<unsigned char>(type), false);
    unsigned int chunkLen;
    const char* payload = payloadOfType(scanOffset, static_cast<unsigned char>(type), &chunkLen);
    if (payload == nullptr) return nullptr;
    if (len != nullptr) *len = static_cast<int>(chunkLen);
    return const_cast<char*>(payload);
}

float Binary::getFloat(int n) {
    int len;
    const char* p = getChunk(BinaryChunkFloat, &len, n);
    // A float chunk with fewer than 4 payload bytes reads as 0 instead of reading past its
    // payload.
    return p != nullptr && len >= 4 ? bigEndianFixFloat(p) : 0.0f;
}

int Binary::getInt(int n) {
    int len;
    const char* p = getChunk(BinaryChunkInt, &len, n);
    return p != nullptr && len >= 4 ? bigEndianFixInt(p) : 0;
}

char* Binary::getCharBuffer(int n, int* len) {
    return getChunk(BinaryChunkRaw, len, n);
}

String Binary::getString(int n) {
    int len;
    const char* p = getChunk(BinaryChunkString, &len, n);
    // When nothing is found, len stays 0 and p is null, so textOf returns an empty text.
    return textOf(p, static_cast<unsigned int>(len));
}

// Puts the cursor on the first float chunk, or at length when there is none.
void Binary::resetInternIndexForFloat() {
    floatCursorOffset = findType(0, BinaryChunkFloat, false);
}

void Binary::resetInternIndexForInt() {
    intCursorOffset = findType(0, BinaryChunkInt, false);
}

void Binary::resetInternIndexForString() {
    stringCursorOffset = findType(0, BinaryChunkString, false);
}

// Steps past the current chunk first. With a float, an int and a float at offsets 0, 9 and 18,
// reset gives 0, the first forward gives 18 and the next gives 27, which is the length.
void Binary::internIndexForwardForFloat() {
    floatCursorOffset = findType(floatCursorOffset, BinaryChunkFloat, true);
}

void Binary::internIndexForwardForInt() {
    intCursorOffset = findType(intCursorOffset, BinaryChunkInt, true);
}

void Binary::internIndexForwardForString() {
    stringCursorOffset = findType(stringCursorOffset, BinaryChunkString, true);
}

// Reads the chunk under the cursor only. A cursor at the end, or on a chunk of another type,
// yields 0.
float Binary::getFloat() {
    unsigned int len;
    const char* p = payloadOfType(floatCursorOffset, BinaryChunkFloat, &len);
    return p != nullptr && len >= 4 ? bigEndianFixFloat(p) : 0.0f;
}

int Binary::getInt() {
    unsigned int len;
    const char* p = payloadOfType(intCursorOffset, BinaryChunkInt, &len);
    return p != nullptr && len >= 4 ? bigEndianFixInt(p) : 0;
}

String Binary::getString() {
    unsigned int len = 0;
    const char* p = payloadOfType(stringCursorOffset, BinaryChunkString, &len);
    return textOf(p, len);
}

// The decoded value is also kept in intScratch.
int Binary::bigEndianFixInt(const char* p) {
    intScratch = static_cast<int>(readWordLE(p));
    return intScratch;
}

float Binary::bigEndianFixFloat(const char* p) {
    floatScratch = bitsToFloat(readWordLE(p));
    return floatScratch;
}

// The reason a read failed is dropped here.
int Binary::readFile(const String& path) {
    int error = 0;
    return readFile(path, &error);
}

int Binary::readFile(const String& path, int* error) {
    clear();
    // The pointer is taken from fileTools and then cleared there, so this container alone owns and
    // frees the bytes.
    fileTools->buffer = nullptr;
    int fileLength = 0;
    int status = fileTools->readStringFile(path.data, &fileLength, error);
    char* bytes = fileTools->buffer;
    fileTools->buffer = nullptr;
    if (status != 1 || bytes == nullptr) return status;
    // An empty file frees its bytes and leaves the container empty while still returning status 1.
    if (fileLength <= 0) {
        free(bytes);
        return status;
    }
    data = bytes;
    length = static_cast<unsigned int>(fileLength);
    capacity = length;
    return status;
}

int Binary::writeToFile(const String& path) {
    // An empty container leaves the file at path untouched.
    if (length == 0) return 0;
    return fileTools->writeFile(path.data, data, static_cast<int>(length));
}
