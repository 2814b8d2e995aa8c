#pragma once

#include "foundation/String.h"

// A bounded reader over a whole file or a taken-over buffer. It hands out
// bytes, 16- and 32-bit values, floats and words from a cursor and refuses
// every read that would pass the end: a refused read returns 0 (null for
// words), sets the status false and moves nothing.
//
// 16- and 32-bit values are little-endian until setBigEndian(true) selects
// big-endian; the result depends only on the bytes and the flag, never on the
// host. The cursor is an offset into the buffer that always lies in 0..size.
class BinaryInput {
public:
    int fileStatus;
    char* start;  // owned; null when no buffer is loaded
    int cursor;   // offset of the next byte to read
    char* word;   // owned; the text of the last getWord
    int size;
    bool scanStatus;
    bool bigEndian;
    bool status;
    int charCounter;  // bytes consumed since the last resetCharCounter
    FileTools* fileTools;
    StringTools* stringTools;

    BinaryInput();
    ~BinaryInput();

    // Replaces the buffer with the whole file; returns the file status
    // (1 read, 0 cannot open, 2 no path, 3 empty or read error). The counter,
    // the byte order, the status and the last word are kept.
    int readFile(const String& path);
    int readFile(const char* path);
    // The same, telling in error why a file that is there could not be read
    // whole, as FileTools::readStringFile does (ENOMEM when its bytes cannot
    // be held; 0 when it is missing, empty or was read).
    int readFile(const char* path, int* error);
    // Takes over a malloc'd buffer of n bytes (freed by the reader). A null
    // buffer changes nothing.
    void setInternBuffer(char* buf, int n);

    char getChar();
    int getShort();
    int getInt();
    float getFloat();
    // As getShort, but the cursor and counter stay where they were.
    int getShortButGoNotFoward();
    // The text up to its NUL, the cursor then past the NUL. A text without a
    // NUL before the end of the buffer ends there.
    char* getWord();
    // The next n bytes as a text; needs more than n bytes left.
    char* getWord(int n);

    // Moves the cursor by n (negative moves back) when it stays inside the
    // buffer; 0 is refused.
    bool jumpForward(int n);
    // Puts the cursor at p (0..size); the counter is not changed.
    bool setInternBufferPosition(int p);

    char* getInternBuffer();
    int getInternBufferSize();
    int getFileStatus();
    bool getBinaryStatus();
    bool getScanBinaryStatus();
    void resetScanWord();
    void resetCharCounter();
    int getCharCounter();
    void setBigEndian(bool b);
    // Hands the buffer to the network helper; 0 without a buffer.
    int socketSend(int socket);

private:
    BinaryInput(const BinaryInput&) = delete;
    BinaryInput& operator=(const BinaryInput&) = delete;

    void releaseBuffer();
    void releaseWord();
    bool canRead(long long k) const;
    void advance(int k);
    unsigned int readUnsigned(int k);
};
