/*
 * Holds one malloc'd text with a NUL after it and tokenizes it by moving an index cursor forwards
 * or backwards. Each way of loading a new text (a file, a copied buffer, a network receive) ends
 * in takeText, which frees the old text and calls reset, so the cursor, row counters and word
 * buffer start fresh. scanWord skips white space while counting CR rows, then measures the word
 * with nextSpace/previosSpace or, for a quoted word, nextFnutt/previosFnutt. It then gets a buffer
 * from wordBufferFor and copies the bytes with readToNextSpace/readToPreviosSpace. The word buffer
 * is either freed and remade per word or, after dontDefragMemory, one buffer reused and grown on
 * demand. The HTTP receive paths keep the bytes after the head in heldBuffer, and socketRecieve
 * puts them in front of what it receives next.
 */
#include "foundation/StringInput.h"

#include <cstdlib>
#include <cstring>

#include "foundation/AllocationFailures.h"
#include "foundation/Binary.h"

namespace {

// Only these four bytes separate words; any other control byte is part of a word.
bool isWhiteSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

const char kQuote = '"';

// Blocks the network helper is asked for.
const int kReceiveBlock = 4096;
const int kClientHttpBlock = 4096;
const int kServerHttpBlock = 2000;

}  // namespace

// Starts with no text, quoted words recognised and a fresh buffer per word; scanWordStatus and
// rowNumber start at 1, the same values reset gives them.
StringInput::StringInput()
    : quoteMode(true),
      ownedObject(nullptr),
      start(nullptr),
      cursor(0),
      end(0),
      word(nullptr),
      size(0),
      perWordAlloc(1),
      scanWordStatus(1),
      newRow(0),
      rowStart(0),
      rowNumber(1),
      fileStatus(0),
      stringTools(new StringTools()),
      heldBuffer(nullptr),
      wordCapacity(0) {}

// stringTools and heldBuffer are owned as well, so both are deleted along with the text and the
// word buffer.
StringInput::~StringInput() {
    releaseText();
    releaseWord();
    delete stringTools;
    delete heldBuffer;
}

// The one bound test behind every read of start; it also rejects the -1 a backward scan leaves and
// the NUL at index end.
bool StringInput::inText(int i) const { return start != nullptr && i >= 0 && i < end; }

// cursor and end are left as they are; callers that go on scanning follow this with takeText or
// reset, or set them themselves.
void StringInput::releaseText() {
    free(start);
    start = nullptr;
    size = 0;
}

void StringInput::releaseWord() {
    free(word);
    word = nullptr;
    wordCapacity = 0;
}

// Takes over a malloc'd text of len bytes followed by a NUL and rewinds.
void StringInput::takeText(char* text, int len) {
    // A null text (a failed allocation or read) gives size 0, so reset sets end to 0 and every
    // scan returns null.
    releaseText();
    start = text;
    size = text != nullptr ? len : 0;
    reset();
}

// ---- Loading, saving and the text ----

int StringInput::readFile(const String& path) {
    int error = 0;
    return readFile(path, &error);
}

int StringInput::readFile(const String& path, int* error) {
    // The old text is freed before the read, so after any failure no text is held.
    releaseText();
    int length = 0;
    int status = fileTools.readStringFile(path.data, &length, error);
    // Only a status-1 read supplies the text; the helper's pointer is cleared in either case, so
    // only this object holds the buffer.
    char* text = status == 1 ? fileTools.buffer : nullptr;
    fileTools.buffer = nullptr;
    takeText(text, length);
    fileStatus = status;
    return status;
}

int StringInput::writeToFile(const char* path) {
    // With no text the file still gets written: one NUL byte, the buffer of "".
    if (start == nullptr) return fileTools.writeFile(path, "", 1);
    return fileTools.writeFile(path, start, size);
}

int StringInput::writeToFile(const String& path) { return writeToFile(path.data); }

void StringInput::setInternBuffer(const char* text) {
    if (text == nullptr) return;
    setInternBuffer(text, static_cast<int>(strlen(text)));
}

