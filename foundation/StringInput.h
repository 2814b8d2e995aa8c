#pragma once

#include "foundation/FileTools.h"
#include "foundation/NetWorkTools.h"
#include "foundation/String.h"
#include "foundation/StringTools.h"
#include "foundation/System.h"

class Binary;

// The tokenizer behind every text file the system reads. It holds one whole
// text (read from a file or copied from a buffer) and hands out its words one
// at a time, forwards or backwards.
//
// Words are separated by white space: exactly TAB, LF, CR and SPACE. A word
// that begins with a double quote runs to the next double quote and comes out
// without the quotes; a quote inside a word is an ordinary byte. There is no
// comment syntax and no escape. Rows are counted on CR only.
//
// The scan position is an index into the text: forwards it is the next byte
// to look at, backwards the byte before the last one consumed, so a backward
// scan that has consumed the first byte stands at -1. The text is always
// followed by a NUL at index size.
//
// A word handed out by a scan lives in the tokenizer's word buffer and stays
// valid until the next scan, until the tokenizer loads another text, or until
// it is destroyed; callers copy it at once.
class StringInput {
public:
    bool quoteMode;       // double-quoted words are recognised
    void* ownedObject;    // nothing sets it; kept null
    char* start;          // the text (malloc'd, NUL at index size); null when none is held
    int cursor;           // scan position (index; -1 after a backward scan passed the first byte)
    int end;              // index of the terminating NUL: size
    char* word;           // the word buffer handed out by the last scan (owned)
    int size;             // bytes in the text, without the NUL
    int perWordAlloc;     // 1: a fresh buffer per word; 0: one reused buffer
    unsigned char scanWordStatus;  // 1 when the last scan found a word (or an empty quoted word)
    unsigned char newRow;          // the white space skipped before the last word held a CR
    int rowStart;         // index after the last CR passed forwards, before it backwards
    int rowNumber;        // 1 + CRs passed forwards - CRs passed backwards
    int fileStatus;       // FileTools status of the last readFile
    StringTools* stringTools;
    Binary* heldBuffer;   // owned text held back by the network receive paths
    System console;
    NetWorkTools netWorkTools;
    FileTools fileTools;

    StringInput();
    ~StringInput();

    // Replaces the text with the whole file and rewinds. Returns the file
    // status: 1 read, 0 cannot be opened, 2 no path, 3 empty file or read
    // error. On any status but 1 no text is held and the scan status is 0.
    int readFile(const String& path);
    // The same, telling in error why a file that is there could not be read
    // whole when the reason is not its content (FileTools::readStringFile).
    int readFile(const String& path, int* error);
    // Writes the text (no NUL) replacing the file; with no text held one NUL
    // byte is written. Returns the FileTools status.
    int writeToFile(const char* path);
    int writeToFile(const String& path);

    // Copies a C text, len bytes, or a Binary's bytes as the new text and
    // rewinds. A null source changes nothing.
    void setInternBuffer(const char* text);
    void setInternBuffer(const char* bytes, int len);
    void setInternBuffer(const Binary* buffer);
    void setInternBuffer(const Binary& buffer);

    char* getInternBuffer();
    int getInternBufferSize();

    // Swap the two 4-bit halves of every byte of the text (0xAB <-> 0xBA).
    // Keyless and self-inverse: the two are the same operation.
    void crypt();
    void deCrypt();

    // A new malloc'd copy (the caller owns it) of the text from index from to
    // its end, with a NUL; null unless 0 < from < size.
    char* cutInternBufferBack(int from);
    // A new Binary (the caller owns it) holding the bytes from..to-1; empty
    // when the range does not lie inside the text.
    Binary* cutInternBuffer(int from, int to);
    // Keeps the first keep bytes of the text and rewinds; keep 0 drops the
    // text. Returns 0 (nothing changed) with no text or keep outside 0..size-1.
    int cutInternBufferBegining(int keep);

    // Rewind to the first byte (and size the single word buffer to the text).
    void reset();
    void resetScanWord();
    // Prepare a backward scan from the last byte.
    void resetBackScanWord();

    char* scanWord();
    char* backScanWord();
    // The next word, or null: at the end, with no text, on a NUL where a word
    // would begin (a NUL ends the text), or for an empty quoted word "" (then
    // the scan status stays 1 and the scan goes on after it).
    char* scanWord(bool backwards);
    // 0 when the scan position stands on the end, else the last scan's status.
    // After a forward word it is non-zero exactly when a byte follows it.
    int getScanWordStatus();
    // Scans forwards until a word equals target; 1 with the cursor just after
    // it, 0 when the text ran out (a match with nothing after it is not found).
    int getScanWord(const String& target);

    // Single-buffer mode: reset sizes the buffer to the text; a longer word
    // than the buffer holds grows it.
    void reserveWordBufferMemory();
    void dontDefragMemory();
    void dontDefragMemory(int n);

    int getRowNumber();
    int getFileStatus();
    // 1-based: cursor + 1. After a backward scan, the index of the word's
    // first byte.
    int position();
    int getNextRowPosition();
    // Returns the row report of the last forward word. When set, the cursor
    // goes back to the start of that row and the report is cleared, so the
    // next scan returns the same word again.
    int getScanRowStatus();
    // From the cursor: 1 with the cursor on the CR that completes a run of n
    // CRs (LF keeps the run, other bytes break it); 0 at the end of the text.
    int findHowManyRows(int n);

    // The steps of a scan.
    void skipSpace();
    void backSkipSpace();
    int nextSpace();
    int previosSpace();
    int nextFnutt();
    int previosFnutt();
    void readToNextSpace(char* buffer, int n);
    void readToPreviosSpace(char* buffer, int n);

    // Network receive paths. The network helper never delivers anything, so
    // socketRecieve leaves the tokenizer empty (or with the held text) and the
    // two HTTP receives leave the text as it is; all return 0 then.
    int socketRecieve(int socket, int len);
    int socketClientGetHttp(int socket);
    int socketServerGetHttp(int socket);

private:
    int wordCapacity;  // bytes allocated for word in single-buffer mode

    StringInput(const StringInput&) = delete;
    StringInput& operator=(const StringInput&) = delete;

    bool inText(int i) const;
    void releaseText();
    void releaseWord();
    void takeText(char* text, int len);
    char* wordBufferFor(int length);
    void swapNibbles();
    int takeHttpReceive(char* received, int split, int len);
};
