#pragma once

#include "foundation/String.h"

// The type byte that opens every chunk.
enum BinaryChunkType {
    BinaryChunkFloat = 0,
    BinaryChunkInt = 1,
    BinaryChunkString = 2,
    BinaryChunkRaw = 3
};

// A growable buffer of typed chunks, the container of the binary cache files.
// Each chunk is a type byte, a payload length n (4 bytes little-endian) and n
// payload bytes; chunks follow each other without padding and the file is the
// buffer byte for byte. Ints and floats are stored little-endian on every host;
// a text is its characters and one NUL.
//
// Cache files may be cut or damaged, so every length read from the buffer is
// checked against what is left: a chunk whose header or payload runs past the
// end, and everything after it, reads as missing (0, null, empty text).
//
// The cursors are byte offsets, resolved against the current buffer on every
// use, so appending or replacing the buffer never leaves one dangling. Pointers
// handed out by getChunk and getCharBuffer stay valid only until the next
// append or replacement.
class Binary {
public:
    char* data;           // the chunks; null when the container is empty
    unsigned int length;  // bytes in data (never above INT_MAX)
    int floatHeaderSize;
    int headerSize;
    FileTools* fileTools;
    float floatScratch;
    int intScratch;
    int matchCount;  // chunks of the requested type met by the last indexed getChunk

    Binary();
    ~Binary();

    void addFloat(float v);
    void addInt(int v);
    // Adds the characters and a NUL; an empty text of either form adds nothing,
    // so reading back by index never meets a chunk the writer did not mean.
    void addString(const String& s);
    // A raw chunk of the n bytes; a null pointer or a negative n adds nothing.
    void addCharBuffer(const char* bytes, int n);
    // Appends a chunk of type with room for n payload bytes and returns the
    // payload for the caller to fill; null (nothing added) when n < 0 or
    // memory runs out.
    char* appendChunk(int type, int n);
    // The type and payload length of the chunk whose header is at offset;
    // false when the header or the payload would run past the end.
    bool chunkAt(unsigned long long offset, int* type, unsigned int* len) const;
    // Writes a chunk header (type byte, n little-endian) into buf at offset length.
    void setChunk(char* buf, int type, int n);

    // Replaces the buffer with a copy of n bytes; null or n <= 0 empties it.
    void setBinary(const char* bytes, int n);
    // New container (the caller owns it): other's bytes, then this one's.
    // Null when the joined buffer cannot be allocated.
    Binary* addBinary(const Binary* other);

    // Payload of the n-th chunk of type and its length; null (and *len 0) when
    // there is none.
    char* getChunk(char type, int* len, int n);
    float getFloat(int n);
    int getInt(int n);
    char* getCharBuffer(int n, int* len);
    String getString(int n);

    void resetInternIndexForFloat();
    void resetInternIndexForInt();
    void resetInternIndexForString();
    void internIndexForwardForFloat();
    void internIndexForwardForInt();
    void internIndexForwardForString();
    float getFloat();
    int getInt();
    String getString();

    // Sequential scan: the first chunk of type at or after the scan position,
    // which then stays on it (a second call returns the same chunk).
    char* getChunk(char type, int* len);

    // Decode the little-endian value at p on every host.
    int bigEndianFixInt(const char* p);
    float bigEndianFixFloat(const char* p);

    // Returns the file status: 1 read, 0 cannot open, 2 no path, 3 empty or
    // read error. After any status but 1 the container is empty.
    int readFile(const String& path);
    // The same, telling in error why a file that is there could not be read
    // whole when the reason is not its content (FileTools::readStringFile).
    int readFile(const String& path, int* error);
    // Returns the file status; an empty container writes nothing and returns 0.
    int writeToFile(const String& path);

private:
    unsigned int capacity;  // bytes allocated for data
    unsigned int scanOffset;
    unsigned int floatCursorOffset;
    unsigned int intCursorOffset;
    unsigned int stringCursorOffset;

    Binary(const Binary&) = delete;
    Binary& operator=(const Binary&) = delete;

    void clear();
    bool reserve(unsigned long long extra);
    unsigned int nextChunk(unsigned int offset) const;
    unsigned int findType(unsigned int offset, int type, bool stepFirst) const;
    const char* payloadOfType(unsigned int offset, int type, unsigned int* len) const;
    String textOf(const char* payload, unsigned int len) const;
};