void StringInput::setInternBuffer(const char* bytes, int len) {
    if (bytes == nullptr || len < 0) return;
    // Copy before releasing: the source may lie inside the current text.
    char* text = static_cast<char*>(malloc(static_cast<size_t>(len) + 1));
    if (text != nullptr) {
        memcpy(text, bytes, static_cast<size_t>(len));
        // Writing the NUL at index len keeps the rule that a NUL follows the text at index size.
        text[len] = 0;
    } else {
        // takeText still runs with null, so a failed copy drops the old text and leaves the
        // tokenizer empty rather than unchanged.
        AllocationFailures::note();
    }
    takeText(text, len);
}

void StringInput::setInternBuffer(const Binary* buffer) {
    if (buffer == nullptr) return;
    setInternBuffer(buffer->data, static_cast<int>(buffer->length));
}

void StringInput::setInternBuffer(const Binary& buffer) { setInternBuffer(&buffer); }

char* StringInput::getInternBuffer() { return start; }

int StringInput::getInternBufferSize() { return size; }

void StringInput::swapNibbles() {
    if (start == nullptr) return;
    for (int i = 0; i < size; ++i) {
        unsigned char b = static_cast<unsigned char>(start[i]);
        // Example: 0x4F becomes 0xF4, and swapping again gives 0x4F back.
        start[i] = static_cast<char>(static_cast<unsigned char>((b << 4) | (b >> 4)));
    }
}

void StringInput::crypt() { swapNibbles(); }

void StringInput::deCrypt() { swapNibbles(); }

char* StringInput::cutInternBufferBack(int from) {
    // Example: size 10 and from 4 copy indexes 4..9 and the NUL at 10, seven bytes; from 0 is
    // refused, so the whole text is never copied this way.
    if (start == nullptr || from <= 0 || from >= size) return nullptr;
    int length = size - from;
    char* tail = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
    if (tail == nullptr) return nullptr;
    memcpy(tail, start + from, static_cast<size_t>(length) + 1);  // with the NUL
    return tail;
}

Binary* StringInput::cutInternBuffer(int from, int to) {
    Binary* part = new Binary();
    // to may equal size because it is exclusive, while from must stay below it; a range outside
    // the text still yields an empty Binary, never null.
    if (start != nullptr && from >= 0 && from < size && to > 0 && to <= size && from < to) {
        part->setBinary(start + from, to - from);
    }
    return part;
}

int StringInput::cutInternBufferBegining(int keep) {
    if (start == nullptr) return 0;
    // Dropping the whole text zeroes cursor and end but does not call reset, so the row counters
    // and the word buffer stay as they were.
    if (keep == 0) {
        releaseText();
        cursor = end = 0;
        return 1;
    }
    if (keep < 0 || keep >= size) return 0;
    // The allocation keeps its old length; only size shrinks and the NUL moves to index keep, e.g.
    // keep 3 of "abcdef" leaves "abc" with end 3.
    size = keep;
    reset();
    start[keep] = 0;
    return 1;
}

// ---- Scanning ----

void StringInput::reset() {
    // end is copied from size here, so reset must follow every change of size; in single-buffer
    // mode it also remakes the word buffer, which invalidates any word handed out.
    cursor = 0;
    end = size;
    reserveWordBufferMemory();
    scanWordStatus = 1;
    rowStart = cursor;
    rowNumber = 1;
    newRow = 0;
}

void StringInput::resetScanWord() {
    // Unlike reset, end and the word buffer are left as they are; this only rewinds over the
    // current text.
    cursor = rowStart = 0;
    rowNumber = 1;
    newRow = 0;
    scanWordStatus = 1;
}

void StringInput::resetBackScanWord() {
    // -1 for an empty text: the scan then ends at once.
    cursor = rowStart = end - 1;
    rowNumber = 1;
    newRow = 0;
    scanWordStatus = 1;
}

char* StringInput::scanWord() { return scanWord(false); }

char* StringInput::backScanWord() { return scanWord(true); }

char* StringInput::scanWord(bool backwards) {
    // The status is cleared first so that every early null return reports no word.
    scanWordStatus = 0;
    if (start == nullptr || !inText(cursor)) return nullptr;
    const int step = backwards ? -1 : 1;

    // After a forward word the cursor already stands on the separator, so the next scan skips it
    // here.
    if (isWhiteSpace(start[cursor])) {
        if (backwards) {
            backSkipSpace();
        } else {
            skipSpace();
        }
    } else {
        newRow = 0;  // no white space skipped, so no row began
    }
    // A NUL where a word would begin ends the text.
    if (!inText(cursor) || start[cursor] == 0) return nullptr;
    scanWordStatus = 1;

    // Backwards the first byte met is the closing quote, so the same test finds a quoted word from
    // either side.
    const bool quoted = quoteMode && start[cursor] == kQuote;
    int length = 0;
    if (quoted) {
        // Steps past the opening quote (backwards, the closing one) before measuring.
        cursor += step;
        if (!inText(cursor)) {  // a lone quote at the end of the text
            scanWordStatus = 0;
            return nullptr;
        }
        // CRs inside the quotes count as rows, but the row report and the
        // row start keep describing the white space before the word.
        unsigned char reportBefore = newRow;
        int rowStartBefore = rowStart;
        length = backwards ? previosFnutt() : nextFnutt();
        newRow = reportBefore;
        rowStart = rowStartBefore;
        if (length == 0) {  // "" : no word, the scan goes on after it
            if (backwards) {
                if (cursor > 0) cursor += step;
            } else if (cursor < end) {
                cursor += step;
            }
            return nullptr;
        }
    } else {
        // The length runs to the next white space or the end of the text, e.g. "ab cd" scanned
        // from 0 gives 2.
        length = backwards ? previosSpace() : nextSpace();
    }

    // The buffer is fetched after measuring so it fits the word; the pointer to the previous word
    // becomes invalid here.
    char* buffer = wordBufferFor(length);
    if (buffer == nullptr) {
        scanWordStatus = 0;
        return nullptr;
    }
    // Backwards the bytes fill from the last slot down, so the word still reads in text order.
    if (backwards) {
        readToPreviosSpace(buffer, length);
    } else {
        readToNextSpace(buffer, length);
    }
    buffer[length] = 0;
    // Over the closing quote; without one the word ran to the end of the text.
    if (quoted && inText(cursor)) cursor += step;
    return buffer;
}

int StringInput::getScanWordStatus() {
    // Only a forward scan reaches end; a backward scan past the first byte leaves the cursor at -1
    // and keeps the last status. Example: after "a b" yields "b" the cursor is 3, equal to end, so
    // 0 comes back although a word was just returned.
    if (cursor == end) return 0;
    return scanWordStatus;
}

int StringInput::getScanWord(const String& target) {
    // The search starts at the current cursor, not at the text's start; call reset or
    // resetScanWord first to search the whole text.
    char* found = scanWord();
    while (getScanWordStatus() != 0) {
        if (stringTools->compareString(found, target.data)) return 1;
        found = scanWord();
    }
    return 0;
}

// The word buffer for a word of length bytes and its NUL, or null.
char* StringInput::wordBufferFor(int length) {
    size_t needed = static_cast<size_t>(length) + 1;
    // In per-word mode the old buffer is always freed and a new one made; in single-buffer mode
    // the buffer is kept when it holds length + 1 bytes.
    if (perWordAlloc != 0) {
        releaseWord();
    } else if (word != nullptr && static_cast<size_t>(wordCapacity) >= needed) {
        return word;
    } else {
        // A word longer than the single buffer holds: grow it rather than
        // write past it.
        releaseWord();
    }
    word = static_cast<char*>(malloc(needed));
    if (word != nullptr) {
        wordCapacity = length + 1;
    } else {
        // On failure word stays null and wordCapacity 0 from releaseWord, so scanWord reports no
        // word.
        AllocationFailures::note();
    }
    return word;
}

void StringInput::reserveWordBufferMemory() {
    // In per-word mode nothing is allocated, so reset makes no buffer there.
    if (perWordAlloc != 0) return;
    releaseWord();
    // size + 1 bytes hold any word of this text and its NUL, so scans of this text never need to
    // grow it.
    word = static_cast<char*>(malloc(static_cast<size_t>(size) + 1));
    if (word != nullptr) wordCapacity = size + 1;
}

void StringInput::dontDefragMemory() {
    // With no text there is nothing to size the buffer to, so the mode stays unchanged.
    if (start == nullptr) return;
    perWordAlloc = 0;
    reserveWordBufferMemory();
}

void StringInput::dontDefragMemory(int n) {
    releaseWord();
    // n of 0 or less still gives a one-byte buffer; a longer word later grows it through
    // wordBufferFor.
    int capacity = n > 0 ? n : 1;
    word = static_cast<char*>(malloc(static_cast<size_t>(capacity)));
    if (word != nullptr) wordCapacity = capacity;
    perWordAlloc = 0;
}

int StringInput::getRowNumber() { return rowNumber; }

int StringInput::getFileStatus() { return fileStatus; }

// Example: a forward scan of "ab cd" that returns "ab" leaves the cursor at 2, so this gives 3.
int StringInput::position() { return cursor + 1; }

int StringInput::getNextRowPosition() { return rowStart; }

int StringInput::getScanRowStatus() {
    int report = newRow;
    // With rowStart 0 the cursor is not moved, and the report then stays set as well.
    if (newRow != 0 && rowStart != 0) {
        cursor = rowStart;
        newRow = 0;
    }
    return report;
}

int StringInput::findHowManyRows(int n) {
    // A backward scan can leave the cursor at -1; the search then starts from index 0.
    if (cursor < 0) cursor = 0;
    int run = 0;
    for (; start != nullptr && cursor < end; ++cursor) {
        char c = start[cursor];
        // Example with n 2: in "\r\n\r" the second CR completes the run and the cursor stays on
        // it; in "\rx\r" the x restarts the count.
        if (c == '\r') {
            if (++run >= n) return 1;
        } else if (c != '\n') {
            run = 0;
        }
    }
    // Running out puts the cursor on end and clears the status, so getScanWordStatus then returns
    // 0.
    cursor = end;
    scanWordStatus = 0;
    return 0;
}

// ---- The steps of a scan ----

void StringInput::skipSpace() {
    // newRow describes only this run of white space; a CR sets it and moves rowStart past the CR,
    // e.g. "a\r b" gives rowStart 2.
    newRow = 0;
    while (inText(cursor) && isWhiteSpace(start[cursor])) {
        if (start[cursor] == '\r') {
            ++rowNumber;
            newRow = 1;
            rowStart = cursor + 1;
        }
        ++cursor;
    }
}

void StringInput::backSkipSpace() {
    // Each CR passed backwards lowers rowNumber and puts rowStart on the byte before that CR.
    newRow = 0;
    while (inText(cursor) && isWhiteSpace(start[cursor])) {
        if (start[cursor] == '\r') {
            --rowNumber;
            newRow = 1;
            rowStart = cursor - 1;
        }
        --cursor;
    }
}

int StringInput::nextSpace() {
    // Returns 0 when the cursor is outside the text, else the bytes from the cursor up to the next
    // white space or the end.
    int i = cursor;
    while (inText(i) && !isWhiteSpace(start[i])) ++i;
    return inText(cursor) ? i - cursor : 0;
}

int StringInput::previosSpace() {
    // Example: on "ab cd" with the cursor on d at 4, the walk stops on the space at 2 and returns
    // 2.
    int i = cursor;
    while (inText(i) && !isWhiteSpace(start[i])) --i;
    return inText(cursor) ? cursor - i : 0;
}

int StringInput::nextFnutt() {
    // Counts the bytes up to the closing quote, without it, or up to the end when none follows;
    // white space belongs to the word and each CR in it advances the row count.
    if (!inText(cursor)) return 0;
    int i = cursor;
    for (; inText(i) && start[i] != kQuote; ++i) {
        if (start[i] == '\r') {
            ++rowNumber;
            newRow = 1;
            rowStart = i + 1;
        }
    }
    return i - cursor;
}

// Only rowNumber follows CRs here; newRow and rowStart are left alone.
int StringInput::previosFnutt() {
    if (!inText(cursor)) return 0;
    int i = cursor;
    for (; inText(i) && start[i] != kQuote; --i) {
        if (start[i] == '\r') --rowNumber;
    }
    return cursor - i;
}

void StringInput::readToNextSpace(char* buffer, int n) {
    if (buffer == nullptr) return;
    // The copy stops at the end of the text even if n asks for more; the cursor ends on the byte
    // after the copied ones.
    for (int k = 0; k < n && inText(cursor); ++k) buffer[k] = start[cursor++];
}

void StringInput::readToPreviosSpace(char* buffer, int n) {
    // Clearing newRow means getScanRowStatus never reports after a backward word; the cursor ends
    // one byte before the word.
    newRow = 0;
    if (buffer == nullptr) return;
    for (int k = n - 1; k >= 0 && inText(cursor); --k) buffer[k] = start[cursor--];
}

// ---- Network receive paths ----

int StringInput::socketRecieve(int socket, int len) {
    // len is the total wanted and held bytes count towards it, so only the rest is asked for, e.g.
    // len 100 with 30 held asks for 70.
    int heldLength = heldBuffer != nullptr ? static_cast<int>(heldBuffer->length) : 0;
    len -= heldLength;
    char* received = netWorkTools.recieveData(socket, kReceiveBlock, len);
    // The current text is released whether or not anything arrives.
    releaseText();
    if (received != nullptr && len > 0) {
        // The held bytes go in front of the received ones.
        char* text = static_cast<char*>(malloc(static_cast<size_t>(heldLength) + len + 1));
        if (text != nullptr) {
            if (heldLength > 0) memcpy(text, heldBuffer->data, static_cast<size_t>(heldLength));
            memcpy(text + heldLength, received, static_cast<size_t>(len));
            text[heldLength + len] = 0;
        }
        free(received);
        delete heldBuffer;
        heldBuffer = nullptr;
        takeText(text, heldLength + len);
        // If the copy could not be allocated, text is null, takeText leaves the tokenizer empty
        // and 0 is returned.
        return text != nullptr ? 1 : 0;
    }
    free(received);
    reset();  // nothing arrived: the old text is gone
    // With held bytes but nothing new, the held bytes alone become the text and the call returns
    // 1.
    if (heldBuffer == nullptr) return 0;
    Binary* held = heldBuffer;
    heldBuffer = nullptr;
    setInternBuffer(held);
    delete held;
    return 1;
}

// Takes a received HTTP message (malloc'd, len bytes): the head up to split
// becomes the text and the rest is held back. Null: nothing arrived, the
// text stays as it is.
int StringInput::takeHttpReceive(char* received, int split, int len) {
    if (received == nullptr) return 0;
    // The received bytes are copied, so the helper's buffer is freed right after.
    setInternBuffer(received, len);
    free(received);
    // Example: len 120 and split 80 keep 80 bytes as the text and hold back 40; split 0 holds back
    // the whole message and drops the text.
    if (split >= 0 && split <= size) {
        // Bytes held from an earlier receive are replaced, not appended to.
        delete heldBuffer;
        heldBuffer = cutInternBuffer(split, size);
        cutInternBufferBegining(split);
    }
    return 1;
}

int StringInput::socketClientGetHttp(int socket) {
    int split = 0;
    int len = 0;
    // split and len are filled in by the helper and used only when it returns a buffer.
    char* received = netWorkTools.recieveClientHttpData(socket, 2, kClientHttpBlock, &split, &len);
    return takeHttpReceive(received, split, len);
}

int StringInput::socketServerGetHttp(int socket) {
    int split = 0;
    int len = 0;
    char* received = netWorkTools.recieveHttpData(socket, 4, kServerHttpBlock, &split, &len);
    return takeHttpReceive(received, split, len);
}
